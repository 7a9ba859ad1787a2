// What the editors cost. The stream: Zelka 8s on virtual ports, each with its tab as the tab strip
// builds it (hidden editors hold their values), the first tab shown, every instrument sending
// control changes 32 to 35 (the filter page) in turn. Reports the message thread's CPU time per
// control change, from the instrument's port through the device, its handle and the hold to the
// frame's pages; the instruments' own sending wakes their threads once per slice of the stream,
// as a MIDI driver hands a buffer over, so it stays out of the figure. Target: 16 instruments at
// 1,000 control changes a second each within 5 % of a core, so under 3 microseconds per control
// change; the shown knobs paint at most 60 times a second (the real-time run reports both).
// The heap: what an instrument's tab and editor take, built as the tab strip builds them (each
// editor built when its tab is first shown): the first and the second instrument of each model,
// and over 16 of mixed models with no tab shown yet and with every tab shown once. Target: 2 MB per
// instrument, and per second instrument of a model.

#include <benchmark/benchmark.h>

#include "app/tabs/Velto_Tab_Factory.h"
#include "editor/tabs/Velto_Device_Tabs.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "pages/filter/ZelkaFilterSection.h"
#include "support/InstrumentBench.h"
#include "support/gui/PaintCounter.h"
#include "support/gui/ZelkaDravikModels.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <malloc.h>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace
{
/** Counts what crosses one device's bus: the instrument's messages on their way to the frame. */
struct BusCounter
{
    explicit BusCounter (QVT_Velto_Device& toWatch)
        : device (toWatch)
    {
        port.callback = [this] (const juce::MidiMessage&) { ++count; };
        device.getNetwork().addPort (port);
    }

    ~BusCounter() { device.getNetwork().removePort (&port); }

    QVT_Velto_Device& device;
    QVT_Midi_Network::Port port;
    int64_t count = 0;
};

constexpr int editorBurstPerInstrument = 50;

/** Bytes the heap holds now (the sanitizers keep their own heap, which they report). */
double heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return (double) __sanitizer_get_current_allocated_bytes();
#else
    const auto info = mallinfo2();
    return (double) (info.uordblks + info.hblkhd);
#endif
}

/** The models with an editor and ports: Zelka 8, Dravik 8, Dravik 5S, Tovin synthesizer, rhythm
    machine, Tovin synthesizer 2.0, Wendra. */
constexpr int modelsWithEditors[] = { 24, 25, 26, 100, 102, 104, 120 };
constexpr int mixedCount = 16;

/** The standalone application's manager: no plug-in host hands it MIDI to collect. */
QVT_Velto_Device_Manager::Options standaloneOptions()
{
    QVT_Velto_Device_Manager::Options options;
    options.standalone = true;
    return options;
}

/** Zelka 8s on virtual ports, running, each with its tab as the tab strip builds it, the first
    tab shown; a port on each device's bus counts what the instruments sent. */
struct EditorStream
{
    EditorStream (benchmark::State& state, int instrumentCount, bool hiddenEditorsHold)
    {
        manager.setFactory (std::make_unique<Legacy_Velto_Device_Factory> (bench.rig.context()));
        for (int i = 0; i < instrumentCount; ++i)
            instruments.push_back (bench.plugIn (ZelkaDravikModels::zelka8));

        if (!bench.scanUntilRunning (manager, instrumentCount))
        {
            state.SkipWithError ("the instruments did not reach Running");
            return;
        }

        channel = juce::jmax (1, InstrumentBench::devicesOf (manager)
                                     .getChild (0)
                                     .getChildWithName ("Discovery")["MidiChannel"]
                                     .toString()
                                     .getIntValue());

        for (auto& device : manager.getDevices())
        {
            counters.push_back (std::make_unique<BusCounter> (*device));
            tabs.push_back (ZelkaDravikModels::makeTab (
                ZelkaDravikModels::zelka8, *Velto_Device_Legacy::findMidiDevice (*device), device->getState()));
            if (hiddenEditorsHold)
                tabs.back()->holdEditorWhileHidden();
            tabs.back()->updateVisibility();
            tabs.back()->setBounds (0, 0, 1440, 810);
        }
        tabs.front()->setVisible (true);
        ready = true;
    }

