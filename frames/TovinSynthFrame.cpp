#include "frames/TovinSynthFrame.h"

// The device is handed to the frame again, as a weak reference, when the tab registers it.
TovinSynthSection::TovinSynthSection (MidiDevice&, juce::ValueTree tree)
    : OwnLookEditorFrame (EditorFrameModels::tovinSynth, std::move (tree))
{
}
