/*
 * Sixteen toggle buttons carry a row's state, and changes reach them from clicks, drags, the hold
 * timer and the instrument. A change made with notification runs through `buttonClicked` to the
 * subclass's `stepChanged`, while a silent one only redraws the button. The mouse handlers share
 * `pressedButton`, `lastDragButton`, `mouseIsDown` and `clearStage` with `tick`, which relies on
 * the timer repeating: its first tick clears the row and its second clears the owner's rows.
 */
#include "rhythm/TovinRhythmStepRow.h"

#include "frames/TovinRhythmFrame.h"

namespace
{
constexpr int clearRowBit = 0x10;
constexpr int stepOnBit = 0x40;
} // namespace

TovinRhythmStepRow::TovinRhythmStepRow (TovinRhythmSection& frameToUse, int trackNumber, juce::Colour onColour,
                                        bool notifies)
    : frame (frameToUse)
    , track (trackNumber)
    , setStepsNotifies (notifies)
    , holdTimer (frameToUse.getTimers().createTimer ([this] { tick(); }))
{
    for (auto& button : stepButtons)
    {
        button = std::make_unique<TovinDrumGridButton>();
        button->setTriggeredOnMouseDown (true);
        button->setOnColour (onColour);
        button->addListener (this);
        // The row hears its steps' presses and drags for the hold and the paint gestures.
        button->addMouseListener (this, false);
        addAndMakeVisible (*button);
    }
}

TovinRhythmStepRow::~TovinRhythmStepRow() = default;

void TovinRhythmStepRow::buttonClicked (juce::Button* button)
{
    for (int step = 0; step < stepCount; ++step)
        if (button == stepButtons[(size_t) step].get())
            stepChanged (step, button->getToggleState());
}

void TovinRhythmStepRow::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isControllerOfType (firstStepCc + track))
        return;

    // The low four bits name the step and bit 6 its state: 0x45 turns step 5 on, 0x05 turns it
    // off. The clear bit is tested first, so 0x50 clears the row too.
    const int value = message.getControllerValue();
    if ((value & clearRowBit) != 0)
    {
        clearRow();
        return;
    }
    stepButtons[(size_t) (value & 0x0F)]->setToggleState ((value & stepOnBit) != 0, juce::dontSendNotification);
}

void TovinRhythmStepRow::setSteps (const std::vector<bool>& steps)
{
    const auto notification = setStepsNotifies ? juce::sendNotificationSync : juce::dontSendNotification;
    for (int step = 0; step < stepCount; ++step)
        stepButtons[(size_t) step]->setToggleState (step < (int) steps.size() && steps[(size_t) step], notification);
}

void TovinRhythmStepRow::clearRow()
{
    for (auto& button : stepButtons)
        if (button->getToggleState())
            button->setToggleState (false, juce::sendNotificationSync);
}

// Lays out directly, since the component's own bounds stay the same and would trigger no
// `resized`.
void TovinRhythmStepRow::setZoomed (bool shouldZoom)
{
    zoomed = shouldZoom;
    resized();
}

void TovinRhythmStepRow::setActiveColour (bool active)
{
    for (auto& button : stepButtons)
        button->setOnColour (
            juce::Colour (active ? TovinDrumGridButton::activeRowColour : TovinDrumGridButton::inactiveRowColour));
}

// Works in screen coordinates because the events come from the step buttons as well as the row,
// each with its own local origin.
TovinDrumGridButton* TovinRhythmStepRow::stepButtonAt (juce::Point<int> screenPosition)
{
    for (auto& button : stepButtons)
        if (button->getScreenBounds().contains (screenPosition))
            return button.get();
    return nullptr;
}

void TovinRhythmStepRow::mouseDown (const juce::MouseEvent& event)
{
    mouseIsDown = true;
    pressedButton = lastDragButton = stepButtonAt (event.getScreenPosition());
    holdTimer->start (holdMs);
}

void TovinRhythmStepRow::mouseDrag (const juce::MouseEvent& event)
{
    // JUCE keeps sending a drag to the button where the press began, so the step under the pointer
    // has to be looked up. Movement within the same step returns early and leaves the hold
    // running; reaching another step ends it.
    auto* reached = stepButtonAt (event.getScreenPosition());
    if (reached == nullptr || reached == lastDragButton || pressedButton == nullptr)
        return;

    // A step already in the painted state stays quiet, as JUCE notifies only on a change.
    reached->setToggleState (pressedButton->getToggleState(), juce::sendNotificationSync);
    lastDragButton = reached;
    holdTimer->stop();
}

void TovinRhythmStepRow::mouseUp (const juce::MouseEvent&)
{
    holdTimer->stop();
    mouseIsDown = false;
    clearStage = false;
    lastDragButton = nullptr;
}

void TovinRhythmStepRow::tick()
{
    if (!clearStage)
    {
        if (mouseIsDown)
        {
            clearRow();
            // The timer is left running, so the next tick comes at 3000 ms.
            clearStage = true;
        }
        else
        {
            holdTimer->stop();
        }
        return;
    }

    if (mouseIsDown)
        clearAllRows();
    clearStage = false;
    holdTimer->stop();
}

void TovinRhythmStepRow::resized()
{
    const auto w = (double) getWidth(), h = (double) getHeight();
    for (int step = 0; step < stepCount; ++step)
    {
        auto& button = *stepButtons[(size_t) step];
        if (zoomed)
        {
            const int column = step % 4, line = step / 4;
            const auto left = juce::roundToInt (w * column / 4), top = juce::roundToInt (h * line / 4);
            button.setBounds (left, top, juce::roundToInt (w * (column + 1) / 4) - left,
                              juce::roundToInt (h * (line + 1) / 4) - top);
        }
        else
        {
            // Both edges are rounded, not the width: at 165 pixels step 0 spans 0 to 10 and step 1
            // spans 10 to 21, without a gap.
            const auto left = juce::roundToInt (w * step / stepCount);
            button.setBounds (left, 0, juce::roundToInt (w * (step + 1) / stepCount) - left, getHeight());
        }
    }
}
