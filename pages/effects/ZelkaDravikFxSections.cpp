#include "pages/effects/ZelkaDravikFxSections.h"

#include "frames/ZelkaDravikFrames.h"

namespace
{
const ZelkaDravikFxModel zelkaFx {
    { { nullptr, FxListKind::twelve }, { "3.0", FxListKind::full } },
    true,
    0x18,
    { 0, 7, 2 },
    { 2, 7, 6 },
    { 4, 7, 10 },
};

const ZelkaDravikFxModel dravikFx {
    { { nullptr, FxListKind::twelve }, { "1.3", FxListKind::thirteen }, { "2.0", FxListKind::full } },
    false,
    0x19,
    {},
    { 1, 7, 2 },
    { 3, 7, 10 },
};
} // namespace

ZelkaFxSection::ZelkaFxSection (ZelkaSection& owner, int number, juce::ValueTree deviceTree)
    : ZelkaDravikFxPage (owner, number, std::move (deviceTree), zelkaFx)
{
}

DravikFxSection::DravikFxSection (DravikSection& owner, int number, juce::ValueTree deviceTree)
    : ZelkaDravikFxPage (owner, number, std::move (deviceTree), dravikFx)
{
}
