#include "editor/layout/ProportionalPlacement.h"

#include <cmath>

namespace ProportionalPlacement
{
juce::Rectangle<int> snapToPixels (float left, float top, float width, float height)
{
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    const auto x = (int) std::nearbyint (left);
    const auto y = (int) std::nearbyint (top);
    const auto right = (int) std::nearbyint (left + width);
    const auto bottom = (int) std::nearbyint (top + height);
    return { x, y, right - x, bottom - y };
}
} // namespace ProportionalPlacement
