#pragma once

#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "frames/EditorFrameModels.h"

/** The first Tovin synthesizer's frame draws with a look-and-feel of its own. */
class TovinSynthSection : public OwnLookEditorFrame<TovinLookAndFeel>
{
public:
    TovinSynthSection (MidiDevice& device, juce::ValueTree tree);
};
