/*
 * Checks the modulation routing tables of four models: how wire values and menu item ids map to
 * each other, and which destinations each source's menu offers, greys or leaves out. The
 * EveryModel tests run the same rules over each row of models, and the ModRouting tests pin single
 * values and routes of particular tables. Routes are looked up by their display texts through
 * named and shown, so the texts used here must match the tables exactly.
 */
#include "pages/modulation/device/ModRoutingTable.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Permission = ModRoutingTable::Permission;

// What the shared tests expect of one model. numDestinations counts the "-" entry, which is
// received as the last value (53 of 54 on the Zelka 8), while numSourceColumns leaves out the "-"
// source.
struct ModelTables
{
    const char* name;
    // A function rather than a reference, so the table is fetched when a test runs and not while
    // the static array below is being set up.
    const ModRoutingTable& (*table)();
    int noDestinationSent, noDestinationReceived, numDestinations, numSourceColumns;
};

const ModelTables models[] = {
    { "Zelka8", &ModRoutingTables::zelka8, 127, 53, 54, 11 },
    { "Dravik8", &ModRoutingTables::dravik8, 55, 55, 56, 12 },
    { "Zelka5S", &ModRoutingTables::zelka5S, 42, 42, 43, 11 },
    { "Dravik5S", &ModRoutingTables::dravik5S, 41, 41, 42, 11 },
};

// An unknown text records a failure and falls back to the first option, so the calling test can go
// on; the list must therefore not be empty. The result refers into the given vector and lives as
// long as it does.
const ModRoutingTable::Option& named (const std::vector<ModRoutingTable::Option>& options, const juce::String& text)
{
    for (const auto& option : options)
        if (text == option.text)
            return option;
    ADD_FAILURE() << "no option " << text;
    return options.front();
}

/** The permission as the destination menu shows it: absent, greyed or offered. */
Permission shown (const ModRoutingTable& table, const char* source, const char* destination)
{
    // Only the source text is checked by named. A destination the menu does not hold comes out as
    // hidden whatever the reason, so a misspelt one looks the same as a hidden route.
    const auto sourceWire = named (table.getSources(), source).wireValue;
    for (const auto& entry : table.destinationMenuFor (sourceWire))
        if (juce::String (destination) == entry.option->text)
            return entry.enabled ? Permission::allowed : Permission::presetOnly;
    return Permission::hidden;
}

class EveryModel : public testing::TestWithParam<ModelTables>
{
};
} // namespace

TEST_P (EveryModel, EveryOptionRoundTripsThroughTheWireAndNoneIsSentAsTheModelSays)
{
    const auto& m = GetParam();
    const auto& table = m.table();

    // The loops below run over these counts, so a wrong size stops the test here.
    ASSERT_EQ ((int) table.getDestinations().size(), m.numDestinations);
    ASSERT_EQ (table.getNumSourceColumns(), m.numSourceColumns);
    ASSERT_EQ ((int) table.getSources().size(), m.numSourceColumns + 1);

    EXPECT_STREQ (table.getNoSource().text, "-");
    EXPECT_EQ (table.sourceWireValue (table.getNoSource().itemId), 127);
    EXPECT_STREQ (table.getNoDestination().text, "-");
    EXPECT_EQ (table.destinationWireValue (table.getNoDestination().itemId), m.noDestinationSent);
    EXPECT_EQ (table.destinationItemId (m.noDestinationReceived), table.getNoDestination().itemId);

    // Every source value and every received destination value selects exactly one option, and an
    // option sends what selects it again (outside "-", which the Zelka 8 sends as 127).
    std::set<int> sourceIds, destinationIds;
    // Source wire values are the column numbers from 0 up, so the Zelka 8 runs through 0 to 10.
    for (int wire = 0; wire < m.numSourceColumns; ++wire)
    {
        const auto id = table.sourceItemId (wire);
        EXPECT_EQ (table.sourceWireValue (id), wire) << wire;
        sourceIds.insert (id);
    }
    for (int wire = 0; wire < m.numDestinations; ++wire)
    {
        const auto id = table.destinationItemId (wire);
        // "-" is skipped because the value it sends may differ from the one that selects it; both
        // were checked above.
        if (id != table.getNoDestination().itemId)
        {
            EXPECT_EQ (table.destinationWireValue (id), wire) << wire;
        }
        destinationIds.insert (id);
    }
    // Ids are gathered in sets, so two wire values that select the same item make the set smaller
    // than the count. For destinations this also catches a second value that lands on "-", which
    // the loop skips.
    EXPECT_EQ ((int) sourceIds.size(), m.numSourceColumns);
    EXPECT_EQ ((int) destinationIds.size(), m.numDestinations);
}

