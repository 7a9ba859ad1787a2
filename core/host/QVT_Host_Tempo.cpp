#include "core/host/QVT_Host_Tempo.h"

#include <cmath>

namespace QVT_Host_Tempo
{
Values toParameterValues (double bpm)
{
    auto offset = bpm - 40.0;

    if (!(offset > 0.0)) // also NaN
        offset = 0.0;

    // Limited before rounding, so huge tempos never reach an integer conversion.
    const auto t = (int) std::nearbyint (std::fmin (offset, 255.0)); // the default rounding: halves to even
    return { t >> 1, (t & 1) != 0 ? 63 : 0 };
}
} // namespace QVT_Host_Tempo
