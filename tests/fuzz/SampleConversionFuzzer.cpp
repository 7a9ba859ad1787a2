// Feeds the sample upload's conversion what a decoder makes of a picked audio file: the sample rate
// its header claims and its samples, in two channels as the upload's decoder hands them on (a mono
// file in both). The first byte chooses the shapes: bit 0 a rate as a WAV header holds it (32-bit
// whole number) or as any double an AIFF header's extended float may give, bit 1 samples as 16-bit
// PCM or as raw 32-bit floats (any bits, as a float file may hold), bit 2 mono or interleaved stereo.
//
// What comes out must be an upload the instrument can take: nothing for a rate below 44,100 Hz or
// one that is not a finite number, else a block that announces its own length, peaks at 0.98 of
// full scale at most, and travels in well-formed messages whose packed bytes add up to what the
// start message announces.

#include "FuzzHarness.h"
#include "library/device/RhythmSampleMessages.h"

#include <cstring>

namespace
{
constexpr std::uint8_t wholeRate = 1, pcmSamples = 2, mono = 4;
constexpr int countBytes = 4;
constexpr int peakSample = 32112; // 0.98 of full scale, rounded up

template <typename Value>
Value read (const std::uint8_t* data)
{
    Value value;
    std::memcpy (&value, data, sizeof (Value));
    return value;
}

float sampleAt (const std::uint8_t* data, bool pcm)
{
    return pcm ? (float) read<std::int16_t> (data) / 32768.0f : read<float> (data);
}

void requireUploadable (const juce::MemoryBlock& block, int inputLength, double rate)
{
    const auto length = RhythmSample::convertedLength (inputLength, rate);
    Fuzz::require (length >= 0 && block.getSize() == (size_t) (countBytes + 2 * length),
                   "a block holds its count and two bytes per converted sample");

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    juce::uint32 count = 0;

    for (int k = 0; k < countBytes; ++k)
        count |= (juce::uint32) bytes[k] << (8 * k);

    Fuzz::require (count == (juce::uint32) (2 * length), "a block announces its sample bytes");

    for (int i = 0; i < length; ++i)
    {
        const auto sample = (int) (juce::int16) (bytes[countBytes + 2 * i] | (bytes[countBytes + 2 * i + 1] << 8));
        Fuzz::require (std::abs (sample) <= peakSample, "no converted sample passes 0.98 of full scale");
    }

    const auto sizes = RhythmSample::Sizes::of (block.getSize());
    Fuzz::require (Fuzz::isWellFormed (RhythmSample::startMessage (sizes.padded, 0)),
                   "the start message is well formed");
    juce::int64 packed = 0;

    for (int index = 0; index < sizes.messageCount; ++index)
    {
        const auto message = RhythmSample::dataMessage (block, index);
        Fuzz::require (Fuzz::isWellFormed (message), "every data message is well formed");
        packed += RhythmSample::packedBytesIn (message);
    }

    Fuzz::require (packed == sizes.packed, "the data messages carry the packed size the start message announces");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;

    if (size < 1)
        return 0;

    const auto shape = data[0];
    const size_t rateBytes = (shape & wholeRate) != 0 ? 4 : 8;

    if (size < 1 + rateBytes)
        return 0;

    const auto rate = (shape & wholeRate) != 0 ? (double) read<std::uint32_t> (data + 1) : read<double> (data + 1);
    const auto pcm = (shape & pcmSamples) != 0;
    const auto channels = (shape & mono) != 0 ? 1 : 2;
    const size_t sampleBytes = pcm ? 2 : 4;
    const auto* samples = data + 1 + rateBytes;
    const auto length = (int) ((size - 1 - rateBytes) / (sampleBytes * (size_t) channels));

    juce::AudioBuffer<float> buffer (2, length);

    for (int i = 0; i < length; ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (
                channel, i,
                sampleAt (samples + ((size_t) i * (size_t) channels + (size_t) (channel % channels)) * sampleBytes,
                          pcm));

    const auto block = RhythmSample::makeBlock (buffer, rate);

    if (rate >= RhythmSample::outputRate && std::isfinite (rate))
        requireUploadable (block, length, rate);
    else
        Fuzz::require (block.isEmpty(), "nothing is converted below 44,100 Hz or at a rate that is no number");

    return 0;
}
