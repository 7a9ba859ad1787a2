/*
 * Shows a piano keyboard inside a horizontally scrolling viewport, with keys sized so that a
 * requested number of white keys fills the width. `place` can be called at every resize: it keeps
 * the same key at the left edge, and the first call scrolls to a fixed starting key.
 */
#include "pages/live/LiveKeyboard.h"

namespace
{
constexpr float firstVisibleKey = 28.0f; // white key 28 is note 48
// MIDI notes 0 to 127 hold 75 white keys: ten octaves of 7, then 5 more.
constexpr int liveKeyboardWhiteKeys = 75;
} // namespace

LiveKeyboard::LiveKeyboard (juce::Component& page)
{
    using K = juce::MidiKeyboardComponent;
    keyboard.setColour (K::whiteNoteColourId, juce::Colour (0xffffffff));
    keyboard.setColour (K::blackNoteColourId, juce::Colour (0xff373737));
    keyboard.setColour (K::keySeparatorLineColourId, juce::Colour (0xff474747));
    keyboard.setColour (K::mouseOverKeyOverlayColourId, juce::Colour (0x20666666));
    keyboard.setColour (K::keyDownOverlayColourId, juce::Colour (0x50666666));
    keyboard.setColour (K::textLabelColourId, juce::Colours::transparentBlack);
    keyboard.setColour (K::shadowColourId, juce::Colours::transparentBlack);
    keyboard.setColour (K::upDownButtonBackgroundColourId, juce::Colour (0xff373737));
    keyboard.setColour (K::upDownButtonArrowColourId, juce::Colour (0xffffffff));
    keyboard.setOctaveForMiddleC (4);
    keyboard.setScrollButtonsVisible (false);
    keyboard.setBlackNoteLengthProportion (0.65f);
    viewport.setViewedComponent (&keyboard);
    viewport.setScrollBarsShown (false, true, true, true);
    page.addAndMakeVisible (viewport);
}

void LiveKeyboard::place (juce::Rectangle<int> area, int whiteKeys, bool wholePixelKeys, int scrollBarThickness)
{
    const float oldKeyWidth = keyboard.getKeyWidth();
    float keyWidth = (float) area.getWidth() / (float) juce::jmax (1, whiteKeys);
    // Rounding down gives equal keys, 1000 / 28 becoming 35 pixels, and the spare width shows part
    // of a further key.
    if (wholePixelKeys)
        keyWidth = std::floor (keyWidth);

    // Scrolling is remembered in keys, not pixels: 560 at width 20 is 28 keys, which becomes 840
    // at width 30.
    const float keysScrolled =
        firstLayout ? firstVisibleKey : (float) viewport.getViewPosition().x / juce::jmax (1.0f, oldKeyWidth);
    viewport.setBounds (area);
    viewport.setScrollBarThickness (scrollBarThickness);
    keyboard.setKeyWidth (juce::jmax (1.0f, keyWidth));
    keyboard.setSize (juce::roundToInt (liveKeyboardWhiteKeys * keyboard.getKeyWidth()), area.getHeight());
    // This comes after `setSize` because the viewport limits the position to its content's current
    // size.
    viewport.setViewPosition (juce::roundToInt (keysScrolled * keyboard.getKeyWidth()), 0);
    firstLayout = false;
}

void LiveKeyboard::setVisible (bool visible) { viewport.setVisible (visible); }
