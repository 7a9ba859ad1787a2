// Feeds the sample upload's conversion what a decoder makes of a picked audio file: the sample rate
// its header claims and its samples, in two channels as the upload's decoder hands them on (a mono
// file in both). The first byte chooses the shapes: bit 0 a rate as a WAV header holds it (32-bit
// whole number) or as any double an AIFF header's extended float may give, bit 1 samples as 16-bit
// PCM or as raw 32-bit floats (any bits, as a float file may hold), bit 2 mono or interleaved stereo.
//
// What comes out must be an upload the instrument can take (`Fuzz::requireUploadable`).

#include "UploadChecks.h"

#include <cstring>

namespace
{
constexpr std::uint8_t wholeRate = 1, pcmSamples = 2, mono = 4;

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

    Fuzz::requireUploadable (RhythmSample::makeBlock (buffer, rate), length, rate);
    return 0;
}
