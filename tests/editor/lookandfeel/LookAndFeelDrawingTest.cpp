/*
 * Checks what the look-and-feels draw and how they lay out text and controls. Most drawing tests
 * paint through a juce::Graphics onto a RecordingContext, then ask it for the fills made in one
 * colour and of one kind and compare their number or bounds. This works only while the colours
 * looked for are distinct, so several tests set loud reds and greens on the component first. Other
 * tests call the measuring and caption functions directly, or compare label snapshots pixel by
 * pixel. One process-wide setting, the font's default minimum horizontal scale, is changed along
 * the way and put back.
 */
#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/ButtonCaption.h"
#include "editor/lookandfeel/CaptionLines.h"
#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "tests/editor/lookandfeel/LookAndFeelChecks.h"

#include <gtest/gtest.h>

namespace
{
using namespace LookAndFeelChecks;
using juce::Colour;

TEST (LookAndFeelDrawing, PopupItemsAndSeparatorsAreOneAndAHalfFontsHigh)
{
    ZelkaLookAndFeel zelka;
    TovinSynth2LookAndFeel synth2;

    for (auto* laf : { (juce::LookAndFeel*) &zelka, (juce::LookAndFeel*) &synth2 })
        for (auto separator : { false, true })
        {
            // Width is passed by reference, and 123 is a marker that must come back untouched. The
            // 30 offered as standard height must have no influence.
            int width = 123, height = 0;
            laf->getIdealPopupMenuItemSize ("Item", separator, 30, width, height);
            EXPECT_EQ (height, 22);
            EXPECT_EQ (width, 123);
        }

    // The font is a member that is read at each call, so a later change counts. 21 * 1.5 = 31.5
    // has to give 31, which shows that the fraction is dropped and not rounded.
    zelka.font.setHeight (21.0f);
    int width = 0, height = 0;
    zelka.getIdealPopupMenuItemSize ("Item", false, 30, width, height);
    EXPECT_EQ (height, 31);
}

TEST (LookAndFeelDrawing, FileBrowserBandsLeaveNoMargins)
{
    // 245 / 12 = 20 rows for the path row and the file-name row, the list between them.
    DravikLookAndFeel laf;
    expectFileBrowserStrips (laf, 20);
}

TEST (LookAndFeelDrawing, ComboTextFillsTheBoxLeftOfItsArrowAndStopsSqueezingFittedText)
{
    // Starts from a value other than 1.0, so the check below can tell that the look or its layout
    // of the box has changed it.
    juce::Font::setDefaultMinimumHorizontalScaleFactor (0.7f);
    {
        WendraLookAndFeel laf;
        juce::ComboBox box;
        box.setLookAndFeel (&laf);
        // The arrow takes a 24 by 24 square of the 140 by 24 box, which leaves 116 pixels. One
        // pixel off each side makes the label 114 by 22 at (1, 1).
        box.setBounds (0, 0, 140, 24);

        // The box creates this label itself, so it has to be searched for among the children, and
        // the search may find nothing.
        auto* label = findChild<juce::Label> (box);
        ASSERT_NE (label, nullptr);
        // The arrow's strip is the box's height square at its right end.
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (1, 1, 114, 22));
        EXPECT_EQ (label->getFont().getTypefaceName(), "WendraFont");
        EXPECT_EQ (juce::Font::getDefaultMinimumHorizontalScaleFactor(), 1.0f);
        box.setLookAndFeel (nullptr);
    }
    // The setting belongs to the whole process, so tests that run later would otherwise inherit
    // 1.0.
    juce::Font::setDefaultMinimumHorizontalScaleFactor (0.7f);
}

