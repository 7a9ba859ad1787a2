/*
 * Draws an oscillator model as a picture of 128 points: the model number selects a drawing
 * function for its family, which steps one or more phases across the picture and scales the
 * resulting wave for display. Fixed waves, ratios and weights come from WaveShapeTables. Running
 * values live in two places: the display's own WaveShapeState, whose running entries are cleared
 * before drawing unless the caller continues them, and one process-wide block that the FM, noise
 * and chaos models advance with each picture. The drawing functions index tables directly with a
 * and b, so they rely on generateWaveShape having limited both first.
 */
#include "editor/graphs/device/WaveShapeGenerator.h"

#include "editor/graphs/device/WaveShapeTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A name's position is the model number that generateWaveShape switches on, so the two orders must
// stay in step: position 5 is drawn by pwm and position 39 by filteredNoise.
const char* const WaveShape::modelNames[numModels] = {
    "VA Sweep",    "VA Crushed",    "Spread Saw",    "Spread Sqr",  "Spread Tri",   "PWM",          "PWM Dual",
    "PWM Tri Sqr", "PWM Saw Erase", "PWM Tri Pinch", "H-Sync Saw",  "H-Sync Sqr",   "H-Sync Tri",   "Fractal Saw",
    "Fractal Sqr", "Fractal Tri",   "Reverse Saw",   "Reverse Sqr", "Reverse Tri",  "Win Amp Sync", "Metal Saw",
    "Metal Sqr",   "Metal Tri",     "RM Saw",        "RM Sqr",      "RM Tri",       "RM Tri Sqr",   "RM Saw Sqr",
    "RM Saw Tri",  "FM Saw Squ",    "FM Squ Squ",    "FM Tri Squ",  "Noise AM Saw", "Noise AM Squ", "Noise AM Tri",
    "Chaos Saw",   "Chaos Sqr",     "Chaos Tri",     "Fold Tri",    "Filt Noise"
};

WaveShapeState::WaveShapeState()
{
    // The entries are positional: 9 modulator ratios, 16 fine factors, 9 carrier cycles, rows of
    // 8, 8 and 16, then 8 running zeros make 74, and the row offsets in WaveShapeState find them
    // by place. Cycle lengths are paired with ratios so that both voices close within the picture:
    // 32 points with ratio 1.25 gives 4 base cycles against 5.
    values = { // FM modulator ratios, fine factors, carrier cycles per picture
               0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 4.0f, 4.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.003922f, 1.007812f,
               1.011672f, 1.0155f, 1.019298f, 1.023064f, 1.0268f, 1.030504f, 1.034178f, 1.03782f, 1.041432f, 1.045012f,
               4.0f, 2.0f, 4.0f, 1.0f, 4.0f, 2.0f, 1.0f, 1.0f, 0.0f,
               // Cycle lengths of the interval groups, the intervals, the ring-modulation cycle lengths
               32.0f, 42.66666f, 64.0f, 128.0f, 128.0f, 32.0f, 64.0f, 32.0f, 1.25f, 1.3333330f, 1.5f, 2.0f, 3.0f, 0.75f,
               0.5f, 0.25f, 16.0f, 21.333332f, 25.6f, 32.0f, 42.666664f, 25.6f, 64.0f, 32.0f, 128.0f, 32.0f, 64.0f,
               32.0f, 128.0f, 64.0f, 128.0f, 128.0f,
               // Running entries
               0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f
    };
}

namespace
{
using Wave = WaveShapeTables::Wave;
using State = WaveShapeState;

constexpr int points = WaveShape::numPoints;
constexpr float inverse127 = 0.007874016f;
// Powers of two are exact in a float, so a time summed from these steps does not drift: 64 steps
// of 1/128 make exactly 0.5, and threshold comparisons change on the expected point.
constexpr float pointStep = 1.0f / 128.0f;
constexpr float cycleStep = 1.0f / 64.0f;

/** The running values that every display shares, from program start. */
struct SharedRunningValues
{
    struct Phases
    {
        float modulator = 0.0f, carrier = 0.0f;
    };

    struct FilteredNoise
    {
        uint32_t noise = 0;
        float memory1 = 0.0f, memory2 = 0.0f;
    };

