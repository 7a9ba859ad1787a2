#pragma once

#include "editor/graphs/WaveformSelectorSlider.h"

/** The waveform knob of the Dravik oscillator and LFO pages (and of the Zelka 5S LFO pages): its
    value can read as a shape name in bands of 18 ("Sine" to "S&H Slew"), the bands in which the
    drawer's LFO mode picks its shape. */
class DravikWaveformSlider : public WaveformSelectorSlider
{
public:
    explicit DravikWaveformSlider (int waveNumber);

    /** For index 0 sets the value with the notification; for every index writes the value as the
        drawer's shape parameter `index` (past the end appends, negative is ignored) and redraws;
        then refreshes the value text. */
    void setParameter (double value, juce::NotificationType notification, int index);

    /** Stores the wave number and gives the drawer `drawerMode` and the wave number as its shape. */
    using WaveformSelectorSlider::refreshValueText;
    using WaveformSelectorSlider::setWaveform;

    /** The value reads as a shape name, and the labels move to the side of their band. */
    void showShapeNames();
    /** The labels sit above the drawing. */
    void placeLabelsAbove() { setLabelsAbove(); }

    /** The name of the shape that `value` selects. */
    static juce::String shapeNameOf (double value);

private:
    juce::String valueText() const override;
    juce::Rectangle<int> sideLabelBand (juce::Rectangle<int> band) const override;

    bool shapeNames = false;
};
