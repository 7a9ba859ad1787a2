// The interface's default: the framework's MIDI ports.

#include "core/midi/QVT_Midi_Port_Layer.h"

#include "core/midi/QVT_Input_Fanout.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
/** A port of the framework's, opened once in the process however many open it here. */
class SharedFrameworkInput final : public QVT_Input_Fanout, private juce::MidiInputCallback
{
public:
    /** The port opened under this identifier, opened now if no one holds it; null if it cannot be. */
    static std::shared_ptr<SharedFrameworkInput> open (const juce::String& identifier)
    {
        static std::mutex registryLock;
        static std::vector<std::pair<juce::String, std::weak_ptr<SharedFrameworkInput>>> opened;
        const std::lock_guard<std::mutex> guard (registryLock);
        opened.erase (std::remove_if (opened.begin(), opened.end(), [] (const auto& o) { return o.second.expired(); }),
                      opened.end());
        for (const auto& o : opened)
            if (o.first == identifier)
                if (auto port = o.second.lock())
                    return port;
        auto port = std::make_shared<SharedFrameworkInput>();
        port->input = juce::MidiInput::openDevice (identifier, port.get());
        if (port->input == nullptr)
            return nullptr;
        port->input->start();
        opened.emplace_back (identifier, port);
        return port;
    }

    // The framework's input stops its thread before it goes, so no callback outlives this object.
    ~SharedFrameworkInput() override { input.reset(); }

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override { deliver (message); }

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
        if (auto port = SharedFrameworkInput::open (identifier))
            return std::make_unique<QVT_Input_Fanout::Opener> (std::move (port), callback);
        return nullptr;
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
