#include "editor/graphs/device/BuiltInWavetable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
using namespace BuiltInWavetable;

constexpr double twoPi = 6.28318530717958647692;

/** One sample of wave `w` (0 to 4) of a bank at `phase` (0 to 1), before normalisation. */
using Recipe = double (*) (double phase, int w);

double sineOf (double cycles) { return std::sin (twoPi * cycles); }

/** The sum of harmonics 1 to `count` of the phase, harmonic h weighted by `weight (h)`. */
template <typename Weight>
double harmonics (double phase, int count, Weight weight)
{
    double sum = 0.0;

    for (int h = 1; h <= count; ++h)
        sum += weight (h) * sineOf (h * phase);

    return sum;
}

/** A repeatable value in -1..1 for a seed and an index (a small integer hash). */
double scatter (int seed, int index)
{
    auto x = (uint32_t) (seed * 7919 + index * 104729 + 17);
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return (double) (x & 0xffff) / 32767.5 - 1.0;
}

double triangleOf (double phase) { return 1.0 - 4.0 * std::abs (phase - std::floor (phase + 0.5)); }

// Bank 0: the basic shapes, exactly.
double basicShape (double p, int w)
{
    switch (w)
    {
        case 0:
            return -sineOf (p);
        case 1:
            return -triangleOf (p - 0.25);
        case 2:
            return std::clamp (p < 0.25 ? -8.0 * p : (p < 0.75 ? 8.0 * (p - 0.5) : 8.0 * (1.0 - p)), -1.0, 1.0);
        case 3:
            return p < 0.5 ? -1.0 : 1.0;
        default:
            return p < 0.5 ? -2.0 * p : 1.0 - 2.0 * (p - 0.5);
    }
}

struct BankRecipe
{
    Recipe recipe;
    double peak;
};

