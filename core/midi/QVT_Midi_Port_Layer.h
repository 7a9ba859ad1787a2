#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

/** The computer's MIDI ports as the device core sees them: lists of inputs and outputs (name and
    identifier), opening an input with a callback, and opening an output. The application uses the
    framework's ports; tests and benchmarks use the in-process virtual ports. */
class QVT_Midi_Port_Layer
{
public:
    /** Receives the complete messages of one opened input, on that input's own thread. `number`
        is the message's number (`QVT_Message_Numbers`), the same for every opener of the port. */
    class InputCallback
    {
    public:
        virtual ~InputCallback() = default;
        virtual void handleIncomingMidiMessage (const juce::MidiMessage& message, long number) = 0;
    };

    /** An opened input: it delivers nothing until started and nothing more once stopped. Closing it
        (destroying the object) waits for a delivery in progress, so the callback is never called
        afterwards. */
    class Input
    {
    public:
        virtual ~Input() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    /** An opened output. Sending to a port that has vanished does nothing. */
    class Output
    {
    public:
        virtual ~Output() = default;
        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    };

    virtual ~QVT_Midi_Port_Layer() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getOutputs() = 0;

    /** The input with this identifier, stopped; null when no such port can be opened. */
    virtual std::unique_ptr<Input> openInput (const juce::String& identifier, InputCallback& callback) = 0;

    /** The output with this identifier; null when no such port can be opened. */
    virtual std::unique_ptr<Output> openOutput (const juce::String& identifier) = 0;

    /** The framework's MIDI ports (ALSA on Linux): what the application always uses. */
    static QVT_Midi_Port_Layer& system();
};
