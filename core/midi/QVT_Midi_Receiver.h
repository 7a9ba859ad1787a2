#pragma once

#include "core/midi/QVT_Midi_Port_Layer.h"

#include <juce_events/juce_events.h>

/** Takes what one MIDI input delivers on its own thread, buffers it under a short lock and hands it,
    in arrival order, to one listener on the message thread. The listener is held weakly: once it is
    destroyed, nothing more reaches it.

    All receivers share one posted message: however many instruments stream at once, the message
    thread wakes once to take what every receiver has buffered, and an input thread touches what the
    receivers share only with its first message after each delivery. While a screen shows what the
    instruments send, control changes wait for its next frame (see `DisplayFrames`). */
class QVT_Midi_Receiver final : private QVT_Midi_Port_Layer::InputCallback
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void midiMessageReceived (juce::MidiMessage message) = 0;

    private:
        JUCE_DECLARE_WEAK_REFERENCEABLE (Listener)
    };

    /** Opens and starts the input with this identifier (not its name). An identifier that names no
        port leaves the receiver silent. */
    QVT_Midi_Receiver (Listener* listener, const juce::String& inputIdentifier,
                       QVT_Midi_Port_Layer& ports = QVT_Midi_Port_Layer::system());
    ~QVT_Midi_Receiver() override;

    void setListener (juce::WeakReference<Listener> newListener);

    /** Silences the receiver for good: forgets the listener, closes the input and drops what is
        buffered. */
    void close();

    bool isOpen() const { return input != nullptr; }

    /** True while any open receiver holds messages it has not yet handed to the message thread:
        e.g. for a caller that must know everything an instrument sent has landed, display frames
        or not. Message thread. */
    static bool anyHoldsUndelivered();

    /** The frames of a screen that shows what the instruments send. Once one has begun, a control
        change waits for the next frame instead of waking the message thread on its own: a stream
        wakes it a thousand times a second per instrument, for values the screen shows sixty times.
        Any other message (notes, SysEx, clock) goes at once with what waits before it, so the order
        and the timing of notes and exchanges are kept. When the frames stop (this object gone, or
        no frame for a tenth of a second: a window closed) what waits goes at once, and so does
        everything after it until frames come again.
        Message thread. */
    class DisplayFrames
    {
    public:
        DisplayFrames() = default;
        ~DisplayFrames();

        /** A frame begins: everything buffered is handed over now. */
        void begin();
        /** The frames stop (until the next `begin`). */
        void end();

    private:
        bool begun = false;

        JUCE_DECLARE_NON_COPYABLE (DisplayFrames)
    };

private:
    class Deliveries;

    /** How far the buffered messages are announced to the deliveries: not yet, waiting for the next
        display frame, or with the message thread woken. Back to `none` with each delivery. */
    enum class Announced
    {
        none,
        forNextFrame,
        withWakeUp
    };

    void handleIncomingMidiMessage (const juce::MidiMessage& message, long number) override;
    /** Message thread: hands what is buffered to the listener, each message with its number
        (`QVT_Message_Numbers::handedOut`). */
    void deliverBuffered();

    std::unique_ptr<QVT_Midi_Port_Layer::Input> input;
    juce::WeakReference<Listener> listener;
    struct Numbered
    {
        juce::MidiMessage message;
        long number;
    };
    juce::Array<Numbered> incoming;
    juce::Array<Numbered> delivering;
    Announced announced = Announced::none;
    juce::CriticalSection lock; // guards the buffers and `announced`

    JUCE_DECLARE_WEAK_REFERENCEABLE (QVT_Midi_Receiver)
    JUCE_DECLARE_NON_COPYABLE (QVT_Midi_Receiver)
};
