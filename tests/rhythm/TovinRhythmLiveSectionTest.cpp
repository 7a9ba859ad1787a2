/*
 * Drives the live section inside the whole rhythm frame, from the pads and mode buttons on one
 * side and from the instrument's reports on the other. Clicks go in through LiveRig and reports
 * through fromInstrument; each test then compares the exact messages the instrument received with
 * what the buttons, slots and step labels show. takeReceived hands over the messages and forgets
 * them, so each call covers only what came since the last one, and a test must call it before a
 * step whose messages it wants to see alone.
 */
#include "support/gui/MouseEvents.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmRig.h"

#include <gtest/gtest.h>

namespace
{
using LiveMode = TovinRhythmLiveSection::Mode;
using Received = std::vector<std::vector<int>>;

// Orange marks the current chain slot or step, dark is a slot at rest; both are plain ARGB values,
// to compare with getARGB.
constexpr juce::uint32 orange = 0xfff47b20, dark = 0xff1a1a1a;

struct LiveRig : TovinRhythmRig
{
    // The section has to be on show, as a hidden one takes only the report of step 0. What showing
    // it sent is then dropped, so that a test sees only messages it caused itself.
    LiveRig()
    {
        frame.showSection (TovinRhythmSection::Section::live);
        takeReceived();
    }

    TovinRhythmLiveSection& live() { return pages().live; }

    void choose (LiveMode mode) { clickOn (live().getModeButton (mode)); }

    // A press as the section sees it: the section itself gets the mouse down and up, with the
    // click between them. triggerClick only posts the click, so the messages are pumped before the
    // mouse goes up; otherwise the release would come first.
    void press (juce::Button& button)
    {
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        live().mouseDown (mouseEventAt (button, centre));
        button.triggerClick();
        pumpPendingMessages();
        live().mouseUp (mouseEventAt (button, centre));
    }

    // Takes the number printed on the pad, counted from 1, while buttons and messages count from
    // 0: pattern 5 is button 4 and goes out as CC 0 with value 4.
    void pressPattern (int number) { press (live().getPatternButton (number - 1)); }

    juce::StringArray slotTexts (int count)
    {
        juce::StringArray texts;
        for (int i = 0; i < count; ++i)
            texts.add (live().getSlotButton (i).getButtonText());
        return texts;
    }

    juce::uint32 slotColour (int slot)
    {
        return live().getSlotButton (slot).findColour (juce::TextButton::buttonColourId).getARGB();
    }
};

// The message for a whole chain, its entries counted from 0: pads 4, 1 and 7 make { 3, 0, 6 }.
std::vector<int> chainBytes (std::initializer_list<int> entries) { return rhythmCommandBytes (0x17, entries); }
} // namespace

TEST (TovinRhythmLiveSection, StartsOnTheSampleGridAndPatternModesShowThePatternPads)
{
    LiveRig rig;
    auto& live = rig.live();
    EXPECT_TRUE (live.getSampleButton (0).isVisible());
    EXPECT_FALSE (live.getPatternButton (0).isVisible());
    EXPECT_FALSE (live.getClearButton().isVisible());
    EXPECT_TRUE (live.getModeButton (LiveMode::sampleGrid).getToggleState());

    const struct
    {
        LiveMode mode;
        bool patterns, samples, clear, fills;
    } views[] = {
        { LiveMode::trigger, true, false, false, false },
        { LiveMode::chain, true, false, true, false },
        { LiveMode::fills, false, false, false, true },
        { LiveMode::sampleGrid, false, true, false, false },
    };
    // The last pattern pad and the last sample pad stand for their grids. The sample grid comes
    // last in the table, so that coming back to it is checked too.
    for (const auto& view : views)
    {
        rig.choose (view.mode);
        EXPECT_EQ (live.getPatternButton (15).isVisible(), view.patterns) << (int) view.mode;
        EXPECT_EQ (live.getSampleButton (63).isVisible(), view.samples) << (int) view.mode;
        EXPECT_EQ (live.getClearButton().isVisible(), view.clear) << (int) view.mode;
        EXPECT_EQ (live.getFillGrid().isVisible(), view.fills) << (int) view.mode;
    }
}

TEST (TovinRhythmLiveSection, PatternModesSwitchAtOnceWithStartAtOnceOrAtTheLastStep)
{
    // What the instrument must receive on the press itself, and then on the first report of step
    // 15.
    struct Case
    {
        const char* what;
        LiveMode mode;
        int pattern;
        Received onPress;
        Received atStep15;
    };

    // Trigger sends the pattern and a MIDI start (0xFA), replace the pattern alone, both at once.
    // Follow sends nothing on the press and holds pattern 3 until step 15, when it goes out as
    // value 2.
    const Case cases[] = {
        { "trigger", LiveMode::trigger, 5, { ccBytes (0, 4), { 0xFA } }, {} },
        { "replace", LiveMode::replace, 5, { ccBytes (0, 4) }, {} },
        { "follow", LiveMode::follow, 3, {}, { ccBytes (0, 2) } },
    };

    for (const auto& c : cases)
    {
        LiveRig rig;
        rig.choose (c.mode);
        rig.pressPattern (c.pattern);
        EXPECT_EQ (rig.takeReceived(), c.onPress) << c.what;
        // Only a waiting pattern keeps its pad lit; the pad goes out once the pattern is sent.
        if (c.mode == LiveMode::follow)
        {
            EXPECT_TRUE (rig.live().getPatternButton (c.pattern - 1).getToggleState());
        }

        rig.fromInstrument (rhythmCc (119, 15));
        EXPECT_EQ (rig.takeReceived(), c.atStep15) << c.what;
        // The next bar's step 15 must find nothing waiting, or the pattern would be sent again in
        // every bar.
        rig.fromInstrument (rhythmCc (119, 15));
        EXPECT_EQ (rig.takeReceived(), Received {}) << c.what << ": sent once only";
        EXPECT_FALSE (rig.live().getPatternButton (c.pattern - 1).getToggleState()) << c.what;
    }
}

