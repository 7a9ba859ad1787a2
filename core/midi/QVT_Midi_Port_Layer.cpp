// The interface's default: the framework's MIDI ports.

#include "core/midi/QVT_Midi_Port_Layer.h"

#include "core/midi/QVT_Message_Numbers.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
class FrameworkInput;

/** A port of the framework's, opened once in the process however many open it here: it numbers
    each message once and hands it to every started opener, in the order they opened. */
class SharedFrameworkInput final : private juce::MidiInputCallback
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

    void add (FrameworkInput& opener)
    {
        const std::lock_guard<std::mutex> guard (lock);
        openers.push_back (&opener);
    }

    /** Waits for a delivery in progress: nothing reaches `opener` afterwards. */
    void remove (FrameworkInput& opener)
    {
        const std::lock_guard<std::mutex> guard (lock);
        openers.erase (std::remove (openers.begin(), openers.end(), &opener), openers.end());
    }

    std::mutex lock; // held while delivering

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override;

    std::unique_ptr<juce::MidiInput> input;
    std::vector<FrameworkInput*> openers;
};

class FrameworkInput final : public QVT_Midi_Port_Layer::Input
{
public:
    FrameworkInput (std::shared_ptr<SharedFrameworkInput> portToUse, QVT_Midi_Port_Layer::InputCallback& callbackToUse)
        : port (std::move (portToUse))
        , callback (callbackToUse)
    {
        port->add (*this);
    }

    ~FrameworkInput() override { port->remove (*this); }

    void start() override { setStarted (true); }
    void stop() override { setStarted (false); }

    void deliver (const juce::MidiMessage& message, long number)
    {
        if (started)
            callback.handleIncomingMidiMessage (message, number);
    }

private:
    void setStarted (bool shouldRun)
    {
        const std::lock_guard<std::mutex> guard (port->lock);
        started = shouldRun;
    }

    std::shared_ptr<SharedFrameworkInput> port;
    QVT_Midi_Port_Layer::InputCallback& callback;
    bool started = false;
};

void SharedFrameworkInput::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto number = QVT_Message_Numbers::next();
    for (auto* opener : openers)
        opener->deliver (message, number);
}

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
            return std::make_unique<FrameworkInput> (std::move (port), callback);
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
