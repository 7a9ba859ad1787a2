// Every wait of the sample page for the instrument ends: a silent instrument unlocks the page with
// "Operation timed out" after 30 s, each reply restarts the wait, and the data phase of an upload,
// in which the instrument says nothing, is never timed. End to end: a 10 s sample arrives intact,
// and unplugging the instrument or closing the page in the middle of an upload ends it cleanly.

#include "SamplePageRig.h"

#include "core/audio/QVT_Audio_Device_Manager_App.h"
#include "core/audio/TestAudioDeviceType.h"
#include "library/device/SampleFileReading.h"

namespace
{
using Alert = TovinRhythmFileSection::Alert;
// Taken from the page itself, so the tests follow the wait if its length changes.
constexpr int timeout = TovinRhythmFileSection::answerTimeoutMs;

std::vector<bool> allUsed() { return std::vector<bool> (64, true); }

// Counts the data messages of the latest upload only. Before the first upload has begun the list
// is empty and has no back(), hence the 0, which lets this be polled from waitUntil straight after
// a click on SEND.
size_t dataMessagesReceived (const SimulatedRhythmSamples& samples)
{
    const auto uploads = samples.uploads();
    return uploads.empty() ? 0 : uploads.back().messageSizes.size();
}

/** Locked until the last millisecond of the wait, then unlocked with the time-out alert. */
void expectTimesOutAfter (SamplePageRig& rig, int milliseconds)
{
    // Stopping one millisecond short pins the wait from both sides: a wait that is too short fails
    // here, and one that is too long fails after the last millisecond below.
    rig.midi.clock.advance (milliseconds - 1);
    EXPECT_TRUE (rig.page->isLocked());
    EXPECT_EQ (rig.alert (Alert::operationTimedOut), nullptr);

    rig.midi.clock.advance (1);
    EXPECT_FALSE (rig.page->isLocked());
    EXPECT_TRUE (rig.frame->getPlayButton().isEnabled());
    // Guards the dereference on the next line. In a helper an ASSERT leaves only the helper, so
    // the calling test carries on after a failure here.
    ASSERT_NE (rig.alert (Alert::operationTimedOut), nullptr);
    EXPECT_EQ (rig.alert (Alert::operationTimedOut)->getTitleLabel().getText(), "Operation timed out");
    EXPECT_EQ (rig.sendText(), "SEND");
}
} // namespace

