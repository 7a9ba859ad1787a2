// The update engine's own cost per firmware message: a whole three-file Zelka 8 transfer (requests,
// paced sending, installation reports, the return of the application) with the pacing switched
// off, so only the engine's work and the driven timers are measured. The downloads and the reboot
// into the bootloader are set up outside the timing.

#include <benchmark/benchmark.h>

#include "core/trees/QVT_Tree_Templates.h"
#include "support/IsolatedRun.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClock.h"
#include "support/MessagePump.h"
#include "support/gui/ZelkaDravikModels.h"
#include "support/models/SimulatedBootloader.h"
#include "updates/engine/QVT_Updater.h"
#include "updates/server/QVT_Update_Server.h"

namespace
{
using ZelkaDravikModels::zelka8;
constexpr int messagesPerFile = 2000;
constexpr int files = 3;

struct CountingDevice final : QVT_Updater::Listener
{
    void sendToDevice (const juce::MidiMessage& message) override { bytes += message.getRawDataSize(); }
    int64_t bytes = 0;
};

/** The Zelka 8 settings with one message per millisecond and no early-tick skipping. */
QVT_Model_Update_Settings unpaced()
{
    auto settings = QVT_Model_Update_Settings::forModel (zelka8);
    settings.sendIntervalMs = 1;
    return settings;
}

juce::MidiMessage request (int fileIndex) { return SimulatedModels::frame (zelka8, { 0x7C, fileIndex }); }
} // namespace

static void threeFileTransferPerMessage (benchmark::State& state)
{
    LoopbackHttpServer server (600000);
    const char* const parts[] { "panel", "master", "slave" };
    for (int i = 0; i < files; ++i)
        server.serveFile (juce::String ("/Zelka_8/release/Zelka8_") + parts[i] + "_2-8.syx",
                          SimulatedBootloader::makeFile (zelka8, i, messagesPerFile, 64));
    server.serveText ("/Zelka_8/release/VERSION", "2.8");
    QVT_Update_Server::setAddressesForTesting (LoopbackHttpServer::refusingUrl(), { server.getBaseUrl() });

    ManualClock clock;
    const auto settings = unpaced();
    auto tree = QVT_Tree_Templates::createDeviceTemplate();
    auto discovery = tree.getChildWithName ("Discovery");
    auto updater = tree.getChildWithName ("Updater");
    discovery.setProperty ("ModelId", zelka8, nullptr);
    discovery.setProperty ("State", "Running", nullptr);
    discovery.setProperty ("Connected", "True", nullptr);
    updater.setProperty ("Type", "release", nullptr);
    updater.setProperty ("RequiresConfirmation", "False", nullptr);
    updater.setProperty ("Force", "True", nullptr);

    {
        CountingDevice device;
        QVT_Updater engine (tree, settings, clock, clock);
        engine.setListener (&device);
        // Primed, downloaded and rebooted.
        const auto prepareTransfer = [&]
        {
            discovery.setProperty ("FirmwareType", "Application", nullptr);
            discovery.setProperty ("Version", "2.7", nullptr);
            updater.setProperty ("State", "Primed", nullptr);
            return pumpMessagesUntil ([&] { return updater["State"].toString() == "Rebooting"; });
        };

        const auto report = [&engine] (int value)
        { engine.handleIncomingMidi (juce::MidiMessage::controllerEvent (1, 127, value)); };

        for (auto _ : state)
        {
            state.PauseTiming();
            if (!prepareTransfer())
            {
                state.SkipWithError ("the firmware files did not arrive");
                break;
            }
            discovery.setProperty ("Connected", "False", nullptr);
            discovery.setProperty ("Connected", "True", nullptr);
            discovery.setProperty ("FirmwareType", "Bootloader", nullptr);
            state.ResumeTiming();

            for (int index = files - 1; index >= 0; --index)
            {
                engine.handleIncomingMidi (request (index));
                clock.advance (messagesPerFile * settings.sendIntervalMs);
                report (0x78);
                report (0x77);
            }

            // The instrument comes back running what the update installed, which ends the update well.
            discovery.setProperty ("Version", "2.8", nullptr);
            discovery.setProperty ("FirmwareType", "Application", nullptr);
        }

        if (updater["Successes"].toString().getIntValue() != (int) state.iterations())
            state.SkipWithError ("a transfer did not succeed");

        state.SetBytesProcessed (device.bytes);
        state.counters["per_message"] = benchmark::Counter (
            files * messagesPerFile, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    IsolatedRun::refuseUpdateServers();
}
// Ten updates in a row through one engine and one server, as in a long session.
BENCHMARK (threeFileTransferPerMessage)->Unit (benchmark::kMillisecond)->Iterations (10);
