#pragma once

#include "core/handle/MidiDevice.h"
#include "library/device/RhythmSampleMessages.h"

#include <atomic>
#include <deque>
#include <functional>

/** Converts one audio file to the rhythm machine's sample format and uploads it into a slot.

    `sendFile` converts on the message thread and sends the start message; `startTransfer` (on the
    instrument's ready answer) starts "FileSendThread", which builds the data messages and the end
    message and paces them 2 ms apart on the device's clock. The thread never touches the device:
    each message reaches `MidiDevice::send` on the message thread through a weak reference, and the
    thread waits for that hand-over before it reports progress and goes on, so a device unplugged
    mid-upload simply ends the transfer (nothing more is sent or reported, no end message).
    Stopping (and the destructor) ends and joins the thread before anything it reads goes. */
class FileSender final : private juce::Thread, private juce::AsyncUpdater
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Transfer thread: the share of the packed bytes handed over, 1-100, rising. It must not
            wait for the message thread (no message-manager lock): the message thread may be
            waiting for this thread to end. */
        virtual void progressChanged (int percent) = 0;

        /** Message thread: the transfer ended; `complete` when the end message went out, false
            when it was stopped or the device went. */
        virtual void transferEnded (bool complete) = 0;
    };

    /** Reads a file into two channels (a mono file fills both) and its sample rate; false when the
        file cannot be opened. */
    using AudioDecoder = std::function<bool (const juce::File&, juce::AudioBuffer<float>&, double& sampleRate)>;

    explicit FileSender (AudioDecoder decoder);
    ~FileSender() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Message thread. Converts the file and sends the start message for `slot` to the device,
        whose clock then paces the transfer. False, with nothing sent, when the file cannot be
        converted, the device is gone or a transfer runs. */
    bool sendFile (const juce::File& file, juce::WeakReference<MidiDevice> target, int slot);

    /** Message thread. Starts the transfer of the converted file after its start message; does
        nothing unless a start message went out and its transfer has not started. */
    void startTransfer();

    /** Message thread. Ends a transfer or a pending start and waits for the thread. */
    void stop();

    bool isArmed() const { return armed; }
    bool isTransferring() const { return transferring; }
    const RhythmSample::Sizes& getSizes() const { return sizes; }

    static constexpr int pauseMs = 2;

private:
    void run() override;
    void handleAsyncUpdate() override;
    void finish (bool complete);
    void reportProgress (juce::int64 packedSent);
    void pause();
    bool waitForHandOver();

    AudioDecoder decode;
    juce::AudioBuffer<float> work;
    juce::MemoryBlock data; // read by the thread while it runs, replaced only while it does not
    RhythmSample::Sizes sizes;
    juce::WeakReference<MidiDevice> target;
    const QVT_Clock* clock = nullptr;
    int lastPercent = 0; // transfer thread
    bool armed = false;
    bool transferring = false;
    juce::CriticalSection listenerLock; // the transfer's thread reports to the listeners
    juce::Array<Listener*> listeners;

    juce::CriticalSection outboxLock;
    std::deque<std::pair<juce::MidiMessage, bool>> outbox; // with whether it is the end message
    juce::WaitableEvent handedOver;                        // the message thread sent what was queued

    JUCE_DECLARE_NON_COPYABLE (FileSender)
};
