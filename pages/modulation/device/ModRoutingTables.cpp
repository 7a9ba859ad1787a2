/*
 * Builds four tables that pair the entries of a modulation menu with the values exchanged with the
 * instrument, and adds a matrix of permission cells. Each builder supplies source options,
 * destination options, a list that turns a received destination value into an item id, the number
 * of source columns and the cells. Three builders go through fromItemIds, where id and wire value
 * differ by one. The Zelka 8 uses two lookup arrays instead, because its menu order and wire
 * values follow no such rule. The accessors at the end build each table on first use and share it
 * from then on.
 */
#include "pages/modulation/device/ModRoutingTable.h"

namespace
{
/** A model whose options are numbered by their wire value: item id = wire value + 1, except the
    source "-", whose id is 128 and which is sent as 127. */
struct NamedItem
{
    const char* text;
    int itemId;
};

constexpr int noSourceItemId = 128;

// Works by arithmetic on the ids alone, so the order of each list decides the order of the options
// and nothing that is sent. Moving a line within a list changes no wire value, while changing an
// id changes the wire value, the matrix row or column and the item that a received value selects,
// all at once. With { "Cutoff", 17 } in the Dravik 8 list the wire value and the row are both 16,
// and a received 16 leads back to id 17.
ModRoutingTable fromItemIds (std::initializer_list<NamedItem> sourceItems,
                             std::initializer_list<NamedItem> destinationItems, int sourceColumns,
                             std::initializer_list<juce::int8> permissions)
{
    std::vector<ModRoutingTable::Option> sources, destinations;
    for (const auto& item : sourceItems)
    {
        // Both the value sent and the column of the matrix come from this number. LFO-1 with id 1
        // gives 0 and so uses the first column, while the empty source gets noValue, for which the
        // matrix holds no column; that is why sourceColumns is one less than the number of sources
        // listed.
        const auto wire = item.itemId == noSourceItemId ? ModRoutingTable::noValue : item.itemId - 1;
        sources.push_back ({ item.text, item.itemId, wire, wire });
    }

    // Unlike the source, the destination "-" gets no special case: it has an ordinary id and so an
    // ordinary wire value, 55 on the Dravik 8, and a matrix row of its own, which is the last one
    // in each of the three tables built here.
    for (const auto& item : destinationItems)
        destinations.push_back ({ item.text, item.itemId, item.itemId - 1, item.itemId - 1 });

    // The list is indexed by the received value and holds the item id to show. Taking value + 1
    // without looking at the ids is right only while they cover 1 to the number of destinations
    // with no gap and no repeat. With 42 entries the list runs from 1 to 42, so an id of 44 among
    // them would never be reached by a received value.
    std::vector<int> receivedAs;
    for (int value = 0; value < (int) destinations.size(); ++value)
        receivedAs.push_back (value + 1);

    // The cells are passed on as one flat run, and nothing here compares their number with the
    // lists. It has to equal the number of destinations times sourceColumns, 56 x 12 = 672 for the
    // Dravik 8. One cell too many or too few in a row would shift all rows after it.
    return { std::move (sources), std::move (destinations), std::move (receivedAs), sourceColumns, permissions };
}

// Zelka 8: the 54 destination texts and the 12 source texts, each in menu order; an item id is
// the menu position counted from 1.
constexpr const char* zelka8Texts[] = {
    "-",           "Cutoff",      "Reso",      "Morph",       "Wave1",       "Wave2",       "Mix",
    "Tune1",       "Tune2",       "OscMod",    "Spread",      "Glide",       "LFO1-Depth",  "LFO1-Rate",
    "LFO1-Shape",  "LFO2-Depth",  "LFO2-Rate", "LFO2-Shape",  "FEG-Depth",   "FEG-Attack",  "FEG-Decay",
    "FEG-Sustain", "FEG-Release", "AEG-Depth", "AEG-Attack",  "AEG-Decay",   "AEG-Sustain", "AEG-Release",
    "MEG-Depth",   "MEG-Attack",  "MEG-Decay", "MEG-Sustain", "MEG-Release", "Distortion",  "FX1-A",
    "FX1-B",       "FX1-C",       "FX1-D",     "FX1-E",       "FX1-F",       "FX2-A",       "FX2-B",
    "FX2-C",       "FX2-D",       "FX2-E",     "FX2-F",       "FX3-A",       "FX3-B",       "FX3-C",
    "FX3-D",       "FX3-E",       "FX3-F",     "FX Level",    "Global-Freq", "-",           "LFO-1",
    "LFO-2",       "MEG",         "Note",      "Velo",        "Expr",        "AftT",        "X+",
    "X-",          "Y+",          "Y-",
};
// Also the index at which the sources begin in zelka8Texts: entries 0 to 53 are destinations and
// 54 to 65 are sources, each part starting with its own "-". Adding a destination therefore means
// a new text before entry 54, a new entry in both maps, a new matrix row and this count raised by
// one.
constexpr int zelka8NumDestinations = 54;
constexpr int zelka8NumSources = 12;

// Received destination value (0 to 53) -> menu position counted from 0; 53 is "-".
constexpr int zelka8IncomingDestinationMap[zelka8NumDestinations] = {
    4,  5,  6,  53, 8,  9,  13, 16, 14, 17, 12, 15, 1,  2,  3,  19, 20, 21, 22, 18, 24, 25, 26, 27, 23, 29, 30,
    31, 32, 28, 33, 10, 11, 7,  52, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 0,
};

// Menu position counted from 0 -> sent destination value; "-" is sent as 127.
constexpr int zelka8OutgoingDestinationMap[zelka8NumDestinations] = {
    127, 12, 13, 14, 0,  1,  2,  33, 4,  5,  31, 32, 10, 6,  8,  11, 7,  9,  19, 15, 16, 17, 18, 24, 20, 21, 22,
    23,  29, 25, 26, 27, 28, 30, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 34, 3,
};

// One row per received destination value, one column per source value:
//  LFO-1 LFO-2 MEG Note Velo Expr AftT X+ X- Y+ Y-
constexpr juce::int8 zelka8Permissions[] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  0 Wave1
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  1 Wave2
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  2 Mix
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  3 Global-Freq
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  4 Tune2
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  5 OscMod
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, //  6 LFO1-Rate
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  7 LFO2-Rate
    0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, //  8 LFO1-Shape
    1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  9 LFO2-Shape
    0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 1, // 10 LFO1-Depth
    1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 11 LFO2-Depth
    1, 1, 0, 2, 1, 1, 2, 1, 1, 1, 1, // 12 Cutoff
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 13 Reso
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 14 Morph
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 15 FEG-Attack
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 16 FEG-Decay
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 17 FEG-Sustain
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 18 FEG-Release
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 19 FEG-Depth
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 20 AEG-Attack
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 21 AEG-Decay
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 22 AEG-Sustain
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 23 AEG-Release
    1, 1, 0, 1, 2, 1, 1, 1, 1, 1, 1, // 24 AEG-Depth
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 25 MEG-Attack
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 26 MEG-Decay
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 27 MEG-Sustain
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 28 MEG-Release
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 29 MEG-Depth
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 30 Distortion
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 31 Spread
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 32 Glide
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 33 Tune1
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 34 FX Level
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 35 FX1-A
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 36 FX1-B
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 37 FX1-C
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 38 FX1-D
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 39 FX1-E
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 40 FX1-F
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 41 FX2-A
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 42 FX2-B
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 43 FX2-C
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 44 FX2-D
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 45 FX2-E
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 46 FX2-F
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 47 FX3-A
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 48 FX3-B
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 49 FX3-C
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 50 FX3-D
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 51 FX3-E
    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 52 FX3-F
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 53 -
};