    Phases fm[3];             // models 29 to 31
    FilteredNoise noiseAm[3]; // models 32 to 34
    uint32_t chaosNoise[3] {};
    uint32_t filteredNoise = 0; // model 39
};

// Models of one family keep separate entries, picked by subtracting the family's first number, as
// in fm[type - 29], so drawing one does not move the others.
SharedRunningValues shared;

// Truncation keeps the sign: 1.25 gives 0.25, but -0.25 stays -0.25. Phases that can run
// backwards, in reverse and squareFm, are therefore wrapped by adding 1 instead.
float fractionOf (float x) { return x - std::trunc (x); }

// The threshold itself counts as high, so a width of 0.5 turns high exactly on point 64 of 128.
float isAtLeast (float x, float threshold) { return x >= threshold ? 1.0f : 0.0f; }

/** Interpolated read of a 128-point table at a phase; a phase of 1 or more reads its fraction. */
float readAt (const Wave& wave, float phase)
{
    // The masks make the table circular: phase 0.998046875 gives 127.75, which blends three
    // quarters of the way from entry 127 towards entry 0.
    const auto x = 128.0f * phase;
    const auto i = (int) x;
    const auto here = wave[(size_t) (i & 127)];
    return here + (wave[(size_t) ((i + 1) & 127)] - here) * (x - (float) i);
}

/** The next value, 0 to 1, of a model's 31-bit linear congruential noise. */
float nextNoise (uint32_t& state)
{
    // Unsigned overflow wraps by definition and the mask keeps 31 bits. The top 16 of these,
    // divided by 65535, form the result, so from state 0 the first value is 0 and the second about
    // 0.3734.
    state = (state * 745369u + 3957u) & 0x7fffffffu;
    return (float) (state >> 15) * 1.52590219e-05f;
}

struct FilterOutputs
{
    float high, band, low;
};

/** One step of the trapezoidal state-variable filter with damping 4. */
FilterOutputs filterStep (float x, float g, float& s1, float& s2)
{
    // High must equal x - 4 * band - low at this same point, while band and low themselves depend
    // on high. Solving for high gives the divisor g * g + 4 * g + 1, so the feedback needs no
    // delay of one point.
    const auto k = g + 4.0f;
    const auto r = 1.0 / ((double) k * (double) g + 1.0);
    const auto high = (float) ((double) (x - k * s1 - s2) * r);
    const auto band = s1 + g * high;
    const auto low = s2 + g * band;
    // The memories carry the filter to the next point, so the caller must pass the same pair
    // again. They are updated after the outputs because band and low are computed from the old
    // values.
    s1 = band + g * high;
    s2 = low + g * band;
    return { high, band, low };
}

/** A triangle of the phase: 0 at 0 and 0.5, 1 at 0.25 and 0.75. */
float bump (float phase)
{
    const auto doubled = 2.0 * (double) phase + 0.5;
    return std::abs ((float) (doubled - std::trunc (doubled)) - 0.5f) * 2.0f;
}

// Needs b from 64 to 127: 64 to 71 select the first length and 120 to 127 the eighth. A smaller b
// would read from the FM rows that lie before this one.
float cycleLengthOfInterval (const State& state, int b) { return state[State::intervalCycleLength + ((b - 64) >> 3)]; }

/** Two tables and the blend from the first towards the second. */
struct Blend
{
    const Wave* from;
    const Wave* to;
    float amount;

    // The argument type selects the overload: an int is a table entry, read exactly, while a float
    // is a phase, read with interpolation. Passing an index as a float would turn it into a phase.
    float at (int k) const { return (*from)[(size_t) k] + ((*to)[(size_t) k] - (*from)[(size_t) k]) * amount; }

