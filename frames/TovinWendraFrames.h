#pragma once

#include "frames/EditorFrameModels.h"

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
