/*
 * Checks which effect choices are refused beside the two neighbouring slots, and the banner text
 * of each refusal. Effects are written by name and turned into slots through the type table, so
 * the cases do not depend on row numbers. Where several refusals could apply, the expected value
 * fixes which one is reported.
 */
#include "pages/effects/device/FxAssignmentRules.h"

#include "pages/effects/device/FxTypeTable.h"

#include <gtest/gtest.h>

namespace
{
FxSlotType slotHolding (const char* name)
{
    for (int index = 0; index < fxTypeCount; ++index)
    {
        const auto& row = fxTypeTable[(size_t) index];

        if (juce::String (row.name) == name)
            return { index, row.family, row.doubleSlot == 1 };
    }

    // A misspelt name marks the test as failed but does not stop it, since the fatal gtest macros
    // cannot be used in a function that returns a value. The case then runs on with a default
    // slot, so look at this message before any mismatch that follows it.
    ADD_FAILURE() << "no type " << name;
    return {};
}
} // namespace

TEST (FxAssignmentRules, RefusalsFollowTheirPrecedence)
{
    struct Case
    {
        const char* neighbours[2];
        const char* heldAtStart;
        const char* chosen;
        FxAssignRefusal expected;
    };

    using R = FxAssignRefusal;
    // A double-slot type counts as two of three slots, so "+ Reverb (v2)" with "Chorus" fills them
    // all, and "Chorus" is then refused as noSlotLeft although it is also a duplicate. "None"
    // still passes, as it needs no slot. usedTwice covers relatives as well as repeats: "Chorus
    // (v2)" clashes with "Chorus", while "LoFi" may join "Tremolo".
    const Case cases[] {
        { { "Chorus", "None" }, "None", "Chorus (v2)", R::usedTwice },
        { { "Chorus", "None" }, "None", "Tremolo", R::none },
        { { "Tremolo", "None" }, "None", "Tremolo", R::usedTwice },
        { { "Tremolo", "None" }, "None", "LoFi", R::none },
        { { "+ Reverb (v2)", "Chorus" }, "None", "Chorus", R::noSlotLeft },
        { { "+ Reverb (v2)", "Chorus" }, "None", "Tremolo", R::noSlotLeft },
        { { "+ Reverb (v2)", "Chorus" }, "None", "None", R::none },
        { { "Chorus", "Phaser" }, "None", "+ Stereo Drive (Fold)", R::noRoomForDoubleSlot },
        { { "Chorus", "Phaser" }, "None", "Mono Drive (Fold)", R::none },
        { { "Chorus", "Phaser" }, "None", "Chorus (v2)", R::usedTwice },
        { { "+ Reverb (v2)", "None" }, "None", "+ Stereo Drive (Hard Clip)", R::secondDoubleSlot },
        { { "+ Reverb (v2)", "None" }, "None", "Reverb", R::usedTwice },
        { { "+ Reverb (v2)", "None" }, "None", "Stereo Delay", R::none },
        // A double-slot type beside one of its own family: the slot count wins over the family.
        { { "Reverb", "Chorus" }, "None", "+ Reverb (v2)", R::noRoomForDoubleSlot },
        { { "Mono Drive (Fold)", "None" }, "None", "+ Stereo Drive (Fold)", R::usedTwice },
        // The type held when the change began stays allowed, whatever the neighbours hold now.
        { { "+ Reverb (v2)", "Phaser" }, "Chorus", "Chorus", R::none },
        { { "Chorus (v2)", "None" }, "Chorus", "Chorus", R::none },
    };

    for (const auto& c : cases)
    {
        // Only the type index of the held effect is passed, while the chosen effect and its
        // neighbours go in as whole slots with family and size.
        const auto result = checkFxAssignment (slotHolding (c.chosen), slotHolding (c.heldAtStart).type,
                                               { slotHolding (c.neighbours[0]), slotHolding (c.neighbours[1]) });
        EXPECT_EQ (result, c.expected) << c.chosen << " beside " << c.neighbours[0] << ", " << c.neighbours[1];
    }
}

TEST (FxAssignmentRules, EachRefusalHasItsBannerText)
{
    // The texts are compared in full, line break included, so a reworded banner must be changed
    // here too.
    const std::pair<FxAssignRefusal, const char*> texts[] {
        { FxAssignRefusal::none, "" },
        { FxAssignRefusal::noSlotLeft, "FX Assign Error:\nThree FX slots in use, no more slots available" },
        { FxAssignRefusal::secondDoubleSlot, "FX Assign Error:\nCannot load more than one double slot FX" },
        { FxAssignRefusal::noRoomForDoubleSlot,
          "FX Assign Error:\nTwo FX slots already in use, cannot load Double slot FX" },
        { FxAssignRefusal::usedTwice, "FX Assign Error:\nEach FX type can only be used once" },
    };

    for (const auto& [refusal, text] : texts)
        EXPECT_EQ (fxAssignRefusalText (refusal), text);
}
