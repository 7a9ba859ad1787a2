#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** A mouse event on `target` at `position` (target coordinates), as the framework delivers it.
    `mods` are the buttons and keys held: the left button unless said, as a press or a drag carries
    it. `down` is where the button went down (the event's own position unless given); `wasDragged`
    says the mouse has moved since then. */
inline juce::MouseEvent mouseEventAt (juce::Component& target, juce::Point<float> position,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                      std::optional<juce::Point<float>> down = {}, bool wasDragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             mods,
             juce::MouseInputSource::defaultPressure,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &target,
             &target,
             now,
             down.value_or (position),
             now,
             1,
             wasDragged };
}
