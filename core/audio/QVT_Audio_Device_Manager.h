#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

/** The device core's access to audio devices. The standalone application keeps one audio device
    (chosen in the audio settings dialog); inside a plug-in host the host owns the audio and every
    operation does nothing. */
class QVT_Audio_Device_Manager
{
public:
    virtual ~QVT_Audio_Device_Manager() = default;

    /** The framework's audio device manager; null inside a plug-in host. */
    virtual juce::AudioDeviceManager* getAudioDeviceManager() = 0;

    /** The current audio settings as XML (may be null). */
    virtual std::unique_ptr<juce::XmlElement> createStateXml() = 0;

    /** Opens the saved device (or, with `selectDefaultDeviceOnFailure`, the default one when the
        saved one fails). A failure leaves no device open and is not reported. */
    virtual void initialise (int numInputChannels, int numOutputChannels, const juce::XmlElement* savedState,
                             bool selectDefaultDeviceOnFailure) = 0;

    virtual juce::AudioDeviceManager::AudioDeviceSetup getAudioDeviceSetup() = 0;

    /** Reopens the device that `closeAudioDevice` closed. */
    virtual void restartLastAudioDevice() = 0;
    virtual void closeAudioDevice() = 0;

    virtual void addAudioCallback (juce::AudioIODeviceCallback* callback) = 0;
    virtual void removeAudioCallback (juce::AudioIODeviceCallback* callback) = 0;

    /** Told (on the message thread) whenever the audio set-up changes. */
    virtual void addChangeListener (juce::ChangeListener* listener) = 0;
    virtual void removeChangeListener (juce::ChangeListener* listener) = 0;
};
