/*
 * Finds the pages for a controller in two steps: a model's table turns the controller number into
 * a mask of bits, and pagesFor turns that mask into an ordered page list. Each table is built
 * once, on first use, from the model's own rows and the shared ones. One bit can stand for several
 * pages, so the list is read from the walk array and not from bit positions.
 */
#include "frames/device/TovinWendraRouting.h"

namespace TovinWendraRouting
{
namespace
{
// clang-format off
/** The rows both models share; the oscillator and LFO rows are each model's own. */
const Row commonRows[] = {
    { Bit::filter,         { 33, 34, 35, 74 } },
    { Bit::voice,          { 5, 9, 20, 40, 64 } },
    { Bit::filterEnvelope, { 22, 23, 24, 25, 32 } },
    { Bit::ampEnvelope,    { 26, 27, 28, 29, 51 } },
    { Bit::effects,        { 12, 13, 14, 15 } },
    { Bit::live,           { 21, 58, 59, 60, 61, 67, 68, 69, 70, 71, 72, 76, 77 } },
    { Bit::modEnvelope,    { 43, 44, 45, 46, 49 } },
    { Bit::modulation,     { 62, 63, 65, 66, 88, 89, 90, 91, 92, 93, 94, 95, 96,
                             101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116 } },
    { Bit::settings,       { 124, 125 } },
    { Bit::allEnvelopes,   { 84, 85, 86, 87 } },
};
// clang-format on

Table tableOf (std::initializer_list<Row> modelRows)
{
    Table table {};
    // Bits are ORed into entries that start at 0, so row order does not matter and a controller
    // listed in two rows would reach the pages of both. The controller is used as an index and
    // must be 0 to 127.
    const auto add = [&table] (const Row& row)
    {
        for (const auto controller : row.controllers)
            table[(size_t) controller] |= row.bits;
    };

    for (const auto& row : modelRows)
        add (row);
    for (const auto& row : commonRows)
        add (row);
    return table;
}

// Ties one mask bit to the pages it appends. The order of the steps in `walk` is the order of
// delivery.
struct Step
{
    int bit;
    std::initializer_list<Page> pages;
};

// clang-format off
const Step walk[] = {
    { Bit::oscillator,     { Page::oscillator } },
    { Bit::lfo1,           { Page::lfo1, Page::modulation } },
    { Bit::lfo2,           { Page::lfo2, Page::modulation } },
    { Bit::filter,         { Page::filter } },
    { Bit::voice,          { Page::voice } },
    { Bit::filterEnvelope, { Page::filterEnvelope } },
    { Bit::ampEnvelope,    { Page::ampEnvelope } },
    { Bit::effects,        { Page::effects } },
    { Bit::preset,         { Page::preset } },
    { Bit::live,           { Page::live } },
    { Bit::modEnvelope,    { Page::modEnvelope, Page::modulation } },
    { Bit::modulation,     { Page::modulation } },
    { Bit::settings,       { Page::settings } },
    { Bit::allEnvelopes,   { Page::ampEnvelope, Page::filterEnvelope, Page::modEnvelope } },
};
// clang-format on
} // namespace

const PlainValueControllers& plainValues()
{
    static const auto controllers = plainValueControllers ({ { 7, 7 }, { 22, 29 }, { 32, 35 }, { 51, 51 } });
    return controllers;
}

const Table& wendraTable()
{
    static const Table table = tableOf ({
        { Bit::oscillator, { 16, 17, 18, 19, 30, 31, 53 } },
        { Bit::lfo1, { 36, 37, 39, 56 } },
        { Bit::lfo2, { 47, 48, 50, 57 } },
    });
    return table;
}

// Controllers 37 and 48 belong to the oscillator page here but to the LFO pages on the Wendra, and
// 41 is routed on this model only.
const Table& tovinSynth2Table()
{
    static const Table table = tableOf ({
        { Bit::oscillator, { 16, 17, 18, 19, 30, 31, 37, 41, 48, 53 } },
        { Bit::lfo1, { 36, 39, 56 } },
        { Bit::lfo2, { 47, 50, 57 } },
    });
    return table;
}

std::vector<Page> pagesFor (int bits)
{
    // Pages are appended without removing repeats: a mask of 6 (both LFO bits) gives lfo1,
    // modulation, lfo2, modulation. A mask of 0 gives an empty list.
    std::vector<Page> pages;
    for (const auto& step : walk)
        if ((bits & step.bit) != 0)
            pages.insert (pages.end(), step.pages.begin(), step.pages.end());
    return pages;
}
} // namespace TovinWendraRouting
