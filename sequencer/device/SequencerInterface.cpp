#include "sequencer/device/SequencerInterface.h"

#include "sequencer/device/SequenceMessages.h"

SequencerInterface::SequencerInterface (QVT_Timer_Source& timers)
    : timer (timers.createTimer ([this] { tick(); }))
{
}

SequencerInterface::~SequencerInterface() = default;

void SequencerInterface::queueMessage (const juce::MidiMessage& message)
{
    updateBulkBracket (message, StepEditEvent::added);

    // Restarting a running timer also cuts short a 20 ms wait after SysEx: a queue that ran empty
    // starts again at the channel-message pace.
    if (queue.empty())
        timer->start (channelMessageGapMs);

    queue.push_back (message);
}

void SequencerInterface::handleSequenceName (const juce::String& name, int bank, int slot)
{
    if (inputListener != nullptr)
        inputListener->sequenceNameReceived (name, bank, slot);
}

namespace
{
/** The rest of a queue whose owner went, sent through the device. */
class PacedRest final : public MidiDevice::Leftover, private SequencerInterface::SequencerListener
{
public:
    explicit PacedRest (MidiDevice& deviceToUse)
        : device (deviceToUse)
        , sequencer (deviceToUse.getTimers())
    {
        sequencer.setSequencerListener (this);
    }

    bool hasFinished() const override { return !sequencer.hasWaiting(); }

    MidiDevice& device;
    SequencerInterface sequencer;

private:
    void sendSequencerMessage (const juce::MidiMessage& message) override { device.send (message); }
};
} // namespace

void SequencerInterface::handOverWaiting (MidiDevice& device)
{
    timer->stop();
    if (queue.empty())
        return;

    auto rest = std::make_unique<PacedRest> (device);
    auto& next = rest->sequencer;
    next.queue = std::exchange (queue, {});
    next.bulkOpen = std::exchange (bulkOpen, false);
    next.pendingStepEdits = std::exchange (pendingStepEdits, 0);
    // The whole pause after the last message: never sooner than this queue would have sent.
    next.timer->start (lastGapMs);
    device.keepUntilFinished (std::move (rest));
}

void SequencerInterface::tick()
{
    if (queue.empty())
    {
        timer->stop();
        return;
    }

    timer->start (sendNext());
}

int SequencerInterface::sendNext()
{
    // Taken out before it is sent, so a listener that queues more cannot disturb it.
    const auto message = std::move (queue.front());
    queue.pop_front();

    send (message);
    updateBulkBracket (message, StepEditEvent::sent);
    lastGapMs = message.isSysEx() ? sysExGapMs : channelMessageGapMs;
    return lastGapMs;
}

void SequencerInterface::updateBulkBracket (const juce::MidiMessage& message, StepEditEvent event)
{
    if (!SequenceMessages::isStepEdit (message))
        return;

    if (event == StepEditEvent::added)
    {
        ++pendingStepEdits;

        if (!bulkOpen && pendingStepEdits > bulkThreshold)
        {
            bulkOpen = true;
            send (SequenceMessages::bulkBracket (true));
        }
        return;
    }

    --pendingStepEdits;

    if (bulkOpen && pendingStepEdits == 0)
    {
        bulkOpen = false;
        send (SequenceMessages::bulkBracket (false));
    }
}

void SequencerInterface::send (const juce::MidiMessage& message)
{
    if (sequencerListener != nullptr)
        sequencerListener->sendSequencerMessage (message);
}
