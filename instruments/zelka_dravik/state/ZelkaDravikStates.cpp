/*
 * Keeps the differences between the four models side by side in one table and hands each row
 * accessor its row by model id. The table is built on the first call and lives until the program
 * ends, so the references the state objects keep to their rows stay valid.
 */
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"

namespace
{
const ZelkaDravikStateModel& rowOf (int modelId)
{
    namespace M = QVT_Zelka_Dravik_Models;

    // clang-format off
    static const ZelkaDravikStateModel rows[] {
        // tables       log name    own MPE fields  further types forwarded whole    patch number line
        { M::zelka8(),   "Zelka",    true,  {},                               false },
        { M::dravik8(),  "Dravik",   false, { 0x45 },                         false },
        { M::dravik5S(), "Dravik5S", false, { 0x45, 0x4D, 0x4E, 0x50, 0x51 }, false },
        { M::zelka5S(),  "Zelka5S",  false, { 0x45, 0x4D, 0x4E, 0x50, 0x51 }, true },
    };
    // clang-format on

    for (const auto& row : rows)
        if (row.tables.modelId == modelId)
            return row;

    // An id without a row stops a debug build here; a release build goes on with the first row.
    jassertfalse;
    return rows[0];
}
} // namespace

const ZelkaDravikStateModel& ZelkaStateRow::row() { return rowOf (0x18); }
const ZelkaDravikStateModel& DravikStateRow::row() { return rowOf (0x19); }
const ZelkaDravikStateModel& Dravik5SStateRow::row() { return rowOf (0x1A); }
const ZelkaDravikStateModel& Zelka5SStateRow::row() { return rowOf (0x1B); }
