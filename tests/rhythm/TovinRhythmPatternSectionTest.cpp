// The pattern page on the real rhythm frame and the device's driven clock: pattern slots with the
// save hold and its confirming run, track choice, the pads in each mode, solo and mute with their
// row colours, the step column, and fills sent at once or at the bar's end and ended by the next
// bar or by Stop, when the rows show the data set in use again.

#include "rhythm/TovinRhythmPatternSection.h"
#include "support/LogCapture.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmPageRig.h"

using Sent = RecordingRhythmFrame::Sent;
using PatternMode = TovinRhythmPatternSection::Mode;

namespace
{
// The page under test sits on the rig's recording frame. Its checks read what the page sent with
// frame.takeSent(), and each read lists only what was sent since the one before, so a test must
// read or drop earlier messages before it checks later ones.
struct PatternRig : TovinRhythmLibraryRig
{
    PatternRig()
    {
        page.setSize (1100, 660);
        page.resized();
        // A hidden page ignores step reports other than 0, so the step and fill tests need the
        // page visible from the start.
        page.setVisible (true);
    }

    // Only the press reaches the page here: a test moves the clock before releasing to choose
    // between a short press and a hold.
    void pressPattern (int slot) { page.mouseDown (mouseEventAt (page.getPatternButton (slot), { 3.0f, 3.0f })); }
    void releasePattern (int slot)
    {
        // The page gets the mouse up before the button's click, so a hold that has already saved
        // must still be able to swallow the click that follows.
        page.mouseUp (mouseEventAt (page.getPatternButton (slot), { 3.0f, 3.0f }));
        clickOn (page.getPatternButton (slot)); // the release over the button clicks it
    }

    // Pads get press and release without a click. That serves notes, mute, solo and fills, while
    // the kit choice acts on the click and so needs clickOn.
    void pressPad (int pad) { page.mouseDown (mouseEventAt (page.getPad (pad), { 3.0f, 3.0f })); }
    void releasePad (int pad) { page.mouseUp (mouseEventAt (page.getPad (pad), { 3.0f, 3.0f })); }

    void step (int position) { page.setUiVal (rhythmCc (119, position), 3); }

    std::vector<int> litPatterns()
    {
        std::vector<int> lit;
        for (int slot = 0; slot < 16; ++slot)
            if (page.getPatternButton (slot).getToggleState())
                lit.push_back (slot);
        return lit;
    }

    std::vector<int> litSteps (int track)
    {
        std::vector<int> lit;
        for (int s = 0; s < 16; ++s)
            if (page.getRow (track).getStepButton (s).getToggleState())
                lit.push_back (s);
        return lit;
    }

    // Collects the indices below count for which isLit holds, so one comparison checks both that
    // the expected ones are lit and that no others are.
    std::vector<int> lit (std::function<bool (int)> isLit, int count)
    {
        std::vector<int> on;
        for (int i = 0; i < count; ++i)
            if (isLit (i))
                on.push_back (i);
        return on;
    }

    // Built after the base class, whose frame it takes, and destroyed before it.
    TovinRhythmPatternSection page { frame };
};

// The slot is the only byte that varies. It goes in as it is, counted from 0, and as a SysEx data
// byte it must stay below 128.
std::vector<int> patternSave (int slot) { return { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x11, 0x02, slot, 0xF7 }; }
} // namespace

