#include "frames/TovinWendraFrames.h"

#include "app/layout/TovinAppLayoutHelper.h"

// The device is handed to each frame again, as a weak reference, when the tab registers it.
TovinSynthSection::TovinSynthSection (MidiDevice&, juce::ValueTree tree)
    : OwnLookEditorFrame (EditorFrameModels::tovinSynth, std::move (tree))
{
}

TovinSynth2Section::TovinSynth2Section (MidiDevice&, juce::ValueTree tree)
    : SharedLookEditorFrame (EditorFrameModels::tovinSynth2, std::move (tree),
                             TovinAppLayoutHelper::getInstance()->tovinSynth2LookAndFeel)
{
}

WendraSection::WendraSection (MidiDevice&, juce::ValueTree tree)
    : SharedLookEditorFrame (EditorFrameModels::wendra, std::move (tree),
                             TovinAppLayoutHelper::getInstance()->wendraLookAndFeel)
{
}

TovinRhythmSection::TovinRhythmSection (juce::WeakReference<MidiDevice>, juce::ValueTree tree,
                                        QVT_Audio_Device_Manager& audio)
    : OwnLookEditorFrame (EditorFrameModels::tovinRhythm, std::move (tree))
    , audioDevices (audio)
{
}
