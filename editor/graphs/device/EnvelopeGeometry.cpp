/*
 * Turns knob proportions into stage positions, those positions into a curve, and the pointer's
 * distance from them into hover flags, once for ADSR and once for AHD. The positions are computed
 * first, and both the curve and the hover test take them as input. Nothing is stored here: the
 * caller passes the previous hover flags back in, and they decide which of two close handles keeps
 * the pointer.
 */
#include "editor/graphs/device/EnvelopeGeometry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace EnvelopeGeometry
{
namespace
{
auto flags (const AdsrHover& h)
{
    // `any` and the comparison operators rest on this list, so a flag left out of it would change
    // without being noticed.
    return std::tie (h.attackHandle, h.decayHandle, h.attackPeak, h.sustainLevel, h.sustainEnd, h.decayEnd,
                     h.releaseHandle);
}

auto flags (const AhdHover& h)
{
    return std::tie (h.attackHandle, h.holdHandle, h.decayHandle, h.attackPeak, h.holdEnd);
}

bool within (float value, float centre, float tolerance)
{
    // Both bounds are exclusive, so a pointer exactly `tolerance` away misses.
    return centre - tolerance < value && value < centre + tolerance;
}
} // namespace

Adsr adsr (Area a, const AdsrKnobs& knobs, bool inverted, bool releaseToBottom)
{
    // With x 10 and width 400 a stage is 100: attack 0.5 ends at 60, decay 0.25 at 85, sustain at
    // 310 and a full release at 410.
    const auto stage = a.width * 0.25f;
    Adsr g {};
    g.attackEndX = knobs.attack ? a.x + (float) *knobs.attack * stage : 0.0f;
    g.decayEndX = knobs.decay ? g.attackEndX + (float) *knobs.decay * stage : 0.0f;
    g.sustainEndX = a.width - stage + a.x;
    g.releaseEndX = knobs.release ? g.sustainEndX + (float) *knobs.release * stage : 0.0f;

    const auto top = a.y, bottom = a.y + a.height;
    // Sustain 0.75 in a height of 200 lies 50 below the top, or 150 when inverted.
    g.sustainY = !knobs.sustain ? 0.0f
                 : inverted     ? a.y + (float) *knobs.sustain * a.height
                                : a.y + (1.0f - (float) *knobs.sustain) * a.height;
    g.peakY = inverted ? bottom : top;
    g.startY = inverted ? top : bottom;
    g.releaseEndY = inverted && !releaseToBottom ? top : bottom;
    return g;
}

OpenShape adsrCurve (Area a, const Adsr& g)
{
    OpenShape curve;
    curve.start = { a.x, g.startY };
    curve.lineTo ({ g.attackEndX, g.peakY });
    // The control point lies at the sustain level, so the bend arrives flat and runs smoothly into
    // the sustain line.
    curve.quadraticTo ({ (g.attackEndX + g.decayEndX) / 2.0f, g.sustainY }, { g.decayEndX, g.sustainY });
    curve.lineTo ({ g.sustainEndX, g.sustainY });
    curve.quadraticTo ({ (g.sustainEndX + g.releaseEndX) / 2.0f, g.releaseEndY }, { g.releaseEndX, g.releaseEndY });
    return curve;
}

bool AdsrHover::any() const { return *this != AdsrHover {}; }
bool AdsrHover::operator== (const AdsrHover& other) const { return flags (*this) == flags (other); }

AdsrHover adsrHover (const AdsrHover& previous, const Adsr& g, Area a, float x, float y, float t, bool inverted)
{
    const auto dA = std::abs (x - g.attackEndX), dD = std::abs (x - g.decayEndX), dR = std::abs (x - g.releaseEndX);
    const auto dSE = std::abs (x - g.sustainEndX), dS = std::abs (y - g.sustainY);

    AdsrHover h;
    h.attackHandle = dA < dD && dA < t;
    // With ends at 60 and 70, tolerance 16 and the pointer at 62, attack wins by distance; decay
    // lights too unless `previous` already had attack.
    h.decayHandle = !previous.attackHandle && dD < dR && dD < t;
    h.releaseHandle = !previous.decayHandle && dR < t;
    const auto onHandle = h.attackHandle || h.decayHandle || h.releaseHandle;
    h.sustainEnd = !onHandle && dSE < t;
    // The handles come before the sustain end, and the sustain end before the level line.
    h.sustainLevel = !h.sustainEnd && !onHandle && dS < t;
    h.decayEnd = !h.attackHandle && !h.releaseHandle && within (x, g.decayEndX, t) && dS < t;
    // Signed on purpose: anywhere beyond the peak's edge counts as on it.
    const auto beyondPeak = inverted ? (a.y + a.height) - y : y - a.y;
    h.attackPeak = within (x, g.attackEndX, t) && beyondPeak < t;
    return h;
}

Ahd ahd (Area a, const AhdKnobs& knobs)
{
    const auto stage = a.width * ahdStageShare;
    // Holding each share to 0..1 keeps the ends in order when all three knobs are attached, and
    // the last within 0.999 of the width.
    const auto share = [] (double p) { return (float) std::clamp (p, 0.0, 1.0); };
    Ahd g {};
    g.attackEndX = knobs.attack ? a.x + share (*knobs.attack) * stage : 0.0f;
    g.holdEndX = knobs.hold ? g.attackEndX + share (*knobs.hold) * stage : 0.0f;
    g.decayEndX = knobs.decay ? g.holdEndX + share (*knobs.decay) * stage : 0.0f;
    return g;
}

OpenShape ahdCurve (Area a, const Ahd& g)
{
    const auto bottom = a.y + a.height;
    OpenShape curve;
    curve.start = { a.x, bottom };
    curve.lineTo ({ g.attackEndX, a.y });
    curve.lineTo ({ g.holdEndX, a.y });
    curve.quadraticTo ({ (g.holdEndX + g.decayEndX) / 2.0f, bottom }, { g.decayEndX, bottom });
    return curve;
}

bool AhdHover::any() const { return *this != AhdHover {}; }
bool AhdHover::operator== (const AhdHover& other) const { return flags (*this) == flags (other); }

AhdHover ahdHover (const AhdHover& previous, const Ahd& g, Area a, float x, float y)
{
    const auto t = ahdTolerance;
    const auto dA = std::abs (x - g.attackEndX), dH = std::abs (x - g.holdEndX), dD = std::abs (x - g.decayEndX);
    const auto nearTop = y - a.y < t;

    AhdHover h;
    // The comparison is strict, so with a hold of 0 the two ends coincide and the hold handle
    // wins, unless attack was lit before.
    h.attackHandle = dA < dH && dA < t;
    h.holdHandle = !previous.attackHandle && dH < dD && dH < t;
    // Decay has no distance comparison of its own; it gives way through the previous flags.
    h.decayHandle = !previous.attackHandle && !previous.holdHandle && dD < t;
    h.attackPeak = within (x, g.attackEndX, t) && nearTop;
    h.holdEnd = within (x, g.holdEndX, t) && nearTop;
    return h;
}
} // namespace EnvelopeGeometry
