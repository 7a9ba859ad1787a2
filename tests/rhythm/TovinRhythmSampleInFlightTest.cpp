// The instrument takes one sample upload at a time. A sample page that goes mid-upload leaves its
// sample to the state object; the page built after it shows that upload while it runs and starts
// none of its own, and the abandoned upload ends (stored, refused, or its time-out) instead of
// streaming later into the next one.

#include "SamplePageRig.h"

namespace
{
using Behaviour = SimulatedRhythmSamples::Behaviour;
using Alert = TovinRhythmFileSection::Alert;

constexpr int timeout = TovinRhythmFileSection::answerTimeoutMs;
const AudioFiles::Shape oldSample { 44100.0, 1, 16, 441 }, newSample { 44100.0, 1, 16, 882 };

juce::MidiMessage ready() { return SimulatedRhythmSamples::reply ({ 0x64, 0x02 }); }
juce::MidiMessage refusal (int code) { return SimulatedRhythmSamples::reply ({ 0x64, 0x06, code }); }

size_t startsReceived (const SamplePageRig& rig) { return rig.samples.uploads().size(); }

/** Sends a marker after whatever the page sent and waits for it: what the page sent has arrived. */
bool everythingSentArrived (SamplePageRig& rig)
{
    const auto marker = juce::MidiMessage::controllerEvent (rig.handle->midiChannel, 119, 42);
    rig.handle->send (marker);
    const auto bytes = DeviceProbe::bytesOf (marker);
    return rig.waitUntil (
        [&]
        {
            const auto received = DeviceProbe::receivedBytes (rig.instrument);
            return std::find (received.begin(), received.end(), bytes) != received.end();
        });
}

bool showsFilled (TovinRhythmFileSection& page, int slot)
{
    return page.getSlotButton (slot).getInnerButton().findColour (juce::TextButton::textColourOffId) ==
           juce::Colour (TovinDragAndDropTextButton::filledTextColour);
}
} // namespace

TEST (TovinRhythmSampleInFlight, AReopenedPageWaitsForTheAbandonedUploadWhichEndsAndNeverStreamsIntoTheNext)
{
    struct Case
    {
        const char* what;
        bool answerStart;  // the instrument's go-ahead for the abandoned sample comes on its own
        const char* shown; // what SEND reads on the reopened page
        /** What the instrument does next; the abandoned upload has then ended. */
        std::function<void (SamplePageRig&)> then;
        bool stored; // the abandoned sample reached its slot
    };
    const Case cases[] {
        { "its go-ahead comes late, in time", false, "WAITING...",
          [] (SamplePageRig& rig)
          {
              rig.fromInstrument (ready());
              rig.uploadClock.letFlow();
              EXPECT_TRUE (rig.waitUntil ([&] { return !rig.page->waitsForUploadInFlight(); }));
          },
          true },
        { "its start is never answered", false, "WAITING...",
          [] (SamplePageRig& rig)
          {
              rig.advance (timeout - 1);
              EXPECT_TRUE (rig.page->waitsForUploadInFlight()) << "still owed until its time-out";
              rig.advance (1);
          },
          false },
        { "its start is refused", false, "WAITING...",
          [] (SamplePageRig& rig)
          {
              rig.fromInstrument (refusal (1));
              EXPECT_NE (rig.alert (Alert::insufficientMemory), nullptr) << "the musician is told why";
          },
          false },
        { "it is refused while its data runs", true, "SENDING...",
          [] (SamplePageRig& rig)
          {
              rig.fromInstrument (refusal (1));
              rig.uploadClock.letFlow();
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SamplePageRig rig (true);
        Behaviour behaviour;
        behaviour.answerStart = c.answerStart;
        rig.samples.setBehaviour (behaviour);

        rig.choose ({ "old.wav" }, oldSample);
        clickOn (rig.page->getSendButton());
        ASSERT_TRUE (rig.waitUntil ([&] { return startsReceived (rig) == 1; }));
        if (c.answerStart)
            ASSERT_TRUE (rig.waitUntil ([&] { return rig.sendText() == "SENDING..."; }));

        rig.reopenPage();
        EXPECT_TRUE (rig.page->waitsForUploadInFlight());
        EXPECT_EQ (rig.sendText(), c.shown);
        EXPECT_TRUE (rig.page->getOverlay().isVisible());
        EXPECT_TRUE (rig.frame->getPlayButton().isEnabled()) << "the musician may go elsewhere meanwhile";

        rig.choose ({ "new.wav" }, newSample);
        clickOn (rig.page->getSendButton());
        EXPECT_TRUE (everythingSentArrived (rig));
        EXPECT_EQ (startsReceived (rig), 1u) << "no second upload while one is in flight";

        c.then (rig);
        EXPECT_FALSE (rig.page->waitsForUploadInFlight());
        EXPECT_FALSE (rig.page->getOverlay().isVisible());
        EXPECT_EQ (showsFilled (*rig.page, 0), c.stored);
        EXPECT_EQ (rig.rhythm->sampleSlots.size() > 0 && rig.rhythm->sampleSlots[0], c.stored);
        EXPECT_FALSE (rig.rhythm->owedAnswers()->owesAnything());

        // The next upload is the page's own and carries only its own sample.
        rig.samples.setBehaviour ({});
        rig.uploadClock.letFlow();
        rig.page->getSlotSelector().setValue (2.0, juce::sendNotificationSync);
        clickOn (rig.page->getSendButton());
        ASSERT_TRUE (rig.waitUntil (
            [&] { return startsReceived (rig) == 2 && rig.samples.uploads()[1].ended && !rig.page->isLocked(); }));

        const auto uploads = rig.samples.uploads();
        ASSERT_EQ (uploads.size(), 2u);
        EXPECT_EQ (uploads[0].data.size() == uploads[0].announcedSize, c.stored);
        EXPECT_TRUE (c.stored || !uploads[0].ended) << "a refused or silent start never streams";
        EXPECT_EQ (uploads[1].slot, 1);
        EXPECT_TRUE (uploads[1].ended);
        EXPECT_EQ (uploads[1].data.size(), uploads[1].announcedSize) << "no other sample mixed in";
        EXPECT_TRUE (uploads[1].wellFormed);
    }
}

TEST (TovinRhythmSampleInFlight, SendWhileAStartAwaitsItsGoAheadStartsNoSecondUpload)
{
    SamplePageRig rig (true);
    Behaviour behaviour;
    behaviour.answerStart = false;
    rig.samples.setBehaviour (behaviour);
    rig.choose ({ "first.wav" }, oldSample);
    clickOn (rig.page->getSendButton());
    ASSERT_TRUE (rig.waitUntil ([&] { return startsReceived (rig) == 1; }));

    rig.choose ({ "second.wav" }, newSample);
    rig.page->getSlotSelector().setValue (2.0, juce::sendNotificationSync);
    clickOn (rig.page->getSendButton());
    EXPECT_TRUE (everythingSentArrived (rig));
    EXPECT_EQ (startsReceived (rig), 1u) << "no second upload while the first start awaits its go-ahead";

    // The go-ahead comes late: the first sample streams whole and alone.
    rig.fromInstrument (ready());
    rig.uploadClock.letFlow();
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.samples.uploads()[0].ended && !rig.page->isLocked(); }));
    const auto uploads = rig.samples.uploads();
    ASSERT_EQ (uploads.size(), 1u);
    EXPECT_EQ (uploads[0].data.size(), uploads[0].announcedSize);
}

