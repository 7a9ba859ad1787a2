/*
 * Checks that makeNamedParameter fills the option it is given and returns that same object, and
 * that clearStringTableRows leaves an owned array empty and ready to be filled again.
 */
#include "editor/controls/OptionRecords.h"

#include <gtest/gtest.h>

TEST (OptionRecords, ANamedParameterKeepsItsOwnName)
{
    ModOption option;
    {
        // This string is changed and then destroyed before the check, so the option must hold its
        // own text.
        juce::String name ("LFO 1");
        EXPECT_EQ (&makeNamedParameter (option, name, 7), &option);
        name = "changed";
    }

    EXPECT_EQ (option.name, "LFO 1");
    EXPECT_EQ (option.value, 7);
}

TEST (OptionRecords, ClearingRemovesEveryRowIncludingNullOnes)
{
    juce::OwnedArray<FxTypeInfo> rows;
    clearStringTableRows (rows);
    EXPECT_TRUE (rows.isEmpty());

    auto* chorus = rows.add (new FxTypeInfo());
    chorus->name = "Chorus";
    chorus->parameterNames[5] = "Mix";
    rows.add (nullptr);
    rows.add (new FxTypeInfo());

    clearStringTableRows (rows);
    EXPECT_TRUE (rows.isEmpty());

    // The table is rebuilt in the same array.
    rows.add (new FxTypeInfo());
    EXPECT_EQ (rows.size(), 1);
}
