#pragma once

#include "presets/tovin_wendra/DragDropBankButton.h"
#include "presets/tovin_wendra/DragDropPresetButton.h"

/** The Tovin synthesizer 2.0's blue accent, and the shade of it its look gives text. */
inline constexpr PresetButtonAccent tovinSynth2ButtonAccent { 0xff1b8ccc, 0xff50b2e8 };

/** A patch slot of the Tovin synthesizer 2.0's preset page; its number always has three digits. */
class TovinSynth2DragDropPresetButton : public DragDropPresetButton<TovinSynth2DragDropPresetButton>
{
public:
    TovinSynth2DragDropPresetButton (int index, const juce::String& name, PresetDragOwner& dragOwner)
        : DragDropPresetButton (index, name, dragOwner, tovinSynth2ButtonAccent)
    {
    }

    void setPresetNumber (int index) { DragDropPresetButton::setPresetNumber (index, 3); }
};

/** A patch bank of the Tovin synthesizer 2.0's preset page. */
class TovinSynth2DragDropBankButton : public DragDropBankButton<TovinSynth2DragDropBankButton>
{
public:
    TovinSynth2DragDropBankButton (const juce::String& text, PresetDragOwner& dragOwner)
        : DragDropBankButton (text, dragOwner, tovinSynth2ButtonAccent)
    {
    }
};
