#pragma once

#include "editor/controls/ShapedHit.h"

#include <memory>

/** The on/off switch of the Zelka and Dravik live and settings pages: a flat box showing the off
    or the on text, underlined, over a caption row. Only the box row takes clicks; a click toggles
    the state, and while pressed the box shows the coming state's text. */
class ZelkaToggleButton : public ShapedHit<juce::Button>
{
public:
    ZelkaToggleButton (const juce::String& caption, const juce::String& offText, const juce::String& onText);

    /** The box's width as a share of the width inside its margins, centred. */
    void setBoxWidthProportion (float proportion);
    /** Hides the caption row; the box then takes the whole button. */
    void setSingleRow (bool singleRow);

    const juce::Label& getStateLabel() const { return stateLabel; }
    const juce::Label& getCaptionLabel() const { return captionLabel; }
    /** Where the box is painted. */
    juce::Rectangle<int> getBoxArea() const;

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;

private:
    /** The height of the box row, or of the whole button in single-row mode. */
    int boxRowHeight() const;

    juce::Label captionLabel, stateLabel;
    bool singleRow = false;
    float boxWidthProportion = 1.0f;
    const juce::String offText, onText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaToggleButton)
};

/** A toggle as the settings and live pages make theirs, handed to the page to own. */
std::unique_ptr<ZelkaToggleButton> makeZelkaToggleButton (const char* caption, const char* offText, const char* onText);
