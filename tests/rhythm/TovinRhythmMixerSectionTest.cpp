// The kit mixer on the real rhythm frame: choosing a track or all tracks, the arrows (also after
// the instrument chose all tracks), INIT for one track and for all, the polyphony text, and which
// sound pages hear the instrument's kit values.

#include "rhythm/TovinRhythmMixerSection.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmPageRig.h"

using namespace TovinRhythmKit;
using Sent = RecordingRhythmFrame::Sent;

namespace
{
// A mixer on the base rig's recording frame, given a size at once so that its parts are laid out
// before a test clicks them.
struct MixerRig : TovinRhythmPageRig
{
    MixerRig() { mixer.setSize (1100, 660); }

    TovinRhythmChannelSection& page (int track) { return mixer.getChannelPage (track); }

    // The track whose page is visible, or -1 if none is. The loop goes through all eight tracks
    // instead of stopping at the first hit, so that a second visible page fails the test.
    int shownPage()
    {
        int shown = -1;
        for (int track = 0; track < 8; ++track)
            if (page (track).isVisible())
            {
                EXPECT_EQ (shown, -1) << "one page at a time";
                shown = track;
            }
        return shown;
    }

    // True only if all eight pages agree with the wanted value. When they differ, both allFlags
    // (true) and allFlags (false) are false, so tests ask for the state they want and expect true.
    bool allFlags (bool on)
    {
        for (int track = 0; track < 8; ++track)
            if (page (track).isAllInstruments() != on)
                return false;
        return true;
    }

    // Built on the frame of the base class, which is constructed before this member and destroyed
    // after it.
    TovinRhythmMixerSection mixer { frame };
};

// The button's index for getTrackButton; the choice itself travels as CC 95 with value 127.
constexpr int all = TovinRhythmMixerSection::allButton;
} // namespace

TEST (TovinRhythmMixerSection, TrackButtonsAndAllChooseWhatIsEdited)
{
    MixerRig rig;
    EXPECT_EQ (rig.shownPage(), 0);

    clickOn (rig.mixer.getTrackButton (4));
    // The track is counted from 0 in the message and from 1 on the button: value 4 goes with the
    // text "5".
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 95, 4) });
    EXPECT_EQ (rig.shownPage(), 4);
    EXPECT_EQ (rig.mixer.getTrackNumberButton().getButtonText(), "5");
    EXPECT_EQ (rig.frame.getSelectedTrack(), 4) << "the frame follows what it sends";

    clickOn (rig.mixer.getTrackButton (all));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 95, 127) });
    EXPECT_TRUE (rig.allFlags (true));
    EXPECT_TRUE (rig.frame.isAllTracks());

    // Choosing a single track must end the all-tracks state on every page, not only on the one
    // that shows.
    clickOn (rig.mixer.getTrackButton (2));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 95, 2) });
    EXPECT_FALSE (rig.mixer.getTrackButton (all).getToggleState());
    EXPECT_TRUE (rig.allFlags (false));

    // COPY and PASTE are there but do nothing.
    clickOn (rig.mixer.getCopyButton());
    clickOn (rig.mixer.getPasteButton());
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmMixerSection, ArrowsStepWithinTheTracksAndStartFromTrackOneAfterAll)
{
    struct Case
    {
        const char* before; // what chose the track: a click or the instrument
        int track;          // 127: all tracks, from the instrument
        bool down;
        int sent;
    };
    // The arrows stop at the ends but still send: down from 7 sends 7, up from 0 sends 0. All
    // tracks (127) and a number past the last track (9) both count as track 0, so down sends 1
    // from either, and up after 127 sends 0.
    const Case cases[] = {
        { "click", 7, true, 7 },      { "click", 0, false, 0 },       { "click", 3, true, 4 },
        { "click", 3, false, 2 },     { "instrument", 127, true, 1 }, { "instrument", 127, false, 0 },
        { "instrument", 9, true, 1 }, { "instrument", 5, true, 6 },
    };

    for (const auto& c : cases)
    {
        MixerRig rig;
        if (juce::String (c.before) == "click")
            clickOn (rig.mixer.getTrackButton (c.track));
        else
            rig.mixer.setUiVal (rhythmCc (95, c.track), 3);
        // Drops the message of the click that chose the track, leaving only the arrow's to
        // compare.
        rig.frame.takeSent();

        clickOn (c.down ? rig.mixer.getDownButton() : rig.mixer.getUpButton());

        const auto label = juce::String (c.before) + " " + juce::String (c.track) + (c.down ? " down" : " up");
        EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 95, c.sent) }) << label;
        EXPECT_EQ (rig.shownPage(), c.sent) << label;
        EXPECT_TRUE (rig.mixer.getTrackButton (c.sent).getToggleState()) << label;
        EXPECT_FALSE (rig.mixer.getTrackButton (all).getToggleState()) << label;
        EXPECT_TRUE (rig.allFlags (false)) << label;
        EXPECT_EQ (rig.mixer.getTrackNumberButton().getButtonText(), juce::String (c.sent + 1)) << label;
    }
}

