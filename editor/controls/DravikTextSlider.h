#pragma once

#include "editor/controls/QVT_Slider.h"
#include "editor/controls/TextPerValueSlider.h"

/** The text-per-value control of the filter pages, bound to a tree property: the value text in an
    underlined box over the name, which lets clicks through. The binding is the slider base's; the
    control hears its changes as a listener, so the base's own change and drag callbacks stay in
    place. */
class DravikTextSlider : public TextPerValueSlider<QVT_Slider>
{
public:
    explicit DravikTextSlider (const QVT_Component::Settings& settings);

    using TextPerValueSlider::setValueAndText;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Rectangle<int> valuePart;
};
