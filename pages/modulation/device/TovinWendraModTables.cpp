/*
 * Holds the fixed data of two models, namely the depth controller of each source and the
 * destinations with the sources each one refuses, and answers lookups on them. A DestinationList
 * keeps its entries in list order and indexes them by number, so positionOf leads from a received
 * number to a list position and offers judges a pair of number and source. positionsFor builds on
 * offers to collect the entries open to one source.
 */
#include "pages/modulation/device/TovinWendraModTables.h"

#include <algorithm>

namespace TovinWendraModTables
{
namespace
{
using namespace From;
/** What the Wendra's LFO 1 and effects destinations refuse. */
constexpr int notFromLfo2EnvelopeOrKeys = lfo2 | modEg | note | velo;
} // namespace

// The position in this list is the source number used elsewhere: it is the value of a slot source
// message, the bit tested in refusedSources and the column in rules. Reordering the entries would
// change all three.
const std::array<Source, sourceCount>& sources()
{
    static const std::array<Source, sourceCount> list { {
        { "LFO1", 37 },
        { "LFO2", 48 },
        { "MOD-EG", 49 },
        { "NOTE", 63 },
        { "VELO", 62 },
        { "MODW", 96 },
        { "EXPR", 66 },
        { "AFTT", 65 },
    } };
    return list;
}

int sourceOfDepthController (int controller)
{
    const auto& list = sources();
    const auto found = std::find_if (
        list.begin(), list.end(), [controller] (const Source& source) { return source.depthController == controller; });
    return found != list.end() ? (int) (found - list.begin()) : -1;
}

// Two arrays as long as the highest number plus 1 make lookup by number direct. In the tovinSynth2
// list the highest number is 36, so both get 37 places, and CUTOFF, at position 1 with number 10,
// is stored as positions[10] = 1. Numbers with no entry keep -1. A number must not be negative,
// and of two entries with the same number the later wins.
DestinationList::DestinationList (std::vector<Destination> entriesToUse)
    : entries (std::move (entriesToUse))
{
    int highest = 0;
    for (const auto& entry : entries)
        highest = std::max (highest, entry.number);

    positions.assign ((size_t) highest + 1, -1);
    rules.assign ((size_t) highest + 1, {});

    for (size_t position = 0; position < entries.size(); ++position)
    {
        const auto& entry = entries[position];
        positions[(size_t) entry.number] = (int) position;
        for (int source = 0; source < sourceCount; ++source)
            rules[(size_t) entry.number][(size_t) source] = (entry.refusedSources & (1 << source)) == 0;
    }
}

int DestinationList::positionOf (int number) const
{
    return number >= 0 && number < (int) positions.size() ? positions[(size_t) number] : -1;
}

bool DestinationList::offers (int number, int source) const
{
    // positionOf comes first because it also proves the number to be within rules, which has the
    // same length as positions.
    return positionOf (number) >= 0 && source >= 0 && source < sourceCount && rules[(size_t) number][(size_t) source];
}

// Gives list positions in rising order, not numbers. The "-" entry refuses nothing, so it is
// offered for every valid source, while an invalid source gives an empty list.
std::vector<int> DestinationList::positionsFor (int source) const
{
    std::vector<int> offered;
    for (int position = 0; position < size(); ++position)
        if (offers (entries[(size_t) position].number, source))
            offered.push_back (position);
    return offered;
}

// clang-format off
const Model& tovinSynth2()
{
    static const DestinationList destinations ({
        { "-",           36, 0 },
        { "CUTOFF",      10, modEg },
        { "RESO",        11, 0 },
        { "MORPH",       12, 0 },
        { "WAVE 1",       0, 0 },
        { "WAVE 2",       1, 0 },
        { "OSC MIX",      2, 0 },
        { "OSC 2 TUNE",   4, 0 },
        { "GLOBAL TUNE",  3, 0 },
        { "OSCMOD",       5, 0 },
        { "SPREAD",      31, 0 },
        { "GLIDE",       32, modEg },
        { "LFO1 RATE",    6, lfo1 },
        { "LFO1 SHAPE",   8, lfo1 },
        { "LFO2 RATE",    7, lfo2 },
        { "LFO2 SHAPE",   9, lfo2 },
        { "FEG DEPTH",   13, 0 },
        { "FEG ATTACK",  14, modEg },
        { "FEG DECAY",   15, modEg },
        { "FEG SUSTAIN", 16, modEg },
        { "FEG RELEASE", 17, modEg },
        { "AEG DEPTH",   22, modEg },
        { "AEG ATTACK",  18, modEg },
        { "AEG DECAY",   19, modEg },
        { "AEG SUSTAIN", 20, modEg },
        { "AEG RELEASE", 21, modEg },
        { "MEG ATTACK",  23, modEg },
        { "MEG DECAY",   24, modEg },
        { "MEG SUSTAIN", 25, modEg },
        { "MEG RELEASE", 26, modEg },
        { "DISTORT",     27, 0 },
        { "DELAY",       28, 0 },
        { "TIME",        30, 0 },
        { "FEEDBACK",    29, 0 },
        { "LFO1 DEPTH",  33, lfo1 },
        { "LFO2 DEPTH",  34, lfo2 },
        { "MEG DEPTH",   35, modEg },
    });
    static const Model model { "[TovinSynth2ModSection]", destinations, false, false };
    return model;
}

const Model& wendra()
{
    // LFO1 RATE refuses LFO2, MOD-EG, NOTE and VELO but takes LFO1, while LFO1 SHAPE and LFO1
    // DEPTH refuse that too, which leaves MODW, EXPR and AFTT.
    static const DestinationList destinations ({
        { "-",           37, 0 },
        { "CUTOFF",      12, modEg },
        { "RESO",        13, 0 },
        { "MORPH",       14, 0 },
        { "WAVE 1",       0, 0 },
        { "WAVE 2",       1, 0 },
        { "OSC MIX",      2, 0 },
        { "OSC 1 TUNE",  36, 0 },
        { "OSC 2 TUNE",   4, 0 },
        { "GLOBAL TUNE",  3, 0 },
        { "FM",           5, 0 },
        { "SPREAD",      34, 0 },
        { "GLIDE",       35, 0 },
        { "LFO1 RATE",    6, notFromLfo2EnvelopeOrKeys },
        { "LFO1 SHAPE",   8, lfo1 | notFromLfo2EnvelopeOrKeys },
        { "LFO1 DEPTH",  10, lfo1 | notFromLfo2EnvelopeOrKeys },
        { "LFO2 RATE",    7, 0 },
        { "LFO2 SHAPE",   9, lfo2 },
        { "LFO2 DEPTH",  11, lfo2 },
        { "FEG DEPTH",   15, 0 },
        { "FEG ATTACK",  16, modEg },
        { "FEG DECAY",   17, modEg },
        { "FEG SUSTAIN", 18, modEg },
        { "FEG RELEASE", 19, modEg },
        { "AEG DEPTH",   24, 0 },
        { "AEG ATTACK",  20, modEg },
        { "AEG DECAY",   21, modEg },
        { "AEG SUSTAIN", 22, modEg },
        { "AEG RELEASE", 23, modEg },
        { "MEG DEPTH",   33, modEg },
        { "MEG ATTACK",  25, modEg },
        { "MEG DECAY",   26, modEg },
        { "MEG SUSTAIN", 27, modEg },
        { "MEG RELEASE", 28, modEg },
        { "DISTORT",     29, notFromLfo2EnvelopeOrKeys },
        { "DELAY",       30, notFromLfo2EnvelopeOrKeys },
        { "TIME",        32, notFromLfo2EnvelopeOrKeys },
        { "FEEDBACK",    31, notFromLfo2EnvelopeOrKeys },
    });
    static const Model model { "[WendraModSection]", destinations, true, true };
    return model;
}
// clang-format on
} // namespace TovinWendraModTables
