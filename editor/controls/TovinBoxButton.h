#pragma once

#include "editor/controls/CaptionedBoxButton.h"

/** The flat box toggle of the first Tovin synthesizer's LFO page ("MIDI SYNC"): the whole state's
    look, previewed while pressed, with the caption above the off or on text. */
class TovinBoxButton : public CaptionedBoxButton
{
public:
    TovinBoxButton (const juce::String& offStateText, const juce::String& onStateText);

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;
};
