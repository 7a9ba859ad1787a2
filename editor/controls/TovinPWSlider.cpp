/*
 * Draws a pulse outline whose falling edge follows the slider's value, in place of the usual
 * slider graphics. The shape is scaled by the height alone; the width only centres it. The
 * constructor sets no range, so the owner has to.
 */
#include "editor/controls/TovinPWSlider.h"

namespace
{
constexpr float narrowestValue = 77.0f, valueSpan = 50.0f;
constexpr float period = 0.3f; // of the height
} // namespace

TovinPWSlider::TovinPWSlider()
    : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
{
    setMouseDragSensitivity (50);
    addListener (this);
}

TovinPWSlider::~TovinPWSlider() { removeListener (this); }

void TovinPWSlider::setPulseColour (juce::Colour colour)
{
    pulseColour = colour;
    repaint();
}

juce::Path TovinPWSlider::pulseShape() const
{
    const auto height = (float) getHeight();
    const auto start = (float) getWidth() / 2.0f - 0.5f * period * height;
    // At a height and width of 100 the period runs from x = 35 to 65. The value 77 puts the fall
    // at 35, 102 at 42.5 and 127 at 50; a value below 77 puts it left of the start.
    const auto fall = start + ((float) getValue() - narrowestValue) * 0.5f * period / valueSpan * height;
    const auto top = 0.37f * height, bottom = 0.63f * height;

    juce::Path pulse;
    pulse.startNewSubPath (start, bottom);
    pulse.lineTo (start, top);
    pulse.lineTo (fall, top);
    pulse.lineTo (fall, bottom);
    pulse.lineTo (start + period * height, bottom);
    return pulse;
}

void TovinPWSlider::paint (juce::Graphics& g)
{
    g.setColour (pulseColour);
    g.strokePath (pulseShape(),
                  juce::PathStrokeType (2.7f, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded));
}
