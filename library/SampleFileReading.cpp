#include "library/SampleFileReading.h"

namespace SampleFileReading
{
std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file));
}

bool readTwoChannels (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate)
{
    const auto reader = openReader (file);
    if (reader == nullptr)
        return false;

    // A header may claim more samples than its file holds (a WAV data chunk's length is not
    // checked against the file), and the buffer is sized before anything is read.
    const auto bitsPerFrame = juce::jmax ((juce::int64) 1, (juce::int64) reader->numChannels * reader->bitsPerSample);
    const auto held = juce::jmin (reader->lengthInSamples, file.getSize() * 8 / bitsPerFrame);
    if (held > std::numeric_limits<int>::max())
        return false;

    const auto length = (int) held;
    buffer.setSize (2, length, false, true, true);
    reader->read (&buffer, 0, length, 0, true, true);
    if (reader->numChannels == 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, length);

    sampleRate = reader->sampleRate;
    return true;
}
} // namespace SampleFileReading
