#pragma once

// What the sample upload promises of any converted block, for the targets that feed its conversion.

#include "FuzzHarness.h"
#include "library/device/RhythmSampleMessages.h"

#include <cmath>

namespace Fuzz
{
/** What `RhythmSample::makeBlock` made of `inputLength` samples at `rate` must be an upload the
    instrument can take: nothing for a rate below 44,100 Hz or one that is not a finite number,
    else a block that announces its own length, peaks at 0.98 of full scale at most, and travels in
    well-formed messages whose packed bytes add up to what the start message announces. */
inline void requireUploadable (const juce::MemoryBlock& block, int inputLength, double rate)
{
    if (!(rate >= RhythmSample::outputRate && std::isfinite (rate)))
    {
        require (block.isEmpty(), "nothing is converted below 44,100 Hz or at a rate that is no number");
        return;
    }

    constexpr int countBytes = 4;
    constexpr int peakSample = 32112; // 0.98 of full scale, rounded up

    const auto length = RhythmSample::convertedLength (inputLength, rate);
    require (length >= 0 && block.getSize() == (size_t) (countBytes + 2 * length),
             "a block holds its count and two bytes per converted sample");

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    juce::uint32 count = 0;

    for (int k = 0; k < countBytes; ++k)
        count |= (juce::uint32) bytes[k] << (8 * k);

    require (count == (juce::uint32) (2 * length), "a block announces its sample bytes");

    for (int i = 0; i < length; ++i)
    {
        const auto sample = (int) (juce::int16) (bytes[countBytes + 2 * i] | (bytes[countBytes + 2 * i + 1] << 8));
        require (std::abs (sample) <= peakSample, "no converted sample passes 0.98 of full scale");
    }

    const auto sizes = RhythmSample::Sizes::of (block.getSize());
    require (isWellFormed (RhythmSample::startMessage (sizes.padded, 0)), "the start message is well formed");
    juce::int64 packed = 0;

    for (int index = 0; index < sizes.messageCount; ++index)
    {
        const auto message = RhythmSample::dataMessage (block, index);
        require (isWellFormed (message), "every data message is well formed");
        packed += RhythmSample::packedBytesIn (message);
    }

    require (packed == sizes.packed, "the data messages carry the packed size the start message announces");
}
} // namespace Fuzz