// Banks 1 to 35: each row morphs over its five waves. Comments name what the bank sweeps.
const BankRecipe banks[numBanks - 1] = {
    // 1: saw, built up harmonic by harmonic
    { [] (double p, int w) {
         return harmonics (p, std::array { 1, 2, 4, 8, 24 }[(size_t) w], [] (int h) { return 1.0 / h; });
     },
      1.0 },
    // 2: square from its odd harmonics
    { [] (double p, int w) {
         return harmonics (p, std::array { 1, 3, 7, 15, 31 }[(size_t) w], [] (int h) { return h % 2 ? 1.0 / h : 0.0; });
     },
      1.0 },
    // 3: pulse narrowing
    { [] (double p, int w) {
         return p < std::array { 0.5, 0.35, 0.2, 0.1, 0.04 }[(size_t) w] ? 1.0 : -1.0;
     },
      1.0 },
    // 4: a sine with one higher partial moving up
    { [] (double p, int w) {
         return sineOf (p) + 0.7 * sineOf (std::array { 2, 3, 4, 6, 8 }[(size_t) w] * p);
     },
      1.0 },
    // 5: a synced saw, the slave ratio rising
    { [] (double p, int w)
      {
          const auto r = std::array { 1.0, 1.5, 2.0, 3.0, 4.5 }[(size_t) w] * p;
          return 2.0 * (r - std::floor (r)) - 1.0;
      },
      1.0 },
    // 6 to 8: frequency modulation at ratios 1, 2 and 3, the index rising
    { [] (double p, int w) {
         return sineOf (p + std::array { 0.0, 0.15, 0.3, 0.55, 0.8 }[(size_t) w] * sineOf (p));
     },
      1.0 },
    { [] (double p, int w) {
         return sineOf (p + std::array { 0.08, 0.24, 0.4, 0.64, 0.95 }[(size_t) w] * sineOf (2 * p));
     },
      1.0 },
    { [] (double p, int w) {
         return sineOf (p + std::array { 0.08, 0.24, 0.4, 0.64, 0.95 }[(size_t) w] * sineOf (3 * p));
     },
      1.0 },
    // 9: a sine driven into soft clipping
    { [] (double p, int w) {
         return std::tanh (std::array { 1.0, 2.0, 4.0, 8.0, 16.0 }[(size_t) w] * sineOf (p));
     },
      1.0 },
    // 10: a sine folded back on itself
    { [] (double p, int w) {
         return std::sin (std::array { 1.0, 1.5, 2.5, 3.5, 5.0 }[(size_t) w] * 1.5707963 * sineOf (p));
     },
      1.0 },
    // 11: drawbar mixes of harmonics 1, 2, 3, 4, 6 and 8
    { [] (double p, int w)
      {
          static constexpr double bars[5][6] = { { 1, 1, 0, 0, 0, 0 },
                                                 { 1, 0.8, 0.6, 0, 0, 0 },
                                                 { 1, 0, 0.8, 0, 0.6, 0 },
                                                 { 0.6, 1, 0.4, 0.8, 0, 0.5 },
                                                 { 1, 1, 1, 1, 1, 1 } };
          static constexpr int partials[6] = { 1, 2, 3, 4, 6, 8 };
          double sum = 0.0;
          for (int i = 0; i < 6; ++i)
              sum += bars[w][i] * sineOf (partials[i] * p);
          return sum;
      },
      1.0 },
    // 12: a formant over a saw-like spectrum, its centre moving up
    { [] (double p, int w)
      {
          const double centre = std::array { 3.0, 5.0, 8.0, 11.0, 14.0 }[(size_t) w];
          return harmonics (p, 24,
                            [centre] (int h)
                            { return std::exp (-0.5 * (h - centre) * (h - centre) / 4.0) + (h == 1 ? 0.5 : 0.0); });
      },
      1.0 },
    // 13: triangle from its odd harmonics
    { [] (double p, int w)
      {
          return harmonics (p, std::array { 1, 3, 5, 9, 15 }[(size_t) w],
                            [] (int h) { return h % 2 ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0.0; });
      },
      1.0 },
    // 14: band-limited squares, whose ripple stands above the plateau
    { [] (double p, int w) {
         return harmonics (p, std::array { 3, 7, 15, 31, 63 }[(size_t) w],
                           [] (int h) { return h % 2 ? 1.0 / h : 0.0; });
     },
      1.167 },
    // 15: a sine ring-modulated by a higher sine
    { [] (double p, int w) {
         return sineOf (p) * sineOf (std::array { 2, 3, 4, 5, 7 }[(size_t) w] * p);
     },
      1.0 },
    // 16: a sine whose first half cycle is squeezed towards the start
    { [] (double p, int w)
      {
          const auto knee = std::array { 0.5, 0.35, 0.2, 0.1, 0.03 }[(size_t) w];
          return -std::cos (twoPi * (p < knee ? p / knee * 0.5 : 0.5 + (p - knee) / (1.0 - knee) * 0.5));
      },
      1.0 },
    // 17: a saw dying away within the cycle
    { [] (double p, int w) {
         return (1.0 - 2.0 * p) * std::exp (-std::array { 0.0, 1.0, 2.0, 4.0, 8.0 }[(size_t) w] * p);
     },
      1.0 },
    // 18: random steps, more of them from wave to wave
    { [] (double p, int w)
      {
          const auto steps = std::array { 4, 8, 16, 32, 64 }[(size_t) w];
          return scatter (18 + w, (int) (p * steps));
      },
      1.0 },
    // 19: a staircase saw, fewer steps from wave to wave
    { [] (double p, int w)
      {
          const auto levels = std::array { 16.0, 8.0, 6.0, 4.0, 2.0 }[(size_t) w];
          return 2.0 * std::floor (p * levels) / (levels - 1.0) - 1.0;
      },
      1.0 },
    // 20: a triangle leaning into a saw
    { [] (double p, int w)
      {
          const auto peak = std::array { 0.5, 0.65, 0.8, 0.9, 0.99 }[(size_t) w];
          return p < peak ? 2.0 * p / peak - 1.0 : 1.0 - 2.0 * (p - peak) / (1.0 - peak);
      },
      1.0 },
    // 21: rectified sines
    { [] (double p, int w)
      {
          const auto s = sineOf (p);
          switch (w)
          {
              case 0:
                  return s;
              case 1:
                  return std::max (s, 0.0) * 2.0 - 0.6;
              case 2:
                  return std::abs (s) * 2.0 - 1.0;
              case 3:
                  return std::abs (sineOf (2 * p)) * s;
              default:
                  return s * s * s;
          }
      },
      1.0 },
    // 22: single partials 1 to 5
    { [] (double p, int w) { return sineOf ((w + 1) * p); }, 1.0 },
    // 23: a sine through the Chebyshev polynomials of order 1 to 5
    { [] (double p, int w) { return std::cos ((w + 1) * std::acos (sineOf (p))); }, 1.0 },
    // 24: odd partials with a bell's slow decay
    { [] (double p, int w)
      {
          static constexpr int partials[5] = { 1, 3, 5, 7, 11 };
          double sum = 0.0;
          for (int i = 0; i <= w; ++i)
              sum += std::pow (0.7, i) * sineOf (partials[i] * p);
          return sum;
      },
      0.99 },
    // 25: saw spectra with scattered phases
    { [] (double p, int w)
      {
          double sum = 0.0;
          for (int h = 1; h <= 24; ++h)
              sum += std::sin (twoPi * h * p + 3.14159 * scatter (25 + w, h) * w / 4.0) / h;
          return sum;
      },
      0.99 },
    // 26: a triangle clipped harder and harder
    { [] (double p, int w) {
         return std::clamp (std::array { 1.0, 1.5, 2.0, 3.0, 6.0 }[(size_t) w] * triangleOf (p), -1.0, 1.0);
     },
      0.99 },
    // 27: combed saw spectra
    { [] (double p, int w)
      {
          const auto spacing = std::array { 2.0, 3.0, 4.0, 6.0, 8.0 }[(size_t) w];
          return harmonics (p, 32,
                            [spacing] (int h)
                            { return std::abs (std::cos (3.14159265 * h / spacing)) / std::sqrt ((double) h); });
      },
      0.99 },
    // 28: sine bursts under a raised-cosine window
    { [] (double p, int w) {
         return sineOf (std::array { 1, 2, 3, 5, 8 }[(size_t) w] * p) * 0.5 * (1.0 - std::cos (twoPi * p));
     },
      0.99 },
    // 29: sine cycles in the first half, silence in the second
    { [] (double p, int w) {
         return p < 0.5 ? sineOf (std::array { 2, 4, 6, 8, 12 }[(size_t) w] * p) : 0.0;
     },
      0.99 },
    // 30: a saw through a resonance moving up
    { [] (double p, int w)
      {
          const auto centre = std::array { 2.0, 4.0, 8.0, 12.0, 16.0 }[(size_t) w];
          return harmonics (
              p, 24, [centre] (int h) { return (1.0 + 4.0 * std::exp (-(h - centre) * (h - centre) / 2.0)) / h; });
      },
      0.99 },
    // 31: a high sine under a slow swell
    { [] (double p, int w) {
         return sineOf (std::array { 4, 6, 8, 12, 16 }[(size_t) w] * p) * (0.6 + 0.4 * sineOf (p));
     },
      0.99 },
    // 32: band-limited pulses, sharper from wave to wave
    { [] (double p, int w)
      {
          const auto count = std::array { 2, 4, 8, 16, 32 }[(size_t) w];
          double sum = 0.0;
          for (int h = 1; h <= count; ++h)
              sum += std::cos (twoPi * h * p);
          return sum;
      },
      0.99 },
    // 33: powers of a ramp
    { [] (double p, int w)
      {
          return std::pow (2.0 * p - 1.0, std::array { 1, 2, 3, 4, 6 }[(size_t) w]) * (w % 2 ? 2.0 : 1.0) -
                 (w % 2 ? 1.0 : 0.0);
      },
      0.99 },
    // 34: a sine on fewer and fewer levels
    { [] (double p, int w)
      {
          const auto levels = std::array { 16.0, 8.0, 5.0, 3.0, 2.0 }[(size_t) w];
          return std::round (sineOf (p) * levels) / levels;
      },
      0.99 },
    // 35: scattered spectra of sixteen harmonics
    { [] (double p, int w)
      { return harmonics (p, 16, [w] (int h) { return scatter (35 + w, h) / std::sqrt ((double) h); }); },
      0.99 },
};