    float at (float phase) const
    {
        const auto first = readAt (*from, phase);
        return first + (readAt (*to, phase) - first) * amount;
    }
};

/** The morph of "VA Sweep" below its pulse region: sine to triangle to saw to square. */
Blend sweepBlend (float c)
{
    const auto& t = WaveShapeTables::get();

    // Each quarter of c is stretched to a full blend, so 0.375 lies halfway between triangle and
    // saw. From 0.75 on the amount would pass 1, but vaSweep draws the pulse there and ignores the
    // blend.
    if (c < 0.25f)
        return { &t.sine, &t.triangle, 4.0f * c };
    if (c < 0.5f)
        return { &t.triangle, &t.saw, (float) (4.0 * ((double) c - 0.25)) };
    return { &t.saw, &t.square, (float) (4.0 * ((double) c - 0.5)) };
}

void vaSweep (State& state, float* out, int a, int b)
{
    // Both scales enter the pulse region at a = 96. They differ at the end: with b = 0, a = 127
    // gives 0.992 and a width of about 0.984, leaving the last two points high, while a / 127
    // reaches 1 and a width of 0.9995.
    const auto c = b == 0 ? (float) a * (1.0f / 128.0f) : (float) a / 127.0f;
    const auto isPulse = c >= 0.75f;
    const auto width = (c - 0.75f) * 4.0f * 0.4995f + 0.5f;
    const auto blend = sweepBlend (c);

    if (b == 0)
    {
        auto t = 0.0f;

        for (int k = 0; k < points; ++k, t += pointStep)
            out[k] = isPulse ? isAtLeast (t, width) : (blend.at (k) + 1.0f) * 0.5f;

        return;
    }

    // A second voice: drifting by a small detune, or at an interval over a cycle length that
    // fits both voices, which starts over at every call.
    const auto atInterval = b >= 64;
    const auto ratio = WaveShapeTables::get().secondVoiceRatio[(size_t) b];
    const auto cycleLength = atInterval ? cycleLengthOfInterval (state, b) : 128.0f;
    const auto baseStep = atInterval ? 1.0f / cycleLength : pointStep;
    const auto secondStep = ratio / cycleLength;
    // A detuned voice keeps its phase in the state from picture to picture. At b = 8 the ratio is
    // 0.997814, so a voice that started at 0 ends there and begins a continued picture about 0.002
    // of a cycle behind the base.
    auto& p = state[State::secondVoicePhase];
    auto t = 0.0f;

    if (atInterval)
        p = 0.0f;

    for (int k = 0; k < points; ++k)
    {
        if (isPulse)
        {
            out[k] = (isAtLeast (p, width) + isAtLeast (t, width)) * 0.5f;
        }
        else
        {
            // While the voice only drifts, the base covers one cycle in 128 points and can be read
            // entry by entry. At an interval its cycle is shorter or falls between entries, so it
            // needs the phase.
            const auto base = atInterval ? blend.at (t) : blend.at (k);
            out[k] = ((blend.at (p) + base) * 0.5f + 1.0f) * 0.5f;
        }

        p = fractionOf (p + secondStep);
        t = fractionOf (t + baseStep);
    }
}

void vaCrushed (float* out, int a, int b)
{
    const auto& t = WaveShapeTables::get();
    const auto c = (float) a / 127.0f;
    const auto blend =
        c < 0.5f ? Blend { &t.sine, &t.triangle, 2.0f * c } : Blend { &t.triangle, &t.saw, 2.0f * (c - 0.5f) };
    const auto step = t.quantisationStep[(size_t) b];
    const auto inverseStep = 1.0 / (double) step;

    for (int k = 0; k < points; ++k)
    {
        // The wave is scaled to 16-bit size and truncated towards zero, so levels smaller than one
        // step become 0 on both sides. With the largest step, 21305, only -0.65, 0 and 0.65
        // remain, drawn as about 0.175, 0.5 and 0.825. The table's steps start at 4, so the
        // division is defined.
        const auto steps = (float) std::trunc ((double) (blend.at (k) * 32767.0f) * inverseStep);
        out[k] = (steps * step * 3.05185094e-05f + 1.0f) * 0.5f;
    }
}

/** "Spread Saw", "Spread Sqr", "Spread Tri": a base voice and three detuned voices of `wave`. */
void spread (State& state, float* out, int a, int b, const Wave& wave, int rotation)
{
    const auto& t = WaveShapeTables::get();
    // Three times the detuned weight plus the base weight does not exceed 1, so the mix of four
    // voices stays inside the picture without limiting. At a = 0 only the base voice is heard.
    const auto detunedWeight = t.detunedVoiceWeight[(size_t) a], baseWeight = t.baseVoiceWeight[(size_t) a];
    const float ratios[3] = { t.secondVoiceRatio[(size_t) b], t.thirdVoiceRatio[(size_t) b],
                              t.fourthVoiceRatio[(size_t) b] };
    const auto atInterval = b >= 64;
    const auto cycleLength = atInterval ? cycleLengthOfInterval (state, b) : 128.0f;
    // The three detuned phases are reached through one pointer, so the entries for the second,
    // third and fourth voice must stay next to each other in WaveShapeState.
    float* voices = &state[State::secondVoicePhase];
    auto& basePhase = state[State::spreadBasePhase];

    if (atInterval)
        basePhase = 0.0f;

    for (int k = 0; k < points; ++k)
    {
        const auto base = atInterval ? readAt (wave, basePhase) : wave[(size_t) k];
        const auto detuned = readAt (wave, voices[0]) + readAt (wave, voices[1]) + readAt (wave, voices[2]);
        // The rotation moves the drawing, not the phases. The saw's jump lies between entries 127
        // and 0, so turning it by 64 puts the jump in the middle of the picture.
        out[(k + rotation) & 127] = (detuned * detunedWeight + base * baseWeight + 1.0f) * 0.5f;

        if (atInterval)
            basePhase = fractionOf (basePhase + 1.0f / cycleLength);

        for (int v = 0; v < 3; ++v)
            voices[v] = fractionOf (voices[v] + ratios[v] / cycleLength);
    }
}

void pwm (State& state, float* out, int a, int b)
{
    // The width runs from 0.5 to 0.9999. The last point of the single pulse lies at 127/128 =
    // 0.992, so at a = 127 no point is high and the line is flat at 0.
    const auto width = (float) a * inverse127 * 0.4999f + 0.5f;
    auto t = 0.0f;

    if (b == 0)
    {
        for (int k = 0; k < points; ++k, t += pointStep)
            out[k] = isAtLeast (t, width);

        return;
    }

    const auto atInterval = b >= 65;
    const auto cycleLength = atInterval ? cycleLengthOfInterval (state, b) : 128.0f;
    const auto secondStep = WaveShapeTables::get().secondVoiceRatio[(size_t) b] / cycleLength;
    const auto baseStep = atInterval ? 1.0f / cycleLength : pointStep;
    auto& p = state[State::secondVoicePhase];

    if (atInterval)
        p = 0.0f;

    // The base time is not wrapped: at an interval the base pulse stays high once past the width.
    for (int k = 0; k < points; ++k, t += baseStep)
    {
        out[k] = (isAtLeast (p, width) + isAtLeast (t, width)) * 0.5f;
        p = fractionOf (p + secondStep);
    }
}

void pwmDual (State& state, float* out, int a, int b)
{
    const auto firstWidth = (float) a * inverse127 * 0.5f + 0.5f;
    // The two widths mirror each other around 0.5. At a = 127 they are 1 and 0: the first half of
    // a single-voice picture stays low throughout, since x stops at 63/64, and the second half
    // stays high.
    const float widths[2] = { firstWidth, (float) (1.0 - (double) firstWidth) };

    if (b == 0)
    {
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            auto x = 0.0f;

            for (int k = 0; k < 64; ++k, x += cycleStep)
                out[cycle * 64 + k] = isAtLeast (x, widths[cycle]);
        }

        return;
    }

