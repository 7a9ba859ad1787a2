#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** What the assignment rules look at in a slot's type. */
struct FxSlotType
{
    int type = 0; // the identifier; 0 is "None", an empty slot
    int family = 0;
    bool doubleSlot = false;

    bool isInUse() const { return type != 0; }
};

/** Why a type may not go into a slot, in order of precedence. The three slots share three units of
    the effects processor: an ordinary type takes one, a double-slot type two, and at most one
    double-slot type fits; no two slots hold one type or two types of one non-zero family. */
enum class FxAssignRefusal
{
    none,
    noSlotLeft,
    secondDoubleSlot,
    noRoomForDoubleSlot,
    usedTwice
};

/** Whether `chosen` may go into a slot whose neighbours hold `neighbours`. "None" and the type the
    slot held when the user began to change it are always allowed. */
FxAssignRefusal checkFxAssignment (const FxSlotType& chosen, int typeHeldAtStart,
                                   const std::array<FxSlotType, 2>& neighbours);

/** The banner text of a refusal; empty for none. */
juce::String fxAssignRefusalText (FxAssignRefusal refusal);
