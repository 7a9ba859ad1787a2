#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text button drawn as the frame of a name: the name's label is its child and fills it, less an
    inset, so the name is typed in place while the button draws the box around it (and its pressed
    state). The label stays owned by whoever made it. Clicks reach the label where it takes them,
    else the button where it does. */
class NameFrameButton : public juce::TextButton
{
public:
    explicit NameFrameButton (juce::Label& name);

    /** The gap between the frame's edge and the label, as a share of the frame's height. */
    void setInsetProportion (float proportion);

    void resized() override;

private:
    juce::Label& name;
    float insetProportion = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameFrameButton)
};
