#pragma once

#include "library/device/LocalRecordBanks.h"

/** The compiled-in records of the synthesizer 2.0 and `Wendra` libraries: the factory sounds a
    missing file is built from, and the default records of new banks. */
namespace LocalFactoryRecords
{
inline constexpr int synth2PatchSize = 71;
inline constexpr int synth2FactoryBanks = 8; // of 8 patches
inline constexpr int wendraPatchSize = 81;
inline constexpr int wendraSequenceSize = 1806;
inline constexpr int wendraFactoryBanks = 6; // of 16 patches

juce::Array<juce::uint8> synth2InitPatch();
juce::Array<juce::uint8> wendraInitPatch();
juce::Array<juce::uint8> wendraInitSequence();

/** Factory patch `index` (bank-major): a name of at most 16 characters and 71 bytes of 0 to 127. */
LocalRecord synth2FactoryPatch (int index);

/** Factory patch `index` (bank-major): a name of at most 15 characters and 81 bytes of 0 to 127. */
LocalRecord wendraFactoryPatch (int index);
} // namespace LocalFactoryRecords
