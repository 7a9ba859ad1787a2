#pragma once

#include "pages/tovin_synth/TovinSynthPage.h"
#include "presets/device/PresetListenerList.h"

/** The preset page of the first Tovin synthesizer. For now it only tells its listeners (the live
    page) the current preset; it lies over the whole frame without covering anything, so the
    frame's pages stay usable beneath it. */
class TovinSynthPresetSection : public TovinSynthPage
{
public:
    /** Hears every change of the current preset, from the instrument or from the page. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void presetChanged (int presetNumber) = 0;
    };

    TovinSynthPresetSection (TovinSynthSection& frame, int deviceNumber);
    ~TovinSynthPresetSection() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Tells every listener, the last registered first. */
    void notifyPresetChanged (int presetNumber);

    void setUiVal (const juce::MidiMessage&, int) override {}
    void paint (juce::Graphics&) override {}

private:
    PresetListenerList<Listener> listeners;
};
