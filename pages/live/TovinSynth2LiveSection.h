#pragma once

#include "core/time/QVT_Timer_Source.h"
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
#include "pages/live/device/TovinSynth2LiveRules.h"

class TovinSynth2Section;

/** The Tovin synthesizer 2.0's live page: the keyboard, pitch bend and mod wheel, tempo and tap
    tempo, root note, the chord buttons with their scales and the note sliders, and sixteen
    performance slots. It sends through the frame (channel messages from the live page's bit,
    SysEx from its SysEx bit) and follows what the frame hands it, without echo. */
class TovinSynth2LiveSection : public juce::Component,
                               public UiSection,
                               private juce::Slider::Listener,
                               private juce::Button::Listener,
                               private juce::ComboBox::Listener,
                               private juce::MidiKeyboardState::Listener
{
public:
    static constexpr int channelSource = 512, sysExSource = 8192;
    static constexpr int slotCount = 16, chordButtonCount = 8;

    TovinSynth2LiveSection (TovinSynth2Section& owner, int deviceNumber);
    ~TovinSynth2LiveSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The frame calls this each time it opens the page. Nothing in the editor enters the
        animation-edit mode, so the animation rows stay hidden while they follow the instrument. */
    void exitAnimationEditMode();
    int getAnimationEditExits() const { return animationEditExits; }
    /** Test entry to the mode no control reaches, to check the group's behaviour and layout. */
    void setAnimationEditModeForTest (bool editing);
    AnimationRows& getAnimationRows() { return animationRows; }

    /** The note sliders from the root and the chosen scale, or the custom offsets. */
    void updateNoteSliders();
    void setNoteSlidersEnabled (bool enabled);

    juce::Slider& getTempoSlider() { return tempoSlider; }
    juce::Button& getTapButton() { return tapButton; }
    juce::ComboBox& getScaleList() { return scaleList; }
    WendraTextSlider& getRootNoteSlider() { return rootNoteSlider; }
    juce::Button& getChordButton (int index) { return *chordButtons[index]; }
    WendraTextSlider& getNoteSlider (int index) { return *noteSliders[index]; }
    WendraTextSlider& getSlotSelector (int slot) { return *slotSelectors[slot]; }
    WendraBoxSlider& getSlotValueSlider (int slot) { return *slotValueSliders[slot]; }
    WendraBoxButton& getSlotSwitch (int slot) { return *slotSwitches[slot]; }
    juce::Slider& getPitchBendWheel() { return pitchBendWheel; }
    juce::Slider& getModWheel() { return modWheel; }
    juce::MidiKeyboardState& getKeyboardState() { return keys.state; }
    juce::Component& getKeyboardView() { return keys.viewport; }
    int getDeviceNumber() const { return deviceNumber; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** Keeps the scale box's and the tempo bar's texts clear of the capsule ends laid over them. */
    void keepTextsOffTheCapsuleEnds();

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    void sendChannelMessage (const juce::MidiMessage& message);
    void sendController (int controller, int value);
    void tap();
    void chooseChordButton (int index);
    void showChordButton (int index);
    void userChangedScale (int scaleIndex);
    void customNoteDragEnded (int noteIndex);
    void slotValueChanged (int slot);
    void slotValueDragEnded (int slot);
    void slotSelectorDragEnded (int slot);
    void setSlotRange (int slot);
    void showController (int controller, int value);
    void readPresetScales (const juce::MidiMessage& message);
    void readCustomOffsets (const juce::MidiMessage& message);
    juce::Array<int> customOffsetsArray() const;
    void applyAnimationEditMode();
    /** The group frames of both layouts and both values of the animation-edit mode. */
    static std::vector<LiveMasks::Place> maskPlaces();

    TovinSynth2Section& frame;
    const int deviceNumber;
    HeldNotes heldNotes;
    int animationEditExits = 0;
    bool animationEditMode = false;

    LiveKeyboard keys { *this };

    juce::OwnedArray<juce::TextButton> zoomButtons;
    LiveTempo::TempoReading tempoReading;
    LiveTempo::TapTempo tapTempo;
    juce::TextButton tapButton { "TAP" };
    ValueBar tempoSlider;
    juce::ComboBox scaleList;
    WendraTextSlider rootNoteSlider;
    TovinPitchBendSlider pitchBendWheel;
    juce::Slider modWheel;
    juce::OwnedArray<juce::TextButton> chordButtons;
    juce::OwnedArray<WendraTextSlider> noteSliders;
    juce::OwnedArray<WendraTextSlider> slotSelectors;
    juce::OwnedArray<WendraBoxSlider> slotValueSliders;
    juce::OwnedArray<WendraBoxButton> slotSwitches;
    AnimationRows animationRows;
    std::unique_ptr<LiveMasks> masks;
    LiveNrpn nrpn { "[TovinSynth2LiveSection]" };

    int selectedChordButton = 0;
    std::array<int, TovinSynth2LiveRules::presetScaleSlots> presetScaleIndex { 1, 2, 3, 4, 5, 6, 7 };
    std::array<int, TovinSynth2LiveRules::notesPerScale> customNoteOffsets { 1, 2, 3, 4, 5, 6, 7, 0 };
    /** The chord buttons' texts, which the frame's scale slider shows too. */
    juce::StringArray chordButtonNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinSynth2LiveSection)
};
