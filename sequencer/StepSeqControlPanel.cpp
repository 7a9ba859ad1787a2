/*
 * Passes the choices of two radio groups and the step window on to one listener, and arranges the
 * three controls for a small or a wide layout. The panel keeps no mode of its own: a choice
 * arrives as a group and a button index and leaves as one listener call. Choices made while no
 * listener is set are dropped.
 */
#include "sequencer/StepSeqControlPanel.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "sequencer/SequencerColours.h"

StepSeqControlPanel::StepSeqControlPanel()
{
    const auto fill =
        [this] (RadioGroup& radio, juce::TextButton& first, juce::TextButton& second, juce::TextButton& on)
    {
        // The default is switched on silently and no listener is set yet, so the starting modes
        // are not reported; whoever listens has to begin in Drag and Draw too.
        on.setToggleState (true, juce::dontSendNotification);
        radio.addButton (&first);
        radio.addButton (&second);
        radio.addListener (this);
        addAndMakeVisible (radio);
    };

    fill (dragVelocityRadio, dragButton, velocityButton, dragButton);
    fill (editDrawRadio, editButton, drawButton, drawButton);

    windowControl.setListener (this);
    addAndMakeVisible (windowControl);
}

void StepSeqControlPanel::windowChanged (int firstStep, int numSteps)
{
    if (listener != nullptr)
        listener->visibleStepsChanged (firstStep, numSteps);
}

void StepSeqControlPanel::selectionChanged (RadioGroup* group, int index)
{
    // The index follows the order of addButton: 0 is Drag or Edit, 1 is Velo or Draw. Other values
    // are ignored.
    if (listener == nullptr || (index != 0 && index != 1))
        return;

    if (group == &dragVelocityRadio)
        index == 0 ? listener->dragModeChosen() : listener->velocityModeChosen();
    else if (group == &editDrawRadio)
        listener->drawModeChanged (index == 1);
}

void StepSeqControlPanel::resized()
{
    const auto small = isSmallLayout();
    ProportionalLayout layout (small ? 8 : 4, small ? 64 : 32);

    if (small)
    {
        layout.addItem (dragVelocityRadio, 3.0, 1.0, 25.0, 2.0);
        layout.addItem (editDrawRadio, 30.0, 1.0, 25.0, 2.0);
        layout.addItem (windowControl, 40.0, 5.0, 22.0, 2.0);
    }
    else
    {
        layout.addItem (dragVelocityRadio, 1.0, 1.0, 8.0, 2.0);
        layout.addItem (editDrawRadio, 11.0, 1.0, 8.0, 2.0);
        layout.addItem (windowControl, 21.0, 1.0, 10.0, 2.0);
    }

    layout.performLayout (getLocalBounds());
}

void StepSeqControlPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.setColour (SequencerColours::of (*this, SequencerColours::panelOutline));

    if (isSmallLayout())
    {
        // The divider lies at 29 of the 64 columns, between the first group, which ends at 28, and
        // the second, which starts at 30.
        g.drawLine (0.453125f * w, 0.0f, 0.453125f * w, 0.5f * h, 2.0f);

        // The frame covers the last 25 columns of the lower half, around the window control, and
        // goes away when that control is hidden.
        if (windowControl.isVisible())
            g.drawRect (juce::Rectangle<float> (w - 0.390625f * w, 0.5f * h, 0.390625f * w, 0.5f * h), 1.0f);
        return;
    }

    // The inner borders fall at columns 10 and 20 of 32, in the gaps that resized leaves between
    // the controls, so both must change together.
    for (const auto& [left, right] :
         { std::pair { 0.0f, 0.3125f }, std::pair { 0.3125f, 0.625f }, std::pair { 0.625f, 1.0f } })
        g.drawRect (juce::Rectangle<float> (left * w, 0.0f, (right - left) * w, h), 1.0f);
}
