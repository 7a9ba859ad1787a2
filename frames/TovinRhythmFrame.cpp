#include "frames/TovinRhythmFrame.h"

TovinRhythmSection::TovinRhythmSection (juce::WeakReference<MidiDevice>, juce::ValueTree tree,
                                        QVT_Audio_Device_Manager& audio)
    : OwnLookEditorFrame (EditorFrameModels::tovinRhythm, std::move (tree))
    , audioDevices (audio)
{
}
