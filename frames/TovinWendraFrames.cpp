#include "frames/TovinWendraFrames.h"

#include "app/layout/TovinAppLayoutHelper.h"

// The device is handed to each frame again, as a weak reference, when the tab registers it.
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
