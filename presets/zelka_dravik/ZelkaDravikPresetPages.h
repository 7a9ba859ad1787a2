#pragma once

#include "app/popups/QVT_Popup.h"
#include "pages/ZelkaDravikPage.h"

#include <array>
#include <map>

/** The list of a preset page: the presets of the bank shown, with the current patch, sequence and
    effect preset marked. */
class ZelkaDravikPresetListPage : public juce::Component
{
public:
    enum Type
    {
        patches,
        sequences,
        effectPresets,
        typeCount
    };

    static constexpr int noBank = 255;

    struct Current
    {
        int bank = noBank;
        int slot = 0;
    };

    /** Remembers the keys, so a drag can tell a copy from a move. */
    void modifierKeysChanged (const juce::ModifierKeys& keys) override { modifiers = keys; }
    juce::ModifierKeys getModifierKeys() const { return modifiers; }

    /** Redraws the cells of the current patch, sequence and effect preset. */
    void refreshCurrentPresetMarkers() { repaint(); }

    Current& current (Type type) { return currentPresets[(size_t) type]; }

private:
    juce::ModifierKeys modifiers;
    std::array<Current, typeCount> currentPresets;
};

/** The preset librarian page of the four Zelka and Dravik editors. */
class ZelkaDravikPresetPage : public ZelkaDravikPage, public QVT_Popup::Listener
{
public:
    ZelkaDravikPresetPage (ZelkaDravikFrame& frame, int deviceIndex);

    /** Stores a preset's name (type 0 patch, 1 sequence, 2 effect preset). */
    void setPresetName (int type, const juce::String& name, int bank, int number);
    /** The name stored for the preset, or empty. */
    juce::String getPresetName (int type, int bank, int number) const;

    /** Shows the instrument's current bank; nothing while the device or its state is gone. */
    void selectCurrentBank();
    int getShownBank() const { return shownBank; }

    ZelkaDravikPresetListPage& getPresetList() { return presetList; }

    void resized() override;

private:
    std::map<std::tuple<int, int, int>, juce::String> names; // (type, bank, number)
    int shownBank = 0;
    ZelkaDravikPresetListPage presetList;
};

using ZelkaPresetSection = ZelkaDravikPresetPage;
using DravikPresetSection = ZelkaDravikPresetPage;
using Dravik5SPresetSection = ZelkaDravikPresetPage;
using Zelka5SPresetSection = ZelkaDravikPresetPage;
using ZelkaPresetListSection = ZelkaDravikPresetListPage;
using DravikPresetListSection = ZelkaDravikPresetListPage;
using Dravik5SPresetListSection = ZelkaDravikPresetListPage;
using Zelka5SPresetListSection = ZelkaDravikPresetListPage;
