// The rhythm machine's sample format: resampling, mono mix and scaling, the block and its sizes,
// the start, data and end messages, the replies the page reads, and the upload file filter.

#include "library/WavFileFilter.h"
#include "library/device/RhythmSampleMessages.h"
#include "library/device/SampleFileReading.h"
#include "support/gui/AudioFiles.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedRhythmSamples.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Bytes = std::vector<int>;

// The block is a four-byte count followed by 16-bit samples, low byte first, so reading starts at
// byte 4. The cast to int16 restores the sign: bytes 0x91 0x82 give 0x8291, which is -32111. An
// empty block gives an empty list, because the loop condition fails before a byte is read.
std::vector<int> samplesOf (const juce::MemoryBlock& block)
{
    std::vector<int> samples;
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    for (size_t i = 4; i + 1 < block.getSize(); i += 2)
        samples.push_back ((juce::int16) (bytes[i] | (bytes[i + 1] << 8)));
    return samples;
}

// Reads the count in the block's first four bytes, low byte first. There is no size check, so the
// block must hold at least four bytes; refused conversions give an empty block and are tested with
// isEmpty instead.
juce::uint32 byteCountOf (const juce::MemoryBlock& block)
{
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    return (juce::uint32) (bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24));
}

// Puts two lists of samples in a stereo buffer and converts it. The length comes from the left
// list alone, so the right one must be at least as long.
juce::MemoryBlock convert (std::vector<float> left, std::vector<float> right, double rate)
{
    juce::AudioBuffer<float> buffer (2, (int) left.size());
    for (int i = 0; i < (int) left.size(); ++i)
    {
        buffer.setSample (0, i, left[(size_t) i]);
        buffer.setSample (1, i, right[(size_t) i]);
    }
    return RhythmSample::makeBlock (buffer, rate);
}

juce::MemoryBlock convertFile (const juce::File& file)
{
    juce::AudioBuffer<float> buffer;
    double rate = 0.0;
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one. After a failed read the conversion still runs, on whatever the reader left
    // in the buffer and rate.
    EXPECT_TRUE (SampleFileReading::readTwoChannels (file, buffer, rate));
    return RhythmSample::makeBlock (buffer, rate);
}
} // namespace

TEST (RhythmSampleConversion, At44100EachSampleIsTheNextInputScaledToTheMixPeak)
{
    // Mono: both channels carry the file's one channel, so the mix peak is twice the input peak.
    // The last two samples read past the end and are 0.
    const std::vector<float> in { 0.1f, 0.25f, 0.5f, -0.5f, 0.0f, 0.25f, -0.25f, 0.125f, 0.3f };
    // The first output is the second input: 0.25 gives 16055, then the peak 0.5 gives 32111. The
    // first input, 0.1, does not appear in the result.
    const auto block = convert (in, in, 44100.0);

    // The count covers the samples only, not its own four bytes: 9 samples of 2 bytes are 18.
    EXPECT_EQ (byteCountOf (block), 18u);
    // Fractions are dropped towards zero. A quarter of the peak, 0.125, would be at least 8027.75
    // and is expected as 8027, not 8028.
    EXPECT_EQ (samplesOf (block), (std::vector<int> { 16055, 32111, -32111, 0, 16055, -16055, 8027, 0, 0 }));
}

