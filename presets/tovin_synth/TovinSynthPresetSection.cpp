#include "presets/tovin_synth/TovinSynthPresetSection.h"

#include "frames/device/TovinSynthRouting.h"

TovinSynthPresetSection::TovinSynthPresetSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::presetBit, "TovinSynthPresetSection")
{
    setInterceptsMouseClicks (false, true);
}

TovinSynthPresetSection::~TovinSynthPresetSection() = default;

void TovinSynthPresetSection::notifyPresetChanged (int presetNumber)
{
    listeners.call ([presetNumber] (Listener& listener) { listener.presetChanged (presetNumber); });
}
