/*
 * Zeroes the value before the base class ends the drag, so a listener told of the drag's end
 * already reads 0.
 */
#include "editor/controls/TovinPitchBendSlider.h"

TovinPitchBendSlider::TovinPitchBendSlider()
    : juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox)
{
}

void TovinPitchBendSlider::mouseUp (const juce::MouseEvent& e)
{
    setValue (0.0, juce::sendNotificationAsync);
    juce::Slider::mouseUp (e);
}
