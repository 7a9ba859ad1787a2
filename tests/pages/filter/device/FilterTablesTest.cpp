// The filter pages' parameter trees and the vocabulary their controls and drawings read.

#include "pages/filter/device/FilterTables.h"

#include <gtest/gtest.h>

using namespace FilterTables;

TEST (FilterTables, GraphTreesHoldOneChildPerParameterInTheOrderTheDrawingsReadThem)
{
    struct Case
    {
        const std::vector<GraphChild>& children;
        std::vector<std::pair<juce::String, int>> expected;
    };
    const Case cases[] {
        { fiveSGraphChildren(), { { "FilterType", 42 }, { "Cutoff", 34 }, { "Resonance", 35 }, { "Morph", 33 } } },
        { dravik8GraphChildren(),
          { { "FilterType", 42 },
            { "Cutoff", 34 },
            { "Resonance", 35 },
            { "Morph", 33 },
            { "FilterCutoffScaling", 197 } } },
    };

    for (const auto& c : cases)
    {
        const auto tree = makeGraphTree (c.children);
        EXPECT_TRUE (tree.hasType ("GraphTree"));
        // Stops here on a wrong count, since the loop indexes expected by the tree's own child
        // count and could read past its end.
        ASSERT_EQ (tree.getNumChildren(), (int) c.expected.size());

        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            const auto child = tree.getChild (i);
            EXPECT_EQ (child.getType().toString(), c.expected[(size_t) i].first);
            // A child without the property gives an empty var, which converts to 0, so a missing
            // id fails here too.
            EXPECT_EQ ((int) child["MessageID"], c.expected[(size_t) i].second);
            // No value until a control, the drawing or the instrument writes one.
            EXPECT_FALSE (child.hasProperty ("Value"));
        }
    }
}

TEST (FilterTables, FiveSTypesPickTheOutlinePatternOfTheirModel)
{
    // The index is the filter type: on the Dravik 5S types 0 and 1 share pattern 2, while the
    // Zelka 5S alternates between 0 and 1.
    const int dravik[] { 2, 2, 3, 4 }, zelka[] { 0, 1, 0, 1 };
    for (int type = 0; type < 4; ++type)
    {
        EXPECT_EQ (dravik5SPatternOf (type), dravik[type]) << type;
        EXPECT_EQ (zelka5SPatternOf (type), zelka[type]) << type;
    }
}

TEST (FilterTables, DravikLadderTypesDriveTheThirdKnob)
{
    // Index 30, the last entry, is read below, so a list of another length ends the test first.
    ASSERT_EQ (dravikTypeNames().size(), 31);
    EXPECT_EQ (dravikTypeNames()[7], "Ladder 18dB LP");
    EXPECT_EQ (dravikTypeNames()[30], "Ladder Peaking");
    EXPECT_EQ (zelkaTypeNames().size(), 8);

    // Both ends of the 31 types and both sides of the switch: type 5 still reads Morph, type 6
    // already reads Drive.
    const std::pair<int, const char*> captions[] { { 0, "Morph" }, { 5, "Morph" }, { 6, "Drive" }, { 30, "Drive" } };
    for (const auto& [type, caption] : captions)
        EXPECT_EQ (thirdKnobCaption (type), caption) << type;
}
