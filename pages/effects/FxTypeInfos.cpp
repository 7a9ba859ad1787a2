/*
 * Copies rows of the effect-type table into records the caller owns, either one row by its table
 * index or a whole list of one kind.
 */
#include "pages/effects/FxTypeInfos.h"

std::unique_ptr<FxTypeInfo> makeFxTypeInfo (int tableIndex)
{
    const auto& row = fxTypeTable[(size_t) tableIndex];
    auto record = std::make_unique<FxTypeInfo>();

    record->name = row.name;
    record->family = row.family;
    record->type = (juce::uint8) tableIndex;
    record->doubleSlot = row.doubleSlot;

    for (int j = 0; j < FxTypeInfo::numParameters; ++j)
    {
        record->parameterNames[j] = row.parameterNames[(size_t) j];
        record->initialValues[j] = row.initialValues[(size_t) j];
    }

    return record;
}

void buildFxTypeInfos (juce::OwnedArray<FxTypeInfo>& records, FxListKind kind)
{
    clearStringTableRows (records);

    for (const auto& entry : makeFxTypeList (kind))
    {
        auto* record = records.add (makeFxTypeInfo (entry.tableIndex));
        // A list entry carries its own identifier, which replaces the table index that
        // makeFxTypeInfo stored.
        record->type = (juce::uint8) entry.identifier;
    }
}
