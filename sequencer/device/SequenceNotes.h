#pragma once

#include "sequencer/device/SequenceBlock.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** What the instrument's note data does to the note grid: the note block of a sequence dump and
    the step edits it sends one at a time. Neither is ever reported back to the instrument. */
namespace SequenceNotes
{
/** Steps 0-63 of S note slots; slot j of step i is record i x S + j, six bytes each. */
namespace NoteBlockLayout
{
inline constexpr int size = 3073, recordSize = 6;
inline constexpr int note = 0, velocity = 1; // bytes 2-5 of a record mean nothing to the sequencer
inline constexpr int emptySlot = 255;        // in either byte
} // namespace NoteBlockLayout

/** The grid as the instrument's data changes it; none of these changes is reported. */
class Target
{
public:
    virtual ~Target() = default;
    /** A note from the instrument into `slot` of `step` (0-63). */
    virtual void setNote (int step, int note, int velocity, bool on, int slot) = 0;
    virtual void clearAllNotes() = 0;
    virtual void clearStep (int step) = 0;
};

/** Empties the grid, then sets every record of the block that is not marked empty. */
void readNoteBlock (const SequenceBlock::Bytes& noteBlock, int slotsPerStep, Target& target);

/** Applies an incoming step edit: one note into a slot, the clearing of a step (slot 127) or of
    every step (step 127). Returns the step that the edit changed, so the page can lengthen the
    sequence to show it; none for step 127 and for anything it ignores: a message cut short, a slot
    beyond the model's `slotsPerStep`, a step from 64 to 126 or above 127. */
std::optional<int> applyStepEdit (const juce::MidiMessage& message, int slotsPerStep, Target& target);
} // namespace SequenceNotes