TEST_P (EveryModel, ValuesOutsideTheTablesSelectNothing)
{
    const auto& m = GetParam();
    const auto& table = m.table();

    // 127 is missing here because it is the wire value of the "-" source. For destinations it is
    // included: even the Zelka 8, which sends 127 for "-", receives "-" as 53.
    for (const auto value : { -1, m.numSourceColumns, 126 })
        EXPECT_EQ (table.sourceItemId (value), ModRoutingTable::none) << value;
    for (const auto value : { -1, m.numDestinations, 126, 127 })
        EXPECT_EQ (table.destinationItemId (value), ModRoutingTable::none) << value;

    // The destination row comes first and the source column second; an index one past the end in
    // either gives hidden.
    EXPECT_EQ (table.permission (m.numDestinations, 0), Permission::hidden);
    EXPECT_EQ (table.permission (0, m.numSourceColumns), Permission::hidden);
    // The "-" source has no menu at all, not even the "-" destination. Item id 0, which a JUCE
    // combo box gives when nothing is selected, is no real source either.
    EXPECT_TRUE (table.destinationMenuFor (127).empty());
    EXPECT_FALSE (table.isRealSource (table.getNoSource().itemId));
    EXPECT_FALSE (table.isRealSource (0));
}

TEST_P (EveryModel, EveryDestinationMenuStartsWithNoneAndOffersARouteWhoseRowIsAllAllowed)
{
    const auto& table = GetParam().table();
    for (const auto& source : table.getSources())
    {
        // The "-" source has an empty menu, which would fail the checks below.
        if (!table.isRealSource (source.itemId))
            continue;
        const auto menu = table.destinationMenuFor (source.wireValue);
        ASSERT_FALSE (menu.empty());
        // Compares addresses: a menu entry points to the table's own option, not to a copy.
        EXPECT_EQ (menu.front().option, &table.getNoDestination());
        EXPECT_TRUE (menu.front().enabled);
        EXPECT_EQ (shown (table, source.text, "Reso"), Permission::allowed) << source.text;
    }
}

// The model's name becomes the test's suffix, so it must be unique and hold only letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P (ModRouting, EveryModel, testing::ValuesIn (models),
                          [] (const auto& model) { return std::string (model.param.name); });

TEST (ModRouting, ReceivedDestinationValuesSelectTheItemsOfTheTables)
{
    struct Case
    {
        const ModRoutingTable& table;
        int received;
        const char* text;
        int itemId;
    };
    // On the other three models the item id is the received value plus one, such as 16 to 17 for
    // the Dravik 8's Cutoff. The Zelka 8 has its own mapping, where 12 gives 2 and 3 gives 54. Ids
    // do not follow the menu order: the Dravik 8's Cutoff has id 17 but stands second.
    const Case cases[] = {
        { ModRoutingTables::zelka8(), 12, "Cutoff", 2 },       { ModRoutingTables::zelka8(), 3, "Global-Freq", 54 },
        { ModRoutingTables::zelka8(), 0, "Wave1", 5 },         { ModRoutingTables::zelka8(), 33, "Tune1", 8 },
        { ModRoutingTables::dravik8(), 16, "Cutoff", 17 },     { ModRoutingTables::dravik8(), 35, "GlobalPitch", 36 },
        { ModRoutingTables::zelka5S(), 33, "Distortion", 34 }, { ModRoutingTables::dravik5S(), 33, "CHR-Depth", 34 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.table.destinationItemId (c.received), c.itemId) << c.text;
        EXPECT_STREQ (named (c.table.getDestinations(), c.text).text, c.text);
        EXPECT_EQ (named (c.table.getDestinations(), c.text).itemId, c.itemId);
    }

    // The menus keep the instrument's order: "Cutoff" second, after "-".
    EXPECT_STREQ (ModRoutingTables::dravik8().getDestinations()[1].text, "Cutoff");
    EXPECT_STREQ (ModRoutingTables::zelka8().getDestinations()[1].text, "Cutoff");
}

