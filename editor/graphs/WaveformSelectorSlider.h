#pragma once

#include "editor/controls/LabelledSlider.h"
#include "editor/graphs/QVT_Path_Drawer.h"

/** A knob of the Zelka and Dravik oscillator and LFO pages that selects a wave or an LFO shape
    (0 to 127) and shows it as a live drawing: the drawing above (or, with the labels above, below)
    a band of name and value labels. Dragging turns it, an Alt press resets it to 0 (not while it
    or a parent is disabled); it never sends anything. The twins add the value text, where the
    labels go when they move to the side, and the few press and release rules that differ. */
class WaveformSelectorSlider : public LabelledSlider<juce::Slider>
{
public:
    ~WaveformSelectorSlider() override;

    const QVT_Path_Drawer& getWaveDisplay() const { return waveDisplay; }
    int getWaveNumber() const { return waveNumber; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

protected:
    struct Rules
    {
        bool showsValueWhilePressed; // the value label shows from press to release
        bool releasesToFramework;    // the release reaches the base slider, ending its drag
    };

    /** `curveColour` is the drawing's colour for good; the drawer keeps its mode 0, bank 0 until
        `setWaveform`. */
    WaveformSelectorSlider (int waveNumber, juce::Colour curveColour, const Rules& rules);

    /** Stores the wave number and gives the drawer its mode and shape. */
    void setWaveform (int newWaveNumber, int drawerMode);

    /** Sets the value with the notification, shows it, and draws it. */
    void setValueAndDrawing (double value, juce::NotificationType notification);
    /** Puts the value into the value label in the twin's form. */
    void refreshValueText();

    /** Moves the labels to the side of the band (only switched on), unless the screen is small. */
    void placeLabelsToSide();
    /** Puts the labels above the drawing (only switched on). */
    void setLabelsAbove();

    virtual juce::String valueText() const = 0;
    /** The part of the label band that the labels take when they sit to the side. */
    virtual juce::Rectangle<int> sideLabelBand (juce::Rectangle<int> band) const = 0;

    void sliderValueChanged (juce::Slider*) override;

    QVT_Path_Drawer waveDisplay;
    int waveNumber;

private:
    /** The share of the height that the drawing takes is (ratio - 1) / ratio. */
    static constexpr double heightRatio = 4.0;

    const Rules rules;
    bool labelsAbove = false, labelsToSide = false;
};
