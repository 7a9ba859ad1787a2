// Cost of the host's audio callback on a block with a few MIDI events.

#include <benchmark/benchmark.h>

#include "app/VaziruraV3AudioProcessor.h"

static void processBlockWithMidi (benchmark::State& state)
{
    VaziruraV3AudioProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int i = 0; i < 8; ++i)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 20 + i, i), i * 32);

    for (auto _ : state)
        processor.processBlock (buffer, midi);

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (processBlockWithMidi);
