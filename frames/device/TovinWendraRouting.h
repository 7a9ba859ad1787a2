#pragma once

#include "frames/device/PlainValueControllers.h"

#include <array>
#include <initializer_list>
#include <vector>

/** Who hears what in the Wendra and Tovin synthesizer 2.0 editors: the pages, the bit each page
    sends with and is routed by, and each model's table of which pages show which controller. */
namespace TovinWendraRouting
{
/** The thirteen pages of either editor. */
enum class Page
{
    oscillator,
    lfo1,
    lfo2,
    filter,
    voice,
    filterEnvelope,
    ampEnvelope,
    effects,
    preset,
    live,
    modEnvelope,
    modulation,
    settings
};

inline constexpr int pageCount = 13;

/** The code a page sends with, and the bits of the routing table. */
namespace Bit
{
inline constexpr int oscillator = 1;
inline constexpr int lfo1 = 2;
inline constexpr int lfo2 = 4;
inline constexpr int filter = 8;
inline constexpr int voice = 16;
inline constexpr int filterEnvelope = 32;
inline constexpr int ampEnvelope = 64;
inline constexpr int effects = 128;
inline constexpr int preset = 256;
inline constexpr int live = 512;
inline constexpr int modEnvelope = 1024;
inline constexpr int modulation = 2048;
inline constexpr int frameControls = 4096;
inline constexpr int settings = 8192;
/** Routing only: the three envelope pages together. */
inline constexpr int allEnvelopes = 16384;
} // namespace Bit

/** One row of a routing table: the page bits and the controllers they receive. */
struct Row
{
    int bits;
    std::initializer_list<int> controllers;
};

using Table = std::array<int, 128>;

/** Per controller number, the page bits that receive it; 0 for the controllers no row lists. */
const Table& wendraTable();
const Table& tovinSynth2Table();

/** The controllers both models' pages only show: the volume, the filter's three knobs and the filter
    and amplitude envelopes' stages and depths. Not the controllers of all three envelopes at once
    (84-87), which set the same knobs as the envelopes' own. */
const PlainValueControllers& plainValues();

/** The pages that the bits reach, in the order they hear the message: the bits are tested from
    the lowest up (the frame's own bit is never tested), and an LFO or the mod envelope page is
    followed by the modulation page. */
std::vector<Page> pagesFor (int bits);
} // namespace TovinWendraRouting
