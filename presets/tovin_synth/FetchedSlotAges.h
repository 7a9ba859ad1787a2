#pragma once

#include "core/midi/QVT_Message_Numbers.h"

#include <algorithm>
#include <map>
#include <tuple>

/** Which answer filled each library slot a bank fetch wrote, by the number its input port gave the
    dump. Instances on one instrument may fetch into one library bank at once, and each writes a
    slot once its name completes it; one instance may read a later answer of the slot before
    another reads an earlier one. The slot keeps the answer the instrument gave last, so a fetched
    preset the musician stored over meanwhile does not come back over the stored one.
    Shared by every page in the process; message thread. */
class FetchedSlotAges
{
public:
    /** Whether a fetched dump numbered `number` fills `slot` of `bank` in `library`: no later answer
        filled it. A dump with no number (handed straight to a handle) cannot be ordered and fills it. */
    static bool fills (const void* library, int bank, int slot, long number)
    {
        auto& filledBy = numbers()[{ library, bank, slot }];
        if (number != QVT_Message_Numbers::none && number < filledBy)
            return false;
        filledBy = std::max (filledBy, number);
        return true;
    }

private:
    // Numbers only grow: what a library gone since left here, should another come to its address,
    // holds back no answer read after it.
    static std::map<std::tuple<const void*, int, int>, long>& numbers()
    {
        static std::map<std::tuple<const void*, int, int>, long> byLibrarySlot;
        return byLibrarySlot;
    }
};
