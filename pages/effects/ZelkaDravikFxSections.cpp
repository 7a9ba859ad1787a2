/*
 * Describes how the models differ as constant tables, which each constructor passes to its shared
 * base page; the classes here add no behaviour of their own.
 */
#include "pages/effects/ZelkaDravikFxSections.h"

namespace
{
// The lists run from the oldest firmware upwards, and the null version covers everything before
// the first one named.
const ThreeSlotFxModel zelkaFx {
    { { nullptr, FxListKind::twelve }, { "3.0", FxListKind::full } },
    true,
    0x18,
    { 0, 7, 2 },
    { 2, 7, 6 },
    { 4, 7, 10 },
};

const ThreeSlotFxModel dravikFx {
    { { nullptr, FxListKind::twelve }, { "1.3", FxListKind::thirteen }, { "2.0", FxListKind::full } },
    false,
    0x19,
    {},
    { 1, 7, 2 },
    { 3, 7, 10 },
};

// Gives each pad class a factory function of the same signature, so a table can name the class.
template <typename Pad>
std::unique_ptr<FiveSXYPad> makePad()
{
    return std::make_unique<Pad>();
}

// The first value is the lowest CC 55 that syncs the delay: 20 syncs here but not on the other
// model.
const FiveSFxModel zelka5SFx { 1, true, makePad<Zelka5SXYPad> };
const FiveSFxModel dravik5SFx { 64, false, makePad<Dravik5SXYPad> };
} // namespace

ZelkaFxSection::ZelkaFxSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : ThreeSlotFxPage (frame, deviceIndex, std::move (tree), zelkaFx)
{
}

DravikFxSection::DravikFxSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : ThreeSlotFxPage (frame, deviceIndex, std::move (tree), dravikFx)
{
}

Zelka5SFxSection::Zelka5SFxSection (ZelkaDravikFrame& frame, int deviceIndex)
    : FiveSFxPage (frame, deviceIndex, zelka5SFx)
{
}

Dravik5SFxSection::Dravik5SFxSection (ZelkaDravikFrame& frame, int deviceIndex)
    : FiveSFxPage (frame, deviceIndex, dravik5SFx)
{
}