    const auto atInterval = b >= 65;
    // Each half of the picture holds its own cycle of 64 points, so the interval length is halved
    // to keep the same number of cycles per half as pwm has per picture.
    const auto halfCycle = atInterval ? cycleLengthOfInterval (state, b) * 0.5f : 64.0f;
    const auto baseStep = 1.0f / halfCycle;
    const auto secondStep = WaveShapeTables::get().secondVoiceRatio[(size_t) b] / halfCycle;
    auto& p = state[State::secondVoicePhase];

    for (int cycle = 0; cycle < 2; ++cycle)
    {
        // Restarting inside the loop gives both halves the same starting point. A detuned voice
        // instead runs on from the first half into the second.
        if (atInterval)
            p = 0.0f;

        auto t = 0.0f;

        for (int k = 0; k < 64; ++k, t += baseStep)
        {
            out[cycle * 64 + k] = (isAtLeast (p, widths[cycle]) + isAtLeast (t, widths[cycle])) * 0.5f;
            p = fractionOf (p + secondStep);
        }
    }
}

/** The phase of a cycle skewed so that its middle falls at the knee. */
struct SkewedPhase
{
    // The two slopes meet at the knee with phase 0.5: for a knee of 0.25 the rising side gives
    // 0.25 * 2 and the falling side -0.75 * 0.667 + 1. The knee must lie strictly between 0 and 1,
    // as both distances are divisors; skewKnees keeps it within 0.0025 to 0.9999.
    explicit SkewedPhase (float kneeOfCycle)
        : knee (kneeOfCycle)
        , rising ((float) (0.5 / (double) kneeOfCycle))
        , falling ((float) (0.5 / (1.0 - (double) kneeOfCycle)))
    {
    }

    float at (float x) const { return x < knee ? x * rising : (x - 1.0f) * falling + 1.0f; }

    float knee, rising, falling;
};

/** The knees of the two cycles of the skewed models. */
std::array<float, 2> skewKnees (int a, int b)
{
    const auto A = (float) a * inverse127, B = (float) b * inverse127;
    // a moves the first knee from 0.5 down to 0.0025. b then moves the second knee from the same
    // place (b = 0, two equal cycles) to the opposite side, 0.9999 at full a and b.
    const auto first = (float) (0.5 - (double) A * 0.4975);
    return { first, first + ((A * 0.4999f + 0.5f) - first) * B };
}

/** "PWM Tri Sqr" and "PWM Tri Pinch": a bump over the first half of each skewed cycle, then a
    level of `rest`. */
void skewedBump (float* out, int a, int b, float rest)
{
    const auto knees = skewKnees (a, b);

    for (int cycle = 0; cycle < 2; ++cycle)
    {
        const SkewedPhase skewed (knees[(size_t) cycle]);
        auto x = 0.0f;

        for (int k = 0; k < 64; ++k, x += cycleStep)
        {
            // The phase is below 0.5 exactly while x is before the knee, so the bump narrows with
            // it. At a knee of 0.0025, less than one step of 1/64, only the cycle's first point
            // still belongs to the bump.
            const auto phase = skewed.at (x);
            out[cycle * 64 + k] = phase < 0.5f ? 1.0f - bump (phase) : rest;
        }
    }
}

