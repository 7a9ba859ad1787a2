#include "editor/controls/TovinTextSlider.h"

#include "editor/controls/BoxDrawing.h"

TovinTextSlider::TovinTextSlider()
    : FramedTextSlider (Rules { true, false, true, true, true }, 0.4, 0.12)
{
    // The widest texts ("RT*1.5") narrow a little in a small box rather than lose their end to "...",
    // whichever default squeeze the editors opened before have left.
    valueLabel.setMinimumHorizontalScale (0.7f);
}

std::pair<juce::Rectangle<int>, juce::Rectangle<int>> TovinTextSlider::valueAndNameBounds() const
{
    const auto bounds = getLocalBounds();
    return { BoxDrawing::roundedPart (bounds, 0.1, 0.4, 0.8, 0.5),
             BoxDrawing::roundedPart (bounds, 0.05, 0.1, 0.9, 0.2) };
}

void TovinTextSlider::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    BoxDrawing::fillBody (g, bounds, applyStateColours().background);
    BoxDrawing::drawFrame (g, bounds, ControlInteraction::lookAndFeelColour (*this, AppColourIds::frameLineColourId),
                           1);
}
