#pragma once

#include "core/handle/MidiDevice.h"
#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/TovinTextSlider.h"
#include "editor/framework/UiSection.h"
#include "rhythm/device/TovinRhythmAnimLanes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TovinRhythmAnimSection;
class TovinRhythmSection;

/** One of the rhythm machine's four animation lanes: 16 step values of one parameter of one
    instrument, a multiplier that slows the lane, an on switch, REC (arms recording on the
    instrument) and INIT (fills the steps with the kit's value). The lane keeps no values of its
    own: it reads and writes the animation block of the data set selected in the state object, and
    sends every edit at once. The mouse draws steps one by one; a second press within 200 ms drags
    all 16 as a group, sent as one lane block at the release. */
class TovinRhythmAnimRowSection : public juce::Component,
                                  public UiSection,
                                  private juce::Slider::Listener,
                                  private juce::Button::Listener
{
public:
    TovinRhythmAnimRowSection (TovinRhythmSection& frame, int laneIndex, TovinRhythmAnimSection& page);
    ~TovinRhythmAnimRowSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    void setMidiDevice (juce::WeakReference<MidiDevice> newDevice) { device = newDevice; }

    /** Shows a lane record; one naming a parameter code above 16 or an instrument above 7 is
        ignored. */
    void applyLaneRecord (const TovinRhythmAnimLanes::Record& record);

    /** Ranges and draws the bars for a selector index and tune mode, from the block. */
    void setStepRange (int parameterIndex, juce::uint8 tuneMode);

    /** INIT: every step takes the kit's value of the lane's parameter, then the lane goes out as
        one block. */
    void sendLane();

    /** Lit (an active lane) or dark bars. */
    void setStepsLit (bool lit);

    /** The tune mode of an instrument (0-7), the kit byte of CC 82; 0 without a device. */
    juce::uint8 getTuneMode (int instrument) const;

    /** Writes into the selected data set's block; nothing without a device or past the block. */
    void storeAnimByte (int position, juce::uint8 byte);

    /** REC off without a message, as when another lane's REC is clicked. */
    void cancelRecording();

    static constexpr int sendSource = 64;
    static constexpr int blinkMs = 400, secondPressMs = 200;
    static constexpr juce::uint32 litColour = 0x30F47B20, darkColour = 0xFF000000;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override {}

    int getLaneIndex() const { return laneIndex; }
    juce::Slider& getStepSlider (int step) { return *stepSliders[step]; }
    juce::Label& getStepHighlight (int step) { return *stepHighlights[step]; }
    juce::TextButton& getOnButton() { return onButton; }
    juce::TextButton& getRecButton() { return recButton; }
    juce::TextButton& getInitButton() { return initButton; }
    TovinBoxSlider& getInstrumentSlider() { return instrumentSlider; }
    TovinTextSlider& getParameterSlider() { return parameterSlider; }
    TovinTextSlider& getMultiplierSlider() { return multiplierSlider; }
    juce::Label& getTuneOverlay() { return tuneOverlay; }
    bool isRecordArmed() const { return recBlinking; }

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback();

    TovinRhythm* rhythm() const;
    juce::uint8 byteAt (int position) const;
    int parameterIndex() const { return (int) parameterSlider.getValue(); }
    int instrument() const { return (int) instrumentSlider.getValue() - 1; }
    juce::uint8 laneTuneMode() const { return getTuneMode (instrument()); }

    void sendValue (int position, int value);
    void sendBlock();
    void receiveLaneValue (const juce::MidiMessage& message);
    void receiveSetting (int setting, int value, juce::uint8 tuneMode);
    void countClock();
    void showRecordState (int value);
    void stopBlinking();
    void showHighlight (int step, bool shown);
    void showOnState (bool on);
    void moveGroup();

    juce::Slider* barAt (juce::Point<int> screenPosition) const;
    void showValueBox (juce::Slider* bar, bool shown);
    void drawAt (juce::Slider& bar, int y);

    TovinRhythmSection& frame;
    TovinRhythmAnimSection& page;
    const int laneIndex;
    juce::WeakReference<MidiDevice> device;

    juce::TextButton recButton { "REC" };
    juce::TextButton onButton;
    juce::TextButton initButton { "INIT" };
    TovinBoxSlider instrumentSlider;
    TovinTextSlider parameterSlider;
    TovinTextSlider multiplierSlider;
    juce::OwnedArray<juce::Slider> stepSliders;
    juce::OwnedArray<juce::Label> stepHighlights;
    juce::Label tuneOverlay;
    juce::Rectangle<int> stepArea;

    const std::unique_ptr<QVT_Timer_Source::Timer> timer;

    juce::uint8 multiplier = 1;
    juce::uint8 currentStep = 0;
    int clockCount = 0;
    bool playing = false;
    bool recBlinking = false, blinkPhase = false;
    bool pressPending = false;
    bool groupMode = false;
    juce::uint8 groupSource = 0;
    int groupValue = 0;
    bool groupChanged = false;
    juce::Slider* activeStep = nullptr;
    juce::Slider* stepUnderMouse = nullptr;
    juce::Slider* dragStep = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmAnimRowSection)
};
