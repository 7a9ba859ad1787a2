#pragma once

#include "editor/controls/CaptionedBoxButton.h"

#include <memory>

/** The box toggle of the Wendra and Tovin synthesizer 2.0 live pages: the off or on text inside a
    ring, under a caption; a press shows the coming state's text and ring on the pressed fill. */
class WendraBoxButton : public CaptionedBoxButton
{
public:
    WendraBoxButton (const juce::String& offStateText, const juce::String& onStateText);

    /** The ring's square-ish area below the caption: the bounds less `margin` on every side, its
        top moved down to `top`. Its bottom stays `margin` above the button's, so a button much
        wider than high (about 5.4 times) leaves it no height. */
    static juce::Rectangle<int> ringArea (juce::Rectangle<int> bounds, int margin, int top);

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;
};

/** The "OFF" / "ON" box of the live pages, handed to the page to own. */
std::unique_ptr<WendraBoxButton> makeWendraBoxButton();
