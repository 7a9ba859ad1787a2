// Firmware updates that go wrong, end to end: every time-out a step arms, re-requests, the
// bootloader's corrupted-packet reports with and without automatic retries, and an instrument
// unplugged in the middle of a transfer.

#include "UpdateRig.h"

namespace
{
using Firmware = SimulatedBootloader::Firmware;
using Misbehaviour = SimulatedBootloader::Misbehaviour;

// Holds the device's name, ZELKA8, and is compared as a whole, so it has to follow both the name
// and the engine's wording exactly.
const juce::String zelka8Instruction =
    "Please make sure your ZELKA8 is connected before turning it on holding the shift and init buttons\n\n If the "
    "screen displays 'Update | Factory Reset', press and hold the page param dial to start the update process";
} // namespace

struct UpdateFaults : UpdateRig
{
    /** Runs a Zelka or Dravik update until it asks for confirmation and confirms it; false when it
        never asked. */
    [[nodiscard]] bool runToStart (const ServedModel& served, Misbehaviour misbehaviour)
    {
        start (served);
        // Set before the confirmation, since the reboot message goes out right after it and some
        // of these faults concern that very reboot.
        instrument->misbehave (misbehaviour);
        if (!runUntilState ("Confirm"))
            return false;
        setUpdater ("State", "Confirmed");
        return true;
    }

    // Expects exactly one failure, so it fits only the first one after a start or restart.
    void expectHeldAfterFailure (const juce::String& errorStart)
    {
        EXPECT_TRUE (updater ("Error").startsWith (errorStart)) << updater ("Error");
        EXPECT_EQ (updater ("State"), "Holding");
        EXPECT_EQ (updater ("Success"), "False");
        EXPECT_EQ (updater ("Failures"), "1");
        // Reflash and the expected bootloader are what let the held update begin again once the
        // instrument comes back, as the unplugging test shows.
        EXPECT_EQ (updater ("Reflash"), "True");
        EXPECT_EQ (discovery ("ExpectingFirmwareType"), "Bootloader");
        EXPECT_EQ (discovery ("State"), "Updating") << "messages still reach the engine while it holds";
        EXPECT_TRUE (updater ("TimeoutId").startsWith ("Stopped - "));
    }
};

TEST_F (UpdateFaults, EveryTimeOutAStepArmsEndsTheUpdateWithItsStageAndDuration)
{
    struct Case
    {
        const char* stage;
        Misbehaviour misbehaviour;
        const char* durationText;
        // Has to cover the way to the stage as well as the time-out. The request time-out lasts
        // 1000 ms, but the reboot comes before it, hence 6000.
        double failsAfterMs; // of driven time from confirmation, at most
    };

    // One fault per object, so each update gets exactly as far as the step whose time-out is
    // meant.
    Misbehaviour ignoresReboot, silentAfterStart, noRequestAfterZ, noInstallReport, staysInBootloader;
    ignoresReboot.ignoresReboot = true;
    silentAfterStart.silentAfterStart = true;
    noRequestAfterZ.reRequestFile = 2;
    noRequestAfterZ.silentAfterReRequestReport = true;
    // File 1 is the second to be sent, in the order 2, 1, 0, so the time-out names Step 2.
    noInstallReport.noInstallReportForFile = 1;
    staysInBootloader.staysInBootloader = true;

    const Case cases[] {
        { "Reboot - ", ignoresReboot, " after 15000ms", 16000 },
        { "Request - ", silentAfterStart, " after 1000ms", 6000 },
        { "Rerequest - ", noRequestAfterZ, " after 5000ms", 12000 },
        { "Installation End (Step 2) - ", noInstallReport, " after 12000ms", 20000 },
        { "Reboot after update - ", staysInBootloader, " after 15000ms", 25000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stage);
        ASSERT_TRUE (runToStart (zelka8, c.misbehaviour));
        // Waits for either outcome, so an update that wrongly succeeds fails the checks below and
        // does not use up the time.
        ASSERT_TRUE (runUntil ([&] { return updater ("Success") != "-"; }, c.failsAfterMs));

        const auto error = updater ("Error");
        EXPECT_TRUE (error.startsWith (juce::String ("Error code: 111 - Timed out at stage: ") + c.stage)) << error;
        EXPECT_TRUE (error.endsWith (c.durationText)) << error;
        // A device error adds a second line with the instrument's report; a time-out has none to
        // add.
        EXPECT_FALSE (error.contains ("\n"));
        expectHeldAfterFailure ("Error code: 111");

        // Gives the next case fresh counters, which the check for a single failure relies on.
        restart();
    }
}

