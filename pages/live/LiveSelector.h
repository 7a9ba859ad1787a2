#pragma once

#include "editor/controls/WendraTextSlider.h"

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
