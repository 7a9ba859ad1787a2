#pragma once

#include "core/midi/QVT_Midi_Context.h"

#include <atomic>
#include <deque>

/** The send thread "MidiOutThread" of one instrument: it owns the output port and sends the queued
    messages one at a time, first in first out, no sooner than the send throttle minus 2 ms after the
    previous one. On a context that sends on the caller's thread (`QVT_Midi_Context::Sending`) no
    thread is started: the message thread hands the messages over, in the same order and pace. */
class QVT_Midi_Transmitter final : private juce::Thread
{
public:
    /** Opens the output with this identifier (not its name) and starts the thread, also when the port
        did not open: it then drops messages at the same pace. */
    explicit QVT_Midi_Transmitter (const juce::String& outputIdentifier,
                                   const QVT_Midi_Context& context = QVT_Midi_Context::system());
    ~QVT_Midi_Transmitter() override;

    /** Queues a copy of the message and wakes the thread. Any thread; never blocks on the output.
        Without a send thread: the message thread, which hands it over at once when it is due. */
    void send (const juce::MidiMessage& message);

    /** Least spacing in milliseconds between two sends; negative values count as 0. Any thread. */
    void setMillisecondSendThrottle (int milliseconds);
    int getMillisecondSendThrottle() const { return millisecondSendThrottle.load(); }

    /** Ends the thread (5000 ms time-out), closes the output and discards the queue. What is sent
        afterwards is queued and never leaves. */
    void stop();

    /** Asks the thread to end after the message it is sending, without waiting; lets an owner stop
        several send threads at once and then wait for each with `stop`. */
    void requestStop();

    /** True while any transmitter whose thread runs holds messages not yet handed to its output,
        the one being handed over included: e.g. for a caller that must know everything queued has
        reached the instruments. Pacing still applies: a message not yet due leaves once the clock
        the transmitter reads has moved on. Any thread. */
    static bool anyHoldsUnsent();

    /** Whether the output opened at construction. */
    bool isOutputOpen() const { return outputOpen; }
    bool isRunning() const { return paceTimer != nullptr ? !hasEnded() : isThreadRunning(); }

private:
    void run() override;
    void handOverDue();
    bool isDue (int throttle) const;
    void handOverFront();
    void end();
    bool copyFront (juce::MidiMessage& message);
    void dropFront();
    bool holdsQueued();
    bool holdsUnsent();
    bool hasEnded() const;

    QVT_Clock& clock;
    std::atomic<int> millisecondSendThrottle { 0 };
    double lastSendTime = 0.0; // the send thread's alone (the message thread's without one)
    bool hasSent = false;      // the first message is always due, whatever the clock reads
    juce::CriticalSection queueLock;
    // Only without a send thread: it stands in for the thread's sleep between two paced messages.
    std::unique_ptr<QVT_Timer_Source::Timer> paceTimer;
    bool handingOver = false; // a send from within a hand-over (an output that answers) only queues
    std::unique_ptr<QVT_Midi_Port_Layer::Output> output;
    const bool outputOpen;
    std::deque<juce::MidiMessage> queue; // the front stays until it has been handed over
    bool threadEnded = false;            // what is queued afterwards never leaves

    JUCE_DECLARE_NON_COPYABLE (QVT_Midi_Transmitter)
};
