#pragma once

#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"

/** The look of the plug-in's header strip: the application's, with every text of the strip (the
    device selector's and each filter toggle's) in one font, which the strip chooses for its size
    (`largestFontFitting`). */
class Velto_Plugin_Strip_Look final : public TovinGlobalLookAndFeel
{
public:
    void setFont (const juce::Font& newFont) { font = newFont; }
    const juce::Font& getFont() const { return font; }

    juce::Font getComboBoxFont (juce::ComboBox&) override { return font; }
    juce::Font getTextButtonFont (juce::TextButton&, int) override { return font; }
    juce::Font getLabelFont (juce::Label&) override { return font; }

    /** The selector's prompt while no instrument is chosen, dimmed only as far as it still reads. */
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    /** The largest font, up to the application's text size, at which each of `captions` lies whole
        in its button as the look draws it (every word whole, no line squeezed or shortened), in
        steps of half a pixel. `captions` pairs each button with the captions it may show. */
    static juce::Font largestFontFitting (const std::vector<std::pair<juce::TextButton*, juce::StringArray>>& captions);

private:
    juce::Font font { standardFontHeight };
};
