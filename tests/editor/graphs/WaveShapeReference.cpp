/*
 * Fills 128 points for one of forty wave types, 0 to 39, shaped by two controls of 0 to 127. The
 * main function is a chain of independent branches: each reads the shared tables, steps its phases
 * over the points, writes its result and returns, with type 39 as the fall-through at the end.
 * Slots 66 to 73 of the caller's state block carry phases and filter memory from call to call,
 * while lower slots are read as cycle lengths and rate factors. The modulation and noise types
 * keep further memory in the object itself, so their result also depends on earlier calls.
 */
#include "WaveShapeReference.h"

#include "editor/graphs/device/WaveShapeTables.h"

#include <cmath>

namespace
{
const WaveShapeTables& T() { return WaveShapeTables::get(); }

float fr (float x) { return x - std::trunc (x); }

// Reads a table at phase phi, counted in cycles, with a straight line between neighbouring points.
// At phi = 127.5 / 128 the index is 127 and the result lies halfway between W[127] and W[0], so
// the cycle closes without a step.
float L (const WaveShapeTables::Wave& W, float phi)
{
    float x = 128.0f * phi;
    int i = (int) x;
    // The remainder of a negative number is negative in C++, so 128 is added and the remainder
    // taken again: -3 becomes 125. The index therefore stays inside the table.
    float w0 = W[(size_t) (((i % 128) + 128) % 128)];
    float w1 = W[(size_t) ((((i + 1) % 128) + 128) % 128)];
    return w0 + (w1 - w0) * (x - (float) i);
}

float bit (bool condition) { return condition ? 1.0f : 0.0f; }

// Two triangular humps per cycle: 0 at phases 0, 0.5 and 1, and 1 at 0.25 and 0.75. For phi =
// 0.25, v is 1, its fraction 0, and |0 - 0.5| * 2 gives 1.
float bump (float phi)
{
    double v = 2.0 * phi + 0.5;
    return std::fabs ((float) (v - std::trunc (v)) - 0.5f) * 2.0f;
}

// One sample of a state-variable filter with a fixed damping of 4, solved without a delay in its
// feedback loop. The high-pass must come first, from the old s1 and s2; band-pass and low-pass
// follow from it. s1 and s2 are updated in place, so the caller has to pass the same storage for
// the next sample.
void svf (float x, float g, float& s1, float& s2, float& hp, float& bp, float& lp)
{
    float k = g + 4.0f;
    double r = 1.0 / ((double) k * (double) g + 1.0);
    hp = (float) ((double) (x - k * s1 - s2) * r);
    bp = s1 + g * hp;
    lp = s2 + g * bp;
    s1 = bp + g * hp;
    s2 = lp + g * bp;
}
} // namespace

float WaveShapeReference::noise (uint32_t& s)
{
    // The product may wrap at 2^32, which does no harm because the next line keeps the value
    // modulo 2^31, a divisor of it. The top 16 of the 31 bits are then scaled by about 1 / 65535.
    // From s = 0 the first result is 0 (3957 >> 15) and the second about 0.373 (24473 / 65535).
    s = s * 745369u + 3957u;
    s = s % 2147483648u;
    return (float) (s >> 15) * 1.52590219e-05f;
}

