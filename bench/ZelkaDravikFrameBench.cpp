// A patch dump from a simulated Zelka 8 on its virtual port to the editor: through the device, the
// state object (which turns the 128 values into control changes and NRPNs for the frame) and the
// frame's dispatcher, to the preset page, which hears the dump itself last. Target: under 5 ms per
// dump, in real time from the instrument's send to the preset page.

#include <benchmark/benchmark.h>

#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/InstrumentBench.h"
#include "support/gui/ZelkaDravikModels.h"
#include "support/models/SimulatedDumps.h"

namespace
{
using ZelkaDravikModels::zelka8;

/** The preset page's place: counts the patch dumps that reach it. */
struct DumpCounter final : UiSection
{
    void setUiVal (const juce::MidiMessage& message, int) override
    {
        if (message.isSysEx() && message.getRawDataSize() > 5 && message.getRawData()[5] == 0x02)
            ++dumps;
    }

    int dumps = 0;
};
} // namespace

static void patchDumpToTheLastPage (benchmark::State& state)
{
    InstrumentBench bench ("vaz_bench_zelka_frame_");
    QVT_Velto_Device_Manager manager ({},
                                      QVT_Velto_Device_Manager::Environment { bench.rig.context(), bench.folder, {} });
    manager.setFactory (std::make_unique<Legacy_Velto_Device_Factory> (bench.rig.context()));

    const auto instrument = bench.plugIn (zelka8);
    if (!bench.scanUntilRunning (manager, 1))
    {
        state.SkipWithError ("the instrument did not reach Running");
        return;
    }

    auto& device = *manager.getDevices().back();
    Velto_Z8_Tab_Legacy tab (*Velto_Device_Legacy::findMidiDevice (device), device.getState());
    auto& frame = *tab.getFrame();

    DumpCounter presetPage;
    auto receivers = frame.getOwnReceivers();
    receivers.pages[(size_t) ZelkaDravikFrameTables::Role::preset] = &presetPage;
    receivers.preset = nullptr;
    frame.getDispatcher().setReceivers (receivers);

    // Two patches in turn, so every dump changes what the pages show.
    const juce::MidiMessage patches[] = {
        SimulatedDumps::zelkaDravikPatchDump (zelka8, [] (int position) { return position % 128; }),
        SimulatedDumps::zelkaDravikPatchDump (zelka8, [] (int position) { return 127 - position % 128; }),
    };

    int sent = 0;
    for (auto _ : state)
    {
        instrument->sendToHost (patches[sent++ % 2]);
        if (!pumpMessagesUntil ([&] { return presetPage.dumps == sent; }))
        {
            state.SkipWithError ("the dump did not reach the preset page");
            break;
        }
    }

    state.SetItemsProcessed (presetPage.dumps);
}
BENCHMARK (patchDumpToTheLastPage)->Unit (benchmark::kMillisecond)->UseRealTime();
