#pragma once

// The Wendra and Tovin synthesizer 2.0 preset pages inside their frames, as the preset tests reach
// them: the pages themselves and a drop onto them.

#include "app/popups/PopupTestSupport.h"
#include "app/popups/QVT_Info_Popup.h"
#include "presets/tovin_synth2/TovinSynth2PresetSection.h"
#include "presets/wendra/WendraPresetSection.h"
#include "support/gui/TovinWendraFrameRig.h"

inline WendraPresetSection& wendraPage (TovinWendraFrameRig::WendraRig& rig)
{
    return rig.frame->get<WendraPresetSection> (TovinWendraFrame::Control::presetPage);
}

inline TovinSynth2PresetSection& synth2Page (TovinWendraFrameRig::TovinSynth2Rig& rig)
{
    return rig.frame->get<TovinSynth2PresetSection> (TovinWendraFrame::Control::presetPage);
}

/** `source` dropped on `target`, as a drag from `source` ends. */
template <typename Target>
void drop (Target& target, juce::Component& source)
{
    target.itemDropped (juce::DragAndDropTarget::SourceDetails (source.getName(), &source, {}));
}
