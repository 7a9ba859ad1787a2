// The update engine on its own: a Zelka 8 engine on a device tree the test writes as the device
// core would, with a loopback update server, driven timers and a clock the test sets, so each tick,
// each request and each report can be placed exactly.

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClock.h"
#include "support/MessagePump.h"
#include "support/ScopedServerAddresses.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedBootloader.h"
#include "updates/UpdateTestSupport.h"
#include "updates/engine/QVT_Model_Updaters.h"

#include <gtest/gtest.h>

namespace
{
using DeviceProbe::bytesOf;
using SimulatedModels::frame;

// Has to be the model number QVT_Zelka_Updater answers to, as a frame carrying another number is
// refused with error 104.
constexpr int model = 24;
// Four messages make each one worth 25 percent of SendProgress, which keeps the expected values
// exact.
constexpr int messagesPerFile = 4;

/** A clock that reads what the test set. */
struct SetClock : QVT_Clock
{
    double nowMs() const override { return now; }
    // Returns at once and leaves the time as it is, so time moves only when a test writes now.
    void sleepMs (double) const override {}
    double now = 0.0;
};

// Takes the place of the instrument on the sending side. It keeps the bytes of each message in the
// order the engine sent them, ready to compare with literal lists.
struct RecordingDevice : QVT_Updater::Listener
{
    void sendToDevice (const juce::MidiMessage& message) override { sent.push_back (bytesOf (message)); }
    std::vector<std::vector<int>> sent;
};
} // namespace

struct UpdateEngine : testing::Test
{
    UpdateEngine()
    {
        const char* const parts[] { "panel", "master", "slave" };

        // The order of parts fixes the file indexes: panel is 0, master 1 and slave 2. The same
        // number goes into the path and into the generated data.
        for (int i = 0; i < 3; ++i)
            server.serveFile (juce::String ("/Zelka_8/release/Zelka8_") + parts[i] + "_2-8.syx",
                              SimulatedBootloader::makeFile (model, i, messagesPerFile));
        server.serveText ("/Zelka_8/release/VERSION", "2.8");

        tree.setProperty ("Name", "ZELKA8", nullptr);
        // These writes describe a connected instrument running application 2.7, while the server
        // offers 2.8, so an update is due as soon as a test writes "Primed".
        discovery.setProperty ("ModelId", model, nullptr);
        discovery.setProperty ("State", "Running", nullptr);
        discovery.setProperty ("Connected", "True", nullptr);
        discovery.setProperty ("FirmwareType", "Application", nullptr);
        discovery.setProperty ("Version", "2.7", nullptr);
        updaterTree.setProperty ("Type", "release", nullptr);
        // Lets an update run from the downloads straight to the reboot; the test about
        // confirmation turns it on for itself.
        updaterTree.setProperty ("RequiresConfirmation", "False", nullptr);
        engine.setListener (&device);
    }

    juce::String updater (const char* property) const { return updaterTree[property].toString(); }
    // The engine listens to the tree, so many reactions have already happened when this returns.
    // Steps that need the server or a posted message still have to be pumped for.
    void set (const char* property, const juce::String& value) { updaterTree.setProperty (property, value, nullptr); }

    /** From "Primed" through the downloads and the reboot to the bootloader's first request. */
    void runToAwaitingRequest()
    {
        // Cleared so that a test looking at device.sent finds this run's messages and not those of
        // an earlier case.
        device.sent.clear();
        // An earlier run in the same test leaves the type at "Bootloader"; a new update has to
        // begin from the application.
        discovery.setProperty ("FirmwareType", "Application", nullptr);
        set ("Force", "True");
        set ("State", "Primed");
        // The downloads go through a real loopback connection, so they need the message loop to
        // turn and not the driven timers.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return updater ("State") == "Rebooting"; }));
        // The reboot as the device core reports it: gone, type unknown, back, type known. The
        // write of "Bootloader" comes last, and the engine must have reached its request step when
        // it returns.
        discovery.setProperty ("Connected", "False", nullptr);
        discovery.setProperty ("FirmwareType", "-", nullptr);
        discovery.setProperty ("Connected", "True", nullptr);
        discovery.setProperty ("FirmwareType", "Bootloader", nullptr);
        ASSERT_EQ (updater ("State"), "Awaiting request 1");
    }

    void fromInstrument (const juce::MidiMessage& message) { engine.handleIncomingMidi (message); }

