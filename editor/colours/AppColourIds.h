#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's own colour ids, beside the framework's. Every look-and-feel fills them and the
    editor controls read them. Each id is one fixed base in the upper bytes plus a low byte; low
    bytes 0x0a to 0x0f are not used. */
namespace AppColourIds
{
constexpr int colourIdBase = 0x56410000;

enum ColourIds : int
{
    buttonOffColourId = colourIdBase + 0x01,
    buttonOffOverColourId = colourIdBase + 0x02,
    buttonOnColourId = colourIdBase + 0x03,
    buttonOnOverColourId = colourIdBase + 0x04,
    buttonOffInkColourId = colourIdBase + 0x05,
    buttonOffOverInkColourId = colourIdBase + 0x06,
    buttonOnInkColourId = colourIdBase + 0x07,
    buttonOnOverInkColourId = colourIdBase + 0x08,
    frameLineColourId = colourIdBase + 0x09,
    boxColourId = colourIdBase + 0x10,
    boxOverColourId = colourIdBase + 0x11,
    boxActiveColourId = colourIdBase + 0x12,
    boxTextColourId = colourIdBase + 0x13,
    boxOverTextColourId = colourIdBase + 0x14,
    boxActiveTextColourId = colourIdBase + 0x15,
    boxNameTextColourId = colourIdBase + 0x16,
    extraTextColourId = colourIdBase + 0x17,
    extraTextAltColourId = colourIdBase + 0x18,
    editorBackgroundColourId = colourIdBase + 0x19,

    // Set only by the Zelka and Dravik look-and-feels.
    noteSlot1ColourId = colourIdBase + 0x1a,
    noteSlot2ColourId,
    noteSlot3ColourId,
    noteSlot4ColourId,
    noteSlot5ColourId,
    noteSlot6ColourId,
    noteSlot7ColourId,
    noteSlot8ColourId,
    noteSlot9ColourId,
    noteSlot10ColourId,
    noteSlot11ColourId,
    noteSlot12ColourId,
    presetSlot1ColourId = colourIdBase + 0x26,
    presetSlot2ColourId,
    presetSlot3ColourId,
    presetSlot4ColourId,
    presetSlot5ColourId,
    presetSlot6ColourId,
    presetSlot7ColourId,
    presetSlot8ColourId,
    presetSlot9ColourId,
    presetSlot10ColourId,
    presetSlot11ColourId,
    presetSlot12ColourId,
    presetSlot13ColourId,
    presetSlot14ColourId,
    presetSlot15ColourId,
    presetSlot16ColourId
};

constexpr int numNoteSlots = 12;
constexpr int numPresetSlots = 16;

/** The plain colour that stands for an id until a look-and-feel sets its own; transparent black
    for an id that is not one of ours. */
juce::Colour defaultColour (int colourId);

/** The look-and-feel's colour for the id, or the id's default when the look-and-feel has none, so
    a control draws sensibly under any look-and-feel. */
juce::Colour find (const juce::LookAndFeel& lookAndFeel, int colourId);

/** Gives every program colour id that the look-and-feel lacks its default; ids that it already
    sets keep their colour. */
void applyDefaults (juce::LookAndFeel& lookAndFeel);

/** Every program colour id, in id order. */
const juce::Array<int>& allIds();
} // namespace AppColourIds
