#include "editor/controls/DialValueHeights.h"

#include "editor/controls/DialPainter.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
struct SizedDial
{
    RingedValueDial* dial;
    float ring;
};

void collect (juce::Component& parent, std::vector<SizedDial>& dials)
{
    for (auto* child : parent.getChildren())
    {
        if (!child->isVisible() || child->getBounds().isEmpty())
            continue;
        if (auto* dial = dynamic_cast<RingedValueDial*> (child))
            if (const auto ring = dial->valueRingSize())
                dials.push_back ({ dial, *ring });
        collect (*child, dials);
    }
}

// Rings a pixel apart come from the rounding of proportional cells.
constexpr float ringSlack = 1.0f;
} // namespace

void DialValueHeights::share (juce::Component& page)
{
    std::vector<SizedDial> dials;
    collect (page, dials);
    std::sort (dials.begin(), dials.end(), [] (const SizedDial& a, const SizedDial& b) { return a.ring > b.ring; });

    // From the largest rings down: a smaller ring never shows a larger value than a larger one.
    auto largest = std::numeric_limits<float>::max();
    for (auto first = dials.begin(); first != dials.end();)
    {
        // Sizes a pixel apart run on into one size: 56, 57 and 58 pixels read alike.
        auto end = std::next (first);
        while (end != dials.end() && std::prev (end)->ring - end->ring <= ringSlack)
            ++end;
        auto height = juce::jmin (largest, Dial::valueHeightIn (std::prev (end)->ring));
        for (auto d = first; d != end; ++d)
            height = d->dial->heightFittingEveryValue (height);
        for (auto d = first; d != end; ++d)
            d->dial->showValueAt (height);
        largest = height;
        first = end;
    }
}