void WaveShapeReference::generate (std::array<float, 74>& st, float* out, int type, int a, int b, bool continuePhases)
{
    // Clears the carried phases and filter memory before the type is checked, so a call with an
    // unknown type clears them too. The object's own modulator, carrier and noise values are not
    // touched here.
    if (!continuePhases)
        for (int i = 66; i <= 73; ++i)
            st[(size_t) i] = 0.0f;

    // An unknown type leaves out as it was.
    if (type > 39 || type < 0)
        return;

    // The clamp bounds the table lookups and the state slots worked out from a and b below. The
    // scale makes A and B run from 0 to 1.
    a = a < 0 ? 0 : (a > 127 ? 127 : a);
    b = b < 0 ? 0 : (b > 127 ? 127 : b);
    const float A = (float) a * 0.007874016f;
    const float B = (float) b * 0.007874016f;
    const auto& SAW = T().saw;
    const auto& SIN = T().sine;
    const auto& TRI = T().triangle;
    const auto& SQR = T().square;

    if (type == 0)
    {
        // The morph position runs through sine, triangle, saw and square in quarters, and from
        // 0.75 on becomes a pulse. Without a second voice a is divided by 128, so a = 40 gives c =
        // 0.3125: triangle to saw with m = 0.25.
        float c = (b == 0) ? (float) a * (1.0f / 128.0f) : (float) a / 127.0f;
        // The pulse threshold climbs from 0.5 at c = 0.75 towards 0.9995 at c = 1. For a = 127 and
        // b = 0 it is about 0.984, which leaves just points 126 and 127 high.
        float w = (c - 0.75f) * 4.0f * 0.4995f + 0.5f;
        const WaveShapeTables::Wave* X = &SIN;
        const WaveShapeTables::Wave* Y = &TRI;
        float m = 4.0f * c;
        if (c >= 0.25f && c < 0.5f)
        {
            X = &TRI;
            Y = &SAW;
            m = (float) (4.0 * ((double) c - 0.25));
        }
        else if (c >= 0.5f)
        {
            X = &SAW;
            Y = &SQR;
            m = (float) (4.0 * ((double) c - 0.5));
        }

        // The single voice returns before slot 66 is read or written, so a carried second phase
        // survives it.
        if (b == 0)
        {
            float t = 0.0f;
            for (int k = 0; k < 128; ++k)
            {
                if (c >= 0.75f)
                    out[k] = bit (t >= w);
                else
                    out[k] = ((*X)[(size_t) k] + ((*Y)[(size_t) k] - (*X)[(size_t) k]) * m + 1.0f) * 0.5f;
                t += 1.0f / 128.0f;
            }
            return;
        }

        // Up to b = 63 the picture is one fixed cycle of 128 points, and the second voice drifts
        // against it from picture to picture through its carried phase.
        float p = st[66];
        if (b <= 63)
        {
            float t = 0.0f;
            for (int k = 0; k < 128; ++k)
            {
                if (c >= 0.75f)
                {
                    out[k] = (bit (p >= w) + bit (t >= w)) * 0.5f;
                }
                else
                {
                    float base = (*X)[(size_t) k] + ((*Y)[(size_t) k] - (*X)[(size_t) k]) * m;
                    float second = L (*X, p) + (L (*Y, p) - L (*X, p)) * m;
                    out[k] = ((second + base) * 0.5f + 1.0f) * 0.5f;
                }
                p = fr (p + T().secondVoiceRatio[(size_t) b] / 128.0f);
                t += 1.0f / 128.0f;
            }
        }
        else
        {
            // From b = 64 a cycle lasts Lc points, taken from one of slots 34 to 41, one slot per
            // eight steps of b: b = 100 gives (36 >> 3) = 4, slot 38. Both voices then start at 0
            // in each picture.
            float Lc = st[(size_t) (34 + ((b - 64) >> 3))];
            p = 0.0f;
            float t = 0.0f;
            for (int k = 0; k < 128; ++k)
            {
                if (c >= 0.75f)
                {
                    out[k] = (bit (p >= w) + bit (t >= w)) * 0.5f;
                }
                else
                {
                    float base = L (*X, t) + (L (*Y, t) - L (*X, t)) * m;
                    float second = L (*X, p) + (L (*Y, p) - L (*X, p)) * m;
                    out[k] = ((second + base) * 0.5f + 1.0f) * 0.5f;
                }
                t = fr (t + 1.0f / Lc);
                p = fr (p + T().secondVoiceRatio[(size_t) b] / Lc);
            }
        }
        st[66] = p;
        return;
    }

    if (type == 1)
    {
        float c = (float) a / 127.0f;
        const WaveShapeTables::Wave* X = c < 0.5f ? &SIN : &TRI;
        const WaveShapeTables::Wave* Y = c < 0.5f ? &TRI : &SAW;
        float m = c < 0.5f ? 2.0f * c : 2.0f * (c - 0.5f);
        float d = T().quantisationStep[(size_t) b];
        for (int k = 0; k < 128; ++k)
        {
            float v = (*X)[(size_t) k] + ((*Y)[(size_t) k] - (*X)[(size_t) k]) * m;
            // Rounds the 16-bit level towards zero to a multiple of d, then scales it back by
            // about 1 / 32767. With d = 8192, v = 0.5 gives 16383.5 / 8192, cut to 1, hence a
            // level of 0.25 and a point at 0.625.
            float n = (float) std::trunc ((double) (v * 32767.0f) * (1.0 / (double) d));
            out[k] = (n * d * 3.05185094e-05f + 1.0f) * 0.5f;
        }
        return;
    }

    if (type >= 2 && type <= 4)
    {
        // One base voice plus three detuned ones sharing the weight w3. The detuned phases p1 to
        // p3 are carried in slots 66 to 68 for both ranges of b; the base voice starts each
        // picture at 0.
        const WaveShapeTables::Wave& W = type == 2 ? SAW : (type == 3 ? SQR : TRI);
        float w3 = T().detunedVoiceWeight[(size_t) a];
        float w1 = T().baseVoiceWeight[(size_t) a];
        float r1 = T().secondVoiceRatio[(size_t) b], r2 = T().thirdVoiceRatio[(size_t) b],
              r3 = T().fourthVoiceRatio[(size_t) b];
        float p1 = st[66], p2 = st[67], p3 = st[68];
        float value[128];
        if (b <= 63)
        {
            for (int k = 0; k < 128; ++k)
            {
                float v = L (W, p1) + L (W, p2) + L (W, p3);
                value[k] = (v * w3 + W[(size_t) k] * w1 + 1.0f) * 0.5f;
                p1 = fr (p1 + r1 / 128.0f);
                p2 = fr (p2 + r2 / 128.0f);
                p3 = fr (p3 + r3 / 128.0f);
            }
        }
        else
        {
            float Lc = st[(size_t) (34 + ((b - 64) >> 3))];
            float p0 = 0.0f;
            for (int k = 0; k < 128; ++k)
            {
                float v = L (W, p1) + L (W, p2) + L (W, p3);
                value[k] = (v * w3 + L (W, p0) * w1 + 1.0f) * 0.5f;
                p0 = fr (p0 + 1.0f / Lc);
                p1 = fr (p1 + r1 / Lc);
                p2 = fr (p2 + r2 / Lc);
                p3 = fr (p3 + r3 / Lc);
            }
            st[69] = p0;
        }
        st[66] = p1;
        st[67] = p2;
        st[68] = p3;
        // The saw is shifted by half a picture: value[0] lands in out[64] and value[64] in out[0].
        // The other two waves keep their place.
        for (int k = 0; k < 128; ++k)
            out[type == 2 ? (k + 64) % 128 : k] = value[k];
        return;
    }

    if (type == 5)
    {
        float w = A * 0.4999f + 0.5f;
        float t = 0.0f;
        if (b == 0)
        {
            for (int k = 0; k < 128; ++k, t += 1.0f / 128.0f)
                out[k] = bit (t >= w);
            return;
        }
        float p = st[66], step, tstep;
        // Here b = 64 still belongs to the fixed 128-point cycle with a carried phase, whereas
        // types 0 and 2 to 4 already switch at 64.
        if (b <= 64)
        {
            step = T().secondVoiceRatio[(size_t) b] / 128.0f;
            tstep = 1.0f / 128.0f;
        }
        else
        {
            float Lc = st[(size_t) (34 + ((b - 64) >> 3))];
            p = 0.0f;
            step = T().secondVoiceRatio[(size_t) b] / Lc;
            tstep = 1.0f / Lc;
        }
        for (int k = 0; k < 128; ++k)
        {
            out[k] = (bit (p >= w) + bit (t >= w)) * 0.5f;
            p = fr (p + step);
            t = t + tstep;
        }
        st[66] = p;
        return;
    }

    if (type == 6)
    {
        // Two pulses of 64 points with complementary thresholds. For a = 64, w1 is about 0.752 and
        // w2 about 0.248, so with b = 0 points 49 to 63 and 80 to 127 are high.
        float w1 = A * 0.5f + 0.5f;
        float w2 = (float) (1.0 - (double) w1);
        if (b == 0)
        {
            float x = 0.0f;
            for (int k = 0; k < 64; ++k, x += 1.0f / 64.0f)
                out[k] = bit (x >= w1);
            x = 0.0f;
            for (int k = 64; k < 128; ++k, x += 1.0f / 64.0f)
                out[k] = bit (x >= w2);
            return;
        }
        float g, step;
        float p = st[66];
        if (b <= 64)
        {
            g = 1.0f / 64.0f;
            step = T().secondVoiceRatio[(size_t) b] / 64.0f;
        }
        else
        {
            float Lc = st[(size_t) (34 + ((b - 64) >> 3))];
            p = 0.0f;
            // Each pulse fills half of the picture, so the cycle length is halved as well.
            g = 1.0f / (Lc * 0.5f);
            step = T().secondVoiceRatio[(size_t) b] / (Lc * 0.5f);
        }
        float t = 0.0f;
        for (int k = 0; k < 64; ++k)
        {
            out[k] = (bit (p >= w1) + bit (t >= w1)) * 0.5f;
            p = fr (p + step);
            t = t + g;
        }
        // With the variable length the second voice restarts for the second pulse; up to b = 64 it
        // runs on from the first one.
        if (b >= 65)
            p = 0.0f;
        t = 0.0f;
        for (int k = 64; k < 128; ++k)
        {
            out[k] = (bit (p >= w2) + bit (t >= w2)) * 0.5f;
            p = fr (p + step);
            t = t + g;
        }
        st[66] = p;
        return;
    }

    if (type == 7 || type == 9)
    {
        // The knee of the first cycle moves from 0.5 down to 0.0025 as A rises; B moves the second
        // cycle's knee from there up to A * 0.4999 + 0.5. Neither reaches 0 or 1, which the
        // divisions below need.
        float k1 = (float) (0.5 - (double) A * 0.4975);
        float k2 = k1 + ((A * 0.4999f + 0.5f) - k1) * B;
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            float kn = cycle == 0 ? k1 : k2;
            float x = 0.0f;
            for (int j = 0; j < 64; ++j)
            {
                // Bends the phase so that x = kn falls on 0.5. With kn = 0.25, x = 0.125 becomes
                // phi = 0.25, the bottom of the dip drawn in the first half of the phase; the rest
                // is flat, at 0 for type 7 and 1 for type 9.
                float phi =
                    x < kn ? x * (float) (0.5 / (double) kn) : (x - 1.0f) * (float) (0.5 / (1.0 - (double) kn)) + 1.0f;
                out[cycle * 64 + j] = phi < 0.5f ? 1.0f - bump (phi) : (type == 7 ? 0.0f : 1.0f);
                x += 1.0f / 64.0f;
            }
        }
        return;
    }

    if (type == 8)
    {
        float h = 1.0f - A / 2.0f;
        // The second half's pulse width equals h at B = 0 and A / 2 + 0.5 at B = 1. In the first
        // half, h is where the falling ramp jumps back to 1.
        float l = (1.0f - B) * (h - (A / 2.0f + 0.5f)) + (A / 2.0f + 0.5f);
        float x = 0.0f;
        for (int k = 0; k < 64; ++k, x += 1.0f / 64.0f)
            out[k] = x < h ? 1.0f - x : 1.0f;
        x = 0.0f;
        for (int k = 64; k < 128; ++k, x += 1.0f / 64.0f)
            out[k] = x < l ? 1.0f : 0.0f;
        return;
    }

    if (type >= 10 && type <= 12)
    {
        // P runs 1 to 8 times as fast as the 64-point phase M, which restarts it. B mixes in at
        // most half of a wave with one cycle per picture.
        float c = (float) ((double) (A * 7.0f) + 1.0);
        float f = c / 64.0f;
        float g = B * 0.5f;
        float M = 0.0f, P = 0.0f;
        for (int k = 0; k < 128; ++k)
        {
            float sub, s;
            if (type == 10)
            {
                sub = (float) ((k + 64) % 128) / 128.0f;
                s = P;
            }
            else if (type == 11)
            {
                sub = (SQR[(size_t) k] + 1.0f) * 0.5f;
                s = bit (P >= 0.5f);
            }
            else
            {
                sub = (TRI[(size_t) k] + 1.0f) * 0.5f;
                s = (L (TRI, P) + 1.0f) * 0.5f;
            }
            out[k] = s + (sub - s) * g;
            M = M + 1.0f / 64.0f;
            // M reaches exactly 1 after 64 steps and is not yet above it, so the restart comes one
            // step later with M = 1 / 64. P = M * c keeps that overshoot, giving c / 64.
            if (M > 1.0f)
            {
                M = (float) ((double) M - 1.0);
                P = M * c;
            }
            else
            {
                P = fr (P + f);
            }
        }
        return;
    }

    if (type >= 13 && type <= 15)
    {
        float c = (float) ((double) A * 7.0 + 1.0);
        float step1 = c / 64.0f;
        // The second cycle's speed slides from c at B = 0 to 1 at B = 1. At 1, P equals x, and
        // type 13 draws a plain falling ramp there.
        float step2 = (float) ((double) B * (1.0 - (double) c) + (double) c) / 64.0f;
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            float P = 0.0f, x = 0.0f;
            for (int j = 0; j < 64; ++j)
            {
                float v;
                if (type == 13)
                    v = 1.0f - (P < x ? P : x);
                else if (type == 14)
                    v = 1.0f - bit (P < 0.5f && x < 0.5f);
                else
                {
                    float bx = bump (x), bp = bump (P);
                    v = 1.0f - (bx < bp ? bx : bp);
                }
                out[cycle * 64 + j] = v;
                P = fr (P + (cycle == 0 ? step1 : step2));
                x += 1.0f / 64.0f;
            }
        }
        return;
    }

    if (type >= 16 && type <= 18)
    {
        // The phase runs forwards until t reaches d, then backwards. d goes from 0.5 to 0.95, so
        // the turn comes at point 64 for b = 0 and at point 122 for b = 127. Dividing by d and by
        // 1 - d fits the table's rise and fall to the two stretches.
        int n = (int) (A * 12.0f);
        float d = B * 0.45f + 0.5f;
        float h = (float) ((1.0 / (double) d) * (double) (T().reverseRise[(size_t) n] * (1.0f / 128.0f)));
        float e = (float) ((1.0 / (1.0 - (double) d)) * (double) (T().reverseFall[(size_t) n] * (1.0f / 128.0f)));
        float t = 0.0f, phi = 0.0f;
        bool turned = false;
        for (int k = 0; k < 128; ++k)
        {
            if (t < d)
            {
                out[k] =
                    type == 16 ? 1.0f - phi : (type == 17 ? (phi >= 0.5f ? 0.0f : 1.0f) : (L (TRI, phi) + 1.0f) * 0.5f);
                if (type == 18)
                {
                    phi = phi + h;
                    // A phase of exactly 1 is left alone here; L reads it as the table's first
                    // point.
                    if (phi > 1.0f)
                        phi -= 1.0f;
                }
                else
                {
                    phi = fr (phi + h);
                }
            }
            else
            {
                // On the first backward point types 16 and 17 jump to a phase from the table,
                // while the triangle goes on from where it is.
                if (!turned && type != 18)
                    phi = T().reverseTurn[(size_t) n];
                turned = true;
                out[k] =
                    type == 16 ? 1.0f - phi : (type == 17 ? (phi >= 0.5f ? 0.0f : 1.0f) : (L (TRI, phi) + 1.0f) * 0.5f);
                phi = phi - e;
                if (phi < 0.0f)
                    phi += 1.0f;
            }
            t += 1.0f / 128.0f;
        }
        return;
    }

    if (type == 19)
    {
        float e = (float) ((double) A * 6.0 + 2.0) * (1.0f / 128.0f);
        float s = 0.0f;
        for (int k = 0; k < 128; ++k)
        {
            float f = s - 0.5f;
            float env;
            // The envelope changes from a triangle at B = 0 to a parabola at B = 0.5 and then to a
            // rising ramp at B = 1. Both formulas give 1 - 4f² at 0.5, so the halves meet without
            // a jump.
            if (B < 0.5f)
            {
                float q = 2.0f * std::fabs (f);
                env = 1.0f - (q + (4.0f * f * f - q) * 2.0f * B);
            }
            else
            {
                float r = 1.0f - 4.0f * f * f;
                env = r + (s - r) * 2.0f * (B - 0.5f);
            }
            out[k] = (env * SIN[(size_t) k] + 1.0f) * 0.5f;
            s = fr (s + e);
        }
        return;
    }

    if (type >= 20 && type <= 22)
    {
        float R = T().syncRatio[(size_t) a];
        float e = R / 64.0f;
        float g = B * 0.5f;
        float M = 0.0f, P = 0.0f, F = st[70];
        for (int k = 0; k < 128; ++k)
        {
            if (type == 20)
                out[k] = (float) (1.0 - (double) (P + (M - P) * g));
            else if (type == 21)
                out[k] = 1.0f - (bit (P >= 0.5f) + (bit (M >= 0.5f) - bit (P >= 0.5f)) * g);
            else
                out[k] = (L (TRI, P) + (L (TRI, M) - L (TRI, P)) * g + 1.0f) * 0.5f;
            M = M + 1.0f / 64.0f;
            if (M > 1.0f)
            {
                M = M - 1.0f;
                P = M * R;
            }
            // F runs at P's speed but is carried between calls in slot 70. When it has passed 1 it
            // sets P, replacing even a restart by M at the same point; otherwise P takes its
            // normal step after that restart.
            if (F > 1.0f)
            {
                P = F - 1.0f;
                F = P;
            }
            else
            {
                P = fr (P + e);
            }
            F = F + e;
        }
        st[70] = F;
        return;
    }

    if (type >= 23 && type <= 28)
    {
        float c = A * 15.0f;
        // The whole part of c picks the cycle length and a pair of neighbouring ratios, and B
        // blends within the pair. a = 60 gives c of about 7.09: slot 57 and ratios 7 and 8. a =
        // 127 reaches n = 15, so ratio 16 must exist.
        int n = (int) c;
        float Lc = st[(size_t) (50 + n)];
        float r = (T().ringRatio[(size_t) n + 1] - T().ringRatio[(size_t) n]) * B + T().ringRatio[(size_t) n];
        double invL = 1.0 / (double) Lc;
        // u starts every picture at 0 while v goes on from slot 71. Types 35 to 37 use the same
        // slot, so a change of type with continued phases hands the value over.
        float u = 0.0f, v = st[71];
        for (int k = 0; k < 128; ++k)
        {
            float sg = v < 0.5f ? -1.0f : 1.0f;
            if (type == 23)
                out[k] = 1.0f - ((2.0f * u - 1.0f) * (2.0f * v - 1.0f) + 1.0f) * 0.5f;
            else if (type == 24)
                out[k] = (v < 0.5f) != (u < 0.5f) ? 1.0f : 0.0f;
            else if (type == 25)
                out[k] = (L (TRI, u) * L (TRI, v) + 1.0f) * 0.5f;
            else if (type == 26)
                out[k] = (sg * L (TRI, u) + 1.0f) * 0.5f;
            else if (type == 27)
                out[k] = (sg * (2.0f * u - 1.0f) + 1.0f) * 0.5f;
            else
                out[k] = ((2.0f * v - 1.0f) * L (TRI, u) + 1.0f) * 0.5f;
            v = fr (v + (float) ((double) r * invL));
            u = fr (u + (float) invL);
        }
        st[71] = v;
        return;
    }

    if (type >= 29 && type <= 31)
    {
        // b is split into two four-bit indexes: b = 100 gives hi = 6 and lo = 4, hence slots 31, 6
        // and 13.
        int hi = b >> 4, lo = b & 15;
        float t = st[(size_t) (25 + hi)], v = st[(size_t) hi], w = st[(size_t) (9 + lo)];
        float c = (float) a * 7.0f * 0.007874016f;
        // These are references into the object, one pair per type, so the phases go on in the next
        // call even when continuePhases is false.
        float& m = fmModulator[type - 29];
        float& o = fmCarrier[type - 29];
        for (int k = 0; k < 128; ++k)
        {
            float u = t * (1.0f / 128.0f) * v * w;
            m = fr (m + u);
            float sg = m < 0.5f ? 1.0f : -1.0f;
            o = o + c * u * sg + t * (1.0f / 128.0f);
            // The square modulator can make the carrier's step negative, so the wrap has to work
            // at both ends.
            if (o > 1.0f)
                o = o - 1.0f;
            else if (o < 0.0f)
                o = o + 1.0f;
            out[k] =
                type == 29 ? 1.0f - o : (type == 30 ? (o < 0.5f ? 0.0f : 1.0f) : 1.0f - 2.0f * std::fabs (o - 0.5f));
        }
        return;
    }

    if (type >= 32 && type <= 34)
    {
        int i = type - 32;
        float g = T().filterCoefficient[(size_t) b];
        float e = A * 0.5f;
        float q = type == 32 ? 0.5f : 0.0f;
        for (int k = 0; k < 128; ++k)
        {
            float w = type == 32 ? 2.0f * q - 1.0f
                                 : (type == 33 ? (q < 0.5f ? 1.0f : -1.0f) : 4.0f * std::fabs (q - 0.5f) - 1.0f);
            float x = 2.0f * noise (noiseAmNoise[i]) - 1.0f;
            float hp, bp, lp;
            svf (x, g, noiseAmS1[i], noiseAmS2[i], hp, bp, lp);
            // The bracket equals w * (1 - e + e * lp): at A = 0 the wave is untouched by the
            // noise, at A = 1 half of its level follows it. Types 32 and 33 are drawn upside down,
            // type 34 is not.
            if (type == 34)
                out[k] = ((lp * 0.95f * w - w) * e + w + 1.0f) * 0.5f * 0.95f;
            else
                out[k] = 1.0f - ((lp * w - w) * e + w + 1.0f) * 0.5f * 0.95f;
            q = fr (q + 1.0f / 128.0f);
        }
        return;
    }

    if (type >= 35 && type <= 37)
    {
        float c = (float) (1.0 - (1.0 - (double) (A * A)) * 0.975);
        float phi = st[71], s = 0.0f;
        for (int k = 0; k < 128; ++k)
        {
            // At B = 0 the step is a steady 1 / 128; at B = 1 it is random between 0 and c / 128,
            // with c from 0.025 to 1. Noise is drawn at every point even when B is 0, so the seed
            // still advances.
            float step =
                (float) ((double) (noise (chaosNoise[type - 35]) * B * c) + (double) (1.0f - B)) * (1.0f / 128.0f);
            if (type == 35)
                out[k] = phi * s;
            else if (type == 36)
            {
                float vp = phi < 0.5f ? (float) (1.0 - 2.0 * (double) phi) : (phi - 0.5f) * 2.0f - 1.0f;
                float vs = s < 0.5f ? (float) (1.0 - 2.0 * (double) s) : (s - 0.5f) * 2.0f - 1.0f;
                out[k] = (vp * vs + 1.0f) * 0.5f;
            }
            else
                out[k] = (L (TRI, phi) * TRI[(size_t) k] + 1.0f) * 0.5f;
            phi = fr (phi + step);
            s = fr (s + 1.0f / 128.0f);
        }
        st[71] = phi;
        return;
    }

    if (type == 38)
    {
        float c = A * 4.0f + 1.0f, d = B;
        for (int k = 0; k < 128; ++k)
        {
            float x = -TRI[(size_t) k] * c + d;
            // Folds x back into -1..1 with a period of 4. The extra -1 makes the cast below round
            // downwards for negative y. x = 1 gives 1, x = 2 gives n = 0 and 0.5, x = 3 gives 0,
            // and x = -1 gives n = -1 and 0.
            float y = (x - 1.0f) * 0.25f;
            if (y < 0.0f)
                y = (float) ((double) y - 1.0);
            int n = (int) y;
            out[(k + 32) % 128] = (float) (std::fabs (4.0 * n - (double) x + 3.0) * 0.5);
        }
        return;
    }

    // 39
    float g = T().filterCoefficient[(size_t) a];
    // The filter memory lives in slots 72 and 73 and can be cleared by the caller, but the noise
    // seed belongs to the object and runs on.
    for (int k = 0; k < 128; ++k)
    {
        float x = 2.0f * noise (filtNoise) - 1.0f;
        float hp, bp, lp;
        svf (x, g, st[72], st[73], hp, bp, lp);
        // B fades from low-pass through band-pass to high-pass; both formulas give bp at 0.5.
        float y = B < 0.5f ? lp + (bp - lp) * 2.0f * B : bp + (hp - bp) * (B - 0.5f) * 2.0f;
        out[k] = (y * 0.95f + 1.0f) * 0.5f;
    }
}
