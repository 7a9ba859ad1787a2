#pragma once

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/handle/DeviceUiTab.h"
#include "core/midi/QVT_Message_Numbers.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/MessagePump.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

/** The rig of the state-object tests: a model's legacy device on a virtual port pair with its
    simulated instrument, and a recording editor frame on the device's handle. Messages the
    instrument sends take the whole way: port, receiver, device, value mapping, bus, handle, the
    handle's own state object, editor frame. Everything runs on the rig's driven clock. */
namespace StateObjectRig
{
/** One message an editor frame was handed, with its kind code. */
struct Relay
{
    std::vector<int> bytes;
    int kind;

    bool operator== (const Relay& other) const { return bytes == other.bytes && kind == other.kind; }
};

inline std::ostream& operator<< (std::ostream& out, const Relay& relay)
{
    out << "[kind " << relay.kind << ":";
    for (const auto byte : relay.bytes)
        out << " " << std::hex << byte << std::dec;
    return out << "]";
}

inline Relay cc (int channel, int controller, int value) { return { { 0xB0 + channel - 1, controller, value }, 3 }; }

/** A control change as the editor receives it from a state object, by its status byte. */
inline Relay ccRelay (int status, int controller, int value) { return { { status, controller, value }, 3 }; }

/** A SysEx message passed as it came, with the given kind. */
inline Relay sysExRelay (const juce::MidiMessage& message, int kind)
{
    return { DeviceProbe::bytesOf (message), kind };
}

inline Relay forwarded (const juce::MidiMessage& message) { return sysExRelay (message, message.getRawDataSize() - 2); }
inline Relay forwardedWhole (const juce::MidiMessage& message)
{
    return sysExRelay (message, message.getRawDataSize());
}

/** How a state object hands an incoming SysEx message to the editor frame. */
enum class Relayed
{
    forward, // without its F0 and F7
    whole,
    nothing
};

/** What the editor frame should be handed for `message`. */
inline std::vector<Relay> expectedRelays (Relayed relayed, const juce::MidiMessage& message)
{
    switch (relayed)
    {
        case Relayed::forward:
            return { forwarded (message) };
        case Relayed::whole:
            return { forwardedWhole (message) };
        case Relayed::nothing:
            break;
    }
    return {};
}

/** The editor frame of a test: records what its `MidiDevice` hands it. */
class RecordingTab final : public DeviceUiTab
{
public:
    void receiveMidi (const juce::MidiMessage& message, int kind) override
    {
        relays.push_back (sysExRelay (message, kind));
    }
    void setMidiDevice (juce::WeakReference<MidiDevice>) override {}
    void storeInPatchImage (const juce::MidiMessage&) override {}

    std::vector<Relay> relays;
};

template <typename State>
struct StateRig
{
    explicit StateRig (int modelIdToUse)
        : modelId (modelIdToUse)
        , instrument (rig.ports, SimulatedModels::forModel (modelId).portName, rig.clock)
    {
        QVT_Device_Catalogue::mergeSecondPartAtStart();
        device =
            factory.createDevice (modelId, instrument.getHostInput().identifier, instrument.getHostOutput().identifier);
        handle = Velto_Device_Legacy::findMidiDevice (*device);
        state = dynamic_cast<State*> (handle->getState());
        handle->setUiListener (&tab);
    }

    /** Another instance on the same instrument, as a second plug-in that chose it: its own device
        on the same ports, with its own handle, state object and editor frame. */
    struct Instance
    {
        RecordingTab tab; // first in, last out: the device hands it messages until it goes
        std::unique_ptr<QVT_Velto_Device> device;
        MidiDevice* handle = nullptr;
        State* state = nullptr;
    };

    Instance& openAnotherInstance()
    {
        auto& other = *others.emplace_back (std::make_unique<Instance>());
        other.device =
            factory.createDevice (modelId, instrument.getHostInput().identifier, instrument.getHostOutput().identifier);
        other.handle = Velto_Device_Legacy::findMidiDevice (*other.device);
        other.state = dynamic_cast<State*> (other.handle->getState());
        other.handle->setUiListener (&other.tab);
        return other;
    }

