/*
 * Adds a choice of source per slot to the shared matrix. Picking a source just sends it; the
 * slot's destinations and depth unlock when the report comes back through apply to showSource. The
 * selected id in the source box is the sole record of a slot's source, so it has to be set before
 * anything that calls sourceOf.
 */
#include "pages/modulation/WendraModSection.h"

#include "frames/TovinWendraFrames.h"

namespace
{
namespace ModTables = TovinWendraModTables;

/** Source box item ids: "-" is 1, source number s is s + 2. */
constexpr int noneId = 1, firstSourceId = 2;
} // namespace

WendraModSection::WendraModSection (WendraSection& owner, int number)
    : TovinWendraModSection (owner, number, ModTables::wendra())
{
    for (int slot = 0; slot < ModTables::slotCount; ++slot)
    {
        // Locked until showSource reports a source for the slot.
        destinationBoxes[slot]->setEnabled (false);
        slotDepthKnobs[slot]->setEnabled (false);

        auto* box = sourceBoxes.add (new juce::ComboBox());
        box->setTextWhenNothingSelected ("SELECT SRC");
        box->addItem ("-", noneId);
        for (int source = 0; source < ModTables::sourceCount; ++source)
            box->addItem (ModTables::sources()[(size_t) source].name, source + firstSourceId);
        box->setJustificationType (juce::Justification::centred);
        box->addListener (this);
    }

    // Comes last, since it fetches every slot's source box through sourceSelector.
    assemble();
}

int WendraModSection::sourceOf (int slot) const
{
    const auto id = sourceBoxes[slot]->getSelectedId();
    // Ids 0 (no selection) and 1 ("-") both mean no source; id 5 is source 3.
    return id >= firstSourceId ? id - firstSourceId : -1;
}

void WendraModSection::updateDestinationList (bool enabled, int slot)
{
    if (enabled)
        fillDestinations (slot, sourceOf (slot));
    else
        destinationBoxes[slot]->clear (juce::dontSendNotification);

    destinationBoxes[slot]->setEnabled (enabled);
    slotDepthKnobs[slot]->setEnabled (enabled);
}

void WendraModSection::showSource (int slot, int source)
{
    if (source < 0)
    {
        updateDestinationList (false, slot);
        slotDepthKnobs[slot]->setValueAndRefresh (0.0, juce::dontSendNotification);
        sourceBoxes[slot]->setSelectedId (0, juce::dontSendNotification);
        return;
    }

    // Must precede updateDestinationList, which reads the source back from this box to filter the
    // destinations.
    sourceBoxes[slot]->setSelectedId (source + firstSourceId, juce::dontSendNotification);
    updateDestinationList (true, slot);
}

void WendraModSection::comboBoxChanged (juce::ComboBox* box)
{
    const auto slot = sourceBoxes.indexOf (box);
    if (slot < 0)
    {
        TovinWendraModSection::comboBoxChanged (box);
        return;
    }

    // The slot's destinations follow when the instrument reports the source back.
    const auto id = box->getSelectedId();
    if (id == noneId)
    {
        send (TovinWendraModMessages::slotSource (slot, -1));
        // Deselecting brings back the "SELECT SRC" text. The silent change keeps this handler from
        // running again; id 0 would match neither branch anyway.
        box->setSelectedId (0, juce::dontSendNotification);
    }
    else if (id >= firstSourceId)
        send (TovinWendraModMessages::slotSource (slot, id - firstSourceId));
}