TEST (TovinRhythmPatternSection, PatternSlotsSelectAndAHoldSavesWithAConfirmingRun)
{
    PatternRig rig;
    LogCapture log;

    rig.pressPattern (3);
    // 500 is short of the hold, so nothing is saved and the click of the release selects the slot.
    rig.state.rig.clock.advance (500);
    rig.releasePattern (3);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (2, 0, 3) });
    EXPECT_EQ (rig.page.getCurrentPattern(), 3);

    // Slot 5 held with pattern 4 current: 5, then 4 and 5 again within the same tick.
    rig.pressPattern (5);
    rig.state.rig.clock.advance (2000);
    EXPECT_EQ (rig.frame.takeSent(), (std::vector<Sent> { { 2, patternSave (5) }, { 2, ledAnimation } }));
    EXPECT_TRUE (log.contains ("Sending Pattern save request : 5"));
    EXPECT_EQ (rig.litPatterns(), std::vector<int> { 5 });

    // The release clicks a button the run has reached: swallowed.
    rig.state.rig.clock.advance (30);
    rig.releasePattern (5);
    EXPECT_TRUE (rig.frame.takeSent().empty());

    std::vector<int> run;
    // Twenty ticks outlast the run: nine go from 7 to 15, four from 0 to 3, and the last seven
    // show that it rests on 3. at (0) throws, and so fails the test, if no button is lit after a
    // tick.
    for (int tick = 0; tick < 20; ++tick)
    {
        rig.state.rig.clock.advance (30);
        run.push_back (rig.litPatterns().at (0));
    }
    const std::vector<int> expectedRun { 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3 };
    EXPECT_EQ (run, expectedRun);
    // Saving into slot 5 does not select it: pattern 3 stays current, and the run ends there.
    EXPECT_EQ (rig.page.getCurrentPattern(), 3);

    // The next click selects again.
    clickOn (rig.page.getPatternButton (9));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (2, 0, 9) });
}

