#pragma once

#include <array>
#include <cstddef>

/** One display's block of generator state. Entries 0 to 65 are constants that the constructor
    writes (the FM ratios, fine factors and carrier cycles, and the cycle lengths of the interval
    and ring-modulation ratios); entries 66 to 73 are the running phases and filter memories of
    the models, which start at 0. */
struct WaveShapeState
{
    WaveShapeState();

    static constexpr int size = 74;

    // Constant rows, each indexed from its first entry.
    static constexpr int fmModulatorRatio = 0;     // by the top three bits of b
    static constexpr int fmFineFactor = 9;         // by the low four bits of b
    static constexpr int fmCarrierCycles = 25;     // by the top three bits of b
    static constexpr int intervalCycleLength = 34; // by the interval group (b - 64) >> 3
    static constexpr int intervalRatio = 42;       // not read by the generator
    static constexpr int ringCycleLength = 50;     // by the ring-modulation ratio

    // Running entries.
    static constexpr int secondVoicePhase = 66;
    static constexpr int thirdVoicePhase = 67;
    static constexpr int fourthVoicePhase = 68;
    static constexpr int spreadBasePhase = 69;
    static constexpr int metalFreePhase = 70;
    static constexpr int secondOscillatorPhase = 71;
    static constexpr int filterMemory1 = 72;
    static constexpr int filterMemory2 = 73;
    static constexpr int firstRunningEntry = secondVoicePhase;

    std::array<float, size> values;

    float& operator[] (int index) { return values[(std::size_t) index]; }
    float operator[] (int index) const { return values[(std::size_t) index]; }
};

namespace WaveShape
{
constexpr int numModels = 40;
constexpr int numPoints = 128;

/** The model names, as the oscillator-model lists of the pages show them. */
extern const char* const modelNames[numModels];
} // namespace WaveShape

/** Draws oscillator model `type` (0 to 39) steered by its two 7-bit values `a` and `b` as 128
    points into `out`, each 0 (top) to 1 (bottom) except the unbounded filtered noise of models 32
    to 34 and 39. With `continuePhases` false the running entries of `state` start at 0, so the
    picture is the same at every call apart from the FM, noise and chaos models, which run on
    process-wide phases and noise. A type outside 0 to 39 writes nothing; `a` and `b` are clamped
    to 0 to 127, since they index the tables. Message thread only; allocates nothing. */
void generateWaveShape (WaveShapeState& state, float* out, int type, int a, int b, bool continuePhases);

/** Starts the process-wide phases, noise and filter memories of the FM, noise and chaos models
    over at 0, as at program start. Tests only: displays share these values for the whole run. */
void resetWaveShapeRunningValuesForTesting();
