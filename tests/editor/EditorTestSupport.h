#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Captioned pictures, side by side. */
using ContactSheet = std::vector<std::pair<juce::String, juce::Image>>;

/** A mouse event on `component` at `position` (component coordinates), as the framework would
    deliver it. */
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                               juce::ModifierKeys modifiers = {}, bool wasDragged = false);

/** Renders the component (with its children) into an image of its size. */
juce::Image snapshotOf (juce::Component& component);

/** Lays the images out side by side with a caption under each, writes the sheet as a PNG into the
    snapshot folder, and returns the file. The folder is the system's temporary folder, so a
    developer can look at what the controls draw. */
juce::File writeContactSheet (const juce::String& name, const ContactSheet& images);

/** True when every channel of the two colours differs by at most `tolerance`. */
bool coloursClose (juce::Colour a, juce::Colour b, int tolerance = 2);
