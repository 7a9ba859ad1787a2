/*
 * Fills one option entry and empties effect-type tables.
 */
#include "editor/controls/OptionRecords.h"

ModOption& makeNamedParameter (ModOption& destination, juce::String name, int value)
{
    // Taken by value, so moving avoids a second copy.
    destination.name = std::move (name);
    destination.value = value;
    return destination;
}

void clearStringTableRows (juce::OwnedArray<FxTypeInfo>& rows) { rows.clearQuick (true); }
