/*
 * Checks the table of effect types and the three lists built from it. A list entry carries a table
 * index, which finds the name, and an identifier, which follows the table in the full list but the
 * position in the thirteen-entry one. The tests fix list order, families, slot sizes, captions and
 * starting values, so moving a table row affects several of them at once.
 */
#include "pages/effects/device/FxTypeTable.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Turns entries into names through their table index. Identifiers are dropped here, so the tests
// check them separately.
juce::StringArray namesOf (const std::vector<FxListEntry>& list)
{
    juce::StringArray names;

    for (const auto& entry : list)
        names.add (fxTypeTable[(size_t) entry.tableIndex].name);

    return names;
}
} // namespace

TEST (FxTypeTable, TheFullListReadsInItsGroupedOrder)
{
    const juce::StringArray expected { "None",
                                       "Chorus",
                                       "Chorus (v2)",
                                       "Phaser",
                                       "Phaser (v2)",
                                       "Flanger (Pos)",
                                       "Flanger (Neg)",
                                       "Unisoniser",
                                       "Tremolo",
                                       "LoFi",
                                       "Rotary",
                                       "Stereo Delay",
                                       "Ping-Pong Delay",
                                       "X-Over Delay",
                                       "Reverb",
                                       "+ Reverb (v2)",
                                       "Three Band EQ",
                                       "Compressor",
                                       "Utility",
                                       "Mono Drive (Hard Clip)",
                                       "Mono Drive (Soft Clip)",
                                       "Mono Drive (Rectify)",
                                       "Mono Drive (Fold)",
                                       "+ Stereo Drive (Hard Clip)",
                                       "+ Stereo Drive (Soft Clip)",
                                       "+ Stereo Drive (Rectify)",
                                       "+ Stereo Drive (Fold)" };

    // Comparing whole name arrays catches a missing, extra or swapped entry in one step.
    const auto list = makeFxTypeList (FxListKind::full);
    EXPECT_EQ (namesOf (list), expected);

    for (const auto& entry : list)
        EXPECT_EQ (entry.identifier, entry.tableIndex) << "the full list sends table indices";
}

TEST (FxTypeTable, FamiliesAndDoubleSlotsGroupTheTypes)
{
    // The sets share no row and together cover 0 to 26. Families need not be neighbours in the
    // table: rows 1 and 12 form one, 2 and 13 another.
    const std::map<int, std::set<int>> rowsByFamily { { standaloneFxFamily, { 0, 5, 6, 7, 15, 24, 25, 26 } },
                                                      { flangerFxFamily, { 3, 4 } },
                                                      { delayFxFamily, { 8, 9, 10 } },
                                                      { reverbFxFamily, { 11, 14 } },
                                                      { chorusFxFamily, { 1, 12 } },
                                                      { phaserFxFamily, { 2, 13 } },
                                                      { driveFxFamily, { 16, 17, 18, 19, 20, 21, 22, 23 } } };

    for (int index = 0; index < fxTypeCount; ++index)
    {
        const auto& row = fxTypeTable[(size_t) index];
        const juce::String name (row.name);

        // Looks up the set of the row's own family and asks whether the row is in it. If row 14
        // carried the chorus family, the set { 1, 12 } would give a count of 0. A family absent
        // from the map makes at() throw, which gtest reports as a failure.
        EXPECT_EQ (rowsByFamily.at (row.family).count (index), 1u) << name;
        // The "+ " prefix and the double-slot flag must agree in both directions, so a new
        // double-slot type needs both.
        EXPECT_EQ (row.doubleSlot == 1, name.startsWith ("+ ")) << name;
        // The limit counts characters, prefix included: "+ Stereo Drive (Hard Clip)" takes 26 of
        // the 29.
        EXPECT_LE (name.length(), 29) << name;

        for (auto* caption : row.parameterNames)
            EXPECT_LE (juce::String (caption).length(), 19) << name;
    }
}

