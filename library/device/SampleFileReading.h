#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** The audio files the sample page offers: the framework's basic formats (WAV and AIFF in this
    build), read from a file the user picks or from its bytes. Headless. */
namespace SampleFileReading
{
/** A reader for the file, or null when no basic format named for its extension opens it. */
std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file);
/** A reader for a file's bytes, or null when no basic format opens them. */
std::unique_ptr<juce::AudioFormatReader> openReader (std::unique_ptr<juce::InputStream> bytes);

/** What the sample browser offers from what a header says: a file `readTwoChannelsOf` reads, of
    16 to 32 bits, one or two channels and a rate no lower than the instrument's (and finite). */
bool isOffered (const juce::AudioFormatReader& reader);

/** Reads the whole file into two channels (a mono file fills both with its one channel) and its
    sample rate; false when the file cannot be opened. The decoder of the upload's `FileSender`. */
bool readTwoChannels (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate);

/** `readTwoChannels` from a reader of a file of `fileBytes` bytes: no more samples are read than
    those bytes can hold, whatever the header claims; false, with nothing read, for a header beyond
    reading (a negative length, no channel or more than 64, samples of fewer than 8 or more than 32
    bits). */
bool readTwoChannelsOf (juce::AudioFormatReader& reader, juce::int64 fileBytes, juce::AudioBuffer<float>& buffer,
                        double& sampleRate);
} // namespace SampleFileReading
