/*
 * Plays the far end of a virtual port pair: requests come in through the sink's callback, are
 * recorded and looked up in the table, and their replies join one queue that a separate thread
 * empties into the source. One mutex guards the table, the records, the queue and the flags, and
 * one condition variable wakes both the reply thread and the tests that wait. Matchers,
 * responders, the filter and the watcher are called with that mutex held, so they must not call a
 * method here that locks it.
 */
#include "SimulatedInstrument.h"

#include "MessagePump.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "core/midi/QVT_Midi_Transmitter.h"

#include <gtest/gtest.h>

namespace
{
/** A byte on a MIDI cable: ten bits at 31,250 a second. */
constexpr int bytesOnACableUs = 320;

juce::String describe (const juce::MidiMessage& message)
{
    return juce::String::toHexString (message.getRawData(), message.getRawDataSize());
}
} // namespace

SimulatedInstrument::SimulatedInstrument (QVT_Virtual_Midi_Port_Layer& ports, const juce::String& portName,
                                          QVT_Clock& clockToUse, const juce::StringArray& identifiers)
    : clock (clockToUse)
{
    // Indexing a StringArray past its end gives an empty string, so a missing list of identifiers
    // needs no case of its own.
    source = ports.publishInput (portName, identifiers[0]);
    sink = ports.publishOutput (
        portName, [this] (const juce::MidiMessage& request) { receive (request); }, identifiers[1]);
    hostInput = source->getInfo();
    hostOutput = sink->getInfo();
    // Started last, so the loop finds the source in place. A request that arrives earlier only
    // queues its replies until the thread runs.
    replyThread = std::thread ([this] { replyLoop(); });
}

SimulatedInstrument::~SimulatedInstrument()
{
    {
        // Set under the lock, so the reply thread cannot miss it between testing its condition and
        // falling asleep.
        const std::lock_guard<std::mutex> lock (mutex);
        quitting = true;
    }
    changed.notify_all();
    // Messages still queued are dropped here. The ports go only after the thread has ended, and
    // the unexpected requests are read after that, when no callback can add to them.
    replyThread.join();

    withdraw();

    for (const auto& request : unexpected)
        ADD_FAILURE() << "The simulated instrument '" << hostInput.name
                      << "' got an unexpected request: " << describe (request);
}

// Rows are tried in the order they were added, so a row for one exact request must come before a
// broader one that would also accept it.
void SimulatedInstrument::addReply (Matcher matcher, Responder responder)
{
    const std::lock_guard<std::mutex> lock (mutex);
    table.push_back ({ std::move (matcher), std::move (responder) });
}

void SimulatedInstrument::addReply (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies)
{
    const auto bytes = juce::MemoryBlock (request.getRawData(), (size_t) request.getRawDataSize());
    // The row keeps its own copies of the bytes and replies, and returns a fresh copy each time,
    // so it can answer the same request repeatedly. Length and content must both match.
    addReply ([bytes] (const juce::MidiMessage& m)
              { return bytes.matches (m.getRawData(), (size_t) m.getRawDataSize()); },
              [replies] (const juce::MidiMessage&) { return replies; });
}

void SimulatedInstrument::acceptSilently (Matcher matcher)
{
    // An empty answer is still a match, so the request is not recorded as unexpected; a filter
    // still sees it and may add replies.
    addReply (std::move (matcher), [] (const juce::MidiMessage&) { return std::vector<juce::MidiMessage>(); });
}

void SimulatedInstrument::filterReplies (Filter filterToUse)
{
    const std::lock_guard<std::mutex> lock (mutex);
    filter = std::move (filterToUse);
}

void SimulatedInstrument::watchSent (std::function<void (const juce::MidiMessage&)> watcher)
{
    const std::lock_guard<std::mutex> lock (mutex);
    sentWatcher = std::move (watcher);
}

void SimulatedInstrument::sendToHost (const juce::MidiMessage& message) { sendToHost (std::vector { message }); }

void SimulatedInstrument::sendToHost (const std::vector<juce::MidiMessage>& messages)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // These join the queue behind replies already waiting and do not pass through the filter.
        pendingReplies.insert (pendingReplies.end(), messages.begin(), messages.end());
    }
    changed.notify_all();
}

std::vector<SimulatedInstrument::Received> SimulatedInstrument::getReceived() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return received;
}

void SimulatedInstrument::clearReceived()
{
    const std::lock_guard<std::mutex> lock (mutex);
    received.clear();
}

bool SimulatedInstrument::waitForReceived (size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock (mutex);
    // Counts everything since the last clearing, not since this call, so it returns at once if
    // enough has already arrived.
    return changed.wait_for (lock, std::chrono::milliseconds (timeoutMs), [&] { return received.size() >= count; });
}

void SimulatedInstrument::sendAtCableSpeed()
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Read afresh for each message, so it also slows those already in the queue.
    atCableSpeed = true;
}

