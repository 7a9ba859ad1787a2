#pragma once

#include "editor/controls/ShapedHit.h"

/** The round momentary pad of the Tovin preset and keyboard pages: a ring with a centred text
    ("C" until the page sets it), a faint disc behind it under the mouse, and filled while pressed
    or while the page holds it on. Only the circle takes clicks. */
class TovinTouchPad : public ShapedHit<juce::Button>
{
public:
    TovinTouchPad();

    /** The ring, pressed disc and text colour; the disc behind under the mouse or pressed; the
        text while pressed. */
    void setColours (juce::Colour pad, juce::Colour background, juce::Colour pressedText);
    /** The text's font height as a share of its label's height. */
    void setTextProportion (float proportion);
    void setLabelText (const juce::String& newText);

    const juce::Label& getTextLabel() const { return textLabel; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;

private:
    float textProportion = 0.15f;
    juce::Label textLabel;
    juce::Colour padColour { 0xffffffff }, backgroundColour { 0x10ffffff }, pressedTextColour { 0xff04283d };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinTouchPad)
};