TEST (TovinRhythmPatternSection, TrackChoiceAndArrows)
{
    PatternRig rig;
    clickOn (rig.page.getTrackSelectButton (6));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (2, 95, 6) });
    EXPECT_EQ (rig.page.getSelectedTrack(), 6);

    // The arrows stop at the ends and send the track again.
    for (const auto& [down, expected] : std::vector<std::pair<bool, int>> { { true, 7 }, { true, 7 }, { false, 6 } })
    {
        clickOn (down ? rig.page.getDownButton() : rig.page.getUpButton());
        EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (2, 95, expected) });
        EXPECT_TRUE (rig.page.getTrackSelectButton (expected).getToggleState());
        // The button counts tracks from 1 while messages and getters count from 0, so track 6
        // reads "7".
        EXPECT_EQ (rig.page.getTrackNumberButton().getButtonText(), juce::String (expected + 1));
    }
    // From track 6, six clicks reach track 0 and two more push against the end. Reading the record
    // afterwards also empties it for the check that the instrument's choice sends nothing.
    for (int i = 0; i < 8; ++i)
        clickOn (rig.page.getUpButton());
    EXPECT_EQ (rig.frame.takeSent().back(), sentCc (2, 95, 0));

    // The instrument's choice moves the buttons only; 8 and above are no track.
    rig.page.setUiVal (rhythmCc (95, 4), 3);
    EXPECT_TRUE (rig.page.getTrackSelectButton (4).getToggleState());
    // The lit button and the selected track may differ: the instrument's 4 lights its button,
    // while the page's own choice and the number button stay at the first track.
    EXPECT_EQ (rig.page.getSelectedTrack(), 0);
    EXPECT_EQ (rig.page.getTrackNumberButton().getButtonText(), "1");
    rig.page.setUiVal (rhythmCc (95, 127), 3);
    EXPECT_TRUE (rig.page.getTrackSelectButton (4).getToggleState());
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmPatternSection, PadsInEachMode)
{
    PatternRig rig;

    // In the mode the page starts in, a pad is lit only while held, and its press and release send
    // a note on and a note off for the same note.
    rig.pressPad (2);
    EXPECT_TRUE (rig.page.getPad (2).getToggleState());
    rig.releasePad (2);
    EXPECT_FALSE (rig.page.getPad (2).getToggleState());
    EXPECT_EQ (rig.frame.takeSent(), (std::vector<Sent> { { 2, { 0x90, 38, 110 } }, { 2, { 0x80, 38, 0 } } }));

    // INPUT on and off, with the double call of the radio group.
    clickOn (rig.page.getModeButton (PatternMode::inputMode));
    clickOn (rig.page.getModeButton (PatternMode::kitMode));
    clickOn (rig.page.getModeButton (PatternMode::inputMode));
    // Entering INPUT sends 127 and leaving it sends 0, once per change. A handler that sent on
    // both calls of the radio group would add messages to these three.
    EXPECT_EQ (rig.frame.takeSent(),
               (std::vector<Sent> { sentCc (2, 127, 127), sentCc (2, 127, 0), sentCc (2, 127, 127) }));

    // KIT pads choose the kit on the click.
    clickOn (rig.page.getModeButton (PatternMode::kitMode));
    // Choosing KIT leaves INPUT, which sends its 0 again; dropped here so that the next check sees
    // only the pad's program change.
    rig.frame.takeSent();
    clickOn (rig.page.getPad (5));
    EXPECT_EQ (rig.frame.takeSent(), (std::vector<Sent> { { 2, { 0xC0, 5 } } }));
    rig.page.setUiVal (juce::MidiMessage::programChange (1, 2), 2);
    EXPECT_TRUE (rig.page.getPad (2).getToggleState());
    EXPECT_FALSE (rig.page.getPad (5).getToggleState());
    // Program 127 has no pad among the eight, so the lit one goes out and none takes its place.
    rig.page.setUiVal (juce::MidiMessage::programChange (1, 127), 2);
    for (int pad = 0; pad < 8; ++pad)
        EXPECT_FALSE (rig.page.getPad (pad).getToggleState()) << pad;
    rig.page.setUiVal (juce::MidiMessage::programChange (1, 9), 2);
    // Covers all three program changes above: what the instrument reports is shown and not sent
    // back to it.
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmPatternSection, SoloAndMuteSendTheirStateAndColourTheRows)
{
    PatternRig rig;
    clickOn (rig.page.getModeButton (PatternMode::muteMode));
    rig.pressPad (2);
    clickOn (rig.page.getModeButton (PatternMode::soloMode));
    rig.pressPad (5);
    // The value's high hex digit is the state, 1 for mute and 2 for solo, and the low digit is the
    // track: 0x12 mutes track 2, 0x25 solos track 5. Both together give 3, as in the 0x36 reported
    // for track 6 below.
    EXPECT_EQ (rig.frame.takeSent(), (std::vector<Sent> { sentCc (4, 118, 0x12), sentCc (4, 118, 0x25) }));
    EXPECT_TRUE (rig.page.getPad (5).getToggleState());

    // With a solo on, only soloed, unmuted tracks are bright.
    const auto bright = [&rig] (int track)
    { return rig.page.getRow (track).getStepButton (0).getOnColour() == juce::Colour (0xfff47b20); };
    EXPECT_EQ (rig.lit (bright, 8), std::vector<int> { 5 });

    // The instrument's state: track 5 unsoloed, track 6 muted and soloed.
    rig.page.setUiVal (rhythmCc (118, 5), 3);
    rig.page.setUiVal (rhythmCc (118, 0x36), 3);
    EXPECT_FALSE (rig.page.getPad (5).getToggleState());
    EXPECT_TRUE (rig.page.getPad (6).getToggleState());
    // Track 6 still has its solo, which dims the unsoloed rows, and is itself muted, so no row is
    // left bright.
    EXPECT_TRUE (rig.lit (bright, 8).empty());
    rig.page.setUiVal (rhythmCc (118, 6), 3);
    // The plain 6 clears both states of track 6. With no solo left, each row is bright but that of
    // track 2, muted at the start.
    EXPECT_EQ (rig.lit (bright, 8), (std::vector<int> { 0, 1, 3, 4, 5, 6, 7 }));
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmPatternSection, TheStepColumnFollowsTheReports)
{
    PatternRig rig;
    const auto highlighted = [&rig] (int column) { return rig.page.getColumnHighlight (column).isVisible(); };

    rig.step (4);
    EXPECT_EQ (rig.lit (highlighted, 16), std::vector<int> { 4 });
    EXPECT_EQ (rig.page.getStepNumberLabel (4).findColour (juce::Label::backgroundColourId), juce::Colour (0xfff47b20));
    rig.step (5);
    EXPECT_EQ (rig.lit (highlighted, 16), std::vector<int> { 5 });
    // The label of the step just left must go back to black, or a trail of coloured numbers would
    // follow the column.
    EXPECT_EQ (rig.page.getStepNumberLabel (4).findColour (juce::Label::backgroundColourId), juce::Colours::black);

    // Reports of 16 and more have no column: nothing changes.
    rig.step (16);
    rig.step (127);
    EXPECT_EQ (rig.lit (highlighted, 16), std::vector<int> { 5 });

    // Hidden, the page moves the column only for step 0.
    rig.page.setVisible (false);
    rig.step (6);
    EXPECT_EQ (rig.lit (highlighted, 16), std::vector<int> { 5 });
    rig.step (0);
    EXPECT_EQ (rig.lit (highlighted, 16), std::vector<int> { 0 });
}

