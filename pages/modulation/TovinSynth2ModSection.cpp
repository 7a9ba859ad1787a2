/*
 * Builds one fixed source selector for each modulation slot on top of the shared section.
 */
#include "pages/modulation/TovinSynth2ModSection.h"

#include "frames/TovinWendraFrames.h"

namespace
{
namespace ModTables = TovinWendraModTables;

constexpr juce::uint32 sourceTextArgb = 0xffcccccc;
} // namespace

TovinSynth2ModSection::TovinSynth2ModSection (TovinSynth2Section& owner, int number)
    : TovinWendraModSection (owner, number, ModTables::tovinSynth2())
{
    for (int slot = 0; slot < ModTables::slotCount; ++slot)
    {
        // Each slot starts with the destination of its own number.
        fillDestinations (slot, slot);

        auto* selector = sourceSelectors.add (new WendraTextSlider());
        // Position 0 is the placeholder, so source n of the table sits at n + 1 and the range ends
        // at sourceCount, not one below it.
        selector->setRange (0.0, ModTables::sourceCount, 1.0);
        selector->setTextForValue (0, "SELECT SRC");
        for (int source = 0; source < ModTables::sourceCount; ++source)
            selector->setTextForValue (source + 1, ModTables::sources()[(size_t) source].name);
        selector->setValueTextColour (juce::Colour (sourceTextArgb));
        selector->setValueAndText (slot + 1, juce::dontSendNotification);
        selector->setValueTextHeight (0.6);
        selector->hideNameLabel();
        // The 2.0's sources are fixed: the selector names its slot's source, in full, and takes no clicks.
        selector->setInterceptsMouseClicks (false, false);
    }

    // Comes last, after the loop has created the selectors of all slots.
    assemble();
}
