#include "library/device/SampleFileReading.h"

#include "library/device/RhythmSampleMessages.h"

namespace SampleFileReading
{
namespace
{
/** The basic formats, registered once. The file browser's filter opens readers on its own thread
    while the upload reads on another: opening a file only reads the manager's list, and a format
    keeps nothing of the files it opens, so both may share it. */
class BasicFormats final : public juce::AudioFormatManager
{
public:
    BasicFormats() { registerBasicFormats(); }
};

template <typename Source>
std::unique_ptr<juce::AudioFormatReader> openWithBasicFormats (Source&& source)
{
    static BasicFormats formats;
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (std::forward<Source> (source)));
}

constexpr unsigned int mostChannels = 64;

/** Whether the framework's readers can read what the header describes: a length that is not
    negative (an AIFF's sample count is read as a signed number), at least one channel and no more
    than `mostChannels`, and samples of 8 to 32 bits. A frame of less than a byte divides by zero in
    those readers, and one of thousands of channels never finishes reading. */
bool isReadable (const juce::AudioFormatReader& reader)
{
    return reader.lengthInSamples >= 0 && reader.numChannels >= 1 && reader.numChannels <= mostChannels &&
           reader.bitsPerSample >= 8 && reader.bitsPerSample <= 32;
}
} // namespace

std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file) { return openWithBasicFormats (file); }

std::unique_ptr<juce::AudioFormatReader> openReader (std::unique_ptr<juce::InputStream> bytes)
{
    return openWithBasicFormats (std::move (bytes));
}

bool isOffered (const juce::AudioFormatReader& reader)
{
    return isReadable (reader) && reader.bitsPerSample >= 16 && reader.numChannels <= 2 &&
           reader.sampleRate >= RhythmSample::outputRate && std::isfinite (reader.sampleRate);
}

bool readTwoChannels (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate)
{
    const auto reader = openReader (file);
    return reader != nullptr && readTwoChannelsOf (*reader, file.getSize(), buffer, sampleRate);
}

bool readTwoChannelsOf (juce::AudioFormatReader& reader, juce::int64 fileBytes, juce::AudioBuffer<float>& buffer,
                        double& sampleRate)
{
    if (fileBytes < 0 || !isReadable (reader))
        return false;

    // A header may claim more samples than its file holds (a WAV data chunk's length is not
    // checked against the file), and the buffer is sized before anything is read.
    const auto bitsPerFrame = (juce::int64) reader.numChannels * reader.bitsPerSample;
    const auto held = juce::jmin (reader.lengthInSamples, fileBytes * 8 / bitsPerFrame);
    if (held > std::numeric_limits<int>::max())
        return false;

    const auto length = (int) held;
    buffer.setSize (2, length, false, true, true);
    reader.read (&buffer, 0, length, 0, true, true);
    if (reader.numChannels == 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, length);

    sampleRate = reader.sampleRate;
    return true;
}
} // namespace SampleFileReading