    /** Serves the three requests and reports each installation, up to "Processing". */
    void runToProcessing()
    {
        // A fatal failure in a helper returns only from that helper. The wrapper stops this method
        // too, so no requests are fed to an engine in the wrong state.
        ASSERT_NO_FATAL_FAILURE (runToAwaitingRequest());
        // Highest index first, as the simulated bootloader also asks for them.
        for (const int index : { 2, 1, 0 })
        {
            fromInstrument (frame (model, { 0x7C, index }));
            for (int tick = 0; tick < messagesPerFile; ++tick)
            {
                // The two times are separate and must move together: the timers fire the tick, and
                // the clock tells the engine how long ago it last sent. With the clock left still,
                // ticks would count as too early and be skipped.
                clock.now += 10.0;
                timers.advance (10);
            }
            // Value 0x77 reports a finished installation. After files 2 and 1 it leads to the next
            // request step, and after file 0 to "Processing". The 0x78 report need not come first.
            fromInstrument (juce::MidiMessage::controllerEvent (1, 127, 0x77));
        }
        ASSERT_EQ (updater ("State"), "Processing");
    }

    /** Ends a held update so the next case starts clean. */
    void stop()
    {
        set ("State", "Stopping");
        ASSERT_EQ (updater ("State"), "Waiting");
    }

    // The order of the members matters. The addresses need the server's URL, and the engine needs
    // the tree and both time sources. Being last, the engine is also destroyed first, while
    // everything it refers to still exists.
    ManualClock timers;
    SetClock clock;
    LoopbackHttpServer server;
    ScopedServerAddresses addresses { LoopbackHttpServer::refusingUrl(), { server.getBaseUrl() } };
    juce::ValueTree tree = QVT_Tree_Templates::createDeviceTemplate();
    juce::ValueTree discovery = tree.getChildWithName ("Discovery");
    juce::ValueTree updaterTree = tree.getChildWithName ("Updater");
    RecordingDevice device;
    QVT_Zelka_Updater engine { tree, clock, timers };
};

TEST_F (UpdateEngine, SendsEachFileOneMessagePerTickAndSkipsATickThatComesEarly)
{
    runToAwaitingRequest();
    const auto& id = QVT_Sysex::manufacturerId;
    // The reboot message goes to the application and the start message to the bootloader, with
    // nothing in between.
    EXPECT_EQ (device.sent, (std::vector<std::vector<int>> { { 0xF0, id[0], id[1], id[2], model, 0x7F, 0xF7 },
                                                             { 0xF0, id[0], id[1], id[2], model, 1, 4, 1, 0xF7 } }));
    EXPECT_TRUE (updater ("TimeoutId").startsWith ("Request - "));
    EXPECT_EQ (updater ("TimeoutDuration"), "1000ms");

    juce::Array<juce::MidiMessage> file;
    // Splitting the same generated file that the server hands out gives the messages the engine is
    // expected to send, one per tick.
    QVT_Shared::splitSysExMessages (SimulatedBootloader::makeFile (model, 2, messagesPerFile), file);
    device.sent.clear();

    clock.now = 1000.0;
    fromInstrument (frame (model, { 0x7C, 2 }));
    // The request names file 2 while the state says 1 of 3: states count the steps of the update,
    // not the file indexes.
    EXPECT_EQ (updater ("State"), "Sending firmware 1 of 3");
    EXPECT_EQ (discovery["MillisecondSendThrottle"].toString(), "10");
    // The request arrived, so its time-out is stopped; the id now says so.
    EXPECT_TRUE (updater ("TimeoutId").startsWith ("Stopped - "));

    clock.now = 1010.0;
    timers.advance (10);
    // One of four messages sent makes 25.0.
    EXPECT_EQ (updater ("SendProgress"), "25.0");

    // 4 ms after the last sent tick: skipped, and the period grows by 1 ms.
    clock.now = 1014.0;
    // Timers and clock part here on purpose: the 10 ms timer is due, but by the clock only 4 ms
    // have passed since the message sent at 1010.
    timers.advance (10);
    EXPECT_EQ (device.sent.size(), 1u);
    EXPECT_EQ (updater ("SkippedTicks"), "1");
    EXPECT_EQ (updater ("SendInterval"), "11");
    EXPECT_TRUE (updater ("SkipTick").startsWith ("Tick skipped at: "));

    // At the new period of 11 ms the ticks fall at 1025, 1036 and 1047 and send the three messages
    // still open.
    for (int tick = 0; tick < 3; ++tick)
    {
        clock.now += 11.0;
        timers.advance (11);
    }

    ASSERT_EQ (device.sent.size(), 4u);
    // Compared one by one and in order, so a message lost or repeated around the skipped tick
    // would show.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (device.sent[(size_t) i], bytesOf (file[i])) << "message " << i;

    EXPECT_EQ (updater ("SendProgress"), "100.0");
    // The time-out for the installation is armed as soon as the last message is out, before the
    // instrument has reported anything.
    EXPECT_EQ (updater ("TimeoutDuration"), "80000ms") << "the slave file installs longest";
    EXPECT_TRUE (updater ("TimeoutId").startsWith ("Installation End (Step 1) - "));

    // Sent on channel 3 to show that the reports are not tied to channel one. Value 0x78 says the
    // installation is under way, 0x77 that it is done.
    fromInstrument (juce::MidiMessage::controllerEvent (3, 127, 0x78));
    EXPECT_EQ (updater ("State"), "Installing firmware 1 of 3");
    fromInstrument (juce::MidiMessage::controllerEvent (3, 127, 0x77));
    EXPECT_EQ (updater ("State"), "Awaiting request 2");
    // Recorded in decimal: 178 is 0xB2, a control change on channel 3, then controller 127 and
    // value 119, which is 0x77.
    EXPECT_EQ (updater ("ReceivedMidi"), "178,127,119");
}

