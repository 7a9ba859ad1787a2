#include "core/audio/QVT_Audio_Activity_Monitor.h"

#include "core/trees/QVT_Tree_Ids.h"

QVT_Audio_Activity_Monitor::QVT_Audio_Activity_Monitor (juce::ValueTree managerTree,
                                                        QVT_Audio_Device_Manager* audioToUse,
                                                        const juce::XmlElement* savedSettings)
    : devices (managerTree.getChildWithName (QVT_Tree_Ids::device))
    , audio (audioToUse)
{
    jassert (audio != nullptr);
    audio->initialise (0, 2, savedSettings, false);
    devices.addListener (this);
    audio->closeAudioDevice();
}

QVT_Audio_Activity_Monitor::~QVT_Audio_Activity_Monitor() { devices.removeListener (this); }

// Only the device list counts: nodes deeper in a device tree gain and lose children while the
// instrument is connected, and must not switch the audio device.
void QVT_Audio_Activity_Monitor::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (parent != devices || parent.getNumChildren() != 1)
        return;

    const auto setup = audio->getAudioDeviceSetup();

    if (setup.outputDeviceName.isNotEmpty() || setup.inputDeviceName.isNotEmpty())
        audio->restartLastAudioDevice();
}

void QVT_Audio_Activity_Monitor::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent == devices && parent.getNumChildren() == 0)
        audio->closeAudioDevice();
}
