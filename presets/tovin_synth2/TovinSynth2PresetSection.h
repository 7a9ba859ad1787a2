/*
 * Declares the page as a set of private overrides: the base template drives the page and reaches
 * the instrument and the local files through them. The template arguments choose this model's
 * slot, bank and local column classes. From outside, the page is constructed, destroyed and told
 * to update its layout; everything else arrives through the base. Its own state is a reference to
 * the frame and a share in the file manager.
 */
#pragma once

#include "presets/tovin_synth2/TovinSynth2DragDropButtons.h"
#include "presets/tovin_synth2/TovinSynth2LocalBankSection.h"
#include "presets/tovin_wendra/TovinWendraPresetPage.h"

/* Forward declarations are enough, since the header uses these types only by reference, pointer or
   shared_ptr; the source file includes what it calls into. */
class LocalTovinSynth2FileManager;
class TovinSynth2;
class TovinSynth2Section;

/** The Tovin synthesizer 2.0's preset page: its 8 patch banks of 8 on the instrument, the local
    patch banks and the toolbox. */
class TovinSynth2PresetSection
    : public TovinWendraPresetPage<TovinSynth2DragDropPresetButton, TovinSynth2DragDropBankButton,
                                   TovinSynth2LocalBankSection>
{
public:
    /** The page number is the frame's; the page does not read it. */
    TovinSynth2PresetSection (TovinSynth2Section& owner, int pageNumber);
    ~TovinSynth2PresetSection() override;

    /** Applies the current layout's visibility and lays the page out again. */
    void updateLayoutMode() { showKind (0); }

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
    /* The same value that loadLocal writes into its patch dump; the two have to stay equal. */
    int modelId() const override { return 0x68; }
    int nameReplyType (int) const override { return 0x03; }

    const MoveVocabulary& moveWords() const override { return MoveVocabulary::tovinSynth2; }
    const PatchFileModel& singleFileModel() const override { return PatchFileModel::tovinSynth2Single; }
    const MoveModel& moveModel() const override { return MoveModel::tovinSynth2; }
    QVT_Timer_Source& transferTimers() override;
    void readLocal (int kind, int bank, int slot, juce::Array<juce::uint8>& data, juce::String& name) override;
    void writeLocal (int kind, int bank, int slot, const juce::Array<juce::uint8>& data,
                     const juce::String& name) override;
    void renameLocal (int kind, int bank, int slot, const juce::String& name) override;
    void showNameOnFrame (int kind, const juce::String& name) override;
    void sendToInstrument (const juce::MidiMessage& message) override;
    /* Names take the same route as other messages, so both keep the order in which they are sent. */
    void sendNameToInstrument (const juce::MidiMessage& message) override { sendToInstrument (message); }
    void pauseOnDeviceClock (int milliseconds) override;
    OwedAnswers* instrumentLedger() override;
    bool instrumentPassesOnAnAnswer() const override;
    void setFrameEnabled (bool enabled) override;

    /* Looked up on each call and not stored, so a changed device is noticed; the result may be
       null. */
    TovinSynth2* state() const;

    /* Not owned. It must outlive the page, whose overrides use it without a check. */
    TovinSynth2Section& frame;
    /* Shared ownership keeps the manager alive as long as the page, which localBanksOf relies on
       when it returns a reference into it. */
    std::shared_ptr<LocalTovinSynth2FileManager> localFiles;
};
