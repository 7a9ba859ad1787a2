/*
 * Holds the constant tables of scales, performance parameters and animation targets, and converts
 * between plain numbers and the instrument's SysEx bytes. The message builders go through one
 * helper that writes the header and masks the data. The readers check type and length before they
 * touch the data bytes. Position carries meaning throughout: a scale's place in its table is the
 * number sent and received, and the place of a target's name is the number that the controller map
 * gives. Nothing here keeps state apart from tables built on first use.
 */
#include "pages/live/device/TovinSynth2LiveRules.h"

#include "core/shared/QVT_Sysex_Helpers.h"

#include <map>

namespace TovinSynth2LiveRules
{
namespace
{
constexpr int presetScalesType = 0x24, customNotesType = 0x25;
// Data follows F0, four header bytes, the type at byte 5 and one more byte at 6, so both readers
// start at 7.
constexpr int firstDataByte = 7;
constexpr int signedOffset = 63;

// Builds header plus data; createSysExMessage adds the opening F0 and the closing F7, so neither
// belongs in the list.
juce::MidiMessage liveSysEx (std::initializer_list<int> data)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, synth2ModelId);
    // SysEx data bytes must keep bit 7 clear, so the mask wraps a value out of range instead of
    // clamping it: 128 goes out as 0.
    for (auto byte : data)
        body.add ((juce::uint8) (byte & 0x7f));
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}
} // namespace

// The order is part of the protocol, because presetScalesMessage sends these indices and
// readPresetScales accepts them. Several rows share their offsets, such as MAJOR and IONIAN (0 and
// 19), so a scale can't be identified from its notes, only from its index.
const std::array<Scale, scaleCount>& scales()
{
    // A function-local static is built once on the first call and lives until the program ends, so
    // callers may keep the reference.
    static const std::array<Scale, scaleCount> table { {
        { "CHROMATIC", { 0, 1, 2, 3, 4, 5, 6, 7 } },
        { "MAJOR", { 0, 2, 4, 5, 7, 9, 11, 12 } },
        { "NATURAL MINOR", { 0, 2, 3, 5, 7, 8, 10, 12 } },
        { "DIMINISHED", { 0, 2, 3, 5, 6, 8, 9, 11 } },
        { "MAJOR AUGMENTED", { 0, 2, 4, 5, 8, 9, 11, 12 } },
        { "BLUES PENTATONC", { 0, 3, 5, 6, 10, 12, 15, 17 } },
        { "MELODIC MINOR", { 0, 2, 3, 5, 7, 9, 11, 12 } },
        { "HARMONIC MINOR", { 0, 2, 3, 5, 7, 8, 11, 12 } },
        { "MAJOR PENTATONIC", { 0, 2, 4, 7, 9, 12, 14, 16 } },
        { "MINOR PENTATONIC", { 0, 3, 5, 7, 10, 12, 15, 17 } },
        { "BLUES", { 0, 3, 5, 6, 7, 10, 12, 15 } },
        { "ROCK 'N' ROLL", { 0, 3, 4, 5, 7, 9, 10, 12 } },
        { "HUNGARIAN GYPSY", { 0, 2, 3, 6, 7, 8, 11, 12 } },
        { "RAGA MADHURI", { 0, 4, 5, 7, 9, 10, 11, 12 } },
        { "CHINESE", { 0, 4, 6, 7, 11, 12, 16, 18 } },
        { "HIRAJOSHI", { 0, 4, 5, 9, 11, 12, 16, 17 } },
        { "JAPANESE", { 0, 1, 5, 7, 8, 12, 13, 17 } },
        { "ARABIAN", { 0, 2, 4, 6, 7, 9, 11, 12 } },
        { "ENIGMATIC", { 0, 1, 4, 6, 8, 10, 11, 12 } },
        { "IONIAN", { 0, 2, 4, 5, 7, 9, 11, 12 } },
        { "DORIAN", { 0, 2, 3, 5, 7, 9, 10, 12 } },
        { "PHRYGIAN", { 0, 1, 3, 5, 7, 8, 10, 12 } },
        { "LYDIAN", { 0, 2, 4, 6, 7, 9, 11, 12 } },
        { "MIXOLYDIAN", { 0, 2, 4, 5, 7, 9, 10, 12 } },
        { "AEOLIAN", { 0, 2, 3, 5, 7, 8, 10, 12 } },
        { "LOCRIAN", { 0, 1, 3, 5, 6, 8, 10, 12 } },
        { "WHOLE TONE", { 0, 2, 4, 6, 8, 10, 12, 14 } },
        { "4THS", { 0, 5, 10, 15, 20, 25, 30, 35 } },
        { "5THS", { 0, 7, 14, 21, 28, 35, 42, 49 } },
    } };
    return table;
}

