#pragma once

#include "editor/colours/AppColourIds.h"
#include "editor/controls/ControlInteraction.h"

/** The program colours the sequencer page draws with, by their role there. A component looks each
    up on itself first, then on its look-and-feel. */
namespace SequencerColours
{
/** Outlines, frames, separators, value lines and the piano roll's black keys. */
inline constexpr int panelOutline = AppColourIds::frameLineColourId;
/** The page's background and the fill of an animation step bar. */
inline constexpr int background = AppColourIds::boxColourId;
inline constexpr int pianoRollText = AppColourIds::boxNameTextColourId;
inline constexpr int barCentreLine = AppColourIds::buttonOffInkColourId;
/** What steps outside the sequence are tinted towards. */
inline constexpr int outOfSequence = AppColourIds::noteSlot12ColourId;

inline juce::Colour of (const juce::Component& component, int colourId)
{
    return ControlInteraction::controlColour (component, colourId);
}
} // namespace SequencerColours
