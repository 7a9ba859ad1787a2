#pragma once

#include "editor/controls/BoxSlider.h"
#include "editor/controls/RotaryKnobSlider.h"

/** The rotary knob of the Zelka and Dravik editor pages. The owning page listens to it and sends;
    values from the instrument come back through `setValueAndRefresh` without notification. */
class ZelkaRotarySlider : public RotaryKnobSlider<BoxSlider>
{
public:
    ZelkaRotarySlider() = default;

    bool setValueAndRefresh (double newValue, juce::NotificationType notification) override
    {
        return refreshValue (newValue, notification);
    }

    using RotaryKnobSlider::getKnobRadius;
    using RotaryKnobSlider::hideNameLabel;
    using RotaryKnobSlider::setKnobColour;
    using RotaryKnobSlider::setLayoutDivisor;
    using RotaryKnobSlider::setNameColour;
    using RotaryKnobSlider::showValueText;
};
