#pragma once

#include "editor/controls/TovinImageTextButton.h"
#include "editor/controls/TovinLivePageSlider.h"
#include "editor/controls/TovinPitchBendSlider.h"
#include "editor/controls/TovinPresetLeds.h"
#include "editor/controls/TovinTextSlider.h"
#include "editor/controls/TovinViewport.h"
#include "editor/framework/HeldNotes.h"
#include "pages/envelopes/TovinSynthEnvelopeSections.h"
#include "pages/live/OctaveNamedKeyboard.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"

#include <array>
#include <memory>

/** The live page of the first Tovin synthesizer, over the whole frame while open: an on-screen
    keyboard in a scrolling strip, pitch bend and mod wheel with its destination, eight knobs that
    mirror the instrument's two knob pages, sixteen envelope presets over its own copies of the two
    envelope pages, sustain, and preset stepping with a four-LED display. It sends with the live
    source and hears every message the frame passes on. */
class TovinSynthLiveSection : public TovinSynthPage,
                              private juce::Button::Listener,
                              private juce::Slider::Listener,
                              private juce::MidiKeyboardState::Listener,
                              private TovinSynthPresetSection::Listener
{
public:
    /** What the page shows below its view buttons. */
    enum class View
    {
        page1,
        page2,
        envelopePresets,
        keyboard
    };

    TovinSynthLiveSection (TovinSynthSection& frame, TovinSynthPresetSection* presetPage, int deviceNumber);
    ~TovinSynthLiveSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The instrument's channel, which the page's channel messages carry. */
    void setStoredChannel (int channel) { storedChannel = channel; }
    int getStoredChannel() const { return storedChannel; }
    bool isWave2Edited() const { return wave2Edited; }
    View getView() const { return view; }

    TovinSynthFegSection& getFilterEnvelope() { return filterEnvelope; }
    TovinSynthAegSection& getAmpEnvelope() { return ampEnvelope; }
    TovinLivePageSlider& getKnob (int knob) { return *knobs[(size_t) knob]; }
    /** "PAGE 1", "PAGE 2", "EG PRESETS", "KEYBOARD". */
    juce::TextButton& getViewButton (int index) { return viewButtons[(size_t) index]; }
    /** "3", "2", "1" octaves across the strip. */
    juce::TextButton& getZoomButton (int index) { return zoomButtons[(size_t) index]; }
    juce::TextButton& getEnvelopePresetButton (int preset) { return presetButtons[(size_t) preset]; }
    juce::TextButton& getSustainButton() { return sustainButton; }
    juce::TextButton& getPresetUpButton() { return presetUpButton; }
    juce::TextButton& getPresetDownButton() { return presetDownButton; }
    TovinImageTextButton& getEditorButton() { return editorButton; }
    juce::Slider& getPitchBendWheel() { return pitchBendWheel; }
    juce::Slider& getModWheel() { return modWheel; }
    TovinTextSlider& getDestinationSelector() { return destinationSelector; }
    TovinPresetLeds& getPresetLeds() { return presetLeds; }
    juce::MidiKeyboardState& getKeyboardState() { return keyboardState; }
    juce::MidiKeyboardComponent& getKeyboard() { return keyboard; }
    TovinViewport& getKeyboardViewport() { return viewport; }

    void resized() override;

private:
    void presetChanged (int number) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    void showView (View newView);
    void sendLive (const juce::MidiMessage& message);
    /** The stored channel, or the chain's while this instrument leads it. */
    int outgoingChannel() const;
    juce::MidiMessage onStoredChannel (int controller, int value) const;
    juce::MidiMessage noteOffFor (int note) const;
    void sendEnvelopePreset (int preset);
    void showWave (bool wave2);
    void applyController (int controller, int value);
    void applySysEx (const juce::MidiMessage& message);

    void layOutLandscape();
    void layOutPortrait();
    void layOutSmall();
    void fitKeyboard();
    void fitDestinationText (float share);

    TovinSynthPresetSection* presetPage;
    int storedChannel = 1;
    int wave1Value = 0, wave2Value = 0;
    bool wave2Edited = false;
    bool sustainOn = false;
    bool firstLayout = true;
    View view = View::page1;

    HeldNotes heldNotes;
    juce::MidiKeyboardState keyboardState;
    OctaveNamedKeyboard keyboard { keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard };
    TovinViewport viewport;
    int keyWidth = 0;

    TovinSynthFegSection filterEnvelope;
    TovinSynthAegSection ampEnvelope;

    juce::TextButton sustainButton { "SUSTAIN" };
    std::array<juce::TextButton, 4> viewButtons;
    juce::TextButton presetUpButton { "+" }, presetDownButton { "-" };
    std::array<juce::TextButton, 3> zoomButtons;
    juce::Label pitchBendLabel, modWheelLabel, destinationLabel, presetLabel, octaveLabel;
    TovinPitchBendSlider pitchBendWheel;
    juce::Slider modWheel;
    TovinTextSlider destinationSelector;
    TovinPresetLeds presetLeds;
    std::array<std::unique_ptr<TovinLivePageSlider>, 8> knobs;
    TovinImageTextButton editorButton;
    std::array<juce::TextButton, 16> presetButtons;
};
