/*
 * Sends one sequence to the instrument as a paced series of SysEx chunks. `start` copies the data
 * and launches the thread; `run` packs a chunk, queues it in `outbox` and waits, while
 * `handleAsyncUpdate` empties that queue on the message thread through `sendChunk`. The queue and
 * `chunksOutstanding` are shared under `outboxLock`; the data and slot need no lock, because they
 * change only while the thread is not running. Completion, a failed send and a stop during an
 * upload all end in `finishOnMessageThread`.
 */
#include "instruments/wendra/state/WendraSequenceUpload.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "instruments/decoding/QVT_Seven_In_Eight.h"

namespace
{
constexpr juce::uint8 wendraModelId = 0x78;
constexpr juce::uint8 sequenceMessage = 0x10;
constexpr juce::uint8 writeSequence = 0x02;
constexpr int uploadStopTimeoutMs = 5000;
constexpr double pauseStepMs = 5.0;

// Rounds up so the short last chunk counts too: (1806 + 174) / 175 = 11, ten chunks of 175 bytes
// and one of 56.
int chunkCount()
{
    return (WendraSequenceUpload::uploadSize + WendraSequenceUpload::chunkSize - 1) / WendraSequenceUpload::chunkSize;
}
} // namespace

WendraSequenceUpload::WendraSequenceUpload (ChunkSender sender, const QVT_Clock& clockToUse)
    : juce::Thread ("WendraSeqDataTxThread")
    , sendChunk (std::move (sender))
    , clock (clockToUse)
{
}

WendraSequenceUpload::~WendraSequenceUpload() { stop(); }

bool WendraSequenceUpload::start (const juce::Array<juce::uint8>& data, int slot)
{
    if (uploading)
    {
        juce::Logger::writeToLog ("[WendraSequenceUpload] An upload is running; the new sequence is dropped");
        return false;
    }

    if (slot < 0 || slot > QVT_Sysex::maxDataByte)
    {
        juce::Logger::writeToLog ("[WendraSequenceUpload] No such sequence slot: " + juce::String (slot));
        return false;
    }

    // `run` reads the data and slot without a lock, so no earlier run may be alive when they are
    // replaced below.
    stopThread (uploadStopTimeoutMs); // the previous run has ended; make sure its thread is joined
    uploadData = data;
    uploadSlot = slot;
    {
        const juce::ScopedLock lock (outboxLock);
        outbox.clear();
        // Set to the full count before the thread starts: an empty outbox may only mean that the
        // next chunk is not built yet, so the handler needs this count to know the end.
        chunksOutstanding = chunkCount();
    }

    uploading = startThread();
    return uploading;
}

void WendraSequenceUpload::stop()
{
    cancelPendingUpdate();
    if (uploading)
        finishOnMessageThread ("stopped");
    else
        stopThread (uploadStopTimeoutMs);
}

bool WendraSequenceUpload::isUploading() const { return uploading; }

// The order matters: the thread is joined first, so it can neither queue another chunk after the
// outbox is cleared nor read `uploadData` while it is freed. An update still posted by then finds
// an empty outbox and returns.
void WendraSequenceUpload::finishOnMessageThread (const char* how)
{
    signalThreadShouldExit();
    stopThread (uploadStopTimeoutMs);

    int dropped = 0;
    {
        const juce::ScopedLock lock (outboxLock);
        // Covers chunks queued, not yet built, and the one just refused. If the fourth send fails,
        // three were counted off and the log reports 8 of 11 unsent.
        dropped = chunksOutstanding;
        outbox.clear();
        chunksOutstanding = 0;
    }

    if (dropped > 0)
        juce::Logger::writeToLog ("[WendraSequenceUpload] Upload " + juce::String (how) + " with " +
                                  juce::String (dropped) + " of " + juce::String (chunkCount()) + " chunks unsent");

    uploadData.clear();
    uploadData.minimiseStorageOverheads();
    uploadSlot = 0;
    uploading = false;
}

