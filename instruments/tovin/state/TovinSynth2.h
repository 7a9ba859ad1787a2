#pragma once

#include "core/handle/MidiDeviceState.h"
#include "instruments/state/AnswerGate.h"
#include "instruments/state/StateSysEx.h"
#include "instruments/wendra/state/WendraPatchReports.h"

#include <array>

/** The state object of the Tovin synthesizer 2.0: keeps the current patch (bank, slot, name and
    its 71 values), the MIDI channel and the firmware version, writes the instrument's channel into
    its `MidiDevice`, and hands the messages on to the editor frame: a patch dump as one control
    change per value, the flags message as NRPNs, everything else unchanged. It sends nothing.

    Message thread only; the owning `MidiDevice` outlives it. */
class TovinSynth2 final : public MidiDeviceState
{
public:
    static constexpr int patchValueCount = 71;

    /** The control change under which each value of a patch dump reaches the editor, by position;
        0 at the two positions the editor has no control for. */
    static const std::array<juce::uint8, patchValueCount> patchDumpCcNumbers;

    TovinSynth2 (MidiDevice& owner, const juce::String& modelName);

    void handleSysEx (juce::MidiMessage message) override;

    /** What the editor asked and is still owed: a patch with its name, and a bank's names. Its
        answer reaches the editor as an answer, never as the current patch; the answer of an editor
        that has gone is dropped here. */
    OwedAnswers* owedAnswers() override { return &answers.ledger(); }
    /** The image follows the instrument's own knobs, so a control the editor assigns anew shows the
        value the instrument holds; the bank select is none of the two positions without a control. */
    void heardControlChange (const juce::MidiMessage& controlChange) override;
    /** True while the message being passed on to the editor answers a page's question: it reports
        no current sound. */
    const bool& passingOnAnAnswer() const { return answers.passingOnAnAnswer(); }

    juce::Array<juce::uint16> patchImage;
    /** The name held while no report of the instrument's patch is known. */
    static inline const juce::String noPatchName { "Patch 0" };
    juce::String patchName { noPatchName };
    int patchBank = 0;
    int patchSlot = 0;
    const juce::String modelName;
    int midiChannel = 1;
    juce::String firmwareVersion { "1.0" };

private:
    using Message = StateSysEx::Message;
    using Rows = std::vector<StateSysEx::Row<TovinSynth2>>;

    void onPatchDump (const Message&);
    void takePatchDump (const Message& message);
    void onPatchName (const Message&);
    void takePatchName (const Message& message);
    void onFlags (const Message&);
    void onVersion (const Message&);
    void onChannel (const Message&);
    void onStateReport (const Message&);
    void onAnswer (const Message&);
    void onForward (const Message&);
    void onForwardWhole (const Message&);

    MidiDevice& owner;
    AnswerGate answers;
    WendraPatchReports patchReports { answers };
    /** A dump `patchReports` holds until the next message shows whose it is. */
    std::vector<juce::uint8> heldDump;
    static const Rows rows;
};
