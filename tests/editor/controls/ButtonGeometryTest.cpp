// Where the buttons draw and where they take clicks: box widths, LED sizes in both caption modes,
// hit squares, ellipses and rows, and the rings that get too flat to draw.

#include "editor/controls/TovinImageTextButton.h"
#include "editor/controls/TovinTouchPad.h"
#include "editor/controls/WendraBoxButton.h"
#include "editor/controls/WendraCircleButton.h"
#include "editor/controls/ZelkaButton.h"
#include "editor/controls/ZelkaLedButton.h"
#include "editor/controls/ZelkaToggleButton.h"
#include "editor/lookandfeel/LookAndFeelResources.h"
#include "tests/editor/controls/ButtonTestSupport.h"

#include <gtest/gtest.h>

using namespace AppColourIds;

namespace
{
// The three flags are toggle state, mouse over and pressed, in that order, so this is the plain
// off button.
const ButtonState offState { false, false, false };

/** The columns of a picture's row `y` that have the colour. */
juce::Range<int> runOf (const juce::Image& picture, int y, juce::Colour colour)
{
    int first = -1, last = -1;

    for (int x = 0; x < picture.getWidth(); ++x)
        if (picture.getPixelAt (x, y) == colour)
        {
            first = first < 0 ? x : first;
            last = x;
        }

    // The range runs from the first to just past the last matching column; other colours between
    // them are not noticed. Matches at columns 2 to 97 give (2, 98), and a row without the colour
    // gives an empty range, since -1 marks that nothing was found.
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}

std::vector<juce::Point<int>> hitsAmong (juce::Component& control, std::initializer_list<juce::Point<int>> points)
{
    std::vector<juce::Point<int>> hits;

    for (auto point : points)
        if (control.hitTest (point.x, point.y))
            hits.push_back (point);

    return hits;
}
} // namespace

TEST (ButtonGeometry, ToggleBoxWidthProportionCentresANarrowerBox)
{
    Probed<ZelkaToggleButton> toggle (100, 60, "Chord Latch", "Off", "On");
    const auto boxColour = ColourIdProbe::colourOf (buttonOffColourId);

    EXPECT_EQ (runOf (paintedIn (*toggle, offState), 10, boxColour), juce::Range<int> (2, 98));
    // The full box spans 100 - 2 x 2 = 96 pixels. 0.6 of that is 57.6, cut to 57, and the spare
    // width is shared by both sides, so the box starts at 21 and ends before 78.
    toggle->setBoxWidthProportion (0.6f);
    EXPECT_EQ (toggle->getBoxArea(), juce::Rectangle<int> (21, 2, 57, 26));
    EXPECT_EQ (runOf (paintedIn (*toggle, offState), 10, boxColour), juce::Range<int> (21, 78));
}

TEST (ButtonGeometry, ToggleTakesClicksOnlyOnItsBoxRowUnlessSingleRow)
{
    Probed<ZelkaToggleButton> toggle (100, 60, "Arp", "Off", "On");
    // The 60 pixels are split into two halves of 30, the box row above and the caption below. In a
    // single row the caption goes away, and the box and the click area take the full height.
    const juce::Point<int> boxRow (50, 10), captionRow (50, 45);

    EXPECT_TRUE (toggle->hitTest (boxRow.x, boxRow.y));
    EXPECT_FALSE (toggle->hitTest (captionRow.x, captionRow.y));
    EXPECT_EQ (toggle->getCaptionLabel().getBounds(), juce::Rectangle<int> (0, 30, 100, 30));
    EXPECT_TRUE (toggle->getCaptionLabel().isVisible());

    toggle->setSingleRow (true);
    EXPECT_TRUE (toggle->hitTest (captionRow.x, captionRow.y));
    EXPECT_FALSE (toggle->getCaptionLabel().isVisible());
    EXPECT_EQ (toggle->getStateLabel().getBounds(), toggle->getLocalBounds());
    EXPECT_EQ (toggle->getBoxArea(), juce::Rectangle<int> (2, 2, 96, 56));
}

