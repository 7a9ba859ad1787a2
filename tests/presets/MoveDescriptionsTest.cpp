// How two button names become the operations of a move, and which window asks before a bank moves.

#include "presets/tovin_wendra/device/MoveDescriptions.h"

#include <gtest/gtest.h>

namespace
{
/** Instrument patch bank 1, sequence bank 3; local patch bank 2, sequence bank 0. */
const ShownBanks shownBanks { { 1, 3 }, { 2, 0 } };

// Serves as the naming callback of the decoder and builds a short label such as "LP3" from the
// area, the type and the slot. An expected name thus proves which button was asked: 'TS11' can
// come only from toolbox, sequence, 11. A source that should stay unnamed is proven by an empty
// name, since this callback never returns one.
juce::String nameOnButton (MoveEndpoint from, MoveItemType type, int slot)
{
    return juce::String (from == MoveEndpoint::local ? "L" : "T") + (type == MoveItemType::patch ? "P" : "S") +
           juce::String (slot);
}

// Fixes the shown banks and the naming callback, so a case varies only the vocabulary and the two
// descriptions.
DecodedMove decode (const MoveVocabulary& words, const char* source, const char* destination)
{
    return decodeMoveOperationStrings (words, source, destination, shownBanks, nameOnButton);
}

/** "from bank:slot -> to bank:slot type name" of one operation. */
std::string describe (const MoveOperation& o)
{
    // Indexed by the numeric value of the endpoint enum, so the order here must match the order of
    // its enumerators. A reordered enum would still compile and only give wrong words in the
    // described text.
    const char* kinds[] = { "local", "device", "toolbox", "file" };
    return std::string (kinds[(int) o.sourceKind]) + " " + std::to_string (o.sourceBank) + ":" +
           std::to_string (o.sourceSlot) + " -> " + kinds[(int) o.destinationKind] + " " +
           std::to_string (o.destinationBank) + ":" + std::to_string (o.destinationSlot) +
           (o.itemType == MoveItemType::patch ? " patch" : " seq") + " '" + o.name.toStdString() + "'";
}
} // namespace

TEST (MoveDescriptions, SingleItemsTakeTheShownBanksAndTheSourceButtonsName)
{
    struct Case
    {
        const MoveVocabulary& words;
        const char *source, *destination, *expected;
    };
    // The source decides the item type for both ends. "WENDRA SEQ 2" onto "LOCAL PATCH 4" is a
    // sequence move, so it takes instrument sequence bank 3 and local sequence bank 0 and gives
    // "device 3:2 -> local 0:4 seq", not local patch bank 2. Toolbox and file ends have no shown
    // bank and report 0. Local and toolbox sources carry their button's name, while device sources
    // leave it empty.
    const Case cases[] = {
        { MoveVocabulary::wendra, "LOCAL PATCH 3", "WENDRA PATCH 5", "local 2:3 -> device 1:5 patch 'LP3'" },
        { MoveVocabulary::wendra, "WENDRA PATCH 7", "LOCAL PATCH 0", "device 1:7 -> local 2:0 patch ''" },
        { MoveVocabulary::wendra, "WENDRA SEQ 2", "LOCAL PATCH 4", "device 3:2 -> local 0:4 seq ''" },
        { MoveVocabulary::wendra, "TOOLBOX SEQ 11", "WENDRA SEQ 15", "toolbox 0:11 -> device 3:15 seq 'TS11'" },
        { MoveVocabulary::wendra, "LOCAL SEQ 1", "TOOLBOX SEQ 9", "local 0:1 -> toolbox 0:9 seq 'LS1'" },
        { MoveVocabulary::wendra, "WENDRA PATCH 12", "EXPORT PATCH 12", "device 1:12 -> file 0:12 patch ''" },
        { MoveVocabulary::tovinSynth2, "TSTWO PATCH 6", "TOOLBOX PATCH 2", "device 1:6 -> toolbox 0:2 patch ''" },
        { MoveVocabulary::tovinSynth2, "LOCAL PATCH 7", "TSTWO PATCH 0", "local 2:7 -> device 1:0 patch 'LP7'" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.source) + " onto " + c.destination);
        const auto move = decode (c.words, c.source, c.destination);
        // Must stop the test on a wrong count, because the first operation is dereferenced below.
        ASSERT_EQ (move.operations.size(), 1u);
        EXPECT_FALSE (move.wholeBank);
        // Alert 0 means that no window asks before the move.
        EXPECT_EQ (move.alertId, 0);
        EXPECT_EQ (describe (*move.operations[0]), c.expected);
    }

    // The Tovin synthesizer 2.0 knows no files: a description with no area word of its own queues nothing.
    EXPECT_TRUE (decode (MoveVocabulary::tovinSynth2, "WENDRA PATCH 1", "LOCAL PATCH 1").operations.empty());
    // One readable end is not enough: the source is valid here, but the destination has no area
    // word, so no half-filled operation may be queued.
    EXPECT_TRUE (decode (MoveVocabulary::wendra, "LOCAL PATCH 1", "NOWHERE 3").operations.empty());
}

