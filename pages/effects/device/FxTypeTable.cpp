/*
 * Holds the effect catalogue and builds the lists a slot can offer from it. A row is addressed by
 * its table index, and the two order arrays translate between that index and the row's place in
 * the full list. makeFxTypeList turns a list kind into pairs of table index and identifier: the
 * first finds the row, the second is what gets sent. The two numbers differ only in the 13-entry
 * list, so code that handles that list must not swap them. The data is constant, and rows with
 * equal knobs copy one shared array of names.
 */
#include "pages/effects/device/FxTypeTable.h"

namespace
{
using ParameterNames = std::array<const char*, FxTypeRow::numParameters>;

// An empty slot's knobs read as every other knob without a parameter does.
const ParameterNames noneNames { "Empty", "Empty", "Empty", "Empty", "Empty", "Empty" };
// Fits the phaser and both flangers. The two chorus rows spell out their own names because neither
// has a Frequency knob.
const ParameterNames modulationNames { "Dry:Wet Mix", "Mod Depth", "Mod Rate", "Frequency", "Feedback", "Phase" };
// The ping-pong row can't share this: its sixth knob is "Width Reduce", where these delays have
// none.
const ParameterNames delayNames { "Dry:Wet Mix", "Time", "Feedback", "LPF", "HPF", "Empty" };
// Shared by all eight drive rows, mono and stereo, so a name changed here changes in each of them.
const ParameterNames driveNames { "Dry:Wet Mix", "Drive", "Output Gain", "Empty", "Empty", "Empty" };
} // namespace

// clang-format off
const std::array<FxTypeRow, fxTypeCount> fxTypeTable { {
    { "None",                       0, 0, noneNames,                                                                      { -1,   0,   0,   0,   0,   0 } },
    { "Chorus",                     4, 0, { "Dry:Wet Mix", "Mod Depth", "Mod Rate", "Time", "Feedback", "Phase" },         { -1,  50,  63, 127,  63,  63 } },
    { "Phaser",                     5, 0, modulationNames,                                                                { -1, 100,  40,   0,  90,  16 } },
    { "Flanger (Pos)",              1, 0, modulationNames,                                                                { -1,  90,  63,  63,  40,  20 } },
    { "Flanger (Neg)",              1, 0, modulationNames,                                                                { -1,  50,  63, 127,  63,  63 } },
    { "Tremolo",                    0, 0, { "Dry:Wet Mix", "Phase", "Rate", "Shape", "Empty", "Empty" },                   { -1,   0,  63,   0,   0,   0 } },
    { "LoFi",                       0, 0, { "Redux Amount", "SR Redux", "Bitcrush", "BC Amount", "Noise", "Empty" },       { -1, 127,   0, 127,   0,   0 } },
    { "Rotary",                     0, 0, { "Dry:Wet Mix", "LFO Rate", "Vibrato", "Balance", "Width", "Empty" },           { -1,  30, 127,  80,  40,   0 } },
    { "Stereo Delay",               2, 0, delayNames,                                                                     { -1,  50,   0,   0,   0,   0 } },
    { "Ping-Pong Delay",            2, 0, { "Dry:Wet Mix", "Time", "Feedback", "LPF", "HPF", "Width Reduce" },             { -1,  50,   0,   0,   0,   0 } },
    { "X-Over Delay",               2, 0, delayNames,                                                                     { -1,  50,   0,   0,   0,   0 } },
    { "Reverb",                     3, 0, { "Dry:Wet Mix", "Time", "Size", "Dampening", "Pre-Delay", "Modulation" },       { -1,  63, 127,  35,   0,  55 } },
    { "Chorus (v2)",                4, 0, { "Dry:Wet Mix", "Mod Depth", "Mod Rate", "Feedback", "Empty", "Empty" },        { -1,  30,  40,   0,   0,   0 } },
    { "Phaser (v2)",                5, 0, { "Dry:Wet Mix", "Mod Depth", "Mod Rate", "Frequency", "Resonance", "Pole Count" }, { -1, 20, 20, 70, 110, 110 } },
    { "+ Reverb (v2)",              3, 1, { "Dry:Wet Mix", "Time", "Brightness", "HPF", "Modulation", "Pre-Delay" },       { -1,  70, 127,  30, 127,   0 } },
    { "Unisoniser",                 0, 0, { "Dry:Wet Mix", "Detune", "Stack Count", "Width Reduce", "Empty", "Empty" },    { -1,  63, 127,   0,   0,   0 } },
    { "Mono Drive (Hard Clip)",     6, 0, driveNames,                                                                     { -1,   0,   0,   0,   0,   0 } },
    { "Mono Drive (Soft Clip)",     6, 0, driveNames,                                                                     { -1,   0,   0,   0,   0,   0 } },
    { "Mono Drive (Rectify)",       6, 0, driveNames,                                                                     { -1,   5,   0,   0,   0,   0 } },
    { "Mono Drive (Fold)",          6, 0, driveNames,                                                                     { -1,   0,   0,   0,   0,   0 } },
    { "+ Stereo Drive (Hard Clip)", 6, 1, driveNames,                                                                     { -1,   0,   0,   0,   0,   0 } },
    { "+ Stereo Drive (Soft Clip)", 6, 1, driveNames,                                                                     { -1,   0,   0,   0,   0,   0 } },
    { "+ Stereo Drive (Rectify)",   6, 1, driveNames,                                                                     { -1,   5,   0,   0,   0,   0 } },
    { "+ Stereo Drive (Fold)",      6, 1, driveNames,                                                                     { -1,   0,   0,   0,   0,   0 } },
    { "Utility",                    0, 0, { "Gain", "Pan", "Width", "Bass Mono", "Low Cut", "Empty" },                     { 63,  63,  63,   0,   0,   0 } },
    { "Compressor",                 0, 0, { "Dry:Wet Mix", "Threshold", "Ratio", "Attack", "Release", "Makeup Gain" },     { -1,   0,   0,   0,   0,   0 } },
    { "Three Band EQ",              0, 0, { "Low Gain", "Low Freq", "Mid Gain", "High Gain", "High Freq", "Empty" },       { 63,  63,  63,  63,   0,   0 } },
} };

