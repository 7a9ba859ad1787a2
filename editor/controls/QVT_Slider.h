#pragma once

#include "editor/controls/QVT_Component.h"

/** A slider bound to a tree property through the first-generation binding. Its range is the node's
    Min..Max in steps of 1 when the node has a usable range; each drag start counts one use in the
    node's "A-UseCount" and opens a new undo transaction. */
class QVT_Slider : public juce::Slider, public QVT_Component
{
public:
    explicit QVT_Slider (const Settings& settings);

protected:
    /** Shows the value; the slider's asynchronous change then writes back what it had to clamp. */
    void applyToWidget (const juce::var& value) override;

private:
    void countUse();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Slider)
};
