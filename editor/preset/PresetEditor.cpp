/*
 * Runs a two-row strip for one kind of preset on a connected instrument. Button clicks either
 * browse, which sends a request and waits for the owner to report the result through setPreset, or
 * edit, which moves a separate target position without sending anything. The toggle state of the
 * "Save" button is the mode itself, and the rest of the strip follows it through setEditMode.
 * Outgoing messages leave through send, so a listener has to be set before clicks reach an
 * instrument.
 */
#include "editor/preset/PresetEditor.h"

#include "core/devices/QVT_Velto_Messages.h"
#include "core/shared/QVT_Controller_Messages.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/UnreportedValue.h"
#include "editor/layout/EditorWidgets.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/device/ZelkaDravikControllers.h"

namespace
{
/** The strip's six colours (see setColours), per instrument family. */
struct ColourSet
{
    juce::uint32 a, b, c, d, e, f;
};

const ColourSet zelkaColours { 0xff50606e, 0xff272727, 0xfff5e7dd, 0xffc1cbd3, 0xff414d58, 0xff272727 };
const ColourSet dravikColours { 0xff205a8d, 0xff272727, 0xfff7e7dd, 0xfff7e7dd, 0xff505050, 0xff343332 };

/** Button auto-repeat: initial delay, repeat interval, fastest interval (ms). */
struct RepeatSpeed
{
    int initialDelay, interval, minimum;
};

// Interval and minimum are equal here, so a held button keeps a steady five steps a second, each
// sending a request. The editing speeds below start at 50 ms and quicken to 20 ms, where a step
// only changes the number shown.
const RepeatSpeed browsingRepeat { 500, 200, 200 };
const RepeatSpeed editingRepeat { 200, 50, 20 };

void setRepeatSpeed (juce::Button& button, const RepeatSpeed& speed)
{
    button.setRepeatSpeed (speed.initialDelay, speed.interval, speed.minimum);
}

/** Steps one preset and wraps slot, then bank, into range. */
void wrapPosition (int& bank, int& slot, int presetsPerBank, int bankCount)
{
    // Corrects by one bank at most, so the caller must not step further than presetsPerBank. With
    // one bank of 100, slot 99 plus 1 arrives as 100 and becomes slot 0 of bank 1, which wraps to
    // bank 0; slot 0 minus 1 becomes slot 99 of bank -1, which also wraps to bank 0.
    if (slot >= presetsPerBank)
    {
        slot -= presetsPerBank;
        ++bank;
    }
    else if (slot < 0)
    {
        slot += presetsPerBank;
        --bank;
    }

    if (bank >= bankCount)
        bank -= bankCount;
    else if (bank < 0)
        bank += bankCount;
}
} // namespace

// Used as a set of permitted characters, so their order has no effect. All are ASCII, so a typed
// character takes one byte in the save message.
const juce::String PresetEditor::nameCharacters (
    " !#&'()*+,-.0123456789:;<=>?@ABDCEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz{}~");
const juce::String PresetEditor::noPresetText ("No preset loaded");
// setEditMode compares the label with this exact text, so an owner showing the placeholder must
// use this constant.
const juce::String PresetEditor::noFxPresetText ("No Fx Preset Loaded");

