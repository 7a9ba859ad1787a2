#include "editor/tabs/HiddenFrameHold.h"

#include "editor/framework/UiSection.h"

namespace
{
int keyOf (int channel, int controller) { return (channel - 1) * 128 + controller; }

/** The controllers that carry NRPN and RPN parts: their order is their meaning. */
bool isParameterPart (int controller)
{
    return controller == 6 || controller == 38 || (controller >= 96 && controller <= 101);
}

/** From 120 on: channel-mode messages, each an event rather than a value. */
constexpr int firstChannelModeController = 120;
} // namespace

HiddenFrameHold::HiddenFrameHold (DeviceUiTab& f, juce::Component& fc, juce::Component& t)
    : frame (f)
    , frameComponent (fc)
    , tab (t)
{
    waitingValue.fill (-1);
    frameComponent.addComponentListener (this);
    tab.addComponentListener (this);
}

HiddenFrameHold::~HiddenFrameHold()
{
    frameComponent.removeComponentListener (this);
    tab.removeComponentListener (this);
}

void HiddenFrameHold::holdWhileHidden() { holding = true; }

bool HiddenFrameHold::frameShown() const { return frameComponent.isVisible() && tab.isVisible(); }

bool HiddenFrameHold::mayWait (const juce::MidiMessage& message, int source)
{
    if (source != UiSection::valueSource || !message.isController())
        return false;

    const auto controller = message.getControllerNumber();
    return controller < firstChannelModeController && !isParameterPart (controller);
}

void HiddenFrameHold::receiveMidi (const juce::MidiMessage& message, int source)
{
    if (holding && !frameShown() && mayWait (message, source))
    {
        wait (message);
        return;
    }

    flush();
    frame.receiveMidi (message, source);
}

void HiddenFrameHold::wait (const juce::MidiMessage& message)
{
    const auto key = keyOf (message.getChannel(), message.getControllerNumber());
    if (waitingValue[(size_t) key] < 0)
        waitingKeys.push_back (key);
    waitingValue[(size_t) key] = message.getControllerValue();
}

void HiddenFrameHold::flush()
{
    // Taken first: the frame may send, and a message it makes the instrument echo may come back here.
    const auto keys = std::exchange (waitingKeys, {});
    for (const auto key : keys)
    {
        const auto value = std::exchange (waitingValue[(size_t) key], -1);
        frame.receiveMidi (juce::MidiMessage::controllerEvent (key / 128 + 1, key % 128, value),
                           UiSection::valueSource);
    }
}

void HiddenFrameHold::setMidiDevice (juce::WeakReference<MidiDevice> device) { frame.setMidiDevice (device); }

void HiddenFrameHold::storeInPatchImage (const juce::MidiMessage& controlChange)
{
    frame.storeInPatchImage (controlChange);
}

void HiddenFrameHold::componentVisibilityChanged (juce::Component&)
{
    if (frameShown())
        flush();
}