    ~EditorStream() { tabs.clear(); }

    int64_t delivered() const
    {
        int64_t sum = 0;
        for (const auto& counter : counters)
            sum += counter->count;
        return sum;
    }

    /** The next `count` values of the stream from every instrument, each instrument's in one go;
        `sending` hears each value as it goes. */
    void send (int count, const std::function<void (const juce::MidiMessage&)>& sending = {})
    {
        std::vector<juce::MidiMessage> slice;
        for (int i = 0; i < count; ++i, ++sent, value = (value + 37) & 127)
            slice.push_back (juce::MidiMessage::controllerEvent (channel, 32 + sent % 4, value));
        if (sending)
            for (const auto& message : slice)
                sending (message);
        for (auto& instrument : instruments)
            instrument->sendToHost (slice);
    }

    /** The shown editor's cutoff knob. */
    juce::Slider& shownCutoff() const
    {
        auto& frame = dynamic_cast<ZelkaDravikFrame&> (*tabs.front()->getContent());
        return dynamic_cast<ZelkaFilterSection&> (*frame.getPage (ZelkaDravikFrame::Role::filter)).getControls().cutoff;
    }

    InstrumentBench bench { "vaz_bench_editor_stream_" };
    QVT_Velto_Device_Manager manager { standaloneOptions(), QVT_Velto_Device_Manager::Environment {
                                                                bench.rig.context(), bench.folder, {} } };
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    std::vector<std::unique_ptr<BusCounter>> counters;
    std::vector<std::unique_ptr<Velto_Tab>> tabs;
    int channel = 1;
    int sent = 0;
    int value = 0;
    bool ready = false;
};

/** How long the shown cutoff knob's values take from the instrument's sending to the knob, and to
    the screen (the knob's paint that shows them). Each value is matched to when the instrument last
    sent it: the cutoff's values recur every 128 ms of the stream, far longer than either wait. */
struct CutoffLatency : private juce::Value::Listener
{
    explicit CutoffLatency (juce::Slider& knobToWatch)
        : knob (knobToWatch)
    {
        for (auto& time : sentAtMs)
            time = -1.0;
        knobValue.referTo (knob.getValueObject());
        knobValue.addListener (this);
    }

    ~CutoffLatency() override { knobValue.removeListener (this); }

    static double nowMs()
    {
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    /** The instrument's side, on its sending thread. */
    void sent (const juce::MidiMessage& message)
    {
        if (message.getControllerNumber() == ZelkaDravikControllers::Cc::filterCutoff)
            sentAtMs[(size_t) message.getControllerValue()] = nowMs();
    }

    /** The knob painted what it shows (once per value: a repaint of the same value shows nothing new). */
    void painted()
    {
        if (std::exchange (lastPainted, knob.getValue()) != knob.getValue())
            record (toScreenMs);
    }

    static double percentile (std::vector<double> waits, double fraction)
    {
        if (waits.empty())
            return 0.0;
        const auto at = waits.begin() + (std::ptrdiff_t) ((double) (waits.size() - 1) * fraction);
        std::nth_element (waits.begin(), at, waits.end());
        return *at;
    }

    std::vector<double> toKnobMs, toScreenMs;

private:
    void valueChanged (juce::Value&) override { record (toKnobMs); }

    void record (std::vector<double>& waits)
    {
        const auto value = juce::jlimit (0, 127, juce::roundToInt (knob.getValue()));
        if (const auto sentAt = sentAtMs[(size_t) value].load(); sentAt >= 0.0)
            waits.push_back (nowMs() - sentAt);
    }

    juce::Slider& knob;
    juce::Value knobValue;
    double lastPainted = -1.0;
    std::array<std::atomic<double>, 128> sentAtMs;
};

/** Counts the knob's paints and has each one timed. */
struct CutoffPaints : PaintCounter
{
    CutoffPaints (juce::Slider& knob, CutoffLatency& latencyToTell)
        : PaintCounter (knob)
        , latency (latencyToTell)
    {
    }

    void paint (juce::Graphics& g) override
    {
        PaintCounter::paint (g);
        latency.painted();
    }

