/*
 * Checks the wording of the question asked before presets are replaced, swapped, exported or
 * overwritten by an import. A table pairs filled-in questions with the complete sentence expected
 * from getText, so any change of wording, plural or number format shows up. A second table checks
 * presetsAreConsecutive on its own, with the edge cases of short, unordered and repeated lists.
 */
#include "presets/zelka_dravik/device/PresetQuestion.h"

#include <gtest/gtest.h>

namespace
{
juce::Array<int> positions (std::initializer_list<int> values) { return juce::Array<int> (values); }

// Counts up from `first`, so run (98, 5) is 98 to 102.
juce::Array<int> run (int first, int count)
{
    juce::Array<int> list;
    for (int i = 0; i < count; ++i)
        list.add (first + i);
    return list;
}

struct QuestionCase
{
    const char* situation;
    PresetQuestion question;
    const char* text;
};

// Types 0, 1 and 2 read as patch, sequence and fx preset in the expected sentences. Only the
// import cases pass a file count.
PresetQuestion make (PresetQuestion::Kind kind, int type, juce::Array<int> sources, juce::Array<int> destinations,
                     int files = 0)
{
    PresetQuestion q;
    q.kind = kind;
    q.presetType = type;
    q.sourcePositions = std::move (sources);
    q.destinationPositions = std::move (destinations);
    q.fileCount = files;
    return q;
}
} // namespace

// An import names as many slots as there are files, but no more than are selected: 3 files over
// 120 to 124 give "120 to 122", 6 files over two slots name both. Whether a range is written
// depends on the whole selection, before that cut: 101, 102 and 150 with two files read "101 and
// 102", not "101 to 102".
TEST (PresetQuestion, NamesTheOperationTypeAndPositions)
{
    using K = PresetQuestion;
    // Up to four scattered positions are all listed; from five on, the first four and the last
    // are, so 109 follows the dots even when nothing lies between. Singular or plural follows the
    // number of positions named, not the number selected.
    const QuestionCase cases[] = {
        { "one patch replaced", make (K::replace, 0, { 310 }, { 105 }), "Are you sure you want to replace patch 105?" },
        { "replace names the destinations only", make (K::replace, 0, positions ({ 1, 7, 40, 41 }), run (210, 4)),
          "Are you sure you want to replace patches 210 to 213?" },
        { "consecutive swap", make (K::swap, 1, run (3, 3), run (20, 3)),
          "Are you sure you want to swap sequences 003 to 005 with sequences 020 to 022?" },
        { "scattered swap", make (K::swap, 0, positions ({ 101, 105, 110 }), run (120, 3)),
          "Are you sure you want to swap patches 101, 105 and 110 with patches 120 to 122?" },
        { "single swap", make (K::swap, 2, { 4 }, { 9 }),
          "Are you sure you want to swap fx preset 004 with fx preset 009?" },
        { "two fx presets exported", make (K::exportPresets, 2, positions ({ 4, 9 }), {}),
          "Are you sure you want to export fx presets 004 and 009?" },
        { "four exported", make (K::exportPresets, 0, positions ({ 101, 103, 105, 107 }), {}),
          "Are you sure you want to export patches 101, 103, 105 and 107?" },
        { "five exported: four and the last", make (K::exportPresets, 0, positions ({ 101, 103, 105, 107, 109 }), {}),
          "Are you sure you want to export patches 101, 103, 105, 107... 109?" },
        { "eight exported", make (K::exportPresets, 0, positions ({ 101, 103, 105, 107, 109, 111, 113, 115 }), {}),
          "Are you sure you want to export patches 101, 103, 105, 107... 115?" },
        { "a whole bank is a range however long", make (K::exportPresets, 0, run (100, 100), {}),
          "Are you sure you want to export patches 100 to 199?" },
        { "bank 0 keeps its zeros", make (K::exportPresets, 1, run (0, 100), {}),
          "Are you sure you want to export sequences 000 to 099?" },
        { "import counts the files", make (K::importPresets, 0, {}, run (120, 5), 3),
          "Are you sure you want to overwrite patches 120 to 122?" },
        { "import with a scattered selection", make (K::importPresets, 0, {}, positions ({ 101, 102, 150 }), 2),
          "Are you sure you want to overwrite patches 101 and 102?" },
        { "one file", make (K::importPresets, 0, {}, { 7 }, 1), "Are you sure you want to overwrite patch 007?" },
        { "one file into three slots is singular", make (K::importPresets, 2, {}, positions ({ 3, 8, 30 }), 1),
          "Are you sure you want to overwrite fx preset 003?" },
        { "more files than slots", make (K::importPresets, 1, {}, run (40, 2), 6),
          "Are you sure you want to overwrite sequences 040 to 041?" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.question.getText(), juce::String (c.text)) << c.situation;
}

TEST (PresetQuestion, ConsecutiveMeansAscendingWithoutGaps)
{
    // Lists with no or one position count as consecutive, since there is no pair to break the run.
    // Every further position must be exactly one more than the one before, so a gap, a descent and
    // a repeat each fail.
    const std::pair<juce::Array<int>, bool> cases[] = {
        { {}, true },
        { { 5 }, true },
        { run (98, 5), true },
        { positions ({ 3, 4, 6 }), false },
        { positions ({ 4, 3 }), false },
        { positions ({ 7, 7 }), false },
    };
    for (const auto& [list, consecutive] : cases)
        EXPECT_EQ (presetsAreConsecutive (list), consecutive) << list.size();
}