TEST (RhythmSampleConversion, StereoIsMixedAndScaledSoNothingClipsAndSilenceStaysSilent)
{
    struct Case
    {
        const char* name;
        std::vector<float> left, right;
        std::vector<int> expected;
    };
    // Every row is converted at 44,100 Hz, so each result starts from the second input and ends in
    // two zeros. In the first row the sums are 0, 0.8, 0.4 and 0: the peak 0.8 becomes 32111, and
    // 0.4, half of it, becomes 16055.
    const Case cases[] = {
        { "mix of unequal channels", { 0.0f, 0.2f, 0.1f, 0.0f }, { 0.0f, 0.6f, 0.3f, 0.0f }, { 32111, 16055, 0, 0 } },
        { "full-scale input", { 0.0f, 1.0f, -1.0f, 0.0f }, { 0.0f, 1.0f, -1.0f, 0.0f }, { 32111, -32111, 0, 0 } },
        { "silence", { 0.0f, 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f, 0.0f }, { 0, 0, 0, 0 } },
        { "channels that cancel", { 0.5f, -0.3f, 0.2f, 0.1f }, { -0.5f, 0.3f, -0.2f, -0.1f }, { 0, 0, 0, 0 } },
        // A float file may hold samples that are no number or infinite: silence, neither the peak nor converted.
        { "an infinite sample", { 0.0f, 0.5f, INFINITY, 0.0f }, { 0.0f, 0.5f, 0.0f, 0.0f }, { 32111, 0, 0, 0 } },
        { "a sample that is no number",
          { 0.0f, 0.5f, 0.0f, 0.0f, 0.0f },
          { 0.0f, 0.5f, NAN, -0.5f, 0.0f },
          { 32111, 0, -16055, 0, 0 } },
        { "too quiet for any gain", { 0.0f, 1.0e-45f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f, 0.0f }, { 0, 0, 0, 0 } },
        // Scaled apart, each channel's rounding outweighs their tiny sum: held at the peak level.
        { "extreme channels one step from cancelling",
          { 0.0f, -1.0e38f, 0.0f, 0.0f },
          { 0.0f, std::nextafter (1.0e38f, INFINITY), 0.0f, 0.0f },
          { 32111, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        // Adds the row's name to a failure message, since all rows share one EXPECT line.
        SCOPED_TRACE (c.name);
        EXPECT_EQ (samplesOf (convert (c.left, c.right, 44100.0)), c.expected);
    }
}

TEST (RhythmSampleConversion, HigherRatesShortenTheSampleAndLowerRatesAreRefused)
{
    // The length is samples × 44100 / rate with the fraction dropped: 1000 samples at 48,000 Hz
    // give 918.75, so 918, and at 96,000 Hz 459.375, so 459.
    EXPECT_EQ (RhythmSample::convertedLength (48000, 48000.0), 44100);
    EXPECT_EQ (RhythmSample::convertedLength (1000, 48000.0), 918);
    EXPECT_EQ (RhythmSample::convertedLength (1000, 96000.0), 459);

    std::vector<float> ramp (1000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i / 1000.0f;
    const auto block = convert (ramp, ramp, 48000.0);
    EXPECT_EQ (byteCountOf (block), 2u * 918u);
    // The whole block is the four count bytes plus 918 samples of two bytes, 1840 in all, while
    // the count itself says 1836.
    EXPECT_EQ (block.getSize(), 4u + 2u * 918u);

    // Interpolated between neighbours, rising with the ramp.
    const auto samples = samplesOf (block);
    // The last sample is left out, since the end of the output can read past the input, where the
    // value is 0 and would break the rise.
    for (size_t i = 1; i + 1 < samples.size(); ++i)
        ASSERT_GT (samples[i], samples[i - 1]) << i;

    // A refused rate gives a block with no bytes at all, not even a count. That is how a caller
    // tells refusal from a sample of length zero.
    EXPECT_TRUE (convert (ramp, ramp, 22050.0).isEmpty());

    // A header may claim any rate: one that is no finite number converts to nothing, and one so
    // high that no sample remains to a block of none.
    EXPECT_TRUE (convert (ramp, ramp, std::numeric_limits<double>::quiet_NaN()).isEmpty());
    EXPECT_TRUE (convert (ramp, ramp, std::numeric_limits<double>::infinity()).isEmpty());
    // 1000 × 44100 / 1.0e12 is far below one sample, so the length is 0. The rate is still
    // accepted, and the block is just its count, holding 0.
    const auto nothingLeft = convert (ramp, ramp, 1.0e12);
    EXPECT_EQ (nothingLeft.getSize(), 4u);
    EXPECT_EQ (byteCountOf (nothingLeft), 0u);
}

TEST (RhythmSampleConversion, AFileWhoseHeaderClaimsMoreSamplesThanItHoldsGivesNoMoreThanItsBytes)
{
    // The WAV reader takes the data chunk's length as the header gives it; the buffer of two
    // channels was sized from it, gigabytes for a few bytes of file.
    const AudioFiles::TemporaryAudioFile wav ({ 44100.0, 1, 16, 1000 });
    ASSERT_TRUE (wav.written);
    // Converted before the header is altered, because the same file is overwritten below and this
    // result is what the second reading is compared with.
    const auto whole = convertFile (wav.file);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (wav.file.loadFileAsData (bytes));
    auto* raw = static_cast<juce::uint8*> (bytes.getData());
    const juce::uint8 tag[] { 'd', 'a', 't', 'a' };
    // Offset of the "data" tag. The chunk's four-byte length follows it at +4 and the samples at
    // +8. If the tag is not found, the search returns the end of the file and the next check stops
    // the test before anything is written.
    const auto dataChunk = std::search (raw, raw + bytes.getSize(), std::begin (tag), std::end (tag)) - raw;
    ASSERT_LT (dataChunk + 8, (std::ptrdiff_t) bytes.getSize());
    // Claims 2,147,483,632 bytes, which is 1,073,741,816 mono samples of 16 bits, for a file made
    // with 1000. The loop stores the number low byte first, as WAV does: F0 FF FF 7F.
    const juce::uint32 claimed = 0x7FFFFFF0;
    for (int k = 0; k < 4; ++k)
        raw[dataChunk + 4 + k] = (juce::uint8) (claimed >> (8 * k));
    ASSERT_TRUE (wav.file.replaceWithData (bytes.getData(), bytes.getSize()));

    // At most what the file's bytes hold, header included: the samples (the last two of the whole
    // file's read past its end, these do not), then silence.
    const auto read = samplesOf (convertFile (wav.file));
    const auto samples = samplesOf (whole);
    ASSERT_GE (read.size(), samples.size());
    // Two bytes a sample in one channel, so half the file's size is the most that its bytes could
    // hold, even if the header were counted as sound.
    EXPECT_LE (read.size(), (size_t) wav.file.getSize() / 2);
    // With 1000 samples the first 998 must match. Positions 998 and 999 are compared with nothing,
    // because they are 0 only in the whole file's result, and from 1000 on the result must be
    // silent.
    const auto compared = (std::ptrdiff_t) samples.size() - 2;
    EXPECT_EQ (std::vector<int> (read.begin(), read.begin() + compared),
               std::vector<int> (samples.begin(), samples.begin() + compared));
    EXPECT_TRUE (std::all_of (read.begin() + (std::ptrdiff_t) samples.size(), read.end(),
                              [] (int sample) { return sample == 0; }));
}

TEST (RhythmSampleConversion, SizesFollowTheBlock)
{
    struct Case
    {
        size_t block;
        juce::uint32 padded, packed;
        int messages;
    };
    // The block is filled to a multiple of 7, each 7 bytes become 8, and a message carries up to
    // 192 of those. For 88204: 12601 groups give 88207 filled and 100808 packed, and 100808 / 192
    // is a little over 525, so 526 messages. 168 bytes fill one message exactly; 169 need a
    // second.
    const Case cases[] = {
        { 88204, 88207, 100808, 526 }, // one second of mono at 44,100 Hz
        { 14, 14, 16, 1 },             // a multiple of 7 gets no fill
        { 168, 168, 192, 1 },
        { 169, 175, 200, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.block);
        const auto sizes = RhythmSample::Sizes::of (c.block);
        EXPECT_EQ (sizes.block, (juce::uint32) c.block);
        EXPECT_EQ (sizes.padded, c.padded);
        EXPECT_EQ (sizes.packed, c.packed);
        EXPECT_EQ (sizes.messageCount, c.messages);
    }
}

TEST (RhythmSampleConversion, OneSecondOfMonoBecomesTheStartMessage526DataMessagesAndTheEnd)
{
    AudioFiles::TemporaryAudioFile wav ({ 44100.0, 1, 16, 44100 });
    ASSERT_TRUE (wav.written);
    const auto block = convertFile (wav.file);
    // Four count bytes and 44100 samples of two bytes: 4 + 88200.
    ASSERT_EQ (block.getSize(), 88204u);
    const auto sizes = RhythmSample::Sizes::of (block.getSize());

    // The filled size 88207 is 0x01588F. Its bytes go out as 01 58 0F, because bytes inside a
    // system exclusive message must stay below 0x80; the top bit taken from 8F travels in a
    // separate 01 ahead of them. The 9 passed in comes last before F7.
    EXPECT_EQ (DeviceProbe::bytesOf (RhythmSample::startMessage (sizes.padded, 9)),
               (Bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x64, 0x01, 0x01, 0x01, 0x58, 0x0F, 0x09, 0xF7 }));
    EXPECT_EQ (DeviceProbe::bytesOf (RhythmSample::endMessage()),
               (Bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x64, 0x04, 0xF7 }));

    // The data messages unpack to the block with the zero fill of its last group.
    std::vector<juce::uint8> unpacked;
    for (int index = 0; index < sizes.messageCount; ++index)
    {
        const auto message = RhythmSample::dataMessage (block, index);
        const auto bytes = DeviceProbe::bytesOf (message);
        // A full message is 7 header bytes, 192 packed bytes and F7, 200 in all. The last one
        // holds the 8 bytes left over from 525 × 192 = 100800, so 7 + 8 + 1 = 16.
        ASSERT_EQ (bytes.size(), index + 1 < sizes.messageCount ? 200u : 16u) << index;
        ASSERT_EQ (Bytes (bytes.begin(), bytes.begin() + 7), (Bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x64, 0x03 }));
        // Every byte between F0 and F7 must have its top bit clear, or MIDI would take it for a
        // status byte.
        for (size_t k = 1; k + 1 < bytes.size(); ++k)
            ASSERT_LE (bytes[k], 0x7F);
        // Undoes the packing: bit 6 of a group's eighth byte is the top bit of its first byte, bit
        // 0 that of its seventh. The bound g + 8 < size keeps F7 out of the last group.
        for (size_t g = 7; g + 8 < bytes.size(); g += 8)
            for (size_t k = 0; k < 7; ++k)
                unpacked.push_back ((juce::uint8) (bytes[g + k] | (((bytes[g + 7] >> (6 - k)) & 1) << 7)));
    }

    ASSERT_EQ (unpacked.size(), (size_t) sizes.padded);
    const auto* raw = static_cast<const juce::uint8*> (block.getData());
    EXPECT_TRUE (std::equal (raw, raw + block.getSize(), unpacked.begin()));
    // 88207 - 88204 leaves three bytes of fill, and they must be zero.
    EXPECT_EQ (std::vector<juce::uint8> (unpacked.end() - 3, unpacked.end()), std::vector<juce::uint8> (3, 0));
}

