#include "editor/tabs/HiddenFrameHold.h"

#include "editor/framework/UiSection.h"

#include <algorithm>

namespace
{
/** How early a vertical blank may come and still end the display frame: a quarter of one. */
constexpr double screenFrameSlackMs = HiddenFrameHold::screenFrameMs / 4.0;
} // namespace

HiddenFrameHold::HiddenFrameHold (juce::Component& t, std::function<void()> attachNow, QVT_Timer_Source& timers,
                                  const QVT_Clock& clockToUse, const PlainValueControllers& plainValuesToUse)
    : tab (t)
    , clock (clockToUse)
    , plainValues (plainValuesToUse)
    , attachFrameNow (std::move (attachNow))
    , displayFrame (timers.createTimer ([this] { displayFrameEnded(); }))
{
    waitingValue.fill (-1);
    waitingChannel.fill (1);
    tab.addComponentListener (this);
}

HiddenFrameHold::~HiddenFrameHold()
{
    if (frameComponent != nullptr)
        frameComponent->removeComponentListener (this);
    tab.removeComponentListener (this);
}

void HiddenFrameHold::attach (DeviceUiTab& frameToUse, juce::Component& component)
{
    jassert (frame == nullptr);
    frame = &frameToUse;
    frameComponent = &component;
    frameComponent->addComponentListener (this);
    screenFrames = std::make_unique<juce::VBlankAttachment> (frameComponent, [this] { verticalBlank(); });

    if (device != nullptr)
        frame->setMidiDevice (device);

    // Taken first, as in `flush`.
    const auto early = std::exchange (kept, {});
    keptBytes = 0;
    for (const auto& entry : early)
        frame->receiveMidi (entry.message, entry.source);

    if (frameShown())
        flush();
}

void HiddenFrameHold::holdWhileHidden() { holding = true; }

bool HiddenFrameHold::frameShown() const
{
    return frameComponent != nullptr && frameComponent->isVisible() && tab.isVisible();
}

bool HiddenFrameHold::mayWait (const juce::MidiMessage& message, int source) const
{
    return source == UiSection::valueSource && message.isController() &&
           plainValues[(size_t) message.getControllerNumber()];
}

void HiddenFrameHold::receiveMidi (const juce::MidiMessage& message, int source)
{
    if (frame == nullptr)
    {
        keepForFrame (message, source);
        return;
    }

    if (holding && mayWait (message, source) && (!frameShown() || waitsForDisplayFrame()))
    {
        wait (message);
        return;
    }

    flush();
    frame->receiveMidi (message, source);
}

bool HiddenFrameHold::waitsForDisplayFrame()
{
    if (frameComponent->getPeer() != nullptr)
        return waitsForScreenFrame();

    if (displayFrame->isRunning())
        return true;

    displayFrame->start (displayFrameMs);
    return false;
}

bool HiddenFrameHold::waitsForScreenFrame()
{
    // What arrives at a blank goes with the blank's frame, as one. Between blanks a value goes at
    // once only into a frame the screen's beat has free, which then begins.
    if (atBlank || !waitingControllers.empty())
        return true;

    const auto now = clock.nowMs();
    if (!screenFrameEnded (now))
        return true;

    screenFrameStartMs = now;
    return false;
}

bool HiddenFrameHold::screenFrameEnded (double now) const
{
    return now >= screenFrameStartMs + screenFrameMs - screenFrameSlackMs;
}

void HiddenFrameHold::displayFrameEnded()
{
    // A frame with nothing to show ends the run: the next value goes at once again.
    if (waitingControllers.empty() || !frameShown())
        displayFrame->stop();
    else if (frameComponent->getPeer() == nullptr)
        flush();
}

void HiddenFrameHold::verticalBlank()
{
    if (!frameShown())
        return;

    // What the instruments sent since the last blank arrives now, before this frame is painted;
    // a listener may remove the instrument, and this hold with its tab, meanwhile.
    const juce::WeakReference<DeviceUiTab> alive (this);
    atBlank = true;
    instrumentFrames.begin();
    if (alive == nullptr)
        return;
    atBlank = false;
    if (waitingControllers.empty())
        return;

    const auto now = clock.nowMs();
    if (!screenFrameEnded (now))
        return;

    // The frames keep their own beat, so a faster screen's blanks (or a late one) average out at
    // 60 a second; a blank a whole frame late (after a stall, or the first after a quiet while)
    // starts the beat again rather than catching up in a burst.
    const auto nextFrame = screenFrameStartMs + screenFrameMs;
    screenFrameStartMs = now < nextFrame + screenFrameMs ? nextFrame : now;
    flush();
}

