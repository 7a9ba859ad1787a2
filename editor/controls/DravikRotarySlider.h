#pragma once

#include "editor/controls/QVT_Slider.h"
#include "editor/controls/RotaryKnobSlider.h"

/** The Zelka knob bound to a tree property: the cutoff, resonance and morph knobs of the filter
    pages, on the page's "GraphTree" with the paths "Cutoff/Value", "Resonance/Value" and
    "Morph/Value". The binding is the slider base's; the knob hears its changes as a listener, so
    the base's own change and drag callbacks stay in place. */
class DravikRotarySlider : public RotaryKnobSlider<QVT_Slider>
{
public:
    explicit DravikRotarySlider (const QVT_Component::Settings& settings)
        : RotaryKnobSlider (settings)
    {
    }
};