    /** The instrument sends the messages; returns what the editor frame got for them. A message
        every state object forwards closes the batch, so a batch that gives nothing is seen to end. */
    std::vector<Relay> deliver (const std::vector<juce::MidiMessage>& messages)
    {
        const auto sentinel = SimulatedModels::frame (modelId, { sentinelType(), 0x55, 0x2A });
        tab.relays.clear();
        for (auto& other : others)
            other->tab.relays.clear();

        for (const auto& message : messages)
            instrument.sendToHost (message);

        instrument.sendToHost (sentinel);
        const auto expectedLast = forwarded (sentinel);
        const auto ended = [&] (const RecordingTab& t) { return !t.relays.empty() && t.relays.back() == expectedLast; };
        delivered = pumpMessagesUntil (
            [&] {
                return ended (tab) &&
                       std::all_of (others.begin(), others.end(), [&] (auto& o) { return ended (o->tab); });
            });
        EXPECT_TRUE (delivered);

        // Every instance's frame keeps what it got, without the batch's end.
        for (auto& other : others)
            if (!other->tab.relays.empty())
                other->tab.relays.pop_back();
        auto relays = std::exchange (tab.relays, {});
        if (!relays.empty())
            relays.pop_back();
        return relays;
    }

    std::vector<Relay> deliver (const juce::MidiMessage& message) { return deliver (std::vector { message }); }

    /** As `deliver`, keeping the relays for `takeRelays`; returns whether the batch arrived. */
    bool play (const std::vector<juce::MidiMessage>& messages)
    {
        for (auto& relay : deliver (messages))
            played.push_back (std::move (relay));
        return delivered;
    }

    std::vector<Relay> takeRelays() { return std::exchange (played, {}); }

    /** Every instance reads `message` in its own turn, the others before this one when
        `othersFirst` (straight into each handle, as the device hands it over, under one number):
        either may read a message first. */
    void readInTurn (const juce::MidiMessage& message, bool othersFirst)
    {
        std::vector<MidiDevice*> readers { handle };
        for (auto& other : others)
            readers.insert (othersFirst ? readers.begin() : readers.end(), other->handle);
        const QVT_Message_Numbers::HandingOut handingOut (QVT_Message_Numbers::next());
        for (auto* reader : readers)
            reader->routeSysExToState (message);
    }

    /** As `readInTurn` for a run of messages, each numbered once: one instance reads the whole
        run before the others read any of it (the others first when `othersFirst`), as an instance
        behind on its queue does. */
    void readRunInTurn (const std::vector<juce::MidiMessage>& messages, bool othersFirst)
    {
        std::vector<long> numbers;
        for (size_t i = 0; i < messages.size(); ++i)
            numbers.push_back (QVT_Message_Numbers::next());
        std::vector<MidiDevice*> readers { handle };
        for (auto& other : others)
            readers.insert (othersFirst ? readers.begin() : readers.end(), other->handle);
        for (auto* reader : readers)
            for (size_t i = 0; i < messages.size(); ++i)
            {
                const QVT_Message_Numbers::HandingOut handingOut (numbers[i]);
                reader->routeSysExToState (messages[i]);
            }
    }

    /** Straight into the handle, past the device's own checks (for bytes the device would drop). */
    std::vector<Relay> route (const juce::MidiMessage& message)
    {
        tab.relays.clear();
        handle->routeSysExToState (message);
        return std::exchange (tab.relays, {});
    }

    /** A type every state object forwards with kind = length - 2. */
    int sentinelType() const
    {
        switch (modelId)
        {
            case 0x66:
                return 0x17;
            case 100:
                return 0x08;
            default:
                return 0x0C;
        }
    }

    const int modelId;
    VirtualMidiRig rig;
    SimulatedInstrument instrument;
    Legacy_Velto_Device_Factory factory { rig.context() };
    std::unique_ptr<QVT_Velto_Device> device;
    MidiDevice* handle = nullptr;
    State* state = nullptr;
    RecordingTab tab;
    std::vector<std::unique_ptr<Instance>> others;
    std::vector<Relay> played;
    bool delivered = false;
};

/** A message from raw bytes, as a broken cable may deliver it. */
inline juce::MidiMessage rawMessage (const std::vector<int>& bytes)
{
    std::vector<juce::uint8> data (bytes.begin(), bytes.end());
    return juce::MidiMessage (data.data(), (int) data.size());
}
} // namespace StateObjectRig
