// The first Tovin synthesizer's look and the rhythm machine's look: their colour tables, button
// colour rules, fonts, stated geometry and drawing, asserted through a recording context.

#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "support/gui/FrameworkLook.h"
#include "tests/editor/lookandfeel/LookAndFeelChecks.h"

#include <gtest/gtest.h>

namespace
{
using namespace LookAndFeelChecks;
using juce::Colour;
using namespace AppColourIds;

TEST (TovinLooks, ColourTablesThroughFindColour)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;

    // Values are ARGB with alpha in the top byte, so 0x70005586 is a thumb at 112/255, about 44
    // percent opacity.
    expectColours (tovin, { { juce::TextButton::buttonColourId, 0xff001c2d },
                            { juce::TextButton::textColourOnId, 0xff001c2d },
                            { juce::ScrollBar::backgroundColourId, 0xddffffff },
                            { juce::ScrollBar::thumbColourId, 0x70005586 },
                            { juce::PopupMenu::highlightedBackgroundColourId, 0xff001c2d },
                            { buttonOnInkColourId, 0xff04283d },
                            { boxActiveColourId, 0xffffffff },
                            { editorBackgroundColourId, 0xff4b5966 } });

    // The entries of 0x00000000 are expectations too: the look has to yield transparent for these
    // ids rather than some opaque framework colour.
    expectColours (rhythm, { { juce::Slider::trackColourId, 0x30f47b20 },
                             { juce::Slider::textBoxOutlineColourId, 0x00000000 },
                             { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xfff47b20 },
                             { juce::Label::backgroundColourId, 0xff000000 },
                             { juce::TextEditor::highlightedTextColourId, 0xfff0f0f0 },
                             { boxActiveColourId, 0xfff47b20 },
                             { juce::TextButton::textColourOnId, 0xff1a1a1a },
                             { buttonOnInkColourId, 0xff1a1a1a },
                             { boxActiveTextColourId, 0xff1a1a1a },
                             { editorBackgroundColourId, 0xffffffff },
                             { juce::ScrollBar::backgroundColourId, 0x00000000 },
                             { juce::AlertWindow::backgroundColourId, 0xff000000 } });

    // What a table leaves out keeps the framework look's colour; neither sets the slot colours.
    FrameworkLook<> plain;
    // Compared with a live framework look instead of a literal, so the check holds whatever colour
    // the framework uses.
    EXPECT_EQ (tovin.findColour (juce::Slider::rotarySliderFillColourId),
               plain.findColour (juce::Slider::rotarySliderFillColourId));
    EXPECT_EQ (tovin.findColour (juce::ComboBox::outlineColourId), plain.findColour (juce::ComboBox::outlineColourId));
    // Asks isColourSpecified() because findColour() on a look raises a JUCE assertion for an id
    // that was not set.
    EXPECT_FALSE (tovin.isColourSpecified (extraTextColourId));
    EXPECT_FALSE (rhythm.isColourSpecified (noteSlot1ColourId));
}

TEST (TovinLooks, ButtonColourRules)
{
    TovinLookAndFeel tovin;
    // The first column is the colour going in, the last the colour expected back. Either of the
    // last two flags swaps 0xff001c2d and 0xff04283d, and white goes to 0xff001c2d. With the first
    // flag set the colour comes back unchanged, even with the other two set as well.
    expectButtonRules (tovin, { { 0xff001c2d, false, false, false, 0xff001c2d },
                                { 0xff001c2d, false, true, false, 0xff04283d },
                                { 0xff001c2d, false, false, true, 0xff04283d },
                                { 0xff04283d, false, true, false, 0xff001c2d },
                                { 0xffffffff, false, false, true, 0xff001c2d },
                                { 0xff001c2d, true, true, true, 0xff001c2d } });

    TovinRhythmLookAndFeel rhythm;
    // The third flag outranks the second: 0xff1a1a1a turns to 0xff2a2a2a with the second alone but
    // to black with both. The orange and the fully transparent colour pass through unchanged with
    // both set, and so does 0xff1a1a1a once the first flag is set.
    expectButtonRules (rhythm, { { 0xff1a1a1a, false, false, false, 0xff1a1a1a },
                                 { 0xff1a1a1a, false, true, false, 0xff2a2a2a },
                                 { 0xff1a1a1a, false, true, true, 0xff000000 },
                                 { 0xff404040, false, true, false, 0xff1a1a1a },
                                 { 0xff404040, false, false, true, 0xff2a2a2a },
                                 { 0xfff47b20, false, true, true, 0xfff47b20 },
                                 { 0x00000000, false, true, true, 0x00000000 },
                                 { 0xff1a1a1a, true, true, true, 0xff1a1a1a } });
}