void sawErase (float* out, int a, int b)
{
    const auto A = (float) a * inverse127, B = (float) b * inverse127;
    // a shortens the ramp from the whole half picture to half of it, after which the line jumps
    // back to 1. l is the end of the high part in the second half, led by b from h to the centre:
    // at a = 0 it goes from 1 down to 0.5.
    const auto h = 1.0f - A / 2.0f;
    const auto centre = A / 2.0f + 0.5f;
    const auto l = (1.0f - B) * (h - centre) + centre;
    auto x = 0.0f;

    for (int k = 0; k < 64; ++k, x += cycleStep)
    {
        out[k] = x < h ? 1.0f - x : 1.0f;
        out[64 + k] = x < l ? 1.0f : 0.0f;
    }
}

void hardSync (float* out, int type, int a, int b)
{
    const auto& t = WaveShapeTables::get();
    // The slave runs 1 to 8 times as fast as the master, whose cycle is 64 points. b mixes in at
    // most half of a wave that takes the whole picture for one cycle, an octave below the master.
    const auto ratio = (float) ((double) ((float) a * inverse127 * 7.0f) + 1.0);
    const auto slaveStep = ratio / 64.0f;
    const auto mix = (float) b * inverse127 * 0.5f;
    auto master = 0.0f, slave = 0.0f;

    for (int k = 0; k < points; ++k)
    {
        float sub, s;

        if (type == 10)
        {
            sub = (float) ((k + 64) & 127) / 128.0f;
            s = slave;
        }
        else if (type == 11)
        {
            sub = (t.square[(size_t) k] + 1.0f) * 0.5f;
            s = isAtLeast (slave, 0.5f);
        }
        else
        {
            sub = (t.triangle[(size_t) k] + 1.0f) * 0.5f;
            s = (readAt (t.triangle, slave) + 1.0f) * 0.5f;
        }

        out[k] = s + (sub - s) * mix;

        // The slave restarts at the master's overshoot times the ratio.
        master += cycleStep;

        // Sixty-four steps make exactly 1, which is not greater than 1, so the restart shows on
        // point 65, with the master at 1/64 and the slave at ratio / 64, the same values as on
        // point 1. Using >= would move it one point earlier.
        if (master > 1.0f)
        {
            master = (float) ((double) master - 1.0);
            slave = master * ratio;
        }
        else
        {
            slave = fractionOf (slave + slaveStep);
        }
    }
}

void fractal (float* out, int type, int a, int b)
{
    const auto B = (double) ((float) b * inverse127);
    const auto ratio = (float) ((double) ((float) a * inverse127) * 7.0 + 1.0);
    // The first cycle uses the full ratio of 1 to 8. b draws the second cycle's ratio back towards
    // 1, where the slave follows x and the plain wave appears.
    const float steps[2] = { ratio / 64.0f, (float) (B * (1.0 - (double) ratio) + (double) ratio) / 64.0f };

    for (int cycle = 0; cycle < 2; ++cycle)
    {
        auto slave = 0.0f, x = 0.0f;

        for (int k = 0; k < 64; ++k, x += cycleStep)
        {
            float value;

            if (type == 13)
                value = 1.0f - std::min (slave, x);
            else if (type == 14)
                value = slave < 0.5f && x < 0.5f ? 0.0f : 1.0f;
            else
                value = 1.0f - std::min (bump (x), bump (slave));

            out[cycle * 64 + k] = value;
            slave = fractionOf (slave + steps[cycle]);
        }
    }
}

void reverse (float* out, int type, int a, int b)
{
    const auto& t = WaveShapeTables::get();
    const auto n = (size_t) (int) ((float) a * inverse127 * 12.0f);
    const auto turn = (float) b * inverse127 * 0.45f + 0.5f;
    // Dividing by the turn makes the phase cover reverseRise[n] cycles before the turn wherever
    // that lies, and fall does the same for the remainder. With n = 0 and the turn at 0.5, the
    // phase climbs 0.625 cycles in 64 points. The turn ends at 0.95, so neither divisor reaches 0.
    const auto rise = (float) ((1.0 / (double) turn) * (double) (t.reverseRise[n] * pointStep));
    const auto fall = (float) ((1.0 / (1.0 - (double) turn)) * (double) (t.reverseFall[n] * pointStep));
    auto time = 0.0f, phase = 0.0f;
    auto falling = false;

    for (int k = 0; k < points; ++k, time += pointStep)
    {
        if (!falling && time >= turn)
        {
            falling = true;

            // Saw and square jump to a listed phase before running backwards. The triangle keeps
            // the phase it has reached, so its line stays unbroken at the turn.
            if (type != 18)
                phase = t.reverseTurn[n];
        }

        if (type == 16)
            out[k] = 1.0f - phase;
        else if (type == 17)
            out[k] = phase >= 0.5f ? 0.0f : 1.0f;
        else
            out[k] = (readAt (t.triangle, phase) + 1.0f) * 0.5f;

        if (falling)
        {
            phase -= fall;

            if (phase < 0.0f)
                phase += 1.0f;
        }
        else if (type == 18)
        {
            phase += rise;

            if (phase > 1.0f)
                phase -= 1.0f;
        }
        else
        {
            phase = fractionOf (phase + rise);
        }
    }
}

