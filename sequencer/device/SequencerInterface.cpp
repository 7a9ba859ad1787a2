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

void SequencerInterface::sendWaiting()
{
    timer->stop();
    while (!queue.empty())
        sendNext();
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
    return message.isSysEx() ? sysExGapMs : channelMessageGapMs;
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
