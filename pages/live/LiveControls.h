#pragma once

#include "editor/controls/WendraTextSlider.h"

// Set-up steps that the Wendra and Tovin synthesizer 2.0 live pages share.

/** A live page's text selector: one text per value from 0, shown over the whole control at
    `textHeight` of its height, starting on `value`. */
inline void setUpLiveSelector (WendraTextSlider& selector, const juce::StringArray& texts, double textHeight, int value)
{
    selector.setRange (0, texts.size() - 1, 1);
    for (int i = 0; i < texts.size(); ++i)
        selector.setTextForValue (i, texts[i]);
    selector.setValueTextHeight (textHeight);
    selector.hideNameLabel();
    selector.setValueAndText (value, juce::dontSendNotification);
}

/** Names a knob slot's value controls (a knob, a switch) "KNOB <n>" and its parameter selector,
    which lies over their name band as their caption, "KNOB <n> PARAMETER". */
inline void nameKnobSlot (std::initializer_list<juce::Component*> values, WendraTextSlider& selector, int slot)
{
    const auto name = "KNOB " + juce::String (slot + 1);
    for (auto* value : values)
        value->setName (name);
    selector.setName (name + " PARAMETER");
}

/** A bar's value text at `fontHeight` pixels, so it scales with the page as its neighbours do. */
inline void fitValueText (juce::Slider& bar, float fontHeight)
{
    for (auto* child : bar.getChildren())
        if (auto* text = dynamic_cast<juce::Label*> (child))
            text->setFont (juce::Font (fontHeight));
}
