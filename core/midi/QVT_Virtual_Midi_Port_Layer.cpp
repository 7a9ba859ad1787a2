/*
 * Keeps MIDI ports in memory as shared objects in two lists, one for inputs and one for outputs,
 * guarded by the layer's mutex. A publisher (Source or Sink) and whoever opens the port hold
 * shares of the same object, so taking a port off its list leaves it valid for those still holding
 * it. Input messages run from Source::send through the port's fan-out; output messages run from an
 * opened output to the port's `receive` function. Both deliveries run on the sender's thread
 * without the layer's mutex, so listing and opening ports do not wait for them.
 */
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"

#include "core/midi/QVT_Input_Fanout.h"

#include <algorithm>

struct QVT_Virtual_Midi_Port_Layer::InputPort : QVT_Input_Fanout
{
    // Filled in before the port is listed and not changed afterwards, so getInfo reads it without
    // the layer's mutex.
    juce::MidiDeviceInfo info;
};

// Its mutex is held while it delivers, so withdrawing it waits for a delivery in progress.
struct QVT_Virtual_Midi_Port_Layer::OutputPort
{
    juce::MidiDeviceInfo info;
    std::mutex mutex;
    // Empty once the Sink has gone; sending then does nothing.
    std::function<void (const juce::MidiMessage&)> receive;
};

namespace
{
class OpenedVirtualOutput final : public QVT_Midi_Port_Layer::Output
{
public:
    explicit OpenedVirtualOutput (std::shared_ptr<QVT_Virtual_Midi_Port_Layer::OutputPort> portToUse)
        : port (std::move (portToUse))
    {
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // Senders to one port take turns here. The mutex is not recursive, so `receive` must
        // neither send to this same port on the same thread nor destroy its Sink.
        const std::lock_guard<std::mutex> lock (port->mutex);
        if (port->receive)
            port->receive (message);
    }

private:
    std::shared_ptr<QVT_Virtual_Midi_Port_Layer::OutputPort> port;
};

template <typename PortList>
juce::Array<juce::MidiDeviceInfo> listInfos (const PortList& ports)
{
    juce::Array<juce::MidiDeviceInfo> infos;
    for (const auto& port : ports)
        infos.add (port->info);
    return infos;
}

// The caller holds the layer's mutex. Returns a new share of the port, or null. With duplicate
// identifiers the port published first wins; the second is found only after the first is
// withdrawn.
template <typename PortList>
auto findByIdentifier (const PortList& ports, const juce::String& identifier)
{
    const auto found = std::find_if (ports.begin(), ports.end(),
                                     [&] (const auto& port) { return port->info.identifier == identifier; });
    return found == ports.end() ? nullptr : *found;
}
} // namespace

QVT_Virtual_Midi_Port_Layer::Source::Source (QVT_Virtual_Midi_Port_Layer& owner, std::shared_ptr<InputPort> portToUse)
    : layer (owner)
    , port (std::move (portToUse))
{
}

QVT_Virtual_Midi_Port_Layer::Source::~Source() { layer.withdraw (port.get()); }

void QVT_Virtual_Midi_Port_Layer::Source::send (const juce::MidiMessage& message) { port->deliver (message); }

juce::MidiDeviceInfo QVT_Virtual_Midi_Port_Layer::Source::getInfo() const { return port->info; }

QVT_Virtual_Midi_Port_Layer::Sink::Sink (QVT_Virtual_Midi_Port_Layer& owner, std::shared_ptr<OutputPort> portToUse)
    : layer (owner)
    , port (std::move (portToUse))
{
}

QVT_Virtual_Midi_Port_Layer::Sink::~Sink()
{
    // Unlisted first, so no new opener finds the port, then silenced under the port's own mutex.
    // The two mutexes are taken one after the other, not nested.
    layer.withdraw (port.get());
    const std::lock_guard<std::mutex> lock (port->mutex);
    port->receive = nullptr;
}

juce::MidiDeviceInfo QVT_Virtual_Midi_Port_Layer::Sink::getInfo() const { return port->info; }

QVT_Virtual_Midi_Port_Layer::~QVT_Virtual_Midi_Port_Layer()
{
    // A publisher's destructor calls back into the layer through a plain reference, which would
    // dangle here.
    jassert (inputs.empty() && outputs.empty()); // every publisher must be gone first
}

std::unique_ptr<QVT_Virtual_Midi_Port_Layer::Source>
QVT_Virtual_Midi_Port_Layer::publishInput (const juce::String& name, const juce::String& identifier)
{
    auto port = std::make_shared<InputPort>();
    const std::lock_guard<std::mutex> lock (mutex);
    port->info = { name, makeIdentifier (identifier, "in") };
    inputs.push_back (port);
    // The constructor is private to the layer as a friend, so std::make_unique could not call it.
    return std::unique_ptr<Source> (new Source (*this, port));
}

std::unique_ptr<QVT_Virtual_Midi_Port_Layer::Sink> QVT_Virtual_Midi_Port_Layer::publishOutput (
    const juce::String& name, std::function<void (const juce::MidiMessage&)> receive, const juce::String& identifier)
{
    auto port = std::make_shared<OutputPort>();
    port->receive = std::move (receive);
    const std::lock_guard<std::mutex> lock (mutex);
    port->info = { name, makeIdentifier (identifier, "out") };
    outputs.push_back (port);
    return std::unique_ptr<Sink> (new Sink (*this, port));
}

juce::Array<juce::MidiDeviceInfo> QVT_Virtual_Midi_Port_Layer::getInputs()
{
    const std::lock_guard<std::mutex> lock (mutex);
    return listInfos (inputs);
}

juce::Array<juce::MidiDeviceInfo> QVT_Virtual_Midi_Port_Layer::getOutputs()
{
    const std::lock_guard<std::mutex> lock (mutex);
    return listInfos (outputs);
}

std::unique_ptr<QVT_Midi_Port_Layer::Input> QVT_Virtual_Midi_Port_Layer::openInput (const juce::String& identifier,
                                                                                    InputCallback& callback)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (auto port = findByIdentifier (inputs, identifier))
        return std::make_unique<QVT_Input_Fanout::Opener> (std::move (port), callback);
    return nullptr;
}

std::unique_ptr<QVT_Midi_Port_Layer::Output> QVT_Virtual_Midi_Port_Layer::openOutput (const juce::String& identifier)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (auto port = findByIdentifier (outputs, identifier))
        return std::make_unique<OpenedVirtualOutput> (std::move (port));
    return nullptr;
}

// Call with the layer's mutex held, as it guards the counter. Inputs and outputs share that
// counter: an unnamed input followed by an unnamed output gives "virtual-in-1" and
// "virtual-out-2". A given identifier does not advance it.
juce::String QVT_Virtual_Midi_Port_Layer::makeIdentifier (const juce::String& given, const char* kind)
{
    return given.isNotEmpty() ? given : "virtual-" + juce::String (kind) + "-" + juce::String (nextIdentifier++);
}

void QVT_Virtual_Midi_Port_Layer::withdraw (const InputPort* port)
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Matched by address, as identifiers may repeat. The port must still be listed, since erasing
    // at end() is undefined; its publisher withdraws it once, on destruction.
    inputs.erase (std::find_if (inputs.begin(), inputs.end(), [port] (const auto& p) { return p.get() == port; }));
}

void QVT_Virtual_Midi_Port_Layer::withdraw (const OutputPort* port)
{
    const std::lock_guard<std::mutex> lock (mutex);
    outputs.erase (std::find_if (outputs.begin(), outputs.end(), [port] (const auto& p) { return p.get() == port; }));
}