PresetEditor::PresetEditor()
{
    using Edge = juce::Button::ConnectedEdgeFlags;

    numberButton.setConnectedEdges (Edge::ConnectedOnRight | Edge::ConnectedOnBottom);
    nameFrame.setConnectedEdges (Edge::ConnectedOnLeft | Edge::ConnectedOnBottom);
    // The frame itself ignores the mouse, but its child components still receive clicks.
    nameFrame.setInterceptsMouseClicks (false, true);
    nameFrame.setInsetProportion (0.1f);
    nameLabel.setText (noPresetText, juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    nameLabel.setBorderSize (juce::BorderSize<int> (5));
    nameLabel.setEditable (false);
    minusButton.setConnectedEdges (Edge::ConnectedOnRight | Edge::ConnectedOnTop);
    plusButton.setConnectedEdges (Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop);
    setRepeatSpeed (minusButton, browsingRepeat);
    setRepeatSpeed (plusButton, browsingRepeat);
    initButton.setConnectedEdges (Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop);
    saveButton.setConnectedEdges (Edge::ConnectedOnLeft | Edge::ConnectedOnTop);
    // A click flips the state before buttonClicked runs, and isInEditMode reads it back.
    saveButton.setClickingTogglesState (true);
    exitButton.setConnectedEdges (Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop);

    for (auto* child : std::initializer_list<juce::Component*> { &numberButton, &nameFrame, &minusButton, &plusButton,
                                                                 &initButton, &saveButton })
        addAndMakeVisible (child);

    // Starts hidden because it shares a layout cell with "Init"; setEditMode shows one or the
    // other.
    addChildComponent (exitButton);

    for (auto* button : std::initializer_list<juce::TextButton*> { &numberButton, &nameFrame, &minusButton, &plusButton,
                                                                   &initButton, &saveButton, &exitButton })
        button->addListener (this);

    nameLabel.addListener (this);

    setColours (juce::Colour (zelkaColours.a), juce::Colour (zelkaColours.b), juce::Colour (zelkaColours.c),
                juce::Colour (zelkaColours.d), juce::Colour (zelkaColours.e), juce::Colour (zelkaColours.f));
}

PresetEditor::~PresetEditor() = default;

void PresetEditor::configure (int newKind, int model)
{
    // Any other model leaves the present colours in place.
    const ColourSet* colours = model == 24 ? &zelkaColours : model == 25 ? &dravikColours : nullptr;

    if (colours != nullptr)
        setColours (juce::Colour (colours->a), juce::Colour (colours->b), juce::Colour (colours->c),
                    juce::Colour (colours->d), juce::Colour (colours->e), juce::Colour (colours->f));

    kind = newKind;
    modelId = model;

    if (kind != sequences && kind != effectPresets)
        return;

    saveCommand = kind == sequences ? saveSequenceCommand : saveEffectPresetCommand;
    bankCount = 1;
    presetsPerBank = 100;
}

void PresetEditor::setColours (juce::Colour a, juce::Colour b, juce::Colour c, juce::Colour d, juce::Colour e,
                               juce::Colour f)
{
    for (auto* button : std::initializer_list<juce::TextButton*> { &numberButton, &nameFrame, &minusButton, &plusButton,
                                                                   &initButton, &saveButton, &exitButton })
    {
        button->setColour (juce::ComboBox::outlineColourId, e);
        button->setColour (AppColourIds::frameLineColourId, e);
        button->setColour (juce::TextButton::buttonColourId, b);
    }

    numberButton.setColour (juce::TextButton::buttonOnColourId, b);
    numberButton.setColour (juce::TextButton::textColourOffId, c);
    nameFrame.setColour (juce::TextButton::buttonOnColourId, b);
    nameLabel.setColour (juce::Label::textColourId, c);

    for (auto* button : { &minusButton, &plusButton, &initButton, &saveButton, &exitButton })
    {
        button->setColour (juce::TextButton::textColourOffId, d);
        button->setColour (AppColourIds::buttonOffOverColourId, f);
    }

    saveButton.setColour (juce::TextButton::buttonOnColourId, a);
    // The number is display only, and buttonClicked has no branch for it.
    numberButton.setInterceptsMouseClicks (false, false);
}

void PresetEditor::setPreset (const juce::String& name, int bank, int slot)
{
    // The position must be stored before setEditMode, which redraws the number from it. A report
    // that arrives during editing therefore ends the edit and replaces the typed name.
    currentBank = bank;
    currentSlot = slot;
    nameLabel.setText (name, juce::dontSendNotification);
    setEditMode (false);
}

void PresetEditor::setEditMode (bool on)
{
    showNumber (currentBank, currentSlot, false);
    // Without dontSendNotification, changing the toggle would call buttonClicked again.
    saveButton.setToggleState (on, juce::dontSendNotification);
    initButton.setVisible (!on);
    exitButton.setVisible (on);

    // Clears the placeholder so that it is not saved as a preset name.
    if (on && nameLabel.getText() == noFxPresetText)
        nameLabel.setText ({}, juce::dontSendNotification);

    // A single click opens the name for typing in edit mode; double-clicking is not the trigger.
    nameLabel.setEditable (on, false);

    const auto& repeat = on ? editingRepeat : browsingRepeat;
    setRepeatSpeed (minusButton, repeat);
    setRepeatSpeed (plusButton, repeat);
}

juce::String PresetEditor::numberText (int bank, int slot) const
{
    // Positions count from zero across banks: with 100 presets per bank, bank 1, slot 7 gives 107.
    return toZeroPaddedString (bank * presetsPerBank + slot, 3);
}

void PresetEditor::showNumber (int bank, int slot, bool blank)
{
    numberButton.setButtonText (blank ? juce::String (unreportedValueText) : numberText (bank, slot));
}

void PresetEditor::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
    {
        // The click has already flipped the toggle: off now means the second click, which saves.
        if (!saveButton.getToggleState())
            savePreset();

        // Must follow savePreset, which still needs the chosen target. On the first click this
        // starts the target at the current preset.
        editBank = currentBank;
        editSlot = currentSlot;
        setEditMode (saveButton.getToggleState());
    }
    else if (button == &exitButton)
    {
        if (saveButton.getToggleState())
        {
            // Leaves without sending anything; setEditMode puts the current number back in place
            // of the target.
            saveButton.setToggleState (false, juce::dontSendNotification);
            setEditMode (false);
        }
    }
    else if (button == &initButton)
    {
        send (QVT_Velto_Messages::makeFrame (modelId, { initCommand, kind }));
    }
    else if (button == &plusButton)
    {
        stepPreset (1);
    }
    else if (button == &minusButton)
    {
        stepPreset (-1);
    }
}

