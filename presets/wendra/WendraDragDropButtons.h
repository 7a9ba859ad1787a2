#pragma once

#include "presets/tovin_wendra/DragDropBankButton.h"
#include "presets/tovin_wendra/DragDropPresetButton.h"

/** The Wendra's orange accent. */
inline constexpr PresetButtonAccent wendraButtonAccent { 0xfff47b20 };

/** A patch or sequence slot of the Wendra's preset page. */
class WendraDragDropPresetButton : public DragDropPresetButton<WendraDragDropPresetButton>
{
public:
    WendraDragDropPresetButton (int index, const juce::String& name, PresetDragOwner& owner)
        : DragDropPresetButton (index, name, owner, wendraButtonAccent)
    {
    }
};

/** A patch or sequence bank of the Wendra's preset page. */
class WendraDragDropBankButton : public DragDropBankButton<WendraDragDropBankButton>
{
public:
    WendraDragDropBankButton (const juce::String& text, PresetDragOwner& owner)
        : DragDropBankButton (text, owner, wendraButtonAccent)
    {
    }
};
