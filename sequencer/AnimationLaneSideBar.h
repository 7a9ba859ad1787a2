#pragma once

#include "editor/controls/OptionRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** An animation lane's choice of parameter: a box listing the model's animatable parameters, "-"
    (254) for none. The user's choice is reported with the one it replaces. */
class AnimationLaneSideBar : public juce::Component, private juce::ComboBox::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void parameterChanged (int parameterId, int previousParameterId) = 0;
    };

    explicit AnimationLaneSideBar (int modelId);
    ~AnimationLaneSideBar() override;

    void setListener (Listener* newListener) { listener = newListener; }

    /** Selects the parameter without reporting it; an id the box lacks leaves no item selected. */
    void showParameter (int parameterId);
    int getCurrentParameter() const { return currentParameter; }

    juce::ComboBox& getParameterBox() { return parameterBox; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::ComboBox parameterBox;
    int currentParameter;
    Listener* listener = nullptr;
    juce::Array<ModOption> parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimationLaneSideBar)
};