TEST (TovinLooks, ButtonsAreFramedSquaresInEachLooksFrameColour)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;
    // Overriding the id with a green shows that the frame colour is looked up when drawing; a
    // colour fixed in the drawing code would fail the last check below.
    rhythm.setColour (frameLineColourId, Colour (0xff00ff00));

    const struct
    {
        juce::LookAndFeel* laf;
        Colour frame;
    } cases[] = { { &tovin, Colour (0xff005586) }, { &rhythm, Colour (0xff00ff00) } };

    for (const auto& c : cases)
    {
        juce::TextButton button ("Go");
        button.setSize (60, 30);
        // The context is declared before the Graphics that refers to it, so it outlives it. A new
        // one per case keeps the earlier case's fills out of the counts.
        RecordingContext context;
        juce::Graphics g (context);
        c.laf->drawButtonBackground (g, button, Colour (0xff123456), false, false);

        const auto fills = context.fillsIn (Colour (0xff123456), Kind::path);
        ASSERT_EQ (fills.size(), 1u);
        // The 60 by 30 button is inset by half a pixel on each side, giving 59 by 29. A 1-pixel
        // stroke centred on that edge then covers whole pixels, from 0 to 1 at the left.
        EXPECT_EQ (fills.front().bounds, juce::Rectangle<float> (0.5f, 0.5f, 59.0f, 29.0f));
        EXPECT_EQ (context.fillsIn (c.frame, Kind::path).size(), 1u);
    }
}

TEST (TovinLooks, FontsByComponentAndName)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;
    juce::TextButton button;
    juce::Label label;
    label.setFont (juce::Font (30.0f));
    juce::ComboBox box;

    // Two heights per look show that the font stops growing with the button: 20 pixels gives 10 in
    // both, but 40 gives 14 and 15 where a plain half would give 20.
    const struct
    {
        juce::LookAndFeel* laf;
        int buttonHeight;
        float expected;
    } buttonCases[] = { { &tovin, 20, 10.0f }, { &tovin, 40, 14.0f }, { &rhythm, 20, 10.0f }, { &rhythm, 40, 15.0f } };

    for (const auto& c : buttonCases)
    {
        const auto font = c.laf->getTextButtonFont (button, c.buttonHeight);
        EXPECT_EQ (font.getHeight(), c.expected) << c.buttonHeight;
        EXPECT_EQ (font.getTypefaceName(), "TovinFont");
    }

    // Under the family name, both looks keep a label's own font: the controls and pages size
    // their captions to their cells.
    for (auto* laf : { (juce::LookAndFeel*) &tovin, (juce::LookAndFeel*) &rhythm })
    {
        // The label's 30 is twice the largest button font, so a look that limited label fonts in
        // the same way would be caught here.
        EXPECT_EQ (laf->getLabelFont (label).getHeight(), 30.0f);
        EXPECT_EQ (laf->getLabelFont (label).getTypefaceName(), "TovinFont");
    }

    // The casts give both list elements one type; without them the braced list of two different
    // pointer types would not compile.
    for (auto* laf : { (juce::LookAndFeel*) &tovin, (juce::LookAndFeel*) &rhythm })
    {

        // A box of 40 gives a quarter of its height, 10. At 100 a quarter would be 25, so the
        // expected 15 shows an upper limit.
        for (auto [height, expected] : { std::pair { 40, 10.0f }, std::pair { 100, 15.0f } })
        {
            box.setSize (100, height);
            const auto font = laf->getComboBoxFont (box);
            EXPECT_EQ (font.getHeight(), expected);
            // 0.9 has no exact binary form, hence the tolerant comparison; the whole-number
            // heights can be compared exactly.
            EXPECT_FLOAT_EQ (font.getHorizontalScale(), 0.9f);
            EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        }

        // Both keep the framework's 17-pixel menu font.
        EXPECT_EQ (laf->getPopupMenuFont().getHeight(), 17.0f);
        // Every face asked of the look itself is the embedded one.
        EXPECT_EQ (laf->getTypefaceForFont (juce::Font (12.0f))->getName(),
                   laf->getTypefaceForFont (juce::Font ("Other", 20.0f, juce::Font::bold))->getName());
    }
}