TEST (RhythmSampleConversion, TopBitsTravelInTheEighthByteOfEachGroup)
{
    juce::MemoryBlock block;
    // The first, third and sixth bytes have their top bit set. These become bits 6, 4 and 1 of the
    // eighth byte: 0x40 + 0x10 + 0x02 = 0x52.
    const juce::uint8 seven[] = { 0x81, 0x02, 0xFF, 0x00, 0x7F, 0x80, 0x10 };
    block.append (seven, sizeof (seven));
    EXPECT_EQ (
        DeviceProbe::bytesOf (RhythmSample::dataMessage (block, 0)),
        (Bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x64, 0x03, 0x01, 0x02, 0x7F, 0x00, 0x7F, 0x00, 0x10, 0x52, 0xF7 }));
}

TEST (RhythmSampleConversion, PageRequestsAreFramedAsTheInstrumentReadsThem)
{
    EXPECT_EQ (DeviceProbe::bytesOf (RhythmSample::optimiseMessage()),
               (Bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x19, 0x01, 0xF7 }));
    EXPECT_EQ (DeviceProbe::bytesOf (RhythmSample::deleteMessage ({ 0, 5, 63 })),
               (Bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x1B, 0x01, 0x00, 0x05, 0x3F, 0xF7 }));
    // An empty list still gives a complete message, only without slots. It is not the same as
    // deleting all, which is asked for with 0x7F in the slot's place.
    EXPECT_EQ (DeviceProbe::bytesOf (RhythmSample::deleteMessage ({})),
               (Bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x1B, 0x01, 0xF7 }));
    EXPECT_EQ (DeviceProbe::bytesOf (RhythmSample::deleteAllMessage()),
               (Bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x1B, 0x01, 0x7F, 0xF7 }));

    // Only the first four bytes are overwritten. The fifth, 9, and the sixth, 0x64, must survive,
    // so the caller has to leave room for the header at the front of the array.
    juce::Array<juce::uint8> body { 9, 9, 9, 9, 9, 0x64 };
    writeRhythmSysExHeader (body);
    EXPECT_EQ (body, (juce::Array<juce::uint8> { 0x00, 0x51, 0x56, 0x66, 9, 0x64 }));
}

