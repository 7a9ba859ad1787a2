#pragma once

#include "editor/graphs/device/OpenShape.h"

#include <optional>

/** Where the envelope graphs put their stages, which points the pointer is over, and the curves,
    from the knobs' positions as proportions (nothing for a knob that is not attached). Screen y
    grows downwards. */
namespace EnvelopeGeometry
{
struct Area
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

//==============================================================================
/** Attack, decay and release each take up to a quarter of the width; the sustain stage always
    ends three quarters of the way across. */
struct AdsrKnobs
{
    std::optional<double> attack, decay, sustain, release;
};

struct Adsr
{
    float attackEndX, decayEndX, sustainEndX, releaseEndX;
    float sustainY, peakY, startY, releaseEndY;
};

/** Each of the attack, decay and release ends and the sustain level is the pixel coordinate 0
    when its own knob is missing. Inverted, full level is at the bottom edge; `releaseToBottom`
    then ends the release there too. */
Adsr adsr (Area, const AdsrKnobs&, bool inverted, bool releaseToBottom);

/** Start, attack line, decay bend into the sustain level, sustain line, release bend. */
OpenShape adsrCurve (Area, const Adsr&);

struct AdsrHover
{
    bool attackHandle = false, decayHandle = false, attackPeak = false, sustainLevel = false, sustainEnd = false,
         decayEnd = false, releaseHandle = false;

    bool any() const;
    bool operator== (const AdsrHover&) const;
    bool operator!= (const AdsrHover& other) const { return !(*this == other); }
};

/** The hover flags for the pointer at (x, y) within `tolerance` pixels. The decay- and
    release-handle tests read the `previous` flags, so a first move onto a spot near two lines may
    light both; everything else reads the flags being computed. */
AdsrHover adsrHover (const AdsrHover& previous, const Adsr&, Area, float x, float y, float tolerance, bool inverted);

//==============================================================================
/** Attack, hold and decay each take up to 0.333 of the width; proportions are held to 0..1. */
struct AhdKnobs
{
    std::optional<double> attack, hold, decay;
};

struct Ahd
{
    float attackEndX, holdEndX, decayEndX;
};

Ahd ahd (Area, const AhdKnobs&);

/** Attack line up, hold along the top, decay bend down to the bottom. */
OpenShape ahdCurve (Area, const Ahd&);

struct AhdHover
{
    bool attackHandle = false, holdHandle = false, decayHandle = false, attackPeak = false, holdEnd = false;

    bool any() const;
    bool operator== (const AhdHover&) const;
    bool operator!= (const AhdHover& other) const { return !(*this == other); }
};

/** As `adsrHover`, with a 16-pixel tolerance; the hold- and decay-handle tests read `previous`. */
AhdHover ahdHover (const AhdHover& previous, const Ahd&, Area, float x, float y);

constexpr float ahdStageShare = 0.333f;
constexpr float ahdTolerance = 16.0f;
} // namespace EnvelopeGeometry