TEST (TovinLooks, PopupRowsHaveAnIconColumnOfFourTenthsAndOnlyTheRhythmLookShrinksTheFont)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;

    // The numbers agree with four tenths of the row height less 2 pixels. A 32-pixel row gives 0.4
    // * 30 = 12 for both column and rhythm font. A 20-pixel row gives 0.4 * 18 = 7.2, cut to 7 for
    // the column but kept as 7.2 for the font. The Tovin look stays at 17.
    const struct
    {
        juce::LookAndFeel* laf;
        int rowHeight;
        float iconColumn, fontHeight;
    } cases[] = { { &tovin, 32, 12.0f, 17.0f }, { &rhythm, 32, 12.0f, 12.0f }, { &rhythm, 20, 7.0f, 7.2f } };

    for (const auto& c : cases)
    {
        FontRecordingContext context (300, 40);
        juce::Graphics g (context);
        // Of the flags, the second (active) and fourth (ticked) are set, so the row draws a tick
        // and its text at full strength.
        c.laf->drawPopupMenuItem (g, { 0, 0, 200, c.rowHeight }, false, true, false, true, false, "Item", "", nullptr,
                                  nullptr);

        // The tick fills the icon column (from x 6) less a fifth of its width on each side.
        const auto ticks = context.fillsIn (Colour (0xffffffff), Kind::path);
        ASSERT_EQ (ticks.size(), 1u);
        // For a 12-pixel column the tick must lie between x 8.4 and 15.6, for a 7-pixel one
        // between 7.4 and 11.6. These are limits, not exact edges, since a tick that keeps its
        // proportions may be narrower than its space.
        EXPECT_GE (ticks.front().bounds.getX(), 6.0f + c.iconColumn / 5.0f - 0.01f);
        EXPECT_LE (ticks.front().bounds.getRight(), 6.0f + c.iconColumn * 0.8f + 0.01f);

        // A fatal assertion, because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE (context.glyphHeights.empty());
        EXPECT_FLOAT_EQ (context.glyphHeights.front(), c.fontHeight) << c.rowHeight;
    }
}

TEST (TovinLooks, PopupBackgroundsAreOutlinedInTheirFrameColour)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;
    // The rhythm look is given a green so that the check proves which id its frame is read from;
    // the Tovin look is checked with its own colour.
    rhythm.setColour (juce::ComboBox::outlineColourId, Colour (0xff00ff00));

    for (auto [laf, frame] : { std::pair<juce::LookAndFeel*, Colour> { &tovin, Colour (0xff005586) },
                               std::pair<juce::LookAndFeel*, Colour> { &rhythm, Colour (0xff00ff00) } })
    {
        RecordingContext context (100, 100);
        juce::Graphics g (context);
        laf->drawPopupMenuBackground (g, 100, 100);
        // Four rectangles are the four edges of one outline, which the context records separately.
        EXPECT_EQ (context.fillsIn (frame, Kind::rect).size(), 4u);
    }
}

