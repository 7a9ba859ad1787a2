#include "core/audio/QVT_Audio_Device_Manager_App.h"

QVT_Audio_Device_Manager_App::QVT_Audio_Device_Manager_App (std::unique_ptr<juce::AudioIODeviceType> onlyDeviceType)
{
    // A type added before the first scan keeps the framework from adding the platform's own.
    if (onlyDeviceType != nullptr)
        manager.addAudioDeviceType (std::move (onlyDeviceType));
}

void QVT_Audio_Device_Manager_App::initialise (int numInputChannels, int numOutputChannels,
                                               const juce::XmlElement* savedState, bool selectDefaultDeviceOnFailure)
{
    const auto error =
        manager.initialise (numInputChannels, numOutputChannels, savedState, selectDefaultDeviceOnFailure);

    // A saved device that has gone is normal (the user unplugged it); the application carries on
    // without audio until one is chosen again.
    if (error.isNotEmpty())
        juce::Logger::writeToLog ("[QVT_Audio_Device_Manager_App] No audio device opened: " + error);
}
