#include "library/WavFileFilter.h"

#include "library/SampleFileReading.h"
#include "library/device/RhythmSampleMessages.h"

WavFileFilter::WavFileFilter()
    : juce::FileFilter (".Wav Filter")
{
}

bool WavFileFilter::isFileSuitable (const juce::File& file) const
{
    if (file.isDirectory() || file.getSize() > maxFileSize)
        return false;

    const auto extension = file.getFileExtension();
    if (!(extension.equalsIgnoreCase (".wav") || extension.equalsIgnoreCase (".aif") || extension.equalsIgnoreCase (".aiff")))
        return false;

    const auto reader = SampleFileReading::openReader (file);
    return reader != nullptr && reader->bitsPerSample >= 16 && reader->bitsPerSample <= 32 && reader->numChannels >= 1
        && reader->numChannels <= 2 && reader->sampleRate >= RhythmSample::outputRate;
}
