/*
 * Keeps one step's cells and its slot map in agreement as notes go on and off. Switching on first
 * secures a map entry, the lowest free one or a requested one whose holder is switched off, and
 * then updates and reports the cell. The scratch map is a separate copy, so a move can be tried
 * out without touching cells or listeners.
 */
#include "sequencer/StepComponent.h"

#include <algorithm>

namespace
{
constexpr int freeSlot = -1;

/** The index of the lowest free entry, or -1. */
int firstFree (const std::vector<int>& map)
{
    const auto found = std::find (map.begin(), map.end(), freeSlot);
    return found == map.end() ? freeSlot : (int) (found - map.begin());
}
} // namespace

StepComponent::StepComponent (int slotsPerStep, int step)
    : stepIndex (step)
    , cells (makeCells (step, std::make_index_sequence<numNotes>()))
    , slotMap ((size_t) slotsPerStep, freeSlot)
{
}

bool StepComponent::switchNoteOn (NoteSlotComponent& cell, int slot, Except except)
{
    // A cell that is on keeps its slot even when another is asked for; to change slots it must be
    // switched off first.
    if (cell.on)
        return false;

    if (slot == freeSlot)
    {
        slot = firstFree (slotMap);
        // An entry stores its own index, so with slots 0 and 1 taken, slot 2 is found and entry 2
        // becomes 2.
        if (slot != freeSlot)
            slotMap[(size_t) slot] = slot;
    }
    else
    {
        slot = claimSlot (slot, except);
    }

    if (slot == freeSlot)
        return false;

    cell.slot = (std::int8_t) slot;
    cell.on = true;
    cell.marks.add = false;
    cell.reportSlotChange (except);
    cell.repaint();
    return true;
}

void StepComponent::switchNoteOff (NoteSlotComponent& cell, Except except)
{
    if (!cell.on)
        return;

    slotMap[(size_t) cell.slot] = freeSlot;
    cell.on = false;
    cell.reportSlotChange (except);
    cell.repaint();
    // Reset after the report, which still needs the slot. A stale number would make claimSlot,
    // which compares slot numbers alone, find this cell as a holder.
    cell.slot = (std::int8_t) freeSlot;
}

int StepComponent::claimSlot (int slot, Except except)
{
    jassert (juce::isPositiveAndBelow (slot, (int) slotMap.size()));

    if (slotMap[(size_t) slot] != freeSlot)
    {
        const auto holder =
            std::find_if (cells.begin(), cells.end(), [slot] (const auto& cell) { return cell.slot == slot; });
        if (holder != cells.end())
            switchNoteOff (*holder, except);
    }

    slotMap[(size_t) slot] = slot;
    return slot;
}

void StepComponent::clearNotes (Except except)
{
    for (auto& cell : cells)
        switchNoteOff (cell, except);
}

bool StepComponent::hasFreeSlot() const { return firstFree (slotMap) != freeSlot; }

// Needs resetScratchSlots first, since the copy has no entries until then.
void StepComponent::freeScratchSlot (int slot) { scratchSlotMap[(size_t) slot] = freeSlot; }

bool StepComponent::takeScratchSlot()
{
    const auto slot = firstFree (scratchSlotMap);
    if (slot == freeSlot)
        return false;

    scratchSlotMap[(size_t) slot] = slot;
    return true;
}

NoteSlotComponent* StepComponent::getNoteSlot (int note)
{
    return juce::isPositiveAndBelow (note, numNotes) ? &cells[(size_t) note] : nullptr;
}
