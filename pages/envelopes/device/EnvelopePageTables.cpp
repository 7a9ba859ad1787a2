/*
 * Supplies the constant data that sets the twelve envelope pages apart, and the conversions
 * between their knob values and controller bytes. A page looks up its row with `rowOf` and passes
 * that row back to the stage and depth functions, which keep no state of their own. The tables are
 * built on first use and live until the program ends, so a page may hold its row by reference.
 */
#include "pages/envelopes/device/EnvelopePageTables.h"

#include "frames/device/ZelkaDravikFrameTables.h"

namespace EnvelopePageTables
{
namespace
{
namespace Source = ZelkaDravikFrameTables::Source;

// The order within each array is the stage order, because `adsrStageOf` returns the index as the
// stage.
constexpr std::array<int, 4> filterAdsr { 22, 23, 24, 25 }, ampAdsr { 26, 27, 28, 29 }, modAdsr { 43, 44, 45, 46 };
constexpr auto zelka8 = Style::zelka8, grid = Style::gridded;
} // namespace

const juce::StringArray& curveNames()
{
    // The order is the sent value: "SoftL" at index 6 has item id 7 and is sent as 6.
    static const juce::StringArray names { "Expo", "Snap", "Soft", "Lin", "ExpoL", "SnapL", "SoftL", "LinL" };
    return names;
}

const std::array<Row, 12>& rows()
{
    // The amplitude depth is bipolar on the Zelka 8 only.
    static const std::array<Row, 12> table { {
        { "ZelkaFegSection", 24, Kind::filter, "FEG", filterAdsr, 32, true, 81, Source::filterEnvelope,
          "[TovinSynthFegSection]", true, zelka8 },
        { "ZelkaAegSection", 24, Kind::amplitude, "AEG", ampAdsr, 51, true, 80, Source::ampEnvelope,
          "[TovinSynthAegSection]", false, zelka8 },
        { "ZelkaMegSection", 24, Kind::modulation, "MEG", modAdsr, 49, true, 82, Source::modEnvelope,
          "[TovinSynthMegSection]", false, zelka8 },
        { "DravikFegSection", 25, Kind::filter, "FEG", filterAdsr, 32, true, 81, Source::filterEnvelope,
          "[TovinSynthFegSection]", true, grid },
        { "DravikAegSection", 25, Kind::amplitude, "AEG", ampAdsr, 51, false, 80, Source::ampEnvelope,
          "[TovinSynthAegSection]", false, grid },
        { "DravikMegSection", 25, Kind::modulation, "MEG", modAdsr, 49, true, 82, Source::modEnvelope,
          "[TovinSynthMegSection]", false, grid },
        { "Zelka5SFegSection", 27, Kind::filter, "FEG", filterAdsr, 32, true, 81, Source::filterEnvelope,
          "[TovinSynthFegSection]", true, grid },
        { "Zelka5SAegSection", 27, Kind::amplitude, "AEG", ampAdsr, 51, false, 80, Source::ampEnvelope,
          "[TovinSynthAegSection]", false, grid },
        { "Zelka5SMegSection", 27, Kind::modulation, "MEG", modAdsr, 49, true, 82, Source::modEnvelope,
          "[TovinSynthMegSection]", false, grid },
        { "Dravik5SFegSection", 26, Kind::filter, "FEG", filterAdsr, 32, true, 81, Source::filterEnvelope,
          "[TovinSynthFegSection]", true, grid },
        { "Dravik5SAegSection", 26, Kind::amplitude, "AEG", ampAdsr, 51, false, 80, Source::ampEnvelope,
          "[TovinSynthAegSection]", false, grid },
        { "Dravik5SMegSection", 26, Kind::modulation, "MEG", modAdsr, 49, true, 82, Source::modEnvelope,
          "[TovinSynthMegSection]", false, grid },
    } };
    return table;
}

// Searches by model and kind, so the order of the rows has no effect on the result.
const Row& rowOf (int modelId, Kind kind)
{
    for (const auto& row : rows())
        if (row.modelId == modelId && row.kind == kind)
            return row;
    // Model 24 has a row for every kind, so this recursion ends after one step; without one of
    // those rows it would never end. An unknown id 30 with the amplitude kind gives the
    // "ZelkaAegSection" row.
    return rowOf (24, kind);
}

int adsrStageOf (const Row& row, int controller)
{
    // On a filter row both 24 and 86 (84 + 2) give stage 2, while 26 belongs to the amplitude rows
    // and gives -1.
    for (int stage = 0; stage < 4; ++stage)
        if (controller == row.adsrControllers[(size_t) stage] || controller == sharedAdsrController + stage)
            return stage;
    return -1;
}

juce::Range<int> depthRange (const Row& row)
{
    // The end is meant as the last knob value, 64 or 127, although `juce::Range` itself treats its
    // end as excluded.
    return row.bipolarDepth ? juce::Range<int> (-63, 64) : juce::Range<int> (0, 127);
}

// Maps -63, 0 and 64 to 63 less than nothing lost: the bytes 0, 63 and 127. Nothing is clamped, so
// the value must lie within `depthRange`.
int depthToController (const Row& row, int knobValue) { return row.bipolarDepth ? knobValue + 63 : knobValue; }

int depthFromController (const Row& row, int controllerValue)
{
    // The exact inverse of `depthToController`: byte 63 shows as 0 and byte 0 as -63.
    return row.bipolarDepth ? controllerValue - 63 : controllerValue;
}
} // namespace EnvelopePageTables
