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
    if (reader == nullptr || reader->lengthInSamples > std::numeric_limits<int>::max())
        return false;

    const auto length = (int) reader->lengthInSamples;
    buffer.setSize (2, length, false, true, true);
    reader->read (&buffer, 0, length, 0, true, true);
    if (reader->numChannels == 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, length);

    sampleRate = reader->sampleRate;
    return true;
}
} // namespace SampleFileReading
