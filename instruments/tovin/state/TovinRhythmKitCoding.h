#pragma once

#include "instruments/tovin/state/TovinRhythm.h"

/** How the kit pages show and send the values of the rhythm machine's kit: the meaning of each of
    a sound's nineteen slots, the coding between a slot's wire value and the number a page shows,
    and the sound INIT restores. The controllers are `controllerOf` and `positionOf`. */
namespace TovinRhythmKit
{
/** A sound's slots in kit order. */
enum Slot
{
    level,
    tune,
    pan,
    cutoff,
    resonance,
    sample,
    pitchAttack,
    pitchHold,
    pitchDecay,
    pitchAmount,
    filterAttack,
    filterHold,
    filterDecay,
    filterAmount,
    ampAttack,
    ampHold,
    ampDecay,
    tuneMode,
    spare
};

/** What INIT sends, slot by slot; the sample slot is never sent, so INIT keeps each sound's sample. */
inline constexpr std::array<juce::uint8, slotsPerSound> initValues { 0x7F, 0x3F, 0x3F, 0x7F, 0x00, 0x00, 0x00,
                                                                     0x7F, 0x7F, 0x3F, 0x00, 0x7F, 0x7F, 0x3F,
                                                                     0x00, 0x7F, 0x7F, 0x00, 0x00 };

/** The tune mode slot's wire values. */
enum class TuneMode
{
    off = 0,
    shift = 1,
    speed = 2,
    stretch = 3
};

/** 1-3 name a mode; 0 and every other value show as off. */
TuneMode tuneModeOf (int wireValue);

inline constexpr int centre = 63;
inline constexpr int semitoneLimit = 24; // SPEED and SHIFT: -24..24
inline constexpr int stretchLimit = 16;  // STRETCH: 0..16
inline constexpr int stretchFactor = 7;
inline constexpr int sampleCount = 64;
inline constexpr int samplesPerBank = 8;

/** Pan and the two envelope amounts are shown around 0 and sent around 63. */
bool isCentred (int slot);

/** A page value of a plain or centred slot on the wire (7 bits). */
int toWire (int slot, int shown);

/** A wire value of a plain or centred slot as a page shows it (a centred 127 shows 63). */
int fromWire (int slot, int wireValue);

/** The tune on the wire: 2x + 63 in SPEED and SHIFT (and OFF), 7x in STRETCH. */
int tuneToWire (int shown, TuneMode mode);

/** A received tune as the page shows it: (v - 63) / 2 with halves rounded up, within -24..24; in
    STRETCH the whole part of v / 7, at most 16. */
int tuneFromWire (int wireValue, TuneMode mode);

/** "1 - 8", "9 - 16", ...: the first and last sample numbers of a bank. */
juce::String bankCaption (int bank);
} // namespace TovinRhythmKit
