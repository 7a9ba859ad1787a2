// Cost of the wave pictures: one generator call per oscillator model, and a path-drawer update of
// a wavetable morph (the redraw a knob makes at every value change). Several displays must redraw
// within one 33 ms frame, with no allocation on the way; each benchmark reports the allocations
// of its loop per iteration.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "editor/graphs/QVT_Path_Drawer.h"
#include "editor/graphs/device/WaveShapeGenerator.h"

namespace
{
void reportAllocations (benchmark::State& state, const AllocationCounter::Scope& allocations)
{
    const auto count = allocations.count();
    state.counters["allocations"] =
        count < 0 ? -1.0 : (double) count / (double) juce::jmax ((benchmark::IterationCount) 1, state.iterations());
}
} // namespace

static void generatorCall (benchmark::State& state)
{
    const auto type = (int) state.range (0);
    WaveShapeState shapeState;
    std::array<float, WaveShape::numPoints> out {};
    int a = 0;

    generateWaveShape (shapeState, out.data(), type, 0, 0, false); // the tables are built once, before
    const AllocationCounter::Scope allocations;

    for (auto _ : state)
    {
        generateWaveShape (shapeState, out.data(), type, a, 127 - a, false);
        benchmark::DoNotOptimize (out.data());
        a = (a + 13) & 127;
    }

    reportAllocations (state, allocations);
    state.SetLabel (WaveShape::modelNames[type]);
}
BENCHMARK (generatorCall)->DenseRange (0, WaveShape::numModels - 1);

static void pathDrawerMorphUpdate (benchmark::State& state)
{
    // A knob's drawer: 96 x 56, stride 8, a bank with a modification, the value sweeping.
    QVT_Path_Drawer drawer;
    drawer.setBounds (0, 0, 96, 56);
    drawer.setPointStride (8);
    drawer.setModeAndShape (0, 12);
    drawer.setModification (9);

    for (int p0 = 0; p0 < 128; ++p0)
        drawer.setParameter (p0, 0); // the curve reaches its full size once

    const AllocationCounter::Scope allocations;
    int p0 = 0;

    for (auto _ : state)
    {
        drawer.setParameter (p0, 0);
        benchmark::DoNotOptimize (drawer.getCurve().getBounds());
        p0 = (p0 + 5) & 127;
    }

    reportAllocations (state, allocations);
}
BENCHMARK (pathDrawerMorphUpdate);