void PresetEditor::stepPreset (int step)
{
    if (isInEditMode())
    {
        auto slot = editSlot + step;
        wrapPosition (editBank, slot, presetsPerBank, bankCount);
        editSlot = slot;
        showNumber (editBank, editSlot, false);
        return;
    }

    // Works on copies, since the current position moves only when setPreset reports it or a save
    // succeeds in being issued. Two quick "+" clicks at 12 both request 13 if no report comes
    // between them.
    auto bank = currentBank;
    auto slot = currentSlot + step;
    wrapPosition (bank, slot, presetsPerBank, bankCount);
    requestPreset (bank, slot);
}

void PresetEditor::requestPreset (int bank, int slot)
{
    if (kind == sequences)
    {
        // NRPN 35/0 with the bank as data entry MSB and the slot as LSB.
        for (const auto& message :
             QVT_Controller_Messages::nrpn (1, { ZelkaDravikControllers::Nrpn::sequenceSelect, 0, bank, slot }))
            send (message);
    }
    else if (kind == effectPresets)
    {
        // Only the slot is sent; configure gives effect presets a single bank.
        send (QVT_Velto_Messages::makeFrame (modelId, { requestEffectPresetCommand, slot }));
    }
}

void PresetEditor::savePreset()
{
    // The name's bytes follow these four values, without a length or terminator. Saving "Hi" as an
    // effect preset in bank 0, slot 7 gives 0x3D, 0x41, 0, 7, 0x48, 0x69.
    juce::Array<int> payload { saveCommand, saveMarker, editBank, editSlot };
    const auto name = nameLabel.getText().toUTF8();

    for (const auto* byte = name.getAddress(); *byte != 0; ++byte)
        payload.add ((juce::uint8) *byte);

    send (QVT_Velto_Messages::makeFrame (modelId, payload));

    // Adopts the target as current at once, without waiting for the instrument to answer.
    currentBank = editBank;
    currentSlot = editSlot;
    showNumber (currentBank, currentSlot, false);
}

void PresetEditor::send (const juce::MidiMessage& message)
{
    // With no listener set, the message is dropped.
    if (listener != nullptr)
        listener->sendPresetEditorMessage (message);
}

void PresetEditor::editorShown (juce::Label*, juce::TextEditor& editor)
{
    // The label creates a new text editor for each edit, so the limits are applied every time one
    // opens. They restrict typing, not names passed to setPreset.
    editor.setInputRestrictions (maxNameLength, nameCharacters);
}

void PresetEditor::resized()
{
    // Only the height is taken from the look and feel; the typeface and style are the defaults.
    nameLabel.setFont (juce::Font (getLookAndFeel().getLabelFont (nameLabel).getHeight()));

    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // Two rows by four columns; items give column, row, width and height in cells. The name spans
    // three columns, and "Init" and "Exit" occupy the same cell.
    ProportionalLayout layout (2, 4, 0.0f);
    layout.addItem (numberButton, 0, 0, 1, 1);
    layout.addItem (nameFrame, 1, 0, 3, 1);
    layout.addItem (minusButton, 0, 1, 1, 1);
    layout.addItem (plusButton, 1, 1, 1, 1);
    layout.addItem (initButton, 2, 1, 1, 1);
    layout.addItem (exitButton, 2, 1, 1, 1);
    layout.addItem (saveButton, 3, 1, 1, 1);
    layout.performLayout (getLocalBounds());
}
