#pragma once

#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

/** Carries host MIDI and the host's tempo and play state from the plug-in host's audio thread to
    the message thread, where the device lists and trees live.

    The audio thread only copies each block's channel messages, then the block's tempo and play
    state, into a fixed ring (no lock, no allocation); system messages are never forwarded to the
    instruments, so they are not queued. The message thread drains the ring in the same order, so
    messages keep their order and each block's tempo is applied after that block's messages.

    One producer (the host's audio callback) and one consumer (the message thread). */
class QVT_Host_Midi_Queue
{
public:
    /** Receives what was queued, on the message thread, in queue order. */
    class Consumer
    {
    public:
        virtual ~Consumer() = default;

        virtual void hostMidiMessage (const juce::MidiMessage& message) = 0;

        /** A block's tempo that differs from the last one applied (the first always does). Tempos
            that are not finite positive numbers never arrive here. */
        virtual void hostTempoChanged (double bpm) = 0;

        virtual void hostTransportChanged (bool isPlaying) = 0;
    };

    static constexpr int defaultCapacity = 8192;

    /** How often the device manager is expected to drain the queue. */
    static constexpr int drainIntervalMs = 2;

    /** The tempo a host play head reports when it leaves the tempo out. */
    static constexpr double defaultTempo = 120.0;

    /** Room for `capacity` items: one per message, one per block's tempo and play state. */
    explicit QVT_Host_Midi_Queue (int capacity = defaultCapacity);

    /** Audio thread: queues the block's channel messages (time stamp: the sample position) and,
        when there is a play head with a position, the block's tempo and play state. Whatever does
        not fit is dropped and reported by the next `drain`. */
    void pushBlock (const juce::MidiBuffer& midi, juce::AudioPlayHead* playHead);

    /** Message thread: hands everything queued so far to the consumer, in order. */
    void drain (Consumer& consumer);

    /** The last tempo and play state handed over (0 and false before the first). */
    double getTempo() const noexcept { return tempo; }
    bool isPlaying() const noexcept { return playing; }

private:
    struct Item
    {
        enum class Kind : juce::uint8
        {
            message,
            transport
        };

        Kind kind = Kind::message;
        juce::uint8 size = 0;
        juce::uint8 bytes[3] {};
        bool playing = false;
        int samplePosition = 0;
        double bpm = 0.0;
    };

    void push (const Item& item);
    void deliver (const Item& item, Consumer& consumer);

    juce::AbstractFifo fifo;
    std::vector<Item> items;
    std::atomic<int> dropped { 0 };

    // Message thread only.
    double tempo = 0.0;
    bool playing = false;

    JUCE_DECLARE_NON_COPYABLE (QVT_Host_Midi_Queue)
};
