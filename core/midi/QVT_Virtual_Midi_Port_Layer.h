#pragma once

#include "core/midi/QVT_Midi_Port_Layer.h"

#include <functional>
#include <mutex>
#include <vector>

/** MIDI ports that live inside the process: code publishes named ports, the device core lists and
    opens them like real ones, and withdrawing a port makes it vanish from the lists while anything
    that still has it open goes deaf and mute. For tests and benchmarks only.

    Publishers must not outlive the layer; opened inputs and outputs may outlive both. */
class QVT_Virtual_Midi_Port_Layer final : public QVT_Midi_Port_Layer
{
public:
    struct InputPort;
    struct OutputPort;

    /** A published input port (one the application reads). Destroying it withdraws the port. */
    class Source
    {
    public:
        ~Source();

        /** Delivers the message to every started opener of this port, numbered once for all of
            them, on the calling thread, as a platform's MIDI input thread would. */
        void send (const juce::MidiMessage& message);

        juce::MidiDeviceInfo getInfo() const;

    private:
        friend class QVT_Virtual_Midi_Port_Layer;
        Source (QVT_Virtual_Midi_Port_Layer&, std::shared_ptr<InputPort>);

        QVT_Virtual_Midi_Port_Layer& layer;
        std::shared_ptr<InputPort> port;

        JUCE_DECLARE_NON_COPYABLE (Source)
    };

    /** A published output port (one the application writes). Destroying it withdraws the port; a
        delivery in progress finishes first, so `receive` is never called afterwards. */
    class Sink
    {
    public:
        ~Sink();

        juce::MidiDeviceInfo getInfo() const;

    private:
        friend class QVT_Virtual_Midi_Port_Layer;
        Sink (QVT_Virtual_Midi_Port_Layer&, std::shared_ptr<OutputPort>);

        QVT_Virtual_Midi_Port_Layer& layer;
        std::shared_ptr<OutputPort> port;

        JUCE_DECLARE_NON_COPYABLE (Sink)
    };

    QVT_Virtual_Midi_Port_Layer() = default;
    ~QVT_Virtual_Midi_Port_Layer() override;

    /** Publishes an input port. An empty identifier gets a fresh one; names and identifiers are
        taken as given, duplicates and "<error>" included, as a platform might report them. */
    std::unique_ptr<Source> publishInput (const juce::String& name, const juce::String& identifier = {});

    /** Publishes an output port whose messages go to `receive`, on the sending thread. */
    std::unique_ptr<Sink> publishOutput (const juce::String& name,
                                         std::function<void (const juce::MidiMessage&)> receive,
                                         const juce::String& identifier = {});

    juce::Array<juce::MidiDeviceInfo> getInputs() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<Input> openInput (const juce::String& identifier, InputCallback& callback) override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;

private:
    juce::String makeIdentifier (const juce::String& given, const char* kind);
    void withdraw (const InputPort*);
    void withdraw (const OutputPort*);

    std::mutex mutex;
    std::vector<std::shared_ptr<InputPort>> inputs;
    std::vector<std::shared_ptr<OutputPort>> outputs;
    int nextIdentifier = 1;

    JUCE_DECLARE_NON_COPYABLE (QVT_Virtual_Midi_Port_Layer)
};
