#pragma once

#include "editor/controls/DialValueHeights.h"
#include "editor/controls/FramedTextSlider.h"
#include "editor/controls/InsideTextSpace.h"
#include "editor/controls/WidestValueText.h"

/** The text-per-value control of the Wendra and Tovin synthesizer 2.0 pages: the value text in a
    knob ring, the name above, a framed box; Alt press resets to 0. */
class WendraTextSlider : public FramedTextSlider, public InsideTextSpace, public RingedValueDial
{
public:
    WendraTextSlider();

    using TextPerValueSlider::setValueAndText;
    using TextPerValueSlider::setValueTextColour;

    void paint (juce::Graphics&) override;
    void resized() override;
    std::optional<juce::Rectangle<float>> textSpaceFor (const juce::Component& painter) const override;
    std::optional<juce::Rectangle<float>> shapeAround (const juce::Component& painter) const override;
    std::optional<float> valueRingSize() const override;
    float heightFittingEveryValue (float height) const override;
    void showValueAt (float height) override;

private:
    std::pair<juce::Rectangle<int>, juce::Rectangle<int>> valueAndNameBounds() const override;
    juce::Rectangle<int> ringArea() const { return valueAndNameBounds().first; }

    mutable WidestValueText widestValue;
};