juce::StringArray scaleNames()
{
    juce::StringArray names;
    for (auto& scale : scales())
        names.add (scale.name);
    return names;
}

// The names list below has the same order, so a position in that list is also the index of the
// controller here. The LFO depths and MIX have animation targets but no row in this table.
const std::array<PerformanceParameter, performanceParameterCount>& performanceParameters()
{
    static const std::array<PerformanceParameter, performanceParameterCount> table { {
        { "CUTOFF", 34, false },
        { "RESO", 35, false },
        { "MORPH", 33, false },
        { "WAVE 1", 16, false },
        { "WAVE 2", 17, false },
        { "FINE", 31, true },
        { "DETUNE", 30, true },
        { "OSC MOD", 19, false },
        { "LFO1 RATE", 36, false },
        { "LFO1 SHAPE", 39, false },
        { "LFO1 MODE", 56, false },
        { "LFO2 RATE", 47, false },
        { "LFO2 SHAPE", 50, false },
        { "LFO2 MODE", 57, false },
        { "FILT-EG DEPTH", 32, true },
        { "FILT-EG ATTACK", 22, false },
        { "FILT-EG DECAY", 23, false },
        { "FILT-EG SUSTAIN", 24, false },
        { "FILT-EG RELEASE", 25, false },
        { "AMP-EG DEPTH", 51, true },
        { "AMP-EG ATTACK", 26, false },
        { "AMP-EG DECAY", 27, false },
        { "AMP-EG SUSTAIN", 28, false },
        { "AMP-EG RELEASE", 29, false },
        { "MOD-EG DEPTH", 49, true },
        { "MOD-EG ATTACK", 43, false },
        { "MOD-EG DECAY", 44, false },
        { "MOD-EG SUSTAIN", 45, false },
        { "MOD-EG RELEASE", 46, false },
        { "DISTORT", 12, false },
        { "DELAY", 13, false },
        { "TIME", 14, false },
        { "FEEDBACK", 15, false },
        { "SPREAD", 20, false },
        { "GLIDE", 5, true },
        { "VELO DEPTH", 62, true },
        { "NOTE DEPTH", 63, true },
        { "MODW DEPTH", 96, true },
        { "AFTT DEPTH", 65, true },
        { "EXT DEPTH", 66, true },
    } };
    return table;
}

juce::StringArray performanceParameterNames()
{
    juce::StringArray names;
    for (auto& parameter : performanceParameters())
        names.add (parameter.name);
    return names;
}

std::array<int, notesPerScale> notesFrom (int root, const juce::Array<int>& offsets)
{
    // Clamping can make the top notes equal: root 100 with the 5THS scale gives 100, 107, 114, 121
    // and then 127 four times, since 128 and above are cut. juce::Array returns 0 for an index
    // past its end, so a short offset list yields the root itself there.
    std::array<int, notesPerScale> notes {};
    for (int i = 0; i < notesPerScale; ++i)
        notes[(size_t) i] = juce::jlimit (0, 127, root + offsets[i]);
    return notes;
}

// Needs a scaleIndex from 0 to 28; the table lookup has no range check, unlike the note values,
// which notesFrom clamps.
std::array<int, notesPerScale> scaleNotes (int root, int scaleIndex)
{
    const auto& offsets = scales()[(size_t) scaleIndex].offsets;
    return notesFrom (root, juce::Array<int> (offsets.data(), notesPerScale));
}

juce::MidiMessage presetScalesMessage (const std::array<int, presetScaleSlots>& scaleIndices)
{
    auto& s = scaleIndices;
    // The slots are written out one by one because the helper takes an initializer list; a change
    // of presetScaleSlots needs a change here too.
    return liveSysEx ({ presetScalesType, 0x01, s[0], s[1], s[2], s[3], s[4], s[5], s[6] });
}

// Offsets from -63 to 64 fit the seven bits: -12 travels as 51 and 64 as 127, while 65 would wrap
// to 0 and read as -63. This message carries a single note in 10 bytes, so readCustomOffsets,
// which wants all eight offsets, returns none for it.
juce::MidiMessage customNoteMessage (int noteIndex, int offset)
{
    return liveSysEx ({ customNotesType, 0x02, noteIndex, offset + signedOffset });
}

