// Reading a picked sample file: from its bytes as from the file, and headers the framework's
// readers cannot read (found by the sample_files fuzz target) refused before anything is read.

#include "library/device/SampleFileReading.h"
#include "library/WavFileFilter.h"
#include "support/gui/AudioFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct Read
{
    bool ok = false;
    juce::AudioBuffer<float> buffer;
    double rate = 0.0;
};

Read readBytes (const juce::MemoryBlock& bytes)
{
    Read read;
    const auto reader = SampleFileReading::openReader (std::make_unique<juce::MemoryInputStream> (bytes, false));
    read.ok = reader != nullptr &&
              SampleFileReading::readTwoChannelsOf (*reader, (juce::int64) bytes.getSize(), read.buffer, read.rate);
    return read;
}

/** Writes `value` over `size` bytes (big-endian for AIFF, little-endian for WAV) at `offset` after
    the start of the first chunk named `chunk`. */
void patch (juce::MemoryBlock& bytes, const char* chunk, int offset, juce::uint32 value, int size, bool bigEndian)
{
    auto* raw = static_cast<juce::uint8*> (bytes.getData());
    const auto start = std::search (raw, raw + bytes.getSize(), chunk, chunk + 4) - raw;
    ASSERT_LT (start + offset + size, (std::ptrdiff_t) bytes.getSize()) << chunk;
    for (int k = 0; k < size; ++k)
        raw[start + offset + k] = (juce::uint8) (value >> (8 * (bigEndian ? size - 1 - k : k)));
}
} // namespace

TEST (SampleFileReading, AFilesBytesReadAsTheFile)
{
    for (const auto* extension : { ".wav", ".aif" })
    {
        const AudioFiles::TemporaryAudioFile file ({ 48000.0, 2, 24, 500 }, extension);
        ASSERT_TRUE (file.written) << extension;
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.file.loadFileAsData (bytes));

        juce::AudioBuffer<float> fromFile;
        double fileRate = 0.0;
        ASSERT_TRUE (SampleFileReading::readTwoChannels (file.file, fromFile, fileRate)) << extension;
        const auto fromBytes = readBytes (bytes);
        ASSERT_TRUE (fromBytes.ok) << extension;
        EXPECT_EQ (fromBytes.rate, 48000.0);
        EXPECT_EQ (fileRate, 48000.0);
        ASSERT_EQ (fromBytes.buffer.getNumSamples(), 500) << extension;
        ASSERT_EQ (fromFile.getNumSamples(), 500) << extension;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 500; ++i)
                ASSERT_EQ (fromBytes.buffer.getSample (channel, i), fromFile.getSample (channel, i)) << extension;
    }
}

TEST (SampleFileReading, FilesOpenedOnSeveralThreadsAtOnceReadAsOnOne)
{
    // The file browser's filter opens readers on its own thread while the upload reads on another,
    // through the one set of formats they share.
    std::vector<std::unique_ptr<AudioFiles::TemporaryAudioFile>> files;
    for (const auto* extension : { ".wav", ".aif" })
    {
        files.push_back (
            std::make_unique<AudioFiles::TemporaryAudioFile> (AudioFiles::Shape { 48000.0, 2, 16, 300 }, extension));
        ASSERT_TRUE (files.back()->written) << extension;
    }

    const auto readAll = [&files]
    {
        std::vector<Read> reads;
        for (const auto& file : files)
        {
            Read read;
            read.ok = SampleFileReading::readTwoChannels (file->file, read.buffer, read.rate);
            reads.push_back (std::move (read));
        }
        return reads;
    };
    const auto alone = readAll();

    constexpr int threadCount = 4;
    std::vector<std::vector<Read>> together (threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back ([&, t] { together[(size_t) t] = readAll(); });
    for (auto& thread : threads)
        thread.join();

    for (const auto& reads : together)
        for (size_t f = 0; f < files.size(); ++f)
        {
            ASSERT_TRUE (alone[f].ok && reads[f].ok) << files[f]->file.getFileName();
            EXPECT_EQ (reads[f].rate, alone[f].rate);
            ASSERT_EQ (reads[f].buffer.getNumSamples(), alone[f].buffer.getNumSamples());
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < alone[f].buffer.getNumSamples(); ++i)
                    ASSERT_EQ (reads[f].buffer.getSample (channel, i), alone[f].buffer.getSample (channel, i));
        }
}

TEST (SampleFileReading, HeadersBeyondReadingAreRefusedAndNotOffered)
{
    struct Case
    {
        const char* what;
        const char* extension;
        const char* chunk;
        int offset;
        juce::uint32 value;
        int size;
    };
    // AIFF's COMM chunk: channels at 8, sample frames at 10, bits at 14, all big-endian. WAV's fmt
    // chunk: channels at 10, little-endian.
    const Case cases[] = {
        // A negative count sized the buffer of two channels from it: gigabytes.
        { "AIFF claiming a negative length", ".aif", "COMM", 10, 0xFFFF012C, 4 },
        // A frame of no whole byte divided by zero in the framework's reader.
        { "AIFF of 0-bit samples", ".aif", "COMM", 14, 0, 2 },
        { "AIFF of 4-bit samples", ".aif", "COMM", 14, 4, 2 },
        // A frame larger than the framework's read buffer never finished reading.
        { "WAV of 65 channels", ".wav", "fmt ", 10, 65, 2 },
        { "AIFF of 3000 channels", ".aif", "COMM", 8, 3000, 2 },
    };

    const auto folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("headers", "");
    ASSERT_TRUE (folder.createDirectory());
    const WavFileFilter filter;

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (juce::String ("sample") + c.extension);
        ASSERT_TRUE (AudioFiles::write (file, { 44100.0, 1, 16, 4000 })) << c.what;
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        patch (bytes, c.chunk, c.offset, c.value, c.size, juce::String (c.extension) == ".aif");
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

        juce::AudioBuffer<float> buffer;
        double rate = 0.0;
        EXPECT_FALSE (SampleFileReading::readTwoChannels (file, buffer, rate)) << c.what;
        EXPECT_FALSE (readBytes (bytes).ok) << c.what;
        EXPECT_EQ (buffer.getNumSamples(), 0) << c.what;
        EXPECT_FALSE (filter.isFileSuitable (file)) << c.what;
    }

    folder.deleteRecursively();
}
