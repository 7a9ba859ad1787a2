/*
 * Draws the buttons, combo boxes and popup rows that the Tovin looks have in common, once for each
 * framework look they can extend. The sizes that differ between looks are read from flatStyle, and
 * the button fill and frame colours come from virtual methods that the concrete look implements.
 * Captions go through getTextButtonFont, so the font chosen there also decides the indent that
 * drawButtonText passes on.
 */
#include "editor/lookandfeel/TovinFlatLook.h"

#include "editor/lookandfeel/ButtonCaption.h"
#include "editor/lookandfeel/FamilyLookAndFeelBase.h"
#include "editor/lookandfeel/FlatSquareButton.h"
#include "editor/lookandfeel/PopupMenuRow.h"

template <typename Base>
juce::Font TovinFlatLook<Base>::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The scale changes only the cap, not the half-height limit. With a cap of 14, a 24-pixel
    // button gets 12 and a 40-pixel button 14; at scale 1.5 the cap is 21, yet the 24-pixel button
    // stays at 12.
    return juce::Font (fontName, juce::jmin (flatStyle.buttonFontCap * buttonFontScale, (float) buttonHeight * 0.5f),
                       juce::Font::plain);
}

template <typename Base>
void TovinFlatLook<Base>::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                const juce::Colour& backgroundColour, bool isHighlighted, bool isDown)
{
    FlatSquareButton::draw (g, button, buttonFillColour (button, backgroundColour, isHighlighted, isDown),
                            buttonFrameColour(), juce::PathStrokeType (1.0f));
}

template <typename Base>
void TovinFlatLook<Base>::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto captionFont = getTextButtonFont (button, button.getHeight());
    ButtonCaption::draw (g, button, captionFont,
                         juce::roundToInt (captionFont.getHeight() / flatStyle.captionIndentDivisor));
}

template <typename Base>
void TovinFlatLook<Base>::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                        int buttonW, int buttonH, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    const auto x = (float) buttonX, y = (float) buttonY, w = (float) buttonW, h = (float) buttonH;
    const auto left = x + (0.5f - flatStyle.arrowHalfWidth) * w, right = x + (0.5f + flatStyle.arrowHalfWidth) * w;

    juce::Path arrows;
    // The triangle bases are fixed at 0.45 and 0.55 of the height, so arrowApexOffset has to stay
    // below 0.45 for the triangles to point away from each other.
    arrows.addTriangle (x + 0.5f * w, y + flatStyle.arrowApexOffset * h, right, y + 0.45f * h, left, y + 0.45f * h);
    arrows.addTriangle (x + 0.5f * w, y + (1.0f - flatStyle.arrowApexOffset) * h, right, y + 0.55f * h, left,
                        y + 0.55f * h);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.3f));
    g.fillPath (arrows);
}

template <typename Base>
juce::Font TovinFlatLook<Base>::getComboBoxFont (juce::ComboBox& box)
{
    juce::Font boxFont (juce::jmin (15.0f, (float) box.getHeight() * 0.25f), juce::Font::plain);
    boxFont.setHorizontalScale (0.9f);
    return boxFont;
}

template <typename Base>
juce::Font TovinFlatLook<Base>::getLabelFont (juce::Label& label)
{
    // This is a copy: the label keeps its own font, and height and style carry over because only
    // the name is replaced.
    auto labelFont = label.getFont();
    labelFont.setTypefaceName (fontName);
    return labelFont;
}

template <typename Base>
void TovinFlatLook<Base>::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                             bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                             const juce::String& text, const juce::String& shortcutKeyText,
                                             const juce::Drawable* icon, const juce::Colour* textColour)
{
    PopupMenuRow::draw (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                        shortcutKeyText, icon, textColour, { 0.4f, flatStyle.popupFontFitsRow });
}

// The member bodies live in this source file, so only the bases instantiated here will link. A
// look built on another base needs its own line.
template class TovinFlatLook<juce::LookAndFeel_V4>;
template class TovinFlatLook<FamilyLookAndFeelBase>;
