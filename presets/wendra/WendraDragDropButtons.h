#pragma once

#include "presets/tovin_wendra/DragDropBankButton.h"
#include "presets/tovin_wendra/DragDropPresetButton.h"

/** The Wendra's orange accent, and the shade of it its look gives text. */
inline constexpr PresetButtonAccent wendraButtonAccent { 0xfff47b20, 0xfff58d3e };

/** A patch or sequence slot of the Wendra's preset page. */
class WendraDragDropPresetButton : public DragDropPresetButton<WendraDragDropPresetButton>
{
public:
    WendraDragDropPresetButton (int index, const juce::String& name, PresetDragOwner& dragOwner)
        : DragDropPresetButton (index, name, dragOwner, wendraButtonAccent)
    {
    }
};

/** A patch or sequence bank of the Wendra's preset page. */
class WendraDragDropBankButton : public DragDropBankButton<WendraDragDropBankButton>
{
public:
    WendraDragDropBankButton (const juce::String& text, PresetDragOwner& dragOwner)
        : DragDropBankButton (text, dragOwner, wendraButtonAccent)
    {
    }
};
