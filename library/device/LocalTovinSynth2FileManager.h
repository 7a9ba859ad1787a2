#pragma once

#include "library/device/LocalLibraryManager.h"
#include "library/device/LocalRecordBanks.h"

/** The local patch library of the `Tovin` synthesizer 2.0: banks of eight named
    71-byte patches in "localTovinSynth2Patches.xml", built from the compiled-in factory library when
    the file is missing. One manager per file in the process: the librarian pages share it through
    `open`. Message thread only. */
class LocalTovinSynth2FileManager final : public LocalLibraryManager
{
public:
    /** The manager of the library under `location`, started (its file found and checked, or
        created) when no owner holds it yet. */
    static std::shared_ptr<LocalTovinSynth2FileManager>
    open (const QVT_App_Data_Location& location = QVT_App_Data_Location::system(),
          QVT_Timer_Source& timers = QVT_Timer_Source::system());

    const juce::String& getFilePath() const { return patches.getFile().getPath(); }

    int getNumBanks() const { return patches.getNumBanks(); }
    juce::StringArray getPatchNames (int bank) const { return patches.getNames (bank); }
    juce::String getPatchName (int bank, int slot) const { return patches.getName (bank, slot); }
    void setPatchName (int bank, int slot, const juce::String& name) { patches.setName (bank, slot, name); }

    /** Empties `data` and fills it with the patch's 71 bytes, each masked to seven bits. */
    void getPatch (int bank, int slot, juce::Array<juce::uint8>& data) const { patches.getRecord (bank, slot, data); }

    /** Stores the first 71 bytes of `data` under `name` in place of the slot's patch. */
    void setPatch (int bank, int slot, juce::Array<juce::uint8> data, const juce::String& name)
    {
        patches.setRecord (bank, slot, data, name);
    }

    LocalRecordBanks& getPatchBanks() { return patches; }

    void deleteBank (int bank) { patches.deleteBank (bank); }
    void addBank() { patches.addBank(); }

    bool savePatchFile() { return patches.getFile().save(); }
    void loadPatchFile() { patches.getFile().load(); }

private:
    LocalTovinSynth2FileManager (const QVT_App_Data_Location& location, QVT_Timer_Source& timers);

    LocalRecordBanks patches;
};
