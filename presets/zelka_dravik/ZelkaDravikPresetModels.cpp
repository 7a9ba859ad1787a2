/*
 * Picks the row of per-model data that lets one page and one list serve four instruments; the rows
 * are static, so the returned reference stays valid and callers may keep it.
 */
#include "presets/zelka_dravik/ZelkaDravikPresetModels.h"

#include "editor/colours/AppColourIds.h"

const ZelkaDravikPresetModel& ZelkaDravikPresetModel::forModel (int modelId)
{
    using namespace AppColourIds;
    // clang-format off
    static const ZelkaDravikPresetModel rows[] = {
        { 24, "Zelka",    "ZELKA8",   5, true,  editorBackgroundColourId, editorBackgroundColourId, 0,                3 },
        { 25, "Dravik",   "DRAVIK8",  5, true,  frameLineColourId,        frameLineColourId,        buttonOnColourId, 3 },
        { 26, "Dravik5S", "DRAVIK5S", 3, false, frameLineColourId,        frameLineColourId,        buttonOnColourId, 3 },
        // The Zelka 5S's line joins only its two kind buttons.
        { 27, "Zelka5S",  "ZELKA5S",  3, false, frameLineColourId,        frameLineColourId,        buttonOnColourId, 2 },
    };
    // clang-format on

    for (const auto& row : rows)
        if (row.modelId == modelId)
            return row;
    // An unknown id such as 30 matches no row and gets the first, so callers needn't test the
    // result.
    return rows[0];
}