//==============================================================================
juce::MidiMessage WendraSequenceUpload::buildChunk (const juce::Array<juce::uint8>& data, int slot, int start,
                                                    int count)
{
    juce::Array<juce::uint8> source;
    // Positions past the end of the data become 0, so short or empty data still gives chunks of
    // full length.
    for (int p = start; p < start + count; ++p)
        source.add (p < data.size() ? data[p] : (juce::uint8) 0);

    // SysEx data bytes must stay below 0x80, hence the packing. Both chunk lengths, 175 and 56,
    // are multiples of 7, so no chunk ends in a partial group.
    const auto packed = QVT_Seven_In_Eight::pack (source.getRawDataPointer(), source.size());

    juce::Array<juce::uint8> bytes { QVT_Sysex::start };
    for (auto idByte : QVT_Sysex::manufacturerId)
        bytes.add (idByte);
    // `start` refuses slots out of range but `buildChunks` does not check; the mask keeps the byte
    // valid there, turning slot 130 into 2.
    bytes.addArray ({ wendraModelId, sequenceMessage, writeSequence, (juce::uint8) (slot & 0x7F) });
    bytes.addArray (packed);
    bytes.add (QVT_Sysex::end);
    return juce::MidiMessage (bytes.getRawDataPointer(), bytes.size(), 0.0);
}

std::vector<juce::MidiMessage> WendraSequenceUpload::buildChunks (const juce::Array<juce::uint8>& data, int slot)
{
    std::vector<juce::MidiMessage> chunks;
    for (int p = 0; p < uploadSize; p += chunkSize)
        chunks.push_back (buildChunk (data, slot, p, juce::jmin (chunkSize, uploadSize - p)));
    return chunks;
}

//==============================================================================
void WendraSequenceUpload::run()
{
    juce::Logger::writeToLog ("[SEQ_DATA] Starting upload...");

    // `p` moves on inside the body, before the pause, so the check below can tell the last chunk
    // and skip the wait after it.
    for (int p = 0; p < uploadSize && !threadShouldExit();)
    {
        const int count = juce::jmin (chunkSize, uploadSize - p);
        auto chunk = buildChunk (uploadData, uploadSlot, p, count);
        p += count;
        juce::Logger::writeToLog ("Encoded " + juce::String (p) + " bytes");

        {
            const juce::ScopedLock lock (outboxLock);
            outbox.push_back (std::move (chunk));
        }
        // Several triggers can merge into one callback, which is why the handler loops until the
        // outbox is empty.
        triggerAsyncUpdate();

        if (p < uploadSize)
            pause();
        else
            juce::Logger::writeToLog ("[SEQ_DATA] Done sending.");
    }
}

// Sleeps in steps of at most 5 ms so that a stop is noticed without waiting out the full 40. The
// end time is fixed once, so a step that oversleeps shortens the later ones instead of lengthening
// the pause.
void WendraSequenceUpload::pause()
{
    const double until = clock.nowMs() + pauseMs;

    while (!threadShouldExit())
    {
        const double left = until - clock.nowMs();
        if (left <= 0.0)
            return;
        clock.sleepMs (juce::jmin (left, pauseStepMs));
    }
}

void WendraSequenceUpload::handleAsyncUpdate()
{
    for (;;)
    {
        juce::MidiMessage chunk;
        {
            // The lock is released before `sendChunk` and before any finish: joining the thread
            // while holding it could block `run` at its own push until the timeout.
            const juce::ScopedLock lock (outboxLock);
            if (outbox.empty())
                return;
            chunk = outbox.front();
            outbox.pop_front();
        }

        if (!sendChunk (chunk))
        {
            finishOnMessageThread ("ended, the instrument is gone,");
            return;
        }

        bool allSent = false;
        {
            const juce::ScopedLock lock (outboxLock);
            // Counted only after a successful send, so zero means that the last chunk was handed
            // over, not merely taken from the queue.
            allSent = --chunksOutstanding == 0;
        }

        if (allSent)
        {
            finishOnMessageThread ("complete");
            return;
        }
    }
}