TEST (TovinRhythmFileSectionWait, ASilentInstrumentUnlocksThePageAfter30Seconds)
{
    // One way for the instrument to fall silent: `silence` switches off a single reply, `start`
    // performs the user's action, and `asked` becomes true once the request has reached the
    // simulated instrument.
    struct Case
    {
        const char* name;
        std::function<void (SimulatedRhythmSamples::Behaviour&)> silence;
        std::function<void (SamplePageRig&)> start;
        std::function<bool (SamplePageRig&)> asked;
    };
    const auto upload = [] (SamplePageRig& rig)
    {
        rig.choose ({ "hat.wav" });
        clickOn (rig.page->getSendButton());
    };
    const Case cases[] = {
        { "after the start message", [] (auto& b) { b.answerStart = false; }, upload,
          [] (auto& rig) { return rig.samples.uploads().size() == 1; } },
        { "after the end message", [] (auto& b) { b.answerEnd = false; }, upload,
          [] (auto& rig) { return rig.uploadsEnded() == 1; } },
        { "during the optimisation", [] (auto& b) { b.completeOptimise = false; },
          [] (auto& rig)
          {
              rig.page->optionsMenuCallback (2);
              rig.answer (Alert::optimiseMemory, "OK");
          },
          [] (auto& rig) { return rig.samples.optimiseRequests() == 1; } },
        { "after a delete", [] (auto& b) { b.answerDelete = false; },
          [] (auto& rig)
          {
              rig.page->optionsMenuCallback (1);
              rig.answer (Alert::clearAllSlots, "OK");
          },
          [] (auto& rig) { return rig.samples.deleteRequests().size() == 1; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SamplePageRig rig;
        SimulatedRhythmSamples::Behaviour behaviour;
        c.silence (behaviour);
        rig.samples.setBehaviour (behaviour);

        c.start (rig);
        // The clock may move only once the request has arrived and the replies sent before the
        // silence have been handled by the page. A reply still in the queue would restart the wait
        // after the clock had moved, and the page would then stay locked past the expected
        // millisecond.
        ASSERT_TRUE (rig.waitUntil ([&] { return c.asked (rig); }));
        ASSERT_TRUE (rig.instrument.waitUntilRepliesSent());
        pumpPendingMessages();
        expectTimesOutAfter (rig, timeout);
        // A wait timer that outlived its time-out would be counted here as a second one.
        EXPECT_EQ (rig.midi.clock.countRunningTimers(), 1) << "only the browser's foreground check runs";
    }
}

TEST (TovinRhythmFileSectionWait, EveryReplyRestartsTheWait)
{
    SamplePageRig rig;
    SimulatedRhythmSamples::Behaviour behaviour;
    // With the simulation's own answers held back, the replies sent by hand below decide when the
    // wait restarts.
    behaviour.answerDelete = false;
    behaviour.completeOptimise = false;
    behaviour.optimiseBlocks = {};
    rig.samples.setBehaviour (behaviour);

    // Optimisation: a progress message 20 s in gives another 30 s.
    rig.page->optionsMenuCallback (2);
    rig.answer (Alert::optimiseMemory, "OK");
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.samples.optimiseRequests() == 1; }));
    // The first wait would end at 30 s. The reply at 20 s moves the end to 50 s, so a wait that
    // was not restarted would unlock the page 10 s after the reply and fail the helper's first
    // check.
    rig.midi.clock.advance (20000);
    rig.fromInstrument (SimulatedRhythmSamples::reply ({ 0x19, 0x02, 0x00, 0x40, 0x03 }));
    // The 0x40 in the message is the 64 shown by the bar.
    EXPECT_EQ (rig.page->getProgressBar().getValue(), 64.0);
    expectTimesOutAfter (rig, timeout);
    rig.answer (Alert::operationTimedOut, "OK");

    // Delete: each slot's reply gives another 30 s until the last.
    rig.fromInstrument (SimulatedRhythmSamples::slotTable (60, allUsed()));
    clickOn (rig.page->getDeleteSlotsButton());
    for (const int slot : { 3, 4 })
        clickOn (const_cast<juce::TextButton&> (rig.page->getSlotButton (slot).getInnerButton()));
    clickOn (rig.page->getDeleteButton());
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.samples.deleteRequests().size() == 1; }));
    rig.midi.clock.advance (25000);
    // Slot 3 is answered and slot 4 is still owed, so the page has to stay locked. 0x50 is 80,
    // beyond the 64 slots of the table: if it were counted as the answer for slot 4, the page
    // would unlock early.
    rig.fromInstrument (SimulatedRhythmSamples::reply ({ 0x1B, 0x02, 0x03 }));
    rig.fromInstrument (SimulatedRhythmSamples::reply ({ 0x1B, 0x02, 0x50 })); // no such slot: no reply
    expectTimesOutAfter (rig, timeout);
}

TEST (TovinRhythmFileSectionWait, TheDataPhaseIsNotTimedHoweverLongItTakes)
{
    // The rig holds the upload clock until letFlow(), which keeps the upload in its data phase for
    // as long as the test needs.
    SamplePageRig rig (true);
    rig.choose ({ "long.wav" }, { 44100.0, 1, 16, 44100 });
    clickOn (rig.page->getSendButton());
    // The first data message proves that the start of the upload has been answered, so the clock
    // below moves within the data phase and not within a timed wait.
    ASSERT_TRUE (rig.waitUntil ([&] { return dataMessagesReceived (rig.samples) >= 1; }));
    EXPECT_EQ (rig.sendText(), "SENDING...");

    rig.midi.clock.advance (3 * timeout);
    EXPECT_TRUE (rig.page->isLocked());
    EXPECT_TRUE (rig.openAlerts().empty());

    rig.uploadClock.letFlow();
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.sendText() == "COMPLETE!"; }));
    EXPECT_FALSE (rig.page->isLocked());
    EXPECT_TRUE (rig.openAlerts().empty());
}

