/*
 * Fits the shared two-kind preset page to one instrument: the base template receives this page's
 * button and local bank types, and the private overrides answer per kind, patches or sequences.
 * The public calls turn a view mode or a sequence-only refresh into the base's kind-based calls,
 * so the shown kind is kept in the base alone. Local banks go through a file manager the page
 * shares, and the instrument and the enabled state are reached through the owning section.
 */
#pragma once

#include "presets/tovin_wendra/TovinWendraPresetPage.h"
#include "presets/wendra/WendraDragDropButtons.h"
#include "presets/wendra/WendraLocalBankSection.h"

/* Used here only by reference, pointer or shared_ptr, so declarations are enough and the header
   needs no definitions. */
class LocalWendraFileManager;
class Wendra;
class WendraSection;

/** The Wendra's preset page: its 8 patch banks and 4 sequence banks of 16 on the instrument, the
    local patch and sequence banks and the toolbox, in the patch or the sequence view. */
class WendraPresetSection
    : public TovinWendraPresetPage<WendraDragDropPresetButton, WendraDragDropBankButton, WendraLocalBankSection>
{
public:
    /* The overrides receive the kind as a plain int, so these values, 0 and 1, are what arrives
       there. */
    enum Kind
    {
        patches,
        sequences
    };

    /** The page number is the frame's; the page does not read it. */
    WendraPresetSection (WendraSection& owner, int pageNumber);
    ~WendraPresetSection() override;

    /** 0 patches, 1 sequences. */
    void setViewMode (juce::uint8 mode) { showKind (mode == 0 ? patches : sequences); }
    bool isSequenceMode() const { return getShownKind() == sequences; }

    void refreshLocalSequenceNames() { refreshLocalNamesOf (sequences); }
    void updateCurrentSequenceHighlight() { updateHighlightOf (sequences); }

private:
    int patchSize() const override;
    int localBankCount (int kind) const override;
    juce::StringArray localNames (int kind, int bank) const override;
    void addLocalBank (int kind) override;
    void deleteLocalBank (int kind, int bank) override;
    LocalRecordBanks& localBanksOf (int kind) override;
    std::pair<int, int> currentItem (int kind) const override;
    void selectOnInstrument (int kind, int number) override;
    void loadLocal (int kind, int bank, int slot) override;
    void requestNames (int kind, int bank) override;
    int modelId() const override { return 0x78; }
    /* Patches give 0x03 and every other value 0x11, so a third kind would need a case of its own. */
    int nameReplyType (int kind) const override { return kind == patches ? 0x03 : 0x11; }

    const MoveVocabulary& moveWords() const override { return MoveVocabulary::wendra; }
    const PatchFileModel& singleFileModel() const override { return PatchFileModel::wendra; }
    const MoveModel& moveModel() const override { return MoveModel::wendra; }
    QVT_Timer_Source& transferTimers() override;
    void readLocal (int kind, int bank, int slot, juce::Array<juce::uint8>& data, juce::String& name) override;
    void writeLocal (int kind, int bank, int slot, const juce::Array<juce::uint8>& data,
                     const juce::String& name) override;
    void renameLocal (int kind, int bank, int slot, const juce::String& name) override;
    void showNameOnFrame (int kind, const juce::String& name) override;
    void sendToInstrument (const juce::MidiMessage& message) override;
    void sendNameToInstrument (const juce::MidiMessage& message) override;
    void pauseOnDeviceClock (int milliseconds) override;
    OwedAnswers* instrumentLedger() override;
    bool instrumentPassesOnAnAnswer() const override;
    void setFrameEnabled (bool enabled) override;
    bool uploadSequence (const juce::Array<juce::uint8>& data, int number) override;
    bool isSequenceUploading() const override;
    void receivedSequence (juce::Array<juce::uint8>& notes, juce::Array<juce::uint8>& settings) override;

    void loadLocalSequence (int bank, int slot);
    Wendra* state() const;

    /* Held by reference, so the section must outlive the page. */
    WendraSection& frame;
    std::shared_ptr<LocalWendraFileManager> localFiles;
};