// Needs two maps because menu order and wire order are unrelated. The outgoing map gives each
// option its wire value, and the incoming map gives the matrix rows and the list of item ids. For
// every entry but "-" the two maps are inverses and must stay so: LFO1-Rate stands at menu
// position 13, is sent as 6, and a received 6 leads back to position 13. The "-" is the exception,
// being sent as 127 but received as 53.
ModRoutingTable makeZelka8()
{
    // The source value is the item id minus 2; "-" (id 1) is sent as 127.
    std::vector<ModRoutingTable::Option> sources;
    for (int position = 0; position < zelka8NumSources; ++position)
    {
        const auto wire = position == 0 ? ModRoutingTable::noValue : position - 1;
        // The empty source has item id 1 here and not 128 as in the tables made by fromItemIds, so
        // no fixed id stands for it across all four tables.
        sources.push_back ({ zelka8Texts[zelka8NumDestinations + position], position + 1, wire, wire });
    }

    std::vector<ModRoutingTable::Option> destinations;
    // The last value is only a placeholder. The outgoing map cannot supply the matrix row, since
    // it gives 127 for "-" and the matrix has 54 rows. The loop over the received values below
    // puts the real row in, so it has to come after this one, when all options exist.
    for (int position = 0; position < zelka8NumDestinations; ++position)
        destinations.push_back ({ zelka8Texts[position], position + 1, zelka8OutgoingDestinationMap[position], 0 });

    std::vector<int> receivedAs;
    for (int value = 0; value < zelka8NumDestinations; ++value)
    {
        // The received value is itself the row of the matrix, and the position found for it picks
        // the option that gets this row. For value 12 the map gives position 1, so Cutoff gets row
        // 12 and the list gets item id 2. Value 53 gives position 0, so "-" gets the last row.
        const auto position = zelka8IncomingDestinationMap[value];
        // Each position has to occur exactly once in the incoming map, and lie between 0 and 53,
        // as nothing checks the range. A position left out would keep row 0 and so use the cells
        // of Wave1.
        destinations[(size_t) position].row = value;
        receivedAs.push_back (position + 1);
    }

    // The iterator pair hands over all 54 x 11 = 594 cells, which stand row after row; "-" has no
    // column, hence the count of sources minus 1. The cell for Note on Cutoff is in row 12, column
    // 3, at index 12 x 11 + 3 = 135. It holds a 2, so the cells take more values than 0 and 1 and
    // must not be narrowed to a bool.
    return { std::move (sources),
             std::move (destinations),
             std::move (receivedAs),
             zelka8NumSources - 1,
             { std::begin (zelka8Permissions), std::end (zelka8Permissions) } };
}

