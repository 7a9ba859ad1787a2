/*
 * Pins down the tables that map dump positions to controller numbers and the conversion of pseudo
 * controllers to NRPN groups. The Zelka 8 table serves as the base: some of its rows are checked
 * directly, and the other three models are compared with it through lists of differences. The
 * conversion cases then cover numbers that differ between models or have no row. The Tovin synth
 * table is separate and is checked in both directions, index to controller and back.
 */
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/decoding/QVT_Zelka_Dravik_Tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace M = QVT_Zelka_Dravik_Models;

TEST (ZelkaDravikTables, ZelkaEightPatchControllersByPosition)
{
    const auto& table = M::zelka8().patchDumpControllers;
    // Keys are positions in the dump, values are controller numbers. Numbers from 128 up are
    // pseudo controllers that need an NRPN conversion, and the 0 at position 102 means that the
    // position has no controller.
    const std::map<int, int> spotChecks { { 0, 5 },     { 2, 12 },   { 3, 14 },   { 5, 151 },  { 6, 16 },   { 27, 37 },
                                          { 28, 51 },   { 31, 43 },  { 39, 52 },  { 48, 78 },  { 51, 42 },  { 55, 73 },
                                          { 56, 189 },  { 57, 119 }, { 58, 41 },  { 59, 128 }, { 79, 148 }, { 80, 155 },
                                          { 82, 158 },  { 83, 157 }, { 91, 166 }, { 94, 3 },   { 97, 182 }, { 98, 194 },
                                          { 101, 197 }, { 102, 0 },  { 103, 183 } };

    for (const auto& [position, controller] : spotChecks)
        EXPECT_EQ (table[(size_t) position], controller) << "position " << position;

    // The modulation slots: eight triples of source, destination and depth.
    for (int k = 0; k < 8; ++k)
    {
        // For k = 7 this gives positions 125, 126 and 127 with controllers 107, 115 and 95, which
        // closes the table.
        EXPECT_EQ (table[(size_t) (104 + 3 * k)], 100 + k);
        EXPECT_EQ (table[(size_t) (105 + 3 * k)], 108 + k);
        EXPECT_EQ (table[(size_t) (106 + 3 * k)], 88 + k);
    }
}

TEST (ZelkaDravikTables, OtherModelsDifferOnlyWhereListed)
{
    std::map<int, int> dravik5S { { 2, 0 }, { 11, 0 }, { 40, 0 }, { 55, 0 }, { 94, 0 }, { 95, 182 } };
    std::map<int, int> zelka5S { { 40, 0 }, { 55, 0 }, { 58, 0 }, { 96, 182 } };
    // Both 5S models share these rows: positions 64 to 68 hold 135 to 139.
    for (int p = 64; p <= 68; ++p)
        dravik5S[p] = zelka5S[p] = 135 + p - 64;
    for (int p = 69; p <= 79; ++p)
        dravik5S[p] = zelka5S[p] = 0;
    // The two maps part here: the Dravik 5S has 182 at position 95 and nothing from 96, while the
    // Zelka 5S has 182 at 96 and nothing from 97.
    for (int p = 96; p <= 101; ++p)
        dravik5S[p] = 0;
    for (int p = 97; p <= 101; ++p)
        zelka5S[p] = 0;

    const struct
    {
        const QVT_Zelka_Dravik_Model& model;
        std::map<int, int> differences;
    } models[] {
        { M::dravik8(),
          { { 2, 195 },
            { 11, 13 },
            { 94, 152 },
            { 95, 182 },
            { 96, 3 },
            { 97, 21 },
            { 98, 196 },
            { 99, 197 },
            { 100, 0 },
            { 101, 0 } } },
        { M::dravik5S(), dravik5S },
        { M::zelka5S(), zelka5S },
    };

    const auto& zelka8 = M::zelka8().patchDumpControllers;

    for (const auto& m : models)
        for (int p = 0; p < 128; ++p)
        {
            // All 128 positions are compared, so a row that differs without being listed fails
            // too, and a changed Zelka 8 row has to be matched in the other tables or listed here.
            const auto difference = m.differences.find (p);
            const int expected = difference != m.differences.end() ? difference->second : zelka8[(size_t) p];
            EXPECT_EQ (m.model.patchDumpControllers[(size_t) p], expected) << m.model.modelName << " position " << p;
        }
}

TEST (ZelkaDravikTables, ModelsByIdAndRowCounts)
{
    const struct
    {
        int id;
        const char* name;
        int convertible;
    } cases[] { { 0x18, "ZELKA8", 49 }, { 0x19, "DRAVIK8", 56 }, { 0x1A, "DRAVIK5S", 52 }, { 0x1B, "ZELKA5S", 52 } };

    for (const auto& c : cases)
    {
        const auto* model = M::find (c.id);
        ASSERT_NE (model, nullptr);
        EXPECT_STREQ (model->modelName, c.name);
        EXPECT_EQ (M::convertibleCount (*model), c.convertible) << c.name;

        for (const auto controller : model->patchDumpControllers)
            EXPECT_LE (controller, M::lastPseudoController);
    }

    // 0x17 lies just below the known ids. An unknown id gives a null pointer, so callers have to
    // check the result.
    EXPECT_EQ (M::find (0x17), nullptr);
    EXPECT_EQ (M::find (0x64), nullptr);
    EXPECT_EQ (M::fxDumpControllers()[0], 41);
    EXPECT_EQ (M::fxDumpControllers()[21], 148);
}

