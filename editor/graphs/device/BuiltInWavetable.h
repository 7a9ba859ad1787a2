#pragma once

/** The built-in wavetable: 36 banks of five single-cycle waves of 1024 samples, bank-major. Bank
    0 holds the basic shapes (an inverted sine, an inverted triangle, a trapezoid, a square and a
    falling ramp); banks 1 to 35 are morphs of our own, each wave peak-normalised (banks 1 to 23 to
    1.0, except bank 14 at 1.167, banks 24 to 35 to 0.99). Built on first use; read-only
    afterwards. */
namespace BuiltInWavetable
{
constexpr int numBanks = 36;
constexpr int wavesPerBank = 5;
constexpr int waveLength = 1024;

/** The first sample of wave `wave` of bank `bank` (both in range). */
const float* wave (int bank, int wave);

/** The first sample of bank `bank`: its five waves one after the other. */
const float* bank (int bank);
} // namespace BuiltInWavetable
