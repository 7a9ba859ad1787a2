/*
 * Plays one loaded file through a transport that two buttons control. Clicks and loads ask the
 * transport to start or stop, and its change message later moves the state on to Playing or
 * Stopped. The audio callback shares only the transport, the atomic flag and the atomic gain with
 * the message thread.
 */
#include "library/AudioFilePlayer.h"

AudioFilePlayer::AudioFilePlayer()
{
    playButton.addListener (this);
    playButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    playButton.setEnabled (false);
    addAndMakeVisible (playButton);

    loopButton.setClickingTogglesState (true);
    loopButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    loopButton.addListener (this);
    addAndMakeVisible (loopButton);

    formatManager.registerBasicFormats();
    transportSource.addChangeListener (this);
}

AudioFilePlayer::~AudioFilePlayer()
{
    // The transport lets go of the source while readerSource, which owns it, still exists.
    transportSource.removeChangeListener (this);
    transportSource.setSource (nullptr);
}

void AudioFilePlayer::loadFile (const juce::File& file)
{
    if (!file.existsAsFile())
        return;

    if (auto* reader = formatManager.createReaderFor (file))
    {
        const auto rate = reader->sampleRate;
        // The source takes ownership of the reader (true) and deletes it with itself.
        auto newSource = std::make_unique<juce::AudioFormatReaderSource> (reader, true);
        // A read-ahead size of 0 and no thread mean that the file is decoded inside the audio
        // callback.
        transportSource.setSource (newSource.get(), 0, nullptr, rate);
        playButton.setEnabled (true);
        readerSource = std::move (newSource); // the old source goes after the transport let go of it
        hasSource = true;
    }

    // Started also while a start is pending: switching the source stopped the transport, and a
    // pending start would otherwise find it stopped and leave the new file silent.
    applyLooping();
    state = Starting;
    playButton.setButtonText ("Stop");
    transportSource.start();
}

void AudioFilePlayer::changeState (State newState)
{
    // A repeated state does nothing, which is why loadFile sets Starting and starts the transport
    // itself.
    if (newState == state)
        return;

    state = newState;
    switch (state)
    {
        case Stopped:
            playButton.setEnabled (true);
            // Rewinds after a stop as well as at the file's end, so the next Play begins at the
            // start.
            transportSource.setPosition (0.0);
            playButton.setButtonText ("Play");
            break;
        case Starting:
            playButton.setButtonText ("Stop");
            transportSource.start();
            break;
        case Playing:
            break;
        case Stopping:
            // Stopped follows when the transport's change message arrives.
            transportSource.stop();
            break;
    }
}

void AudioFilePlayer::stopIfPlaying()
{
    if (state == Playing)
        changeState (Stopping);
}

void AudioFilePlayer::setGain (float newGain)
{
    if (newGain >= 0.0f && newGain <= 1.0f)
        gain = newGain;
}

void AudioFilePlayer::applyLooping()
{
    // Before the first load the choice lives only in the button; loadFile applies it to the new
    // source.
    if (readerSource != nullptr)
        readerSource->setLooping (loopButton.getToggleState());
}

void AudioFilePlayer::buttonClicked (juce::Button* button)
{
    applyLooping();
    if (button == &playButton)
        changeState (state == Starting || state == Playing ? Stopping : Starting);
}

void AudioFilePlayer::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &transportSource)
        return;

    // Playing needs no further action and is set directly, while Stopped goes through changeState
    // for the rewind and the button text.
    if (transportSource.isPlaying())
        state = Playing;
    else
        changeState (Stopped);
}

void AudioFilePlayer::prepareToPlay (int samplesPerBlockExpected, double sampleRate)
{
    transportSource.prepareToPlay (samplesPerBlockExpected, sampleRate);
}

void AudioFilePlayer::releaseResources() { transportSource.releaseResources(); }

void AudioFilePlayer::getNextAudioBlock (const juce::AudioSourceChannelInfo& block)
{
    if (!hasSource)
    {
        block.clearActiveBufferRegion();
        return;
    }

    transportSource.getNextAudioBlock (block);
    block.buffer->applyGain (gain.load());
}

void AudioFilePlayer::resized()
{
    // At a width of 103, half rounds to 52 while Loop starts at 51, so the buttons overlap by one
    // pixel and still reach the right edge.
    const int half = juce::roundToInt (getWidth() * 0.5);
    playButton.setBounds (0, 0, half, getHeight());
    loopButton.setBounds ((int) (getWidth() * 0.5), 0, half, getHeight());
}
