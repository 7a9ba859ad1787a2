#pragma once

#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "frames/EditorFrameModels.h"

class QVT_Audio_Device_Manager;

/** The first Tovin synthesizer's frame draws with a look-and-feel of its own. */
class TovinSynthSection : public OwnLookEditorFrame<TovinLookAndFeel>
{
public:
    TovinSynthSection (MidiDevice& device, juce::ValueTree tree);
};

/** The Tovin synthesizer 2.0 and Wendra frames draw with their family's member of the layout
    singleton. */
class TovinSynth2Section : public SharedLookEditorFrame
{
public:
    TovinSynth2Section (MidiDevice& device, juce::ValueTree tree);
};

class WendraSection : public SharedLookEditorFrame
{
public:
    WendraSection (MidiDevice& device, juce::ValueTree tree);
};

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
