/*
 * Holds the first step and the width of the visible window, shows them as text and moves the
 * window. Button clicks and outside moves both pass through moveWindow, which checks the range,
 * and end in setWindow, which updates the state, the label and the listener. A window given
 * straight to setWindow is taken without a check.
 */
#include "sequencer/StepSeqNumOfStepsControl.h"

#include "editor/layout/ProportionalLayout.h"

namespace
{
constexpr int lastStepEnd = 64;

juce::String windowText (int firstStep, int numSteps)
{
    // Steps count from 0 inside and from 1 on screen: first step 8 with 16 steps reads "Step 9 -
    // 24".
    return "Step " + juce::String (firstStep + 1) + " - " + juce::String (firstStep + numSteps);
}
} // namespace

StepSeqNumOfStepsControl::StepSeqNumOfStepsControl()
{
    plusButton.addListener (this);
    minusButton.addListener (this);

    stepLabel.setJustificationType (juce::Justification::centred);
    stepLabel.setText (windowText (firstStep, numSteps), juce::dontSendNotification);
    stepLabel.setMinimumHorizontalScale (0.5f);

    addAndMakeVisible (plusButton);
    addAndMakeVisible (stepLabel);
    addAndMakeVisible (minusButton);
}

StepSeqNumOfStepsControl::~StepSeqNumOfStepsControl()
{
    plusButton.removeListener (this);
    minusButton.removeListener (this);
}

void StepSeqNumOfStepsControl::setWindow (int first, int number, bool notify)
{
    firstStep = first;
    numSteps = number;
    stepLabel.setText (windowText (first, number), juce::dontSendNotification);

    if (notify && listener != nullptr)
        listener->windowChanged (first, number);
}

void StepSeqNumOfStepsControl::moveWindow (int delta)
{
    const auto moved = firstStep + delta;
    // The edge the window moves towards is tested, and a move that does not fit is refused whole,
    // not shortened. With 16 steps, 40 can go to 48 because 48 + 16 is 64, but 48 stays put; from
    // 4, a move by -8 stays at 4.
    const auto fits = delta > 0 ? moved + numSteps <= lastStepEnd : moved >= 0;
    setWindow (fits ? moved : firstStep, numSteps, true);
}

void StepSeqNumOfStepsControl::buttonClicked (juce::Button* button)
{
    moveWindow (button == &plusButton ? buttonStep : -buttonStep);
}

void StepSeqNumOfStepsControl::resized()
{
    stepLabel.setFont (juce::Font (getLookAndFeel().getLabelFont (stepLabel).getHeight()));

    ProportionalLayout layout (1, 5);
    layout.addItem (minusButton, 0.0, 0.0, 1.0, 1.0);
    layout.addItem (stepLabel, 1.0, 0.0, 3.0, 1.0);
    layout.addItem (plusButton, 4.0, 0.0, 1.0, 1.0);
    layout.performLayout (getLocalBounds());
}
