#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** The sample page's preview: "Play" / "Stop" and "Loop" buttons, and the audio source that plays
    the loaded file through the framework's transport (which resamples it to the output's rate).
    Loading a file starts it from its beginning. The owner feeds it to an audio-source player on the
    output device; inside a plug-in host nothing runs that callback and the preview stays silent.

    Message thread, except the audio-source operations, which run on the audio device's thread. */
class AudioFilePlayer final : public juce::Component,
                              public juce::AudioSource,
                              private juce::ChangeListener,
                              private juce::Button::Listener
{
public:
    enum State
    {
        Stopped,
        Starting,
        Playing,
        Stopping
    };

    AudioFilePlayer();
    ~AudioFilePlayer() override;

    /** Loads an existing file (a folder, an empty or missing path is ignored) and starts it. A file
        no format reads keeps the previous one, which then plays from where it stands. */
    void loadFile (const juce::File& file);

    void changeState (State newState);
    void stopIfPlaying();
    State getState() const { return state; }

    /** The output gain, 0 to 1; other values are ignored. */
    void setGain (float newGain);
    float getGain() const { return gain.load(); }

    juce::TextButton& getPlayButton() { return playButton; }
    juce::TextButton& getLoopButton() { return loopButton; }

    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& block) override;

    void resized() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    void applyLooping();

    juce::TextButton playButton { "Play" };
    juce::TextButton loopButton { "Loop" };
    juce::AudioFormatManager formatManager;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::AudioTransportSource transportSource;
    std::atomic<bool> hasSource { false }; // read by the audio thread
    State state = Stopped;
    std::atomic<float> gain { 0.7f }; // written by the page, read by the audio thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioFilePlayer)
};
