// Preparing a sample upload: reading a 10 s, 48 kHz, 24-bit stereo WAV, converting it to the
// rhythm machine's format and packing it into its upload messages (start, data, end), sending
// excluded. Target: under 100 ms.

#include <benchmark/benchmark.h>

#include "library/device/RhythmSampleMessages.h"
#include "library/device/SampleFileReading.h"
#include "support/gui/AudioFiles.h"

static void sampleUploadMessagesFromTenSecondsOfStereo (benchmark::State& state)
{
    const AudioFiles::TemporaryAudioFile wav ({ 48000.0, 2, 24, 480000 });
    if (!wav.written)
        state.SkipWithError ("the WAV file could not be written");

    for (auto _ : state)
    {
        juce::AudioBuffer<float> buffer;
        double rate = 0.0;
        SampleFileReading::readTwoChannels (wav.file, buffer, rate);
        const auto block = RhythmSample::makeBlock (buffer, rate);
        const auto sizes = RhythmSample::Sizes::of (block.getSize());

        std::vector<juce::MidiMessage> messages;
        messages.reserve ((size_t) sizes.messageCount + 2);
        messages.push_back (RhythmSample::startMessage (sizes.padded, 0));
        for (int index = 0; index < sizes.messageCount; ++index)
            messages.push_back (RhythmSample::dataMessage (block, index));
        messages.push_back (RhythmSample::endMessage());

        if (sizes.block != 4u + 2u * 441000u || sizes.messageCount != 5251)
            state.SkipWithError ("the upload is not 441,000 samples in 5,251 data messages");
        benchmark::DoNotOptimize (messages.data());
    }
}
BENCHMARK (sampleUploadMessagesFromTenSecondsOfStereo)->Unit (benchmark::kMillisecond);
