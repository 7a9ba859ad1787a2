#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The background that the joystick-settings panels of the Zelka and Dravik editors share: a box
    fill with a 1-pixel frame line around the whole panel, in its look-and-feel's colours. */
void paintJoystickSettingsBackground (juce::Graphics& g, const juce::Component& panel);
