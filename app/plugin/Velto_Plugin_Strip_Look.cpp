/*
 * Chooses the one font of the header strip and draws the device selector's prompt with it. The
 * search is static and only measures; its caller hands the result to `setFont`, and the drawing
 * reads it from there.
 */
#include "app/plugin/Velto_Plugin_Strip_Look.h"

#include "editor/colours/ColourContrast.h"
#include "editor/lookandfeel/ButtonCaption.h"
#include "editor/lookandfeel/CaptionLines.h"

juce::Font Velto_Plugin_Strip_Look::largestFontFitting (
    const std::vector<std::pair<juce::TextButton*, juce::StringArray>>& captions)
{
    constexpr float step = 0.5f;
    const auto fitsAll = [&captions] (const juce::Font& candidate)
    {
        // The text area is asked for anew with every candidate, as it depends on the font and its
        // height.
        for (const auto& [button, texts] : captions)
            for (const auto& text : texts)
                if (!CaptionLines::fitsWhole (
                        candidate, text,
                        ButtonCaption::textArea (*button, candidate, juce::roundToInt (candidate.getHeight())), 2))
                    return false;
        return true;
    };

    // Going down from the standard height, the first height that fits is the largest. The search
    // ends at half a pixel even if nothing fits, so the height never reaches zero.
    juce::Font font (standardFontHeight);
    while (font.getHeight() > step && !fitsAll (font))
        font = font.withHeight (font.getHeight() - step);
    return font;
}

void Velto_Plugin_Strip_Look::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box,
                                                                   juce::Label& label)
{
    // Halfway to the ground, or nearer the ink where halfway would not keep the margin over 4.5:1
    // that the thin strokes of the strip's smallest size need. A see-through box shows the header.
    constexpr auto leastContrast = 9.0;
    const auto boxGround = box.findColour (juce::ComboBox::backgroundColourId);
    const auto ground = findColour (juce::ResizableWindow::backgroundColourId).overlaidWith (boxGround);
    g.setColour (
        ColourContrast::shadeStandingOut (ground, box.findColour (juce::ComboBox::textColourId), leastContrast, 0.5f));
    g.setFont (font);
    const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // As many lines as fit the height, at least one: 30 pixels at font height 14 give 2.
    g.drawFittedText (box.getTextWhenNothingSelected(), textArea, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())), 1.0f);
}
