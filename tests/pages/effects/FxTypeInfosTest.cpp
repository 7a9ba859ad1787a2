/*
 * Checks that a type record takes over its table row field by field, and that the lists built from
 * those records carry the right numbers. Position and type are separate: in the full list,
 * position 15 holds type 14.
 */
#include "pages/effects/FxTypeInfos.h"

#include <gtest/gtest.h>

TEST (FxTypeInfos, EveryRecordCopiesItsRowAndKeepsMinusOne)
{
    for (int index = 0; index < fxTypeCount; ++index)
    {
        const auto& row = fxTypeTable[(size_t) index];
        const auto record = makeFxTypeInfo (index);

        EXPECT_EQ (record->name, row.name);
        EXPECT_EQ (record->family, row.family) << row.name;
        EXPECT_EQ (record->doubleSlot, row.doubleSlot) << row.name;
        EXPECT_EQ (record->type, index) << row.name;

        for (int j = 0; j < FxTypeInfo::numParameters; ++j)
        {
            EXPECT_EQ (record->parameterNames[j], row.parameterNames[(size_t) j]) << row.name;
            EXPECT_EQ (record->initialValues[j], (int) row.initialValues[(size_t) j]) << row.name;
        }
    }

    // A -1 passed through an unsigned byte would come out as 255.
    EXPECT_EQ (makeFxTypeInfo (1)->initialValues[0], -1) << "not 255";
}

TEST (FxTypeInfos, ListsRenumberTheirRecordsAndReplaceTheOldOnes)
{
    juce::OwnedArray<FxTypeInfo> records;
    buildFxTypeInfos (records, FxListKind::full);
    ASSERT_EQ (records.size(), fxTypeCount);
    EXPECT_EQ (records[15]->name, "+ Reverb (v2)");
    EXPECT_EQ (records[15]->type, 14);

    // The same array is filled again, so a size of 13 also shows that the earlier records were
    // removed, not added to.
    buildFxTypeInfos (records, FxListKind::thirteen);
    ASSERT_EQ (records.size(), 13);

    const auto& chorusV2 = *records[2];
    EXPECT_EQ (chorusV2.name, "Chorus (v2)");
    EXPECT_EQ (chorusV2.type, 2);
    EXPECT_EQ (chorusV2.family, chorusFxFamily);
    EXPECT_EQ (chorusV2.parameterNames[3], "Feedback") << "the captions of its own row";
    EXPECT_EQ (records[12]->name, "Reverb");
    EXPECT_EQ (records[12]->type, 12);
}
