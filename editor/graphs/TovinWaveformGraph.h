#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

/** The waveform of the audio file the rhythm machine's sample page is about to upload: the first
    channel, in white, 2 pixels inside the bounds, filling in as the framework's "thumb cache"
    thread reads the file. It only draws. */
class TovinWaveformGraph : public juce::Component, public juce::ChangeListener
{
public:
    TovinWaveformGraph();
    ~TovinWaveformGraph() override;

    /** Shows the whole of `file`; a file no registered format reads leaves the graph empty. The
        cache knows a file by its path and modification time, so a sample rewritten under the same
        name shows what will be uploaded, not the picture of the old one. */
    void setFile (const juce::File& file);

    double getEndTime() const { return endTime; }
    const juce::AudioThumbnail& getThumbnail() const { return thumbnail; }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { repaint(); }
    void paint (juce::Graphics&) override;

    static constexpr int cachedThumbnails = 5;
    static constexpr int samplesPerThumbnailSample = 512;

private:
    juce::AudioFormatManager formatManager;
    juce::AudioThumbnailCache thumbnailCache { cachedThumbnails };
    juce::AudioThumbnail thumbnail { samplesPerThumbnailSample, formatManager, thumbnailCache };
    double startTime = 0.0;
    double endTime = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinWaveformGraph)
};