TEST_F (UpdateEngine, RequestsAndMessagesThatCannotBeServedEndTheUpdate)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        const char* error;
    };

    const auto& id = QVT_Sysex::manufacturerId;
    // Ends right after the maker bytes, so it holds neither a model nor a command.
    const juce::uint8 shortFrame[] { 0xF0, id[0], id[1], id[2], 0xF7 };
    // Apart from the maker bytes this is a valid request for file 2 from the right model, so the
    // refusal can only come from the maker.
    const juce::uint8 foreign[] { 0xF0, 0x7D, 0x01, 0x02, model, 0x7C, 0x02, 0xF7 };

    // Three files give the indexes 0 to 2. Index 3, equal to the count, and index 4 are both out
    // of range but end in different errors, so both sides of that border are listed.
    const Case cases[] {
        { "index just past the files", frame (model, { 0x7C, 3 }),
          "Error code: 501 - Failed to download firmware, No files buffered" },
        { "index beyond the files", frame (model, { 0x7C, 4 }),
          "Error code: 108 - Device requested a firmware file that has not yet been downloaded" },
        { "request without an index", frame (model, { 0x7C }),
          "Error code: 108 - Device requested a firmware file that has not yet been downloaded" },
        { "fragment", juce::MidiMessage (shortFrame, 5), "Error code: 102 - Received a fragmented sysex message" },
        { "other maker", juce::MidiMessage (foreign, 8), "Error code: 103 - Received a non-Velto sysex message" },
        { "other model", frame (25, { 0x7C, 2 }),
          "Error code: 104 - Received a sysex message that is not recognised by this device" },
        { "8-byte error report", frame (model, { 0x7D, 5 }), "Error code: 400 - Device error" },
        { "error report of an unknown code", frame (model, { 0x7D, 12, 1, 0 }),
          "Error code: 400 - Device error\nSynth responded with error: 12 - Missing definition of error State: 1 Chip: "
          "0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case runs its own update up to the first request, since the one before ended in
        // "Holding" and was stopped.
        runToAwaitingRequest();
        fromInstrument (c.message);
        EXPECT_EQ (updater ("Error"), c.error);
        EXPECT_EQ (updater ("State"), "Holding");

        // A held update only records what the instrument goes on sending.
        const auto failures = updater ("Failures");
        // A request that would have been served a moment earlier. In "Holding" it must neither
        // replace the first error nor count as another failure.
        fromInstrument (frame (model, { 0x7C, 2 }));
        EXPECT_EQ (updater ("Error"), c.error);
        EXPECT_EQ (updater ("Failures"), failures);
        stop();
    }
}

TEST_F (UpdateEngine, RequestWhileAwaitingConfirmationAndReportsBeforeAnyFileAreHandledApart)
{
    // Makes the engine stop in "Confirm" after the downloads, with the instrument still in its
    // application.
    set ("RequiresConfirmation", "True");
    set ("Force", "True");
    set ("State", "Primed");
    ASSERT_TRUE (pumpMessagesUntil ([&] { return updater ("State") == "Confirm"; }));

    // The application's own control change 127 is no installation report.
    for (const int value : { 0x76, 0x77, 0x78, 0x7A })
        fromInstrument (juce::MidiMessage::controllerEvent (1, 127, value));
    EXPECT_EQ (updater ("State"), "Confirm");
    EXPECT_TRUE (device.sent.empty()) << "Zelka 8 does not answer the handshake";

    // The request itself is valid and the files are there; it is refused because the user has not
    // confirmed yet.
    fromInstrument (frame (model, { 0x7C, 2 }));
    EXPECT_EQ (updater ("Error"), "Error code: 402 - Device sent an unexpected firmware request");
}

