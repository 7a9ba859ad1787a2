#pragma once

#include "editor/controls/ControlInteraction.h"

/** The common ground of the value controls that paint themselves: a slider (of the given base:
    the framework's, `BoxSlider`, or `QVT_Slider` for one bound to a tree) in rotary drag style
    without text box, its own listener, with a value label and a name label as children, a hit
    area, and the hovered and changed state that follows the pointer and the value notices. */
template <typename SliderBase>
class LabelledSlider : public SliderBase, protected juce::Slider::Listener
{
public:
    ~LabelledSlider() override;

    /** The parameter name; the pages set its text. */
    juce::Label nameLabel;

    const juce::Label& getValueLabel() const { return valueLabel; }
    const ControlInteraction::PointerFlags& getPointerFlags() const { return flags; }

    bool hitTest (int x, int y) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

protected:
    template <typename... BaseArguments>
    explicit LabelledSlider (const juce::String& initialName, const BaseArguments&... baseArguments)
        : SliderBase (baseArguments...)
    {
        setUp (initialName);
    }

    juce::Label valueLabel;
    juce::Path hitArea;
    ControlInteraction::PointerFlags flags;

private:
    void setUp (const juce::String& initialName);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelledSlider)
};
