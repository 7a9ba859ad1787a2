#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/framework/UiSection.h"
#include "presets/PresetItem.h"
#include "presets/zelka_dravik/ZelkaDravikPresetModels.h"
#include "presets/zelka_dravik/ZelkaPresetButton.h"

class ZelkaDravikFrame;
class ZelkaDravikPresetPage;

/** The names of one bank as the list knows them: 100 slots, each the default item until its name
    arrives. */
struct PresetBank
{
    PresetBank (int presetType, int bankNumber);

    /** The preset at `slot`, addressed by this bank and the slot whatever the slot holds; the
        default item for a slot outside 0 to 99. */
    PresetItem itemAt (int slot) const;
    /** Stores `name` at `slot` (nothing for a slot outside 0 to 99). */
    void setName (int slot, const juce::String& name);

    static constexpr int slots = 100;

    const int type;
    const int bank;
    bool namesLoaded = false;
    juce::Array<PresetItem> items;
};

/** The preset list of a Zelka or Dravik preset page: 100 slot buttons showing one bank of
    patches, the sequences or the effect presets, the names of every bank, the user's selection and
    the instrument's current patch, sequence and effect preset.

    A press selects (Ctrl toggles, Shift adds a range), a second press on the same slot within
    250 ms selects the program on the instrument, one between 250 and 500 ms opens the slot's name
    editor; the click timer runs on the frame's timer source. Name replies come through `setUiVal`.

    The twins `ZelkaPresetListSection`, `DravikPresetListSection`, `Dravik5SPresetListSection` and
    `Zelka5SPresetListSection` differ only by their model row. Message thread only. */
class ZelkaDravikPresetList : public juce::Component, private juce::Button::Listener, public UiSection
{
public:
    ZelkaDravikPresetList (ZelkaDravikFrame& frame, ZelkaDravikPresetPage& page);
    ~ZelkaDravikPresetList() override;

    /** A name reply (types 0x03, 0x11, 0x31; any other counts as a patch name), read up to its F7. */
    void setUiVal (const juce::MidiMessage& message, int lastIndex) override;

    /** Selects a preset of the shown type on the instrument and makes it the current preset. */
    void selectProgram (const juce::String& name, int bank, int number);
    void setCurrentPreset (const PresetItem& item, int type);
    void refreshCurrentPresetMarkers();
    /** The 8-voice models' fx marker: on the current fx preset, or on none. */
    void setFxPresetLoaded (bool loaded);

    void showBankNames();
    PresetBank* getBank (int type, int bank) const;
    PresetBank* getShownBank() const;

    void clearSelection();
    void refreshSelection();

    /** Marks slots first to end - 1 (within 0 to 99) as drop targets; with "Swap" on, a slot of
        the selection is marked refused instead. */
    void markDropTargets (int first, int end);
    void clearDropTargets();

    const PresetItem& getCurrent (int type) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Shift and Ctrl as the framework last reported them; the frame releases them. */
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    juce::ModifierKeys getModifierKeys() const noexcept { return modifiers; }

    juce::Array<PresetItem> selection;
    juce::OwnedArray<ZelkaPresetButton> buttons;
    int columnWidth = 0;

    // The click state: 0 idle, 1 a first press waits for a second, 2 a second press renames.
    int getClickState() const noexcept { return clickState; }
    static constexpr int clickPeriodMs = 250;

private:
    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button* button) override;

    void slotPressed (ZelkaPresetButton& button);
    void clickTick();
    void resetClicks();
    void selectOnly (const PresetItem& item);
    void selectRange (const PresetItem& item);
    void togglePreset (const PresetItem& item);
    bool isSelected (int bank, int slot) const;
    ZelkaPresetButton* buttonAt (int slot) const
    {
        return slot >= 0 && slot < buttons.size() ? buttons[slot] : nullptr;
    }
    void sendProgramSelect (int type, int bank, int number);

    ZelkaDravikFrame& frame;
    ZelkaDravikPresetPage& presetPage;
    const ZelkaDravikPresetModel& model;
    juce::OwnedArray<PresetBank> banks;
    juce::Array<juce::Rectangle<int>> cells;
    juce::Array<juce::Rectangle<int>> columns;

    std::unique_ptr<QVT_Timer_Source::Timer> clickTimer;
    int clickState = 0;
    int clickTicks = 0;
    int lastSlot = -1;

    juce::Array<PresetItem> highlighted;
    juce::ModifierKeys modifiers;
    juce::Array<int> dropTargets;
    std::array<PresetItem, 3> current { PresetItem ({}, 0, 0), PresetItem ({}, 0, 0), PresetItem ({}, 0, 0) };
    juce::Button::ButtonState lastButtonState = juce::Button::buttonNormal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikPresetList)
};

using ZelkaPresetListSection = ZelkaDravikPresetList;
using DravikPresetListSection = ZelkaDravikPresetList;
using Dravik5SPresetListSection = ZelkaDravikPresetList;
using Zelka5SPresetListSection = ZelkaDravikPresetList;
