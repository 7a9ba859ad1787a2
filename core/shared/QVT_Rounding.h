#pragma once

#include <cmath>

namespace QVT_Shared
{
/** The nearest whole number, halves going to the even neighbour: the one rounding the editors use
    for layout edges and for values they scale, so that neighbouring edges meet. */
inline int roundHalfEven (double value) { return (int) std::nearbyint (value); }
} // namespace QVT_Shared
