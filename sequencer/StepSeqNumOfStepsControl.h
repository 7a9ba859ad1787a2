#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The window of steps a lane shows, as "Step 1 - 16" between a "-" and a "+" button that move it
    by eight steps. It only reports a move; the lanes share one window, which the sequencer page
    copies to every lane. The window stays within steps 0-63: a move that would leave them does
    not happen, and its width never changes here. */
class StepSeqNumOfStepsControl : public juce::Component, private juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void windowChanged (int firstStep, int numSteps) = 0;
    };

    static constexpr int buttonStep = 8;

    StepSeqNumOfStepsControl();
    ~StepSeqNumOfStepsControl() override;

    void setListener (Listener* newListener) { listener = newListener; }

    /** Shows the window; reports it when `notify` is set and a listener is. */
    void setWindow (int firstStep, int numSteps, bool notify);

    /** Moves the first step by `delta` when the whole window stays within steps 0-63, then reports
        the window (also when it did not move). */
    void moveWindow (int delta);

    juce::String getText() const { return stepLabel.getText(); }

    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;

    int firstStep = 0;
    int numSteps = 16;
    juce::TextButton plusButton { "+" };
    juce::Label stepLabel;
    juce::TextButton minusButton { "-" };
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSeqNumOfStepsControl)
};
