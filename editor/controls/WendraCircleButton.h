#pragma once

#include "editor/controls/ShapedHit.h"

/** The round button of the Wendra oscillator page: a filled disc with a ring and a centred text.
    Clicks count inside the ellipse that fills its bounds; the ring is the circle of the smaller
    side. The page decides whether clicks toggle it. */
class WendraCircleButton : public ShapedHit<juce::Button>
{
public:
    explicit WendraCircleButton (const juce::String& buttonText);

    const juce::Label& getTextLabel() const { return textLabel; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;

    /** The text's font height, of the button's height. */
    static constexpr float fontProportion = 0.4f;

private:
    juce::Label textLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendraCircleButton)
};
