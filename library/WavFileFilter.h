#pragma once

#include <juce_core/juce_core.h>

/** The audio files that may be uploaded to the rhythm machine, tested in this order: not a folder,
    at most 0x500000 bytes, named .wav, .aif or .aiff in any letter case, and opened by a basic
    format with 16 to 32 bits, one or two channels and at least 44,100 Hz. Folders never pass. */
class WavFileFilter final : public juce::FileFilter
{
public:
    static constexpr juce::int64 maxFileSize = 0x500000;

    WavFileFilter();

    bool isFileSuitable (const juce::File& file) const override;
    bool isDirectorySuitable (const juce::File&) const override { return false; }
};
