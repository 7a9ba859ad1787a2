#pragma once

#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "frames/EditorFrameModels.h"

class QVT_Audio_Device_Manager;

/** The rhythm machine's frame owns its look-and-feel and keeps the audio devices, which its
    sample pages use. */
class TovinRhythmSection : public OwnLookEditorFrame<TovinRhythmLookAndFeel>
{
public:
    TovinRhythmSection (juce::WeakReference<MidiDevice> device, juce::ValueTree tree,
                        QVT_Audio_Device_Manager& audioDevices);

    QVT_Audio_Device_Manager& getAudioDevices() const { return audioDevices; }

private:
    QVT_Audio_Device_Manager& audioDevices;
};