// Lists the options in menu order and the matrix in wire order, so the two blocks do not run in
// parallel: Cutoff is the second menu line, yet its id 17 gives it row 16. The source MEG has id 4
// and so column 3, and the cell where the two meet is 0. A third LFO makes this matrix 12 columns
// wide. Putting a new row in the middle of the matrix means raising the ids of all destinations
// after it.
ModRoutingTable makeDravik8()
{
    return fromItemIds (
        {
            { "-", 128 },
            { "LFO-1", 1 },
            { "LFO-2", 2 },
            { "LFO-3", 3 },
            { "MEG", 4 },
            { "Note", 5 },
            { "Velo", 6 },
            { "Expr", 7 },
            { "AftT", 8 },
            { "X+", 9 },
            { "X-", 10 },
            { "Y+", 11 },
            { "Y-", 12 },
        },
        {
            { "-", 56 },           { "Cutoff", 17 },      { "Reso", 18 },        { "Morph", 19 },
            { "Osc1 A", 1 },       { "Osc1 B", 4 },       { "Osc1 Pitch", 6 },   { "Osc2 A", 2 },
            { "Osc2 B", 5 },       { "Osc2 Pitch", 7 },   { "Mix", 3 },          { "Glide", 35 },
            { "LFO1-Depth", 14 },  { "LFO1-Rate", 8 },    { "LFO1-Shape", 11 },  { "LFO2-Depth", 15 },
            { "LFO2-Rate", 9 },    { "LFO2-Shape", 12 },  { "LFO3-Depth", 16 },  { "LFO3-Rate", 10 },
            { "LFO3-Shape", 13 },  { "FEG-Depth", 24 },   { "FEG-Attack", 20 },  { "FEG-Decay", 21 },
            { "FEG-Sustain", 22 }, { "FEG-Release", 23 }, { "AEG-Depth", 29 },   { "AEG-Attack", 25 },
            { "AEG-Decay", 26 },   { "AEG-Sustain", 27 }, { "AEG-Release", 28 }, { "MEG-Depth", 34 },
            { "MEG-Attack", 30 },  { "MEG-Decay", 31 },   { "MEG-Sustain", 32 }, { "MEG-Release", 33 },
            { "FX1-A", 38 },       { "FX1-B", 39 },       { "FX1-C", 40 },       { "FX1-D", 41 },
            { "FX1-E", 42 },       { "FX1-F", 43 },       { "FX2-A", 44 },       { "FX2-B", 45 },
            { "FX2-C", 46 },       { "FX2-D", 47 },       { "FX2-E", 48 },       { "FX2-F", 49 },
            { "FX3-A", 50 },       { "FX3-B", 51 },       { "FX3-C", 52 },       { "FX3-D", 53 },
            { "FX3-E", 54 },       { "FX3-F", 55 },       { "FX Amount", 37 },   { "GlobalPitch", 36 },
        },
        12,
        {
            // LFO-1 LFO-2 LFO-3 MEG Note Velo Expr AftT X+ X- Y+ Y-
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  0 Osc1 A
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  1 Osc2 A
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  2 Mix
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  3 Osc1 B
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  4 Osc2 B
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  5 Osc1 Pitch
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  6 Osc2 Pitch
            0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, //  7 LFO1-Rate
            1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  8 LFO2-Rate
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  9 LFO3-Rate
            0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 10 LFO1-Shape
            0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 11 LFO2-Shape
            0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 12 LFO3-Shape
            0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 1, // 13 LFO1-Depth
            1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 14 LFO2-Depth
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 15 LFO3-Depth
            1, 1, 1, 0, 2, 1, 1, 2, 1, 1, 1, 1, // 16 Cutoff
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 17 Reso
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 18 Morph
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 19 FEG-Attack
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 20 FEG-Decay
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 21 FEG-Sustain
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 22 FEG-Release
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 23 FEG-Depth
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 24 AEG-Attack
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 25 AEG-Decay
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 26 AEG-Sustain
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 27 AEG-Release
            1, 1, 1, 0, 1, 2, 1, 1, 1, 1, 1, 1, // 28 AEG-Depth
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 29 MEG-Attack
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 30 MEG-Decay
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 31 MEG-Sustain
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 32 MEG-Release
            1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 33 MEG-Depth
            0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 34 Glide
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 35 GlobalPitch
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 36 FX Amount
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 37 FX1-A
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 38 FX1-B
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 39 FX1-C
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 40 FX1-D
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 41 FX1-E
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 42 FX1-F
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 43 FX2-A
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 44 FX2-B
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 45 FX2-C
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 46 FX2-D
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 47 FX2-E
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 48 FX2-F
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 49 FX3-A
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 50 FX3-B
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 51 FX3-C
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 52 FX3-D
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 53 FX3-E
            1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 54 FX3-F
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 55 -
        });
}

