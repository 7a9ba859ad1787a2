/*
 * Paints the buttons, combo boxes and sliders that two sibling looks share, and leaves the colours
 * to them. Shapes and sizes come from the component's bounds or the height of the inherited font;
 * colours come from the pure virtual colour hooks or from findColour. Labels and captions longer
 * than one character get their face from textFont, which chooses by height. The combo box's
 * painting and its text layout both call chevronOf, so the text stops where the arrow starts.
 * Vertical bar sliders leave the usual slider route and are drawn as wheels.
 */
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"

#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/ButtonCaption.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

#include <cmath>

namespace
{
using juce::Colour;

const juce::PathStrokeType thinMitered (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

// Rounded corners except where the button joins a neighbour.
juce::Path buttonShape (const juce::Button& button, juce::Rectangle<float> r, float corner)
{
    // A corner stays round only when neither of the two sides meeting there is joined. A button
    // joined on its right alone keeps both left corners round and squares both right ones.
    const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    juce::Path shape;
    shape.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner, !(left || top),
                               !(right || top), !(left || bottom), !(right || bottom));
    return shape;
}

/** The combo box's chevron: its top-left corner and size, in the square at the box's right end. */
juce::Rectangle<float> chevronOf (float fontHeight, int width, int height)
{
    // Size follows the font, position follows the box. With a 12 pixel font in a 100 by 20 box the
    // arrow is 9 by 6; centring it in the last 20 pixels gives (85.5, 7), and the final offsets
    // move it to (90, 5.5).
    const auto arrowW = fontHeight * 0.75f, arrowH = fontHeight * 0.5f;
    const auto side = (float) juce::jmin (width, height);
    const auto arrowX = (float) width - side + (side - arrowW) * 0.5f;
    const auto arrowY = ((float) height - arrowH) * 0.5f;
    return { arrowX + (float) height * 0.225f, arrowY - fontHeight * 0.125f, arrowW, arrowH };
}

/** What a performance wheel is drawn with. */
struct WheelColours
{
    Colour body, ink;
};

/** A pitch or modulation wheel seen from the front: a dark slot, the wheel's rounded face shaded as
    a cylinder with ribs that roll with it, and a marker across it at `position` (0 bottom, 1 top).
    A bipolar wheel marks its centre on both sides of the slot. */
void drawPerformanceWheel (juce::Graphics& g, juce::Rectangle<float> area, float position, bool bipolar,
                           WheelColours colours)
{
    // Insets and corner radii scale with the shorter side, so the wheel keeps its proportions at
    // any size.
    const auto side = juce::jmin (area.getWidth(), area.getHeight());
    const auto slot = area.reduced (side * 0.12f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (slot, side * 0.1f);

    const auto face = slot.reduced (side * 0.08f, side * 0.05f);
    // Both gradient points share one x, so the shading runs from top to bottom: dark at the two
    // ends, with the light stop halfway giving the bulge.
    juce::ColourGradient shade (colours.body.darker (0.9f), face.getX(), face.getY(), colours.body.darker (0.9f),
                                face.getX(), face.getBottom(), false);
    shade.addColour (0.5, colours.body.brighter (0.2f));
    g.setGradientFill (shade);
    g.fillRoundedRectangle (face, side * 0.06f);

    // Ribs close up towards the ends, as on a turning cylinder.
    constexpr int ribs = 14;
    // Full travel moves the ribs by three rib spacings. Only the fraction of a spacing matters
    // below, because the ribs are alike: at position 0.5 the turn is 1.5 and each rib sits half a
    // spacing on.
    const auto turn = position * 3.0f;
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    for (int i = 0; i < ribs; ++i)
    {
        // Ribs are evenly spaced in angle over the visible half turn, from 0 at the top edge to pi
        // at the bottom; the cosine projects them onto the flat face.
        const auto angle = juce::MathConstants<float>::pi * (((float) i + std::fmod (turn, 1.0f)) / (float) ribs);
        const auto y = face.getCentreY() - std::cos (angle) * face.getHeight() * 0.5f;
        g.drawHorizontalLine (juce::roundToInt (y), face.getX() + 1.0f, face.getRight() - 1.0f);
    }

    // At position 0 or 1 the marker is centred on the face's edge and half of it would hang
    // outside, so constrainedWithin slides it back in at full thickness.
    const auto markerY = face.getBottom() - position * face.getHeight();
    const auto thickness = juce::jmax (2.0f, face.getHeight() * 0.02f);
    g.setColour (colours.ink);
    g.fillRect (juce::Rectangle<float> (face.getX(), markerY - thickness * 0.5f, face.getWidth(), thickness)
                    .constrainedWithin (face));

    if (bipolar)
    {
        // The notches fit in the margin beside the slot: it is 0.12 of the shorter side wide and
        // they take 0.08.
        const auto notch = side * 0.08f, centreY = face.getCentreY();
        juce::Path marks;
        marks.addTriangle (slot.getX() - notch, centreY - notch * 0.6f, slot.getX() - notch, centreY + notch * 0.6f,
                           slot.getX(), centreY);
        marks.addTriangle (slot.getRight() + notch, centreY - notch * 0.6f, slot.getRight() + notch,
                           centreY + notch * 0.6f, slot.getRight(), centreY);
        g.setColour (colours.ink.withMultipliedAlpha (0.7f));
        g.fillPath (marks);
    }
}

} // namespace

ZelkaFamilyLookAndFeel::ZelkaFamilyLookAndFeel()
    : FamilyLookAndFeelBase (LookAndFeelResources::regularTypeface, "ZelkaFont")
{
}

juce::Font ZelkaFamilyLookAndFeel::fileRowFont (int) const { return font; }

juce::PathStrokeType ZelkaFamilyLookAndFeel::rotaryArcStroke (float lineWidth) const
{
    return { lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
}

void ZelkaFamilyLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour& backgroundColour, bool isHighlighted,
                                                   bool isDown)
{
    const auto width = button.getWidth(), height = button.getHeight();
    // Half the shorter side as radius makes the ends full semicircles: an 80 by 20 button gets a
    // radius of 10.
    const auto corner = (float) juce::jmin (width, height) * 0.5f;
    // The half-pixel inset centres the outline on pixel middles and keeps it within the bounds;
    // the lower limit of 0 stops an empty button from yielding a negative size.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1));

    g.setColour (buttonFillColour (button, backgroundColour, isHighlighted, isDown));
    const auto outline = buttonOutlineColour (button);

    const auto connected = button.isConnectedOnLeft() || button.isConnectedOnRight() || button.isConnectedOnTop() ||
                           button.isConnectedOnBottom();
    // A free-standing button needs no per-corner path and gets a thicker outline, 1.5 against 1
    // pixel for a joined one.
    if (!connected)
    {
        g.fillRoundedRectangle (r, corner);
        g.setColour (outline);
        g.drawRoundedRectangle (r, corner, 1.5f);
        return;
    }

    const auto shape = buttonShape (button, r, corner);
    g.fillPath (shape);
    g.setColour (outline);
    g.strokePath (shape, thinMitered);
}

juce::Font ZelkaFamilyLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    // Trimming first makes a padded caption such as " X " count as a single character too.
    if (button.getButtonText().trim().length() == 1)
        return juce::Font (LookAndFeelResources::boldTypeface()).withHeight (font.getHeight());
    return textFont (font.getHeight());
}

void ZelkaFamilyLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The font is asked for through the same method that JUCE calls, so a caption is painted in
    // the font it is measured with.
    const auto buttonFont = getTextButtonFont (button, button.getHeight());
    ButtonCaption::draw (g, button, buttonFont, juce::roundToInt (buttonFont.getHeight() / 1.7f));
}

void ZelkaFamilyLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));

    // The button rectangle passed in is ignored; the arrow's place depends only on the font and
    // the box size, which lets positionComboBoxText work out the same place.
    const auto chevronArea = chevronOf (font.getHeight(), width, height);
    const auto x1 = chevronArea.getX(), y1 = chevronArea.getY();
    const auto x2 = chevronArea.getCentreX(), y2 = chevronArea.getBottom(), x3 = chevronArea.getRight();

    juce::Path chevron;
    // Each segment is a closed outline half a pixel thick. Stroking that outline with another half
    // pixel adds a quarter on either side, so the arms come out one pixel wide and solid.
    chevron.addLineSegment ({ x1, y1, x2, y2 }, 0.5f);
    chevron.addLineSegment ({ x2, y2, x3, y1 }, 0.5f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (chevron, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);
}

void ZelkaFamilyLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The base places the label first, because only its width is replaced below. In a 100 by 20
    // box with a 12 pixel font that width becomes 90.
    FamilyLookAndFeelBase::positionComboBoxText (box, label);
    // The text ends before the chevron (the label's border keeps a gap), its font fitted there.
    const auto chevronLeft = chevronOf (font.getHeight(), box.getWidth(), box.getHeight()).getX();
    label.setSize (juce::jmax (0, (int) chevronLeft), label.getHeight());
}

juce::Font ZelkaFamilyLookAndFeel::labelTextFont (juce::Label& label)
{
    // The label's own height is kept, limited to a range that rules out zero and negative font
    // heights.
    return textFont (juce::jlimit (0.1f, 10000.0f, label.getFont().getHeight()));
}

juce::Font ZelkaFamilyLookAndFeel::textFont (float height) const
{
    constexpr auto smallestLightText = 13.0f;
    // The limit itself belongs to the light face: 13 is light, 12.9 is heavy.
    return height < smallestLightText ? juce::Font (LookAndFeelResources::boldTypeface()).withHeight (height)
                                      : font.withHeight (height);
}

void ZelkaFamilyLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                               juce::Slider& slider)
{
    // This style has to be tested before the general bar test, or a wheel could be drawn as a
    // plain bar. The marker follows the slider's value rather than sliderPos, through the slider's
    // own skew, and a negative minimum makes the wheel bipolar: a linear range of -1 to 1 puts
    // value 0 at 0.5, level with the notches.
    if (style == juce::Slider::LinearBarVertical)
    {
        // The family's vertical bars are the live pages' pitch and modulation wheels.
        drawPerformanceWheel (g, juce::Rectangle<int> (x, y, width, height).toFloat(),
                              (float) slider.valueToProportionOfLength (slider.getValue()), slider.getMinimum() < 0.0,
                              { slider.findColour (AppColourIds::boxColourId), sliderValueColour (slider) });
    }
    else if (isBarStyle (style))
        drawBarSlider (g, x, y, width, height, sliderPos, false, slider, 1.0f);
    else
    {
        // Track and thumb scale with the font: a height of 20 gives a track 3 wide and a size of
        // 10 for the thumb.
        const auto trackWidth = font.getHeight() * 0.15f;
        drawTrackSlider (
            g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider,
            { trackWidth, sliderTrackColour (slider), sliderValueColour (slider), sliderValueColour (slider),
              font.getHeight() * 0.5f,
              juce::PathStrokeType (trackWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt) });
    }
}
