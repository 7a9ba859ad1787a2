#pragma once

#include "rhythm/TovinRhythmGrooveRowSection.h"
#include "rhythm/TovinRhythmPage.h"
#include "rhythm/device/TovinRhythmTempo.h"

class QVT_Clock;

/** The rhythm machine's global page: the tempo to a twentieth of a BPM (two bars, typed or tapped),
    the step division, swing or one of eight grooves (drawn as strips), the master volume and a
    restart; it shows the step playing and whether an external clock drives the instrument. Every
    control sends through the frame; what the instrument sends moves the controls silently. */
class TovinRhythmRhythmSection : public TovinRhythmPage,
                                 private juce::Slider::Listener,
                                 private juce::Button::Listener,
                                 private juce::Label::Listener
{
public:
    explicit TovinRhythmRhythmSection (TovinRhythmSection& frame);
    ~TovinRhythmRhythmSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The fine bar's tempo as CC 93 and CC 94. */
    void sendTempo();

    void resized() override;
    void paint (juce::Graphics&) override {}

    // The controls, for the frame's tests and pictures.
    juce::Slider& getCoarseTempoSlider() { return coarseTempoSlider; }
    juce::Slider& getFineTempoSlider() { return fineTempoSlider; }
    juce::Slider& getSwingSlider() { return swingSlider; }
    juce::Slider& getVolumeSlider() { return volumeSlider; }
    juce::Label& getTempoLabel() { return tempoLabel; }
    juce::Label& getStepLabel (int step) { return *stepLabels[step]; }
    juce::TextButton& getDivisionButton (int index) { return *divisionButtons[index]; }
    juce::TextButton& getGrooveButton (int groove) { return *grooveButtons[groove - 1]; }
    juce::TextButton& getGrooveOffButton() { return grooveOffButton; }
    juce::TextButton& getTapButton() { return tapButton; }
    juce::TextButton& getRestartButton() { return restartButton; }
    TovinRhythmGrooveRowSection& getGrooveRow (int groove) { return *grooveRows[groove - 1]; }

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;
    void editorShown (juce::Label*, juce::TextEditor&) override;

    void send (int source, int controller, int value);
    void showTempo();
    void tempoBarMoved (juce::Slider& moved);
    void setTempoLater (float bpm);
    void receiveCoarseTempo (int value);
    void receiveFineTempo (int value);
    void showClockSource (int syncValue);
    void showStep (int position);
    void tap();

    void layOutNormal();
    void layOutSmall();

    const QVT_Clock& clock;

    juce::Label tempoCaption, grooveCaption, divisionCaption, swingCaption, volumeCaption;
    juce::Label coarseCaption, fineCaption; // the two tempo bars
    juce::OwnedArray<juce::Label> stepLabels;
    juce::Label tempoLabel;
    juce::Slider coarseTempoSlider, fineTempoSlider, swingSlider, volumeSlider;
    juce::OwnedArray<juce::TextButton> divisionButtons;
    juce::OwnedArray<juce::TextButton> grooveButtons;
    juce::TextButton grooveOffButton { "OFF" };
    juce::OwnedArray<TovinRhythmGrooveRowSection> grooveRows;
    juce::TextButton tapButton { "TAP" };
    juce::TextButton restartButton { "RESTART" };

    int evenTempo = 0;
    TovinRhythmTempo::TapSeries taps;
    std::array<bool, TovinRhythmTempo::stepsPerBar> stepHighlighted {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmRhythmSection)
};
