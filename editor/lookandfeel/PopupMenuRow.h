#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The compact popup-menu row the editor looks share: a thin separator line, a highlight inset
    by one pixel, an icon or tick column, a submenu chevron, the text and its shortcut. Looks
    differ only in how wide the icon column is and whether the font shrinks to the row. */
namespace PopupMenuRow
{
struct Layout
{
    /** The icon column's width as a share of the row's inner height. */
    float iconColumnShare;
    /** When true, a font taller than iconColumnShare x the inner height is reduced to it. */
    bool fitFontToRow;
};

/** Draws one row with the look's popup-menu font and colours. */
void draw (juce::LookAndFeel& laf, juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
           const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour,
           Layout layout);
} // namespace PopupMenuRow