using Data = std::array<float, numBanks * wavesPerBank * waveLength>;

void fill (float* wave, Recipe recipe, int w, double peak)
{
    std::array<double, waveLength> samples;
    double largest = 0.0;

    for (int s = 0; s < waveLength; ++s)
    {
        samples[(size_t) s] = recipe ((double) s / waveLength, w);
        largest = std::max (largest, std::abs (samples[(size_t) s]));
    }

    const auto gain = largest > 0.0 ? peak / largest : 0.0;

    for (int s = 0; s < waveLength; ++s)
        wave[s] = (float) (samples[(size_t) s] * gain);
}

std::unique_ptr<const Data> build()
{
    auto data = std::make_unique<Data>();

    for (int b = 0; b < numBanks; ++b)
        for (int w = 0; w < wavesPerBank; ++w)
        {
            auto* wave = data->data() + (b * wavesPerBank + w) * waveLength;

            if (b == 0)
                for (int s = 0; s < waveLength; ++s)
                    wave[s] = (float) basicShape ((double) s / waveLength, w);
            else
                fill (wave, banks[b - 1].recipe, w, banks[b - 1].peak);
        }

    return data;
}

const Data& data()
{
    static const auto table = build();
    return *table;
}
} // namespace

const float* BuiltInWavetable::bank (int bank) { return data().data() + bank * wavesPerBank * waveLength; }

const float* BuiltInWavetable::wave (int bank, int wave) { return BuiltInWavetable::bank (bank) + wave * waveLength; }
