/*
 * Builds a model's ordered list of animation targets from one table shared by four models. Each
 * row holds a text, an id and one place per model; the model id picks a column, the rows with a
 * place in that column are collected, sorted by it and copied out as entries. The table is
 * constant and nothing is kept between calls, so each call builds a fresh list. Only the relative
 * order of the places counts, since a gap in the numbers leaves no hole in the list.
 */
#include "sequencer/device/AnimatableParameters.h"

#include <algorithm>
#include <array>

namespace AnimatableParameters
{
namespace
{
/** One entry: its text, its id and its place (1 = first) in each model's list, 0 where the model
    does not list it. */
struct AnimatableRow
{
    const char* name;
    // Not unique in the table: 16 is both Wave1 and Osc1 A, and 129 both FX1-A and CHR-Depth.
    // Within one column each id is listed once, so an id can be turned back into its text only
    // together with the model.
    int id;
    // Places start at 1 so that 0 can mean not listed. The rows below are initialised in this
    // order of members, with zelka5S before dravik5S.
    int zelka8, dravik8, zelka5S, dravik5S;
};

// clang-format off
constexpr AnimatableRow animatableRows[] = {
    { "-",            254,  1,  1,  1,  1 },
    { "Cutoff",        34,  2,  2,  2,  2 },
    { "Reso",          35,  3,  3,  3,  3 },
    { "Morph",         33,  4,  4,  4,  4 },
    { "Wave1",         16,  5,  0,  5,  0 },
    { "Wave2",         17,  6,  0,  6,  0 },
    { "Mix",           18,  7,  0,  7,  0 },
    { "Osc1 A",        16,  0,  5,  0,  5 },
    { "Osc1 B",        19,  0,  6,  0,  6 },
    { "Tune1",         14,  8,  7,  8,  7 },
    { "Fine1",         15,  9,  8,  9,  8 },
    { "Osc2 A",        17,  0,  9,  0,  9 },
    { "Osc2 B",        20,  0, 10,  0, 10 },
    { "Tune2",         30, 10, 11, 10, 11 },
    { "Fine2",         31, 11, 12, 11, 12 },
    { "OscMix",        18,  0, 13,  0, 13 },
    { "OscMod",        19, 12,  0, 12,  0 },
    { "Spread",        20, 13,  0, 13,  0 },
    { "Glide",          5, 14, 14, 14, 14 },
    { "LFO1-Depth",    37, 15, 15, 15, 15 },
    { "LFO1-Rate",     36, 16, 16, 16, 16 },
    { "LFO1-Shape",    39, 17, 17, 17, 17 },
    { "LFO2-Depth",    48, 18, 18, 18, 18 },
    { "LFO2-Rate",     47, 19, 19, 19, 19 },
    { "LFO2-Shape",    50, 20, 20, 20, 20 },
    { "LFO3-Depth",    13,  0, 21,  0,  0 },
    { "LFO3-Rate",      3,  0, 22,  0,  0 },
    { "LFO3-Shape",    21,  0, 23,  0,  0 },
    { "FEG-Depth",     32, 21, 24, 21, 21 },
    { "FEG-Attack",    22, 22, 25, 22, 22 },
    { "FEG-Decay",     23, 23, 26, 23, 23 },
    { "FEG-Sustain",   24, 24, 27, 24, 24 },
    { "FEG-Release",   25, 25, 28, 25, 25 },
    { "AEG-Depth",     51, 26, 29, 26, 26 },
    { "AEG-Attack",    26, 27, 30, 27, 27 },
    { "AEG-Decay",     27, 28, 31, 28, 28 },
    { "AEG-Sustain",   28, 29, 32, 29, 29 },
    { "AEG-Release",   29, 30, 33, 30, 30 },
    { "MEG-Depth",     49, 31, 34, 31, 31 },
    { "MEG-Attack",    43, 32, 35, 32, 32 },
    { "MEG-Decay",     44, 33, 36, 33, 33 },
    { "MEG-Sustain",   45, 34, 37, 34, 34 },
    { "MEG-Release",   46, 35, 38, 35, 35 },
    { "Distortion",    12, 36,  0, 36,  0 },
    { "FX Level",      73, 37,  0,  0,  0 },
    { "FX Amount",     73,  0, 39,  0,  0 },
    { "FX1-A",        129, 38, 40,  0,  0 },
    { "FX1-B",        130, 39, 41,  0,  0 },
    { "FX1-C",        131, 40, 42,  0,  0 },
    { "FX1-D",        132, 41, 43,  0,  0 },
    { "FX1-E",        133, 42, 44,  0,  0 },
    { "FX1-F",        134, 43, 45,  0,  0 },
    { "FX2-A",        136, 44, 46,  0,  0 },
    { "FX2-B",        137, 45, 47,  0,  0 },
    { "FX2-C",        138, 46, 48,  0,  0 },
    { "FX2-D",        139, 47, 49,  0,  0 },
    { "FX2-E",        140, 48, 50,  0,  0 },
    { "FX2-F",        141, 49, 51,  0,  0 },
    { "FX3-A",        143, 50, 52,  0,  0 },
    { "FX3-B",        144, 51, 53,  0,  0 },
    { "FX3-C",        145, 52, 54,  0,  0 },
    { "FX3-D",        146, 53, 55,  0,  0 },
    { "FX3-E",        147, 54, 56,  0,  0 },
    { "FX3-F",        148, 55, 57,  0,  0 },
    { "CHR-Depth",    129,  0,  0, 37, 36 },
    { "CHR-Rate",     130,  0,  0, 38, 37 },
    { "CHR-Feedback", 131,  0,  0, 39, 38 },
    { "CHR-Mix",      132,  0,  0, 40, 39 },
    { "DLY-Time",     136,  0,  0, 41, 40 },
    { "DLY-Feedback", 137,  0,  0, 42, 41 },
    { "DLY-Filter",   138,  0,  0, 43, 42 },
    { "DLY-Mix",      139,  0,  0, 44, 43 },
    { "Note Depth",   155, 56, 58, 47, 44 },
    { "Velo Depth",   156, 57, 59, 45, 45 },
    { "Expr Depth",   157, 58, 60,  0,  0 },
    { "Z Depth",      157,  0,  0, 48, 46 },
    { "AftT Depth",   158, 59, 61, 46, 47 },
    { "X+ Depth",     159, 60, 62, 49, 48 },
    { "X- Depth",     160, 61, 63, 50, 49 },
    { "Y+ Depth",     161, 62, 64, 51, 50 },
    { "Y- Depth",     162, 63, 65, 52, 51 },
};
// clang-format on

using PlaceOf = int AnimatableRow::*;

/** The column of the table that holds the model's places. */
PlaceOf columnFor (int modelId)
{
    // The columns do not follow the model ids: 26 takes the last column and 27 the one before it.
    // A pointer to member lets the caller filter and sort by whichever column it gets with the
    // same code.
    switch (modelId)
    {
        case 24:
            return &AnimatableRow::zelka8;
        case 25:
            return &AnimatableRow::dravik8;
        case 26:
            return &AnimatableRow::dravik5S;
        case 27:
            return &AnimatableRow::zelka5S;
        default:
            return nullptr;
    }
}
} // namespace

std::vector<Entry> forModel (int modelId)
{
    const auto placeOf = columnFor (modelId);

    // An unknown model has no column, and reading a row through a null member pointer would be
    // undefined.
    if (placeOf == nullptr)
        return {};

    // Pointers to the rows are kept rather than entries, because the sort still needs the place
    // and Entry does not carry it.
    std::vector<const AnimatableRow*> listed;
    for (const auto& row : animatableRows)
        if (row.*placeOf != 0)
            listed.push_back (&row);

    // Table order is not enough: for model 27 Note Depth has place 47, but its row stands before
    // Velo Depth with 45 and AftT Depth with 46. No two listed rows share a place within a column,
    // which keeps the result definite, as std::sort may swap equal elements.
    std::sort (listed.begin(), listed.end(), [placeOf] (auto* a, auto* b) { return a->*placeOf < b->*placeOf; });

    std::vector<Entry> entries;
    for (const auto* row : listed)
        entries.push_back ({ row->name, row->id });

    return entries;
}
} // namespace AnimatableParameters
