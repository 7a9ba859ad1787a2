#pragma once

#include "core/audio/QVT_Audio_Device_Manager.h"

/** The standalone application's audio: a framework audio device manager that this object owns. */
class QVT_Audio_Device_Manager_App final : public QVT_Audio_Device_Manager
{
public:
    /** With a device type, the manager offers only that type (tests run without a sound card);
        without one, it offers the platform's types. */
    explicit QVT_Audio_Device_Manager_App (std::unique_ptr<juce::AudioIODeviceType> onlyDeviceType = nullptr);
    ~QVT_Audio_Device_Manager_App() override = default;

    juce::AudioDeviceManager* getAudioDeviceManager() override { return &manager; }
    std::unique_ptr<juce::XmlElement> createStateXml() override { return manager.createStateXml(); }
    void initialise (int numInputChannels, int numOutputChannels, const juce::XmlElement* savedState,
                     bool selectDefaultDeviceOnFailure) override;
    juce::AudioDeviceManager::AudioDeviceSetup getAudioDeviceSetup() override { return manager.getAudioDeviceSetup(); }
    void restartLastAudioDevice() override { manager.restartLastAudioDevice(); }
    void closeAudioDevice() override { manager.closeAudioDevice(); }
    void addAudioCallback (juce::AudioIODeviceCallback* callback) override { manager.addAudioCallback (callback); }
    void removeAudioCallback (juce::AudioIODeviceCallback* callback) override
    {
        manager.removeAudioCallback (callback);
    }
    void addChangeListener (juce::ChangeListener* listener) override { manager.addChangeListener (listener); }
    void removeChangeListener (juce::ChangeListener* listener) override { manager.removeChangeListener (listener); }

private:
    juce::AudioDeviceManager manager;

    JUCE_DECLARE_NON_COPYABLE (QVT_Audio_Device_Manager_App)
};
