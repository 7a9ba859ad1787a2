#pragma once

#include "editor/graphs/PictureWaveformSlider.h"

/** The wave knob of the Tovin synthesizer 2.0 oscillator page: the picture of bank b (from 0)
    and value v is "ts2_WF" b + 1, v + 1 "_png", stretched to the circle. */
class TovinSynth2WaveformSlider : public PictureWaveformSlider
{
public:
    explicit TovinSynth2WaveformSlider (int waveBank);

    /** The bank whose pictures show; repaints. */
    void setWaveBank (int bank);
    int getWaveBank() const { return waveBank; }

    juce::String pictureName() const override;

private:
    int waveBank;
};
