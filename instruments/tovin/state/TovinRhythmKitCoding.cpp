/*
 * Converts a sound's values between 7-bit wire values and the numbers a page shows; plain and
 * centred slots share one pair of functions, while tune needs its mode in both directions.
 */
#include "instruments/tovin/state/TovinRhythmKitCoding.h"

#include <cmath>

namespace TovinRhythmKit
{
TuneMode tuneModeOf (int wireValue)
{
    switch (wireValue)
    {
        case (int) TuneMode::shift:
        case (int) TuneMode::speed:
        case (int) TuneMode::stretch:
            return (TuneMode) wireValue;
        default:
            return TuneMode::off;
    }
}

bool isCentred (int slot) { return slot == pan || slot == pitchAmount || slot == filterAmount; }

// The mask wraps rather than clamps: a centred 64 goes out as 127, but 65 as 0.
int toWire (int slot, int shown) { return (isCentred (slot) ? shown + centre : shown) & 0x7F; }

int fromWire (int slot, int wireValue)
{
    return isCentred (slot) ? juce::jmin (centre, wireValue - centre) : wireValue;
}

int tuneToWire (int shown, TuneMode mode)
{
    return (mode == TuneMode::stretch ? stretchFactor * shown : 2 * shown + centre) & 0x7F;
}

int tuneFromWire (int wireValue, TuneMode mode)
{
    if (mode == TuneMode::stretch)
        return juce::jmin (stretchLimit, wireValue / stretchFactor);

    // Half steps round up: 64 is +1, 62 is 0.
    const auto steps = (int) std::floor ((wireValue - centre + 1) / 2.0);
    // Flooring keeps wire 61 at -1, where integer division would give 0; wire 127 gives 32 and is
    // cut to 24.
    return juce::jlimit (-semitoneLimit, semitoneLimit, steps);
}

juce::String bankCaption (int bank)
{
    return juce::String (bank * samplesPerBank + 1) + " - " + juce::String ((bank + 1) * samplesPerBank);
}
} // namespace TovinRhythmKit
