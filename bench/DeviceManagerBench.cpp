// From an instrument's burst of control changes on its virtual port to the parameter node on the
// message thread, through the whole device manager, with 1, 4 and 16 instruments connected.
//
// `items_per_second` counts control changes per CPU-second of the message thread, where the device
// core does its work, so the figure does not depend on how the benchmark waits; `wall_per_second`
// counts them per second of real time, `wall_per_instrument` per instrument and second of real time.

#include <benchmark/benchmark.h>

#include "support/InstrumentBench.h"

#include <chrono>

namespace
{
constexpr int dravik8 = 25;
constexpr int burstPerInstrument = 1000;

/** Counts the values written into the nodes it is added to; each node's writes reach it alone, so
    counting costs the same however many instruments there are. */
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

/** The first parameter node of a device tree that a control change addresses: its type, controller
    number and range. */
struct ControlledNode
{
    juce::Identifier type;
    int controller = -1, low = 0, high = 0;
};

ControlledNode firstControlledNode (const juce::ValueTree& deviceTree)
{
    for (const auto& node : deviceTree.getChildWithName ("Properties"))
    {
        const auto entry = node.getChildWithName ("Versions").getChild (0);
        const auto tag = entry["Tag"].toString();
        if (tag.startsWith ("C:") && (int) entry["Min"] != (int) entry["Max"])
            return { node.getType(), tag.fromFirstOccurrenceOf ("C:", false, false).getIntValue(), (int) entry["Min"],
                     (int) entry["Max"] };
    }
    return {};
}
} // namespace

static void controlChangeBurstToParameterNode (benchmark::State& state)
{
    const auto instrumentCount = (int) state.range (0);

    InstrumentBench bench ("vaz_bench_manager_");
    QVT_Velto_Device_Manager manager ({},
                                      QVT_Velto_Device_Manager::Environment { bench.rig.context(), bench.folder, {} });

    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    for (int i = 0; i < instrumentCount; ++i)
        instruments.push_back (bench.plugIn (dravik8));

    const auto devices = InstrumentBench::devicesOf (manager);
    const auto running = bench.scanUntilRunning (manager, instrumentCount);
    const auto node = running ? firstControlledNode (devices.getChild (0)) : ControlledNode {};
    if (node.controller < 0)
    {
        state.SkipWithError ("the instruments did not reach Running");
        return;
    }

    // Listeners stay with the tree object they were added to (a moved tree leaves them behind), so
    // they are added once the list holds every node.
    ValueCounter counter;
    std::vector<juce::ValueTree> countedNodes;
    for (const auto& device : devices)
        countedNodes.push_back (device.getChildWithName ("Properties").getChildWithName (node.type));
    for (auto& counted : countedNodes)
        counted.addListener (&counter);

    const auto channel = devices.getChild (0).getChildWithName ("Discovery")["MidiChannel"].toString().getIntValue();
    const auto wallStart = std::chrono::steady_clock::now();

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

    const std::chrono::duration<double> wallSeconds = std::chrono::steady_clock::now() - wallStart;
    const auto perWallSecond = (double) counter.count / wallSeconds.count();

    state.SetItemsProcessed (counter.count);
    state.counters["wall_per_second"] = perWallSecond;
    state.counters["wall_per_instrument"] = perWallSecond / instrumentCount;
}
BENCHMARK (controlChangeBurstToParameterNode)->Arg (1)->Arg (4)->Arg (16)->Unit (benchmark::kMillisecond);
