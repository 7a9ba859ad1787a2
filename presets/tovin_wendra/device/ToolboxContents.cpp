/*
 * Builds the bytes and names of an initial patch and an empty sequence from fixed values, with a
 * new array for each call. The sizes must add up to wendraPatchSize and sequenceSize.
 */
#include "presets/tovin_wendra/device/ToolboxContents.h"

namespace ToolboxContents
{
namespace
{
// By patch byte; after byte 56 each of the eight modulation slots reads 127, 127, 63.
constexpr juce::uint8 patchHead[] = { 63, 127, 0,  0,   0,  0,   0,   0,   0,   0,   0, 0, 0,   10,  127,
                                      10, 0,   10, 127, 10, 64,  64,  63,  0,   127, 0, 0, 127, 127, 0,
                                      50, 20,  20, 127, 20, 0,   127, 127, 0,   0,   0, 0, 0,   0,   0,
                                      0,  0,   0,  32,  63, 127, 127, 127, 127, 127, 0, 0 };
// 57 head bytes and 8 x 3 slot bytes make the 81 of a Wendra patch.
static_assert (sizeof (patchHead) == 57);
} // namespace

juce::Array<juce::uint8> initPatch (int size)
{
    juce::Array<juce::uint8> patch (patchHead, (int) sizeof (patchHead));
    for (int slot = 0; slot < 8; ++slot)
        patch.addArray ({ (juce::uint8) 127, (juce::uint8) 127, (juce::uint8) 63 });
    // Asking for 71 keeps the head and 14 slot bytes, so the fifth slot loses its last byte.
    // Larger sizes stop at 81.
    patch.resize (juce::jlimit (0, wendraPatchSize, size));
    return patch;
}

juce::Array<juce::uint8> initSequence()
{
    juce::Array<juce::uint8> sequence;
    sequence.ensureStorageAllocated (sequenceSize);
    // 256 x 6 = 1536 step bytes.
    for (int step = 0; step < 256; ++step)
        sequence.addArray ({ (juce::uint8) 0xFF, (juce::uint8) 0xFF, (juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0,
                             (juce::uint8) 0 });
    // 4 x (1 + 64 + 2) = 268, and the two closing bytes make 270.
    for (int lane = 0; lane < 4; ++lane)
    {
        sequence.add (0xFE);
        for (int i = 0; i < 64; ++i)
            sequence.add (0xFF);
        sequence.addArray ({ (juce::uint8) 1, (juce::uint8) 1 });
    }
    sequence.addArray ({ (juce::uint8) 0x20, (juce::uint8) 0 });
    return sequence;
}

juce::String initPatchName (int slot) { return "Init Patch " + juce::String (slot).paddedLeft ('0', 3); }
juce::String initSequenceName (int slot) { return "Init Seq " + juce::String (slot).paddedLeft ('0', 2); }
} // namespace ToolboxContents
