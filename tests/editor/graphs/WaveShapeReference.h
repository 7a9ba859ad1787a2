#pragma once

// A second, plain transcription of the wave-shape models, written line by line from their
// description (each model spelled out on its own, no shared helpers beyond the notation), so that
// the generator can be compared with it point by point. It reads the generator's constant tables
// and a state block like the generator's, and keeps its own process-wide values.

#include <array>
#include <cstdint>

struct WaveShapeReference
{
    // Process-wide running values, 0 as at program start.
    float fmModulator[3] {}, fmCarrier[3] {};
    uint32_t noiseAmNoise[3] {};
    float noiseAmS1[3] {}, noiseAmS2[3] {};
    uint32_t chaosNoise[3] {};
    uint32_t filtNoise = 0;

    /** One step of a model's noise: the value 0..1. */
    static float noise (uint32_t& s);

    void generate (std::array<float, 74>& state, float* out, int type, int a, int b, bool continuePhases);
};
