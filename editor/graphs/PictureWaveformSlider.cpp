/*
 * Paints a knob as a picture inside a ring, in layers whose order matters. The body and a cross of
 * centre lines come first, then the picture tinted in the value text colour. A cover with a round
 * hole then hides what lies outside the circle, and the ring and frame go on top. The twins supply
 * the picture's name, and the layout's shares of width and height place the knob and its name
 * label.
 */
#include "editor/graphs/PictureWaveformSlider.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/controls/DialPainter.h"
#include "editor/graphs/FittedPictures.h"

// The base class is built before the layout member exists, so the font height is read from the
// parameter.
PictureWaveformSlider::PictureWaveformSlider (const Layout& knobLayout, juce::RectanglePlacement picturePlacement)
    : FramedTextSlider (Rules { false, true, true, false, false, false }, 0.25, knobLayout.nameFontHeight)
    , layout (knobLayout)
    , placement (picturePlacement)
{
    nameLabel.setText ("Cutoff", juce::dontSendNotification);
}

std::pair<juce::Rectangle<int>, juce::Rectangle<int>> PictureWaveformSlider::valueAndNameBounds() const
{
    const auto bounds = getLocalBounds();
    const auto name =
        layout.nameAreaTruncated
            ? BoxDrawing::truncatedPart (bounds, layout.nameX, layout.nameY, layout.nameWidth, layout.nameHeight)
            : BoxDrawing::roundedPart (bounds, layout.nameX, layout.nameY, layout.nameWidth, layout.nameHeight);
    return { {}, name };
}

void PictureWaveformSlider::paint (juce::Graphics& g)
{
    using ControlInteraction::lookAndFeelColour;

    const auto bounds = getLocalBounds();
    const auto colours = applyStateColours();
    const auto lineColour = lookAndFeelColour (*this, AppColourIds::frameLineColourId);
    BoxDrawing::fillBody (g, bounds, colours.background);

    // With the standard layout, a knob 100 wide and 120 high gets a side margin of 7 and a top of
    // 24.
    const auto knobArea = BoxDrawing::valueArea (bounds, juce::roundToInt ((float) getWidth() * layout.knobSideMargin),
                                                 juce::roundToInt ((float) getHeight() * layout.knobTop));
    const auto ring = Dial::ringIn (knobArea);
    const auto [cx, cy] = ring.centre;
    const auto r = ring.radius;

    g.setColour (lineColour);
    g.drawLine (cx - r, cy, cx + r, cy, 1.0f);
    g.drawLine (cx, cy - r, cx, cy + r, 1.0f);

    // The picture is fitted to the square around the circle, cut to whole pixels: centre 50 and
    // radius 30.5 give a left edge of 19 and a side of 61. Its corners reach beyond the circle
    // until the cover hides them.
    const auto picture = FittedPictures::fit (
        pictureName(), { (int) (cx - r), (int) (cy - r), (int) (2.0f * r), (int) (2.0f * r) }, placement);
    if (picture.mask.isValid())
    {
        g.setColour (colours.valueText);
        // The last argument fills the mask's alpha with the current colour, so the centre lines
        // show through where the mask is transparent. Without a valid picture they stay visible
        // alone.
        g.drawImageAt (picture.mask, picture.bounds.getX(), picture.bounds.getY(), true);
    }

    // Everything outside the circle is covered in the colour of the pointer's state alone.
    juce::Path mask;
    mask.addRectangle (bounds);
    mask.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    // Under the even-odd rule the ellipse, lying inside the rectangle, counts twice and stays
    // open. Non-zero winding could fill it and hide the picture.
    mask.setUsingNonZeroWinding (false);
    g.setColour (lookAndFeelColour (*this, ControlInteraction::bodyColourIds.of (flags.look())));
    g.fillPath (mask);

    // The cover reaches from the circle to the component's edges, so a ring or frame painted
    // earlier would be partly or wholly hidden.
    Dial::paint (g, *this, ring, Dial::sliderColours (*this, lookAndFeelColour, {}), Dial::arcAnchorOf (*this));
    BoxDrawing::drawFrame (g, bounds, lineColour, 2);
}
