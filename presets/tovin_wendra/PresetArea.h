#pragma once

#include "editor/controls/WendraTextSlider.h"
#include "presets/tovin_wendra/device/HeldLocalBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What tells one kind of item of a preset page from another: the Wendra's patches and
    sequences, the Tovin synthesizer 2.0's patches. */
struct PresetAreaSpec
{
    juce::String deviceWord; // "WENDRA", "TSTWO"
    juce::String kindWord;   // "PATCH", "SEQ"
    int deviceBanks;
    int slots;
    int digits;
    int maxLocalBanks;
    bool deviceSlotMenu, deviceBankMenu, localBankMenu;
    int deleteWindow, clearWindow;
    juce::String deleteTitle;
    juce::String noun; // "patch", "sequence": the delete window's text
    juce::String clearTitle, clearNoun;
    juce::StringArray clearButtons; // the order differs between the models
    /** Names of a bank that is not shown are kept (Tovin synthesizer 2.0) or dropped (Wendra). */
    bool keepsNamesOfHiddenBanks = false;

    /** "WENDRA PATCH ", "LOCAL SEQ ", ...: the component names of slots, followed by the index. */
    juce::String slotPrefix (const juce::String& area) const { return area + " " + kindWord + " "; }
    juce::String bankPrefix (const juce::String& area) const { return slotPrefix (area) + "BANK"; }
    /** The answer that clears the marked toolbox slots. */
    int clearResult() const { return clearButtons.indexOf ("Clear") + 1; }
};

/** One kind's three areas (instrument banks, local banks, toolbox) with their action controls and
    what the page knows of them. The page builds, shows and drives it. */
template <typename Slot, typename Bank, typename LocalList>
struct PresetArea
{
    explicit PresetArea (const PresetAreaSpec& areaSpec)
        : spec (areaSpec)
    {
    }

    /** The action controls in their order: the save, clear and bank buttons and both selectors. */
    std::vector<juce::Component*> actionControls()
    {
        return { &saveToDevice, &deviceSelector, &clearSlots,   &clearToolbox,
                 &saveToLocal,  &localSelector,  &newLocalBank, &deleteLocalBank };
    }

    const PresetAreaSpec spec;
    juce::OwnedArray<Slot> device, local, toolbox;
    juce::OwnedArray<Bank> deviceBanks;
    std::unique_ptr<LocalList> localBanks;
    juce::Viewport viewport;

    std::vector<juce::StringArray> deviceNames;
    std::vector<juce::Array<juce::uint8>> toolboxData;
    juce::StringArray toolboxNames;

    juce::TextButton saveToDevice { "SAVE TO" }, clearSlots { "CLEAR SLOTS" }, clearToolbox { "CLEAR TOOLBOX" },
        saveToLocal { "SAVE TO LOCAL" }, newLocalBank { "NEW LOCAL BANK" }, deleteLocalBank { "DELETE LOCAL BANK" };
    WendraTextSlider deviceSelector, localSelector;

    int shownDevice = 0, shownLocal = 0;
    int loadedLocalBank = -1, loadedLocalSlot = -1;
    int marked = 0;
    /** The local bank the open delete window names. */
    HeldLocalBank bankToDelete;
};
