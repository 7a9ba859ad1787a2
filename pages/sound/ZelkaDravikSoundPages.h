#pragma once

#include "editor/preset/PresetEditor.h"
#include "pages/ZelkaDravikPage.h"

/** The oscillator and filter pages of the four Zelka and Dravik editors. */
class ZelkaDravikOscPage : public ZelkaDravikPage
{
public:
    ZelkaDravikOscPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree = {})
        : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "Oscillators")
    {
    }
};

class ZelkaDravikFilterPage : public ZelkaDravikPage
{
public:
    ZelkaDravikFilterPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree = {})
        : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "Filter")
    {
    }
};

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

using ZelkaOscSection = ZelkaDravikOscPage;
using DravikOscSection = ZelkaDravikOscPage;
using Dravik5SOscSection = ZelkaDravikOscPage;
using Zelka5SOscSection = ZelkaDravikOscPage;
using ZelkaFilterSection = ZelkaDravikFilterPage;
using DravikFilterSection = ZelkaDravikFilterPage;
using Dravik5SFilterSection = ZelkaDravikFilterPage;
using Zelka5SFilterSection = ZelkaDravikFilterPage;
using ZelkaFxSection = ZelkaDravikFxPage;
using DravikFxSection = ZelkaDravikFxPage;
using Dravik5SFxSection = ZelkaDravikFxPage;
using Zelka5SFxSection = ZelkaDravikFxPage;
