#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The tempo of the Wendra and Tovin synthesizer 2.0 live pages: its two controller codes in both
    directions and tap tempo on a millisecond clock. */
namespace LiveTempo
{
inline constexpr int minTempo = 40, maxTempo = 295;
inline constexpr int coarseCc = 76, fineCc = 77;

/** A tempo on the wire: CC 76 the coarse code (tempo - 40) / 2 of the even part, CC 77 the rest. */
struct TempoCodes
{
    int coarse;
    int fine;
};

TempoCodes encodeTempo (int bpm);

/** What the tempo slider shows from the last CC 76 and CC 77 received. Both start at the codes of
    the 120 BPM shown at construction, so a lone CC 77 keeps the tempo near 120. */
class TempoReading
{
public:
    int onCoarse (int value);
    int onFine (int value);

private:
    int coarse = encodeTempo (120).coarse, fine = 0;
    int shown() const;
};

/** Taps on a millisecond clock: two taps at most 1500 ms apart give a tempo, clamped to 40-295. A
    longer gap restarts the measurement; a second tap in the same millisecond is ignored. */
class TapTempo
{
public:
    std::optional<int> tap (juce::uint32 nowMs);

private:
    juce::uint32 lastTap = 0;
};
} // namespace LiveTempo
