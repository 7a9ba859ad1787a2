#pragma once

#include "library/device/LocalLibraryManager.h"
#include "library/device/LocalRecordBanks.h"

/** The local patch and sequence libraries of the `Wendra`, the twin of the
    synthesizer 2.0 library done once for patches (banks of 16 named 81-byte records in
    "localWendraPatches.xml") and once for sequences (banks of 16 named 1806-byte records in
    "localWendraSequences.xml"). One manager per pair of files in the process: the librarian pages
    share it through `open`. Message thread only. */
class LocalWendraFileManager final : public LocalLibraryManager
{
public:
    /** The manager of the libraries under `location`, started (both files found and checked, or
        created) when no owner holds it yet. */
    static std::shared_ptr<LocalWendraFileManager>
    open (const QVT_App_Data_Location& location = QVT_App_Data_Location::system(),
          QVT_Timer_Source& timers = QVT_Timer_Source::system());

    const juce::String& getPatchFilePath() const { return patches.getFile().getPath(); }
    const juce::String& getSequenceFilePath() const { return sequences.getFile().getPath(); }

    int getNumPatchBanks() const { return patches.getNumBanks(); }
    int getNumSequenceBanks() const { return sequences.getNumBanks(); }
    juce::StringArray getPatchNames (int bank) const { return patches.getNames (bank); }
    juce::StringArray getSequenceNames (int bank) const { return sequences.getNames (bank); }
    juce::String getPatchName (int bank, int slot) const { return patches.getName (bank, slot); }
    juce::String getSequenceName (int bank, int slot) const { return sequences.getName (bank, slot); }
    void setPatchName (int bank, int slot, const juce::String& name) { patches.setName (bank, slot, name); }
    void setSequenceName (int bank, int slot, const juce::String& name) { sequences.setName (bank, slot, name); }

    /** Empties `data` and fills it with the patch's 81 bytes, each masked to seven bits. */
    void getPatch (int bank, int slot, juce::Array<juce::uint8>& data) const { patches.getRecord (bank, slot, data); }

    /** Empties `data` and fills it with the sequence's 1806 bytes, unchanged. */
    void getSequence (int bank, int slot, juce::Array<juce::uint8>& data) const
    {
        sequences.getRecord (bank, slot, data);
    }

    void setPatch (int bank, int slot, juce::Array<juce::uint8> data, const juce::String& name)
    {
        patches.setRecord (bank, slot, data, name);
    }

    void setSequence (int bank, int slot, juce::Array<juce::uint8> data, const juce::String& name)
    {
        sequences.setRecord (bank, slot, data, name);
    }

    LocalRecordBanks& getPatchBanks() { return patches; }
    LocalRecordBanks& getSequenceBanks() { return sequences; }

    void deletePatchBank (int bank) { patches.deleteBank (bank); }
    void deleteSequenceBank (int bank) { sequences.deleteBank (bank); }
    void addPatchBank() { patches.addBank(); }
    void addSequenceBank() { sequences.addBank(); }

    bool savePatchFile() { return patches.getFile().save(); }
    bool saveSequenceFile() { return sequences.getFile().save(); }
    void loadPatchFile() { patches.getFile().load(); }
    void loadSequenceFile() { sequences.getFile().load(); }

private:
    LocalWendraFileManager (const QVT_App_Data_Location& location, QVT_Timer_Source& timers);

    LocalRecordBanks patches;
    LocalRecordBanks sequences;
};