TEST (MoveDescriptions, BanksQueueEverySlotAndAskWithTheirWindowsText)
{
    struct Case
    {
        const MoveVocabulary& words;
        const char *source, *destination;
        int alertId;
        const char *title, *message;
    };
    // Descriptions count banks from 0 and the window texts from 1, so "WENDRA PATCH BANK 6" reads
    // "Bank 7". The toolbox is named without a bank number. The alert id does not fix the text by
    // itself: id 3 has the title "Overwrite Slots" for one vocabulary and "Overwrite Bank" for the
    // other. An export to files overwrites no slots and expects id 0 with empty texts. In the row
    // that drops a bank on "TOOLBOX SEQ 5", the slot 5 is ignored and the whole bank is moved.
    const Case cases[] = {
        { MoveVocabulary::wendra, "WENDRA PATCH BANK 6", "LOCAL PATCH BANK 1", 3, "Overwrite Slots",
          "This will overwrite Local bank 2 with \nBank 7 from WENDRA.\n Do you wish to continue?" },
        { MoveVocabulary::wendra, "LOCAL PATCH BANK 2", "WENDRA PATCH BANK 0", 5, "Overwrite Bank",
          "This will overwrite synth bank 1 with \nBank 3 from this device.\n Do you wish to continue?" },
        { MoveVocabulary::wendra, "TOOLBOX PATCH BANK 0", "WENDRA PATCH BANK 4", 5, "Overwrite Bank",
          "This will overwrite synth bank 5 with \nBank from TOOLBOX.\n Do you wish to continue?" },
        { MoveVocabulary::wendra, "WENDRA SEQ BANK 3", "TOOLBOX SEQ 5", 2, "Overwrite Slots",
          "This will overwrite Toolbox with \nBank 4 from WENDRA.\n Do you wish to continue?" },
        { MoveVocabulary::wendra, "WENDRA PATCH BANK 2", "EXPORT PATCH BANK 2", 0, "", "" },
        { MoveVocabulary::tovinSynth2, "TSTWO PATCH BANK 5", "LOCAL PATCH BANK 0", 3, "Overwrite Bank",
          "This will overwrite Local bank 1 with \nBank 6 from TOVIN SYNTH 2.\n Do you wish to continue?" },
        { MoveVocabulary::tovinSynth2, "TOOLBOX PATCH BANK 0", "TSTWO PATCH BANK 7", 4, "Overwrite Bank",
          "This will overwrite synth bank 8 with \nBank from TOOLBOX.\n Do you wish to continue?" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.source) + " onto " + c.destination);
        const auto move = decode (c.words, c.source, c.destination);
        EXPECT_TRUE (move.wholeBank);
        EXPECT_EQ (move.alertId, c.alertId);
        EXPECT_EQ (move.title, c.title);
        EXPECT_EQ (move.message, c.message);

        // Guards the front() and index reads below, which would be undefined on a shorter list.
        ASSERT_EQ ((int) move.operations.size(), c.words.slotsPerBank);
        // The loop only demands that the operations share one pair of banks, whichever it is; the
        // check after the loop pins actual bank numbers.
        const auto& first = *move.operations.front();
        for (int slot = 0; slot < c.words.slotsPerBank; ++slot)
        {
            const auto& o = *move.operations[(size_t) slot];
            EXPECT_EQ (o.sourceSlot, slot);
            EXPECT_EQ (o.destinationSlot, slot);
            EXPECT_EQ (o.sourceBank, first.sourceBank);
            EXPECT_EQ (o.destinationBank, first.destinationBank);
            EXPECT_TRUE (o.name.isEmpty()) << "a bank's names come from its source when it is read";
        }
    }
    // Bank moves take their banks from the descriptions and not from the shown banks. Those are 1
    // and 2 for patches here, yet the operation runs from bank 6 to bank 1.
    EXPECT_EQ (describe (*decode (MoveVocabulary::wendra, "WENDRA PATCH BANK 6", "LOCAL PATCH BANK 1").operations[15]),
               "device 6:15 -> local 1:15 patch ''");
}