    CutoffLatency& latency;
};

double messageThreadCpuMs()
{
    timespec time {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &time);
    return (double) time.tv_sec * 1000.0 + (double) time.tv_nsec / 1.0e6;
}
} // namespace

static void editorStreamMessageThread (benchmark::State& state)
{
    EditorStream stream (state, (int) state.range (0), state.range (1) != 0);
    if (!stream.ready)
        return;

    // A slice is what each instrument streams in 10 ms at 1,000 values a second; the driven clock
    // then moves on by as much, so the editors' display frames end as they would.
    constexpr int slice = 10;
    for (auto _ : state)
    {
        for (int i = 0; i < editorBurstPerInstrument; i += slice)
        {
            const auto target = stream.delivered() + (int64_t) slice * (int64_t) stream.instruments.size();
            stream.send (slice);
            if (!pumpMessagesUntil ([&] { return stream.delivered() >= target; }))
            {
                state.SkipWithError ("the control changes did not reach the editors");
                return;
            }
            stream.bench.rig.clock.advance (slice);
        }
    }

    state.SetItemsProcessed (stream.delivered());
    // The message thread's time per control change (the time column is that thread's).
    state.counters["cpu_per_control_change"] =
        benchmark::Counter ((double) stream.delivered(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Arguments: instruments, and whether hidden editors hold their values as the tab strip has them
// do (0 shows what each hidden editor would cost taking every value).
BENCHMARK (editorStreamMessageThread)
    ->Args ({ 1, 1 })
    ->Args ({ 16, 1 })
    ->Args ({ 16, 0 })
    ->Unit (benchmark::kMillisecond);

/** The stream in real time, the shown tab in a window: every instrument sends 1,000 values a
    second (from a thread of the bench's, as a MIDI driver would hand them over) for two seconds.
    Reports the message thread's share of a core, painting included, how often the shown cutoff
    knob painted a second, and how long its values took from the instrument to the knob and to the
    screen (median and 99th percentile). Arguments: instruments, and whether they stream (0: the editors
    sit idle, which should cost next to nothing). */
static void editorStreamRealTime (benchmark::State& state)
{
    EditorStream stream (state, (int) state.range (0), true);
    if (!stream.ready)
        return;
    const auto streaming = state.range (1) != 0;

    auto& shownTab = *stream.tabs.front();
    shownTab.addToDesktop (0);
    CutoffLatency latency (stream.shownCutoff());
    CutoffPaints cutoffPaints (stream.shownCutoff(), latency);
    pumpMessagesUntil ([&] { return cutoffPaints.paints > 0; });
    if (!stream.shownCutoff().isShowing() || cutoffPaints.paints == 0)
    {
        state.SkipWithError ("the shown editor's cutoff knob is not on screen");
        return;
    }

    constexpr double runMs = 2000.0;
    for (auto _ : state)
    {
        const auto paintsBefore = cutoffPaints.paints;
        const auto deliveredBefore = stream.delivered();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto realMs = [start] { return juce::Time::getMillisecondCounterHiRes() - start; };
        const auto clockStart = stream.bench.rig.clock.nowMs();

        // The instruments stop streaming on their own once the run's time is up. The message thread
        // cannot be the one to stop them: the framework's loop takes posted messages until none is
        // left, so while the message thread lags behind the stream (a loaded machine) it never comes
        // back to look at the time, and a stream that waited for it would run for ever.
        std::thread driver (
            [&]
            {
                const auto begin = std::chrono::steady_clock::now();
                for (int ms = 1; ms <= (int) runMs; ++ms)
                {
                    if (streaming)
                        stream.send (1, [&latency] (const juce::MidiMessage& message) { latency.sent (message); });
                    std::this_thread::sleep_until (begin + std::chrono::milliseconds (ms));
                }
            });

        const auto cpuBefore = messageThreadCpuMs();
        // The loop wakes for what is posted to it and for the device's next timer, no more often
        // than the application's own loop would; the device's clock follows real time.
        auto& clock = stream.bench.rig.clock;
        while (realMs() < runMs)
        {
            const auto wakeAt = juce::jmin (runMs, clock.nextDueMs().value_or (clockStart + runMs) - clockStart);
            dispatchNextMessages (juce::jmax (0, (int) std::ceil (wakeAt - realMs())));
            clock.advance (clockStart + realMs() - clock.nowMs());
        }
        const auto cpuMs = messageThreadCpuMs() - cpuBefore;
        const auto seconds = realMs() / 1000.0;
        driver.join();

        state.counters["core_percent"] = cpuMs / (seconds * 10.0);
        state.counters["cutoff_paints_per_second"] = (double) (cutoffPaints.paints - paintsBefore) / seconds;
        state.counters["values_per_second"] = (double) (stream.delivered() - deliveredBefore) / seconds;
        state.counters["to_knob_ms_median"] = CutoffLatency::percentile (latency.toKnobMs, 0.5);
        state.counters["to_knob_ms_p99"] = CutoffLatency::percentile (latency.toKnobMs, 0.99);
        state.counters["to_screen_ms_median"] = CutoffLatency::percentile (latency.toScreenMs, 0.5);
        state.counters["to_screen_ms_p99"] = CutoffLatency::percentile (latency.toScreenMs, 0.99);
    }
    shownTab.removeFromDesktop();
}
BENCHMARK (editorStreamRealTime)
    ->Args ({ 1, 0 })
    ->Args ({ 1, 1 })
    ->Args ({ 16, 1 })
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);

/** Arguments: the model's id (two instruments of it: the first, which also builds what every
    instrument of the model shares, and the second, which costs only its own), or 0 for 16
    instruments of the models in turn; whether every tab is shown once (1) or none is (0). */
static void memoryPerInstrumentWithEditor (benchmark::State& state)
{
    const auto everyTabShownOnce = state.range (1) != 0;
    const auto oneModel = state.range (0) != 0;
    std::vector<int> models;
    if (oneModel)
        models.assign (2, (int) state.range (0));
    else
        for (int i = 0; i < mixedCount; ++i)
            models.push_back (modelsWithEditors[(size_t) i % std::size (modelsWithEditors)]);

    for (auto _ : state)
    {
        InstrumentBench bench ("vaz_bench_editor_heap_");
        QVT_Velto_Device_Manager manager (
            {}, QVT_Velto_Device_Manager::Environment { bench.rig.context(), bench.folder, {} });
        manager.setFactory (std::make_unique<Legacy_Velto_Device_Factory> (bench.rig.context()));

        std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
        for (const auto model : models)
            instruments.push_back (bench.plugIn (model));
        if (!bench.scanUntilRunning (manager, (int) models.size()))
        {
            state.SkipWithError ("the instruments did not reach Running");
            return;
        }

        std::vector<double> heapAfterEach { heapInUse() };
        std::vector<std::unique_ptr<Velto_Tab>> tabs;
        for (const auto& deviceTree : InstrumentBench::devicesOf (manager))
        {
            auto tab = createVeltoTab (deviceTree, manager, Velto_Tab::EditorBuild::whenFirstShown);
            if (tab == nullptr)
                continue;
            tab->holdEditorWhileHidden();
            tab->updateVisibility();
            tab->setBounds (0, 0, 1440, 810);
            if (everyTabShownOnce)
            {
                tab->setVisible (true);
                pumpPendingMessages();
                tab->setVisible (false);
            }
            tabs.push_back (std::move (tab));
            pumpPendingMessages();
            heapAfterEach.push_back (heapInUse());
        }
        if (tabs.empty())
        {
            state.SkipWithError ("no instrument got a tab");
            return;
        }

        const auto megabytes = [] (double bytes) { return bytes / 1.0e6; };
        state.counters["MB_per_instrument"] =
            megabytes ((heapAfterEach.back() - heapAfterEach.front()) / (double) tabs.size());
        if (oneModel && tabs.size() == 2)
        {
            state.counters["MB_first"] = megabytes (heapAfterEach[1] - heapAfterEach[0]);
            state.counters["MB_second"] = megabytes (heapAfterEach[2] - heapAfterEach[1]);
        }
        tabs.clear();
    }
}
// Every model with an editor, then 16 of mixed models with every tab shown once and with none.
BENCHMARK (memoryPerInstrumentWithEditor)
    ->ArgsProduct ({ { 24, 25, 26, 100, 102, 104, 120 }, { 1 } })
    ->Args ({ 0, 1 })
    ->Args ({ 0, 0 })
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);