TEST (TovinRhythmLiveSection, AQueuedPatternSurvivesTriggerModeButNotChainMode)
{
    for (const auto& [next, sent] : { std::pair { LiveMode::trigger, true }, std::pair { LiveMode::chain, false } })
    {
        LiveRig rig;
        rig.choose (LiveMode::follow);
        rig.pressPattern (7);
        rig.choose (next);
        // Drops whatever the change of mode sent, so that the next check sees only what step 15
        // releases: value 6 for pattern 7, or nothing after chain mode.
        rig.takeReceived();

        rig.fromInstrument (rhythmCc (119, 15));
        EXPECT_EQ (rig.takeReceived(), sent ? Received { ccBytes (0, 6) } : Received {}) << (int) next;
    }
}

TEST (TovinRhythmLiveSection, ChainGrowsWrapsAfterSixteenAndClearsToItsFirstEntry)
{
    LiveRig rig;
    rig.choose (LiveMode::chain);

    rig.pressPattern (4);
    EXPECT_EQ (rig.takeReceived(), (Received { chainBytes ({ 3 }) }));
    EXPECT_EQ (rig.slotColour (0), orange);
    // Each press sends the chain from its start, not just the new entry.
    rig.pressPattern (1);
    rig.pressPattern (7);
    EXPECT_EQ (rig.takeReceived(), (Received { chainBytes ({ 3, 0 }), chainBytes ({ 3, 0, 6 }) }));
    EXPECT_EQ (rig.slotTexts (4), juce::StringArray ({ "4", "1", "7", "" }));

    // Three entries are in already, so thirteen more presses fill the chain to sixteen.
    for (int i = 3; i < 16; ++i)
        rig.pressPattern (2);
    rig.pressPattern (9); // the seventeenth overwrites slot 1
    EXPECT_EQ (rig.live().getChain().size(), 16);
    EXPECT_EQ (rig.live().getChain()[0], 8);
    EXPECT_EQ (rig.live().getSlotButton (0).getButtonText(), "9");
    rig.takeReceived();

    // Clearing keeps the entry in slot 1, which is by now the overwriting 8 and not the 3 the
    // chain began with.
    clickOn (rig.live().getClearButton());
    EXPECT_EQ (rig.takeReceived(), (Received { chainBytes ({ 8 }) }));
    EXPECT_EQ (rig.slotTexts (3), juce::StringArray ({ "9", "", "" }));
    EXPECT_EQ (rig.slotTexts (16)[15], "");
}

TEST (TovinRhythmLiveSection, InstrumentReportsMoveTheSlotsAndSteps)
{
    LiveRig rig;
    auto& live = rig.live();

    // A chain report with an entry of 16 or more: shown empty, highlight cleared, kept in the chain.
    rig.fromInstrument (TovinRhythmMessages::command (0x17, { 0x00, 0x7F }));
    // Entry 0 shows as "1". 127 names no pattern, so its slot stays blank, but getChain still
    // returns it.
    EXPECT_EQ (rig.slotTexts (3), juce::StringArray ({ "1", "", "" }));
    EXPECT_EQ (live.getChain(), juce::Array<int> ({ 0, 127 }));
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ (rig.slotColour (slot), dark);

    // CC 125 names the slot being played, counted from 0; the highlight moves there and leaves the
    // others dark.
    rig.fromInstrument (rhythmCc (125, 3));
    EXPECT_EQ (rig.slotColour (3), orange);
    EXPECT_EQ (rig.slotColour (2), dark);
    // 20 lies past the sixteen slots, so no slot is highlighted and slot 3 must go dark again.
    rig.fromInstrument (rhythmCc (125, 20));
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_FALSE (live.getSlotButton (slot).getToggleState());
    EXPECT_EQ (rig.slotColour (3), dark);

    const auto stepBackground = [&] (int step)
    { return live.getStepLabel (step).findColour (juce::Label::backgroundColourId).getARGB(); };
    rig.fromInstrument (rhythmCc (119, 4));
    EXPECT_EQ (stepBackground (4), orange);

    // Hidden, only step 0 is shown.
    rig.frame.showSection (TovinRhythmSection::Section::pattern);
    // Step 5 is ignored while hidden, so the mark stays on step 4 until the report of step 0 moves
    // it.
    rig.fromInstrument (rhythmCc (119, 5));
    EXPECT_NE (stepBackground (5), orange);
    EXPECT_EQ (stepBackground (4), orange);
    rig.fromInstrument (rhythmCc (119, 0));
    EXPECT_EQ (stepBackground (0), orange);
    EXPECT_NE (stepBackground (4), orange);
    // Covers the whole test: no report may be answered with a message to the instrument.
    EXPECT_EQ (rig.takeReceived(), Received {});
}

