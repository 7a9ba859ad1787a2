#pragma once

#include "core/audio/QVT_Audio_Device_Manager.h"

#include <juce_data_structures/juce_data_structures.h>

/** Keeps the standalone application's audio device closed while no instrument is present: the
    first device tree to join the manager tree's `Device` child reopens the last audio device, and
    the removal of the last one closes it. Message thread only. */
class QVT_Audio_Activity_Monitor final : private juce::ValueTree::Listener
{
public:
    /** Opens the saved device (two outputs, no inputs; nothing else when it is gone), starts
        watching the tree's `Device` child and closes the device until an instrument arrives. */
    QVT_Audio_Activity_Monitor (juce::ValueTree managerTree, QVT_Audio_Device_Manager* audio,
                                const juce::XmlElement* savedSettings);
    ~QVT_Audio_Activity_Monitor() override;

private:
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    juce::ValueTree devices;
    QVT_Audio_Device_Manager* audio;

    JUCE_DECLARE_NON_COPYABLE (QVT_Audio_Activity_Monitor)
};
