#pragma once

#include "instruments/tovin/state/TovinRhythm.h"

#include <array>
#include <initializer_list>
#include <vector>

/** The rhythm machine's three bulk messages (pattern, kit, all four animation lanes) and the
    control-change runs that replay a kit or follow a lane block. Every data byte is kept to 7 bits:
    stored values come from files and state objects that may hold a full byte, and one byte above
    0x7F would end the message early on the instrument. */
namespace TovinRhythmMessages
{
inline constexpr int fillPatternSlot = 127;

/** The kit's SysEx types (the byte after the model) that the preset pages send and read. */
inline constexpr int kitDataType = 0x0D, kitNameType = 0x0E, kitStoreType = 0x12;

/** The control changes the rhythm frame and pages send and follow, named by what they set. */
inline constexpr int patternSelectCc = 0, volumeCc = 7, tuneModeCc = 82;
inline constexpr int divisionCc = 91, swingCc = 92, coarseTempoCc = 93, fineTempoCc = 94, selectTrackCc = 95;
inline constexpr int firstStepCc = 102; // one per track
inline constexpr int metronomeCc = 113, dynamicsCc = 114, laneRecordCc = 115, polyphonyCc = 116, sampleSlotCc = 117,
                     soloMuteCc = 118;
inline constexpr int stepPositionCc = 119, chainSlotCc = 125, clockSourceCc = 126, inputModeCc = 127;

/** The CC base of each lane parameter index a lane block can name. */
inline constexpr int laneParameterControllers[] = { 9, 17, 25, 44, 52, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81 };

/** 0x0B: the slot and 32 step bytes, four per track, the first step of each four in bit 3. */
juce::MidiMessage pattern (int slot, const TovinRhythm::StepFlags& steps);

/** 0x0D: the slot and the kit's 152 bytes, sound 0 first. */
juce::MidiMessage kit (int slot, const TovinRhythm::Kit& kit);

/** 0x1C 0x7F: all four lanes' steps and settings. */
juce::MidiMessage laneBlock (const TovinRhythm::AnimationBlock& block);

/** A short command of the pages: the header, `type` and the data bytes, each kept to 0-127. */
juce::MidiMessage command (int type, std::initializer_list<int> data);
juce::MidiMessage command (int type, const juce::Array<int>& data);

/** The 16 name bytes of a store message: the name's characters 1 to 127 (others dropped, so no
    character turns into a different one or a byte above 0x7F), cut to 16, padded with 0. */
std::array<int, 16> nameBytes (const juce::String& name);

/** Stores the current pattern (0x11) or kit (0x12) in `slot` under `name`: 25 bytes. */
juce::MidiMessage store (int type, int slot, const juce::String& name);

/** A kit whose values are cut to 0-127 (200 becomes 127). */
TovinRhythm::Kit clamped (const TovinRhythm::Kit& kit);

/** What shows a kit on the pages: for each sound its track select, its 19 values and the track
    select back to `selectedTrack`, so the pages end each sound on the track chosen before. */
std::vector<juce::MidiMessage> kitReplay (const TovinRhythm::Kit& kit, int selectedTrack);

/** What follows a lane block so that the instrument's lane targets hold the kit's values: for each
    lane the kit value of its parameter on its track, then the track select back to `currentTrack`.
    A lane whose parameter index lies outside the table or whose track lies outside 0-7 is skipped. */
std::vector<juce::MidiMessage> laneFollowUps (const TovinRhythm::AnimationBlock& settings, const TovinRhythm::Kit& kit,
                                              int currentTrack);
} // namespace TovinRhythmMessages