void windowedSine (float* out, int a, int b)
{
    const auto& t = WaveShapeTables::get();
    const auto B = (float) b * inverse127;
    // The window repeats 2 to 8 times while the sine beneath it passes through one cycle.
    const auto step = (float) ((double) ((float) a * inverse127) * 6.0 + 2.0) * pointStep;
    auto s = 0.0f;

    for (int k = 0; k < points; ++k)
    {
        const auto f = s - 0.5f;
        float envelope;

        if (B < 0.5f)
        {
            // Below the middle, b bends the window from a triangle to a parabola; above it, from
            // the parabola to a rising ramp. Both branches give the parabola at 0.5, so the
            // picture does not jump there, and each window starts from 0.
            const auto q = 2.0f * std::abs (f);
            envelope = 1.0f - (q + (4.0f * f * f - q) * 2.0f * B);
        }
        else
        {
            const auto r = 1.0f - 4.0f * f * f;
            envelope = r + (s - r) * 2.0f * (B - 0.5f);
        }

        out[k] = (envelope * t.sine[(size_t) k] + 1.0f) * 0.5f;
        s = fractionOf (s + step);
    }
}

void metal (State& state, float* out, int type, int a, int b)
{
    const auto& t = WaveShapeTables::get();
    const auto ratio = t.syncRatio[(size_t) a];
    const auto step = ratio / 64.0f;
    const auto mix = (float) b * inverse127 * 0.5f;
    auto& free = state[State::metalFreePhase];
    auto master = 0.0f, slave = 0.0f;

    for (int k = 0; k < points; ++k)
    {
        if (type == 20)
        {
            out[k] = (float) (1.0 - (double) (slave + (master - slave) * mix));
        }
        else if (type == 21)
        {
            const auto s = isAtLeast (slave, 0.5f), m = isAtLeast (master, 0.5f);
            out[k] = 1.0f - (s + (m - s) * mix);
        }
        else
        {
            const auto s = readAt (t.triangle, slave);
            out[k] = (s + (readAt (t.triangle, master) - s) * mix + 1.0f) * 0.5f;
        }

        master += cycleStep;

        if (master > 1.0f)
        {
            master -= 1.0f;
            // Unless the free phase has also passed 1, the slave takes its ordinary step on top of
            // this value below. When both restarts fall on one point, the free phase decides
            // because it is handled second.
            slave = master * ratio;
        }

        // The free-running phase resets the slave whenever it passes 1.
        if (free > 1.0f)
        {
            slave = free - 1.0f;
            free = slave;
        }
        else
        {
            slave = fractionOf (slave + step);
        }

        free += step;
    }
}

void ringModulation (State& state, float* out, int type, int a, int b)
{
    const auto& t = WaveShapeTables::get();
    // Sixteen ratio steps: a = 64 gives n = 7, ratio 0.75 over 32 points, so 4 base cycles against
    // 3. Only a = 127 reaches n = 15, where the next ratio is an equal padding entry and b has no
    // effect.
    const auto n = (size_t) (int) ((float) a * inverse127 * 15.0f);
    const auto cycleLength = state[State::ringCycleLength + (int) n];
    const auto ratio = (t.ringRatio[n + 1] - t.ringRatio[n]) * ((float) b * inverse127) + t.ringRatio[n];
    const auto inverseLength = 1.0 / (double) cycleLength;
    const auto baseStep = (float) inverseLength;
    const auto secondStep = (float) ((double) ratio * inverseLength);
    auto& v = state[State::secondOscillatorPhase];
    auto u = 0.0f;

    for (int k = 0; k < points; ++k)
    {
        const auto sign = v < 0.5f ? -1.0f : 1.0f;
        float value;

        switch (type)
        {
            case 23:
                value = 1.0f - ((2.0f * u - 1.0f) * (2.0f * v - 1.0f) + 1.0f) * 0.5f;
                break;
            case 24:
                // Differing halves mean a product of -1, drawn as 1, so this square product is
                // inverted in the same way as the saw product of case 23.
                value = (v < 0.5f) != (u < 0.5f) ? 1.0f : 0.0f;
                break;
            case 25:
                value = (readAt (t.triangle, u) * readAt (t.triangle, v) + 1.0f) * 0.5f;
                break;
            case 26:
                value = (sign * readAt (t.triangle, u) + 1.0f) * 0.5f;
                break;
            case 27:
                value = (sign * (2.0f * u - 1.0f) + 1.0f) * 0.5f;
                break;
            default:
                value = ((2.0f * v - 1.0f) * readAt (t.triangle, u) + 1.0f) * 0.5f;
                break;
        }

        out[k] = value;
        v = fractionOf (v + secondStep);
        u = fractionOf (u + baseStep);
    }
}