TEST (FxTypeTable, RowsCarryTheirCaptionsAndStartingValues)
{
    struct Case
    {
        int row;
        std::array<const char*, 6> captions;
        std::array<int, 6> startingValues;
    };

    // A sample of rows, not the whole table. Row 22 also stands for the drives: its captions are
    // checked as text here, and the loop at the end requires rows 17 to 23 to match row 16, which
    // ties all eight together. Their starting values are not compared there.
    const Case cases[] {
        { 0, { "Empty", "Empty", "Empty", "Empty", "Empty", "Empty" }, { -1, 0, 0, 0, 0, 0 } },
        { 1, { "Dry:Wet Mix", "Mod Depth", "Mod Rate", "Time", "Feedback", "Phase" }, { -1, 50, 63, 127, 63, 63 } },
        { 9, { "Dry:Wet Mix", "Time", "Feedback", "LPF", "HPF", "Width Reduce" }, { -1, 50, 0, 0, 0, 0 } },
        { 13,
          { "Dry:Wet Mix", "Mod Depth", "Mod Rate", "Frequency", "Resonance", "Pole Count" },
          { -1, 20, 20, 70, 110, 110 } },
        { 22, { "Dry:Wet Mix", "Drive", "Output Gain", "Empty", "Empty", "Empty" }, { -1, 5, 0, 0, 0, 0 } },
        { 24, { "Gain", "Pan", "Width", "Bass Mono", "Low Cut", "Empty" }, { 63, 63, 63, 0, 0, 0 } },
        { 26, { "Low Gain", "Low Freq", "Mid Gain", "High Gain", "High Freq", "Empty" }, { 63, 63, 63, 63, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        const auto& row = fxTypeTable[(size_t) c.row];

        for (size_t j = 0; j < 6; ++j)
        {
            // Compares the characters of the captions, not their addresses.
            EXPECT_STREQ (row.parameterNames[j], c.captions[j]) << row.name << " knob " << j + 1;
            EXPECT_EQ ((int) row.initialValues[j], c.startingValues[j]) << row.name << " knob " << j + 1;
        }
    }

    // The drives all share the captions of the first.
    for (int index = 17; index <= 23; ++index)
        EXPECT_EQ (fxTypeTable[(size_t) index].parameterNames, fxTypeTable[16].parameterNames) << index;
}

TEST (FxTypeTable, ListOrderAndListPositionAreInversePermutations)
{
    // Collects the entries of fxListOrder; a repeated one would leave the set smaller than
    // fxTypeCount.
    std::set<int> seen;

    for (int index = 0; index < fxTypeCount; ++index)
    {
        // Each array must undo the other. With three entries, order { 2, 0, 1 } needs positions {
        // 1, 2, 0 }: order[positions[0]] is order[1], which is 0 again. A change to one array
        // therefore needs the matching change in the other.
        EXPECT_EQ (fxListOrder[fxListPosition[(size_t) index]], index);
        EXPECT_EQ (fxListPosition[fxListOrder[(size_t) index]], index);
        seen.insert (fxListOrder[(size_t) index]);
    }

    EXPECT_EQ ((int) seen.size(), fxTypeCount);
}

TEST (FxTypeTable, TheShortListsFollowTheOlderFirmware)
{
    const auto twelve = makeFxTypeList (FxListKind::twelve);
    // Must be fatal, because the loop below indexes twelve entries without a further check.
    ASSERT_EQ (twelve.size(), 12u);

    for (int position = 0; position < 12; ++position)
    {
        // Here position, table row and identifier are all the same number, so this list depends on
        // the first twelve table rows keeping their order.
        EXPECT_EQ (twelve[(size_t) position].tableIndex, position);
        EXPECT_EQ (twelve[(size_t) position].identifier, position);
    }

    // The thirteen-entry list puts "Chorus (v2)" beside "Chorus" and renumbers every type by position.
    const auto thirteen = makeFxTypeList (FxListKind::thirteen);
    ASSERT_EQ (thirteen.size(), 13u);
    EXPECT_EQ (namesOf (thirteen), juce::StringArray ({ "None", "Chorus", "Chorus (v2)", "Phaser", "Flanger (Pos)",
                                                        "Flanger (Neg)", "Tremolo", "LoFi", "Rotary", "Stereo Delay",
                                                        "Ping-Pong Delay", "X-Over Delay", "Reverb" }));

    // Identifiers in this list cannot serve as table indices: "Phaser" has identifier 3 here,
    // while row 3 of the table belongs to the flanger family. Use tableIndex to reach the row.
    for (int position = 0; position < 13; ++position)
        EXPECT_EQ (thirteen[(size_t) position].identifier, position);
}
