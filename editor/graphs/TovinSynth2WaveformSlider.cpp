/*
 * Names the picture to show from the bank and the knob's current value, so a bank change needs
 * only a repaint.
 */
#include "editor/graphs/TovinSynth2WaveformSlider.h"

TovinSynth2WaveformSlider::TovinSynth2WaveformSlider (int bank)
    : PictureWaveformSlider (standardLayout, juce::RectanglePlacement::stretchToFit)
    , waveBank (bank)
{
}

void TovinSynth2WaveformSlider::setWaveBank (int bank)
{
    waveBank = bank;
    repaint();
}

juce::String TovinSynth2WaveformSlider::pictureName() const
{
    return "ts2_WF" + juce::String (waveBank + 1) + juce::String ((int) getValue() + 1) + "_png";
}
