#pragma once

// The modulation matrix pages in their frames on simulated instruments: each model's page type,
// its destination numbers as the tests expect them, and what a test reads off a page.

#include "support/gui/ControlGestures.h"
#include "support/gui/TovinWendraFrameRig.h"

namespace TovinWendraModRig
{
using namespace TovinWendraFrameRig;

struct Synth2Model
{
    using Rig = TovinSynth2Rig;
    using ModPage = TovinSynth2ModSection;
    static constexpr int modelId = 104;
    static constexpr int noneNumber = 36;
    static constexpr const char* tag = "[TovinSynth2ModSection]";
    static constexpr bool readsSourceDepths = false;
};

struct WendraModel
{
    using Rig = WendraRig;
    using ModPage = WendraModSection;
    static constexpr int modelId = 120;
    static constexpr int noneNumber = 37;
    static constexpr const char* tag = "[WendraModSection]";
    static constexpr bool readsSourceDepths = true;
};

inline TovinSynth2ModSection& modPage (TovinSynth2Section& frame)
{
    return frame.get<TovinSynth2ModSection> (Control::modulationPage);
}

inline WendraModSection& modPage (WendraSection& frame)
{
    return frame.get<WendraModSection> (Control::modulationPage);
}

/** The NRPN 32/lsb as the instrument sends it: CC 99, 98, then 38 (when given) and 6. */
inline std::vector<juce::MidiMessage> modNrpn (int channel, int lsb, int valueMsb, int valueLsb = -1, int msb = 32)
{
    std::vector<juce::MidiMessage> parts { juce::MidiMessage::controllerEvent (channel, 99, msb),
                                           juce::MidiMessage::controllerEvent (channel, 98, lsb) };
    if (valueLsb >= 0)
        parts.push_back (juce::MidiMessage::controllerEvent (channel, 38, valueLsb));
    parts.push_back (juce::MidiMessage::controllerEvent (channel, 6, valueMsb));
    return parts;
}

/** The item id of a destination box's entry, 0 when the box does not hold it. */
inline int idOf (juce::ComboBox& box, const juce::String& text)
{
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemText (i) == text)
            return box.getItemId (i);
    return 0;
}

/** The entries a destination box offers, in order. */
inline juce::StringArray itemsOf (juce::ComboBox& box)
{
    juce::StringArray items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.add (box.getItemText (i));
    return items;
}

/** What a box shows: its selection, or its text for no selection. */
inline juce::String shownText (const juce::ComboBox& box)
{
    return box.getSelectedId() != 0 ? box.getText() : box.getTextWhenNothingSelected();
}

/** The source a slot shows. */
inline juce::String sourceText (TovinSynth2ModSection& page, int slot)
{
    return page.getSourceSelector (slot).getValueLabel().getText();
}

inline juce::String sourceText (WendraModSection& page, int slot) { return shownText (page.getSourceBox (slot)); }

inline juce::Component& sourceSelector (TovinSynth2ModSection& page, int slot) { return page.getSourceSelector (slot); }
inline juce::Component& sourceSelector (WendraModSection& page, int slot) { return page.getSourceBox (slot); }

/** Everything a page shows and takes, so a test can see that nothing changed. */
template <typename ModPage>
juce::StringArray describe (ModPage& page)
{
    juce::StringArray lines;
    for (int slot = 0; slot < TovinWendraModTables::slotCount; ++slot)
    {
        auto& box = page.getDestinationBox (slot);
        auto& depth = page.getSlotDepthKnob (slot);
        lines.add (juce::String (slot) + ": " + sourceText (page, slot) + " > " + shownText (box) + " of " +
                   juce::String (box.getNumItems()) + (box.isEnabled() ? "" : " (off)") + ", depth " +
                   juce::String (depth.getValue()) + (depth.isEnabled() ? "" : " (off)") + ", switch " +
                   (page.getSlotSwitch (slot).getToggleState() ? "on" : "off") + ", source depth " +
                   juce::String (page.getSourceDepthKnob (slot).getValue()));
    }
    lines.add ("overlay " + juce::String (page.getErrorOverlay().isVisible() ? "shown " : "hidden ") +
               page.getErrorOverlay().getText());
    return lines;
}

/** The user picks an entry of a box, as the pop-up menu does it (here without waiting). */
inline void choose (juce::ComboBox& box, const juce::String& text)
{
    const auto id = idOf (box, text);
    ASSERT_NE (id, 0) << text;
    box.setSelectedId (id, juce::sendNotificationSync);
}

/** Control changes from the page, as they enter the frame's route. */
inline std::vector<Routed> fromPage (const std::vector<Bytes>& messages)
{
    std::vector<Routed> routed;
    for (const auto& bytes : messages)
        routed.push_back ({ TovinWendraModSection::sendSource, bytes });
    return routed;
}

/** Gives every slot of a Wendra a source (slot i source i), as the instrument does with a patch. */
inline void giveSources (WendraRig& rig)
{
    std::vector<juce::MidiMessage> sources;
    for (int slot = 0; slot < TovinWendraModTables::slotCount; ++slot)
        sources.push_back (ccMessage (101 + slot, slot));
    rig.fromInstrument (sources);
}

inline void giveSources (TovinSynth2Rig&) {}
} // namespace TovinWendraModRig
