// The rhythm frame's own pattern and kit pages against a simulated rhythm machine on the virtual
// MIDI ports: a pattern and a kit the instrument sends reach the rows and the sound pages (through
// the state object and the frame's dispatch), the rows reload the data set in use, and the pages'
// edits reach the instrument on its own channel. A sound page built when first shown shows what
// came for it before and sends as one built at once.

#include "support/gui/OnScreen.h"
#include "support/gui/ShownValues.h"
#include "support/gui/TovinRhythmPageRig.h"

#include <tuple>

namespace
{
using Received = std::vector<std::vector<int>>;

/** The instrument sends the message; true once `arrived` holds. */
bool fromInstrument (TovinRhythmRig& rig, const juce::MidiMessage& message, const std::function<bool()>& arrived)
{
    rig.state.instrument.sendToHost (message);
    return pumpMessagesUntil (arrived);
}
} // namespace

TEST (TovinRhythmEndToEnd, AReceivedPatternReachesTheRows)
{
    TovinRhythmRig rig;
    auto& page = rig.pages().pattern;
    SimulatedDumps::RhythmSteps steps {};
    steps[0][0] = steps[3][7] = steps[7][15] = true;
    ASSERT_TRUE (fromInstrument (rig, SimulatedDumps::rhythmPattern (4, steps),
                                 [&] { return page.getRow (7).getStepButton (15).getToggleState(); }));

    const auto shown = [&]
    {
        for (int track = 0; track < 8; ++track)
            for (int step = 0; step < 16; ++step)
                if (page.getRow (track).getStepButton (step).getToggleState() != steps[(size_t) track][(size_t) step])
                    return false;
        return true;
    };
    EXPECT_TRUE (shown());

    // Both data sets hold it: the rows reload either.
    for (const bool second : { false, true })
    {
        rig.rhythm().secondSet = second;
        page.getRow (3).setSteps ({});
        page.refreshRowsFromDevice();
        EXPECT_TRUE (shown()) << (second ? "second set" : "first set");
    }
    EXPECT_TRUE (rig.takeReceived().empty()) << "nothing goes back";
}

TEST (TovinRhythmEndToEnd, AReceivedKitReachesTheSoundPagesAndKeepsTheChosenTrack)
{
    TovinRhythmRig rig;
    auto& kit = rig.pages().kit;
    clickOn (kit.getMixer().getTrackButton (2));
    rig.takeReceived();

    // Sound s: level 10 + s, pan 63 - s, sample 8 + s, amplitude decay 100 + s; sound 2 in STRETCH
    // with tune 56, the others in SHIFT.
    const auto valueAt = [] (int position)
    {
        const int sound = position / 19, slot = position % 19;
        switch (slot)
        {
            case 0:
                return 10 + sound;
            case 1:
                return sound == 2 ? 56 : 63;
            case 2:
                return 63 - sound;
            case 5:
                return 8 + sound;
            case 16:
                return 100 + sound;
            case 17:
                return sound == 2 ? 3 : 1;
            default:
                return 0;
        }
    };
    ASSERT_TRUE (fromInstrument (
        rig, SimulatedDumps::rhythmKit (6, valueAt),
        [&] { return kit.getMixer().getChannelPage (7).getBox (TovinRhythmKit::ampDecay).getValue() == 107.0; }));
    pumpPendingMessages();

    for (int sound = 0; sound < 8; ++sound)
    {
        auto& page = kit.getMixer().getChannelPage (sound);
        EXPECT_EQ (page.getBox (TovinRhythmKit::level).getValue(), 10.0 + sound) << sound;
        EXPECT_EQ (page.getBox (TovinRhythmKit::pan).getValue(), -sound) << sound;
        EXPECT_EQ (page.getSample(), 8 + sound) << sound;
        EXPECT_EQ (page.getBox (TovinRhythmKit::ampDecay).getValue(), 100.0 + sound) << sound;
        EXPECT_EQ (page.getTuneLayout(),
                   sound == 2 ? TovinRhythmChannelSection::stretchLayout : TovinRhythmChannelSection::shiftLayout)
            << sound;
        EXPECT_EQ (page.getBox (TovinRhythmKit::tune).getValue(), sound == 2 ? 8.0 : 0.0) << sound;
    }
    EXPECT_EQ (kit.getCurrentKit(), 6);
    EXPECT_TRUE (kit.getKitButton (6).getToggleState());

    // The dump selects each sound in turn; the track chosen before stays chosen everywhere.
    EXPECT_EQ (kit.getMixer().getSelectedTrack(), 2);
    EXPECT_TRUE (kit.getMixer().getTrackButton (2).getToggleState());
    EXPECT_TRUE (kit.getMixer().getChannelPage (2).isVisible());
    EXPECT_TRUE (rig.pages().pattern.getTrackSelectButton (2).getToggleState());
    EXPECT_EQ (rig.frame.getSelectedTrack(), 2);
    EXPECT_EQ (rig.rhythm().selectedTrack, 2) << "what the lane follow-ups select back to";
    EXPECT_TRUE (rig.takeReceived().empty()) << "nothing goes back";
}

