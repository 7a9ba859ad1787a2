/*
 * Accepts or rejects one file, with the cheap checks on size and name placed ahead of opening it.
 */
#include "library/WavFileFilter.h"

#include "library/device/SampleFileReading.h"

WavFileFilter::WavFileFilter()
    : juce::FileFilter (".Wav Filter")
{
}

bool WavFileFilter::isFileSuitable (const juce::File& file) const
{
    if (file.isDirectory() || file.getSize() > maxFileSize)
        return false;

    const auto extension = file.getFileExtension();
    if (!(extension.equalsIgnoreCase (".wav") || extension.equalsIgnoreCase (".aif") ||
          extension.equalsIgnoreCase (".aiff")))
        return false;

    // The extension alone proves nothing: a file that no reader opens is rejected here.
    const auto reader = SampleFileReading::openReader (file);
    return reader != nullptr && SampleFileReading::isOffered (*reader);
}
