#pragma once

#include "support/SimulatedInstrument.h"

#include <array>
#include <functional>
#include <vector>

/** The data messages the instruments send of their own accord or on request, built byte by byte
    as the instruments lay them out, for tests to push through a `SimulatedInstrument`. Values are
    7-bit data bytes; the builders mask nothing, so a test can also build a broken message. */
namespace SimulatedDumps
{
using ValueAt = std::function<int (int position)>;

// Zelka and Dravik models (model ids 24-27).

/** Type 0x02: two unused bytes, then the 128 patch values (137 bytes). */
juce::MidiMessage zelkaDravikPatchDump (int modelId, const ValueAt& valueAt);

/** The same as the instrument answers a patch request: its bank and slot in the two bytes. */
juce::MidiMessage zelkaDravikPatchDump (int modelId, int bank, int slot, const ValueAt& valueAt);

/** Type 0x32: the slot, then the 22 effect values (30 bytes). */
juce::MidiMessage zelkaDravikFxDump (int modelId, int slot, const ValueAt& valueAt);

/** A name message (types 0x03, 0x11, 0x31): bank, slot, one unused byte, then the characters. */
juce::MidiMessage zelkaDravikName (int modelId, int type, int bank, int slot, const juce::String& name);

/** A bank's names as the instrument answers a name request: one name message per slot. */
std::vector<juce::MidiMessage> zelkaDravikNameList (int modelId, int type, int bank,
                                                    const std::vector<juce::String>& names);

/** Type 0x2E: channel, omni, MPE, MPE master and MPE channel count at their places (50 bytes). */
juce::MidiMessage zelkaDravikSettings (int modelId, int channelByte, int omni, int mpe, int mpeMaster, int mpeChannels);

/** Type 0x2E as far as the 5S settings pages read it (59 bytes, the last data byte at position
    57): `valueAt (position)` at every position from 6 (byte 0 is F0). */
juce::MidiMessage zelkaDravikSettings (int modelId, const ValueAt& valueAt);

/** A sequence as the instrument sends it: the 3073-byte note block, then the 532-byte settings
    block, each packed seven bytes in eight and split into `messagesPerPart` type-0x10 messages of
    (nearly) equal size. */
std::vector<juce::MidiMessage> zelkaDravikSequence (int modelId, int slot, const std::vector<juce::uint8>& notes,
                                                    const std::vector<juce::uint8>& settings, int messagesPerPart);

// Tovin synthesizer 2.0 (model id 104).

/** Type 0x02: bank, slot, then the 71 values (80 bytes). */
juce::MidiMessage tovinSynth2PatchDump (int bank, int slot, const ValueAt& valueAt);

/** Type 0x03: bank x 8 + slot, one unused byte, then the characters. */
juce::MidiMessage tovinSynth2PatchName (int bank, int slot, const juce::String& name);

// Tovin rhythm machine (model byte 0x66).

inline constexpr int rhythmModel = 0x66;

/** Type 0x0D: the kit number, then 8 sounds x 19 values (160 bytes). */
juce::MidiMessage rhythmKit (int kitNumber, const ValueAt& valueAt);

using RhythmSteps = std::array<std::array<bool, 16>, 8>;

/** Type 0x0B: the pattern number, then per track four bytes of four steps, the earliest step in
    bit 3 (40 bytes). */
juce::MidiMessage rhythmPattern (int patternNumber, const RhythmSteps& steps);

/** Type 0x1C, code 0x7F: a whole 80-byte animation block (88 bytes). */
juce::MidiMessage rhythmAllLanes (const ValueAt& valueAt);

/** Type 0x1C, code 0x40 + lane: 16 step values, then 4 settings (28 bytes). */
juce::MidiMessage rhythmLane (int lane, const ValueAt& valueAt);

/** Type 0x1C, code 0-3: one value at an offset of the animation block. */
juce::MidiMessage rhythmAnimationValue (int code, int offset, int value);

/** Kit name (0x0E) or pattern name (0x0C): the number, then the characters. */
juce::MidiMessage rhythmName (int type, int number, const juce::String& name);

/** Type 0x18: free sample memory as two 7-bit bytes (high first), then the 64 slot flags, seven
    per byte, the first in bit 0. */
juce::MidiMessage rhythmSampleSlots (int freeMemory, const std::vector<bool>& used);

/** Teaches a rhythm machine to answer a kit and pattern transfer: a program change k with kit k,
    "10 7F" with the eight kit names, CC 0 = p with pattern p and its animation, "0F 7F" with the
    sixteen pattern names. Kit k's values are `kitValue (k, i)`, pattern p's steps `patternSteps (p)`
    and its animation's values `laneValue (p, i)`, by default `p + i` (7 bits). */
void teachRhythmTransfer (SimulatedInstrument& instrument, std::function<int (int kit, int index)> kitValue,
                          std::function<RhythmSteps (int pattern)> patternSteps,
                          std::function<int (int pattern, int index)> laneValue = {});
} // namespace SimulatedDumps
