#pragma once

// The Wendra and Tovin synthesizer 2.0 preset pages inside their frames, as the preset tests reach
// them: the pages themselves, a drop onto them, and the information window a move opens.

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

/** The information window open over the editor, or nullptr. */
inline QVT_Info_Popup* openWindow (popup_test::EditorStandIn& editor)
{
    for (int i = editor.overlay.getNumChildComponents(); --i >= 0;)
        if (auto* popup = dynamic_cast<QVT_Info_Popup*> (editor.overlay.getChildComponent (i)))
            return popup;
    return nullptr;
}
