#pragma once

#include <array>
#include <vector>

/** The modulation matrices of the Tovin synthesizer 2.0 and the Wendra as data: the eight
    modulation sources, each model's destination list in the order its boxes show it, and which
    destinations each source may reach. */
namespace TovinWendraModTables
{
inline constexpr int slotCount = 8;
inline constexpr int sourceCount = 8;

/** The value that empties a slot's destination or (Wendra) its source, both ways. */
inline constexpr int emptyValue = 127;

// The controllers of slot i: first + i.
inline constexpr int firstDepthController = 88;
inline constexpr int firstSourceController = 101;
inline constexpr int firstDestinationController = 109;

/** A modulation source, by its number: its name and the controller of its own depth. */
struct Source
{
    const char* name;
    int depthController;
};

const std::array<Source, sourceCount>& sources();

/** The source number whose depth the controller carries, or -1. */
int sourceOfDepthController (int controller);

/** Sets of source numbers, one bit each. */
namespace From
{
inline constexpr int lfo1 = 1 << 0, lfo2 = 1 << 1, modEg = 1 << 2, note = 1 << 3, velo = 1 << 4;
} // namespace From

/** One entry of a destination list: its name, the number that travels on the wire, and the
    sources it is not offered for. */
struct Destination
{
    const char* name;
    int number;
    int refusedSources;
};

/** A model's destination list with the tables built from it: the number per list position, the
    position per number, and the rule of which source numbers may reach which destination
    numbers. */
class DestinationList
{
public:
    explicit DestinationList (std::vector<Destination> entries);

    int size() const { return (int) entries.size(); }
    const Destination& at (int position) const { return entries[(size_t) position]; }

    /** The list position of a destination number; -1 for a number the list does not hold. */
    int positionOf (int number) const;
    /** Whether the source number may reach the destination number; false outside the tables. */
    bool offers (int number, int source) const;
    /** The list positions offered for a source number, in list order. */
    std::vector<int> positionsFor (int source) const;

private:
    std::vector<Destination> entries;
    std::vector<int> positions;                       // by destination number
    std::vector<std::array<bool, sourceCount>> rules; // by destination number, then source number
};

/** What the two models' matrices do differently. */
struct Model
{
    /** The diagnostic tag of the model's page. */
    const char* tag;
    const DestinationList& destinations;
    /** The user picks each slot's source (CC 101+i both ways); else slot i has source i. */
    bool sourcesChosen;
    /** The instrument's per-source depth controllers are shown. */
    bool readsSourceDepths;
};

const Model& tovinSynth2();
const Model& wendra();
} // namespace TovinWendraModTables
