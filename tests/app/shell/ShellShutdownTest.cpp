// Quitting under load: the shell is destroyed while instruments are connected and MIDI flows both
// ways. Every send thread stops and every object goes (the sanitizers' leak check and JUCE's leak
// detector watch the rest).

#include "ShellRig.h"
#include "app/DIRIDeraZ3Ovezidovez.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

#include <atomic>
#include <thread>

namespace
{
/** How many threads of the process carry this name (Linux: /proc/self/task/<id>/comm). */
int countThreadsNamed (const juce::String& name)
{
    auto count = 0;
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        count += task.getChildFile ("comm").loadFileAsString().trim() == name ? 1 : 0;
    return count;
}
} // namespace

using ShellShutdown = ShellRig;

TEST_F (ShellShutdown, QuittingWhileInstrumentsSendStopsEverySendThread)
{
    const auto threadsBefore = countThreadsNamed ("MidiOutThread");
    auto shell = makeShell();
    auto& manager = shell->getProcessor().getDeviceManager();
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    for (auto model : { 24, 25, 120 })
        instruments.push_back (plugIn (model));
    auto keyboard = std::make_unique<SimulatedInstrument> (rig.ports, "Studio Keys", rig.clock);
    scan();
    ASSERT_TRUE (waitFor (
        [&]
        {
            const auto& devices = manager.getDevices();
            return devices.size() == 3 &&
                   std::all_of (devices.begin(), devices.end(),
                                [] (const auto& device)
                                { return discoveryText (device->getState(), "State") == "Running"; });
        }));
    EXPECT_EQ (countThreadsNamed ("MidiOutThread"), threadsBefore + 4);
    ASSERT_EQ (shell->getEditor().getTabManager().getTabBar().getNumTabs(), 3);

    // Controllers from the instruments, notes from the keyboard that the manager forwards to them.
    manager.getStateTree().setProperty ("MidiForwarding", "True", nullptr);
    std::atomic<bool> feeding { true };
    std::thread feeder (
        [&]
        {
            for (auto value = 0; feeding; ++value)
            {
                for (auto& instrument : instruments)
                    instrument->sendToHost (juce::MidiMessage::controllerEvent (1 + value % 16, 74, value % 128));
                keyboard->sendToHost (juce::MidiMessage::noteOn (1 + value % 16, value % 128, (juce::uint8) 64));
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });
    const auto start = instruments[0]->getReceived().size();
    EXPECT_TRUE (waitFor ([&] { return instruments[0]->getReceived().size() > start + 20; }))
        << "forwarded notes reach the instruments while the shell runs";

    shell.reset();
    EXPECT_EQ (countThreadsNamed ("MidiOutThread"), threadsBefore);

    feeding = false;
    feeder.join();
    pumpPendingMessages(); // updates posted by inputs that are gone now must come to nothing
}

TEST_F (ShellShutdown, TheApplicationEndsItsStartsBackgroundLoadBeforeTheFrameworkGoes)
{
    // In a process of its own (started afresh, not forked from this one's threads), where the load has
    // not run yet: once `shutdown` returns, the framework deletes the image cache the load writes to.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            const ScopedCreationHook standalone { true };
            DIRIDeraZ3Ovezidovez application;
            LookAndFeelResources::loadForTheFirstFrameInBackground();
            const auto loading = [] { return countThreadsNamed (LookAndFeelResources::backgroundLoadThreadName); };
            pumpMessagesUntil ([&] { return loading() > 0; }, 2000);

            application.shutdown();
            std::_Exit (loading() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode (0), "");
}
