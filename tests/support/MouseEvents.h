#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse event on `target` as the user makes it: pressed at `down`, now at `position`. */
inline juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<int> position, juce::ModifierKeys mods,
                                    juce::Point<int> down)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position.toFloat(),
             mods,
             juce::MouseInputSource::defaultPressure,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &target,
             &target,
             now,
             down.toFloat(),
             now,
             1,
             false };
}
