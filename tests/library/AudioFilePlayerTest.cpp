// The preview player driven as the audio device drives it: blocks rendered through
// getNextAudioBlock, the transport's change messages on the message thread.

#include "library/AudioFilePlayer.h"
#include "support/MessagePump.h"
#include "support/gui/AudioFiles.h"

#include <gtest/gtest.h>

namespace
{
// Plays short files of constant level through the player and measures the peak of the blocks it
// renders. The test stands in for the audio device: the file advances only when render is called,
// while state changes reach the player through messages, so a test renders first and then pumps
// until the expected state is reached.
constexpr int blockSize = 256;

struct PlayerRig
{
    PlayerRig() { player.prepareToPlay (blockSize, 44100.0); }
    ~PlayerRig() { player.releaseResources(); }

    /** The peak of the next block. */
    float render()
    {
        juce::AudioBuffer<float> out (2, blockSize);
        // Keeps uninitialised memory out of the peak if the player writes nothing.
        out.clear();
        player.getNextAudioBlock (juce::AudioSourceChannelInfo (out));
        return out.getMagnitude (0, blockSize);
    }

    bool reaches (AudioFilePlayer::State state)
    {
        return pumpMessagesUntil ([&] { return player.getState() == state; });
    }

    AudioFilePlayer player;
};

// The same value for every sample, so a block's peak is 0.5 times the gain wherever in the file it
// lies.
float level (int, int) { return 0.5f; }
} // namespace

TEST (AudioFilePlayer, LoadingPlaysTheFileAtTheGainAndItEndsByItselfUnlessLooped)
{
    AudioFiles::TemporaryAudioFile wav ({ 44100.0, 1, 16, 2000 }, ".wav", level);
    PlayerRig rig;
    EXPECT_FALSE (rig.player.getPlayButton().isEnabled());
    EXPECT_EQ (rig.render(), 0.0f) << "nothing loaded";

    rig.player.loadFile (wav.file);
    EXPECT_EQ (rig.player.getState(), AudioFilePlayer::Starting);
    EXPECT_EQ (rig.player.getPlayButton().getButtonText(), "Stop");
    ASSERT_TRUE (rig.reaches (AudioFilePlayer::Playing));

    rig.render();
    EXPECT_NEAR (rig.render(), 0.5f * 0.7f, 0.01f);
    rig.player.setGain (0.25f);
    // The very next block must already peak at 0.125; a fade down from 0.35 would fail.
    EXPECT_NEAR (rig.render(), 0.5f * 0.25f, 0.01f);

    // Looping: far past the end it still plays.
    rig.player.getLoopButton().triggerClick();
    // triggerClick only posts the click, so the button has not toggled until the messages are
    // pumped.
    ASSERT_TRUE (pumpPostedMessages());
    // 40 blocks of 256 are 10,240 samples, five times the 2000 in the file.
    for (int i = 0; i < 40; ++i)
        rig.render();
    // Lets a waiting stop notice through, which would otherwise go unseen by the check below.
    pumpPendingMessages();
    EXPECT_EQ (rig.player.getState(), AudioFilePlayer::Playing);

    // Not looping: the file ends, the player rewinds and offers "Play" again.
    rig.player.getLoopButton().triggerClick();
    ASSERT_TRUE (pumpPostedMessages());
    for (int i = 0; i < 40; ++i)
        rig.render();
    ASSERT_TRUE (rig.reaches (AudioFilePlayer::Stopped));
    EXPECT_EQ (rig.player.getPlayButton().getButtonText(), "Play");
    EXPECT_TRUE (rig.player.getPlayButton().isEnabled());
}

TEST (AudioFilePlayer, GainOutsideZeroToOneIsIgnored)
{
    // Run in order on one player, so a refused value leaves the gain of the case before it: -0.1
    // keeps 0.5 and is not clamped to 0. Both ends of the range are accepted.
    const std::pair<float, float> cases[] = {
        { 0.5f, 0.5f }, { -0.1f, 0.5f }, { 1.0f, 1.0f }, { 1.01f, 1.0f }, { 0.0f, 0.0f }
    };
    AudioFilePlayer player;
    EXPECT_EQ (player.getGain(), 0.7f);
    for (const auto& [set, expected] : cases)
    {
        player.setGain (set);
        EXPECT_EQ (player.getGain(), expected) << set;
    }
}

TEST (AudioFilePlayer, AnUnreadableFileKeepsWhatWasLoadedAndFoldersAreIgnored)
{
    AudioFiles::TemporaryAudioFile junk ({}, ".wav");
    junk.file.replaceWithText ("not audio");
    PlayerRig rig;

    rig.player.loadFile (junk.file.getParentDirectory());
    rig.player.loadFile (juce::File());
    EXPECT_EQ (rig.player.getState(), AudioFilePlayer::Stopped);

    rig.player.loadFile (junk.file);
    EXPECT_EQ (rig.player.getState(), AudioFilePlayer::Starting);
    EXPECT_EQ (rig.player.getPlayButton().getButtonText(), "Stop");
    EXPECT_FALSE (rig.player.getPlayButton().isEnabled());
    EXPECT_EQ (rig.render(), 0.0f);

    // A readable file after it plays from its start.
    AudioFiles::TemporaryAudioFile wav ({ 44100.0, 2, 24, 44100 }, ".wav", level);
    rig.player.loadFile (wav.file);
    ASSERT_TRUE (rig.reaches (AudioFilePlayer::Playing));
    rig.render();
    EXPECT_NEAR (rig.render(), 0.5f * 0.7f, 0.01f);
}
