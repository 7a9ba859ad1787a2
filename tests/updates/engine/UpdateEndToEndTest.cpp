// Firmware updates end to end: a simulated instrument on virtual ports, the device manager that
// finds it, its update engine, and an update server on the loopback interface, on driven time.
// The paths that end well: up to date, three-file and one-file updates through the reboots, and
// the server that is gone.

#include "UpdateRig.h"

namespace
{
using Firmware = SimulatedBootloader::Firmware;

// Gives the whole message as plain numbers, comparable with what the instrument recorded. The data
// {0x7F} for model 24 becomes F0, the three maker bytes, 24, 0x7F and F7.
std::vector<int> frameOf (int modelId, std::initializer_list<int> data)
{
    return DeviceProbe::bytesOf (SimulatedModels::frame (modelId, data));
}
} // namespace

using UpdateEndToEnd = UpdateRig;

TEST_F (UpdateEndToEnd, ThreeFileUpdateRebootsConfirmsServesEveryRequestAndSucceeds)
{
    start (zelka8);

    // The update checker finds 2.8 and primes the engine by itself.
    ASSERT_TRUE (confirmAndRunToEnd());
    // The update's own end and the device's return to "Running" are waited for separately, since
    // the checks below look at both trees.
    ASSERT_TRUE (runUntil ([&] { return discovery ("State") == "Running"; }, 5000))
        << discovery ("State") << " / " << states.seen.joinIntoString (" | ");

    EXPECT_EQ (updater ("Success"), "True");
    EXPECT_EQ (updater ("Error"), "-");
    EXPECT_EQ (updater ("Successes"), "1");
    EXPECT_EQ (updater ("Failures"), "0");
    EXPECT_EQ (updater ("MinorRecoveries"), "0");
    EXPECT_EQ (updater ("MajorRecoveries"), "0");
    // From here on the working fields are back at their resting values, so nothing of this update
    // leaks into the next one, such as a confirmation already given.
    EXPECT_EQ (updater ("State"), "Waiting");
    EXPECT_EQ (updater ("Version"), "-");
    EXPECT_EQ (updater ("FilesDownloaded"), "0");
    EXPECT_EQ (updater ("UpdateConfirmed"), "False");
    EXPECT_EQ (updater ("Reflash"), "False");
    EXPECT_EQ (discovery ("MillisecondSendThrottle"), "0");
    EXPECT_EQ (discovery ("Version"), "2.8") << "the instrument came back with the new firmware";
    // Comparing two ValueTrees asks whether they refer to the same underlying node, not whether
    // their contents match, so a removed and recreated device would fail here.
    EXPECT_EQ (devices().getChild (0), device) << "the device kept its tree through both reboots";

    // The instrument asks for the highest index first, so step 1 of 3 is file 2 and step 3 is file
    // 0.
    EXPECT_EQ (instrument->getInstalledFiles(), (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ (instrument->getMismatches(), 0);
    // Exactly three files' worth of messages shows that nothing was sent twice, which the list of
    // installed files alone would not reveal.
    EXPECT_EQ (instrument->getFirmwareMessagesReceived(), 3 * messagesPerFile);

    // Byte-exact: the reboot message to the application, the start message to the bootloader.
    EXPECT_EQ (instrument->getProtocolMessages(),
               (std::vector<std::vector<int>> { frameOf (24, { 0x7F }), frameOf (24, { 0x01, 0x04, 0x01 }) }));

    const juce::StringArray expected { "Downloading version file...",
                                       "Downloading firmware files...",
                                       "Identifying",
                                       "Confirm",
                                       "Rebooting",
                                       "Identifying",
                                       "Awaiting request 1",
                                       "Sending firmware 1 of 3",
                                       "Installing firmware 1 of 3",
                                       "Awaiting request 2",
                                       "Sending firmware 2 of 3",
                                       "Installing firmware 2 of 3",
                                       "Awaiting request 3",
                                       "Sending firmware 3 of 3",
                                       "Installing firmware 3 of 3",
                                       "Processing",
                                       "Waiting" };
    // Left out: the states the engine goes on from within the write that set them, which a listener
    // may not hear (see StateRecorder), and the log's own announcement.
    auto seen = states.seen;
    // removeString() takes out each occurrence, so the comparison below holds whether or not the
    // recorder happened to hear these states.
    for (const auto* passedThrough : { "Primed", "Starting", "Confirmed", "Logging started..." })
        seen.removeString (passedThrough);
    EXPECT_EQ (seen, expected) << seen.joinIntoString (" | ");

    // The day's log holds the whole update, written once the instrument was back.
    const auto logs = logFolder().findChildFiles (juce::File::findFiles, true, "Update_Log_*.txt");
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ (logs.size(), 1);
    const auto log = logs[0].loadFileAsString();
    EXPECT_TRUE (log.startsWith ("UPDATE START - "));
    EXPECT_TRUE (log.contains ("\r\nState : Sending firmware 3 of 3\r\n"));
    EXPECT_TRUE (log.contains ("\r\nUPDATE END - Success - "));
    EXPECT_FALSE (log.contains ("SendProgress"));

    // The log hears every state written while it ran in order, up to the update's end (the engine
    // waits again after it), and the "Confirmed" the engine goes on from at once, once.
    juce::StringArray loggedStates;
    for (const auto& line : juce::StringArray::fromLines (log))
        if (line.startsWith ("State : "))
            loggedStates.add (line.fromFirstOccurrenceOf ("State : ", false, false));
    // Starting at -1 makes the first search begin at index 0. Each later search begins just after
    // the previous match, so the second "Identifying" has to be a second log entry and cannot
    // match the first one again.
    int at = -1;
    // Stops one short of the end: of the 17 expected states the first 16 are looked up, and the
    // closing "Waiting" is left out because it follows the update's end.
    for (int i = 0; i < expected.size() - 1; ++i)
    {
        at = loggedStates.indexOf (expected[i], false, at + 1);
        ASSERT_GE (at, 0) << expected[i] << " is not logged in order: " << loggedStates.joinIntoString (" | ");
    }
    const auto confirmedAt = loggedStates.indexOf ("Confirmed");
    // Greater than 0, not just found, since the next check reads the entry before it.
    ASSERT_GT (confirmedAt, 0) << loggedStates.joinIntoString (" | ");
    EXPECT_EQ (loggedStates[confirmedAt - 1], "Confirm");
    // The search resumes after the first hit, so -1 means there is no second one.
    EXPECT_EQ (loggedStates.indexOf ("Confirmed", false, confirmedAt + 1), -1);
}

TEST_F (UpdateEndToEnd, HandshakingBootloaderIsAnsweredOnChannelOneAndThenAsksForItsFiles)
{
    start (dravik5S);

    ASSERT_TRUE (confirmAndRunToEnd());
    EXPECT_EQ (updater ("Success"), "True");
    EXPECT_EQ (instrument->getInstalledFiles(), (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ (instrument->getMismatches(), 0);
    // The third message is the answer to the handshake: status 0xB0 is a control change on channel
    // one, here controller 127 with value 0x78. It comes after the reboot and start messages, so
    // the order of the list matters too.
    EXPECT_EQ (instrument->getProtocolMessages(),
               (std::vector<std::vector<int>> {
                   frameOf (26, { 0x7F }), frameOf (26, { 0x01, 0x04, 0x01 }), { 0xB0, 0x7F, 0x78 } }));
}

TEST_F (UpdateEndToEnd, OneFileUpdateAsksTheUserToRestartTheInstrumentAndStreamsTheFileUnasked)
{
    start (wendra);
    const auto name = device["Name"].toString();

    // Confirmed by hand and not through confirmAndRunToEnd(), because this model cannot be
    // rebooted by message and the test has to play the user who switches it off and on.
    ASSERT_TRUE (runUntilState ("Confirm"));
    setUpdater ("State", "Confirmed");
    // Checked without running any time: the engine moves on from "Confirmed" within the write
    // itself.
    ASSERT_EQ (updater ("State"), "Rebooting");
    EXPECT_EQ (updater ("Instruction"), "Please turn your " + name + " off");
    EXPECT_EQ (updater ("TimeoutId"), "-") << "no reboot message, so no reboot time-out";

    instrument->unplug();
    // The next instruction depends on the device being seen as gone, so the test waits for that
    // and does not rely on unplug() alone.
    ASSERT_TRUE (runUntil ([&] { return discovery ("Connected") == "False"; }, 2000));
    EXPECT_EQ (updater ("Instruction"), "Please turn your Wendra Synth on while holding the RINGMOD/LFO2 button until "
                                        "the touchpad LEDs stop flashing");
    EXPECT_EQ (discovery ("ExpectingFirmwareType"), "Bootloader");

    // Stands for the user switching on with the button held: the instrument comes back directly in
    // its bootloader.
    instrument->plugIn (Firmware::bootloader);
    // Waits for either outcome. Success stays "-" while an update runs, so a failure ends the wait
    // at once and the next line reports it.
    ASSERT_TRUE (runUntil ([&] { return updater ("Success") != "-"; }, 20000));

    EXPECT_EQ (updater ("Success"), "True");
    EXPECT_EQ (updater ("Successes"), "1");
    EXPECT_EQ (instrument->getInstalledFiles(), (std::vector<int> { 0 }));
    EXPECT_EQ (instrument->getMismatches(), 0);
    EXPECT_TRUE (instrument->getProtocolMessages().empty()) << "neither a reboot nor a start message";
    // The sending state appears without a request state before it, which shows that the engine
    // began streaming by itself once the bootloader was there.
    EXPECT_TRUE (states.seen.contains ("Sending firmware 1 of 1")) << states.seen.joinIntoString (" | ");
    EXPECT_FALSE (states.seen.contains ("Awaiting request 1"));
}

TEST_F (UpdateEndToEnd, OneFileModelWithARebootMessageIsRebootedByIt)
{
    start (tovin2);

    ASSERT_TRUE (confirmAndRunToEnd());
    EXPECT_EQ (updater ("Success"), "True");
    EXPECT_EQ (instrument->getInstalledFiles(), (std::vector<int> { 0 }));
    // A single entry: this model is sent the reboot message but no start message, unlike the
    // three-file models, whose lists hold both.
    EXPECT_EQ (instrument->getProtocolMessages(), (std::vector<std::vector<int>> { frameOf (104, { 0x7F }) }));
    EXPECT_EQ (discovery ("Version"), "1.6");
}

TEST_F (UpdateEndToEnd, UpToDateInstrumentIsLeftAloneAndGoesWhenSwitchedOff)
{
    // With 2.7 on offer the instrument is up to date, so nothing primes the engine by itself and
    // the test has to write "Primed".
    start (zelka8, "2.7");

    setUpdater ("State", "Primed");
    ASSERT_TRUE (runUntilState ("Up to date", 5000));
    EXPECT_EQ (updater ("Version"), "2.7");
    // Two more seconds of driven time, to catch an update that would start late.
    run (2000);
    EXPECT_EQ (updater ("State"), "Up to date");
    // Only the version had to be looked up; the first firmware file was never asked for.
    EXPECT_EQ (server.countRequests (zelka8.filePaths[0]), 0);
    EXPECT_TRUE (instrument->getProtocolMessages().empty());

    instrument->unplug();
    ASSERT_TRUE (runUntil ([&] { return devices().getNumChildren() == 0; }, 2000)) << "its tab closes";
}

TEST_F (UpdateEndToEnd, ServerThatIsGoneLeavesTheEngineWaitingWithTheReason)
{
    start (zelka8, "2.7");
    // Changed only after start(), so the rig comes up with its server reachable and the engine
    // finds it missing when it is primed.
    QVT_Update_Server::setAddressesForTesting (LoopbackHttpServer::refusingUrl(),
                                               { LoopbackHttpServer::refusingUrl() });

    setUpdater ("State", "Primed");
    // No time is run in between: with a refused connection the engine is back in "Waiting" before
    // the write of "Primed" returns.
    EXPECT_EQ (updater ("State"), "Waiting");
    EXPECT_EQ (updater ("Error"), QVT_Updater::unreachableServerText);
    // An update that never got going counts neither as a failure nor as a success, so the counter
    // stays at 0 and Success at "-".
    EXPECT_EQ (updater ("Failures"), "0");
    EXPECT_EQ (updater ("Success"), "-");
    EXPECT_EQ (discovery ("State"), "Running");
    run (1000);
    EXPECT_TRUE (instrument->getProtocolMessages().empty());
}

TEST_F (UpdateEndToEnd, FailedOrBrokenDownloadsEndTheUpdateAsADownloadError)
{
    struct Case
    {
        const char* name;
        // Run just before each case's update. It changes the server that the earlier cases already
        // used, so a case must also repair what the one before it broke.
        std::function<void (LoopbackHttpServer&)> breakServer;
        const char* extra;
    };

    // The instrument is up to date, so nothing starts by itself; forced updates fetch the 2.7 files.
    const juce::StringArray paths { "/Zelka_8/release/Zelka8_panel_2-7.syx", "/Zelka_8/release/Zelka8_master_2-7.syx",
                                    "/Zelka_8/release/Zelka8_slave_2-7.syx" };
    // The position in paths doubles as the file index inside the generated data: 0 panel, 1
    // master, 2 slave.
    const auto serveValid = [&] (int index)
    { server.serveFile (paths[index], SimulatedBootloader::makeFile (24, index, messagesPerFile)); };

    const Case cases[] {
        { "second file missing", [&] (LoopbackHttpServer& s) { s.serveStatus (paths[1], 404); },
          "HTTP status code: 404" },
        { "file that is not SysEx",
          [&] (LoopbackHttpServer& s)
          {
              // Puts back the file that the first case turned into a 404; otherwise this case
              // would fail for the old reason.
              serveValid (1);
              s.serveText (paths[2], "<html>moved</html>");
          },
          "The file Zelka8_slave_2-7.syx is not a valid firmware file (109)" },
    };

    start (zelka8, "2.7");
    // Starting from three valid files, each case has exactly one bad one.
    for (int i = 0; i < 3; ++i)
        serveValid (i);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.breakServer (server);
        // Without Force the engine would stop at "Up to date" and fetch no firmware, since the
        // versions match.
        setUpdater ("Force", "True");
        setUpdater ("State", "Primed");
        ASSERT_TRUE (runUntil ([&] { return updater ("Success") == "False"; }, 5000));

        // The message has two parts: the general text of code 500, then a line break and the cause
        // of this particular case.
        EXPECT_EQ (updater ("Error"), juce::String ("Error code: 500 - Failed to download firmware, please check your "
                                                    "network connection before trying again\n") +
                                          c.extra)
            << server.getRequestedPaths().joinIntoString (" ");
        EXPECT_EQ (updater ("State"), "Holding") << server.getRequestedPaths().joinIntoString (" ");
        EXPECT_EQ (updater ("FilesDownloaded"), "0");
        EXPECT_EQ (updater ("Instruction"), "Please turn your " + device["Name"].toString() + " off");
        run (1000);
        EXPECT_EQ (updater ("State"), "Holding") << "late downloads of the failed update change nothing";
        // A held update is left by writing "Stopping", which the engine carries through to
        // "Waiting" within the same write.
        setUpdater ("State", "Stopping");
        ASSERT_EQ (updater ("State"), "Waiting");
    }

    // Two cases with two counts each, one for the failed download and one for the stop, make 4.
    EXPECT_EQ (updater ("Failures"), "4") << "each failure, then each stop";
    EXPECT_TRUE (instrument->getProtocolMessages().empty());
}
