#pragma once

#include "core/handle/MidiDevice.h"
#include "rhythm/TovinRhythmPage.h"

/** The animation page ("ANIM", shown over the pattern page): four lanes that send with code 64 and
    read the state object's lane blocks through the instrument's handle, which the frame hands on
    with every device change. Its lanes come with the animation pages. */
class TovinRhythmAnimSection : public TovinRhythmPage
{
public:
    explicit TovinRhythmAnimSection (TovinRhythmSection& frame)
        : TovinRhythmPage (frame)
    {
    }

    void setMidiDevice (juce::WeakReference<MidiDevice> newDevice) { device = std::move (newDevice); }
    MidiDevice* getMidiDevice() const { return device.get(); }

private:
    juce::WeakReference<MidiDevice> device;
};
