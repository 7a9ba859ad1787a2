/*
 * Converts between the index of a text slider and its controller value, reads scale names out of a
 * SysEx message, and words the firmware notices. Each slider is a function-local static, built on
 * the first call and then shared by reference. Its lambdas capture nothing, which lets them
 * convert to the plain function pointers of the struct. For every index that has a text, indexOf
 * gives back the index that valueOf was given, so a change to one needs the matching change to the
 * other.
 */
#include "frames/device/TovinWendraFrameRules.h"

#include "core/shared/QVT_Text_Helpers.h"
#include "pages/live/device/TovinSynth2LiveRules.h"

namespace TovinWendraFrameRules
{
namespace
{
constexpr int scaleAssignment = 1;
constexpr int assignedScales = 7;

juce::StringArray noteNames()
{
    // Note 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, so "C4"; the range runs from "C-1" to "G9".
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    juce::StringArray texts;
    for (int note = 0; note < 128; ++note)
        texts.add (juce::String (names[note % 12]) + juce::String (note / 12 - 1));
    return texts;
}

juce::StringArray defaultScaleTexts()
{
    const char* const names[] = { "CUSTOM",    "MAJOR",      "MINOR",     "DIMINISHED",
                                  "MAJOR AUG", "PENTATONIC", "CHROMATIC", "BLUES" };
    juce::StringArray texts;
    for (int i = 0; i < 8; ++i)
        texts.add (scaleText (i, names[i]));
    return texts;
}
} // namespace

// clang-format off
const TextSlider& clockDivision()
{
    // Eight texts lie 16 values apart: index 4 ("1/8") sends 64, and any value from 64 to 79 shows
    // it.
    static const TextSlider slider { { "1/32", "1/24", "1/16", "1/12", "1/8", "1/6", "1/4", "1/2" }, 61,
                                     [] (int index) { return index * 16; },
                                     [] (int value) { return value >> 4; } };
    return slider;
}

/** Forward, backward and pendulum take 0, 21 and 42; their note-triggered twins start at 64. */
const TextSlider& direction()
{
    // Index 4 sends (4 - 3) * 21 + 64 = 85, and 85 comes back as 21 / 21 + 3 = 4, "BACK-NOTE".
    static const TextSlider slider { { "FWD", "BACK", "PEND", "FWD-NOTE", "BACK-NOTE", "PEND-NOTE" }, 60,
                                     [] (int index) { return index < 3 ? index * 21 : (index - 3) * 21 + 64; },
                                     [] (int value) { return value < 64 ? value / 21 : (value - 64) / 21 + 3; } };
    return slider;
}

const TextSlider& octave()
{
    // The four indexes send 0, 32, 64 and 96; the limit matters only from index 4 up, where 128
    // would not fit a data byte.
    static const TextSlider slider { { "1 OCT", "2 OCT", "3 OCT", "4 OCT" }, 59,
                                     [] (int index) { return juce::jlimit (0, 127, index * 32); },
                                     [] (int value) { return value >> 5; } };
    return slider;
}

const TextSlider& rootNote()
{
    static const TextSlider slider { noteNames(), 79,
                                     [] (int index) { return index & 0x7F; },
                                     [] (int value) { return value; } };
    return slider;
}

const TextSlider& scale()
{
    // Index 7 sends 112. The mask keeps larger indexes within seven bits, so 8 would wrap to 0.
    static const TextSlider slider { defaultScaleTexts(), 73,
                                     [] (int index) { return (index * 16) & 0x7F; },
                                     [] (int value) { return value >> 4; } };
    return slider;
}
// clang-format on

juce::String scaleText (int index, const juce::String& name) { return juce::String (index + 1) + " - " + name; }

// The size is tested before byte 6 is read, and 7 + 7 + 1 = 15 bytes are the least accepted.
juce::StringArray assignedScaleNames (const juce::uint8* data, int size)
{
    constexpr int firstScaleByte = 7;
    // F0, identifier, model, type, byte 6, the seven numbers, F7.
    if (size < firstScaleByte + assignedScales + 1 || data[6] != scaleAssignment)
        return {};

    juce::StringArray names;
    for (int i = 0; i < assignedScales; ++i)
    {
        // The live page's table of the instrument's 29 scales, so the slider and the chord buttons agree.
        const int scale = data[firstScaleByte + i];
        // An unknown number still adds an empty text, so the list has seven entries and each keeps
        // its slot.
        names.add (scale < TovinSynth2LiveRules::scaleCount ? TovinSynth2LiveRules::scales()[(size_t) scale].name : "");
    }
    return names;
}

juce::String wendraFirmwareNotice (const juce::String& current, const juce::String& latest)
{
    if (QVT_Shared::compareVersionStrings (current, latest) >= 0)
        return {};

    return "You must update Wendra to v" + latest + " in order to take advantage of all new features of VAZIRura"
#if JUCE_WINDOWS || JUCE_MAC
           + " and obtain the best performance from your unit.";
#else
           + ".";
#endif
}

juce::String tovinSynth2FirmwareNotice (const juce::String& current, const juce::String& latest)
{
    // This is an exact text comparison; `latest` only fills in the notice and decides nothing.
    if (current != "1.0")
        return {};

    return "Please update TOVIN synth 2.0 to v" + latest + " before continuing.";
}
} // namespace TovinWendraFrameRules
