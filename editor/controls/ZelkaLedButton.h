#pragma once

#include "editor/controls/ShapedHit.h"

/** The LED toggle of the Zelka and Dravik pages: a round LED with its caption beside or under it.
    Clicks on the LED's square, which is larger than the painted LED, and on the caption toggle it. */
class ZelkaLedButton : public ShapedHit<juce::Button>
{
public:
    enum CaptionMode
    {
        captionBeside = 1, // to the right of the LED
        captionBelow = 2   // under the LED, at the top of its row
    };

    explicit ZelkaLedButton (const juce::String& caption);

    /** Takes effect at the next layout. */
    void setCaptionMode (CaptionMode mode);
    /** Leaves only the LED's square, centred, for good. */
    void hideCaption();
    /** Replaces the look-and-feel's frame-line colour as the LED's outline; transparent black
        gives it back. */
    void setOutlineColour (juce::Colour colour);

    const juce::Label& getCaptionLabel() const { return captionLabel; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;

    /** The LED square's side, of the button's height. */
    static constexpr double ledScale = 0.65;

private:
    juce::Colour outlineColour;
    juce::Label captionLabel;
    bool captionHidden = false;
    CaptionMode captionMode = captionBeside;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaLedButton)
};
