#pragma once

#include "LayoutCheck.h"

namespace LayoutCheck
{
/** The controls under `root` a user cannot click: each shown, enabled control a user operates
    (button, slider, combo box, text editor, editable label, keyboard) must take the click aimed at
    the point of its visible part nearest its centre where it takes clicks (its hit test may be
    shaped) and at two more such points, near two opposite corners; the component hit must be the
    control or one of its children. A click taken by a control lying over it beside it (a sibling)
    is the overlap check's to judge. A control that pages, panels or shades (what takes clicks and
    is neither a control nor a caption) cover whole is out of sight, as a page hides the page it
    replaces, and so is the part of a viewport's content under its scroll bar. Any other component
    taking a click (a frame's button over a page's, a caption, the page's ground) is a fault:
    "not clickable: <control> at <rectangle>, the click at <point> reaches <component>", unless
    `rules` mean it. Points and rectangles are in the root's coordinates. */
juce::StringArray clickFaultsOf (juce::Component& root, const Rules& rules);
} // namespace LayoutCheck