void HiddenFrameHold::wait (const juce::MidiMessage& message)
{
    const auto controller = (size_t) message.getControllerNumber();
    if (waitingValue[controller] < 0)
        waitingControllers.push_back ((int) controller);
    waitingValue[controller] = message.getControllerValue();
    waitingChannel[controller] = message.getChannel();
}

void HiddenFrameHold::keepForFrame (const juce::MidiMessage& message, int source)
{
    if (holding && mayWait (message, source))
    {
        wait (message);
        return;
    }

    // The values that came first keep their place before it.
    for (const auto& value : takeWaitingValues())
        keep (value, UiSection::valueSource);

    if (message.isNoteOnOrOff() || message.isPitchWheel())
        keepSounding (message, source);
    else
        keep (message, source);

    if (keptBytes > keptByteBudget)
    {
        attachFrameNow();
        // Without a frame to hear it, what was kept goes: the budget holds.
        if (frame == nullptr)
        {
            kept = {};
            keptBytes = 0;
        }
    }
}

void HiddenFrameHold::keep (const juce::MidiMessage& message, int source)
{
    kept.push_back ({ message, source });
    keptBytes += sizeof (SourcedMessage) + (size_t) message.getRawDataSize();
}

void HiddenFrameHold::keepSounding (const juce::MidiMessage& message, int source)
{
    // The editors light a key by its number, whatever the channel, and move a joystick or wheel
    // by the latest bend of any channel: what goes is what a frame hearing it all would not show.
    const auto overtaken = [&message] (const SourcedMessage& entry)
    {
        if (message.isPitchWheel())
            return entry.message.isPitchWheel();
        return message.isNoteOff() && entry.message.isNoteOn() &&
               entry.message.getNoteNumber() == message.getNoteNumber();
    };
    const auto gone = std::remove_if (kept.begin(), kept.end(), overtaken);
    for (auto entry = gone; entry != kept.end(); ++entry)
        keptBytes -= sizeof (SourcedMessage) + (size_t) entry->message.getRawDataSize();
    kept.erase (gone, kept.end());

    if (!message.isNoteOff())
        keep (message, source);
}

std::vector<juce::MidiMessage> HiddenFrameHold::takeWaitingValues()
{
    std::vector<juce::MidiMessage> values;
    values.reserve (waitingControllers.size());
    for (const auto controller : std::exchange (waitingControllers, {}))
    {
        const auto value = std::exchange (waitingValue[(size_t) controller], -1);
        values.push_back (juce::MidiMessage::controllerEvent (waitingChannel[(size_t) controller], controller, value));
    }
    return values;
}

void HiddenFrameHold::flush()
{
    if (frame == nullptr)
        return;

    // Taken first: the frame may send, and a message it makes the instrument echo may come back here.
    for (const auto& value : takeWaitingValues())
        frame->receiveMidi (value, UiSection::valueSource);
}

void HiddenFrameHold::setMidiDevice (juce::WeakReference<MidiDevice> newDevice)
{
    device = newDevice;
    if (frame != nullptr)
        frame->setMidiDevice (device);
}

void HiddenFrameHold::storeInPatchImage (const juce::MidiMessage& controlChange)
{
    if (frame != nullptr)
        frame->storeInPatchImage (controlChange);
}

void HiddenFrameHold::valueSetInEditor (const juce::MidiMessage& controlChange)
{
    if (!controlChange.isController())
        return;

    const auto controller = controlChange.getControllerNumber();
    if (std::exchange (waitingValue[(size_t) controller], -1) >= 0)
        waitingControllers.erase (std::find (waitingControllers.begin(), waitingControllers.end(), controller));
}

void HiddenFrameHold::componentVisibilityChanged (juce::Component&)
{
    if (frameShown())
        flush();
    else
        instrumentFrames.end();
}
