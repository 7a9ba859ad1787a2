// From an instrument's burst of control changes on its virtual port to the parameter node on the
// message thread, through the whole device manager, with one and with four instruments connected.

#include <benchmark/benchmark.h>

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/manager/QVT_Velto_Device_Manager.h"
#include "support/MessagePump.h"
#include "support/VirtualMidiRig.h"
#include "support/models/SimulatedModels.h"

namespace
{
constexpr int dravik8 = 25;
constexpr int burstPerInstrument = 1000;

/** Counts the parameter values written anywhere in the manager's device trees. */
struct ValueCounter final : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        if (property == valueId)
            ++count;
    }

    const juce::Identifier valueId { "Value" };
    int64_t count = 0;
};

/** The first node of the tree that a control change addresses, as controller number and range. */
struct ControlledNode
{
    int controller = -1, low = 0, high = 0;
};

ControlledNode firstControlledNode (const juce::ValueTree& deviceTree)
{
    for (const auto& node : deviceTree.getChildWithName ("Properties"))
    {
        const auto entry = node.getChildWithName ("Versions").getChild (0);
        const auto tag = entry["Tag"].toString();
        if (tag.startsWith ("C:") && (int) entry["Min"] != (int) entry["Max"])
            return { tag.fromFirstOccurrenceOf ("C:", false, false).getIntValue(), (int) entry["Min"],
                     (int) entry["Max"] };
    }
    return {};
}
} // namespace

static void controlChangeBurstToParameterNode (benchmark::State& state)
{
    QVT_Device_Catalogue::mergeSecondPartAtStart();
    const auto instrumentCount = (int) state.range (0);
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("vaz_bench_manager_" + juce::Uuid().toString());

    VirtualMidiRig rig;
    QVT_Velto_Device_Manager manager ({}, QVT_Velto_Device_Manager::Environment { rig.context(), folder, {} });

    const auto& protocol = SimulatedModels::forModel (dravik8);
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    for (int i = 0; i < instrumentCount; ++i)
    {
        instruments.push_back (std::make_unique<SimulatedInstrument> (rig.ports, protocol.portName, rig.clock));
        SimulatedModels::teach (*instruments.back(), protocol, SimulatedModels::Firmware::application);
        SimulatedModels::acceptCommands (*instruments.back(), dravik8);
    }

    auto devices = manager.getStateTree().getChildWithName ("Device");
    rig.clock.advance (QVT_Midi_Device_Manager::scanIntervalMs);
    const auto running = pumpMessagesUntil (
        [&]
        {
            if (devices.getNumChildren() != instrumentCount)
                return false;
            for (const auto& device : devices)
                if (device.getChildWithName ("Discovery")["State"].toString() != "Running")
                    return false;
            return true;
        });

    const auto node = running ? firstControlledNode (devices.getChild (0)) : ControlledNode {};
    if (node.controller < 0)
    {
        state.SkipWithError ("the instruments did not reach Running");
        folder.deleteRecursively();
        return;
    }

    ValueCounter counter;
    devices.addListener (&counter);
    const auto channel = devices.getChild (0).getChildWithName ("Discovery")["MidiChannel"].toString().getIntValue();

    for (auto _ : state)
    {
        // Values alternate, so every message changes its node except perhaps each burst's first.
        const auto target = counter.count + (int64_t) (burstPerInstrument - 1) * instrumentCount;
        for (int i = 0; i < burstPerInstrument; ++i)
            for (auto& instrument : instruments)
                instrument->sendToHost (
                    juce::MidiMessage::controllerEvent (channel, node.controller, (i & 1) == 0 ? node.low : node.high));

        if (!pumpMessagesUntil ([&] { return counter.count >= target; }))
        {
            state.SkipWithError ("the burst did not reach the parameter node");
            break;
        }
    }

    devices.removeListener (&counter);
    state.SetItemsProcessed (counter.count);
    state.counters["per_device"] =
        benchmark::Counter ((double) counter.count / instrumentCount, benchmark::Counter::kIsRate);
    instruments.clear();
    folder.deleteRecursively();
}
BENCHMARK (controlChangeBurstToParameterNode)->Arg (1)->Arg (4)->Unit (benchmark::kMillisecond);