TEST (TovinRhythmSampleInFlight, AReopenedPagesDeleteEndsOnItsOwnRepliesNotOnTheGonePagesLateOnes)
{
    SamplePageRig rig;
    std::vector<bool> used (64, false);
    for (const int slot : { 3, 4, 10 })
        used[(size_t) slot] = true;
    rig.fromInstrument (SimulatedRhythmSamples::slotTable (30, used));
    Behaviour silent;
    silent.answerDelete = false;
    rig.samples.setBehaviour (silent);
    const auto deleteChosen = [&rig] (std::initializer_list<int> slots)
    {
        clickOn (rig.page->getDeleteSlotsButton());
        for (const int slot : slots)
            clickOn (const_cast<juce::TextButton&> (rig.page->getSlotButton (slot).getInnerButton()));
        clickOn (rig.page->getDeleteButton());
        ASSERT_TRUE (everythingSentArrived (rig));
    };
    const auto deleted = [] (int slot) { return SimulatedRhythmSamples::reply ({ 0x1B, 0x02, slot }); };

    deleteChosen ({ 3, 4 });
    rig.reopenPage(); // the editor closed while the instrument had not answered
    deleteChosen ({ 10 });
    EXPECT_TRUE (rig.page->isLocked());

    // The instrument answers both deletes at last, in order.
    rig.fromInstrument (deleted (3));
    rig.fromInstrument (deleted (4));
    EXPECT_TRUE (rig.page->isLocked()) << "this page deleted slot 10";
    EXPECT_TRUE (rig.rhythm->sampleSlots[10]);

    rig.fromInstrument (deleted (10));
    EXPECT_FALSE (rig.page->isLocked());
    EXPECT_FALSE (showsFilled (*rig.page, 10));
    for (const int slot : { 3, 4, 10 })
        EXPECT_FALSE (rig.rhythm->sampleSlots[slot]) << slot;
    EXPECT_EQ (rig.openAlerts(), std::vector<int> {});
}