// Follows the id rule of fromItemIds with 43 destinations and 11 source columns, so the matrix
// holds 43 x 11 = 473 cells. The source Z is the last menu line but has id 6, which puts it in
// column 5, between Velo and AftT. On Cutoff, with id 14 and row 13, the cell for Z is 1 and the
// next one, for AftT, is 0; reading the columns in menu order would mix up the two.
ModRoutingTable makeZelka5S()
{
    return fromItemIds (
        {
            { "-", 128 },
            { "LFO-1", 1 },
            { "LFO-2", 2 },
            { "MEG", 3 },
            { "Note", 4 },
            { "Velo", 5 },
            { "AftT", 7 },
            { "X+", 8 },
            { "X-", 9 },
            { "Y+", 10 },
            { "Y-", 11 },
            { "Z", 6 },
        },
        {
            { "-", 43 },
            { "Cutoff", 14 },
            { "Reso", 15 },
            { "Morph", 16 },
            { "Wave1", 1 },
            { "Wave2", 2 },
            { "Mix", 3 },
            { "Tune1", 6 },
            { "Tune2", 7 },
            { "OscMod", 4 },
            { "Spread", 5 },
            { "Glide", 32 },
            { "LFO1-Depth", 12 },
            { "LFO1-Rate", 8 },
            { "LFO1-Shape", 10 },
            { "LFO2-Depth", 13 },
            { "LFO2-Rate", 9 },
            { "LFO2-Shape", 11 },
            { "FEG-Depth", 21 },
            { "FEG-Attack", 17 },
            { "FEG-Decay", 18 },
            { "FEG-Sustain", 19 },
            { "FEG-Release", 20 },
            { "AEG-Depth", 26 },
            { "AEG-Attack", 22 },
            { "AEG-Decay", 23 },
            { "AEG-Sustain", 24 },
            { "AEG-Release", 25 },
            { "MEG-Depth", 31 },
            { "MEG-Attack", 27 },
            { "MEG-Decay", 28 },
            { "MEG-Sustain", 29 },
            { "MEG-Release", 30 },
            { "Distortion", 34 },
            { "CHR-Depth", 35 },
            { "CHR-Rate", 36 },
            { "CHR-Feedback", 37 },
            { "CHR-Mix", 38 },
            { "DLY-Time", 39 },
            { "DLY-Feedback", 40 },
            { "DLY-Filter", 41 },
            { "DLY-Mix", 42 },
            { "GlobalPitch", 33 },
        },
        11,
        {
            // LFO-1 LFO-2 MEG Note Velo Z AftT X+ X- Y+ Y-
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  0 Wave1
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  1 Wave2
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  2 Mix
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  3 OscMod
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  4 Spread
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  5 Tune1
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  6 Tune2
            0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, //  7 LFO1-Rate
            1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  8 LFO2-Rate
            0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, //  9 LFO1-Shape
            0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 10 LFO2-Shape
            0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1, // 11 LFO1-Depth
            1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 12 LFO2-Depth
            1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, // 13 Cutoff
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 14 Reso
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 15 Morph
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 16 FEG-Attack
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 17 FEG-Decay
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 18 FEG-Sustain
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 19 FEG-Release
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 20 FEG-Depth
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 21 AEG-Attack
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 22 AEG-Decay
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 23 AEG-Sustain
            1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, // 24 AEG-Release
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 25 AEG-Depth
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 26 MEG-Attack
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 27 MEG-Decay
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 28 MEG-Sustain
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 29 MEG-Release
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 30 MEG-Depth
            0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 31 Glide
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 32 GlobalPitch
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 33 Distortion
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 34 CHR-Depth
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 35 CHR-Rate
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 36 CHR-Feedback
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 37 CHR-Mix
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 38 DLY-Time
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 39 DLY-Feedback
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 40 DLY-Filter
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 41 DLY-Mix
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 42 -
        });
}

