#pragma once

#include "editor/controls/BarCaption.h"
#include "editor/controls/TovinPitchBendSlider.h"
#include "editor/controls/WendraBoxButton.h"
#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraTextSlider.h"
#include "editor/framework/HeldNotes.h"
#include "editor/framework/UiSection.h"
#include "pages/live/AnimationRows.h"
#include "pages/live/LiveKeyboard.h"
#include "pages/live/LiveMasks.h"
#include "pages/live/device/LiveNrpn.h"
#include "pages/live/device/LiveTempo.h"

class WendraSection;

/** The Wendra's live page. Its controller view plays the instrument (keyboard, wheels, transpose,
    chords), sets its arpeggiator and tempo and offers sixteen knobs, each pointed at one of 43
    sound parameters; its sequencer view edits the four animation rows of the sequence. Both keep
    the transport row. Control changes go through the frame from the live page's bit; notes,
    pitch bend and PLAY/STOP go straight to the instrument. What the frame hands over moves the
    controls without sending anything back. */
class WendraLiveSection : public juce::Component,
                          public UiSection,
                          private juce::Slider::Listener,
                          private juce::Button::Listener,
                          private juce::MidiKeyboardState::Listener
{
public:
    static constexpr int source = 512;
    static constexpr int knobSlotCount = 16;

    WendraLiveSection (WendraSection& owner, int deviceNumber);
    ~WendraLiveSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The frame's CONTROLLER (false) and SEQUENCER (true) selectors. */
    void setAnimationEditMode (bool editing);
    bool isAnimationEditMode() const { return animationEditMode; }

    /** PLAY's caption, then the animation rows by the record state. */
    void updateTransportDisplay();

    struct KnobSlot
    {
        WendraTextSlider selector;
        WendraBoxSlider knob;
        WendraBoxButton onOff { "OFF", "ON" };
    };

    KnobSlot& getKnobSlot (int slot) { return *knobSlots[slot]; }
    AnimationRows& getAnimationRows() { return *rows; }
    WendraTextSlider& getRowDivision() { return rowDivision; }
    juce::TextButton& getPlayButton() { return play; }
    juce::TextButton& getRecordButton() { return record; }
    juce::TextButton& getTapButton() { return tap; }
    juce::TextButton& getSetChordButton() { return setChord; }
    juce::Button& getChordButton() { return chord; }
    juce::Slider& getTempoSlider() { return tempo; }
    juce::Slider& getSwingSlider() { return swing; }
    juce::Label& getSwingLabel() { return swingLabel; }
    juce::Slider& getTransposeSlider() { return transpose; }
    juce::Slider& getPitchBendWheel() { return pitchBend; }
    juce::Slider& getModWheel() { return modWheel; }
    juce::TextButton& getOctaveCountButton (int index) { return *octaveCount[index]; }
    juce::TextButton& getDivisionButton (int index) { return *divisions[index]; }
    juce::TextButton& getDirectionButton (int index) { return *directions[index]; }
    juce::TextButton& getNoteOrderButton() { return noteOrder; }
    juce::TextButton& getOctaveRangeButton (int index) { return *octaveRanges[index]; }
    juce::MidiKeyboardState& getKeyboardState() { return keys.state; }
    LiveKeyboard& getKeyboard() { return keys; }
    int getDeviceNumber() const { return deviceNumber; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    void sendController (int controller, int value);
    /** Notes and pitch bend carry the instrument's channel (its MPE master channel when MPE is on). */
    void sendToInstrument (const juce::MidiMessage& message);
    int playingChannel() const;
    void tapTempo();
    void captureChord();
    void sendDirection();
    void reassignKnob (int slot);
    void showKnobKind (int slot);
    void knobChanged (int slot);

    void showController (int controller, int value);
    void followRecordController (int value);
    void followNrpn (const juce::MidiMessage& message);
    void loadAnimationBlock();

    /** The group frames of both layouts and views. */
    static std::vector<LiveMasks::Place> maskPlaces();
    void applyView();
    /** The small layout on a page narrower than it is high. */
    bool isPortrait() const;
    int whiteKeysShown() const;

    WendraSection& frame;
    const int deviceNumber;
    HeldNotes heldNotes;

    LiveKeyboard keys { *this };
    juce::OwnedArray<juce::TextButton> octaveCount, divisions, directions, octaveRanges;
    juce::TextButton play { "PLAY" }, record { "RECORD" }, tap { "TAP" }, setChord { "SET CHORD" },
        noteOrder { "NOTE" };
    /** An Alt press on the swing bar is the section's reset to the centre: the bar neither jumps to
        the press nor drags from it, so the reset is the one value that goes out. */
    class SwingBar final : public juce::Slider
    {
    public:
        void mouseDown (const juce::MouseEvent& e) override
        {
            altPress = e.mods.isAltDown();
            if (!altPress)
                juce::Slider::mouseDown (e);
        }
        void mouseDrag (const juce::MouseEvent& e) override
        {
            if (!altPress)
                juce::Slider::mouseDrag (e);
        }
        void mouseUp (const juce::MouseEvent& e) override
        {
            if (!altPress)
                juce::Slider::mouseUp (e);
        }

    private:
        bool altPress = false;
    };

    ValueBar tempo;
    juce::Slider modWheel;
    SwingBar swing;
    BarCaption swingLabel { "SWING", swing };
    WendraBoxSlider transpose;
    WendraBoxButton chord { "OFF", "ON" };
    TovinPitchBendSlider pitchBend;
    juce::OwnedArray<KnobSlot> knobSlots;
    WendraTextSlider rowDivision;
    std::unique_ptr<AnimationRows> rows;
    std::unique_ptr<LiveMasks> masks;

    LiveTempo::TempoReading tempoReading;
    LiveTempo::TapTempo tapper;
    LiveNrpn nrpn { "[WendraLiveSection]" };
    int arpDirection = 0;
    bool arpNoteOrder = false, setChordActive = false, animationEditMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendraLiveSection)
};