TEST (ButtonGeometry, LedSizesAndHitSquaresInBothCaptionModes)
{
    struct Case
    {
        const char* name;
        int width, height;
        ZelkaLedButton::CaptionMode mode;
        bool hidden;
        // Beside the caption, 0.433 x 30 gives a 13-pixel LED and 0.65 x 30 = 19.5 a square of 20.
        // With the caption below, 0.13 x 60 = 7.8 gives 8 and 0.195 x 60 = 11.7 gives 12.
        juce::Rectangle<int> painted, hitSquare, caption;
    };

    // The hit square is larger than the painted LED: 0.65 against 0.433 of the height beside the
    // caption, 0.195 against 0.13 with the caption below.
    const Case cases[] = {
        { "beside",
          100,
          30,
          ZelkaLedButton::captionBeside,
          false,
          { 43, 8, 13, 13 },
          { 40, 5, 20, 20 },
          { 60, 0, 40, 30 } },
        { "below",
          60,
          60,
          ZelkaLedButton::captionBelow,
          false,
          { 26, 16, 8, 8 },
          { 24, 14, 12, 12 },
          { 0, 30, 60, 30 } },
        { "hidden", 100, 30, ZelkaLedButton::captionBeside, true, { 43, 8, 13, 13 }, { 40, 5, 20, 20 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ColourIdProbe probe;
        ZelkaLedButton led ("Free");
        led.setLookAndFeel (&probe);
        led.setCaptionMode (c.mode);
        led.setSize (c.width, c.height);

        if (c.hidden)
            led.hideCaption();

        const auto ledColour = ColourIdProbe::colourOf (boxColourId);
        const auto painted = paintedIn (led, offState);
        const auto middleRow = c.painted.getCentreY();
        // The fill inside the 2-pixel outline spans the LED's width less about 2 pixels.
        const auto fill = runOf (painted, middleRow, ledColour);
        EXPECT_NEAR (fill.getStart(), c.painted.getX() + 1, 1);
        EXPECT_NEAR (fill.getEnd(), c.painted.getRight() - 1, 1);

        // The hit area joins the square and the caption: (40, 5, 20, 20) with (60, 0, 40, 30) has
        // the bounds (40, 0, 60, 30). A hidden caption drops out and leaves the square alone.
        // Bounds say nothing about the shape inside them, so single points are tried as well.
        EXPECT_EQ (led.getHitArea().getBounds(), (c.hidden ? c.hitSquare : c.hitSquare.getUnion (c.caption)).toFloat());
        EXPECT_TRUE (led.hitTest (c.hitSquare.getX() + 1, c.hitSquare.getY() + 1))
            << "outside the LED, inside the square";
        EXPECT_FALSE (led.hitTest (c.hitSquare.getX() - 3, c.hitSquare.getY() - 3));
        EXPECT_EQ (led.getCaptionLabel().isVisible(), !c.hidden);

        if (!c.hidden)
        {
            EXPECT_EQ (led.getCaptionLabel().getBounds(), c.caption);
            EXPECT_TRUE (led.hitTest (c.caption.getCentreX(), c.caption.getCentreY())) << "the caption toggles too";
        }

        led.setLookAndFeel (nullptr);
    }

    ZelkaLedButton below ("%");
    below.setCaptionMode (ZelkaLedButton::captionBelow);
    EXPECT_EQ (below.getCaptionLabel().getJustificationType(), juce::Justification::centredTop);
    below.setCaptionMode (ZelkaLedButton::captionBeside);
    EXPECT_EQ (below.getCaptionLabel().getJustificationType(), juce::Justification::centredLeft);
}

TEST (ButtonGeometry, PushButtonIsAPillOrACircle)
{
    const auto fillColour = ColourIdProbe::colourOf (buttonOffColourId);

    Probed<ZelkaButton> pill (100, 50, "Load");
    const auto wide = paintedIn (*pill, offState);
    // The straight middle runs the width less the round ends.
    EXPECT_EQ (wide.getPixelAt (50, 4), fillColour);
    // An alpha of 0 means nothing was painted there. The corner is empty while the left end at mid
    // height is filled, which shows the round ends; the hit test at (1, 1) still passes because
    // clicks go by the rectangle and not by the painted shape.
    EXPECT_EQ (wide.getPixelAt (4, 4).getAlpha(), 0);
    EXPECT_EQ (wide.getPixelAt (5, 25), fillColour);
    EXPECT_TRUE (pill->hitTest (1, 1)) << "the whole rectangle takes clicks";

    Probed<ZelkaButton> round (50, 50, "Rest");
    const auto square = paintedIn (*round, offState);
    EXPECT_EQ (square.getPixelAt (25, 4), fillColour);
    EXPECT_EQ (square.getPixelAt (5, 5).getAlpha(), 0) << "a circle leaves the corners empty";
    EXPECT_EQ (square.getPixelAt (5, 25), fillColour);
}

TEST (ButtonGeometry, CircleButtonTakesClicksInTheEllipseOfItsBounds)
{
    // For (15, 20) the ellipse gives 0.7 x 0.7 = 0.49, below 1 and so inside, although the point
    // is 35 from the centre and the ring's radius is 20. For (3, 3) it gives 0.94 x 0.94 + 0.85 x
    // 0.85, about 1.6, which is outside.
    Probed<WendraCircleButton> circle (100, 40, "Sync");
    const auto fillColour = ColourIdProbe::colourOf (buttonOffColourId);
    const auto ringColour = ColourIdProbe::colourOf (juce::Slider::rotarySliderOutlineColourId);

    // Outside the ring (a circle of radius 20 round the centre) but inside the ellipse.
    EXPECT_TRUE (circle->hitTest (15, 20));
    EXPECT_FALSE (circle->hitTest (3, 3));
    EXPECT_FALSE (circle->hitTest (97, 37));
    const auto painted = paintedIn (*circle, offState);
    EXPECT_EQ (painted.getPixelAt (15, 20), fillColour);
    EXPECT_NEAR (runOf (painted, 19, ringColour).getStart(), 30, 1) << "the ring is a circle of the smaller side";

    // Each layout replaces the shape.
    circle->setSize (40, 40);
    // Two layouts in a row: if the second shape were added to the first, the bounds would be 60 x
    // 40 instead of 60 x 30.
    circle->setSize (60, 30);
    EXPECT_EQ (circle->getHitArea().getBounds(), juce::Rectangle<float> (0, 0, 60, 30));
    EXPECT_EQ (circle->getTextLabel().getFont().getHeight(), 12.0f);
}

TEST (ButtonGeometry, TouchPadTakesClicksOnlyInsideItsCircle)
{
    TovinTouchPad pad;
    pad.setSize (100, 80);

    // (22, 18) and (78, 62) lie inside the label's rectangle (20, 16, 60, 48) but about 36 from
    // the centre, while the accepted points are at most 29 away, so they tell a circle from a
    // rectangle. The hits come back in the order the points were given, so the two lists can be
    // compared directly.
    EXPECT_EQ (hitsAmong (pad, { { 50, 40 },
                                 { 21, 40 },
                                 { 79, 40 },
                                 { 50, 17 },
                                 { 50, 63 },
                                 { 22, 18 },
                                 { 78, 62 },
                                 { 10, 40 },
                                 { 0, 0 } }),
               (std::vector<juce::Point<int>> { { 50, 40 }, { 21, 40 }, { 79, 40 }, { 50, 17 }, { 50, 63 } }));
    EXPECT_EQ (pad.getTextLabel().getBounds(), juce::Rectangle<int> (20, 16, 60, 48));

    // The text height is this share of the label's height: 0.5 x 48 = 24.
    pad.setTextProportion (0.5f);
    EXPECT_EQ (pad.getTextLabel().getFont().getHeight(), 24.0f);
}

TEST (ButtonGeometry, WendraBoxRingVanishesOnAVeryWideBox)
{
    struct Case
    {
        int width, height;
        bool ringDrawn;
    };

    // The ring's area ends round(0.13 W) above the bottom and starts at 0.3 H: about 5.4 times as
    // wide as high leaves it no height.
    const Case cases[] = { { 90, 90, true }, { 200, 60, true }, { 330, 60, false }, { 600, 60, false } };

    for (const auto& c : cases)
    {
        Probed<WendraBoxButton> box (c.width, c.height, "OFF", "ON");
        const auto ringPixels =
            pixelsIn (paintedIn (*box, offState), ColourIdProbe::colourOf (juce::Slider::rotarySliderOutlineColourId));
        EXPECT_EQ (ringPixels > 0, c.ringDrawn) << c.width << " x " << c.height;
        EXPECT_GE (box->getValueLabel().getHeight(), 0);
    }

    // The second argument is the margin at the left, right and bottom, the third the one at the
    // top. For 90 x 90 that leaves 90 - 11 - 11 = 68 by 90 - 27 - 11 = 52; for 330 x 60 the height
    // is 60 - 18 - 42 = 0.
    EXPECT_EQ (WendraBoxButton::ringArea ({ 0, 0, 330, 60 }, 42, 18).getHeight(), 0);
    EXPECT_EQ (WendraBoxButton::ringArea ({ 0, 0, 90, 90 }, 11, 27), juce::Rectangle<int> (11, 27, 68, 52));
}

TEST (ButtonGeometry, PictureButtonFitsItsPictureAboveACaption)
{
    struct Case
    {
        const char* caption;
        float inset;
        juce::Rectangle<int> pictureArea;
    };

    const Case cases[] = {
        { "", 0.0f, { 20, 20, 60, 60 } },
        { "", 5.0f, { 25, 25, 50, 50 } },
        { "PLAY", 0.0f, { 0, 20, 100, 40 } },
        { "PLAY", 3.0f, { 0, 23, 100, 34 } },
    };

    for (const auto& c : cases)
    {
        TovinImageTextButton button (c.caption, solidPicture());
        button.setSize (100, 100);
        // The padding comes off all four sides of a bare picture, 60 - 2 x 5 = 50, but with a
        // caption it comes off the top and bottom alone, 40 - 2 x 3 = 34, and the width stays 100.
        // It is set after the size and must still take effect.
        button.setImagePadding (c.inset);
        EXPECT_EQ (button.getPictureArea(), c.pictureArea) << c.caption << " " << c.inset;
        EXPECT_EQ (button.getCaptionLabel().getBounds(), juce::Rectangle<int> (5, 70, 90, 20));
    }

    // Setting a caption moves the picture into the band.
    TovinImageTextButton button ({}, solidPicture());
    button.setSize (100, 100);
    button.setLabelText ("REC");
    EXPECT_EQ (button.getPictureArea(), juce::Rectangle<int> (0, 20, 100, 40));
}

// A strip's picture named by its resource is decoded only when the button is first painted, and
// then draws as the decoded picture given at once.
TEST (ButtonGeometry, PictureByNameIsDecodedAtTheFirstPaint)
{
    TovinImageTextButton named ("PRESET", "copy_png"),
        given ("PRESET", LookAndFeelResources::namedPicture ("copy_png"));
    // This must hold first: if the resource could not be decoded, both buttons would draw without
    // a picture and the comparison below would pass without testing anything.
    ASSERT_TRUE (given.getImage().isValid());
    EXPECT_FALSE (named.getImage().isValid());

    for (auto* button : { &named, &given })
        button->setSize (90, 90);
    const auto drawnNamed = named.createComponentSnapshot (named.getLocalBounds());
    const auto drawnGiven = given.createComponentSnapshot (given.getLocalBounds());

    // juce::Image compares by shared pixel data, not by colours, so both buttons have to hold one
    // and the same decoded picture.
    EXPECT_TRUE (named.getImage() == given.getImage());
    for (int y = 0; y < 90; y += 3)
        for (int x = 0; x < 90; x += 3)
            ASSERT_EQ (drawnNamed.getPixelAt (x, y), drawnGiven.getPixelAt (x, y)) << x << ", " << y;
}