TEST (LookAndFeelDrawing, ComboTextWhenNothingIsChosenReadsOnEveryGround)
{
    WendraLookAndFeel wendra;
    TovinSynth2LookAndFeel synth2;
    ZelkaLookAndFeel zelka;
    DravikLookAndFeel dravik;
    // The table holds references to the looks above, which therefore have to outlive it. Dravik
    // appears twice because its text must be readable on charcoal as well as on blue.
    const struct
    {
        const char* where;
        juce::LookAndFeel& laf;
        juce::uint32 ground;
    } cases[] = {
        { "Wendra grey", wendra, 0xff373737 },   { "2.0 grey", synth2, 0xff373737 },
        { "Zelka charcoal", zelka, 0xff272727 }, { "Dravik charcoal", dravik, 0xff272727 },
        { "Dravik blue", dravik, 0xff205a8d },
    };
    for (const auto& c : cases)
    {
        juce::Component page;
        page.setLookAndFeel (&c.laf);
        page.setBounds (0, 0, 160, 40);
        // The box gets no look of its own and finds the page's through its parent.
        juce::ComboBox box;
        box.setTextWhenNothingSelected ("SELECT SRC");
        // Set on the box itself, so the ground under test replaces the background from the look's
        // table.
        box.setColour (juce::ComboBox::backgroundColourId, Colour (c.ground));
        box.setBounds (10, 8, 140, 24);
        page.addAndMakeVisible (box);

        LayoutCheck::expectSoundLayout (page, juce::String (c.where));
        page.setLookAndFeel (nullptr);
    }
}

TEST (LookAndFeelDrawing, FileRowsShowSizeAndDateOnlyForFilesInWideRows)
{
    // The program's own row icon, in the unselected grey.
    ZelkaLookAndFeel laf;
    const auto grey = Colour (0xff707070);
    // 450 and 451 lie on either side of the limit: size and date need a row wider than 450 pixels.
    // The 800 pixel row is a directory and shows neither, however wide it is.
    expectFileRows (
        laf,
        { { 450, false, false, false, grey }, { 451, false, false, true, grey }, { 800, true, false, false, grey } });
}

TEST (LookAndFeelDrawing, ScrollBarThumbBrightensUnderTheMouseAndVanishesWhenEmpty)
{
    // The keyboard picture, in the track colour, always.
    DravikLookAndFeel laf;
    // The thumb's alpha rises from 0x50 (80) at rest to 0x68 (104) under the mouse, a factor of
    // 1.3. A thumb of size 0 must leave no fill behind.
    expectScrollbars (laf, Colour (0x505d7080), Colour (0xff272727),
                      { { false, 40, false, 0x50 }, { true, 40, true, 0x68 }, { false, 0, false, 0 } });
}

TEST (LookAndFeelDrawing, RotaryValueArcNeedsAnEnabledSliderButTheThumbDoesNot)
{
    ZelkaLookAndFeel laf;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&laf);
    slider.setColour (juce::Slider::rotarySliderFillColourId, Colour (0xff00ff00));
    slider.setColour (juce::Slider::thumbColourId, Colour (0xffff0000));

    for (auto enabled : { true, false })
    {
        slider.setEnabled (enabled);
        // A new context for each round, otherwise the fills of the enabled round would be counted
        // again in the disabled one.
        RecordingContext context;
        juce::Graphics g (context);
        // Position 0.5 between -2.4 and 2.4 is angle 0, so the value arc has a real length to
        // draw. At position 0 it would have none, and the enabled case would prove little.
        laf.drawRotarySlider (g, 0, 0, 60, 60, 0.5f, -2.4f, 2.4f, slider);
        EXPECT_EQ (context.fillsIn (Colour (0xff00ff00), Kind::path).size(), enabled ? 1u : 0u);
        EXPECT_EQ (context.fillsIn (Colour (0xffff0000), Kind::path).size(), 1u);
    }
    slider.setLookAndFeel (nullptr);
}

TEST (LookAndFeelDrawing, RangeSlidersDrawPointersAndOnlyThreeValueKeepsTheRoundThumb)
{
    TovinSynth2LookAndFeel laf;
    juce::Slider slider;
    slider.setLookAndFeel (&laf);
    slider.setColour (juce::Slider::thumbColourId, Colour (0xffff0000));

    // Two-value styles draw a pointer for each end and no round thumb, three-value styles add the
    // thumb to the two pointers, and a plain linear slider has the thumb alone: 2, 3 and 1 shapes.
    const struct
    {
        juce::Slider::SliderStyle style;
        size_t thumbShapes;
    } cases[] = { { juce::Slider::TwoValueHorizontal, 2 },
                  { juce::Slider::ThreeValueHorizontal, 3 },
                  { juce::Slider::LinearHorizontal, 1 },
                  { juce::Slider::ThreeValueVertical, 3 } };

    for (const auto& c : cases)
    {
        // The style is set on the slider as well as passed to the call, so the drawing code sees
        // the same one whichever it consults.
        slider.setSliderStyle (c.style);
        RecordingContext context;
        juce::Graphics g (context);
        // The last three numbers are pixel positions of the value, the minimum and the maximum.
        // They are reused for the vertical style, since only the number of shapes is checked and
        // not where they land.
        laf.drawLinearSlider (g, 0, 0, 200, 40, 100.0f, 50.0f, 150.0f, c.style, slider);
        EXPECT_EQ (context.fillsIn (Colour (0xffff0000), Kind::path).size(), c.thumbShapes) << (int) c.style;
    }
    slider.setLookAndFeel (nullptr);
}