void squareFm (const State& state, float* out, int type, int a, int b)
{
    const auto high = b >> 4, low = b & 15;
    const auto carrierCycles = state[State::fmCarrierCycles + high];
    // The carrier cycles are chosen to give the modulator whole cycles too when the fine factor is
    // 1: ratio 0.75 goes with 4 carrier cycles and makes 3. Larger fine factors let the modulator
    // slide against the carrier.
    const auto modulatorStep =
        carrierCycles * pointStep * state[State::fmModulatorRatio + high] * state[State::fmFineFactor + low];
    const auto depth = (float) a * 7.0f * inverse127;
    auto& phases = shared.fm[type - 29];

    for (int k = 0; k < points; ++k)
    {
        phases.modulator = fractionOf (phases.modulator + modulatorStep);
        const auto sign = phases.modulator < 0.5f ? 1.0f : -1.0f;
        auto& o = phases.carrier;
        // Scaling the push by the modulator's own step makes the swing independent of its speed:
        // over half a modulator cycle it adds up to depth / 2, at most 3.5 carrier cycles.
        o = o + depth * modulatorStep * sign + carrierCycles * pointStep;

        // One correction is enough: with at most about 5.2 modulator cycles per picture and a
        // depth of 7, the carrier moves less than a third of a cycle per point.
        if (o > 1.0f)
            o -= 1.0f;
        else if (o < 0.0f)
            o += 1.0f;

        if (type == 29)
            out[k] = 1.0f - o;
        else if (type == 30)
            out[k] = o < 0.5f ? 0.0f : 1.0f;
        else
            out[k] = 1.0f - 2.0f * std::abs (o - 0.5f);
    }
}

void noiseAm (float* out, int type, int a, int b)
{
    const auto g = WaveShapeTables::get().filterCoefficient[(size_t) b];
    const auto depth = (float) a * inverse127 * 0.5f;
    auto& running = shared.noiseAm[type - 32];
    auto q = type == 32 ? 0.5f : 0.0f;

    for (int k = 0; k < points; ++k)
    {
        const auto w = type == 32   ? 2.0f * q - 1.0f
                       : type == 33 ? (q < 0.5f ? 1.0f : -1.0f)
                                    : 4.0f * std::abs (q - 0.5f) - 1.0f;
        const auto x = 2.0f * nextNoise (running.noise) - 1.0f;
        const auto low = filterStep (x, g, running.memory1, running.memory2).low;

        // The expression is w * (1 - depth) + low * w * depth, with depth at most 0.5, so at least
        // half of the plain wave remains. At a = 0 the noise has no influence on the picture,
        // though its generator and filter still advance.
        if (type == 34)
            out[k] = ((low * 0.95f * w - w) * depth + w + 1.0f) * 0.5f * 0.95f;
        else
            out[k] = 1.0f - ((low * w - w) * depth + w + 1.0f) * 0.5f * 0.95f;

        q = fractionOf (q + pointStep);
    }
}

/** The two-way ramp of "Chaos Sqr": 1 down to 0 and back, as -1..1 levels. */
float chaosRamp (float x) { return x < 0.5f ? (float) (1.0 - 2.0 * (double) x) : (x - 0.5f) * 2.0f - 1.0f; }

void chaos (State& state, float* out, int type, int a, int b)
{
    const auto& t = WaveShapeTables::get();
    const auto A = (float) a * inverse127, B = (float) b * inverse127;
    // The scale grows with the square of a, from 0.025 to 1, and limits how far the noise can push
    // the second phase.
    const auto scale = (float) (1.0 - (1.0 - (double) (A * A)) * 0.975);
    auto& noise = shared.chaosNoise[type - 35];
    auto& phase = state[State::secondOscillatorPhase];
    auto s = 0.0f;

    for (int k = 0; k < points; ++k)
    {
        // b replaces the steady step with a random one. At b = 0 both phases move 1/128 per point;
        // above that the second can lag but not overtake, because noise share and steady share add
        // up to at most 1. With cleared phases and b = 0, the saw product is s * s, 0.25 at point
        // 64.
        const auto step = (float) ((double) (nextNoise (noise) * B * scale) + (double) (1.0f - B)) * pointStep;

        if (type == 35)
            out[k] = phase * s;
        else if (type == 36)
            out[k] = (chaosRamp (phase) * chaosRamp (s) + 1.0f) * 0.5f;
        else
            out[k] = (readAt (t.triangle, phase) * t.triangle[(size_t) k] + 1.0f) * 0.5f;

        phase = fractionOf (phase + step);
        s = fractionOf (s + pointStep);
    }
}