TEST (TovinLooks, ComboArrowsKeepTheOutlineWhenFocusedAndFadeWhenDisabled)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;
    const auto arrow = Colour (0xffff00ff), outline = Colour (0xff00ff00);

    // Both arrow areas are centred on (90, 10), the middle of the 20 by 20 button that starts at x
    // 80: 88 + 4 / 2 and 86 + 8 / 2 are both 90. The looks differ only in size, 4 by 6 against 8
    // by 10.
    const struct
    {
        juce::LookAndFeel* laf;
        juce::Rectangle<float> arrows;
    } cases[] = { { &tovin, { 88.0f, 7.0f, 4.0f, 6.0f } }, { &rhythm, { 86.0f, 5.0f, 8.0f, 10.0f } } };

    for (const auto& c : cases)
        for (auto enabled : { true, false })
        {
            juce::ComboBox box;
            box.setColour (juce::ComboBox::arrowColourId, arrow);
            box.setColour (juce::ComboBox::outlineColourId, outline);
            box.setEnabled (enabled);

            RecordingContext context;
            juce::Graphics g (context);
            c.laf->drawComboBox (g, 100, 20, false, 80, 0, 20, 20, box);

            // Both arrows are expected in a single path, so the bounds span the pair. Matching is
            // exact, so the expected faded colour is made with withMultipliedAlpha(), which leaves
            // the rounding of the alpha to JUCE.
            const auto triangles = context.fillsIn (arrow.withMultipliedAlpha (enabled ? 1.0f : 0.3f), Kind::path);
            ASSERT_EQ (triangles.size(), 1u);
            EXPECT_EQ (triangles.front().bounds, c.arrows);
            // Runs for the enabled and the disabled box alike: the outline keeps its full colour
            // while the arrow fades.
            EXPECT_EQ (context.fillsIn (outline, Kind::rect).size(), 4u);
        }
}

TEST (TovinLooks, TextEditorsGetTenPixelIndentsAndAFocusAwareOutline)
{
    TovinLookAndFeel laf;
    juce::TextEditor editor;
    // Starting values other than 10 prove that drawing the outline is what changes the indents;
    // the look has no other call here in which to set them.
    editor.setIndents (3, 2);
    editor.setColour (juce::TextEditor::outlineColourId, Colour (0xff00ff00));

    RecordingContext context;
    juce::Graphics g (context);
    laf.drawTextEditorOutline (g, 120, 30, editor);

    EXPECT_EQ (editor.getLeftIndent(), 10);
    EXPECT_EQ (editor.getTopIndent(), 10);
    const auto edges = context.fillsIn (Colour (0xff00ff00), Kind::rect);
    ASSERT_EQ (edges.size(), 4u);
    // The editor has no keyboard focus in this test, so this is the thickness of the unfocused
    // outline.
    EXPECT_EQ (edges.front().bounds.getHeight(), 1.0f);

    // Disabled: no outline, but the indents are still set.
    editor.setIndents (0, 0);
    editor.setEnabled (false);
    // A new context is needed because entries pile up: the four edges of the first drawing would
    // make the emptiness check fail.
    RecordingContext disabled;
    juce::Graphics g2 (disabled);
    laf.drawTextEditorOutline (g2, 120, 30, editor);
    EXPECT_TRUE (disabled.fills.empty());
    EXPECT_EQ (editor.getLeftIndent(), 10);
}

