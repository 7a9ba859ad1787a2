#pragma once

#include "editor/controls/DialValueHeights.h"
#include "editor/controls/InsideTextSpace.h"
#include "editor/controls/WidestValueText.h"
#include "editor/controls/ZonedBoxSlider.h"

/** The value box of the Wendra and Tovin synthesizer 2.0 pages: a filled box with a knob ring
    round the value, framed, with Alt reset. */
class WendraBoxSlider : public ZonedBoxSlider, public InsideTextSpace, public RingedValueDial
{
public:
    WendraBoxSlider();

    void paint (juce::Graphics&) override;
    void resized() override;
    std::optional<juce::Rectangle<float>> textSpaceFor (const juce::Component& painter) const override;
    std::optional<juce::Rectangle<float>> shapeAround (const juce::Component& painter) const override;
    std::optional<float> valueRingSize() const override;
    float heightFittingEveryValue (float height) const override;
    void showValueAt (float height) override;

    /** Lays `shade` over the box where its value lies, under the value: a see-through cover that
        shades the rest of the box leaves the value its full colour. */
    void shadeUnderValue (juce::Colour shade);

private:
    /** Where the ring goes: round the value, or the whole box with the name hidden. */
    juce::Rectangle<int> ringArea() const;
    LabelBounds labelBoundsWithName() const override;
    int margin() const;
    /** How wide its widest value text is per pixel of font height. */
    float widestValuePerPixel() const;

    mutable WidestValueText widestValue;
    juce::Colour valueShade;
};
