/*
 * Answers what value controls ask alike: which colour an id has, whether a press wants a reset and
 * whether a release steps the value. No state is held here; stepOnRelease reads the caller's
 * PointerFlags, so it must run before the caller clears them with pressOrRelease.
 */
#include "editor/controls/ControlInteraction.h"

#include "editor/colours/AppColourIds.h"

namespace ControlInteraction
{
juce::Colour controlColour (const juce::Component& control, int colourId)
{
    return control.isColourSpecified (colourId) ? control.findColour (colourId) : lookAndFeelColour (control, colourId);
}

juce::Colour lookAndFeelColour (const juce::Component& control, int colourId)
{
    return AppColourIds::find (control.getLookAndFeel(), colourId);
}

bool wantsAltReset (const juce::Component& control, const juce::MouseEvent& press)
{
    return press.mods.isAltDown() && control.isEnabled();
}

bool stepOnRelease (juce::Slider& slider, const PointerFlags& flags, juce::Point<int> releasePosition,
                    const juce::Path& decrement, const juce::Path& increment, double step)
{
    // A gesture that already changed the value, such as a drag, must not step it as well.
    if (flags.hasChanged() || !slider.isEnabled())
        return false;

    const auto position = releasePosition.toFloat();
    double target;

    // Decrement is tested first and wins for a point that both paths contain. The limits cut a
    // step short: in a range of 0 to 10, a step of 4 from 9 ends at 10.
    if (decrement.contains (position, 1.0f))
        target = juce::jmax (slider.getValue() - step, slider.getMinimum());
    else if (increment.contains (position, 1.0f))
        target = juce::jmin (slider.getValue() + step, slider.getMaximum());
    else
        return false;

    // At a limit the target equals the current value, yet the result is still true.
    slider.setValue (target, juce::sendNotification);
    return true;
}

void setUpShowingLabel (juce::Label& label, juce::Colour textColour)
{
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::textColourId, textColour);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setInterceptsMouseClicks (false, false);
}
} // namespace ControlInteraction