TEST_F (UpdateFaults, ReRequestIsServedFromTheFirstMessageAndCountsAsAMinorRecovery)
{
    Misbehaviour reRequest;
    reRequest.reRequestFile = 1;
    ASSERT_TRUE (runToStart (dravik5S, reRequest));

    ASSERT_TRUE (runUntil ([&] { return updater ("Success") != "-"; }, 30000));
    EXPECT_EQ (updater ("Success"), "True");
    EXPECT_EQ (updater ("MinorRecoveries"), "1");
    // A recovered update is counted under MinorRecoveries instead of Successes, not under both.
    EXPECT_EQ (updater ("Successes"), "0");
    EXPECT_EQ (updater ("Re-requests"), "0") << "cleared when the update ends";
    EXPECT_TRUE (states.seen.contains ("Update error, expecting re-request"));
    EXPECT_EQ (instrument->getInstalledFiles(), (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ (instrument->getMismatches(), 0);
    // Files 2, 1, 1 again and 0: four full transfers, so the repeated one began at its first
    // message.
    EXPECT_EQ (instrument->getFirmwareMessagesReceived(), 4 * messagesPerFile);
}

TEST_F (UpdateFaults, Zelka8ServesReRequestsOnlyFromBootloaderVersion1_2AsAWhole)
{
    struct Case
    {
        const char* bootloaderVersion;
        bool served;
    };

    // The border is 1.2, compared as a whole version: 2.0 passes although its second number is
    // below 2, and 1.2.7 passes as a later 1.2. An unknown version, "-", is treated as too old.
    const Case cases[] { { "2.0", true }, { "1.2.7", true }, { "1.1", false }, { "-", false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bootloaderVersion);
        Misbehaviour reRequest;
        reRequest.reRequestFile = 2;
        ASSERT_TRUE (runToStart (zelka8, reRequest));
        // Written to the tree by the test, so one simulated bootloader can stand for several
        // versions.
        setUpdater ("BootloaderVersion", c.bootloaderVersion);

        ASSERT_TRUE (runUntil ([&] { return updater ("Success") != "-"; }, 30000));

        if (c.served)
        {
            EXPECT_EQ (updater ("Success"), "True");
            EXPECT_EQ (updater ("MinorRecoveries"), "1");
        }
        else
        {
            // The refusal is an ordinary failure, which leaves the update held like the others.
            expectHeldAfterFailure ("Error code: 401 - Device does not support re-requests");
        }

        restart();
    }
}

TEST_F (UpdateFaults, CorruptedPacketReportStopsSendingAndIsRetriedUntilTheTransferSucceeds)
{
    Misbehaviour corrupted;
    corrupted.corruptedReportFile = 2;
    // One report only, so the second attempt goes through.
    corrupted.corruptedReports = 1;
    ASSERT_TRUE (runToStart (dravik5S, corrupted));

    ASSERT_TRUE (runUntilState ("Update failed, retrying..."));
    // Progress and throttle are reset when the report arrives, not when the retry begins.
    EXPECT_EQ (updater ("SendProgress"), "0.0");
    EXPECT_EQ (discovery ("MillisecondSendThrottle"), "0");

    // Nothing more streams while the instrument is told to reboot, nor after, until it asks again.
    pumpMessagesUntil ([] { return false; }, 50);
    // Counted after the short pump above, so packets already under way have landed and cannot be
    // mistaken for new ones.
    const auto sentBeforeRetry = instrument->getFirmwareMessagesReceived();
    ASSERT_TRUE (runUntil ([&] { return updater ("Retries") == "1"; }, 4000));
    EXPECT_EQ (instrument->getFirmwareMessagesReceived(), sentBeforeRetry);
    // Less than one file, because the report came in the middle of the first one.
    EXPECT_LT (sentBeforeRetry, messagesPerFile) << "the rest of the file was not streamed";
    EXPECT_EQ (updater ("State"), "Rebooting");

    ASSERT_TRUE (runUntil ([&] { return updater ("Success") != "-"; }, 30000));
    EXPECT_EQ (updater ("Success"), "True");
    // A retry that needs a reboot counts as a major recovery, while a re-request within the same
    // session counts as a minor one.
    EXPECT_EQ (updater ("MajorRecoveries"), "1");
    EXPECT_EQ (updater ("Retries"), "0");
    EXPECT_EQ (instrument->getInstalledFiles(), (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ (instrument->getMismatches(), 0);
    // One reboot for the first attempt and one for the retry.
    EXPECT_EQ (instrument->getRebootsTaken(), 2);
}

TEST_F (UpdateFaults, CorruptedPacketReportWithoutRetryEndsTheUpdateWithTheReport)
{
    Misbehaviour corrupted;
    corrupted.corruptedReportFile = 2;
    corrupted.corruptedReports = 1;
    // The same fault as in the test before, on a model whose engine does not retry by itself.
    ASSERT_TRUE (runToStart (zelka8, corrupted));

    ASSERT_TRUE (runUntil ([&] { return updater ("Success") != "-"; }, 10000));
    expectHeldAfterFailure ("Error code: 400 - Device error\nSynth responded with error: 5 - Received corrupted "
                            "firmware packet State: 2 Chip: 1");
    // Compared in full here, as the helper above looks only at the start and would miss text added
    // behind it.
    EXPECT_EQ (updater ("Error"), "Error code: 400 - Device error\nSynth responded with error: 5 - Received "
                                  "corrupted firmware packet State: 2 Chip: 1");
    EXPECT_EQ (updater ("Instruction"), "Please turn your " + device["Name"].toString() + " off");

    // Packets queued before the report reached the updater may still be on their way: let them land.
    auto received = instrument->getFirmwareMessagesReceived();
    // Ends once 200 ms pass without a new packet. Until then the count is taken again, and the
    // final value is the one that must not grow.
    while (pumpMessagesUntil ([&] { return instrument->getFirmwareMessagesReceived() != received; }, 200))
        received = instrument->getFirmwareMessagesReceived();
    // A second of driven time would fire many send ticks if the sending had not been stopped.
    run (1000);
    EXPECT_EQ (instrument->getFirmwareMessagesReceived(), received);
}

TEST_F (UpdateFaults, UnpluggedMidTransferFailsAndRestartsWhenPluggedBackInItsBootloader)
{
    ASSERT_TRUE (runToStart (zelka8, {}));
    // By now file 2 is installed and file 1 is on its way, so the failure falls between two
    // finished steps.
    ASSERT_TRUE (runUntilState ("Sending firmware 2 of 3", 10000));

    instrument->unplug();
    ASSERT_TRUE (runUntil ([&] { return updater ("Success") != "-"; }, 2000));
    expectHeldAfterFailure ("Error code: 101 - Lost connection to device");
    EXPECT_EQ (updater ("Instruction"), zelka8Instruction);
    EXPECT_EQ (devices().getNumChildren(), 1) << "the held device keeps its tab";

    // Back in the bootloader, as the instruction asked, so the restarted update needs no reboot
    // message.
    instrument->plugIn (Firmware::bootloader);
    ASSERT_TRUE (runUntilState ("Confirm")) << "a restart after a failure is confirmed again";
    EXPECT_EQ (updater ("Reflash"), "True");
    setUpdater ("State", "Confirmed");
    ASSERT_TRUE (runUntil ([&] { return updater ("Success") != "-"; }, 30000));

    EXPECT_EQ (updater ("Success"), "True");
    EXPECT_EQ (updater ("Reflash"), "False");
    // Still 1 from the unplugging: the counters add up over the attempts, and the restart adds its
    // own success beside it.
    EXPECT_EQ (updater ("Failures"), "1");
    EXPECT_EQ (updater ("Successes"), "1");
    // File 2 appears twice: it was installed before the cable was pulled, and the restart begins
    // again with the first step instead of resuming at file 1.
    EXPECT_EQ (instrument->getInstalledFiles(), (std::vector<int> { 2, 2, 1, 0 }));
    EXPECT_EQ (discovery ("Version"), "2.8");
}
