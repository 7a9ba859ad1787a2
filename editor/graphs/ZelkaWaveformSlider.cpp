/*
 * Keeps the drawn wavetable bank and its modification in step: a new wave number brings the stored
 * amount with it.
 */
#include "editor/graphs/ZelkaWaveformSlider.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/graphs/device/BuiltInWavetable.h"

ZelkaWaveformSlider::ZelkaWaveformSlider (int initialWaveNumber)
    : WaveformSelectorSlider (initialWaveNumber,
                              AppColourIds::find (TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel,
                                                  AppColourIds::buttonOffInkColourId),
                              Rules { true, true })
{
}

void ZelkaWaveformSlider::setValueAndShape (double value, juce::NotificationType notification)
{
    setValueAndDrawing (value, notification);
}

void ZelkaWaveformSlider::setWaveform (int newWaveNumber, int drawerMode)
{
    // The number goes in first because `setWaveMod` tests it.
    waveNumber = newWaveNumber;
    setWaveMod (waveModAmount);
    WaveformSelectorSlider::setWaveform (newWaveNumber, drawerMode);
}

void ZelkaWaveformSlider::setWaveMod (int amount)
{
    // An amount refused here leaves the earlier one stored: with 10 stored and wave 40 set, a call
    // with 20 is dropped, and a return to wave 3 applies 10.
    if (waveNumber >= BuiltInWavetable::numBanks)
        return;

    waveModAmount = amount;
    waveDisplay.setModification (amount);
}

juce::String ZelkaWaveformSlider::valueText() const { return ControlInteraction::numberText (getValue()); }

juce::Rectangle<int> ZelkaWaveformSlider::sideLabelBand (juce::Rectangle<int> band) const
{
    // The right edge stays put: x 10 and width 41 become x 30 and width 21.
    return band.withLeft (band.getX() + band.getWidth() / 2);
}