TEST (TovinRhythmFileSectionWait, TenSecondsOfSampleArriveIntact)
{
    SamplePageRig rig;
    // 480000 frames at 48000 Hz are the 10 seconds.
    rig.choose ({ "loop.wav" }, { 48000.0, 2, 24, 480000 });
    // The selector counts slots from 1 and the instrument from 0, so 33 here is slot 32 in the
    // checks below.
    rig.page->getSlotSelector().setValue (33.0);
    clickOn (rig.page->getSendButton());
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.sendText() == "COMPLETE!"; }));

    juce::AudioBuffer<float> buffer;
    double rate = 0.0;
    ASSERT_TRUE (SampleFileReading::readTwoChannels (rig.sounds.folder.getChildFile ("loop.wav"), buffer, rate));
    const auto block = RhythmSample::makeBlock (buffer, rate);
    const auto sizes = RhythmSample::Sizes::of (block.getSize());
    // Ten seconds at 44100 Hz are 441000 values of two bytes, and with the 4 bytes besides them
    // the block has 882004 bytes.
    EXPECT_EQ (block.getSize(), 4u + 2u * 441000u);

    const auto upload = rig.samples.uploads().back();
    EXPECT_EQ (upload.slot, 32);
    EXPECT_EQ (upload.announcedSize, sizes.padded);
    EXPECT_EQ ((int) upload.messageSizes.size(), sizes.messageCount);
    EXPECT_TRUE (upload.wellFormed);
    // Must stop the test on a mismatch, because the comparison below reads as many bytes from the
    // upload as the block holds.
    ASSERT_EQ (upload.data.size(), (size_t) sizes.padded);
    // Compares only the block's own length. The padding that fills the upload up to the announced
    // size is not looked at.
    EXPECT_TRUE (std::equal (upload.data.begin(), upload.data.begin() + (long) block.getSize(),
                             static_cast<const juce::uint8*> (block.getData())));
    EXPECT_TRUE (rig.rhythm->sampleSlots[32]);
}

TEST (TovinRhythmFileSectionWait, UnpluggingTheInstrumentMidUploadUnlocksThePage)
{
    SamplePageRig rig (true);
    rig.choose ({ "long.wav" }, { 44100.0, 1, 16, 44100 });
    clickOn (rig.page->getSendButton());
    ASSERT_TRUE (rig.waitUntil ([&] { return dataMessagesReceived (rig.samples) >= 1; }));

    // The device goes while the upload clock is still held, so the loss is certain to fall in the
    // middle of the data. Only then may the upload run on and discover it.
    rig.device.reset();
    rig.handle = nullptr;
    rig.uploadClock.letFlow();
    ASSERT_TRUE (rig.waitUntil ([&] { return !rig.page->isLocked(); }));
    EXPECT_EQ (rig.sendText(), "SEND");
    // The page was unlocked by the loss of the device and not by an upload that finished after
    // all.
    EXPECT_FALSE (rig.samples.uploads().back().ended);
    EXPECT_EQ (rig.midi.clock.countRunningTimers(), 1) << "only the browser's foreground check runs";
}

TEST (TovinRhythmFileSectionWait, ClosingThePageMidUploadReturnsAndTheSampleStillGetsItsEnd)
{
    SamplePageRig rig (true);
    rig.choose ({ "long.wav" }, { 44100.0, 1, 16, 44100 });
    clickOn (rig.page->getSendButton());
    ASSERT_TRUE (rig.waitUntil ([&] { return dataMessagesReceived (rig.samples) >= 1; }));

    // The upload clock is still held here, so a page that waited in its destructor for the whole
    // upload would never return.
    rig.page.reset();
    EXPECT_TRUE (rig.frame->getPlayButton().isEnabled()) << "the frame outlives the page and is unlocked";
    rig.uploadClock.letFlow();
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.uploadsEnded() == 1; })) << "the instrument is not left waiting";
    // The exact count shows that the data goes on after the page is gone, instead of being cut
    // short by an early end message.
    EXPECT_EQ (dataMessagesReceived (rig.samples), 526u);
}

TEST (TovinRhythmFileSectionWait, ThePreviewIsHeardOnTheOpenOutputAndLeavesItWithThePage)
{
    // Declared before the device manager, so that it is destroyed after the device type that
    // writes to it.
    TestAudioDeviceType::Log log;
    QVT_Audio_Device_Manager_App audio (std::make_unique<TestAudioDeviceType> (log, juce::StringArray { "Out" }));
    audio.initialise (0, 2, nullptr, true);
    ASSERT_TRUE (log.isOpen);

    {
        // The inner scope destroys the page while the device manager lives on, which is the order
        // under test.
        SamplePageRig rig (false, &audio);
        rig.choose ({ "a.wav" });
    }

    // A callback left registered would be called here, after its page has gone.
    audio.closeAudioDevice();
    audio.restartLastAudioDevice();
    EXPECT_TRUE (log.isOpen);
}
