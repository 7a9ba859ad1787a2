#pragma once

#include "core/handle/MidiDevice.h"
#include "core/time/QVT_Timer_Source.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <deque>
#include <memory>

/** The sequencer's connection to its editor frame. Every message the sequencer page produces is
    queued here and leaves one per tick through the frame, so that a burst of edits (a drawn row of
    notes, a preset load) reaches the instrument at a pace it keeps up with: 2 ms after a channel
    message, 20 ms after SysEx. More than five unsent step edits are bracketed by the bulk control
    changes (CC 127 value 6 and 7), which bypass the queue.

    In the other direction the frame hands the sequencer page what the instrument sent through the
    input listener.

    Message thread only. The ticks come from a timer of the given source: the frame passes its
    device's timers, tests a driven clock. */
class SequencerInterface
{
public:
    /** Where every paced message leaves: the owning frame. */
    class SequencerListener
    {
    public:
        virtual ~SequencerListener() = default;
        /** Sends the message to the instrument now. */
        virtual void sendSequencerMessage (const juce::MidiMessage& message) = 0;
    };

    /** The sequencer page, as the frame's incoming dispatch sees it. */
    class InputListener
    {
    public:
        virtual ~InputListener() = default;
        virtual void noteBlockReceived (const juce::Array<juce::uint8>& noteBlock) = 0;
        virtual void settingsBlockReceived (const juce::Array<juce::uint8>& settingsBlock) = 0;
        /** A step edit, a settings reply or a sequencer control change. */
        virtual void midiMessageReceived (const juce::MidiMessage& message) = 0;
        virtual void nrpnReceived (const juce::MidiRPNMessage& nrpn) = 0;
        /** 0 the settings view, 1 the lanes view. */
        virtual void setViewMode (int mode) = 0;
        virtual void sequenceNameReceived (const juce::String& name, int bank, int slot) = 0;
        /** True when the frame's Record button is off. */
        virtual void recordStateChanged (bool recordingOff) = 0;
    };

    static constexpr int channelMessageGapMs = 2;
    static constexpr int sysExGapMs = 20;
    /** A bracket opens when the unsent step edits exceed this many. */
    static constexpr int bulkThreshold = 5;

    explicit SequencerInterface (QVT_Timer_Source& timers);

    /** Queued messages are dropped unsent: an owner that goes calls `handOverWaiting` first. */
    ~SequencerInterface();

    void setSequencerListener (SequencerListener* listener) { sequencerListener = listener; }
    void setInputListener (InputListener* listener) { inputListener = listener; }
    InputListener* getInputListener() const { return inputListener; }

    /** Queues a copy; the first message put into an empty queue leaves 2 ms later. This may send
        the bracket's opening control change at once, ahead of the queue. */
    void queueMessage (const juce::MidiMessage& message);

    /** For an owner that goes while messages wait: they move, with the open bracket, to an
        interface `device` keeps on its timers, which sends them straight through the device at the
        same pace and closes the bracket after the last step edit, so the instrument is not left
        inside a bracket. This interface is left empty. */
    void handOverWaiting (MidiDevice& device);

    bool hasWaiting() const { return !queue.empty(); }

    /** Passes the current sequence's name to the input listener, when there is one. */
    void handleSequenceName (const juce::String& name, int bank, int slot);

private:
    enum class StepEditEvent
    {
        added,
        sent
    };

    void tick();
    /** Sends the oldest queued message; the pause it needs before the next one. */
    int sendNext();
    void updateBulkBracket (const juce::MidiMessage& message, StepEditEvent event);
    void send (const juce::MidiMessage& message);

    bool bulkOpen = false;
    int pendingStepEdits = 0;
    /** The pause after the message sent last: at most what is left of the wait before the next. */
    int lastGapMs = channelMessageGapMs;
    SequencerListener* sequencerListener = nullptr;
    InputListener* inputListener = nullptr;
    std::deque<juce::MidiMessage> queue;
    const std::unique_ptr<QVT_Timer_Source::Timer> timer; // last: it goes first, before the queue

    JUCE_DECLARE_NON_COPYABLE (SequencerInterface)
};