// Each table index must appear exactly once. If fxTypeCount grows and an entry is forgotten here,
// the array is filled up with 0 and "None" shows a second time at the end. Position 2 holds 12,
// which puts "Chorus (v2)" right after "Chorus".
const std::array<juce::uint8, fxTypeCount> fxListOrder {
    0, 1, 12, 2, 13, 3, 4, 15, 5, 6, 7, 8, 9, 10, 11, 14, 26, 25, 24, 16, 17, 18, 19, 20, 21, 22, 23
};

// Change this together with fxListOrder: fxListPosition[fxListOrder[p]] must equal p for every
// position. For instance fxListOrder[7] is 15, and fxListPosition[15] is 7.
const std::array<juce::uint8, fxTypeCount> fxListPosition {
    0, 1, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 2, 4, 15, 7, 19, 20, 21, 22, 23, 24, 25, 26, 18, 17, 16
};
// clang-format on

std::vector<FxListEntry> makeFxTypeList (FxListKind kind)
{
    std::vector<FxListEntry> list;

    // There is no default case: a value outside the enumeration adds nothing and the list comes
    // back empty.
    switch (kind)
    {
        // Takes "None" to "Reverb" in table order, which counts on these rows staying at the head
        // of the table.
        case FxListKind::twelve:
            for (int index = 0; index < 12; ++index)
                list.push_back ({ index, index });
            break;

        case FxListKind::thirteen:
        {
            // The firmware that added "Chorus (v2)" lists it beside "Chorus" and numbers by position.
            const int order[] { 0, 1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

            // The row comes from the order array, the identifier from the loop counter. Position 2
            // gives row 12 with identifier 2, so "Phaser", row 2, moves to identifier 3 and
            // "Reverb", row 11, to 12.
            for (int position = 0; position < (int) std::size (order); ++position)
                list.push_back ({ order[position], position });
            break;
        }

        case FxListKind::full:
            // Only the order changes here, not the numbering: position 2 gives row 12 with
            // identifier 12, where the 13-entry list gives 2.
            for (auto index : fxListOrder)
                list.push_back ({ index, index });
            break;
    }

    return list;
}
