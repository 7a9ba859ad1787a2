#pragma once

#include "editor/controls/ShapedHit.h"

/** The pill-shaped push button of the Zelka and Dravik pages, its text centred on it. Clicks only
    call the listeners unless the page makes them toggle. */
class ZelkaButton : public ShapedHit<juce::Button>
{
public:
    explicit ZelkaButton (const juce::String& buttonText);

    void setLabelText (const juce::String& newText);
    /** A second outline that marks the button as a drop target while a drag is on. */
    void setHighlightOutline (bool shouldHighlight);

    const juce::Label& getCaptionLabel() const { return captionLabel; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;

    static constexpr juce::uint32 highlightOutlineColour = 0xff708699;

private:
    juce::Label captionLabel;
    bool highlightOutline = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaButton)
};
