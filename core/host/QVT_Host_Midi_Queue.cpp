/*
 * Carries a block's channel messages, then one transport item, through a ring with one writer and
 * one reader. `pushBlock` filters and copies on the audio thread; `drain` empties the ring on the
 * message thread, where `deliver` turns items into consumer calls and holds back a tempo or play
 * state that has not changed. The two sides share the fifo, its item slots and the `dropped`
 * count.
 */
#include "core/host/QVT_Host_Midi_Queue.h"

#include <algorithm>
#include <cmath>

namespace
{
/** A complete channel message: a status byte 0x80 .. 0xEF, then exactly its 7-bit data bytes. */
bool isChannelMessage (const juce::uint8* data, int size)
{
    if (size < 1 || data[0] < 0x80 || data[0] >= 0xf0 ||
        size != juce::MidiMessage::getMessageLengthFromFirstByte (data[0]))
        return false;

    return std::all_of (data + 1, data + size, [] (juce::uint8 byte) { return byte < 0x80; });
}
} // namespace

// The fifo keeps one slot free to tell full from empty.
QVT_Host_Midi_Queue::QVT_Host_Midi_Queue (int capacity)
    : fifo (juce::jmax (1, capacity) + 1)
    , items ((size_t) fifo.getTotalSize())
{
}

void QVT_Host_Midi_Queue::pushBlock (const juce::MidiBuffer& midi, juce::AudioPlayHead* playHead)
{
    for (const auto event : midi)
    {
        // Also bounds the copy below: a channel message has at most three bytes, which is the size
        // of `Item::bytes`.
        if (!isChannelMessage (event.data, event.numBytes))
            continue;

        Item item;
        item.size = (juce::uint8) event.numBytes;
        std::copy (event.data, event.data + event.numBytes, item.bytes);
        item.samplePosition = event.samplePosition;
        push (item);
    }

    if (playHead == nullptr)
        return;

    if (const auto position = playHead->getPosition())
    {
        Item item;
        item.kind = Item::Kind::transport;
        item.bpm = position->getBpm().orFallback (defaultTempo);
        item.playing = position->getIsPlaying();
        push (item);
    }
}

void QVT_Host_Midi_Queue::push (const Item& item)
{
    // The scope publishes the slot when it ends, so the item is stored before the reader can see
    // it. A full ring leaves both block sizes at 0.
    const auto scope = fifo.write (1);

    if (scope.blockSize1 > 0)
        items[(size_t) scope.startIndex1] = item;
    else if (scope.blockSize2 > 0)
        items[(size_t) scope.startIndex2] = item;
    else
        dropped.fetch_add (1, std::memory_order_relaxed);
}

void QVT_Host_Midi_Queue::drain (Consumer& consumer)
{
    // Reads and clears the count in one step, so a drop that happens meanwhile is kept for the
    // next report.
    if (const auto lost = dropped.exchange (0, std::memory_order_relaxed))
        juce::Logger::writeToLog ("[QVT_Host_Midi_Queue] The queue was full; " + juce::String (lost) +
                                  " host events were dropped.");

    // The amount is fixed here: items pushed while the consumer runs wait for the next drain.
    const auto scope = fifo.read (fifo.getNumReady());
    scope.forEach ([&] (int index) { deliver (items[(size_t) index], consumer); });
}

void QVT_Host_Midi_Queue::deliver (const Item& item, Consumer& consumer)
{
    if (item.kind == Item::Kind::message)
    {
        consumer.hostMidiMessage (juce::MidiMessage (item.bytes, item.size, (double) item.samplePosition));
        return;
    }

    // A tempo that is not a finite positive number is the host's mistake, not a tempo change.
    if (std::isfinite (item.bpm) && item.bpm > 0.0 && item.bpm != tempo)
    {
        tempo = item.bpm;
        consumer.hostTempoChanged (tempo);
    }

    // `playing` starts as false, so a host that is stopped from the beginning causes no call.
    if (item.playing != playing)
    {
        playing = item.playing;
        consumer.hostTransportChanged (playing);
    }
}
