/*
 * Converts float rectangles to whole pixels by rounding edges, not sizes.
 */
#include "editor/layout/ProportionalPlacement.h"

#include "core/shared/QVT_Rounding.h"

namespace ProportionalPlacement
{
juce::Rectangle<int> snapToPixels (float left, float top, float width, float height)
{
    using QVT_Shared::roundHalfEven;
    // Cells 0 to 10.5 and 10.5 to 21 become 10 and 11 pixels wide, meeting at 10.
    const auto x = roundHalfEven (left);
    const auto y = roundHalfEven (top);
    const auto right = roundHalfEven (left + width);
    const auto bottom = roundHalfEven (top + height);
    return { x, y, right - x, bottom - y };
}
} // namespace ProportionalPlacement
