#pragma once

#include "editor/controls/ButtonLooks.h"

/** What the Tovin and Wendra box buttons share: a caption row at the top and a box showing the off
    or the on text, which follows the row being painted, so a press previews the coming state.
    Clicks toggle the state. */
class CaptionedBoxButton : public juce::Button
{
public:
    /** The caption; the page sets its text. */
    juce::Label captionLabel;

    const juce::Label& getValueLabel() const { return valueLabel; }

protected:
    CaptionedBoxButton (const juce::String& buttonName, const juce::String& offText, const juce::String& onText,
                        double valueFontProportion);

    /** Puts the row's state text into the value label. */
    void showStateText (ButtonLooks::Row row);
    /** The value label's font, of the button's height. */
    void setValueFont();

    juce::Label valueLabel;

private:
    const juce::String offText, onText;
    const double valueFontProportion;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CaptionedBoxButton)
};