TEST (TovinLooks, KeyboardScrollBarOnlyInTheTovinLook)
{
    TovinLookAndFeel tovin;
    expectScrollbars (tovin, Colour (0x70005586), Colour (0xff04283d),
                      { { false, 40, false, 0x70 }, { true, 40, true, 0x92 }, { false, 0, false, 0 } },
                      [] (const RecordingContext& context)
                      { EXPECT_EQ (context.fillsIn (Colour (0xddffffff), Kind::rect).size(), 1u); });
    juce::ScrollBar bar (false);
    bar.setLookAndFeel (&tovin);
    EXPECT_EQ (tovin.getMinimumScrollbarThumbSize (bar), 5);
    bar.setLookAndFeel (nullptr);

    TovinRhythmLookAndFeel rhythm;
    // rhythm is declared after bar and so is destroyed first. The bar has to be given a null look
    // at the end, or it would still refer to a look that is gone, which JUCE asserts against.
    bar.setLookAndFeel (&rhythm);
    RecordingContext context;
    juce::Graphics g (context);
    rhythm.drawScrollbar (g, bar, 0, 0, 300, 20, false, 10, 40, false, false);
    EXPECT_TRUE (drewIn (context, Colour (0xff1a1a1a)));
    // A picture drawn as a mask would be recorded as Kind::image in the thumb colour. The rhythm
    // look must draw in that colour, but by other means.
    EXPECT_TRUE (context.fillsIn (Colour (0xff1a1a1a), Kind::image).empty());
    bar.setLookAndFeel (nullptr);
}

// position is the pixel position handed to drawLinearSlider(), not a slider value. An empty bar
// means that nothing visible may be filled in the track colour.
struct BarCase
{
    juce::Slider::SliderStyle style;
    const char* id;
    float position;
    juce::Rectangle<float> bar;
};

void expectBars (juce::LookAndFeel& laf, int width, int height, std::initializer_list<BarCase> cases)
{
    const auto track = Colour (0xff00ff00);
    for (const auto& c : cases)
    {
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setComponentID (c.id);
        slider.setColour (juce::Slider::trackColourId, track);

        RecordingContext context;
        juce::Graphics g (context);
        laf.drawLinearSlider (g, 0, 0, width, height, c.position, 0, 0, c.style, slider);
        const auto bars = context.fillsIn (track, Kind::rect);
        // For an empty expectation the size is compared with itself and passes, since the look may
        // draw no bar or one of zero size; the else branch then checks that whatever was recorded
        // is empty. Otherwise exactly one bar is required before front() is read.
        ASSERT_EQ (bars.size(), c.bar.isEmpty() ? bars.size() : 1u) << c.id << " " << c.position;
        if (!c.bar.isEmpty())
        {
            EXPECT_EQ (bars.front().bounds, c.bar) << c.id << " " << c.position;
        }
        else
        {
            for (const auto& bar : bars)
                EXPECT_TRUE (bar.bounds.isEmpty());
        }
    }
}

struct EdgeCase
{
    const char* id;
    size_t rects;
};

/** Draws a bar slider once per component id and counts the rectangles in `colour`, given to the
    slider as `colourId`. */
void expectEdges (juce::LookAndFeel& laf, juce::Slider::SliderStyle style, int width, int height, float position,
                  int colourId, Colour colour, std::initializer_list<EdgeCase> cases)
{
    juce::Slider slider (style, juce::Slider::NoTextBox);
    slider.setColour (colourId, colour);
    for (const auto& c : cases)
    {
        // The slider is reused and only its component id changes, so a difference in count between
        // cases comes from the id alone.
        slider.setComponentID (c.id);
        RecordingContext context;
        juce::Graphics g (context);
        laf.drawLinearSlider (g, 0, 0, width, height, position, 0, 0, style, slider);
        EXPECT_EQ (context.fillsIn (colour, Kind::rect).size(), c.rects) << c.id;
    }
}

