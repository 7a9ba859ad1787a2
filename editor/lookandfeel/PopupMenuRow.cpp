/*
 * Draws one menu row by cutting slices off a shrinking rectangle: the icon column from the left,
 * then the submenu arrow and a small gap from the right, with the text in what remains. The order
 * of the cuts therefore decides the layout. One colour, chosen near the start, serves the tick,
 * arrow, text and shortcut alike, while a separator returns early with just its line.
 */
#include "editor/lookandfeel/PopupMenuRow.h"

namespace PopupMenuRow
{
void draw (juce::LookAndFeel& laf, juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
           const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour,
           Layout layout)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Centres the 1-pixel line: a row 9 high skips 4 pixels, leaving 4 below.
        r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));
        g.setColour (laf.findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 76));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    auto ink = textColour != nullptr ? *textColour : laf.findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    // An inactive row under the mouse gets no highlight, just half-alpha text; a highlighted
    // active row ignores textColour.
    if (isActive && isHighlighted)
    {
        g.setColour (laf.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (laf.findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (ink.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // The side padding grows with the width up to 5 pixels: a 60-pixel row gets 3.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    const auto columnHeight = (float) r.getHeight() * layout.iconColumnShare;
    auto menuFont = laf.getPopupMenuFont();
    // The lower limit keeps the font height above zero when the row has no height left.
    if (layout.fitFontToRow && menuFont.getHeight() > columnHeight)
        menuFont.setHeight (juce::jlimit (0.1f, 10000.0f, columnHeight));
    g.setFont (menuFont);

    // Cut even without an icon or tick, so the texts of equally high rows start at the same x.
    const auto iconArea = r.removeFromLeft (juce::jmin (r.getWidth(), juce::roundToInt (columnHeight))).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    }
    else if (isTicked)
    {
        const auto tick = laf.getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // An ascent of 15 gives an arrow 9 high and 5.4 wide.
        const auto arrowH = 0.6f * menuFont.getAscent();
        const auto x = (float) r.removeFromRight (juce::jmin (r.getWidth(), (int) arrowH)).getX();
        const auto y = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x, y - arrowH * 0.5f);
        arrow.lineTo (x + 0.6f * arrowH, y);
        arrow.lineTo (x, y + arrowH * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (juce::jmin (3, r.getWidth()));
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = menuFont.withHeight (juce::jlimit (0.1f, 10000.0f, menuFont.getHeight() * 0.75f));
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}
} // namespace PopupMenuRow
