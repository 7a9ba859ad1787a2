#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A preset slot of the first Tovin synthesizer's preset page: the preset number (or the bank name
    and the number) at the top, the caption at the bottom, and the number's low four bits on a
    four-LED ring in the middle, with a small dot that points right, or left while the name shows.
    The compact layout, which the page sets during its multi-step commands, shortens the top row
    and shows the on state in white. */
class TovinPresetButton : public juce::Button
{
public:
    TovinPresetButton (int presetNumber, const juce::String& caption);

    /** Rebuilds the shown text with the name. */
    void setPresetName (const juce::String& name);
    void setPresetNumberAndCaption (int number, const juce::String& caption);
    /** The shown text follows at the next name or number; the dot moves at once. */
    void setShowName (bool shouldShowName);
    bool isShowingName() const { return showName; }
    void setCompactLayout (bool shouldBeCompact);
    bool isCompactLayout() const { return compactLayout; }

    int getPresetNumber() const { return presetNumber; }
    const juce::Label& getNumberLabel() const { return numberLabel; }
    const juce::Label& getCaptionLabel() const { return captionLabel; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;

    struct Look
    {
        juce::uint32 background, ink;
    };
    /** Off, off under the mouse or pressed, on, and on in the compact layout. */
    static constexpr Look offLook { 0xff04283d, 0xffffffff }, overLook { 0xff001c2d, 0xffffffff },
        onLook { 0xff001c2d, 0xffffffff }, compactOnLook { 0xffffffff, 0xff04283d };
    static constexpr juce::uint32 outlineColour = 0xff005586;

private:
    void showPresetText();

    juce::Label captionLabel, numberLabel;
    int presetNumber;
    bool compactLayout = false, showName = false;
    juce::String presetName { "BANK 1" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinPresetButton)
};