TEST (LookAndFeelDrawing, BarVariantsFrameAndFill)
{
    DravikLookAndFeel laf;
    juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&laf);
    const auto frame = Colour (0xff1c3f88), fill = Colour (0xfff7e7dd);
    // Differs from the look's fill colour, so the two variants can be told apart: "UPD" must
    // ignore this track colour, while "MID" uses it for its bar.
    slider.setColour (juce::Slider::trackColourId, Colour (0xff00ff00));

    {
        // "UPD": no frame, a solid bar in the fill colour over the full height.
        slider.setComponentID ("UPD");
        RecordingContext context;
        juce::Graphics g (context);
        laf.drawLinearSlider (g, 0, 0, 200, 20, 80.0f, 0, 0, juce::Slider::LinearBar, slider);
        EXPECT_TRUE (context.fillsIn (frame, Kind::rect).empty());
        const auto bars = context.fillsIn (fill, Kind::rect);
        // Stops the test here if nothing was recorded, because front() on an empty list is
        // undefined.
        ASSERT_FALSE (bars.empty());
        EXPECT_EQ (bars.front().bounds, juce::Rectangle<float> (0, 0, 80, 20));
    }
    {
        // "MID" exactly at the middle: an empty bar, but still the value line and the half-frame.
        slider.setComponentID ("MID");
        RecordingContext context;
        juce::Graphics g (context);
        laf.drawLinearSlider (g, 0, 0, 200, 20, 100.0f, 0, 0, juce::Slider::LinearBar, slider);
        // Passes both when no bar is recorded and when one without area is; position 100 is the
        // exact middle of the 200 pixel width.
        for (const auto& bar : context.fillsIn (Colour (0xff00ff00), Kind::rect))
            EXPECT_TRUE (bar.bounds.isEmpty());
        EXPECT_FALSE (context.fillsIn (fill, Kind::path).empty());
        // The half-frame ends at (x - 2) + round ((width + 4) / 2).
        const auto edges = context.fillsIn (frame, Kind::rect);
        // With x = 0 and width = 200 this is -2 + 204 / 2 = 100.
        EXPECT_TRUE (
            std::any_of (edges.begin(), edges.end(), [] (const auto& e) { return e.bounds.getRight() == 100.0f; }));
    }
}

TEST (LookAndFeelDrawing, ButtonFramesAndTinyButtons)
{
    TovinSynth2LookAndFeel synth2;
    TovinGlobalLookAndFeel global;
    juce::TextButton button ("Go");

    // A one pixel button has no room for a frame and must not get one; at 40 pixels there is
    // exactly one.
    const struct
    {
        juce::LookAndFeel* laf;
        int size;
        Colour frame;
        size_t frames;
    } cases[] = { { &synth2, 40, Colour (0xff474747), 1 },
                  { &synth2, 1, Colour (0xff474747), 0 },
                  { &global, 40, Colour (0xff505050), 1 },
                  { &global, 1, Colour (0xff505050), 0 } };

    for (const auto& c : cases)
    {
        button.setSize (c.size, c.size);
        RecordingContext context;
        juce::Graphics g (context);
        c.laf->drawButtonBackground (g, button, Colour (0xff373737), false, false);
        // JUCE turns a stroked path into a filled one, so an outline is looked for among the path
        // fills.
        EXPECT_EQ (context.fillsIn (c.frame, Kind::path).size(), c.frames) << c.size;
    }
}

