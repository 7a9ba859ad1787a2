#pragma once

#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinCircleImageButton.h"
#include "editor/controls/TovinDetuneSlider.h"
#include "editor/controls/TovinPWSlider.h"
#include "pages/TovinSynthPage.h"

#include <array>
#include <memory>

/** The oscillator page of the first Tovin synthesizer: the waves of both oscillators as picture
    buttons (CC 16, CC 17), the first one's pulse width over its square button (also CC 16), mix
    (CC 18), FM (CC 19), detune or, while the second oscillator plays noise, the noise filter on the
    same spot (both CC 30), and fine tune (CC 31). */
class TovinSynthOscSection : public TovinSynthPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    TovinSynthOscSection (TovinSynthSection& frame, int deviceNumber);
    ~TovinSynthOscSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Sine, triangle, saw, square. */
    TovinCircleImageButton& getOscillator1Button (int index) { return *oscillator1Buttons[(size_t) index]; }
    /** Sine, triangle, saw, square, noise. */
    TovinCircleImageButton& getOscillator2Button (int index) { return *oscillator2Buttons[(size_t) index]; }
    TovinPWSlider& getPulseWidthSlider() { return pulseWidth; }
    TovinBoxSlider& getMixBox() { return mix; }
    TovinBoxSlider& getFmBox() { return fm; }
    TovinBoxSlider& getNoiseFilterBox() { return noiseFilter; }
    TovinBoxSlider& getFineBox() { return fine; }
    TovinDetuneSlider& getDetuneSlider() { return detune; }

    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    /** The pulse width takes clicks only while the square is chosen; the noise filter stands in
        for detune while oscillator 2 plays noise. */
    void refreshSwitchedControls();

    juce::Label titleLabel, oscillator1Caption, oscillator2Caption;
    TovinBoxSlider mix, fm, noiseFilter, fine;
    TovinDetuneSlider detune;
    std::array<std::unique_ptr<TovinCircleImageButton>, 4> oscillator1Buttons;
    std::array<std::unique_ptr<TovinCircleImageButton>, 5> oscillator2Buttons;
    TovinPWSlider pulseWidth;
};
