// Cost of the note lane: a repaint of the grid and the piano roll with every slot of all 64 steps
// used, at 1440 x 810 into an image, and loading a full note block into the grid (what a sequence
// dump from the instrument does). A repaint must fit in a 16 ms frame, a load in 20 ms.

#include <benchmark/benchmark.h>

#include "sequencer/StepSequencerComponent.h"
#include "sequencer/device/SequenceNotes.h"

namespace
{
constexpr int slotsPerStep = 8;

/** Every record used: slot j of step s holds note 36 + (3s + 3j) % 24 at a velocity of its own. */
juce::Array<juce::uint8> fullNoteBlock()
{
    juce::Array<juce::uint8> block;
    block.insertMultiple (0, 255, SequenceNotes::NoteBlockLayout::size);

    for (int step = 0; step < 64; ++step)
        for (int slot = 0; slot < slotsPerStep; ++slot)
        {
            const auto record = (step * slotsPerStep + slot) * SequenceNotes::NoteBlockLayout::recordSize;
            block.set (record, (juce::uint8) (36 + (3 * step + 3 * slot) % 24));
            block.set (record + 1, (juce::uint8) (1 + (step * 7 + slot * 13) % 127));
        }

    return block;
}
} // namespace

static void noteLaneRepaint (benchmark::State& state)
{
    StepSequencerComponent lane (slotsPerStep);
    lane.setBounds (0, 0, 1440, 810);
    lane.setNumSteps (64);
    lane.setNoteBlock (fullNoteBlock());
    juce::Image image (juce::Image::ARGB, 1440, 810, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        lane.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (700, 400));
    }
}
BENCHMARK (noteLaneRepaint)->Unit (benchmark::kMillisecond);

static void noteBlockLoad (benchmark::State& state)
{
    StepSequencerComponent lane (slotsPerStep);
    lane.setBounds (0, 0, 1440, 810);
    const auto block = fullNoteBlock();
    juce::Array<juce::uint8> empty;

    for (auto _ : state)
    {
        lane.setNoteBlock (block);
        state.PauseTiming();
        lane.setNoteBlock (empty); // the next load starts from an empty grid again
        state.ResumeTiming();
    }
}
BENCHMARK (noteBlockLoad)->Unit (benchmark::kMillisecond);
