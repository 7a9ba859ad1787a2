/*
 * Builds the text tables that turn a detune value into what the control shows: a value text and,
 * in two of the tables, a second text under it. Each accessor fills its table from constant rows
 * on the first call and returns the same object afterwards. The position of an entry is the value
 * it belongs to, so adding, removing or reordering rows shifts the texts of the values after them.
 */
#include "editor/controls/DetuneTexts.h"

#include <iterator>

namespace
{
// The two texts shown for a value; an empty second text leaves the second label blank.
struct Row
{
    const char* value;
    const char* second;
};

// clang-format off
// One entry per value, 0 to 48, seven to a line.
constexpr const char* zelkaRows[] = {
    "-24", "-23", "-22", "-21", "-20", "-19", "-18",
    "-17", "-16", "-15", "-14", "-13", "-12", "-11",
    "-10", "-9", "-8", "-7", "-6", "-5", "-4",
    "-3", "-2", "-1", "0", "+1", "+2", "+3",
    "+4", "+5", "+6", "+7", "+8", "+9", "+10",
    "+11", "+12", "+13", "+14", "+15", "+16", "+17",
    "+18", "+19", "+20", "+21", "+22", "+23", "+24",
};
// clang-format on

// One row per value, 0 to 53: the octave and the interval above it.
constexpr Row wendraRows[] = {
    { "-4", "OCT" }, { "-4", "MIN3" }, { "-4", "MAJ3" }, { "-4", "4TH" }, { "-4", "5TH" }, { "-4", "MAJ6" },
    { "-3", "OCT" }, { "-3", "MIN3" }, { "-3", "MAJ3" }, { "-3", "4TH" }, { "-3", "5TH" }, { "-3", "MAJ6" },
    { "-2", "OCT" }, { "-2", "MIN3" }, { "-2", "MAJ3" }, { "-2", "4TH" }, { "-2", "5TH" }, { "-2", "MAJ6" },
    { "-1", "OCT" }, { "-1", "MIN3" }, { "-1", "MAJ3" }, { "-1", "4TH" }, { "-1", "5TH" }, { "-1", "MAJ6" },
    { "0", "" },     { "0", "MIN3" },  { "0", "MAJ3" },  { "0", "4TH" },  { "0", "5TH" },  { "0", "MAJ6" },
    { "1", "OCT" },  { "1", "MIN3" },  { "1", "MAJ3" },  { "1", "4TH" },  { "1", "5TH" },  { "1", "MAJ6" },
    { "2", "OCT" },  { "2", "MIN3" },  { "2", "MAJ3" },  { "2", "4TH" },  { "2", "5TH" },  { "2", "MAJ6" },
    { "3", "OCT" },  { "3", "MIN3" },  { "3", "MAJ3" },  { "3", "4TH" },  { "3", "5TH" },  { "3", "MAJ6" },
    { "4", "OCT" },  { "4", "MIN3" },  { "4", "MAJ3" },  { "4", "4TH" },  { "4", "5TH" },  { "4", "MAJ6" },
};

// One row per group of four equal values; the comments give the values of each.
constexpr Row tovinGroups[] = {
    { "-4", "OCT" },  // 0-3
    { "-3", "MIN3" }, // 4-7
    { "-3", "MAJ3" }, // 8-11
    { "-3", "5TH" },  // 12-15
    { "-3", "OCT" },  // 16-19
    { "-2", "MIN3" }, // 20-23
    { "-2", "MAJ3" }, // 24-27
    { "-2", "5TH" },  // 28-31
    { "-2", "OCT" },  // 32-35
    { "-1", "MIN3" }, // 36-39
    { "-1", "MAJ3" }, // 40-43
    { "-1", "5TH" },  // 44-47
    { "-1", "OCT" },  // 48-51
    { "-MIN3", "" },  // 52-55
    { "-MAJ3", "" },  // 56-59
    { "-5TH", "" },   // 60-63
    { "0", "" },      // 64-67
    { "MIN3", "" },   // 68-71
    { "MAJ3", "" },   // 72-75
    { "5TH", "" },    // 76-79
    { "1", "OCT" },   // 80-83
    { "1", "MIN3" },  // 84-87
    { "1", "MAJ3" },  // 88-91
    { "1", "5TH" },   // 92-95
    { "2", "OCT" },   // 96-99
    { "2", "MIN3" },  // 100-103
    { "2", "MAJ3" },  // 104-107
    { "2", "5TH" },   // 108-111
    { "3", "OCT" },   // 112-115
    { "3", "MIN3" },  // 116-119
    { "3", "MAJ3" },  // 120-123
    { "3", "5TH" },   // 124-127
};
// The 32 groups of 4 cover the 128 values from 0 to 127.
constexpr int tovinGroupSize = 4;

// Expands the rows in order, with `repeat` entries for each, so value v gets row v / repeat. In
// the Tovin table value 66 gives 66 / 4 = 16, the row "0".
template <size_t size>
DetuneTexts fromRows (const Row (&rows)[size], int repeat)
{
    DetuneTexts texts;

    for (const auto& row : rows)
        for (int i = 0; i < repeat; ++i)
        {
            // Both lists grow together, so one index finds both texts of a value.
            texts.values.add (row.value);
            texts.seconds.add (row.second);
        }

    return texts;
}
} // namespace

const DetuneTexts& DetuneTexts::zelka()
{
    // The 49 entries put "0" in the middle, at value 24. The second list stays empty because these
    // texts need one row only. The static lives until the program ends, so a slider can keep a
    // reference to it.
    static const DetuneTexts texts { juce::StringArray (zelkaRows, (int) std::size (zelkaRows)), {} };
    return texts;
}

const DetuneTexts& DetuneTexts::wendra()
{
    // One entry per row: 9 octaves of 6 intervals make 54 values, and value 26 = 4 * 6 + 2 shows
    // "0" with "MAJ3".
    static const auto texts = fromRows (wendraRows, 1);
    return texts;
}

const DetuneTexts& DetuneTexts::tovin()
{
    static const auto texts = fromRows (tovinGroups, tovinGroupSize);
    return texts;
}
