/*
 * Checks the colour id table and how its defaults mix with a look-and-feel's own colours. The
 * first test treats ids as offsets from one base; the second follows a colour from the table
 * through find and applyDefaults. The tests share no state.
 */
#include "editor/colours/AppColourIds.h"
#include "support/gui/FrameworkLook.h"

#include <gtest/gtest.h>

#include <set>

TEST (AppColourIds, OneBaseWithTheLowBytesOfTheTable)
{
    using namespace AppColourIds;
    struct Case
    {
        int id, lowByte;
    };

    // The ends of each slot run pin its length: note slots 1 to 12 take 0x1a to 0x25, and preset
    // slots 1 to 16 follow directly.
    for (const auto& c :
         { Case { buttonOffColourId, 0x01 }, Case { buttonOnOverInkColourId, 0x08 }, Case { frameLineColourId, 0x09 },
           Case { boxColourId, 0x10 }, Case { editorBackgroundColourId, 0x19 }, Case { noteSlot1ColourId, 0x1a },
           Case { noteSlot12ColourId, 0x25 }, Case { presetSlot1ColourId, 0x26 }, Case { presetSlot16ColourId, 0x35 } })
        EXPECT_EQ (c.id, colourIdBase + c.lowByte) << std::hex << c.lowByte;

    const auto& ids = allIds();
    EXPECT_EQ (ids.size(), 19 + numNoteSlots + numPresetSlots);
    // A set drops duplicates, so equal sizes mean no id occurs twice.
    EXPECT_EQ (std::set<int> (ids.begin(), ids.end()).size(), (size_t) ids.size());

    for (auto id : ids)
    {
        const auto lowByte = id - colourIdBase;
        EXPECT_TRUE (lowByte < 0x0a || lowByte > 0x0f) << std::hex << lowByte;
        EXPECT_TRUE (defaultColour (id).isOpaque()) << std::hex << lowByte;
    }
}

TEST (AppColourIds, LookAndFeelColoursWinOverTheDefaults)
{
    FrameworkLook<> lookAndFeel;
    const auto boxDefault = AppColourIds::defaultColour (AppColourIds::boxColourId);
    EXPECT_EQ (AppColourIds::find (lookAndFeel, AppColourIds::boxColourId), boxDefault);

    // Set before applyDefaults, which must leave an already specified colour alone.
    lookAndFeel.setColour (AppColourIds::frameLineColourId, juce::Colours::red);
    AppColourIds::applyDefaults (lookAndFeel);

    EXPECT_TRUE (lookAndFeel.isColourSpecified (AppColourIds::boxColourId));
    EXPECT_EQ (lookAndFeel.findColour (AppColourIds::boxColourId), boxDefault);
    EXPECT_EQ (AppColourIds::find (lookAndFeel, AppColourIds::frameLineColourId), juce::Colours::red);
    EXPECT_NE (AppColourIds::defaultColour (AppColourIds::noteSlot1ColourId),
               AppColourIds::defaultColour (AppColourIds::noteSlot2ColourId));
}
