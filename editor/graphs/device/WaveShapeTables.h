#pragma once

#include <array>

/** The constant tables of the wave-shape generator, as float32 values. Rows that the instrument's
    tables fix are copied as they stand (some differ from what their formula gives now); the
    detune, sync and quantisation tables run through smooth monotonic curves between those rows.
    Built on first use; read-only afterwards. */
struct WaveShapeTables
{
    static constexpr int points = 128;
    using Wave = std::array<float, points>;

    Wave saw;      // (i - 64) / 64
    Wave sine;     // sin (2 pi i / 128), to six decimals
    Wave triangle; // |i - 64| / 32 - 1: +1 at 0, -1 at 64
    Wave square;   // -1 for the first half, +1 for the second

    /** Filter coefficient of a 7-bit cutoff value (G): tan (pi f / 44100) with f running
        cubically from 20 Hz to 19555 Hz, to six decimals; entry 128 repeats 127. */
    std::array<float, 129> filterCoefficient;

    /** Ratios of the second, third and fourth voice by the detune value (R1, R2, R3): small
        detunes up to 63, musical intervals from 64 on. */
    std::array<float, 128> secondVoiceRatio, thirdVoiceRatio, fourthVoiceRatio;

    /** Weight of each detuned voice (W3) and of the base voice (W1) by the mix value. */
    std::array<float, 129> detunedVoiceWeight, baseVoiceWeight;

    /** Hard-sync ratio of the metal models by their first value (RS), 1 to 4. */
    std::array<float, 129> syncRatio;

    /** Ring-modulation ratios (RF); the last repeats so that a blend towards "the next" stays 4. */
    std::array<float, 17> ringRatio;

    /** Quantisation steps in 16-bit units by the second value (Q). */
    std::array<float, 128> quantisationStep;

    /** Cycles forwards, cycles backwards and the phase at the turn of the reverse models. */
    std::array<float, 13> reverseRise, reverseFall, reverseTurn;

    static const WaveShapeTables& get();

private:
    WaveShapeTables();
};
