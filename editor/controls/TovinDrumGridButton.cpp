/*
 * Paints a grid step from its toggle state alone, ignoring hover and press, and repaints when its
 * on colour is changed.
 */
#include "editor/controls/TovinDrumGridButton.h"

#include "editor/lookandfeel/FlatSquareButton.h"

TovinDrumGridButton::TovinDrumGridButton()
    : juce::Button ("TovinDrumGridButton")
{
    setClickingTogglesState (true);
}

void TovinDrumGridButton::setOnColour (juce::Colour colour)
{
    onFill = colour;
    repaint();
}

void TovinDrumGridButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto on = getToggleState();

    if (on)
    {
        // The on colour may be half transparent; this opaque base keeps the blend independent of
        // what lies behind the button. The 1-pixel inset keeps it clear of the edge.
        g.setColour (juce::Colour (onBase));
        g.fillRect (getLocalBounds().reduced (1));
    }

    FlatSquareButton::draw (g, *this, on ? onFill : juce::Colour (offFill), juce::Colour (outline),
                            juce::PathStrokeType (1.0f));
}
