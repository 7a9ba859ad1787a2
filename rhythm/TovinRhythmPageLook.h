#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the rhythm pages share in how they look and place their controls. */
namespace TovinRhythmPageLook
{
/** A caption: plain font of height 8, centred, not editable; its layout refits the font. */
void makeCaption (juce::Label& caption, const juce::String& text);

/** A plain font of `share` of the label's height. */
void fitFont (juce::Label& label, float share = 0.5f);

/** Places a component by position and size in fractional pixels; neighbours share rounded edges. */
void place (juce::Component& component, double x, double y, double width, double height);
} // namespace TovinRhythmPageLook