TEST (TovinLooks, TovinBarsFillTowardsTheMiddleOnlyWhenCentred)
{
    TovinLookAndFeel laf;
    // With "MID" the bar runs between the position and the middle, y 50: position 20 fills 20 to
    // 50, position 80 fills 50 to 80, and position 50 leaves nothing. Without the id it runs from
    // the position downwards; its height of 81 takes it to y 101, one past the slider, which shows
    // because bounds are noted unclipped.
    expectBars (laf, 30, 100,
                { { juce::Slider::LinearBarVertical, "MID", 20.0f, { 0, 20, 30, 30 } },
                  { juce::Slider::LinearBarVertical, "MID", 80.0f, { 0, 50, 30, 30 } },
                  { juce::Slider::LinearBarVertical, "MID", 50.0f, {} },
                  { juce::Slider::LinearBarVertical, "", 20.0f, { 0, 20, 30, 81 } } });
    // Horizontally the middle is x 100, so position 40 fills 40 to 100, 60 wide. The plain bar
    // grows from the left edge instead, from 0 to 40.
    expectBars (laf, 200, 20,
                { { juce::Slider::LinearBar, "MID", 40.0f, { 40, 0, 60, 20 } },
                  { juce::Slider::LinearBar, "", 40.0f, { 0, 0, 40, 20 } } });

    // The thumb line and, when centred, the middle line: 2-pixel outlines in the thumb colour that
    // cover the 1-pixel lines completely, so each is one filled rectangle.
    expectEdges (laf, juce::Slider::LinearBarVertical, 30, 100, 20.0f, juce::Slider::thumbColourId, Colour (0xffff0000),
                 { { "MID", 2 }, { "", 1 } });
}

TEST (TovinLooks, RhythmBarsFrameInTheOutlineColourAndHaveNoUpdateVariant)
{
    TovinRhythmLookAndFeel laf;
    // The bars are inset by half a pixel at the sides, 30 becoming 29 wide from x 0.5. "UPD" gets
    // the plain bar from 20 to the bottom, 80 high, as this look treats it like any slider that is
    // not centred.
    expectBars (laf, 30, 100,
                { { juce::Slider::LinearBarVertical, "MID", 20.0f, { 0.5f, 20, 29, 30 } },
                  { juce::Slider::LinearBarVertical, "MID", 80.0f, { 0.5f, 50, 29, 30 } },
                  { juce::Slider::LinearBarVertical, "UPD", 20.0f, { 0.5f, 20, 29, 80 } } });

    // An outline counts as four edges, so 8 means two outlines for the centred slider and 4 means
    // one for the plain one.
    expectEdges (laf, juce::Slider::LinearBar, 200, 20, 100.0f, juce::Slider::rotarySliderOutlineColourId,
                 Colour (0xff00ffff), { { "MID", 8 }, { "", 4 } });
}

TEST (TovinLooks, RhythmDialArcStartsAtZeroForBipolarRanges)
{
    TovinRhythmLookAndFeel laf;
    const auto fill = Colour (0xff00ff00);

    // Angles run clockwise from the top, -2.4 to 2.4. In -64 to 63, zero sits at 64/127, about
    // 0.02 radians, and the value 20 at 84/127, about 0.78, so the arc stays right of the centre.
    // In 0 to 127 the arc begins at -2.4 and ends at 20/127, about -1.64, entirely on the left. A
    // disabled slider has no arc.
    const struct
    {
        double minimum, maximum;
        bool enabled;
        bool arcLeftOfCentre; // the arc reaches the lower left start angle
        size_t arcs;
    } cases[] = { { -64, 63, true, false, 1 }, { 0, 127, true, true, 1 }, { 0, 127, false, false, 0 } };

    for (const auto& c : cases)
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        slider.setRange (c.minimum, c.maximum, 1.0);
        slider.setValue (20.0, juce::dontSendNotification);
        slider.setEnabled (c.enabled);
        slider.setColour (juce::Slider::rotarySliderFillColourId, fill);
        slider.setColour (juce::Slider::thumbColourId, Colour (0xffff0000));

        RecordingContext context;
        juce::Graphics g (context);
        const auto position = (float) slider.valueToProportionOfLength (20.0);
        laf.drawRotarySlider (g, 0, 0, 100, 100, position, -2.4f, 2.4f, slider);

        const auto arcs = context.fillsIn (fill, Kind::path);
        ASSERT_EQ (arcs.size(), c.arcs);
        if (c.arcs > 0)
        {
            // The dial's centre is x 50. Testing against 40 leaves room for the thickness of an
            // arc that starts almost straight up and so reaches slightly left of the centre.
            EXPECT_EQ (arcs.front().bounds.getX() < 40.0f, c.arcLeftOfCentre) << c.minimum;
        }
        // The thumb shows whether or not the slider is enabled.
        EXPECT_EQ (context.fillsIn (Colour (0xffff0000), Kind::path).size(), 1u);
    }
}