bool SimulatedInstrument::waitUntilRepliesSent (int timeoutMs) const
{
    std::unique_lock<std::mutex> lock (mutex);
    // While replies are held and the queue is not empty, this runs to its timeout and returns
    // false.
    return changed.wait_for (lock, std::chrono::milliseconds (timeoutMs), [&] { return pendingReplies.empty(); });
}

bool SimulatedInstrument::waitUntilExchangesRest (int timeoutMs) const
{
    // A round's replies may draw more requests from the editor; a bounded number of rounds keeps an
    // editor and an instrument that answer each other for ever from hanging the test.
    for (int round = 0; round < 100; ++round)
    {
        const auto receivedBefore = getReceived().size();
        // Follows the path of the data: requests out, replies back, then delivery to the state
        // objects. Each wait has the full timeout to itself, so the whole call can take longer
        // than one timeout.
        if (!pumpMessagesUntil ([] { return !QVT_Midi_Transmitter::anyHoldsUnsent(); }, timeoutMs) ||
            !waitUntilRepliesSent (timeoutMs) ||
            !pumpMessagesUntil ([] { return !QVT_Midi_Receiver::anyHoldsUndelivered(); }, timeoutMs))
            return false;
        pumpPendingMessages(); // what the state objects passed on to the editor
        // Rest means a round that drew no new request. If 3 had been received before and a reply
        // drew a fourth, another round follows; it ends once the count stays at 4.
        if (!QVT_Midi_Transmitter::anyHoldsUnsent() && getReceived().size() == receivedBefore)
            return true;
    }
    return false;
}

std::vector<juce::MidiMessage> SimulatedInstrument::takeUnexpected()
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Leaves the list empty, so the destructor reports only what arrives afterwards.
    return std::exchange (unexpected, {});
}

void SimulatedInstrument::withdraw()
{
    {
        // The reply thread tests and uses the source under this lock, so it sees either a whole
        // port or none.
        const std::lock_guard<std::mutex> lock (mutex);
        source.reset();
    }
    // Outside the lock: withdrawing the output waits for a `receive` in progress, which takes it.
    sink.reset();
}

void SimulatedInstrument::receive (const juce::MidiMessage& request)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Recorded before the table is consulted, so requests that no row accepts are counted too.
        received.push_back ({ clock.nowMs(), request });
        // Checked before the replies are queued and under the same lock, so the reply thread
        // cannot send them first. The matcher is used up by its first hit: after a release, later
        // requests of that kind are not held.
        if (holdFrom && holdFrom (request))
        {
            held = true;
            holdFrom = nullptr;
        }

        const auto row = std::find_if (table.begin(), table.end(), [&] (const Row& r) { return r.matches (request); });

        if (row == table.end())
            unexpected.push_back (request);
        else
        {
            auto replies = row->reply (request);
            if (filter)
                replies =
                    filter (request, std::move (replies), [this] (const juce::MidiMessage& m) { return answer (m); });
            for (auto& reply : replies)
                pendingReplies.push_back (std::move (reply));
        }
    }
    changed.notify_all();
}

// Takes no lock, because the filter that calls it already runs under the mutex. A request without
// a row gives no replies and is not recorded as unexpected.
std::vector<juce::MidiMessage> SimulatedInstrument::answer (const juce::MidiMessage& request)
{
    const auto row = std::find_if (table.begin(), table.end(), [&] (const Row& r) { return r.matches (request); });
    return row == table.end() ? std::vector<juce::MidiMessage>() : row->reply (request);
}

void SimulatedInstrument::holdReplies (bool hold)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Releasing does not disarm a matcher set for a later hold.
        held = hold;
    }
    changed.notify_all();
}

void SimulatedInstrument::holdRepliesFrom (Matcher request)
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Replaces a matcher that has not yet been hit. Only requests received from now on are tested.
    holdFrom = std::move (request);
}

void SimulatedInstrument::replyLoop()
{
    std::unique_lock<std::mutex> lock (mutex);

    for (;;)
    {
        // Quitting is tested first, so held replies cannot keep the destructor waiting.
        changed.wait (lock, [this] { return quitting || (!held && !pendingReplies.empty()); });
        if (quitting)
            return;

        if (atCableSpeed)
        {
            // On the cable, and so still unsent, while its bytes go.
            const auto bytes = pendingReplies.front().getRawDataSize();
            // Unlocked during the sleep, so requests can still arrive and queue replies. The front
            // message stays the same, since only this thread removes any. A 3-byte message takes
            // 960 microseconds.
            lock.unlock();
            std::this_thread::sleep_for (std::chrono::microseconds (bytesOnACableUs * bytes));
            lock.lock();
            if (quitting)
                return;
        }
        // Sent under the lock, so `withdraw` cannot take the port away mid-delivery, and the queue
        // reads empty only once the last reply has reached the host's input.
        if (sentWatcher)
            sentWatcher (pendingReplies.front());
        // After a withdrawal the message goes nowhere but still leaves the queue, so a test
        // waiting for it to empty is not stuck.
        if (source != nullptr)
            source->send (pendingReplies.front());
        pendingReplies.pop_front();
        changed.notify_all();
    }
}