void foldTriangle (float* out, int a, int b)
{
    const auto& t = WaveShapeTables::get();
    const auto gain = (float) a * inverse127 * 4.0f + 1.0f;
    const auto offset = (float) b * inverse127;

    for (int k = 0; k < points; ++k)
    {
        const auto x = -t.triangle[(size_t) k] * gain + offset;
        // y counts fold periods of 4. Subtracting 1 below zero makes the later truncation round
        // downwards, so negative x folds like positive x: x = 0 gives n = -1 and 0.5, and x = 2
        // gives n = 0 and also 0.5.
        auto y = (x - 1.0f) * 0.25f;

        if (y < 0.0f)
            y = (float) ((double) y - 1.0);

        const auto n = (int) y;
        out[(k + 32) & 127] = (float) (std::abs (4.0 * n - (double) x + 3.0) * 0.5);
    }
}

void filteredNoise (State& state, float* out, int a, int b)
{
    const auto g = WaveShapeTables::get().filterCoefficient[(size_t) a];
    const auto B = (float) b * inverse127;

    for (int k = 0; k < points; ++k)
    {
        const auto x = 2.0f * nextNoise (shared.filteredNoise) - 1.0f;
        const auto [high, band, low] = filterStep (x, g, state[State::filterMemory1], state[State::filterMemory2]);
        // b fades from low-pass through band-pass to high-pass, and both formulas give the pure
        // band at 0.5. The filter memories belong to the display while the noise is shared.
        const auto y = B < 0.5f ? low + (band - low) * 2.0f * B : band + (high - band) * (B - 0.5f) * 2.0f;
        out[k] = (y * 0.95f + 1.0f) * 0.5f;
    }
}
} // namespace

void generateWaveShape (WaveShapeState& state, float* out, int type, int a, int b, bool continuePhases)
{
    // Only the running entries may be cleared: the constants before them are written by the
    // constructor alone, and the interval, ring and FM models read them.
    if (!continuePhases)
        std::fill (state.values.begin() + State::firstRunningEntry, state.values.end(), 0.0f);

    a = std::clamp (a, 0, 127);
    b = std::clamp (b, 0, 127);
    const auto& t = WaveShapeTables::get();

    switch (type)
    {
        case 0:
            vaSweep (state, out, a, b);
            break;
        case 1:
            vaCrushed (out, a, b);
            break;
        case 2:
            // The saw alone is turned by half a picture; the other two already have their edge or
            // lowest point in the middle.
            spread (state, out, a, b, t.saw, 64);
            break;
        case 3:
            spread (state, out, a, b, t.square, 0);
            break;
        case 4:
            spread (state, out, a, b, t.triangle, 0);
            break;
        case 5:
            pwm (state, out, a, b);
            break;
        case 6:
            pwmDual (state, out, a, b);
            break;
        case 7:
            skewedBump (out, a, b, 0.0f);
            break;
        case 8:
            sawErase (out, a, b);
            break;
        case 9:
            // A rest of 1 continues the level at which the bump ends, leaving a narrow dip, while
            // the 0 passed for model 7 makes the line jump at the knee.
            skewedBump (out, a, b, 1.0f);
            break;
        case 10:
        case 11:
        case 12:
            hardSync (out, type, a, b);
            break;
        case 13:
        case 14:
        case 15:
            fractal (out, type, a, b);
            break;
        case 16:
        case 17:
        case 18:
            reverse (out, type, a, b);
            break;
        case 19:
            windowedSine (out, a, b);
            break;
        case 20:
        case 21:
        case 22:
            metal (state, out, type, a, b);
            break;
        case 23:
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
            ringModulation (state, out, type, a, b);
            break;
        case 29:
        case 30:
        case 31:
            squareFm (state, out, type, a, b);
            break;
        case 32:
        case 33:
        case 34:
            noiseAm (out, type, a, b);
            break;
        case 35:
        case 36:
        case 37:
            chaos (state, out, type, a, b);
            break;
        case 38:
            foldTriangle (out, a, b);
            break;
        case 39:
            filteredNoise (state, out, a, b);
            break;
        default:
            break; // not a model: the picture stays as it was
    }
}

// Replaces the shared block with a new one whose phases, noise and memories are 0. The running
// entries of each WaveShapeState are separate and stay as they are.
void resetWaveShapeRunningValuesForTesting() { shared = {}; }
