#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** A parameter number and its data, as carried by CC 99, 98, 6 and 38. */
struct QVT_Nrpn_Group
{
    int parameterMsb = 0; // CC 99
    int parameterLsb = 0; // CC 98
    int dataMsb = 0;      // CC 6
    int dataLsb = 0;      // CC 38

    bool operator== (const QVT_Nrpn_Group& other) const
    {
        return parameterMsb == other.parameterMsb && parameterLsb == other.parameterLsb && dataMsb == other.dataMsb &&
               dataLsb == other.dataLsb;
    }
};

/** How a conversion row turns the dump value into the NRPN's data bytes. */
enum class QVT_Nrpn_Data_Rule
{
    valueInLsb,  // data MSB from the row, data LSB = the value
    topBitSplit, // data MSB = bit 7 of the value, data LSB = its low seven bits
    muteSlot     // data MSB = value AND 7 (a slot), data LSB = 0 when bit 6 is set, else 127
};

/** One row of a model's pseudo-controller conversion: the numbers first..last map onto one NRPN
    family. A stepping field grows by one per number above `first`. */
struct QVT_Pseudo_Controller_Row
{
    int first;
    int last;
    int parameterMsb;
    int parameterLsb;
    bool parameterLsbSteps;
    int dataMsb;
    bool dataMsbSteps;
    QVT_Nrpn_Data_Rule rule;
};

namespace QVT_Zelka_Dravik_Models
{
/** A position's controller: 0 none, 1-127 a control change, 128-197 a pseudo-controller. */
inline constexpr int firstPseudoController = 128;
inline constexpr int lastPseudoController = 197;
} // namespace QVT_Zelka_Dravik_Models

/** What differs between the four models that share the patch-dump decoding. */
struct QVT_Zelka_Dravik_Model
{
    int modelId;
    const char* modelName;
    const std::array<juce::uint8, 128>& patchDumpControllers;
    const QVT_Pseudo_Controller_Row* conversionRows;
    int conversionRowCount;
    bool reportsMissingConversion; // writes a line to the standard output when a number has no row
    /** The first of `conversionRows` that converts each pseudo-controller number, or nullptr: a
        dump converts dozens of positions, and walking the rows for each was a tenth of reading it. */
    std::array<const QVT_Pseudo_Controller_Row*,
               QVT_Zelka_Dravik_Models::lastPseudoController - QVT_Zelka_Dravik_Models::firstPseudoController + 1>
        rowOfNumber {};
};

namespace QVT_Zelka_Dravik_Models
{

const QVT_Zelka_Dravik_Model& zelka8();
const QVT_Zelka_Dravik_Model& dravik8();
const QVT_Zelka_Dravik_Model& dravik5S();
const QVT_Zelka_Dravik_Model& zelka5S();

/** The model with this id (0x18-0x1B), or nullptr. */
const QVT_Zelka_Dravik_Model* find (int modelId);

/** The effect-preset controllers, the same for all four models (position p is byte 7 + p). */
const std::array<juce::uint8, 22>& fxDumpControllers();

/** Converts a pseudo-controller and its 8-bit value by the model's rows; nothing when the model
    has no row for the number (the models that report it then write their standard-output line). */
std::optional<QVT_Nrpn_Group> pseudoCcToNrpn (const QVT_Zelka_Dravik_Model& model, int pseudoController,
                                              juce::uint8 value);

/** How many pseudo-controller numbers the model converts. */
int convertibleCount (const QVT_Zelka_Dravik_Model& model);
} // namespace QVT_Zelka_Dravik_Models