// Has the same sources, ids and columns as the Zelka 5S, but 42 destinations and so 42 x 11 = 462
// cells. There is no Distortion, so each entry after GlobalPitch in wire order is one lower than
// on the Zelka 5S: CHR-Depth has id 34 and row 33 here against id 35 and row 34 there, and "-" is
// received as 41 rather than 42. Ids and rows therefore cannot be copied from one table to the
// other without this shift.
ModRoutingTable makeDravik5S()
{
    return fromItemIds (
        {
            { "-", 128 },
            { "LFO-1", 1 },
            { "LFO-2", 2 },
            { "MEG", 3 },
            { "Note", 4 },
            { "Velo", 5 },
            { "AftT", 7 },
            { "X+", 8 },
            { "X-", 9 },
            { "Y+", 10 },
            { "Y-", 11 },
            { "Z", 6 },
        },
        {
            { "-", 42 },           { "Cutoff", 14 },      { "Reso", 15 },         { "Morph", 16 },
            { "Osc1 A", 1 },       { "Osc1 B", 4 },       { "Osc1 Pitch", 6 },    { "Osc2 A", 2 },
            { "Osc2 B", 5 },       { "Osc2 Pitch", 7 },   { "Mix", 3 },           { "Glide", 32 },
            { "LFO1-Depth", 12 },  { "LFO1-Rate", 8 },    { "LFO1-Shape", 10 },   { "LFO2-Depth", 13 },
            { "LFO2-Rate", 9 },    { "LFO2-Shape", 11 },  { "FEG-Depth", 21 },    { "FEG-Attack", 17 },
            { "FEG-Decay", 18 },   { "FEG-Sustain", 19 }, { "FEG-Release", 20 },  { "AEG-Depth", 26 },
            { "AEG-Attack", 22 },  { "AEG-Decay", 23 },   { "AEG-Sustain", 24 },  { "AEG-Release", 25 },
            { "MEG-Depth", 31 },   { "MEG-Attack", 27 },  { "MEG-Decay", 28 },    { "MEG-Sustain", 29 },
            { "MEG-Release", 30 }, { "CHR-Depth", 34 },   { "CHR-Rate", 35 },     { "CHR-Feedback", 36 },
            { "CHR-Mix", 37 },     { "DLY-Time", 38 },    { "DLY-Feedback", 39 }, { "DLY-Filter", 40 },
            { "DLY-Mix", 41 },     { "GlobalPitch", 33 },
        },
        11,
        {
            // LFO-1 LFO-2 MEG Note Velo Z AftT X+ X- Y+ Y-
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  0 Osc1 A
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  1 Osc2 A
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  2 Mix
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  3 Osc1 B
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  4 Osc2 B
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  5 Osc1 Pitch
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  6 Osc2 Pitch
            0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, //  7 LFO1-Rate
            1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  8 LFO2-Rate
            0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, //  9 LFO1-Shape
            0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 10 LFO2-Shape
            0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1, // 11 LFO1-Depth
            1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 12 LFO2-Depth
            1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, // 13 Cutoff
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 14 Reso
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 15 Morph
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 16 FEG-Attack
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 17 FEG-Decay
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 18 FEG-Sustain
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 19 FEG-Release
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 20 FEG-Depth
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 21 AEG-Attack
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 22 AEG-Decay
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 23 AEG-Sustain
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 24 AEG-Release
            1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, // 25 AEG-Depth
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 26 MEG-Attack
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 27 MEG-Decay
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 28 MEG-Sustain
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 29 MEG-Release
            1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 30 MEG-Depth
            0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, // 31 Glide
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 32 GlobalPitch
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 33 CHR-Depth
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 34 CHR-Rate
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 35 CHR-Feedback
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 36 CHR-Mix
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 37 DLY-Time
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 38 DLY-Feedback
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 39 DLY-Filter
            1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, // 40 DLY-Mix
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 41 -
        });
}

} // namespace

namespace ModRoutingTables
{
// Like the other accessors, hands out a reference to a function-local static. The language builds
// it on the first call, guards that against two threads arriving at once, and keeps it until the
// program ends, so callers may hold on to the reference. Building on demand also avoids any
// dependence on the order in which globals of different source files are set up.
const ModRoutingTable& zelka8()
{
    static const auto table = makeZelka8();
    return table;
}

const ModRoutingTable& dravik8()
{
    static const auto table = makeDravik8();
    return table;
}

const ModRoutingTable& zelka5S()
{
    static const auto table = makeZelka5S();
    return table;
}

const ModRoutingTable& dravik5S()
{
    // A table is built only if its own accessor is called, so a model that is not asked for costs
    // nothing.
    static const auto table = makeDravik5S();
    return table;
}
} // namespace ModRoutingTables
