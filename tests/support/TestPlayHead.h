#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A host's play head whose tempo and play state the test sets before each block. */
struct TestPlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> position;

    juce::Optional<PositionInfo> getPosition() const override { return position; }

    TestPlayHead& at (juce::Optional<double> bpm, bool playing = false)
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        position = info;
        return *this;
    }
};
