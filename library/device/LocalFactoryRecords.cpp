/*
 * Computes the factory sounds from one default patch per synthesizer instead of storing each of
 * them. A patch index selects both the name, through two word tables, and the amounts added to the
 * default bytes, so the same index gives the same record on every run. The default sequence is
 * likewise assembled in code, and the sizes of the tables are checked at compile time.
 */
#include "library/device/LocalFactoryRecords.h"

namespace
{
// clang-format off
const juce::uint8 synth2Init[] {
    0x3F, 0x00, 0x00, 0x24, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F,
    0x00, 0x00, 0x00, 0x7F, 0x00, 0x3F, 0x3F, 0x3F, 0x00, 0x7F, 0x00, 0x00, 0x7F, 0x00, 0x24, 0x00,
    0x00, 0x7F, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x7F, 0x3F, 0x01, 0x7F, 0x3F, 0x02, 0x7F, 0x3F, 0x03, 0x7F, 0x3F, 0x04, 0x7F, 0x3F, 0x05, 0x7F,
    0x3F, 0x06, 0x7F, 0x3F, 0x07, 0x7F, 0x3F,
};

const juce::uint8 wendraInit[] {
    0x3F, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x7F, 0x0A,
    0x00, 0x0A, 0x7F, 0x0A, 0x40, 0x40, 0x3F, 0x00, 0x7F, 0x00, 0x00, 0x7F, 0x7F, 0x00, 0x32, 0x14,
    0x14, 0x7F, 0x14, 0x00, 0x7F, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x20, 0x3F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x00, 0x00, 0x7F, 0x7F, 0x3F, 0x7F, 0x7F, 0x3F, 0x7F,
    0x7F, 0x3F, 0x7F, 0x7F, 0x3F, 0x7F, 0x7F, 0x3F, 0x7F, 0x7F, 0x3F, 0x7F, 0x7F, 0x3F, 0x7F, 0x7F,
    0x3F,
};

// The factory names are a character word of the bank and a kind of sound of the slot.
const char* const synth2BankWords[] { "Warm", "Bright", "Deep", "Soft", "Hard", "Glass", "Dusty", "Night" };
const char* const synth2SlotWords[] { "Pad", "Lead", "Bass", "Keys", "Pluck", "Brass", "Bell", "Sweep" };

const char* const wendraBankWords[] { "Warm", "Bright", "Deep", "Soft", "Hard", "Glass" };
const char* const wendraSlotWords[] { "Pad",   "Lead",  "Bass",  "Keys",    "Pluck", "Brass",  "Bell",  "Sweep",
                                      "Drone", "Arp",   "Organ", "Choir",   "Strings", "Noise", "Wobble", "Chime" };
// clang-format on

static_assert (std::size (synth2Init) == LocalFactoryRecords::synth2PatchSize);
static_assert (std::size (wendraInit) == LocalFactoryRecords::wendraPatchSize);
// The products are the patch counts, 8 banks of 8 and below 6 of 16, so an index within them stays
// inside both word tables.
static_assert (std::size (synth2BankWords) * std::size (synth2SlotWords) == 64);
static_assert (std::size (wendraBankWords) * std::size (wendraSlotWords) == 96);

template <size_t size>
juce::Array<juce::uint8> arrayOf (const juce::uint8 (&bytes)[size])
{
    return juce::Array<juce::uint8> (bytes, (int) size);
}

/** Sounds of our own: the default patch with every parameter moved by steps that differ per patch,
    kept within 0 to 127. */
juce::Array<juce::uint8> variationOf (juce::Array<juce::uint8> patch, int index)
{
    // For index 0, a byte of 127 at k = 15 becomes 127 + 11 + 75 = 213, which wraps to 85. The
    // slope repeats every seven patches, but the first term still separates them: patches 0 and 7
    // differ by 77 before wrapping.
    for (int k = 0; k < patch.size(); ++k)
        patch.set (k, (juce::uint8) ((patch[k] + 11 * (index + 1) + 5 * k * (index % 7 + 1)) % 128));

    return patch;
}

template <size_t banks, size_t slots>
juce::String nameOf (const char* const (&bankWords)[banks], const char* const (&slotWords)[slots], int index)
{
    // With 8 slots, index 10 gives bank 1 and slot 2, "Bright Bass". The index must lie between 0
    // and banks * slots - 1, since nothing here checks it.
    return juce::String (bankWords[(size_t) index / slots]) + " " + slotWords[(size_t) index % slots];
}
} // namespace

namespace LocalFactoryRecords
{
juce::Array<juce::uint8> synth2InitPatch() { return arrayOf (synth2Init); }

juce::Array<juce::uint8> wendraInitPatch() { return arrayOf (wendraInit); }

juce::Array<juce::uint8> wendraInitSequence()
{
    juce::Array<juce::uint8> sequence;

    for (int step = 0; step < 256; ++step)
        sequence.addArray ({ 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00 });

    // The steps above fill 256 * 6 = 1536 bytes, the four lanes add 4 * 67 = 268 and the last two
    // bytes bring the total to 1806. An insert position of -1 appends.
    for (int lane = 0; lane < 4; ++lane)
    {
        sequence.add (0xFE);
        sequence.insertMultiple (-1, 0xFF, 64);
        sequence.addArray ({ 0x01, 0x01 });
    }

    sequence.addArray ({ 0x20, 0x00 });
    jassert (sequence.size() == wendraSequenceSize);
    return sequence;
}

LocalRecord synth2FactoryPatch (int index)
{
    constexpr int last = 63; // the last factory entry is all zeros

    // Without this case index 63 would be a varied patch named "Night Sweep".
    if (index == last)
    {
        juce::Array<juce::uint8> zeros;
        zeros.insertMultiple (0, 0, synth2PatchSize);
        return { "Empty", zeros };
    }

    return { nameOf (synth2BankWords, synth2SlotWords, index), variationOf (synth2InitPatch(), index) };
}

LocalRecord wendraFactoryPatch (int index)
{
    // No index is set apart here: the last one, 95, gives "Glass Chime" and a varied patch.
    return { nameOf (wendraBankWords, wendraSlotWords, index), variationOf (wendraInitPatch(), index) };
}
} // namespace LocalFactoryRecords
