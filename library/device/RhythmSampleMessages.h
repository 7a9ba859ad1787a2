#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

/** Writes the maker's identifier and the rhythm machine's model id 0x66 at indices 0-3 of a SysEx
    body (the bytes between F0 and F7). */
void writeRhythmSysExHeader (juce::Array<juce::uint8>& body);

/** The rhythm machine's sample-memory protocol and its sample format: one channel of signed
    16-bit samples at 44,100 Hz, carried as a block (a 32-bit little-endian byte count, then the
    samples, little-endian) packed seven bytes to eight into upload messages. */
namespace RhythmSample
{
inline constexpr int modelId = 0x66;
inline constexpr double outputRate = 44100.0;
inline constexpr int slotCount = 64;
inline constexpr int rawBytesPerMessage = 168; // 24 groups of seven, 192 packed bytes
inline constexpr int memoryBlocks = 240;       // the instrument's sample memory, in blocks
inline constexpr juce::uint8 allSlots = 0x7F;  // delete-all request and its one reply
/** How long the instrument may take to answer a start ("ready") or an end ("done"); the data in
    between is not timed, the instrument says nothing while it comes. */
inline constexpr int answerTimeoutMs = 30000;

/** The three sizes of an upload, from the block size S. */
struct Sizes
{
    juce::uint32 block = 0;  // S
    juce::uint32 padded = 0; // P: S rounded up to a multiple of 7
    juce::uint32 packed = 0; // T: P / 7 x 8, what the data messages carry in all
    int messageCount = 0;    // P / 168 rounded up

    static Sizes of (size_t blockSize);
};

/** Turns two channels of `sampleRate` audio, each `buffer.getNumSamples()` long (a mono file fills
    both with its one channel), into a sample block: resampled to 44,100 Hz by linear interpolation
    on a running single-precision position that starts at one step (so at 44,100 Hz sample i is
    input i + 1 and the last sample is 0), mixed to mono and scaled so the peak of L + R is 0.98 of
    full scale. The buffer is converted in place. Rates below 44,100 Hz, and rates that are no
    finite number, are not converted: the result is empty. Samples that are no finite number are
    silence. */
juce::MemoryBlock makeBlock (juce::AudioBuffer<float>& buffer, double sampleRate);

/** The number of 44,100 Hz samples `inputLength` source samples become (truncated). */
int convertedLength (int inputLength, double sampleRate);

/** The sample start message (13 bytes): 64 01, the padded size as a top-bits byte and three
    seven-bit bytes from the most significant, then the slot. */
juce::MidiMessage startMessage (juce::uint32 paddedSize, int slot);

/** Data message `index` of a block: 64 03 and up to 168 block bytes packed, the last group filled
    with zero bytes. */
juce::MidiMessage dataMessage (const juce::MemoryBlock& block, int index);

/** How many packed block bytes a data message carries. */
int packedBytesIn (const juce::MidiMessage& dataMessage);

/** The end message 64 04 that follows the last data message. */
juce::MidiMessage endMessage();

/** The page's requests: optimise (19 01), delete the listed slots (1B 01 slots...), delete all. */
juce::MidiMessage optimiseMessage();
juce::MidiMessage deleteMessage (const std::vector<int>& slots);
juce::MidiMessage deleteAllMessage();

/** An answer of the instrument to the sample page, checked for its header and its length before
    any data byte is read. */
struct Reply
{
    enum class Kind
    {
        ready,            // 64 02
        done,             // 64 05
        error,            // 64 06 code
        slotTable,        // 18 (the state object stores it)
        optimiseProgress, // 19 02 hi lo slot
        optimiseComplete, // 19 03
        deleted           // 1B 02 slot
    };

    Kind kind;
    int code = 0;   // error code
    int blocks = 0; // optimise progress: blocks reached, 0-16383
    int slot = -1;  // optimise progress and delete replies: 0-63, 0x7F (delete all), -1 otherwise
};

/** The reply a message carries, or nothing for anything else: another maker or model, another
    type, or a message too short for the data its type carries. */
std::optional<Reply> parseReply (const juce::MidiMessage& message);
} // namespace RhythmSample
