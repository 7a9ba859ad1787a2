#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>

/** The numbers of the Tovin synthesizer 2.0 live page: its scale and performance tables, and the
    scale and custom-note messages in both directions (its tempo is `LiveTempo`). Headless, so the
    page holds no numbers of its own. */
namespace TovinSynth2LiveRules
{
inline constexpr int synth2ModelId = 0x68;
inline constexpr int scaleCount = 29, notesPerScale = 8, presetScaleSlots = 7;

struct Scale
{
    const char* name;
    std::array<int, notesPerScale> offsets;
};

/** Indexed by the scale number that the instrument and the scale list use. */
const std::array<Scale, scaleCount>& scales();
/** The 29 names in order, for the scale list. */
juce::StringArray scaleNames();

struct PerformanceParameter
{
    const char* name;
    int cc;
    /** Signed parameters run -63 to 63 on screen and carry value + 63 on the wire. */
    bool isSigned;
};

inline constexpr int performanceParameterCount = 40;
const std::array<PerformanceParameter, performanceParameterCount>& performanceParameters();
juce::StringArray performanceParameterNames();

/** The eight notes above the root, each kept inside 0 to 127; a missing offset counts 0. */
std::array<int, notesPerScale> notesFrom (int root, const juce::Array<int>& offsets);
std::array<int, notesPerScale> scaleNotes (int root, int scaleIndex);

/** F0, header, 0x24, 0x01, the seven scale numbers, F7 (15 bytes). */
juce::MidiMessage presetScalesMessage (const std::array<int, presetScaleSlots>& scaleIndices);
/** F0, header, 0x25, 0x02, the note number, offset + 63, F7 (10 bytes). */
juce::MidiMessage customNoteMessage (int noteIndex, int offset);

/** The seven scale numbers of an incoming type 0x24 message; none for a message shorter than 15
    bytes. An entry outside the scale table is left empty. */
std::optional<std::array<std::optional<int>, presetScaleSlots>> readPresetScales (const juce::MidiMessage& message);
/** The eight custom offsets of an incoming type 0x25 message; none when shorter than 16 bytes. */
std::optional<std::array<int, notesPerScale>> readCustomOffsets (const juce::MidiMessage& message);

/** The 42 texts of an animation row's target, "-" first. */
juce::StringArray animationTargetNames();
/** The animation target of a parameter's controller; 0 ("-") for one that is not animated. */
int animationTargetOf (int controller);

/** CC 68: lanes 1 to 4 in bits 0 to 3, mute in bit 4. */
int laneBits (const std::array<bool, 4>& lanesOn, bool mute);

/** The SysEx type byte (byte 5) of a message, or -1 when the message ends there: byte 5 of a
    six-byte message is its closing F7. */
int sysExType (const juce::MidiMessage& message);
} // namespace TovinSynth2LiveRules