// Reads each cell through the menu built for the source, not through permission, so it also covers
// how the menu turns cells into entries. A greyed route is present but disabled, while a hidden
// one has no entry.
TEST (ModRouting, PermissionCellsShowAsAbsentGreyedOrOffered)
{
    struct Case
    {
        const ModRoutingTable& table;
        const char* source;
        const char* destination;
        Permission expected;
    };
    const auto& z8 = ModRoutingTables::zelka8();
    const auto& d8 = ModRoutingTables::dravik8();
    const auto& z5 = ModRoutingTables::zelka5S();
    const auto& d5 = ModRoutingTables::dravik5S();
    // The same route can differ by model: Note to Cutoff is greyed on both 8 models and absent on
    // the Zelka 5S.
    const Case cases[] = {
        // The preset assignments' routes are greyed on the 8 models...
        { z8, "Note", "Cutoff", Permission::presetOnly },
        { z8, "AftT", "Cutoff", Permission::presetOnly },
        { z8, "Y+", "LFO1-Depth", Permission::presetOnly },
        { z8, "Velo", "AEG-Depth", Permission::presetOnly },
        { d8, "Note", "Cutoff", Permission::presetOnly },
        { d8, "AftT", "Cutoff", Permission::presetOnly },
        { d8, "Y+", "LFO1-Depth", Permission::presetOnly },
        { d8, "Velo", "AEG-Depth", Permission::presetOnly },
        // ... and left out on the 5S models, whose tables hold no greyed cell.
        { z5, "Note", "Cutoff", Permission::hidden },
        { z5, "AftT", "Cutoff", Permission::hidden },
        { z5, "Y+", "LFO1-Depth", Permission::hidden },
        { d5, "Y+", "LFO1-Depth", Permission::hidden },
        { z5, "X+", "LFO1-Depth", Permission::allowed },
        // The two 5S twins differ in the Velo cells of the amplitude envelope.
        { z5, "Velo", "AEG-Release", Permission::hidden },
        { z5, "Velo", "AEG-Depth", Permission::allowed },
        { d5, "Velo", "AEG-Release", Permission::allowed },
        { d5, "Velo", "AEG-Depth", Permission::hidden },
        { z5, "MEG", "AEG-Release", Permission::hidden },
        { d5, "MEG", "AEG-Depth", Permission::hidden },
        // Routes hidden and offered on the 8 models.
        { z8, "MEG", "Cutoff", Permission::hidden },
        { d8, "MEG", "Cutoff", Permission::hidden },
        { z8, "LFO-1", "LFO1-Rate", Permission::allowed },
        { z8, "LFO-1", "LFO1-Shape", Permission::hidden },
        { z8, "LFO-2", "FX2-C", Permission::hidden },
        { d8, "LFO-3", "LFO3-Depth", Permission::hidden },
        { d8, "LFO-3", "LFO2-Depth", Permission::allowed },
        { d8, "Note", "Glide", Permission::allowed },
        { d8, "LFO-1", "Glide", Permission::hidden },
        { z5, "Z", "DLY-Mix", Permission::allowed },
        { d5, "Note", "DLY-Mix", Permission::hidden },
    };
    for (const auto& c : cases)
        EXPECT_EQ (shown (c.table, c.source, c.destination), c.expected) << c.source << " to " << c.destination;
}

TEST (ModRouting, LfoOneOnTheZelka8OffersAllButTwoDestinations)
{
    const auto& table = ModRoutingTables::zelka8();
    // The table has 54 destinations including "-", and the menu size counts "-" and any greyed
    // entries, so two hidden cells leave 52. LFO1-Shape, checked above, is one of the two.
    EXPECT_EQ (table.destinationMenuFor (named (table.getSources(), "LFO-1").wireValue).size(), 52u);
}
