#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

/** Audio files made by the tests: a WAV or AIFF file of any rate, channel count and bit depth,
    each sample from a function of (channel, index). */
namespace AudioFiles
{
struct Shape
{
    double rate = 44100.0;
    int channels = 1;
    int bits = 16;
    int length = 44100;
};

using SampleFunction = std::function<float (int channel, int index)>;

/** A tone that never reaches the peak level, different on each channel. */
inline float tone (int channel, int index)
{
    return 0.5f * std::sin (0.05f * (float) index * (float) (channel + 1)) + 0.1f * (float) channel;
}

inline bool write (const juce::File& file, const Shape& shape, const SampleFunction& sample = tone)
{
    file.deleteFile();
    std::unique_ptr<juce::AudioFormat> format;
    if (file.hasFileExtension (".aif;.aiff"))
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), shape.rate, (unsigned int) shape.channels, shape.bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now

    juce::AudioBuffer<float> buffer (shape.channels, shape.length);
    for (int c = 0; c < shape.channels; ++c)
        for (int i = 0; i < shape.length; ++i)
            buffer.setSample (c, i, sample (c, i));
    return writer->writeFromAudioSampleBuffer (buffer, 0, shape.length);
}

/** A file in the system's temporary folder, deleted with this object. */
struct TemporaryAudioFile
{
    explicit TemporaryAudioFile (const Shape& shape, const juce::String& extension = ".wav",
                                 const SampleFunction& sample = tone)
        : file (juce::File::createTempFile (extension))
    {
        written = write (file, shape, sample);
    }
    ~TemporaryAudioFile() { file.deleteFile(); }

    juce::File file;
    bool written = false;
};
} // namespace AudioFiles
