#pragma once

#include "sequencer/AnimationLaneSlider.h"

/** The row of step bars an animation lane shows: the bars of the window of steps side by side, the
    line through their values, and the drawing of values with the mouse. A fast drag leaves no gap:
    every step it skips takes a value on the straight line between the two drawn ones. A small
    label beside the pointer shows the value while the button is down.

    The lane owns the bars; the display shows them as children and listens to their values and to
    the mouse over them. */
class AnimationLaneDisplay : public juce::Component, private AnimationLaneSlider::Listener
{
public:
    static constexpr int maxBars = 128;
    static constexpr int maxStepModeWindow = 64;

    explicit AnimationLaneDisplay (juce::OwnedArray<AnimationLaneSlider>& bars);
    ~AnimationLaneDisplay() override;

    /** Shows steps `first` to `first + number - 1` (at most 64 in Step Seq mode, 128 otherwise);
        the caller keeps them within the bars. */
    void setVisibleSteps (int first, int number);
    /** Bars from `steps` on are drawn dimmed; in Realtime the window becomes the whole sequence. */
    void setNumSteps (int steps);
    /** Step Seq (staircase) or Realtime (line) drawing. */
    void setStepMode (bool shouldDrawSteps);

    int getFirstVisibleStep() const { return firstVisibleStep; }
    int getNumVisibleSteps() const { return numVisibleSteps; }
    int getSequenceLength() const { return sequenceLength; }
    bool isInStepMode() const { return stepMode; }
    const juce::Label& getValueLabel() const { return valueLabel; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;

private:
    void valueChanged (AnimationLaneSlider* bar, int step, int value) override;

    int lastVisibleStep() const { return juce::jmax (0, firstVisibleStep + numVisibleSteps - 1); }
    bool isInWindow (int step) const { return step >= firstVisibleStep && step <= lastVisibleStep(); }
    void updateEdgeLines();
    void updateValuePoints (int step);
    /** Draws at the pointer and returns its position clamped to the display. */
    juce::Point<float> drawAt (const juce::MouseEvent& event);
    void fillSkippedSteps (const AnimationLaneSlider& from, const AnimationLaneSlider& to);
    void placeValueLabel (juce::Point<float> pointer);

    bool stepMode = false;
    int sequenceLength = 16;
    int firstVisibleStep = 0;
    int numVisibleSteps = 16;
    juce::OwnedArray<AnimationLaneSlider>& bars;
    AnimationLaneSlider* lastDrawnBar = nullptr;
    juce::Label valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimationLaneDisplay)
};
