#pragma once

#include "editor/controls/OptionRecords.h"
#include "pages/effects/device/FxTypeTable.h"

/** The record of one table row, as the effects pages keep it; the identifier is the table index. */
std::unique_ptr<FxTypeInfo> makeFxTypeInfo (int tableIndex);

/** Replaces `records` with one record per position of the list, each with the list's identifier. */
void buildFxTypeInfos (juce::OwnedArray<FxTypeInfo>& records, FxListKind kind);
