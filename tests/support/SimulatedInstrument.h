#pragma once

#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "core/time/QVT_Clock.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <juce_core/juce_core.h>
#include <mutex>
#include <thread>
#include <vector>

/** An instrument on the other end of a virtual port pair named as the real one would name it.

    It records every message it receives with the time read from the clock that the send thread
    reads, answers from its reply table and sends its replies from a thread of its own, as a real MIDI
    input thread delivers them. A request that no row of the table accepts is recorded as unexpected;
    any left when the instrument goes fail the running test.

    The reply table is where a model's protocol is taught: one row per kind of request. */
class SimulatedInstrument
{
public:
    struct Received
    {
        double timeMs;
        juce::MidiMessage message;
    };

    using Matcher = std::function<bool (const juce::MidiMessage& request)>;
    using Responder = std::function<std::vector<juce::MidiMessage> (const juce::MidiMessage& request)>;

    /** Publishes the input and the output named `portName`, on the given identifiers (the input's,
        then the output's) or, without them, on fresh ones made by the layer. */
    SimulatedInstrument (QVT_Virtual_Midi_Port_Layer& ports, const juce::String& portName, QVT_Clock& clock,
                         const juce::StringArray& identifiers = {});
    ~SimulatedInstrument();

    /** Adds a row: the first row whose matcher accepts a request answers it with the responder's
        messages, in order. */
    void addReply (Matcher matcher, Responder responder);

    /** Adds a row that answers exactly these request bytes with these replies. */
    void addReply (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies);

    /** Adds a row that takes matching requests without answering. */
    void acceptSilently (Matcher matcher);

    /** What the table answers passes through `filter` before it is sent: an instrument that
        answers late, twice, for another slot or not at all. `table` answers a request as the rows
        do, for a filter that asks about another one. Runs on the thread that delivers requests. */
    using Filter = std::function<std::vector<juce::MidiMessage> (
        const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies, const Responder& table)>;
    void filterReplies (Filter filter);

    /** `watcher` sees each message as it leaves for the host, replies and messages of the
        instrument's own accord alike, in their order, on the reply thread. */
    void watchSent (std::function<void (const juce::MidiMessage&)> watcher);

    /** Sends a message of the instrument's own accord, from its reply thread. */
    void sendToHost (const juce::MidiMessage& message);
    /** Sends messages in order with one wake of the reply thread, as an instrument streams them. */
    void sendToHost (const std::vector<juce::MidiMessage>& messages);

    std::vector<Received> getReceived() const;
    /** Forgets what has been received so far. */
    void clearReceived();

    /** Waits (real time, at most `timeoutMs`) until at least `count` messages have arrived. */
    bool waitForReceived (size_t count, int timeoutMs = 5000) const;

    /** While held, replies and messages of its own accord wait, in order, until released: an
        instrument slow to answer, to catch the host in the middle of an exchange. */
    void holdReplies (bool hold);

    /** Holds the replies (as `holdReplies`) from the first request that `request` matches on, that
        request's own replies included: catches the host at one exact step of an exchange. */
    void holdRepliesFrom (Matcher request);

    /** From now on each reply, and each message of its own accord, leaves at a MIDI cable's pace
        (320 microseconds a byte, real time), as a real instrument's do: a long answer is still on its
        way while the host goes on with what comes next. */
    void sendAtCableSpeed();

    /** Waits until every queued reply has been handed to the host's input. */
    bool waitUntilRepliesSent (int timeoutMs = 5000) const;

    /** Waits until the exchange with the host has come to rest: what the host queued has arrived,
        every reply it drew has reached the host's state objects and what they passed on has reached
        the editor, round after round until one sends nothing more. A test's next message then meets
        an editor that has taken in all before it, however far the message thread lags under load.
        Message thread. */
    bool waitUntilExchangesRest (int timeoutMs = 5000) const;

    /** The requests no row accepted; the test takes them over, so they fail nothing more. */
    std::vector<juce::MidiMessage> takeUnexpected();

    /** The clock it reads the times of what it receives from. */
    const QVT_Clock& getClock() const { return clock; }

    /** The ports as the host lists them: the input it reads and the output it writes. */
    juce::MidiDeviceInfo getHostInput() const { return hostInput; }
    juce::MidiDeviceInfo getHostOutput() const { return hostOutput; }

    /** Unplugs the instrument: both ports vanish from the lists and go deaf and mute. */
    void withdraw();

private:
    struct Row
    {
        Matcher matches;
        Responder reply;
    };

    void receive (const juce::MidiMessage& request);
    std::vector<juce::MidiMessage> answer (const juce::MidiMessage& request);
    void replyLoop();

    QVT_Clock& clock;
    std::unique_ptr<QVT_Virtual_Midi_Port_Layer::Source> source;
    std::unique_ptr<QVT_Virtual_Midi_Port_Layer::Sink> sink;
    juce::MidiDeviceInfo hostInput, hostOutput;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<Row> table;
    Filter filter;
    std::function<void (const juce::MidiMessage&)> sentWatcher;
    std::vector<Received> received;
    std::vector<juce::MidiMessage> unexpected;
    std::deque<juce::MidiMessage> pendingReplies;
    bool quitting = false;
    bool held = false;
    bool atCableSpeed = false;
    Matcher holdFrom;

    std::thread replyThread;
};
