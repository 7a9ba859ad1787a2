#pragma once

#include "frames/device/TovinRhythmMessages.h"
#include "instruments/tovin/state/TovinRhythm.h"

#include <array>
#include <optional>

/** The rhythm machine's animation lanes without a screen: the 17 parameters a lane can move, how a
    step's stored byte is shown for each, the lane record, and the lane messages (System Exclusive
    type 0x1C and the recording state CC 115). */
namespace TovinRhythmAnimLanes
{
inline constexpr int parameterCount = 17;
inline constexpr int instrumentCount = TovinRhythmKit::soundCount;
inline constexpr int laneCount = TovinRhythm::laneCount;
inline constexpr int stepCount = TovinRhythm::stepCount;

/** Selector indices the lane treats apart. */
inline constexpr int sampleParameter = 0;
inline constexpr int tuneParameter = 2;
inline constexpr int tuneModeCc = TovinRhythmMessages::tuneModeCc;

/** A selector row: its texts in the two layouts and the code the block and messages carry. */
struct Parameter
{
    const char* text;
    const char* smallText;
    int code;
};

/** In selector order. */
extern const std::array<Parameter, parameterCount> parameters;

int parameterToCode (int index);
/** The selector index of a code, or nothing for a code outside 0-16. */
std::optional<int> codeToParameter (int code);
/** The kit controller a selector index animates; for the first five codes that of instrument 0. */
int parameterToCc (int index);

/** The kit controller of a selector index for an instrument (0-7). */
int kitControllerFor (int index, int instrument);

/** What a step bar shows for a parameter (and, for TUNE, the instrument's tune mode). */
struct StepScale
{
    int minimum, maximum;
    bool centred;     // drawn from the centre line ("MID")
    bool tuneOverlay; // TUNE while the tune mode is off: the steps are covered
};

StepScale scaleOf (int index, int tuneMode);
int shownValue (int index, int tuneMode, int byte);
/** The stored byte of a shown value, masked to 7 bits. */
int byteOf (int index, int tuneMode, int shown);

/** A lane's 16 step bytes, then parameter code, instrument, multiplier and on flag. */
using Record = std::array<juce::uint8, 20>;
inline constexpr int codeAt = 16, instrumentAt = 17, multiplierAt = 18, onAt = 19;

/** Records from the instrument name a parameter code 0-16 and an instrument 0-7; others are
    ignored. */
bool isUsable (const Record& record);

/** Block positions: step `step` of `lane`, and setting k (0 code, 1 instrument, 2 multiplier,
    3 on flag) of `lane`. */
inline int stepPosition (int lane, int step) { return stepCount * lane + step; }
inline constexpr int settingsStart = stepCount * laneCount; // 64
inline int settingPosition (int setting, int lane) { return settingsStart + 4 * setting + lane; }

/** The base positions a lane value message carries a setting at. */
inline constexpr int codeBase = 0x40, instrumentBase = 0x44, multiplierBase = 0x48, onBase = 0x4C;

/** Byte 6 of an animation message (0-3 a lane value, 0x40-0x43 a lane block, 0x7F all lanes),
    or nothing for any other message. */
std::optional<int> animationCodeOf (const juce::MidiMessage& message);

/** A lane value message's position and value, or nothing for one cut short. */
struct LaneValue
{
    int lane, position, value;
};
std::optional<LaneValue> laneValueOf (const juce::MidiMessage& message);

inline constexpr int laneBlockCode = 0x40, allLanesCode = 0x7F;

/** F0, identifier, 0x66, 0x1C, lane, position, value, F7. */
juce::MidiMessage laneValue (int lane, int position, int value);
/** F0, identifier, 0x66, 0x1C, 0x40 + lane, the record, F7. */
juce::MidiMessage laneBlock (int lane, const Record& record);

inline constexpr int recordCc = TovinRhythmMessages::laneRecordCc;
inline constexpr int recordOff = 127;
/** CC 115 = 4 + lane: the lane armed, waiting for the instrument to record. */
juce::MidiMessage armLane (int lane);
juce::MidiMessage stopRecording();

/** What a CC 115 value says about a lane. */
enum class RecordState
{
    off,
    armed,
    recording,
    other // a value that concerns another lane or means nothing
};
RecordState recordStateFor (int lane, int value);
} // namespace TovinRhythmAnimLanes
