#pragma once

#include "editor/controls/NameFrameButton.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** A strip for browsing, naming, initialising and saving one kind of preset stored on a Zelka or
    Dravik instrument: the sequences or the effect presets. It shows the preset number and name,
    steps through the presets with "-" and "+", and in edit mode lets the user type a name and store
    the preset under a chosen number.

    Two states: browsing ("Save" off: "Init" shown, the name fixed, "-" and "+" request presets from
    the instrument) and editing ("Save" on: "Exit" shown, the name editable, "-" and "+" choose the
    target number locally). The strip builds its messages itself and hands each to its listener; the
    owner tells it which preset is current with setPreset when the instrument reports one. */
class PresetEditor : public juce::Component, private juce::Button::Listener, private juce::Label::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** One message for the instrument. */
        virtual void sendPresetEditorMessage (const juce::MidiMessage& message) = 0;
    };

    enum Kind
    {
        sequences = 1,
        effectPresets = 2
    };

    /** Message types of the strip's SysEx messages. */
    static constexpr int saveSequenceCommand = 0x13;
    static constexpr int saveEffectPresetCommand = 0x3D;
    static constexpr int initCommand = 0x1C;
    static constexpr int requestEffectPresetCommand = 0x30;
    static constexpr int saveMarker = 0x41;

    static constexpr int maxNameLength = 16;
    static const juce::String nameCharacters;
    static const juce::String noPresetText;
    static const juce::String noFxPresetText;

    PresetEditor();
    ~PresetEditor() override;

    /** Model 24 takes the Zelka colours, 25 the Dravik colours; kind 1 saves with 0x13, kind 2 with
        0x3D, both as one bank of 100 presets. Other kinds change only kind and model. */
    void configure (int kind, int model);

    /** Colours of the children: a the pressed "Save", b the button faces, c the number and name
        text, d the button text, e the outlines, f the buttons under the mouse. */
    void setColours (juce::Colour a, juce::Colour b, juce::Colour c, juce::Colour d, juce::Colour e, juce::Colour f);

    /** The instrument reports its current preset: leaves edit mode and shows it. */
    void setPreset (const juce::String& name, int bank, int slot);

    void setEditMode (bool on);
    bool isInEditMode() const { return saveButton.getToggleState(); }

    void showNumber (int bank, int slot, bool blank);

    void setListener (Listener* newListener) { listener = newListener; }

    // Fields the effects pages set directly.
    int saveCommand = saveSequenceCommand;
    int modelId = 24;
    int kind = sequences;
    int presetsPerBank = 100;
    int bankCount = 1;

    int getCurrentBank() const { return currentBank; }
    int getCurrentSlot() const { return currentSlot; }

    juce::TextButton& getNumberButton() { return numberButton; }
    juce::Label& getNameLabel() { return nameLabel; }
    juce::TextButton& getMinusButton() { return minusButton; }
    juce::TextButton& getPlusButton() { return plusButton; }
    juce::TextButton& getInitButton() { return initButton; }
    juce::TextButton& getSaveButton() { return saveButton; }
    juce::TextButton& getExitButton() { return exitButton; }

    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label*) override {}
    void editorShown (juce::Label*, juce::TextEditor& editor) override;

    void stepPreset (int step);
    void requestPreset (int bank, int slot);
    void savePreset();
    void send (const juce::MidiMessage& message);
    juce::String numberText (int bank, int slot) const;

    int editSlot = 0, editBank = 0;
    int currentSlot = 0, currentBank = 0;

    juce::TextButton numberButton { "000" };
    juce::Label nameLabel;
    NameFrameButton nameFrame { nameLabel };
    juce::TextButton minusButton { "-" };
    juce::TextButton plusButton { "+" };
    juce::TextButton initButton { "Init" };
    juce::TextButton saveButton { "Save" };
    juce::TextButton exitButton { "Exit" };
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetEditor)
};