TEST (TovinLooks, RhythmFileBrowserStripsAreASixthHigh)
{
    TovinRhythmLookAndFeel laf;
    expectFileBrowserStrips (laf, 40);
}

TEST (TovinLooks, RhythmFileRowsShowDetailsOnlyForFilesInWideRows)
{
    TovinRhythmLookAndFeel laf;
    // The widths 450 and 451 pin the limit: details begin above 450. The 800-pixel row is wide
    // enough but is a directory, so it shows none.
    expectFileRows (laf,
                    { { 450, false, false, false, Colour (0xff707070) },
                      { 451, false, true, true, Colour (0xffffffff) },
                      { 800, true, false, false, Colour (0xff707070) } },
                    [] (const FontRecordingContext& context, const FileRowCase& c)
                    {
                        // Both sides are booleans, so this demands the orange highlight on a
                        // selected row and its absence on the others.
                        EXPECT_EQ (context.fillsIn (Colour (0xfff47b20), Kind::rect).empty(), !c.selected);
                        EXPECT_FLOAT_EQ (context.glyphHeights.front(), 12.0f);
                    });
}

TEST (TovinLooks, WindowButtonsByType)
{
    TovinLookAndFeel laf;

    const struct
    {
        int type;
        const char* name;
        juce::uint32 colour;
    } cases[] = { { juce::DocumentWindow::closeButton, "close", 0xffdd1100 },
                  { juce::DocumentWindow::minimiseButton, "minimise", 0xffaa8811 },
                  { juce::DocumentWindow::maximiseButton, "maximise", 0xff119911 } };

    for (const auto& c : cases)
    {
        // The look returns a raw pointer that the caller owns, so it goes straight into a
        // unique_ptr; the cast pointer below is just a view of it.
        std::unique_ptr<juce::Button> made (laf.createDocumentWindowButton (c.type));
        auto* button = dynamic_cast<TovinLookAndFeel_DocumentWindowButton*> (made.get());
        ASSERT_NE (button, nullptr) << c.name;
        EXPECT_EQ (button->getName(), c.name);
        EXPECT_EQ (button->colour.getARGB(), c.colour);
        // Only maximise changes its shape while toggled (to "back to window size").
        EXPECT_EQ (button->normalShape.getBounds() == button->toggledShape.getBounds(),
                   c.type != juce::DocumentWindow::maximiseButton);
    }

    // allButtons is a combination of the three flags and 0 is none of them. Neither names a single
    // button, so the result must be null, and callers have to allow for that.
    EXPECT_EQ (laf.createDocumentWindowButton (juce::DocumentWindow::allButtons), nullptr);
    EXPECT_EQ (laf.createDocumentWindowButton (0), nullptr);
}