TEST (ZelkaDravikTables, PseudoControllerConversions)
{
    // Indexes models[] below, so the enumerators and the pointers have to stay in the same order.
    enum Model
    {
        Z8,
        D8,
        D5,
        Z5
    };
    const QVT_Zelka_Dravik_Model* models[] { &M::zelka8(), &M::dravik8(), &M::dravik5S(), &M::zelka5S() };

    // The same number can convert differently per model: 194 becomes 36/8 on the Zelka 8, 36/7 on
    // the Zelka 5S and nothing on the Dravik 5S.
    const struct
    {
        Model model;
        int controller;
        juce::uint8 value;
        bool converts;
        // Holds NRPN MSB, NRPN LSB, data MSB and data LSB. For 167 the value 0xC5 exceeds seven
        // bits and is split: 0xC5 >> 7 = 1 goes to the data MSB and the remaining 0x45 to the LSB.
        // For 177 the value names a slot: 0x45 gives slot 5 with 0, and 0x05 gives slot 5 with
        // 127.
        QVT_Nrpn_Group group;
    } cases[] {
        { Z8, 128, 0x33, true, { 34, 1, 0, 0x33 } },
        { D5, 134, 0x10, true, { 34, 1, 6, 0x10 } },
        { Z5, 135, 0x01, true, { 34, 2, 0, 0x01 } },
        { Z8, 148, 0x7F, true, { 34, 3, 6, 0x7F } },
        { D8, 149, 0x20, true, { 34, 0, 0, 0x20 } },
        { Z8, 151, 0x05, true, { 36, 0, 0, 0x05 } },
        { Z8, 154, 0x40, true, { 36, 1, 1, 0x40 } },
        { Z8, 155, 0x09, true, { 32, 12, 3, 0x09 } },
        { D8, 155, 0x09, true, { 32, 12, 4, 0x09 } },
        { D8, 162, 0x09, true, { 32, 12, 11, 0x09 } },
        { Z5, 162, 0x09, true, { 32, 12, 10, 0x09 } },
        { Z8, 166, 0x02, true, { 32, 13, 3, 0x02 } },
        { Z8, 167, 0xC5, true, { 33, 4, 1, 0x45 } },
        { D5, 167, 0xC5, true, { 33, 4, 1, 0x45 } },
        { Z5, 170, 0x45, true, { 33, 7, 0, 0x45 } },
        { Z8, 171, 0x01, false, {} },
        { D8, 171, 0x01, true, { 35, 0, 0, 0x01 } },
        { D8, 176, 0x02, true, { 36, 6, 0, 0x02 } },
        { D8, 177, 0x45, true, { 32, 0, 5, 0 } },
        { D8, 177, 0x05, true, { 32, 0, 5, 127 } },
        { Z5, 177, 0x47, true, { 32, 0, 7, 0 } },
        { Z8, 177, 0x45, false, {} },
        { D5, 179, 0x03, true, { 36, 5, 0, 0x03 } },
        { Z8, 182, 0x11, true, { 36, 3, 0, 0x11 } },
        { Z8, 183, 0x11, true, { 36, 4, 0, 0x11 } },
        { D8, 183, 0x11, false, {} },
        { D8, 185, 0x08, true, { 35, 1, 0, 0x08 } },
        { Z5, 188, 0x08, true, { 35, 1, 3, 0x08 } },
        { Z8, 189, 0x40, true, { 36, 7, 0, 0x40 } },
        { Z5, 189, 0x40, false, {} },
        { Z8, 194, 0x01, true, { 36, 8, 0, 0x01 } },
        { D8, 194, 0x01, true, { 36, 8, 0, 0x01 } },
        { Z5, 194, 0x01, true, { 36, 7, 0, 0x01 } },
        { D5, 194, 0x01, false, {} },
        { D8, 197, 0x0C, true, { 36, 11, 0, 0x0C } },
        { Z5, 195, 0x0C, false, {} },
        { Z8, 150, 0x00, false, {} },
        { D8, 150, 0x00, false, {} },
        { D5, 150, 0x00, false, {} },
        { Z5, 150, 0x00, false, {} },
        { Z8, 198, 0x00, false, {} },
        { Z8, 127, 0x00, false, {} },
    };

    for (const auto& c : cases)
    {
        testing::internal::CaptureStdout();
        const auto group = M::pseudoCcToNrpn (*models[c.model], c.controller, c.value);
        const auto printed = testing::internal::GetCapturedStdout();

        // Fatal, because the group is dereferenced next when a conversion is expected.
        ASSERT_EQ (group.has_value(), c.converts) << models[c.model]->modelName << " " << c.controller;

        if (c.converts)
        {
            EXPECT_TRUE (*group == c.group) << models[c.model]->modelName << " " << c.controller;
        }

        // Only the Zelka 8 reports a missing row, once per failed call.
        const bool reports = !c.converts && c.model == Z8;
        EXPECT_EQ (printed, reports ? "Missing NRPN conversion - patch data not fully converted\n" : "")
            << c.controller;
    }
}

TEST (TovinSynthPatchTable, ControllersInImageOrder)
{
    const auto& table = QVT_Tovin_Synth_Patch_Table::patchControllers;
    EXPECT_EQ (table.front(), 16);
    EXPECT_EQ (table[8], 12);
    EXPECT_EQ (table[16], 17);
    EXPECT_EQ (table.back(), 42);
    // A set drops duplicates, so equal sizes prove that each controller occurs once and its index
    // is unambiguous.
    EXPECT_EQ (std::set<int> (table.begin(), table.end()).size(), table.size());

    const struct
    {
        int controller, index;
    } cases[] {
        { 16, 0 }, { 34, 7 }, { 15, 15 }, { 28, 23 }, { 5, 28 }, { 86, 30 }, { 42, 31 }, { 1, -1 }, { 127, -1 }
    };

    for (const auto& c : cases)
        EXPECT_EQ (QVT_Tovin_Synth_Patch_Table::indexOfController (c.controller), c.index) << c.controller;
}
