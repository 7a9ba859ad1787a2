// 128 patches (8 banks of 16) moved from a Wendra into local banks through its preset page: per
// patch a request, the instrument's name and dump, and the write into the local library file. The
// instrument answers at once and the pacing timers run on the driven clock, so what is measured is
// the engine and the library: the page, its queue, the frame's paths and the file saves. The same
// moves into the toolbox measure the engine without the saves. Target: under 1 ms per patch.

#include <benchmark/benchmark.h>

#include "frames/TovinWendraFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "instruments/wendra/state/Wendra.h"
#include "support/MessagePump.h"
#include "support/TemporaryRoot.h"
#include "support/VirtualMidiRig.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <deque>

namespace
{
constexpr int wendraModel = 120;
constexpr int banks = 8, slots = 16;

/** Answers every patch request with the slot's name and dump, and a bank's name request with its
    sixteen names, as soon as the bench hands them on. */
struct InstantWendra
{
    void heard (const juce::MidiMessage& message)
    {
        const auto* bytes = message.getRawData();
        if (!message.isSysEx() || message.getRawDataSize() < 8)
            return;
        if (bytes[5] == 0x07)
            for (int slot = 0; slot < slots; ++slot)
                replies.push_back (SimulatedWendraTovinDumps::wendraName (
                    0x03, bytes[6], slot, SimulatedWendraTovinDumps::taughtName ('P', bytes[6], slot)));
        if (message.getRawDataSize() != 9 || bytes[5] != 0x17)
            return;
        const int bank = bytes[6], slot = bytes[7];
        std::vector<int> values;
        for (int i = 0; i < 81; ++i)
            values.push_back (SimulatedWendraTovinDumps::taughtPatchValue (bank, slot, i));
        replies.push_back (SimulatedWendraTovinDumps::wendraName (
            0x03, bank, slot, SimulatedWendraTovinDumps::taughtName ('P', bank, slot)));
        replies.push_back (SimulatedWendraTovinDumps::wendraPatchDump (bank, slot, values));
    }

    std::deque<juce::MidiMessage> replies;
};

/** Hands on what the instrument has to say, through the state object, as in use. */
void answer (InstantWendra& instrument, MidiDevice& handle)
{
    while (!instrument.replies.empty())
    {
        const auto reply = instrument.replies.front();
        instrument.replies.pop_front();
        handle.routeSysExToState (reply);
    }
}
} // namespace

/** Moves the 128 patches into the local banks, or with `toolbox` into the toolbox, which keeps
    them in memory: the difference is the library's file saves. */
static void moveOf128Patches (benchmark::State& state, bool toolbox)
{
    VirtualMidiRig rig;
    TemporaryRoot libraries;
    PresetLibraryLocation::Scope location (libraries);
    auto device = Legacy_Velto_Device_Factory (rig.context()).createDevice (wendraModel);
    auto& handle = *Velto_Device_Legacy::findMidiDevice (*device);

    InstantWendra instrument;
    QVT_Midi_Network::Port bus;
    bus.callback = [&] (const juce::MidiMessage& message) { instrument.heard (message); };
    device->getNetwork().addPort (bus);

    {
        WendraSection frame (handle, device->getState());
        handle.setUiListener (&frame);
        auto& page = frame.get<WendraPresetSection> (TovinWendraFrame::Control::presetPage);
        auto& patches = page.area (WendraPresetSection::patches);
        for (int bank = 1; bank < banks; ++bank)
            patches.newLocalBank.triggerClick();
        pumpPendingMessages();

        for (auto _ : state)
        {
            for (int bank = 0; bank < banks; ++bank)
            {
                // Choosing the banks, with the instrument's answer of their names, is not part of the
                // moves; nor is the while between two moves, in which what the last one asked is
                // forgotten, as on the desk.
                state.PauseTiming();
                rig.clock.advance (10000);
                patches.deviceBanks[bank]->getButton().triggerClick();
                patches.localBanks->getBank (bank)->getButton().triggerClick();
                pumpPendingMessages();
                answer (instrument, handle);
                state.ResumeTiming();
                for (int slot = 0; slot < slots; ++slot)
                    page.decodeMoveOperationStrings ("WENDRA PATCH " + juce::String (slot),
                                                     (toolbox ? "TOOLBOX PATCH " : "LOCAL PATCH ") +
                                                         juce::String (slot));

                while (!page.getMoveQueue().isEmpty())
                {
                    if (instrument.replies.empty())
                    {
                        state.SkipWithError ("the instrument was not asked");
                        return;
                    }
                    answer (instrument, handle);
                }
            }
        }

        state.SetItemsProcessed (state.iterations() * banks * slots);
    }

    device->getNetwork().removePort (&bus);
}
BENCHMARK_CAPTURE (moveOf128Patches, intoLocalBanks, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (moveOf128Patches, intoTheToolbox, true)->Unit (benchmark::kMillisecond);
