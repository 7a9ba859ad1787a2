#pragma once

#include "library/device/LocalLibraryFactoryData.h"
#include "library/device/LocalLibraryManager.h"
#include "library/device/LocalPatchFileNotice.h"

/** The local patch library of the first `Tovin` synthesizer: 32 banks of 16 patches
    of 32 controller values in "localSynthPatches.xml", built from the embedded factory patches when
    missing. A file that fails its contents check is moved aside to a backup and rebuilt with empty
    patches, and the user is told so a second later.

    One manager per file in the process: every preset page shares it through `open`.
    Message thread only. */
class LocalPatchManager final : public LocalLibraryManager
{
public:
    static constexpr int bankCount = 32;
    static constexpr int patchesPerBank = 16;
    static constexpr int valuesPerPatch = 32;

    /** The MIDI controller of each patch value, in order. */
    static const int controllers[valuesPerPatch];

    /** The manager of the library under `location`, started (its file found and checked, or
        created) when no owner holds it yet. */
    static std::shared_ptr<LocalPatchManager>
    open (const QVT_App_Data_Location& location = QVT_App_Data_Location::system(),
          QVT_Timer_Source& timers = QVT_Timer_Source::system(),
          const LocalLibraryFactoryData& factoryData = LocalLibraryFactoryData::embedded(),
          LocalPatchFileNotice& notice = LocalPatchFileNotice::messageBox());

    const juce::String& getFilePath() const { return file.getPath(); }

    juce::StringArray getPatchNames (int bank) const { return file.getItemNames (bank, patchesPerBank); }
    juce::String getBankName (int bank) const { return file.getBankName (bank); }
    juce::String getPatchName (int bank, int patch) const { return file.getItemName (bank, patch); }

    /** The patch's 32 values in controller order; 0 where a value is missing. */
    juce::Array<juce::int16> getPatch (int bank, int patch) const;

    /** The 32 values a patch element holds, as `getPatch` reads them; all 0 for no element. */
    static juce::Array<juce::int16> valuesOf (const juce::XmlElement* item);

    /** Stores the values under `name` in place of the patch; values beyond the array's end are 0. */
    void setPatch (int bank, int patch, juce::Array<juce::int16> values, juce::String name);

    void setBankName (int bank, juce::String name) { file.setBankName (bank, name); }

    void loadPatchFile() { file.load(); }
    bool savePatchFile() { return file.save(); }

    /** Moves the file aside to a backup, then rebuilds it with 32 banks of 16 "EMPTY" patches; logs
        whether the rebuilt file was written. A file that cannot be moved aside is left as it is, and
        so is the document. */
    void resetPatchFile();

private:
    LocalPatchManager (const QVT_App_Data_Location& location, QVT_Timer_Source& timers,
                       const LocalLibraryFactoryData& factoryData, LocalPatchFileNotice& notice);

    std::unique_ptr<juce::XmlElement> buildFactoryDocument (const LocalLibraryFactoryData& factoryData) const;
    std::unique_ptr<juce::XmlElement> makePatch (int index, const juce::String& name,
                                                 const juce::Array<juce::int16>& values) const;
    void reportFailedCheck() override { notice.show(); }

    LocalPatchFileNotice& notice;
    LocalLibraryFile file;
};