TEST (RhythmSampleConversion, RepliesAreReadOnlyWhenLongEnoughAndSlotsOutsideTheTableAreDropped)
{
    using Kind = RhythmSample::Reply::Kind;
    const auto reply = [] (std::initializer_list<int> bytes) { return SimulatedRhythmSamples::reply (bytes); };
    // Takes a whole message including F0 and F7 and strips both, because createSysExMessage adds
    // its own. The list must therefore hold at least those two bytes. It is used for headers that
    // are meant to be wrong.
    const auto raw = [] (Bytes bytes)
    {
        std::vector<juce::uint8> data (bytes.begin(), bytes.end());
        return juce::MidiMessage::createSysExMessage (data.data() + 1, (int) data.size() - 2);
    };

    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        bool read;
        Kind kind;
        int code, blocks, slot;
    };
    // A block count arrives as two 7-bit halves, high one first: 0x01 0x70 is 1 × 128 + 112 = 240.
    // Slots run from 0 to 63, so 64 is reported as -1 while the rest of the reply is still read.
    // Deletion alone also lets 0x7F through, meaning all. In rows that are not read, the kind and
    // numbers are placeholders and are not compared.
    const Case cases[] = {
        { "ready", reply ({ 0x64, 0x02 }), true, Kind::ready, 0, 0, -1 },
        { "done", reply ({ 0x64, 0x05 }), true, Kind::done, 0, 0, -1 },
        { "error 2", reply ({ 0x64, 0x06, 0x02 }), true, Kind::error, 2, 0, -1 },
        { "error without its code", reply ({ 0x64, 0x06 }), false, Kind::error, 0, 0, -1 },
        { "sample type alone", reply ({ 0x64 }), false, Kind::ready, 0, 0, -1 },
        { "slot table", SimulatedRhythmSamples::slotTable (120, { true }), true, Kind::slotTable, 0, 0, -1 },
        { "optimise progress", reply ({ 0x19, 0x02, 0x01, 0x70, 0x05 }), true, Kind::optimiseProgress, 0, 240, 5 },
        { "progress on slot 64", reply ({ 0x19, 0x02, 0x00, 0x10, 0x40 }), true, Kind::optimiseProgress, 0, 16, -1 },
        { "progress without its slot", reply ({ 0x19, 0x02, 0x01, 0x70 }), false, Kind::ready, 0, 0, -1 },
        { "optimise complete", reply ({ 0x19, 0x03 }), true, Kind::optimiseComplete, 0, 0, -1 },
        { "deleted slot 63", reply ({ 0x1B, 0x02, 0x3F }), true, Kind::deleted, 0, 0, 63 },
        { "deleted all", reply ({ 0x1B, 0x02, 0x7F }), true, Kind::deleted, 0, 0, 0x7F },
        { "deleted slot 64", reply ({ 0x1B, 0x02, 0x40 }), true, Kind::deleted, 0, 0, -1 },
        { "delete reply without slot", reply ({ 0x1B, 0x02 }), false, Kind::ready, 0, 0, -1 },
        { "another model", raw ({ 0xF0, 0x00, 0x51, 0x56, 0x78, 0x64, 0x02, 0xF7 }), false, Kind::ready, 0, 0, -1 },
        { "another maker", raw ({ 0xF0, 0x00, 0x20, 0x56, 0x66, 0x64, 0x02, 0xF7 }), false, Kind::ready, 0, 0, -1 },
        { "header only", raw ({ 0xF0, 0x00, 0x51, 0x56, 0x66, 0xF7 }), false, Kind::ready, 0, 0, -1 },
        { "a control change", juce::MidiMessage::controllerEvent (1, 0x64, 2), false, Kind::ready, 0, 0, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto parsed = RhythmSample::parseReply (c.message);
        // Must be an ASSERT: going on after a mismatch would dereference an empty result below.
        ASSERT_EQ (parsed.has_value(), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ (parsed->kind, c.kind);
        EXPECT_EQ (parsed->code, c.code);
        EXPECT_EQ (parsed->blocks, c.blocks);
        EXPECT_EQ (parsed->slot, c.slot);
    }
}

TEST (WavFileFilter, AcceptsOnlyWhatTheInstrumentCanTakeTestedInOrder)
{
    // Takes a name not yet in use, so files from another run cannot mix with these.
    const auto folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("wavfilter", "");
    ASSERT_TRUE (folder.createDirectory());
    const auto withFile = [&] (const juce::String& name, const AudioFiles::Shape& shape)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (AudioFiles::write (file, shape)) << name;
        return file;
    };
    // Makes a valid WAV of an exact size: the stream opens the existing file without clearing it,
    // and one byte written at size - 1 stretches it to size. Only the length then separates the
    // two size cases, 5,242,880 bytes and one more.
    const auto padded = [&] (const juce::String& name, juce::int64 size)
    {
        auto file = withFile (name, { 44100.0, 1, 16, 1000 });
        juce::FileOutputStream out (file);
        out.setPosition (size - 1);
        out.writeByte (0);
        out.flush();
        return file;
    };

    struct Case
    {
        const char* name;
        juce::File file;
        bool suitable;
    };
    // A folder with a .wav name, so that a filter looking at the extension alone would let it
    // through.
    const auto sub = folder.getChildFile ("sounds.wav");
    sub.createDirectory();
    juce::File junk = folder.getChildFile ("junk.wav");
    junk.replaceWithText ("not audio at all");

    // The files are written while this table is built, so they all exist before the filter runs.
    // Most refused rows break a single rule: the mp3 and extensionless files, for instance, have
    // the same shape as an acceptable WAV.
    const Case cases[] = {
        { "a folder named like a file", sub, false },
        { "a missing file", folder.getChildFile ("missing.wav"), false },
        { "0x500000 bytes", padded ("largest.wav", 0x500000), true },
        { "0x500001 bytes", padded ("toolarge.wav", 0x500001), false },
        { "capital extension", withFile ("LOUD.WAV", { 44100.0, 2, 24, 100 }), true },
        { "aif", withFile ("a.aif", { 48000.0, 1, 16, 100 }), true },
        { "AIFF", withFile ("a.AIFF", { 96000.0, 2, 24, 100 }), true },
        { "32-bit", withFile ("float.wav", { 44100.0, 2, 32, 100 }), true },
        { "mp3 name", withFile ("a.mp3", { 44100.0, 1, 16, 100 }), false },
        { "no extension", withFile ("plain", { 44100.0, 1, 16, 100 }), false },
        { "8 bits", withFile ("eight.wav", { 44100.0, 1, 8, 100 }), false },
        { "three channels", withFile ("three.wav", { 44100.0, 3, 16, 100 }), false },
        { "22,050 Hz", withFile ("low.wav", { 22050.0, 1, 16, 100 }), false },
        { "not audio", junk, false },
    };

    const WavFileFilter filter;
    for (const auto& c : cases)
        EXPECT_EQ (filter.isFileSuitable (c.file), c.suitable) << c.name;
    EXPECT_FALSE (filter.isDirectorySuitable (folder));
    EXPECT_EQ (filter.getDescription(), ".Wav Filter");

    // Reached even when rows fail, because EXPECT does not end the test. The one ASSERT above
    // comes before there is anything to delete.
    folder.deleteRecursively();
}
