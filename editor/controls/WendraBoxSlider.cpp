/*
 * Draws a slider as a framed box with a ring round its value, and fits the value's font height to
 * that ring. Painting, label fitting and the answers about text space and outline all start from
 * ringArea. A resize lays out the labels first, then measures the widest text of the whole range,
 * so the chosen height does not depend on the current value.
 */
#include "editor/controls/WendraBoxSlider.h"

#include "editor/colours/AppColourIds.h"
#include "editor/controls/BoxDrawing.h"
#include "editor/controls/DialPainter.h"

#include <map>
#include <tuple>

// By the entry rules, an empty entry restores the current value, Return does not itself rewrite an
// out-of-range number in the label, and the field has no context menu.
WendraBoxSlider::WendraBoxSlider()
    : ZonedBoxSlider (Rules { ValueEntryField::Rules { true, false, false }, true, true, 0.25, 0.15 })
{
}

int WendraBoxSlider::margin() const { return (int) (getWidth() * 0.13); }

ZonedBoxSlider::LabelBounds WendraBoxSlider::labelBoundsWithName() const
{
    const auto bounds = getLocalBounds();
    return { BoxDrawing::valueArea (bounds, margin(), (int) (getHeight() * 0.3)),
             BoxDrawing::truncatedPart (bounds, 0.1, 0.3, 0.8, 0.65),
             BoxDrawing::truncatedPart (bounds, 0.05, 0.07, 0.9, 0.2) };
}

juce::Rectangle<int> WendraBoxSlider::ringArea() const
{
    // With the name hidden the ring gets the box less 5% of the width on every side, so 100 by 100
    // leaves 90 by 90; otherwise it starts 30% down, below the name.
    const auto bounds = getLocalBounds();
    return nameHidden ? bounds.reduced ((int) (getWidth() * 0.05))
                      : BoxDrawing::valueArea (bounds, margin(), juce::roundToInt (getHeight() * 0.3));
}

void WendraBoxSlider::resized()
{
    ZonedBoxSlider::resized();
    // The value takes its ring's share until the page shares one height among its rings.
    showValueAt (heightFittingEveryValue (Dial::valueHeightIn (*valueRingSize())));
    // The name keeps clear of its band's rounded ends, which the frame draws over it.
    const auto end = nameLabel.getHeight() / 3;
    nameLabel.setBorderSize ({ 0, end, 0, end });
}

std::optional<juce::Rectangle<float>> WendraBoxSlider::textSpaceFor (const juce::Component& painter) const
{
    if (&painter != &valueLabel)
        return std::nullopt;
    return Dial::textSpaceFor (Dial::ringIn (ringArea()), valueLabel);
}

std::optional<juce::Rectangle<float>> WendraBoxSlider::shapeAround (const juce::Component& painter) const
{
    if (&painter != &valueLabel)
        return std::nullopt;
    return Dial::outlineOf (Dial::ringIn (ringArea()));
}

std::optional<float> WendraBoxSlider::valueRingSize() const
{
    return Dial::outlineOf (Dial::ringIn (ringArea())).getWidth();
}

float WendraBoxSlider::heightFittingEveryValue (float height) const
{
    return Dial::heightFitting (Dial::ringIn (ringArea()), widestValuePerPixel(), height);
}

float WendraBoxSlider::widestValuePerPixel() const
{
    // An interval of 0 marks a continuous slider, and adding 0 would keep the loop below from
    // ending. Steps of 1 stand in, so 0 to 127 gives 128 texts.
    const auto step = getInterval() > 0.0 ? getInterval() : 1.0;
    const auto everyValueText = [&]
    {
        juce::StringArray texts;
        for (auto value = getMinimum(); value <= getMaximum(); value += step)
            texts.add (valueTextOf (value));
        return texts;
    };
    // A text function can give boxes of equal range different texts, so these are measured by the
    // box's own widestValue and stay out of the shared map.
    if (textFromValueFunction != nullptr)
        return widestValue.perPixel (everyValueText());

    // Plain numbers: the boxes of one range, most of a page's, share one measure.
    static std::map<std::tuple<double, double, double>, float> widestNumberOfRange;
    const auto range = std::make_tuple (getMinimum(), getMaximum(), step);
    const auto known = widestNumberOfRange.find (range);
    if (known != widestNumberOfRange.end())
        return known->second;
    return widestNumberOfRange[range] = WidestValueText().perPixel (everyValueText());
}

void WendraBoxSlider::showValueAt (float height) { Dial::showInRing (valueLabel, Dial::ringIn (ringArea()), height); }

void WendraBoxSlider::paint (juce::Graphics& g)
{
    using ControlInteraction::lookAndFeelColour;
    const auto bounds = getLocalBounds();
    const auto [body, text] = stateColours();
    BoxDrawing::fillBody (g, bounds, body);

    // A clear background lets the ring and the shade show behind the value.
    valueLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    valueLabel.setColour (juce::Label::textColourId, text);
    nameLabel.setColour (juce::Label::textColourId, lookAndFeelColour (*this, AppColourIds::boxNameTextColourId));

    Dial::paint (g, *this, Dial::ringIn (ringArea()), Dial::sliderColours (*this, lookAndFeelColour, {}),
                 Dial::arcAnchorOf (*this));

    BoxDrawing::drawWendraFrame (g, bounds, lookAndFeelColour (*this, AppColourIds::frameLineColourId), nameHidden);

    // Painted after the ring and frame so that it covers them where the value lies; the default
    // colour is transparent and changes nothing.
    g.setColour (valueShade);
    g.fillRect (valueLabel.getBounds());
}

void WendraBoxSlider::shadeUnderValue (juce::Colour shade)
{
    if (shade == valueShade)
        return;
    valueShade = shade;
    repaint();
}
