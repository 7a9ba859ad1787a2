#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** One effect type of the Zelka 8 and Dravik 8 effects processor, as the instrument defines it. */
struct FxTypeRow
{
    static constexpr int numParameters = 6;

    const char* name;
    /** Two slots may not hold types of the same non-zero family. */
    juce::uint8 family;
    /** 1: the type counts as two of the three slots; its name begins with "+ ". */
    juce::uint8 doubleSlot;
    std::array<const char*, numParameters> parameterNames;
    /** Each knob's value when the type is chosen; -1 leaves the knob where it is. */
    std::array<juce::int8, numParameters> initialValues;
};

enum FxFamily
{
    standaloneFxFamily = 0,
    flangerFxFamily = 1,
    delayFxFamily = 2,
    reverbFxFamily = 3,
    chorusFxFamily = 4,
    phaserFxFamily = 5,
    driveFxFamily = 6
};

constexpr int fxTypeCount = 27;

/** The catalogue, indexed by table index, which is also the type's identifier on the instrument
    except in the 13-entry list. */
extern const std::array<FxTypeRow, fxTypeCount> fxTypeTable;

/** The table index at each position of the full list, which groups related types. */
extern const std::array<juce::uint8, fxTypeCount> fxListOrder;

/** The full list's position of each table index: the inverse of fxListOrder. */
extern const std::array<juce::uint8, fxTypeCount> fxListPosition;

/** The three type lists a slot offers, as the instrument's firmware allows. */
enum class FxListKind
{
    twelve,   // table indices 0..11
    thirteen, // Dravik only: "Chorus (v2)" at position 2, identifiers renumbered to positions
    full      // all 27 in fxListOrder
};

/** One position of a type list: the row it shows and the identifier sent for it. */
struct FxListEntry
{
    int tableIndex;
    int identifier;
};

std::vector<FxListEntry> makeFxTypeList (FxListKind kind);
