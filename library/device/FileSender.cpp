/*
 * Turns an audio file into messages and feeds them to a device with two threads in lockstep.
 * sendFile converts the audio and sends the start message, startTransfer launches run, and run
 * puts each data message in the outbox and triggers handleAsyncUpdate. That sends from the message
 * thread and signals handedOver, which lets run report progress, pause and build the next message.
 * The outbox and the listener list each have a lock; the converted data has none and changes only
 * while the thread is stopped.
 */
#include "library/device/FileSender.h"

namespace
{
constexpr int senderStopTimeoutMs = 5000;
constexpr int handOverPollMs = 5;
} // namespace

FileSender::FileSender (AudioDecoder decoder)
    : juce::Thread ("FileSendThread")
    , decode (std::move (decoder))
{
}

FileSender::~FileSender() { stop(); }

// The transfer's thread reports progress while a listener may come or go: a page that goes
// mid-upload hands the sender on.
void FileSender::addListener (Listener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void FileSender::removeListener (Listener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

bool FileSender::sendFile (const juce::File& file, juce::WeakReference<MidiDevice> device, int slot)
{
    if (transferring)
        return false;

    data.reset();
    sizes = {};

    double rate = 0.0;
    if (!decode (file, work, rate))
        return false;

    data = RhythmSample::makeBlock (work, rate);
    work.setSize (0, 0);
    if (data.isEmpty() || device == nullptr)
        return false;

    sizes = RhythmSample::Sizes::of (data.getSize());
    target = device;
    clock = &device->getClock();
    device->send (RhythmSample::startMessage (sizes.padded, slot));
    armed = true;
    return true;
}

void FileSender::startTransfer()
{
    if (!armed || transferring)
        return;

    armed = false;
    stopThread (senderStopTimeoutMs); // the previous transfer has ended; make sure its thread is joined
    {
        const juce::ScopedLock lock (outboxLock);
        outbox.clear();
    }
    // A signal left from an earlier transfer would let the first wait return before its message
    // was sent.
    handedOver.reset();
    transferring = startThread();
}

void FileSender::stop()
{
    armed = false;
    cancelPendingUpdate();
    if (transferring)
        finish (false);
    else
        stopThread (senderStopTimeoutMs);
}

void FileSender::finish (bool complete)
{
    // The thread reads data without a lock, so it is joined before the block is cleared.
    signalThreadShouldExit();
    stopThread (senderStopTimeoutMs);
    {
        const juce::ScopedLock lock (outboxLock);
        outbox.clear();
    }

    transferring = false;
    target = nullptr;
    data.reset();
    // The list is copied under the lock and walked outside it, so a listener may remove itself
    // inside transferEnded without disturbing the loop.
    const auto told = [this]
    {
        const juce::ScopedLock lock (listenerLock);
        return listeners;
    }();
    for (auto* listener : told)
        listener->transferEnded (complete);
}

void FileSender::run()
{
    juce::Logger::writeToLog ("[FILE_SEND] Starting upload...");
    lastPercent = 0;
    juce::int64 packedSent = 0;

    for (int index = 0; index < sizes.messageCount && !threadShouldExit(); ++index)
    {
        auto message = RhythmSample::dataMessage (data, index);
        packedSent += RhythmSample::packedBytesIn (message);
        const bool last = packedSent >= (juce::int64) sizes.packed;
        {
            // The end message is queued under the same lock as the last data message, so one drain
            // sends both before the hand-over is signalled.
            const juce::ScopedLock lock (outboxLock);
            outbox.push_back ({ std::move (message), false });
            if (last)
                outbox.push_back ({ RhythmSample::endMessage(), true });
        }
        triggerAsyncUpdate();

        // Progress counts what reached the device: nothing more is reported once it has gone.
        if (!waitForHandOver())
            return;
        reportProgress (packedSent);

        if (last)
        {
            juce::Logger::writeToLog ("[FILE_SEND] Upload Complete! " + juce::String (packedSent) + " bytes");
            return;
        }

        pause();
    }
}

bool FileSender::waitForHandOver()
{
    // Stopping does not signal handedOver, so the wait is cut into 5 ms steps to notice the exit
    // flag.
    while (!threadShouldExit())
        if (handedOver.wait (handOverPollMs))
            return true;
    return false;
}

void FileSender::pause()
{
    // A sleep that returns early is repeated for the rest: waking after 1.5 of the 2 ms leaves
    // 0.5.
    const double until = clock->nowMs() + pauseMs;
    for (double left = pauseMs; left > 0.0 && !threadShouldExit(); left = until - clock->nowMs())
        clock->sleepMs (left);
}

void FileSender::reportProgress (juce::int64 packedSent)
{
    // With 1,000 packed bytes, 125 sent give 12 percent, and 129 give 12 again and are not
    // reported.
    const auto percent = (int) (packedSent * 100 / juce::jmax ((juce::int64) 1, (juce::int64) sizes.packed));
    if (percent <= lastPercent)
        return;

    lastPercent = percent;
    const juce::ScopedLock lock (listenerLock);
    for (auto* listener : listeners)
        listener->progressChanged (percent);
}

void FileSender::handleAsyncUpdate()
{
    bool endSent = false;
    for (;;)
    {
        std::pair<juce::MidiMessage, bool> next;
        {
            const juce::ScopedLock lock (outboxLock);
            if (outbox.empty())
                break;
            next = outbox.front();
            outbox.pop_front();
        }

        auto* device = target.get();
        if (device == nullptr)
        {
            juce::Logger::writeToLog ("[FILE_SEND] Error: Midi Port dissapeared!");
            finish (false);
            return;
        }
        device->send (next.first);
        endSent = next.second;
    }

    handedOver.signal();
    if (endSent)
    {
        // The thread only reports its last progress now; the instrument's answer comes later.
        waitForThreadToExit (senderStopTimeoutMs);
        // This raises the exit flag, which could make waitForHandOver give up before the last
        // report, so it follows the wait.
        finish (true);
    }
}