TEST (TovinRhythmEndToEnd, ThePagesEditsReachTheInstrumentOnItsChannel)
{
    TovinRhythmRig rig;
    rig.state.handle->midiChannel = 10;
    auto& pattern = rig.pages().pattern;
    auto& kit = rig.pages().kit;

    pressStep (pattern.getRow (2), 6);
    releaseStep (pattern.getRow (2), 6);
    clickOn (kit.getKitButton (5));
    clickOn (kit.getMixer().getTrackButton (3));
    kit.getMixer().getChannelPage (3).getBox (TovinRhythmKit::ampDecay).setValue (12.0, juce::sendNotificationSync);

    EXPECT_EQ (rig.takeReceived(), (Received { { 0xB9, 104, 70 }, { 0xC9, 5 }, { 0xB9, 95, 3 }, { 0xB9, 81, 12 } }));
    EXPECT_EQ (rig.rhythm().kit[3 * 19 + 16], 12) << "the frame keeps the kit image of what it sends";
    EXPECT_TRUE (pattern.getTrackSelectButton (3).getToggleState()) << "the pattern page follows the kit page's track";
}

TEST (TovinRhythmEndToEnd, ASoundPageBuiltWhenFirstShownShowsWhatCameBeforeAndSends)
{
    using namespace TovinRhythmKit;
    TovinRhythmRig rig;
    rig.state.handle->midiChannel = 10;
    OnScreen screen (rig.frame);
    auto& mixer = rig.pages().kit.getMixer();
    pumpPendingMessages();
    EXPECT_FALSE (mixer.isChannelPageBuilt (0)) << "the kit page does not show yet";

    clickOn (rig.frame.getSectionButton (TovinRhythmSection::Section::kit));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return mixer.isChannelPageBuilt (0); }));
    clickOn (mixer.getChannelPage (0).getTriggerButton());

    // A kit with sound 6 in STRETCH and tune 56, then a level of sound 6's own; the polyphony
    // after them says they have arrived.
    const auto valueAt = [] (int position)
    {
        const int sound = position / slotsPerSound, slot = position % slotsPerSound;
        if (slot == level)
            return 10 + sound;
        if (slot == tune)
            return sound == 6 ? 56 : 63;
        return slot == tuneMode ? (sound == 6 ? 3 : 1) : 0;
    };
    rig.state.instrument.sendToHost (SimulatedDumps::rhythmKit (2, valueAt));
    rig.state.instrument.sendToHost (rhythmCc (controllerOf (6, pan), 20));
    ASSERT_TRUE (fromInstrument (rig, rhythmCc (116, 5), [&] { return mixer.getPolyphony() == 5; }));
    pumpPendingMessages();
    for (int track = 1; track < 8; ++track)
        EXPECT_FALSE (mixer.isChannelPageBuilt (track)) << "the dump chose track " << track << " for a moment only";
    rig.takeReceived();

    clickOn (mixer.getTrackButton (6));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return mixer.isChannelPageBuilt (6); }));
    auto& page = mixer.getChannelPage (6);
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBox (level).getValue(), 16.0);
    EXPECT_EQ (page.getBox (pan).getValue(), 20.0 - 63.0);
    EXPECT_EQ (page.getTuneLayout(), TovinRhythmChannelSection::stretchLayout);
    EXPECT_EQ (page.getBox (tune).getValue(), 8.0);
    EXPECT_TRUE (page.getTriggerButton().getToggleState()) << "TRIGGER is the mixer's, not a page's";

    clickOn (page.getSlotButton (3));
    page.getBox (ampDecay).setValue (12.0, juce::sendNotificationSync);
    EXPECT_EQ (rig.takeReceived(), (Received { { 0xB9, 95, 6 },
                                               { 0xB9, controllerOf (6, sample), 3 },
                                               { 0x99, 36 + 6, 127 },
                                               { 0xB9, controllerOf (6, ampDecay), 12 } }));
}

TEST (TovinRhythmEndToEnd, ASoundPageFirstShownAfterItsTracksReportsShowsWhatTheyLeft)
{
    using namespace TovinRhythmKit;
    struct Case
    {
        const char* what;
        int track;
        std::vector<std::pair<int, int>> reports; // controller, value, after the track's choice
        std::function<bool (TovinRhythmChannelSection&)> shows;
    };
    const Case cases[] = {
        { "STRETCH, then OFF, keeps the STRETCH layout",
          2,
          { { 82, 3 }, { 82, 0 } },
          [] (TovinRhythmChannelSection& page)
          { return page.getTuneLayout() == TovinRhythmChannelSection::stretchLayout; } },
        { "sample 19, then 100, which is none, keeps sample 19",
          5,
          { { 70, 19 }, { 70, 100 } },
          [] (TovinRhythmChannelSection& page) { return page.getSample() == 19; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TovinRhythmRig rig;
        auto& mixer = rig.pages().kit.getMixer();
        rig.state.instrument.sendToHost (rhythmCc (95, c.track));
        for (const auto& [controller, value] : c.reports)
            rig.state.instrument.sendToHost (rhythmCc (controller, value));
        ASSERT_TRUE (fromInstrument (rig, rhythmCc (116, 5), [&] { return mixer.getPolyphony() == 5; }));
        pumpPendingMessages();
        ASSERT_FALSE (mixer.isChannelPageBuilt (c.track)) << "the kit page does not show yet";

        clickOn (rig.frame.getSectionButton (TovinRhythmSection::Section::kit));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return mixer.isChannelPageBuilt (c.track); }));
        EXPECT_TRUE (c.shows (mixer.getChannelPage (c.track)));
    }
}

