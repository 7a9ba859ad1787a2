// Feeds the sample page's reading of a picked audio file (WAV or AIFF) with the file's bytes, as
// the upload reads them: what our code decides from the header the framework's basic formats read
// (whether the browser offers the file, whether the header can be read at all, how many samples
// the bytes can hold whatever the header claims) and the upload's conversion of what was read.
//
// A file that is read must come out as two channels, no longer than its header's length nor than
// its bytes can carry at its header's bits per frame, at its header's rate, and convert into an
// upload the instrument can take (`Fuzz::requireUploadable`); a file the browser offers must be
// read and convert into an upload at all.

#include "UploadChecks.h"
#include "library/device/SampleFileReading.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;

    const auto reader = SampleFileReading::openReader (std::make_unique<juce::MemoryInputStream> (data, size, false));
    if (reader == nullptr)
        return 0;

    const auto offered = SampleFileReading::isOffered (*reader);
    juce::AudioBuffer<float> buffer;
    double rate = 0.0;

    if (!SampleFileReading::readTwoChannelsOf (*reader, (juce::int64) size, buffer, rate))
    {
        Fuzz::require (!offered, "a file the browser offers is read");
        return 0;
    }

    const auto bitsPerFrame = (juce::int64) reader->numChannels * reader->bitsPerSample;
    const auto length = buffer.getNumSamples();
    Fuzz::require (bitsPerFrame >= 8, "a file is read only when its frames hold whole bytes");
    Fuzz::require (buffer.getNumChannels() == 2 && length <= reader->lengthInSamples &&
                       length <= (juce::int64) size * 8 / bitsPerFrame,
                   "a file is read into two channels, no longer than its header says nor its bytes hold");
    Fuzz::require (rate == reader->sampleRate || (std::isnan (rate) && std::isnan (reader->sampleRate)),
                   "a file is read at its header's rate");

    const auto block = RhythmSample::makeBlock (buffer, rate);
    Fuzz::requireUploadable (block, length, rate);
    Fuzz::require (!offered || !block.isEmpty(), "a file the browser offers converts into an upload");
    return 0;
}
