#pragma once

#include "core/time/QVT_Clock.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <vector>

/** Writes one sequence to a Wendra: 1806 bytes, 7-in-8 packed, in chunks of 175 source bytes (the
    last one 56), one SysEx message per chunk, 40 ms apart, on the thread "WendraSeqDataTxThread".

    The thread only builds chunks and paces them. Each chunk reaches the instrument through
    `sendChunk` on the message thread, so the thread never touches the device, its tree or its bus,
    which the message thread owns and may destroy at any moment. `stop` (and the destructor) ends
    and joins the thread and drops the chunks not yet handed over; `sendChunk` returning false (the
    instrument is gone) ends the upload the same way. */
class WendraSequenceUpload final : private juce::Thread, private juce::AsyncUpdater
{
public:
    static constexpr int uploadSize = 1806;
    static constexpr int chunkSize = 175;
    static constexpr int pauseMs = 40;

    /** Message thread: hands one chunk to the instrument; false when there is none any more. */
    using ChunkSender = std::function<bool (const juce::MidiMessage& chunk)>;

    WendraSequenceUpload (ChunkSender sendChunk, const QVT_Clock& clock);
    ~WendraSequenceUpload() override;

    /** Message thread. Copies the data and starts the upload to `slot`; false (and the data is
        dropped) while an upload runs. */
    bool start (const juce::Array<juce::uint8>& data, int slot);

    /** Message thread. Ends a running upload and waits for its thread. */
    void stop();

    /** True from `start` until the last chunk has been handed over or the upload was stopped. */
    bool isUploading() const;

    /** The messages of an upload of `data` to `slot`: data beyond 1806 bytes is cut, missing bytes
        are sent as 0. F0, the maker's identifier, 0x78, 0x10, 0x02, slot, packed bytes, F7. */
    static std::vector<juce::MidiMessage> buildChunks (const juce::Array<juce::uint8>& data, int slot);

private:
    void run() override;
    void handleAsyncUpdate() override;
    void pause();
    void finishOnMessageThread (const char* how);

    static juce::MidiMessage buildChunk (const juce::Array<juce::uint8>& data, int slot, int start, int count);

    ChunkSender sendChunk;
    const QVT_Clock& clock;

    // Written on the message thread before the thread starts, read by it, freed after it ends.
    juce::Array<juce::uint8> uploadData;
    int uploadSlot = 0;

    juce::CriticalSection outboxLock;
    std::deque<juce::MidiMessage> outbox;
    int chunksOutstanding = 0; // chunks built or still to build, message thread and run() under the lock
    bool uploading = false;    // message thread

    JUCE_DECLARE_NON_COPYABLE (WendraSequenceUpload)
};
