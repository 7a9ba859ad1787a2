#include "DialValueSizes.h"

#include "editor/controls/InsideTextSpace.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rings a pixel apart come from the rounding of proportional cells; so do fonts half a pixel apart.
constexpr float ringSlack = 1.0f;
constexpr float heightSlack = 0.5f;
} // namespace

DialValueSizes::DialValueSizes (juce::Component& rootToCheck)
    : root (rootToCheck)
{
}

void DialValueSizes::note (juce::Component& painter, float textHeight)
{
    auto* dial = painter.getParentComponent();
    auto* space = dynamic_cast<InsideTextSpace*> (dial);
    if (space == nullptr || !space->textSpaceFor (painter).has_value())
        return;
    if (const auto ring = space->shapeAround (painter))
        values.push_back ({ &painter, textHeight, root.getLocalArea (dial, *ring).getWidth() });
}

std::vector<DialValueSizes::Mismatch> DialValueSizes::mismatches() const
{
    // A dial with two lines in its ring (an octave over an interval) sets them smaller: it is no
    // single value.
    std::vector<Value> single;
    for (const auto& value : values)
        if (std::count_if (values.begin(), values.end(),
                           [&value] (const Value& other)
                           { return other.painter->getParentComponent() == value.painter->getParentComponent(); }) == 1)
            single.push_back (value);

    // Sizes a pixel apart run on into one size, as the pages share heights: 56, 57 and 58 pixels
    // read alike.
    std::sort (single.begin(), single.end(), [] (const Value& a, const Value& b) { return a.ring < b.ring; });
    std::vector<Mismatch> found;
    for (auto first = single.begin(); first != single.end();)
    {
        auto end = std::next (first);
        while (end != single.end() && end->ring - std::prev (end)->ring <= ringSlack)
            ++end;
        const auto [smaller, larger] = std::minmax_element (
            first, end, [] (const Value& a, const Value& b) { return a.textHeight < b.textHeight; });
        if (larger->textHeight - smaller->textHeight > heightSlack)
            found.push_back (
                { smaller->painter, larger->painter, smaller->textHeight, larger->textHeight, first->ring });
        first = end;
    }
    return found;
}