TEST (LookAndFeelDrawing, CaptionIndentsShrinkOnConnectedEdgesAndNarrowButtons)
{
    // The first three rows fit the smaller of cap and 2 + corner / 2, with corner / 4 on a
    // connected edge, in whole numbers: 2 + 10 / 2 = 7, 2 + 10 / 4 = 4, and 5 where the cap is
    // below 2 + 20 / 2 = 12. On narrow buttons the 7 and the 4 shrink to 1 and 0.
    const struct
    {
        int cap, corner;
        bool connected, narrow;
        int expected;
    } cases[] = { { 9, 10, false, false, 7 },
                  { 9, 10, true, false, 4 },
                  { 5, 20, false, false, 5 },
                  { 9, 10, false, true, 1 },
                  { 9, 10, true, true, 0 } };

    for (const auto& c : cases)
        EXPECT_EQ (ButtonCaption::sideIndent (c.cap, c.corner, c.connected, c.narrow), c.expected);
}

TEST (LookAndFeelDrawing, CaptionsKeepWholeWordsAndShrinkOnlyWhereAWordCannotFitSqueezed)
{
    const juce::Font font (14.0f);
    // Text may be squeezed to 70 % of its natural width before anything else gives way, so this is
    // the narrowest width in which it still fits at full height.
    const auto squeezedWidth = [&font] (const juce::String& text) { return font.getStringWidthFloat (text) * 0.7f; };
    const auto widestOf = [&] (const juce::String& a, const juce::String& b)
    { return juce::jmax (squeezedWidth (a), squeezedWidth (b)); };

    // Widths are measured from the font and not written as pixels, so the rows hold for whichever
    // typeface is found. In the "M M M M" row the height stays 14 although the last line is too
    // wide: only single words decide the size. The shrunken heights are 14 * 0.8 = 11.2 and, at
    // the lower limit, 14 * 0.6 = 8.4.
    const struct
    {
        const char* caption;
        float width;
        int maxLines;
        float expectedHeight;
        juce::StringArray expectedLines;
    } cases[] = {
        { "CONTROLLER", squeezedWidth ("CONTROLLER"), 2, 14.0f, { "CONTROLLER" } },           // fits squeezed: as it is
        { "SETTINGS PAGE", widestOf ("SETTINGS", "PAGE"), 3, 14.0f, { "SETTINGS", "PAGE" } }, // never "SET / TINGS"
        { "DIN MIDI IN FILTERS", squeezedWidth ("DIN MIDI IN"), 3, 14.0f, { "DIN MIDI IN", "FILTERS" } },
        { "M M M M", squeezedWidth ("M"), 2, 14.0f, { "M", "M M M" } }, // the last line takes the rest
        { "CONTROLLER", squeezedWidth ("CONTROLLER") * 0.8f, 2, 11.2f, { "CONTROLLER" } }, // smaller until it fits
        { "SEQUENCER", squeezedWidth ("SEQUENCER") * 0.3f, 2, 8.4f, { "SEQUENCER" } },     // never below 60 %
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.caption);
        // The size is settled first and the lines are then broken with the fitted font; breaking
        // them with the original one would measure words at the wrong size.
        const auto fitted = CaptionLines::fontFitting (font, c.caption, c.width);
        EXPECT_NEAR (fitted.getHeight(), c.expectedHeight, 0.01f);
        EXPECT_EQ (CaptionLines::linesOf (fitted, c.caption, c.width, c.maxLines), c.expectedLines);
    }
}

TEST (LookAndFeelDrawing, AKeptCaptionShowsEveryChangeOfWhatItIsLaidOutFrom)
{
    // A label keeps its laid-out caption between paints: after each change it must look as a
    // label made with the change from the start.
    ZelkaLookAndFeel zelka;
    const auto madeLabel = [&zelka] (const std::function<void (juce::Label&)>& setUp)
    {
        auto label = std::make_unique<juce::Label>();
        label->setLookAndFeel (&zelka);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        label->setText ("FILTER CUTOFF", juce::dontSendNotification);
        label->setBounds (0, 0, 90, 40);
        setUp (*label);
        return label;
    };
    // Each change is applied both to a label that has already been painted and to a new one, so
    // anything added to what a caption is laid out from needs a row here.
    const std::vector<std::pair<const char*, std::function<void (juce::Label&)>>> changes {
        { "text", [] (juce::Label& l) { l.setText ("RESONANCE", juce::dontSendNotification); } },
        { "size", [] (juce::Label& l) { l.setSize (45, 40); } },
        { "font", [] (juce::Label& l) { l.setFont (juce::Font (22.0f)); } },
        { "justification", [] (juce::Label& l) { l.setJustificationType (juce::Justification::topLeft); } },
        { "squeeze", [] (juce::Label& l) { l.setMinimumHorizontalScale (1.0f); } },
    };

    for (const auto& [what, change] : changes)
    {
        auto kept = madeLabel ([] (juce::Label&) {});
        // This first paint matters: it makes the label lay out and keep its caption, so the change
        // below meets a kept layout and not an empty one.
        const auto before = snapshotOf (*kept);
        change (*kept);
        const auto after = snapshotOf (*kept);
        // Guards the next check: if a change made no visible difference, a stale caption would
        // match the new label as well.
        EXPECT_FALSE (samePixels (after, before)) << what << ": the change shows";
        EXPECT_TRUE (samePixels (after, snapshotOf (*madeLabel (change)))) << what;
    }
}

