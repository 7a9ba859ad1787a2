#pragma once

#include "editor/preset/PresetEditor.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/filter/ZelkaDravikFilterPage.h"
#include "pages/oscillator/ZelkaDravikOscPage.h"

/** The effects page: its effect-preset strip and whether the sound was edited since the loaded
    preset (then the strip shows that no preset is loaded). Small-layout views: "FX", "FX-1",
    "FX-2", "FX-3" on the 8-voice models, "Chorus" and "Delay" on the 5S. */
class ZelkaDravikFxPage : public ZelkaDravikViewedPage
{
public:
    ZelkaDravikFxPage (ZelkaDravikFrame& frame, int deviceIndex, int modelId, juce::ValueTree tree = {});

    /** Cleared when the instrument names its effect preset. */
    void setFxPresetEdited (bool edited) { presetEdited = edited; }
    bool isFxPresetEdited() const { return presetEdited; }

    PresetEditor& getPresetEditor() { return presetEditor; }

    void resized() override;

private:
    bool presetEdited = false;
    PresetEditor presetEditor;
};

using ZelkaFxSection = ZelkaDravikFxPage;
using DravikFxSection = ZelkaDravikFxPage;
using Dravik5SFxSection = ZelkaDravikFxPage;
using Zelka5SFxSection = ZelkaDravikFxPage;
