#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The layout checker's rule on lists that scroll: a list whose rows go on below its edge shows
    that they do, with a scroll bar. Whole rows ending at the edge read as the end of the list, and
    the rows under them are never found. */
namespace ScrollSign
{
/** How many rows of `view`'s content lie below what it shows, when it shows no vertical scroll
    bar; 0 when none do or the bar shows. */
int rowsHiddenWithoutABar (juce::Viewport& view);
} // namespace ScrollSign
