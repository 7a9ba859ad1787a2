// Feeds a whole device what an instrument sends: each model's legacy device (accept rule, handshake,
// handlers, value mapping), its handle with the model's state object and an editor frame that
// checks what it is relayed. This is the one target that runs the readers on a device, so they meet
// each other's state as in the program; the other targets feed them one by one.
//
// The first byte picks the model and the state the device is in; the rest is a MIDI stream. The
// device has port identifiers that no port has, as an instrument's device has ports: without any,
// it would prime a reflash as it is built. Each model's device is built once and brought back to
// how it was built after every input (see ReusableDevice), so an input meets a new device without
// paying for one: building it took nearly all of an input's time.
//
// Only the input moves anything: the devices send on the message thread (no send thread wakes per
// message, nor frees on its own clock what the readers' next allocations would reuse), and their
// update engines take their time and timers from the input's clock, as their handshakes do.

#include "FuzzClock.h"
#include "FuzzHarness.h"
#include "ReusableDevice.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "updates/engine/QVT_Updater.h"
#include "updates/server/QVT_Update_Server.h"

#include <map>

namespace
{
// Made once: a text from a literal costs an allocation per input.
const std::array<juce::var, 3> deviceStates { "Running", "Connecting", "Identifying" };

struct Rig
{
    Rig()
    {
        // An update primed by what the fuzzer sends finds no server at once, never the network:
        // there is none to try. Each input makes a device's update engine anew, and probing the
        // built-in servers as it is made, each refusal logged, was a third of the making.
        QVT_Update_Server::setAddressesForTesting ({}, {});
        QVT_Updater::useTimeForTesting (&clock, &clock);
    }

    ~Rig() { QVT_Updater::useTimeForTesting (nullptr, nullptr); }

    /** The model's device, and the part of it that holds the handle: looked up once per device
        built, as the cast across the device's bases cost some 3 % of an input. */
    struct Model
    {
        std::unique_ptr<ReusableDevice> reusable;
        Velto_Device_Legacy* legacy = nullptr;
        int rebuildsSeen = 0;
    };

    Model& modelOf (int modelId)
    {
        auto& model = models[modelId];

        if (model.reusable == nullptr)
            model.reusable = std::make_unique<ReusableDevice> (factory, modelId, "fuzz in", "fuzz out");

        if (model.legacy == nullptr || model.rebuildsSeen != model.reusable->getRebuilds())
        {
            model.legacy = dynamic_cast<Velto_Device_Legacy*> (&model.reusable->get());
            model.rebuildsSeen = model.reusable->getRebuilds();
        }

        return model;
    }

    Fuzz::Process process;
    QVT_Virtual_Midi_Port_Layer ports;
    Fuzz::Clock clock;
    QVT_Midi_Context context { ports, clock, clock, QVT_Midi_Context::Sending::onCallersThread };
    Legacy_Velto_Device_Factory factory { context };
    std::map<int, Model> models;
    Fuzz::CheckingTab tab; // keeps nothing between messages, so every input may share it
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Rig rig;

    if (size < 1)
        return 0;

    const auto choice = Fuzz::choose (data[0], (int) deviceStates.size());
    auto& model = rig.modelOf (choice.modelId);
    auto& device = model.reusable->get();
    device.getState()
        .getChildWithName (QVT_Tree_Ids::discovery)
        .setProperty (QVT_Tree_Ids::state, deviceStates[(size_t) choice.variant], nullptr);
    model.legacy->getMidiDevice().setUiListener (&rig.tab);

    const auto receive = [&] (const juce::MidiMessage& message)
    {
        device.handleMidiMessage (message);
        rig.clock.advance (Fuzz::pauseAfter (message));
    };

    Fuzz::forEachMessage (data + 1, size - 1, receive);

    // While the frame still listens: what restoring stirs is checked like the rest.
    model.reusable->reset();
    return 0;
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv) { return Fuzz::leaveLeakChecksToTheEnd (argc, argv); }
