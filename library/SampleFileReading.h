#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** The audio files the sample page offers: the framework's basic formats (WAV and AIFF in this
    build). */
namespace SampleFileReading
{
/** A reader for the file, or null when no basic format opens it. */
std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file);

/** Reads the whole file into two channels (a mono file fills both with its one channel) and its
    sample rate; false when the file cannot be opened. No more samples are read than the file's
    size can hold, whatever its header claims. The decoder of the upload's `FileSender`. */
bool readTwoChannels (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate);
} // namespace SampleFileReading