namespace
{
/** Two rhythm machines sending the same stream: one whose kit page shows with every track page
    built, and one whose kit page does not show, so its track pages wait to be built. */
struct HeardAndLate
{
    HeardAndLate()
    {
        clickOn (heard.frame.getSectionButton (TovinRhythmSection::Section::kit));
        for (int track = 0; track < TovinRhythmMixerSection::trackCount; ++track)
            heardMixer.getChannelPage (track);
    }

    /** Both send `stream` in runs of `run` messages, each run's end marked by a polyphony the
        mixers show; true once both showed every marker. */
    bool send (const std::vector<juce::MidiMessage>& stream, size_t run)
    {
        int marker = 0;
        for (size_t start = 0; start < stream.size(); start += run)
        {
            ++marker;
            for (auto* rig : { &heard, &late })
            {
                for (auto i = start; i < juce::jmin (stream.size(), start + run); ++i)
                    rig->state.instrument.sendToHost (stream[i]);
                auto& mixer = rig->pages().kit.getMixer();
                if (!fromInstrument (*rig, rhythmCc (116, marker), [&] { return mixer.getPolyphony() == marker; }))
                    return false;
            }
        }
        pumpPendingMessages();
        return true;
    }

    juce::String differenceOnTrack (int track)
    {
        return shownValuesDiffer (shownValuesOf (heardMixer.getChannelPage (track)),
                                  shownValuesOf (lateMixer.getChannelPage (track)));
    }

    TovinRhythmRig heard, late;
    TovinRhythmMixerSection& heardMixer = heard.pages().kit.getMixer();
    TovinRhythmMixerSection& lateMixer = late.pages().kit.getMixer();
};
} // namespace

TEST (TovinRhythmEndToEnd, SoundPagesBuiltAfterARandomStreamShowWhatPagesThatHeardItShow)
{
    using namespace TovinRhythmKit;
    HeardAndLate kits;

    // Kit controllers and track choices, several values of one controller in a row among them,
    // with the tune mode's STRETCH then OFF and a sample then one past the last.
    juce::Random random (20261215);
    std::vector<juce::MidiMessage> stream;
    while (stream.size() < 600)
    {
        const auto pick = random.nextInt (10);
        if (pick == 0)
        {
            stream.push_back (rhythmCc (95, random.nextInt (5) == 0 ? 127 : random.nextInt (8)));
            continue;
        }
        if (pick == 1)
        {
            const auto [controller, first, second] =
                random.nextBool() ? std::tuple (82, 3, 0) : std::tuple (70, 19, 100);
            stream.push_back (rhythmCc (controller, first));
            stream.push_back (rhythmCc (controller, second));
            continue;
        }
        const auto controller = pick < 6 ? controllerOf (random.nextInt (soundCount), random.nextInt (5))
                                         : 70 + random.nextInt (sharedSlotCount);
        for (int repeat = random.nextInt (4); repeat >= 0; --repeat)
            stream.push_back (rhythmCc (controller, random.nextInt (128)));
    }
    ASSERT_TRUE (kits.send (stream, 40));

    for (int track = 0; track < TovinRhythmMixerSection::trackCount; ++track)
        EXPECT_EQ (kits.differenceOnTrack (track), "") << "track " << track;
}

TEST (TovinRhythmEndToEnd, ATrackPageThatWouldWaitForTooMuchIsBuiltHiddenAndShowsWhatItHeard)
{
    // Tune modes and samples are read by the ones before, so each one waits: a long run of them is
    // what a page not yet shown could otherwise keep without end.
    using namespace TovinRhythmKit;
    HeardAndLate kits;
    constexpr int track = 4;
    std::vector<juce::MidiMessage> stream { rhythmCc (95, track) };
    for (int i = 0; i < 700; ++i)
    {
        stream.push_back (rhythmCc (82, i % 2 == 0 ? 3 : 0));
        stream.push_back (rhythmCc (70, i % 2 == 0 ? 19 + i % 7 : 100));
    }
    ASSERT_TRUE (kits.send (stream, stream.size()));

    ASSERT_FALSE (kits.late.pages().kit.isVisible()) << "the kit page does not show";
    ASSERT_TRUE (kits.lateMixer.isChannelPageBuilt (track)) << "past what a page may wait for, it is built at once";
    EXPECT_EQ (kits.lateMixer.getChannelPage (track).getTuneLayout(), TovinRhythmChannelSection::stretchLayout);
    EXPECT_EQ (kits.differenceOnTrack (track), "");
}