TEST (TovinRhythmLiveSection, SampleGridPlaysSlotsAndShowsWhichHoldASample)
{
    LiveRig rig;
    auto& live = rig.live();
    rig.press (live.getSampleButton (9));
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (117, 9) }));
    EXPECT_FALSE (live.getSampleButton (9).getToggleState());

    // The first and the last slot are the used ones, so that a report read one place off shows at
    // either end.
    std::vector<bool> used (64, false);
    used[0] = used[63] = true;
    const auto textColour = [&] (int i)
    { return live.getSampleButton (i).findColour (juce::TextButton::textColourOffId).getARGB(); };

    rig.choose (LiveMode::trigger);
    // Read after the change of mode, so that only the report could make a difference.
    const auto before = textColour (1);
    rig.fromInstrument (SimulatedDumps::rhythmSampleSlots (100, used));
    EXPECT_EQ (textColour (1), before) << "a report outside the sample grid changes nothing";

    rig.choose (LiveMode::sampleGrid);
    // The report has to come again, as the one outside the grid was dropped and not kept for
    // later. Used slots turn white, empty ones grey.
    rig.fromInstrument (SimulatedDumps::rhythmSampleSlots (100, used));
    EXPECT_EQ (textColour (0), 0xffffffffu);
    EXPECT_EQ (textColour (63), 0xffffffffu);
    EXPECT_EQ (textColour (1), 0xff707070u);
}

TEST (TovinRhythmLiveSection, LargeAndSmallLayoutsPlaceTheGrids)
{
    LiveRig rig;
    auto& live = rig.live();
    using Bounds = juce::Rectangle<int>;
    live.setBounds (0, 0, 1200, 700);
    // The mode buttons fill a column from 24 down to the bottom edge, 584 + 116 = 700, and the
    // pads begin where it ends, at 109 + 164 = 273.
    EXPECT_EQ (live.getModeButton (LiveMode::sampleGrid).getBounds(), Bounds (109, 24, 164, 112));
    EXPECT_EQ (live.getModeButton (LiveMode::fills).getBounds(), Bounds (109, 584, 164, 116));
    EXPECT_EQ (live.getPatternButton (0).getBounds(), Bounds (273, 24, 218, 169));
    // CLEAR sits where the four middle pads meet: 273 + 2 * 218 = 709 across and 24 + 2 * 169 =
    // 362 down, less half its size of 72, gives 673 and 326.
    EXPECT_EQ (live.getClearButton().getBounds(), Bounds (673, 326, 72, 72));

    // Has to exist before the bounds are set, since setting them is what lays the section out
    // again.
    SmallScreen small;
    live.setBounds (0, 0, 480, 260);
    EXPECT_EQ (live.getModeButton (LiveMode::sampleGrid).getButtonText(), "GRID");
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ (live.getSampleButton (row * 8).getHeight(), 20) << row;
    EXPECT_TRUE (live.getStepLabel (0).getBounds().isEmpty());
}

TEST (TovinRhythmLiveSection, TheStepRulerHeadsOnlyAGridWhoseColumnsAreItsSteps)
{
    LiveRig rig;
    auto& live = rig.live();
    live.setBounds (0, 0, 1440, 810);
    // True as soon as one label shows, so a false answer means that all sixteen are hidden.
    const auto rulerShown = [&]
    {
        for (int step = 0; step < 16; ++step)
            if (live.getStepLabel (step).isVisible())
                return true;
        return false;
    };

    // Eight sample columns and four pattern columns: sixteen step numbers over them would lie.
    for (const auto mode : { LiveMode::sampleGrid, LiveMode::trigger, LiveMode::chain, LiveMode::fills,
                             LiveMode::follow, LiveMode::sampleGrid })
    {
        rig.choose (mode);
        // Fills stands in the middle of the modes, so the ruler must both appear for it and go
        // away after it.
        EXPECT_EQ (rulerShown(), mode == LiveMode::fills) << (int) mode;
    }

    rig.choose (LiveMode::fills);
    auto& row = live.getFillGrid().getRow (0);
    for (int step = 0; step < 16; ++step)
    {
        const auto number = live.getStepLabel (step).getBounds();
        // The buttons' bounds are relative to their row, so they are converted to the live
        // section's coordinates before they are compared. One pixel is left for rounding.
        const auto column = live.getLocalArea (&row, row.getStepButton (step).getBounds());
        EXPECT_NEAR (number.getX(), column.getX(), 1) << "step " << step + 1;
        EXPECT_NEAR (number.getRight(), column.getRight(), 1) << "step " << step + 1;
    }
}