TEST (TovinRhythmMixerSection, InitSendsTheDefaultSoundButTheSample)
{
    for (const bool allTracks : { false, true })
    {
        MixerRig rig;
        clickOn (rig.mixer.getTrackButton (allTracks ? all : 5));
        // Moves the level off its default first; otherwise the page could show the right value
        // without INIT having set it.
        rig.page (5).setUiVal (rhythmCc (14, 3), 3); // a level to be restored
        rig.frame.takeSent();

        clickOn (rig.mixer.getInitButton());

        std::vector<Sent> expected;
        // One track, or all eight in order, each with its slots in rising order. Slot 5, the
        // sample, is left out so that INIT keeps it: 18 messages a track, 8 * 18 = 144 for all.
        // The order counts, as the whole lists are compared.
        for (int track = allTracks ? 0 : 5; track <= (allTracks ? 7 : 5); ++track)
            for (int slot = 0; slot < 19; ++slot)
                if (slot != 5)
                    expected.push_back (sentCc (1, controllerOf (track, slot), initValues[(size_t) slot]));
        EXPECT_EQ (expected.size(), allTracks ? 144u : 18u);
        EXPECT_EQ (rig.frame.takeSent(), expected) << (allTracks ? "all" : "one");

        // The page shows what was sent.
        EXPECT_EQ (rig.page (5).getBox (level).getValue(), 127.0);
        EXPECT_EQ (rig.page (5).getBox (pan).getValue(), 0.0);
        EXPECT_EQ (rig.page (5).getBox (cutoff).getValue(), 127.0);
        EXPECT_TRUE (rig.page (5).getModeButton (0).getToggleState());
    }
}

TEST (TovinRhythmMixerSection, TheInstrumentsChoicesAndValuesReachTheirPagesWithoutSending)
{
    MixerRig rig;

    // The instrument's choice changes the page and the lit button, but not the text of the track
    // number button, which a click or an arrow does change.
    rig.mixer.setUiVal (rhythmCc (95, 3), 3);
    EXPECT_EQ (rig.shownPage(), 3);
    EXPECT_TRUE (rig.mixer.getTrackButton (3).getToggleState());
    EXPECT_EQ (rig.mixer.getTrackNumberButton().getButtonText(), "1") << "keeps its text";

    // One track chosen: a track's own controller reaches its page only, whichever page shows;
    // a shared controller reaches the chosen track's page.
    rig.mixer.setUiVal (rhythmCc (14, 33), 3); // level of track 5
    rig.mixer.setUiVal (rhythmCc (79, 44), 3); // amplitude attack
    for (int track = 0; track < 8; ++track)
    {
        // 100 and 0 are what an untouched page shows, so the other seven pages must not have heard
        // either value.
        EXPECT_EQ (rig.page (track).getBox (level).getValue(), track == 5 ? 33.0 : 100.0) << track;
        EXPECT_EQ (rig.page (track).getBox (ampAttack).getValue(), track == 3 ? 44.0 : 0.0) << track;
    }

    // All tracks: every page hears the value under its own controller.
    rig.mixer.setUiVal (rhythmCc (95, 127), 3);
    // All tracks has no page of its own, so the page of track 0 is shown.
    EXPECT_EQ (rig.shownPage(), 0);
    EXPECT_TRUE (rig.mixer.getTrackButton (all).getToggleState());
    EXPECT_TRUE (rig.allFlags (true));
    // CC 46 belongs to track 2 alone, yet with all tracks chosen it must set the cutoff on all
    // eight pages: each page hears the value as if it had come on its own controller.
    rig.mixer.setUiVal (rhythmCc (46, 12), 3); // cutoff of track 2
    rig.mixer.setUiVal (rhythmCc (80, 21), 3); // amplitude hold
    for (int track = 0; track < 8; ++track)
    {
        EXPECT_EQ (rig.page (track).getBox (cutoff).getValue(), 12.0) << track;
        EXPECT_EQ (rig.page (track).getBox (ampHold).getValue(), 21.0) << track;
    }

    rig.mixer.setUiVal (rhythmCc (116, 12), 3);
    EXPECT_EQ (rig.mixer.getPolyphonyLabel().getText(), "12 VOICE POLYPHONY");
    // Laying out again writes the text anew, so the mixer has to remember the 12 from the report;
    // the small layout below shortens the wording around the same number.
    rig.mixer.resized();
    EXPECT_EQ (rig.mixer.getPolyphonyLabel().getText(), "12 VOICE POLYPHONY");
    {
        // Lives only to the end of this block, so the small screen is gone again before the last
        // check.
        SmallScreen small;
        rig.mixer.resized();
        EXPECT_EQ (rig.mixer.getPolyphonyLabel().getText(), "12 POLY");
    }

    // Nothing was taken before this, so one check covers all the reports above.
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmMixerSection, SmallLayoutTrackRowOpensAndClosesWithTheChoice)
{
    // Declared before the rig, so the mixer is laid out small from its first sizing, and the small
    // screen outlasts it.
    SmallScreen small;
    MixerRig rig;
    rig.mixer.resized();
    // While the row is closed its track buttons are hidden, but ALL stays within reach.
    EXPECT_FALSE (rig.mixer.getTrackButton (0).isVisible());
    EXPECT_TRUE (rig.mixer.getTrackButton (all).isVisible());

    clickOn (rig.mixer.getTrackNumberButton());
    EXPECT_TRUE (rig.mixer.getTrackButton (6).isVisible());

    clickOn (rig.mixer.getTrackButton (6));
    // Choosing a track closes the row by itself: the number button that opened it is switched off
    // and then shows the new track.
    EXPECT_FALSE (rig.mixer.getTrackNumberButton().getToggleState());
    EXPECT_FALSE (rig.mixer.getTrackButton (6).isVisible());
    EXPECT_EQ (rig.mixer.getTrackNumberButton().getButtonText(), "7");
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 95, 6) });
}