TEST_F (UpdateEngine, UpToDateInstrumentSwitchedOffEndsAsAStop)
{
    discovery.setProperty ("Version", "2.8", nullptr);
    // Force is not set, so equal versions end in "Up to date" instead of an update.
    set ("State", "Primed");
    ASSERT_TRUE (pumpMessagesUntil ([&] { return updater ("State") == "Up to date"; }));

    discovery.setProperty ("Connected", "False", nullptr);
    EXPECT_EQ (updater ("State"), "Stopping") << "seen by every listener before the stop ends";
    // Unlike a "Stopping" written by the test, this stop does not finish within the write that
    // caused it, so the message loop has to turn before "Waiting" is reached.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return updater ("State") == "Waiting"; }));
    EXPECT_EQ (updater ("Success"), "False");
    // The stop counts as a failure, yet Reflash stays "False": no firmware was being replaced, so
    // the instrument needs no repair.
    EXPECT_EQ (updater ("Failures"), "1");
    EXPECT_EQ (updater ("Reflash"), "False");
    EXPECT_EQ (discovery["State"].toString(), "Running");
}

TEST_F (UpdateEngine, LoopUpdateStartsAgainTenSecondsAfterASuccess)
{
    set ("LoopUpdate", "True");
    ASSERT_NO_FATAL_FAILURE (runToProcessing());
    // Written before the type, so the version is already known when the application appears and
    // the update can succeed within the next write.
    discovery.setProperty ("Version", "2.8", nullptr);
    discovery.setProperty ("FirmwareType", "Application", nullptr);
    EXPECT_EQ (updater ("Success"), "True");
    EXPECT_EQ (updater ("State"), "Update success, repeating in 10 seconds...");

    // The pause runs on the driven timers, so ten seconds pass at once.
    timers.advance (10000);
    EXPECT_EQ (updater ("State"), "Downloading version file...");
    // Success is cleared when the new round starts; otherwise the old "True" would pass for the
    // result of the update now running.
    EXPECT_EQ (updater ("Success"), "-");
}

TEST_F (UpdateEngine, AfterTheLastFileOnlyTheApplicationOfTheInstalledVersionEndsTheUpdateWell)
{
    struct Case
    {
        const char* name;
        const char* versionBefore; // what `Version` holds when the application is back
        const char* versionAfter;  // what the device core writes after the firmware type; null: nothing
        bool handshakeEnds;        // the device core then hands on the last of its replies
        bool success;
    };

    // The server offers 2.8. An application telling 2.8 ends the update well, and so does one that
    // finishes its handshake without telling a version. One telling 2.7 does not.
    const Case cases[] {
        { "back reporting the version before", "2.7", nullptr, false, false },
        { "tells the version installed after its type", "-", "2.8", false, true },
        { "tells another version after its type", "-", "2.7", false, false },
        { "tells no version", "-", nullptr, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // An earlier case may have left 2.8 here; each update has to start from the old version.
        discovery.setProperty ("Version", "2.7", nullptr);
        ASSERT_NO_FATAL_FAILURE (runToProcessing());

        discovery.setProperty ("Connected", "False", nullptr);
        // Changed while the instrument is away, so this is the value the engine finds when the
        // type turns to "Application".
        discovery.setProperty ("Version", c.versionBefore, nullptr);
        discovery.setProperty ("FirmwareType", "-", nullptr);
        discovery.setProperty ("Connected", "True", nullptr);
        discovery.setProperty ("FirmwareType", "Application", nullptr);
        // Holds for the first case as well: an old version is not an immediate failure, the engine
        // goes on waiting.
        EXPECT_EQ (updater ("Success"), "-") << "not before the version shows which application it is";
        if (c.versionAfter != nullptr)
            discovery.setProperty ("Version", c.versionAfter, nullptr);
        if (c.handshakeEnds)
        {
            // Two writes, because a listener hears only a change. Going back to "Updating" marks
            // the end of the replies, after which no version can be expected any more.
            discovery.setProperty ("State", "Presyncing To Host", nullptr);
            discovery.setProperty ("State", "Updating", nullptr);
        }

        if (c.success)
        {
            EXPECT_EQ (updater ("Success"), "True");
            EXPECT_EQ (updater ("State"), "Waiting");
            // A successful update is already in "Waiting", so there is nothing held to stop.
            continue;
        }

        EXPECT_EQ (updater ("Success"), "-") << "another application is no success";
        // Reaches the end of the time-out armed for the reboot after the update. The failure comes
        // from that, not from the version comparison.
        timers.advance (15000);
        EXPECT_EQ (updater ("Success"), "False");
        EXPECT_TRUE (updater ("Error").startsWith ("Error code: 111 - Timed out at stage: Reboot after update"))
            << updater ("Error");
        stop();
    }
}
