/*
 * Keeps a box and a bar in step for each of four effect values and translates between them and
 * control changes. A user's edit is copied to the twin control and sent, while a received value is
 * written to both without notification, so it is not sent back. The sync controller packs the
 * LFO's and the delay's state into one value, so the page remembers the LFO half from the last
 * report and adds it to what the switch sends.
 */
#include "pages/effects/TovinSynthFxSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/device/TovinSynthRouting.h"
#include "pages/device/TovinSynthPageCodes.h"

namespace SynthCodes = TovinSynthPageCodes;

namespace
{
const char* const boxNames[] = { "DISTORT", "DELAY", "TIME", "FEEDBACK" };
} // namespace

TovinSynthFxSection::TovinSynthFxSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::effectsBit, "TovinSynthFxSection")
{
    addCaption (titleLabel, "FX", titleColour);
    addCaption (syncLabel, "SYNC", titleColour);

    syncSwitch.setClickingTogglesState (true);
    syncSwitch.addListener (this);
    addAndMakeVisible (syncSwitch);

    // The index ties everything together: box, bar, caption and controller `firstEffect + i` must
    // keep the same order.
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        boxes[i].nameLabel.setText (boxNames[i], juce::dontSendNotification);
        boxes[i].setRange (0.0, 127.0, 1.0);
        boxes[i].addListener (this);
        addAndMakeVisible (boxes[i]);

        bars[i].setSliderStyle (juce::Slider::LinearBarVertical);
        bars[i].setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        bars[i].setRange (0.0, 127.0, 1.0);
        bars[i].addListener (this);
        // Added hidden; `resized` shows the bars on small layouts.
        addChildComponent (bars[i]);
    }
}

TovinSynthFxSection::~TovinSynthFxSection() = default;

void TovinSynthFxSection::showSync (bool on)
{
    syncSwitch.setToggleState (on, juce::dontSendNotification);
    syncSwitch.setButtonText (on ? "AUTO" : "OFF");
}

void TovinSynthFxSection::buttonClicked (juce::Button* button)
{
    if (button != &syncSwitch)
        return;

    // The button has already toggled itself when this is called, so this is the new state.
    const auto on = syncSwitch.getToggleState();
    showSync (on);
    sendController (SynthCodes::Cc::sync, SynthCodes::syncCode ({ lfoSyncOn, on }));
}

void TovinSynthFxSection::sliderValueChanged (juce::Slider* slider)
{
    // The twin is set silently, since a notification would bring it back here and send the value
    // twice. Moving the second box to 64 sets `bars[1]` to 64 and sends 64 once, on `firstEffect +
    // 1`.
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const auto value = (int) slider->getValue();
        if (slider == &boxes[i])
            bars[i].setValue (value, juce::dontSendNotification);
        else if (slider == &bars[i])
            boxes[i].setValueAndRefresh (value, juce::dontSendNotification);
        else
            continue;

        sendController (SynthCodes::Cc::firstEffect + (int) i, value);
    }
}

void TovinSynthFxSection::setUiVal (const juce::MidiMessage& message, int source)
{
    if (!isShownControlChange (message, source))
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();
    const auto index = controller - SynthCodes::Cc::firstEffect;

    // Controllers below `firstEffect` give a negative index, which this test also rejects before
    // the cast to `size_t`.
    if (juce::isPositiveAndBelow (index, (int) boxes.size()))
    {
        boxes[(size_t) index].setValueAndRefresh (value, juce::dontSendNotification);
        bars[(size_t) index].setValue (value, juce::dontSendNotification);
    }
    else if (controller == SynthCodes::Cc::sync)
    {
        // A value that stands for no pair leaves both the switch and the remembered LFO state as
        // they were.
        if (const auto pair = SynthCodes::syncPairOf (value))
        {
            showSync (pair->delay);
            lfoSyncOn = pair->lfo;
        }
    }
}

void TovinSynthFxSection::resized()
{
    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    const auto w = getWidth(), h = getHeight();
    const auto top = QVT_Shared::roundHalfEven (small ? h / 13.0 : h / 5.0);
    const auto x75 = QVT_Shared::roundHalfEven (0.75 * w), x875 = QVT_Shared::roundHalfEven (0.875 * w);

    placeBetween (titleLabel, 0, 0, x75, top);
    placeBetween (syncLabel, x75, 0, x875, top);
    placeBetween (syncSwitch, x875, 0, w, top);

    // On small layouts the bars fill the rows from `top` to `9 * top` and the boxes take the rest:
    // a height of 260 gives 20, so bars span 20 to 180 and boxes 180 to 260. Otherwise `top` is 52
    // and the boxes fill everything below it.
    const auto boxTop = small ? 9 * top : top;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const auto left = w * (double) i / 4, right = w * (double) (i + 1) / 4;
        placeBetween (boxes[i], left, boxTop, right, h);
        placeBetween (bars[i], left, top, right, 9 * top);
        bars[i].setVisible (small);
    }

    fitCaption (titleLabel);
    fitCaption (syncLabel);
}