TEST (LookAndFeelDrawing, GlobalVerticalMidBarFillsTowardsTheMiddle)
{
    TovinGlobalLookAndFeel laf;
    juce::Slider slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&laf);
    slider.setComponentID ("MID");
    const auto track = Colour (0xff2a2a2a);

    // The middle of the 100 pixel height is 50. A value at 20 fills from 20 down to 50, and one at
    // 80 fills from 50 down to 80, so both bars are 30 high but start at different ends.
    const struct
    {
        float position;
        juce::Rectangle<float> bar;
    } cases[] = { { 20.0f, { 0, 20, 30, 30 } }, { 80.0f, { 0, 50, 30, 30 } } };

    for (const auto& c : cases)
    {
        RecordingContext context;
        juce::Graphics g (context);
        laf.drawLinearSlider (g, 0, 0, 30, 100, c.position, 0, 0, juce::Slider::LinearBarVertical, slider);
        const auto bars = context.fillsIn (track, Kind::rect);
        ASSERT_FALSE (bars.empty());
        EXPECT_EQ (bars.front().bounds, c.bar);
    }
}

TEST (LookAndFeelDrawing, GlobalComboArrowsFadeWhenDisabled)
{
    TovinGlobalLookAndFeel laf;
    juce::ComboBox box;
    box.setColour (juce::ComboBox::arrowColourId, Colour (0xffffffff));

    for (auto enabled : { true, false })
    {
        box.setEnabled (enabled);
        RecordingContext context;
        juce::Graphics g (context);
        laf.drawComboBox (g, 100, 20, false, 80, 0, 20, 20, box);
        // The opaque white arrow colour keeps its full alpha when enabled and drops to 30 % when
        // disabled. One filled path is expected in either state, so a disabled box still shows its
        // arrows.
        EXPECT_EQ (context.fillsIn (Colour (0xffffffff).withMultipliedAlpha (enabled ? 1.0f : 0.3f), Kind::path).size(),
                   1u);
    }
}

TEST (LookAndFeelDrawing, GlobalProgressBarFillsItsShareOfTheBar)
{
    TovinGlobalLookAndFeel laf;
    // The progress bar keeps a reference to this variable, so it has to be declared first and
    // outlive the bar.
    double progress = 0.5;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (&laf);
    const auto white = Colour (0xffffffff);

    RecordingContext context;
    juce::Graphics g (context);
    laf.drawProgressBar (g, bar, 200, 30, 0.5, "50%");

    // The outline's four edges and the fill share the colour; the fill is the one tall rectangle
    // inset by 1.5 pixels.
    float outlineWidth = 0, fillWidth = 0;
    // The one pixel high rectangles are the top and bottom edges, whose width is that of the whole
    // outline. The fill is recognised by its top at 6.5, which is the outline's top at 5 plus the
    // 1.5 inset.
    for (const auto& r : context.fillsIn (white, Kind::rect))
    {
        if (r.bounds.getHeight() == 1.0f)
            outlineWidth = juce::jmax (outlineWidth, r.bounds.getWidth());
        else if (r.bounds.getY() == 6.5f)
            fillWidth = r.bounds.getWidth();
    }
    // With no outline found, the width expected below would be (0 - 3) * 0.5 = -1.5, and the
    // comparison would mean nothing.
    ASSERT_GT (outlineWidth, 0.0f);
    // The 3 is the inset of 1.5 on both sides, and 0.5 is the progress: an outline 100 wide would
    // hold a fill of 48.5.
    EXPECT_FLOAT_EQ (fillWidth, (outlineWidth - 3.0f) * 0.5f);
}
} // namespace
