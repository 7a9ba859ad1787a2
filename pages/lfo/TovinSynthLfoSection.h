#pragma once

#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinCircleImageButton.h"
#include "editor/controls/TovinTextSlider.h"
#include "pages/TovinSynthPage.h"

#include <array>
#include <memory>

/** The LFO page of the first Tovin synthesizer: rate (CC 36), depth (CC 37), destination (CC 38),
    shape with its upside-down variant (CC 39) and clock sync (CC 86). CC 86 also carries the
    delay's sync, which the effects page owns: the page keeps that half as last reported and sends
    it back unchanged. */
class TovinSynthLfoSection : public TovinSynthPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    TovinSynthLfoSection (TovinSynthSection& frame, int deviceNumber);
    ~TovinSynthLfoSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Swaps the shape with its inverted or plain partner and sends the partner's code. */
    void invertCurrentShape();

    /** The shape code index, 0 to 7; odd is inverted. */
    int currentShape() const { return shapeIndex; }
    bool isDelaySyncOn() const { return delaySyncOn; }

    /** Sine, triangle, saw, pulse. */
    TovinCircleImageButton& getShapeButton (int index) { return *shapeButtons[(size_t) index]; }
    /** AMP, FRQ, CUT, FM, MIX, PWM. */
    juce::TextButton& getDestinationButton (int index) { return destinationButtons[(size_t) index]; }
    juce::TextButton& getInvertButton() { return invertButton; }
    juce::TextButton& getSyncButton() { return syncButton; }
    TovinTextSlider& getRateSlider() { return rateSlider; }
    TovinBoxSlider& getDepthBox() { return depthBox; }

    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    void showRate (int rate);
    void showInverted (bool inverted);
    void showSync (bool on);
    int indexOf (const juce::Button* button) const;

    juce::Label titleLabel, shapeLabel, destinationLabel, syncLabel;
    std::array<std::unique_ptr<TovinCircleImageButton>, 4> shapeButtons;
    TovinTextSlider rateSlider;
    TovinBoxSlider depthBox;
    std::array<juce::TextButton, 6> destinationButtons;
    juce::TextButton invertButton { "INV" };
    juce::TextButton syncButton { "OFF" };

    int shapeIndex = 0;
    bool delaySyncOn = false;
};
