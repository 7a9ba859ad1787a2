#pragma once

// A Zelka or Dravik frame on virtual ports (Z1a's frame rig) with its preset page and list at hand:
// presses as the framework delivers them, the instrument's name replies, and what reached the
// device's bus as hex.

#include "core/shared/QVT_Sysex_Constants.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/ZelkaDravikFrameRig.h"
#include "support/models/SimulatedDumps.h"

struct ZelkaDravikPresetListRig : ZelkaDravikFrameRig
{
    explicit ZelkaDravikPresetListRig (int modelId)
        : ZelkaDravikFrameRig (modelId)
        , page (dynamic_cast<ZelkaDravikPresetPage&> (*frame->getPage (ZelkaDravikFrameTables::Role::preset)))
        , list (page.getPresetList())
        , model (modelId)
    {
        page.setBounds (0, 0, 1200, 600);
    }

    /** A press on slot `slot` with `keys` held, as the framework delivers it to the slot button. */
    void press (int slot, juce::ModifierKeys keys = {})
    {
        list.modifierKeysChanged (keys);
        ControlGestures::click (*list.buttons[slot], { 5.0f, 5.0f });
        list.modifierKeysChanged ({});
    }

    void wait (double milliseconds) { rig.clock.advance (milliseconds); }

    /** The instrument reports a preset's name (0x03, 0x11 or 0x31). */
    void nameReply (int command, int bank, int slot, const juce::String& name)
    {
        fromInstrument (SimulatedDumps::zelkaDravikName (model, command, bank, slot, name), 0);
    }

    /** The slots of the selection in selection order, "bank:slot" each. */
    juce::String selected() const
    {
        juce::StringArray items;
        for (const auto& item : list.selection)
            items.add (juce::String (item.bank) + ":" + juce::String (item.number));
        return items.joinIntoString (" ");
    }

    /** The slots whose buttons show as selected. */
    juce::String toggled() const
    {
        juce::StringArray slots;
        for (auto* button : list.buttons)
            if (button->getToggleState())
                slots.add (juce::String (button->getIndex()));
        return slots.joinIntoString (" ");
    }

    /** The maker's SysEx frame around a payload, in hex as the bus records it. */
    juce::String sysExHex (std::initializer_list<int> payload) const
    {
        juce::String hex ("F0");
        for (const auto byte : QVT_Sysex::manufacturerId)
            hex << juce::String::toHexString ((int) byte).paddedLeft ('0', 2);
        hex << juce::String::toHexString (model).paddedLeft ('0', 2);
        for (const auto byte : payload)
            hex << juce::String::toHexString (byte).paddedLeft ('0', 2);
        return (hex + "F7").toUpperCase();
    }

    std::vector<juce::String> takeSent()
    {
        auto taken = sent;
        sent.clear();
        return taken;
    }

    ZelkaDravikPresetPage& page;
    ZelkaDravikPresetList& list;
    const int model;
};
