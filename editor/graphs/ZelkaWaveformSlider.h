#pragma once

#include "editor/graphs/WaveformSelectorSlider.h"

/** The waveform knob of the Zelka oscillator pages and the Zelka 8 LFO pages: the drawing shows
    a wavetable bank whose bank and modification the page sets; the value shows as a number while
    the knob is pressed. */
class ZelkaWaveformSlider : public WaveformSelectorSlider
{
public:
    explicit ZelkaWaveformSlider (int waveNumber);

    /** Sets the value with the notification, shows it and draws it. */
    void setValueAndShape (double value, juce::NotificationType notification);

    /** Stores the wave number, applies the stored modification again, then gives the drawer
        `drawerMode` and the wave number as its shape. */
    void setWaveform (int newWaveNumber, int drawerMode);

    /** Modifies the drawn bank by `amount` (clamped to 0..32 by the drawer); ignored, and not
        stored, while the wave number is not a bank (36 or more). */
    void setWaveMod (int amount);

    /** The labels take the right half of their band. */
    void placeLabelBeside() { placeLabelsToSide(); }

    int getWaveModAmount() const { return waveModAmount; }

private:
    juce::String valueText() const override;
    juce::Rectangle<int> sideLabelBand (juce::Rectangle<int> band) const override;

    int waveModAmount = 0;
};
