#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Which pages of the first Tovin synthesizer's editor show which control change, and the patch its
    frame sends as the default. A page's bit is also the source code it hands to the frame's send
    route. */
namespace TovinSynthRouting
{
enum PageBit
{
    oscillatorBit = 1,
    lfoBit = 2,
    filterBit = 4,
    keyboardBit = 8,
    filterEnvelopeBit = 16,
    ampEnvelopeBit = 32,
    effectsBit = 64,
    presetBit = 128,
    liveBit = 256
};

/** The live and settings pages send with this source; the live page hears everything else. */
inline constexpr int liveSource = liveBit;

/** The highest controller the routing table covers; above it a controller shows on no page. */
inline constexpr int lastRoutedController = 86;

namespace Detail
{
/** The controllers first..last show on the pages of `bits`. */
struct Row
{
    int first, last, bits;
};

// clang-format off
inline constexpr Row rows[] = {
    {  5,  5, lfoBit | keyboardBit },
    { 12, 15, effectsBit },
    { 16, 19, oscillatorBit },
    { 20, 20, keyboardBit },
    { 22, 25, filterEnvelopeBit },
    { 26, 29, ampEnvelopeBit },
    { 30, 31, oscillatorBit },
    { 32, 32, filterEnvelopeBit },
    { 33, 35, filterBit },
    { 36, 39, lfoBit },
    { 40, 40, keyboardBit | presetBit },
    { 41, 42, keyboardBit },
    { 86, 86, lfoBit | effectsBit },
};
// clang-format on

constexpr std::array<int, lastRoutedController + 1> makeTable()
{
    std::array<int, lastRoutedController + 1> table {};
    for (const auto& row : rows)
        for (int controller = row.first; controller <= row.last; ++controller)
            table[(size_t) controller] = row.bits;
    return table;
}

inline constexpr auto table = makeTable();
} // namespace Detail

/** The page bits of a controller; 0 for one that no page shows (also every number above 86). */
constexpr int pageBitsOf (int controller)
{
    return controller >= 0 && controller <= lastRoutedController ? Detail::table[(size_t) controller] : 0;
}

/** The two controllers every sender's pages hear back: the keyboard and preset pages share CC 40
    and the LFO and effects pages each own one half of CC 86. */
constexpr bool alwaysLoopsBack (int controller) { return controller == 40 || controller == 86; }

/** The frame's default patch, one value per position of the patch controller table. */
// clang-format off
inline constexpr std::array<juce::uint8, 32> defaultPatch {
    0, 0, 65,   0, 0, 0, 0, 127,   // 0-7
    0, 0, 63,   0, 0, 0, 0, 0,     // 8-15
    0, 2,  1,   3, 2, 0, 0, 127,   // 16-23
    0, 127, 66, 0, 0, 0, 0, 0,     // 24-31
};
// clang-format on
} // namespace TovinSynthRouting
