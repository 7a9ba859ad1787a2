/*
 * Supplies the default colour of each program colour id and uses it to fill the gaps of a
 * look-and-feel. Named colours come from a table, slot colours are computed from the id's place in
 * its group. The id list is built from the same table plus the slot range, so a row added to the
 * table reaches both the lookup and the filling.
 */
#include "editor/colours/AppColourIds.h"

namespace AppColourIds
{
namespace
{
struct DefaultColour
{
    int colourId;
    juce::uint32 argb;
};

// A neutral dark scheme: readable light text on grey boxes, an amber accent for the active box.
constexpr DefaultColour namedDefaults[] = {
    { buttonOffColourId, 0xff3a3a3a },        { buttonOffOverColourId, 0xff484848 },
    { buttonOnColourId, 0xffc8c8c8 },         { buttonOnOverColourId, 0xffdedede },
    { buttonOffInkColourId, 0xffc8c8c8 },     { buttonOffOverInkColourId, 0xffffffff },
    { buttonOnInkColourId, 0xff1e1e1e },      { buttonOnOverInkColourId, 0xff000000 },
    { frameLineColourId, 0xff7a7a7a },        { boxColourId, 0xff2e2e2e },
    { boxOverColourId, 0xff3d3d3d },          { boxActiveColourId, 0xff4f4636 },
    { boxTextColourId, 0xffe4e4e4 },          { boxOverTextColourId, 0xffffffff },
    { boxActiveTextColourId, 0xffffc94a },    { boxNameTextColourId, 0xff9c9c9c },
    { extraTextColourId, 0xffc4c4c4 },        { extraTextAltColourId, 0xff86b0e8 },
    { editorBackgroundColourId, 0xff1a1a1a },
};

/** The slots of one group are told apart by hue, evenly spread around the colour wheel. */
juce::Colour slotColour (int slotIndex, int numSlots)
{
    // The hue stops short of 1, which would be the same red as 0: slot 3 of 12 gets 0.25. Without
    // the casts the integer division would give every slot hue 0.
    return juce::Colour::fromHSV ((float) slotIndex / (float) numSlots, 0.55f, 0.85f, 1.0f);
}
} // namespace

juce::Colour defaultColour (int colourId)
{
    for (const auto& row : namedDefaults)
        if (row.colourId == colourId)
            return juce::Colour (row.argb);

    if (colourId >= noteSlot1ColourId && colourId <= noteSlot12ColourId)
        return slotColour (colourId - noteSlot1ColourId, numNoteSlots);

    if (colourId >= presetSlot1ColourId && colourId <= presetSlot16ColourId)
        return slotColour (colourId - presetSlot1ColourId, numPresetSlots);

    return {};
}

juce::Colour find (const juce::LookAndFeel& lookAndFeel, int colourId)
{
    // Asks first, because findColour asserts on an id the look-and-feel lacks.
    return lookAndFeel.isColourSpecified (colourId) ? lookAndFeel.findColour (colourId) : defaultColour (colourId);
}

void applyDefaults (juce::LookAndFeel& lookAndFeel)
{
    for (auto colourId : allIds())
        if (!lookAndFeel.isColourSpecified (colourId))
            lookAndFeel.setColour (colourId, defaultColour (colourId));
}

const juce::Array<int>& allIds()
{
    static const juce::Array<int> ids = []
    {
        juce::Array<int> result;

        // Table rows are copied as they stand, so they must be in id order for the list to be.
        for (const auto& row : namedDefaults)
            result.add (row.colourId);

        // Note slots end at low byte 0x25 and preset slots start at 0x26, so one loop covers both
        // groups.
        for (int id = noteSlot1ColourId; id <= presetSlot16ColourId; ++id)
            result.add (id);

        return result;
    }();

    return ids;
}
} // namespace AppColourIds
