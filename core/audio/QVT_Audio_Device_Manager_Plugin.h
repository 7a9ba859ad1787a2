#pragma once

#include "core/audio/QVT_Audio_Device_Manager.h"

/** Audio inside a plug-in host: the host owns the audio, so there is nothing to open, close or
    listen to. Its state is an empty element named "Blank". */
class QVT_Audio_Device_Manager_Plugin final : public QVT_Audio_Device_Manager
{
public:
    juce::AudioDeviceManager* getAudioDeviceManager() override { return nullptr; }
    std::unique_ptr<juce::XmlElement> createStateXml() override { return std::make_unique<juce::XmlElement> ("Blank"); }
    void initialise (int, int, const juce::XmlElement*, bool) override {}
    juce::AudioDeviceManager::AudioDeviceSetup getAudioDeviceSetup() override { return {}; }
    void restartLastAudioDevice() override {}
    void closeAudioDevice() override {}
    void addAudioCallback (juce::AudioIODeviceCallback*) override {}
    void removeAudioCallback (juce::AudioIODeviceCallback*) override {}
    void addChangeListener (juce::ChangeListener*) override {}
    void removeChangeListener (juce::ChangeListener*) override {}
};
