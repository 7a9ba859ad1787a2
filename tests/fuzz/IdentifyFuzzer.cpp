// Feeds the connection handshake what an instrument answers: each model's device (made once per
// model) starts a handshake afresh for every input, and every message then takes the device's
// accept rule, the identity-reply and session handling and the model's identify rule, in the
// state the handshake has reached. Pauses (see `Fuzz::pauseAfter`) let the resend and give-up
// timers fire.
//
// The first byte picks the model; the rest is a MIDI stream.

#include "FuzzClock.h"
#include "FuzzHarness.h"
#include "core/manager/QVT_Velto_Device_Factory.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "updates/server/QVT_Update_Server.h"

#include <map>
#include <memory>

namespace
{
struct Rig
{
    Rig()
    {
        // A handshake given up on primes an update; it finds no server at once, never the network.
        QVT_Update_Server::setProbeForTesting ([] (const juce::String&) { return false; });
    }

    /** The model's device, on port identifiers that no port has: it connects, and sends nowhere.
        Its parameters go: the handshake never reads them, and rebuilding the value mapping's index
        of them whenever an input reports another firmware version took most of each input's time.
        The instrument_messages target feeds the value mapping with them. */
    QVT_Velto_Device& deviceOf (int modelId)
    {
        auto& device = devices[modelId];

        if (device == nullptr)
        {
            device = factory.createDevice (modelId, "fuzz in", "fuzz out");
            device->getState().getChildWithName (QVT_Tree_Ids::properties).removeAllChildren (nullptr);
        }

        return *device;
    }

    Fuzz::Process process;
    QVT_Virtual_Midi_Port_Layer ports;
    Fuzz::Clock clock;
    // The devices send on the message thread: no send thread wakes per message, nor moves what
    // the readers' allocations reuse.
    QVT_Midi_Context context { ports, clock, clock, QVT_Midi_Context::Sending::onCallersThread };
    QVT_Velto_Device_Factory factory { context };
    std::map<int, std::unique_ptr<QVT_Velto_Device>> devices;
};
} // namespace

// The devices outlive the inputs, and what one handshake collected goes only when the next starts.
// Leaks of a device are looked for by instrument_messages, which builds and destroys one per input.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv) { return Fuzz::leaveLeakChecksToTheEnd (argc, argv); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Rig rig;

    if (size < 1)
        return 0;

    auto& device = rig.deviceOf (Fuzz::choose (data[0], 1).modelId);
    device.connect();

    const auto answer = [&] (const juce::MidiMessage& message)
    {
        device.handleMidiMessage (message);
        rig.clock.advance (Fuzz::pauseAfter (message));
    };

    Fuzz::forEachMessage (data + 1, size - 1, answer);
    return 0;
}