TEST (TovinRhythmPatternSection, FillsPlayAtOnceOrAtTheBarsEndUntilTheNextBarOrStop)
{
    struct Case
    {
        // The step reported just before the pad is pressed. The cases stand on both sides of the
        // limit: up to 12 the fill goes out at once, from 13 on it waits for the next bar.
        int pressedAt;
        bool sentAtOnce;
        bool endedByStop;
    };
    const Case cases[] = {
        { 12, true, false }, { 13, false, false }, { 15, false, false }, { 3, true, true }, { 14, false, true }
    };

    for (const auto& c : cases)
    {
        // A new rig for each case, so that no queued or playing fill and no step position carries
        // over.
        PatternRig rig;
        const auto label = juce::String (c.pressedAt) + (c.endedByStop ? " stop" : " bar");
        rig.setFill (2, { { 0, 0 }, { 7, 15 } });
        rig.rhythm().secondSet = true;
        // A step that the fill does not have: row 1 showing step 9 at the end proves that the rows
        // came back from this set and not from the fill.
        rig.rhythm().secondSteps[1][9] = 1; // the data set in use
        clickOn (rig.page.getModeButton (PatternMode::fillMode));
        const std::vector<Sent> fillSent { { rig.frame.getDeviceNumber(),
                                             fillPatternBytes ({ { 0, 0 }, { 7, 15 } }) } };

        int position = c.pressedAt;
        rig.step (position);
        // The pad is not released in this test, so its light follows the fill: on while it plays,
        // off once it ends.
        rig.pressPad (2);
        EXPECT_EQ (rig.frame.takeSent(), c.sentAtOnce ? fillSent : std::vector<Sent> {}) << label;
        if (!c.sentAtOnce)
        {
            EXPECT_EQ (rig.page.getQueuedFill(), 2) << label;
            // Pressed at 13, this walks through 14 and 15; pressed at 15 it does not run, and the
            // fill must still wait for the 0.
            while (position < 15)
                rig.step (++position);
            EXPECT_TRUE (rig.frame.takeSent().empty()) << label << ": not at step 15 yet";
            // Setting position back to 0 makes the later walk to step 15 cover the whole bar in
            // which the queued fill plays.
            rig.step (position = 0);
            EXPECT_EQ (rig.frame.takeSent(), fillSent) << label << ": at the report that follows 15";
        }

        EXPECT_EQ (rig.page.getPlayingFill(), 2) << label;
        EXPECT_EQ (rig.litSteps (7), std::vector<int> { 15 }) << label;
        EXPECT_TRUE (rig.page.getPad (2).getToggleState()) << label;

        if (c.endedByStop)
        {
            rig.page.setUiVal (juce::MidiMessage::midiStop(), 1);
        }
        else
        {
            while (position < 15)
                rig.step (++position);
            EXPECT_EQ (rig.page.getPlayingFill(), 2) << label << ": plays through step 15";
            rig.step (0);
        }

        EXPECT_EQ (rig.page.getPlayingFill(), -1) << label;
        EXPECT_FALSE (rig.page.getPad (2).getToggleState()) << label;
        EXPECT_EQ (rig.litSteps (1), std::vector<int> { 9 }) << label << ": the rows show the data set in use";
        EXPECT_TRUE (rig.litSteps (7).empty()) << label;
        // Ending a fill changes only what the page shows; no message goes out for it.
        EXPECT_TRUE (rig.frame.takeSent().empty()) << label;
    }
}
