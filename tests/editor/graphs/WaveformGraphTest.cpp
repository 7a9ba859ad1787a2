// The sample waveform graph on WAV and AIFF files made here: nothing drawn before a file or for
// one no format reads, the first channel of a stereo file only, and a file rewritten under its
// name showing its new content rather than the cached picture.

#include "GraphTestSupport.h"
#include "editor/graphs/TovinWaveformGraph.h"
#include "support/TemporaryRoot.h"
#include "support/gui/Pictures.h"

using namespace GraphTest;

namespace
{
/** Writes a 0.2 s, 44.1 kHz file: `first` full-scale square on channel 0 when true (silence
    otherwise), and the other way round on channel 1 of a stereo file. */
void writeSample (const juce::File& file, juce::AudioFormat& format, int channels, bool loudFirst, float level = 1.0f)
{
    constexpr int length = 8820;
    juce::AudioBuffer<float> buffer (channels, length);
    buffer.clear();
    for (int i = 0; i < length; ++i)
    {
        const auto square = (i / 50) % 2 == 0 ? level : -level;
        buffer.setSample (loudFirst ? 0 : channels - 1, i, square);
    }

    file.deleteFile();
    file.getParentDirectory().createDirectory();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::FileOutputStream (file), 44100.0, (unsigned) channels, 16, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (buffer, 0, length);
}

/** The rows of the picture that hold any drawn (opaque) pixel. */
int drawnRows (const juce::Image& picture)
{
    int rows = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt (x, y).getAlpha() > 0)
            {
                ++rows;
                break;
            }
    return rows;
}

juce::Image shown (TovinWaveformGraph& graph)
{
    EXPECT_TRUE (pumpMessagesUntil ([&] { return graph.getThumbnail().isFullyLoaded(); }));
    pumpPendingMessages();
    return snapshotOf (graph);
}

struct WaveformRig
{
    WaveformRig() { graph.setBounds (0, 0, 200, 84); }

    TemporaryRoot root;
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    TovinWaveformGraph graph;
};
} // namespace

TEST (WaveformGraph, NothingIsDrawnBeforeAFileOrForOneNoFormatReads)
{
    WaveformRig rig;
    EXPECT_EQ (drawnRows (snapshotOf (rig.graph)), 0);

    const auto text = rig.root.folder.getChildFile ("notes.wav");
    text.getParentDirectory().createDirectory();
    text.replaceWithText ("not a sample");
    rig.graph.setFile (text);
    EXPECT_EQ (rig.graph.getEndTime(), 0.0);
    pumpPendingMessages();
    EXPECT_EQ (drawnRows (snapshotOf (rig.graph)), 0);

    rig.graph.setFile (rig.root.folder.getChildFile ("missing.aif"));
    EXPECT_EQ (drawnRows (snapshotOf (rig.graph)), 0);
}

TEST (WaveformGraph, AStereoFileShowsItsFirstChannelInWhiteInsideTheMargin)
{
    WaveformRig rig;
    struct Case
    {
        const char* name;
        juce::AudioFormat& format;
        bool loudFirst;
        bool fills;
    };
    const Case cases[] = { { "left.wav", rig.wav, true, true },
                           { "right.wav", rig.wav, false, false },
                           { "left.aif", rig.aiff, true, true } };

    for (const auto& c : cases)
    {
        const auto file = rig.root.folder.getChildFile (c.name);
        writeSample (file, c.format, 2, c.loudFirst);
        rig.graph.setFile (file);
        EXPECT_NEAR (rig.graph.getEndTime(), 0.2, 1e-6) << c.name;

        const auto picture = shown (rig.graph);
        const auto rows = drawnRows (picture);
        if (c.fills)
        {
            EXPECT_EQ (rows, 80) << c.name << ": full scale fills the height less the margins";
            EXPECT_EQ (picture.getPixelAt (100, 40).withAlpha ((juce::uint8) 255), juce::Colours::white) << c.name;
        }
        else
            EXPECT_LE (rows, 2) << c.name << ": the silent first channel is a flat line";

        EXPECT_EQ (picture.getPixelAt (1, 40).getAlpha(), 0) << c.name << ": the margin stays clear";
        EXPECT_EQ (picture.getPixelAt (100, 1).getAlpha(), 0) << c.name;
    }
}

TEST (WaveformGraph, AFileRewrittenUnderItsNameShowsItsNewContent)
{
    WaveformRig rig;
    const auto file = rig.root.folder.getChildFile ("kick.wav");
    writeSample (file, rig.wav, 1, true, 1.0f);
    file.setLastModificationTime (juce::Time (2024, 0, 1, 12, 0));
    rig.graph.setFile (file);
    EXPECT_EQ (drawnRows (shown (rig.graph)), 80);

    writeSample (file, rig.wav, 1, true, 0.25f);
    file.setLastModificationTime (juce::Time (2024, 0, 1, 12, 5));
    rig.graph.setFile (file);
    EXPECT_LT (drawnRows (shown (rig.graph)), 30) << "a quarter of full scale, not the cached picture";
}
