// From an instrument's burst of control changes on its virtual port to the parameter node on the
// message thread, through the whole device manager, with 1, 4 and 16 instruments connected.
//
// `items_per_second` counts control changes per CPU-second of the message thread, where the device
// core does its work, so the figure does not depend on how the benchmark waits or feeds the
// instruments; `wall_per_second` counts them per second of real time, `wall_per_instrument` per
// instrument and second of real time.

#include <benchmark/benchmark.h>

#include "support/InstrumentBench.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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

/** Runs a burst on a thread of its own each time it is asked to: the message thread, whose CPU time
    is measured, then does only what the application's message thread does. */
class BurstFeeder
{
public:
    explicit BurstFeeder (std::function<void()> burstToRun)
        : burst (std::move (burstToRun))
        , thread ([this] { run(); })
    {
    }

    ~BurstFeeder()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            quitting = true;
        }
        wake.notify_one();
        thread.join();
    }

    void startBurst()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            ++pending;
        }
        wake.notify_one();
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock (mutex);

        for (;;)
        {
            wake.wait (lock, [this] { return quitting || pending > 0; });
            if (quitting)
                return;

            --pending;
            lock.unlock();
            burst();
            lock.lock();
        }
    }

    std::function<void()> burst;
    std::mutex mutex;
    std::condition_variable wake;
    int pending = 0;
    bool quitting = false;
    std::thread thread;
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

    // Each instrument gets its whole burst at once and all of them send together, each from its own
    // thread. (Handing them one message in turn would wake an instrument's thread per message, and the
    // figures would measure those wake-ups.) Values alternate, so every message changes its node
    // except perhaps each burst's first.
    const auto channel = devices.getChild (0).getChildWithName ("Discovery")["MidiChannel"].toString().getIntValue();
    BurstFeeder feeder (
        [&]
        {
            for (auto& instrument : instruments)
                for (int i = 0; i < burstPerInstrument; ++i)
                    instrument->sendToHost (juce::MidiMessage::controllerEvent (channel, node.controller,
                                                                                (i & 1) == 0 ? node.low : node.high));
        });

    const auto wallStart = std::chrono::steady_clock::now();

    for (auto _ : state)
    {
        const auto target = counter.count + (int64_t) (burstPerInstrument - 1) * instrumentCount;
        feeder.startBurst();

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
