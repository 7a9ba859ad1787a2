/*
 * Decides whether an effect type may go into a slot, given the other two slots, and words the
 * refusal. The checks run in a fixed order, which settles the message when several rules are
 * broken.
 */
#include "pages/effects/device/FxAssignmentRules.h"

FxAssignRefusal checkFxAssignment (const FxSlotType& chosen, int typeHeldAtStart,
                                   const std::array<FxSlotType, 2>& neighbours)
{
    // Clearing a slot or returning to the type it held is allowed whatever the neighbours hold.
    if (!chosen.isInUse() || chosen.type == typeHeldAtStart)
        return FxAssignRefusal::none;

    int used = 0;
    bool doubleInUse = false;
    bool sameKind = false;

    for (const auto& neighbour : neighbours)
    {
        used += neighbour.isInUse() ? 1 : 0;
        doubleInUse = doubleInUse || neighbour.doubleSlot;
        // Types of one family exclude each other even when their identifiers differ; family 0
        // means none, so there the identifiers are compared.
        sameKind = sameKind || (chosen.family != 0 ? neighbour.family == chosen.family : neighbour.type == chosen.type);
    }

    // A double effect and a single one already fill all three slots.
    if (doubleInUse && used == 2)
        return FxAssignRefusal::noSlotLeft;

    if (chosen.doubleSlot && doubleInUse)
        return FxAssignRefusal::secondDoubleSlot;

    // Two single effects leave one slot, and a double needs two.
    if (chosen.doubleSlot && used == 2)
        return FxAssignRefusal::noRoomForDoubleSlot;

    return sameKind ? FxAssignRefusal::usedTwice : FxAssignRefusal::none;
}

juce::String fxAssignRefusalText (FxAssignRefusal refusal)
{
    const juce::String heading ("FX Assign Error:\n");

    switch (refusal)
    {
        case FxAssignRefusal::none:
            return {};
        case FxAssignRefusal::noSlotLeft:
            return heading + "Three FX slots in use, no more slots available";
        case FxAssignRefusal::secondDoubleSlot:
            return heading + "Cannot load more than one double slot FX";
        case FxAssignRefusal::noRoomForDoubleSlot:
            return heading + "Two FX slots already in use, cannot load Double slot FX";
        case FxAssignRefusal::usedTwice:
            return heading + "Each FX type can only be used once";
    }

    // Reached only by a value outside the enumeration.
    return {};
}