// The index of each text is the target number in animationTargetOf, so an insertion or a swap here
// must be matched in that map. WendraLiveRules also replaces the text at index 9 by position.
juce::StringArray animationTargetNames()
{
    return { "-",
             "CUTOFF",
             "RESO",
             "MORPH",
             "WAVE 1",
             "WAVE 2",
             "MIX",
             "FINE",
             "DETUNE",
             "OSCMOD",
             "SPREAD",
             "LFO1 RATE",
             "LFO1 SHAPE",
             "LFO1 DEPTH",
             "LFO2 RATE",
             "LFO2 SHAPE",
             "LFO2 DEPTH",
             "FILT-EG DEPTH",
             "FILT-EG ATTACK",
             "FILT-EG DECAY",
             "FILT-EG SUSTAIN",
             "FILT-EG RELEASE",
             "AMP-EG DEPTH",
             "AMP-EG ATTACK",
             "AMP-EG DECAY",
             "AMP-EG SUSTAIN",
             "AMP-EG RELEASE",
             "MOD-EG DEPTH",
             "MOD-EG ATTACK",
             "MOD-EG DECAY",
             "MOD-EG SUSTAIN",
             "MOD-EG RELEASE",
             "DISTORT",
             "DELAY",
             "TIME",
             "FEEDBACK",
             "GLIDE",
             "VELO DEPTH",
             "NOTE DEPTH",
             "MODW DEPTH",
             "AFTT DEPTH",
             "EXT DEPTH" };
}

// Each target from 1 to 41 belongs to exactly one controller, which lets
// WendraLiveRules::destinationController search the map backwards. Controllers 56 and 57, the LFO
// modes, are absent and so give 0.
int animationTargetOf (int controller)
{
    // Controller, target.
    static const std::map<int, int> targets {
        { 5, 36 },  { 12, 32 }, { 13, 33 }, { 14, 34 }, { 15, 35 }, { 16, 4 },  { 17, 5 },  { 18, 6 },  { 19, 9 },
        { 20, 10 }, { 22, 18 }, { 23, 19 }, { 24, 20 }, { 25, 21 }, { 26, 23 }, { 27, 24 }, { 28, 25 }, { 29, 26 },
        { 30, 8 },  { 31, 7 },  { 32, 17 }, { 33, 3 },  { 34, 1 },  { 35, 2 },  { 36, 11 }, { 37, 13 }, { 39, 12 },
        { 43, 28 }, { 44, 29 }, { 45, 30 }, { 46, 31 }, { 47, 14 }, { 48, 16 }, { 49, 27 }, { 50, 15 }, { 51, 22 },
        { 62, 37 }, { 63, 38 }, { 65, 40 }, { 66, 41 }, { 96, 39 },
    };
    const auto found = targets.find (controller);
    return found != targets.end() ? found->second : 0;
}

// Lanes 1 and 3 on with mute give 1 + 4 + 16 = 21.
int laneBits (const std::array<bool, 4>& lanesOn, bool mute)
{
    int bits = mute ? 16 : 0;
    for (int lane = 0; lane < 4; ++lane)
        bits |= lanesOn[(size_t) lane] ? 1 << lane : 0;
    return bits;
}

int sysExType (const juce::MidiMessage& message)
{
    // More than six bytes guarantees that byte 5 is not the closing F7. The isSysEx test comes
    // first, so a short channel message ends the check there.
    return message.isSysEx() && message.getRawDataSize() > 6 ? message.getRawData()[5] : -1;
}

std::optional<std::array<std::optional<int>, presetScaleSlots>> readPresetScales (const juce::MidiMessage& message)
{
    // Seven bytes up to the data, seven scale numbers and F7 make 15, so the loop below stays
    // inside the message.
    constexpr int shortest = 15;
    if (sysExType (message) != presetScalesType || message.getRawDataSize() < shortest)
        return std::nullopt;

    std::array<std::optional<int>, presetScaleSlots> indices;
    // The raw bytes are unsigned, so only the upper bound needs a test. With 29 scales, 28 is kept
    // and 29 leaves its slot empty without rejecting the other six.
    for (int i = 0; i < presetScaleSlots; ++i)
        if (const int index = message.getRawData()[firstDataByte + i]; index < scaleCount)
            indices[(size_t) i] = index;
    return indices;
}

std::optional<std::array<int, notesPerScale>> readCustomOffsets (const juce::MidiMessage& message)
{
    // Seven bytes up to the data, eight offsets and F7 make 16.
    constexpr int shortest = 16;
    if (sysExType (message) != customNotesType || message.getRawDataSize() < shortest)
        return std::nullopt;

    std::array<int, notesPerScale> offsets {};
    // Undoes the shift of customNoteMessage: a byte of 51 becomes -12 and 63 becomes 0.
    for (int i = 0; i < notesPerScale; ++i)
        offsets[(size_t) i] = message.getRawData()[firstDataByte + i] - signedOffset;
    return offsets;
}
} // namespace TovinSynth2LiveRules
