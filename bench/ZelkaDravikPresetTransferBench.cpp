// A Replace of 100 patches on a Zelka 8's preset page: 100 requests and dumps, then per slot a name
// write, the dump and the instrument's acknowledgement. The instrument answers at once on the
// device's bus and the pacing timers run on the driven clock, so what is measured is the engine:
// the page, its list and the frame's send and receive paths. Target: under 200 us per preset.

#include <benchmark/benchmark.h>

#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"
#include "support/VirtualMidiRig.h"
#include "support/gui/ZelkaDravikModels.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedModels.h"

#include <deque>

namespace
{
using ZelkaDravikModels::zelka8;
constexpr int presets = 100;

/** Answers what the page sends as soon as the bench hands the answers on: a dump per request, an
    acknowledgement per written dump. */
struct InstantInstrument
{
    void heard (const juce::MidiMessage& message)
    {
        if (!message.isSysEx() || message.getRawDataSize() < 9)
            return;

        const auto* bytes = message.getRawData();
        switch (bytes[5])
        {
            case 0x17:
                replies.push_back (SimulatedDumps::zelkaDravikPatchDump (zelka8, bytes[6], bytes[7],
                                                                         [] (int position) { return position; }));
                break;
            case 0x08:
                written = { bytes[7], bytes[8] };
                break;
            case 0x02:
                replies.push_back (SimulatedModels::frame (zelka8, { 0x08, 2, written.first, written.second }));
                break;
            default:
                break;
        }
    }

    std::deque<juce::MidiMessage> replies;
    std::pair<int, int> written;
};
} // namespace

static void replaceOfAHundredPatches (benchmark::State& state)
{
    VirtualMidiRig rig;
    auto device = Legacy_Velto_Device_Factory (rig.context()).createDevice (zelka8);
    auto& handle = *Velto_Device_Legacy::findMidiDevice (*device);

    InstantInstrument instrument;
    QVT_Midi_Network::Port bus;
    bus.callback = [&] (const juce::MidiMessage& message) { instrument.heard (message); };
    device->getNetwork().addPort (bus);

    {
        ZelkaSection frame (handle, device->getState());
        handle.setUiListener (&frame);
        auto& page = dynamic_cast<ZelkaDravikPresetPage&> (*frame.getPage (ZelkaDravikFrameTables::Role::preset));
        auto& transfer = page.getTransfer();
        const auto& from = *page.getPresetList().getBank (patchPreset, 0);
        const auto& to = *page.getPresetList().getBank (patchPreset, 1);

        juce::Array<PresetItem> sources, destinations;
        for (int slot = 0; slot < presets; ++slot)
        {
            sources.add (from.itemAt (slot));
            destinations.add (to.itemAt (slot));
        }

        for (auto _ : state)
        {
            if (!transfer.prepareMove (PresetOperation::replace, patchPreset, sources, destinations))
            {
                state.SkipWithError ("the replace was refused");
                break;
            }
            transfer.start();

            while (transfer.getOperation() != PresetOperation::idle)
            {
                if (instrument.replies.empty())
                {
                    rig.clock.advance (10); // the next paced step
                    continue;
                }
                const auto reply = instrument.replies.front();
                instrument.replies.pop_front();
                handle.routeSysExToState (reply); // as the instrument's answers arrive: through the state object
            }
        }

        state.SetItemsProcessed (state.iterations() * presets);
    }

    device->getNetwork().removePort (&bus);
}
BENCHMARK (replaceOfAHundredPatches)->Unit (benchmark::kMillisecond);