TEST (TovinLooks, WindowButtonRingStandsOutFromTheWindowBackground)
{
    TovinLookAndFeel laf;
    std::unique_ptr<juce::Button> made (laf.createDocumentWindowButton (juce::DocumentWindow::closeButton));
    auto* close = dynamic_cast<TovinLookAndFeel_DocumentWindowButton*> (made.get());
    ASSERT_NE (close, nullptr);
    close->setSize (24, 24);
    const auto red = Colour (0xffdd1100);

    // Calls paintButton() directly, so no window or mouse is needed and the highlight is chosen by
    // the argument. The Graphics ends with the lambda, while the context is returned on the heap
    // with its recorded fills.
    const auto paint = [&] (bool highlighted)
    {
        auto context = std::make_unique<RecordingContext> (24, 24);
        juce::Graphics g (*context);
        close->paintButton (g, highlighted, false);
        return context;
    };

    // Alone: a grey disc, the ring in the button's colour made to contrast with it.
    const auto grey = Colour (0xff808080);
    auto alone = paint (false);
    EXPECT_TRUE (drewIn (*alone, grey));
    EXPECT_TRUE (drewIn (*alone, grey.contrasting (red, 0.6f)));
    EXPECT_TRUE (drewIn (*paint (true), grey.contrasting (red, 0.6f).brighter (0.4f)));

    close->setEnabled (false);
    // Disabling lowers the ring's alpha to 0x99, which is 153/255 or 60 percent; its hue is the
    // same as when enabled.
    EXPECT_TRUE (drewIn (*paint (false), grey.contrasting (red, 0.6f).withAlpha ((juce::uint8) 0x99)));
    close->setEnabled (true);

    // In a window: the window's background; a dark one leaves the red as it is.
    juce::DocumentWindow window ("w", Colour (0xff000000), 0, false);
    window.setSize (200, 100);
    // ResizableWindow redeclares the child-adding calls to steer users to its content component,
    // so the cast reaches Component's own. Adding a child this way does not transfer ownership:
    // made still owns the button.
    static_cast<juce::Component&> (window).addChildComponent (*close);
    auto inWindow = paint (false);
    EXPECT_TRUE (drewIn (*inWindow, Colour (0xff000000)));
    // Compares two truths: red must be drawn exactly when contrasting() leaves it unchanged
    // against black, so the check follows JUCE's own contrast rule.
    EXPECT_EQ (Colour (0xff000000).contrasting (red, 0.6f) == red, drewIn (*inWindow, red));
    static_cast<juce::Component&> (window).removeChildComponent (close);
}

TEST (TovinLooks, TableHeaderAndTheOlderDrawingsTheTovinLookKeeps)
{
    TovinLookAndFeel laf;
    juce::TableHeaderComponent header;
    // The second argument is a column id, 1 or 2, whereas getColumnPosition() below takes an
    // index, 0 or 1.
    header.addColumn ("Name", 1, 100);
    header.addColumn ("Size", 2, 80);
    header.setSize (180, 20);

    RecordingContext context;
    juce::Graphics g (context);
    laf.drawTableHeaderBackground (g, header);

    const auto lines = context.fillsIn (Colour (0x80000000), Kind::rect);
    // One line along the bottom (y 19 of 20) and one at each column's right edge. The column lines
    // come last column first: x 179 for index 1, then x 99 for index 0. The white shade stops at
    // height 19, above the bottom line.
    ASSERT_EQ (lines.size(), 3u);
    EXPECT_EQ (lines[0].bounds, juce::Rectangle<float> (0, 19, 180, 1));
    EXPECT_EQ (lines[1].bounds.getX(), (float) header.getColumnPosition (1).getRight() - 1.0f);
    EXPECT_EQ (lines[2].bounds.getX(), (float) header.getColumnPosition (0).getRight() - 1.0f);
    EXPECT_EQ (context.fillsIn (Colour (0x99ffffff), Kind::rect).front().bounds,
               juce::Rectangle<float> (0, 0, 180, 19));

    FrameworkLook<juce::LookAndFeel_V3> classic;
    FrameworkLook<> modern;
    // Shapes are compared through their text form. The second check shows that the two framework
    // looks differ here, without which the first would not prove that the older one is used.
    EXPECT_EQ (laf.getCrossShape (10.0f).toString(), classic.getCrossShape (10.0f).toString());
    EXPECT_NE (laf.getCrossShape (10.0f).toString(), modern.getCrossShape (10.0f).toString());

    // The resizer bar lights up yellow under the mouse, as the older look draws it.
    RecordingContext bar;
    juce::Graphics g2 (bar);
    // The flags are vertical bar, mouse over and dragging, so this is the hover state without a
    // drag.
    laf.drawStretchableLayoutResizerBar (g2, 8, 100, true, true, false);
    EXPECT_TRUE (drewIn (bar, juce::Colours::yellow.withAlpha (0.4f)));
}
} // namespace
