#pragma once

#include "editor/controls/WendraTextSlider.h"

#include <cmath>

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

/** The pixels a text `textHeight` high, centred in `cell`, keeps from each of the cell's ends
    where a capsule's mask lies over the cell: the mask's inset, the curve of its rounded end at the
    text's rows, and a sixth of the text's height. */
inline int capsuleEndInset (juce::Rectangle<int> cell, float textHeight, float maskInset, float cornerRadius)
{
    const auto straightHalf = 0.5f * (float) cell.getHeight() - maskInset - cornerRadius;
    const auto intoCurve = juce::jlimit (0.0f, cornerRadius, 0.5f * textHeight - straightHalf);
    const auto curve = cornerRadius - std::sqrt (cornerRadius * cornerRadius - intoCurve * intoCurve);
    return (int) std::ceil (maskInset + curve + textHeight / 6.0f);
}

/** The label of `control` (a bar's value, a box's text), under a capsule's mask of `maskInset`
    and `cornerRadius`, keeps clear of each capsule end it reaches (a box's arrow keeps its right
    end), at a size at which the widest of `texts` fits, squeezed no more than the label allows. */
inline void fitTextBetweenCapsuleEnds (juce::Component& control, float maskInset, float cornerRadius,
                                       const juce::StringArray& texts)
{
    for (auto* child : control.getChildren())
    {
        auto* text = dynamic_cast<juce::Label*> (child);
        if (text == nullptr)
            continue;
        const auto inset =
            capsuleEndInset (control.getLocalBounds(), text->getFont().getHeight(), maskInset, cornerRadius);
        const auto border = text->getBorderSize();
        const auto right = text->getRight() < control.getWidth() - inset ? border.getRight() : inset;
        text->setBorderSize ({ border.getTop(), juce::jmax (0, inset - text->getX()), border.getBottom(), right });
        const auto room = (float) (text->getWidth() - text->getBorderSize().getLeftAndRight());
        const auto font = text->getLookAndFeel().getLabelFont (*text);
        auto widest = 0.0f;
        for (const auto& each : texts)
            widest = juce::jmax (widest, font.getStringWidthFloat (each));
        const auto squeeze = text->getMinimumHorizontalScale() > 0.0f ? text->getMinimumHorizontalScale() : 1.0f;
        if (room > 0.0f && widest * squeeze > room)
            text->setFont (text->getFont().withHeight (text->getFont().getHeight() * room / (widest * squeeze)));
    }
}
