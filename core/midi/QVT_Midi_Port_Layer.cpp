// The interface's default: the framework's MIDI ports.

#include "core/midi/QVT_Midi_Port_Layer.h"

namespace
{
class FrameworkInput final : public QVT_Midi_Port_Layer::Input, private juce::MidiInputCallback
{
public:
    FrameworkInput (const juce::String& identifier, QVT_Midi_Port_Layer::InputCallback& callbackToUse)
        : callback (callbackToUse)
        , input (juce::MidiInput::openDevice (identifier, this))
    {
    }

    // The framework's input stops its thread before it goes, so no callback outlives this object.
    ~FrameworkInput() override = default;

    bool isOpen() const { return input != nullptr; }
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        callback.handleIncomingMidiMessage (message);
    }

    QVT_Midi_Port_Layer::InputCallback& callback;
    std::unique_ptr<juce::MidiInput> input;
};

class FrameworkOutput final : public QVT_Midi_Port_Layer::Output
{
public:
    explicit FrameworkOutput (std::unique_ptr<juce::MidiOutput> outputToUse)
        : output (std::move (outputToUse))
    {
    }

    void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};

class FrameworkPortLayer final : public QVT_Midi_Port_Layer
{
public:
    juce::Array<juce::MidiDeviceInfo> getInputs() override { return juce::MidiInput::getAvailableDevices(); }
    juce::Array<juce::MidiDeviceInfo> getOutputs() override { return juce::MidiOutput::getAvailableDevices(); }

    std::unique_ptr<Input> openInput (const juce::String& identifier, InputCallback& callback) override
    {
        auto input = std::make_unique<FrameworkInput> (identifier, callback);
        return input->isOpen() ? std::move (input) : nullptr;
    }

    std::unique_ptr<Output> openOutput (const juce::String& identifier) override
    {
        if (auto output = juce::MidiOutput::openDevice (identifier))
            return std::make_unique<FrameworkOutput> (std::move (output));
        return nullptr;
    }
};
} // namespace

QVT_Midi_Port_Layer& QVT_Midi_Port_Layer::system()
{
    static FrameworkPortLayer layer;
    return layer;
}
