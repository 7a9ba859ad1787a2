/*
 * Holds the controller maps and NRPN conversion rows of four related models and turns a
 * pseudo-controller number with its value into an NRPN group. Each model is built once, on the
 * first call of its accessor, when makeModel spreads the rows into an index with one slot per
 * number from 128 to 197. pseudoCcToNrpn then finds its row by a single array access, works out
 * how far the number lies above the row's first and applies the row's data rule. The models point
 * into the constant tables here and are not changed after they are built, so callers can keep the
 * references and pointers they get.
 */
#include "instruments/decoding/QVT_Zelka_Dravik_Tables.h"

#include <iostream>
#include <iterator>

namespace
{
// clang-format off
// Patch-dump controllers by position (position p is byte 8 + p of a patch dump).
constexpr std::array<juce::uint8, 128> zelka8Controllers {
      5,   9,  12,  14,  15, 151,  16,  17,  // 0-7
     18,  19,  20,  21,  22,  23,  24,  25,  // 8-15
     26,  27,  28,  29,  30,  31,  32,  33,  // 16-23
     34,  35,  36,  37,  51,  39,  40,  43,  // 24-31
     44,  45,  46,  47,  48,  49,  50,  52,  // 32-39
     54,  55,  56,  57,  58,  59,  60,  61,  // 40-47
     78,  62,  63,  42,  80,  81,  82,  73,  // 48-55
    189, 119,  41, 128, 129, 130, 131, 132,  // 56-63
    133, 134, 135, 136, 137, 138, 139, 140,  // 64-71
    141, 142, 143, 144, 145, 146, 147, 148,  // 72-79
    155, 156, 158, 157, 159, 160, 161, 162,  // 80-87
    163, 164, 165, 166,  53, 153,   3,  13,  // 88-95
    152, 182, 194, 195, 196, 197,   0, 183,  // 96-103
    100, 108,  88, 101, 109,  89, 102, 110,  // 104-111
     90, 103, 111,  91, 104, 112,  92, 105,  // 112-119
    113,  93, 106, 114,  94, 107, 115,  95,  // 120-127
};

// Matches zelka8Controllers except at positions 2, 11 and 94-101. The same byte of a dump can
// therefore mean another controller: position 2 is 195 here and 12 there.
constexpr std::array<juce::uint8, 128> dravik8Controllers {
      5,   9, 195,  14,  15, 151,  16,  17,  // 0-7
     18,  19,  20,  13,  22,  23,  24,  25,  // 8-15
     26,  27,  28,  29,  30,  31,  32,  33,  // 16-23
     34,  35,  36,  37,  51,  39,  40,  43,  // 24-31
     44,  45,  46,  47,  48,  49,  50,  52,  // 32-39
     54,  55,  56,  57,  58,  59,  60,  61,  // 40-47
     78,  62,  63,  42,  80,  81,  82,  73,  // 48-55
    189, 119,  41, 128, 129, 130, 131, 132,  // 56-63
    133, 134, 135, 136, 137, 138, 139, 140,  // 64-71
    141, 142, 143, 144, 145, 146, 147, 148,  // 72-79
    155, 156, 158, 157, 159, 160, 161, 162,  // 80-87
    163, 164, 165, 166,  53, 153, 152, 182,  // 88-95
      3,  21, 196, 197,   0,   0,   0, 183,  // 96-103
    100, 108,  88, 101, 109,  89, 102, 110,  // 104-111
     90, 103, 111,  91, 104, 112,  92, 105,  // 112-119
    113,  93, 106, 114,  94, 107, 115,  95,  // 120-127
};

// The zeros mark positions without a controller. Effect numbers are also packed closer than in the
// 8 tables: positions 59-63 hold 128-132 and 64-68 go straight on with 135-139, so 133 and 134
// have no position.
constexpr std::array<juce::uint8, 128> dravik5SControllers {
      5,   9,   0,  14,  15, 151,  16,  17,  // 0-7
     18,  19,  20,   0,  22,  23,  24,  25,  // 8-15
     26,  27,  28,  29,  30,  31,  32,  33,  // 16-23
     34,  35,  36,  37,  51,  39,  40,  43,  // 24-31
     44,  45,  46,  47,  48,  49,  50,  52,  // 32-39
      0,  55,  56,  57,  58,  59,  60,  61,  // 40-47
     78,  62,  63,  42,  80,  81,  82,   0,  // 48-55
    189, 119,  41, 128, 129, 130, 131, 132,  // 56-63
    135, 136, 137, 138, 139,   0,   0,   0,  // 64-71
      0,   0,   0,   0,   0,   0,   0,   0,  // 72-79
    155, 156, 158, 157, 159, 160, 161, 162,  // 80-87
    163, 164, 165, 166,  53, 153,   0, 182,  // 88-95
      0,   0,   0,   0,   0,   0,   0, 183,  // 96-103
    100, 108,  88, 101, 109,  89, 102, 110,  // 104-111
     90, 103, 111,  91, 104, 112,  92, 105,  // 112-119
    113,  93, 106, 114,  94, 107, 115,  95,  // 120-127
};

// Differs from dravik5SControllers at positions 2, 11, 58 and 94-96. For example, 182 sits at
// position 96 here and at 95 there, so the two tables can't stand in for each other.
constexpr std::array<juce::uint8, 128> zelka5SControllers {
      5,   9,  12,  14,  15, 151,  16,  17,  // 0-7
     18,  19,  20,  21,  22,  23,  24,  25,  // 8-15
     26,  27,  28,  29,  30,  31,  32,  33,  // 16-23
     34,  35,  36,  37,  51,  39,  40,  43,  // 24-31
     44,  45,  46,  47,  48,  49,  50,  52,  // 32-39
      0,  55,  56,  57,  58,  59,  60,  61,  // 40-47
     78,  62,  63,  42,  80,  81,  82,   0,  // 48-55
    189, 119,   0, 128, 129, 130, 131, 132,  // 56-63
    135, 136, 137, 138, 139,   0,   0,   0,  // 64-71
      0,   0,   0,   0,   0,   0,   0,   0,  // 72-79
    155, 156, 158, 157, 159, 160, 161, 162,  // 80-87
    163, 164, 165, 166,  53, 153,   3,  13,  // 88-95
    182,   0,   0,   0,   0,   0,   0, 183,  // 96-103
    100, 108,  88, 101, 109,  89, 102, 110,  // 104-111
     90, 103, 111,  91, 104, 112,  92, 105,  // 112-119
    113,  93, 106, 114,  94, 107, 115,  95,  // 120-127
};

// Short names for the last column of the rows below. With V, a row's data MSB column takes part in
// the result; with T and M it is overwritten by bits of the value, so the 0 in those rows has no
// effect.
constexpr auto V = QVT_Nrpn_Data_Rule::valueInLsb;
constexpr auto T = QVT_Nrpn_Data_Rule::topBitSplit;
constexpr auto M = QVT_Nrpn_Data_Rule::muteSlot;

// Pseudo-controller conversions: first, last, parameter MSB, parameter LSB, LSB steps,
// data MSB, data MSB steps, data rule. Numbers without a row have no conversion.
constexpr QVT_Pseudo_Controller_Row zelka8Conversions[] {
    { 128, 134, 34, 1, false, 0, true, V },   // FX1Type, FX1A .. FX1F
    { 135, 141, 34, 2, false, 0, true, V },   // FX2Type, FX2A .. FX2F
    { 142, 148, 34, 3, false, 0, true, V },   // FX3Type, FX3A .. FX3F
    { 149, 149, 34, 0, false, 0, false, V },  // AudioIntoFX
    { 151, 151, 36, 0, false, 0, false, V },  // VoiceDrift
    { 152, 152, 36, 2, false, 0, false, V },  // VoiceWidth
    { 153, 153, 36, 1, false, 0, false, V },  // JStoPBend
    { 154, 154, 36, 1, false, 1, false, V },  // YXLock
    { 155, 162, 32, 12, false, 3, true, V },  // ModNoteDepth .. ModYNegDepth
    { 163, 166, 32, 13, false, 0, true, V },  // NotetoCutoff .. VelotoAEGDepth
    { 167, 170, 33, 4, true, 0, false, T },
    { 182, 182, 36, 3, false, 0, false, V },  // LinkedSequence
    { 183, 183, 36, 4, false, 0, false, V },
    { 189, 189, 36, 7, false, 0, false, V },  // ChordInvert
    { 194, 194, 36, 8, false, 0, false, V },
    { 195, 197, 36, 9, true, 0, false, V },
};

// The numbers 155-162 start at data MSB 4 here, where the other three tables start at 3: 158 gives
// data MSB 7 with this table and 6 with the others. 153 and 154 share parameter 36/1, and only the
// data MSB, 0 or 1, tells them apart.
constexpr QVT_Pseudo_Controller_Row dravik8Conversions[] {
    { 128, 134, 34, 1, false, 0, true, V },   // FX1Type, FX1A .. FX1F
    { 135, 141, 34, 2, false, 0, true, V },   // FX2Type, FX2A .. FX2F
    { 142, 148, 34, 3, false, 0, true, V },   // FX3Type, FX3A .. FX3F
    { 149, 149, 34, 0, false, 0, false, V },  // AudioIntoFX
    { 151, 151, 36, 0, false, 0, false, V },  // VoiceDrift
    { 152, 152, 36, 2, false, 0, false, V },  // VoiceWidth
    { 153, 153, 36, 1, false, 0, false, V },  // JStoPBend
    { 154, 154, 36, 1, false, 1, false, V },  // YXLock
    { 155, 162, 32, 12, false, 4, true, V },  // ModNoteDepth .. ModYNegDepth
    { 163, 166, 32, 13, false, 0, true, V },  // NotetoCutoff .. VelotoAEGDepth
    { 167, 170, 33, 4, true, 0, false, T },
    { 171, 171, 35, 0, false, 0, false, V },
    { 176, 176, 36, 6, false, 0, false, V },
    { 177, 177, 32, 0, false, 0, false, M },
    { 179, 179, 36, 5, false, 0, false, V },
    { 182, 182, 36, 3, false, 0, false, V },  // LinkedSequence
    { 185, 188, 35, 1, false, 0, true, V },
    { 189, 189, 36, 7, false, 0, false, V },  // ChordInvert
    { 194, 194, 36, 8, false, 0, false, V },
    { 195, 197, 36, 9, true, 0, false, V },
};

// The rows of dravik8Conversions with two differences: 155-162 start at data MSB 3, and 194-197
// have no row. No position of dravik5SControllers holds one of those four numbers.
constexpr QVT_Pseudo_Controller_Row dravik5SConversions[] {
    { 128, 134, 34, 1, false, 0, true, V },   // FX1Type, FX1A .. FX1F
    { 135, 141, 34, 2, false, 0, true, V },   // FX2Type, FX2A .. FX2F
    { 142, 148, 34, 3, false, 0, true, V },   // FX3Type, FX3A .. FX3F
    { 149, 149, 34, 0, false, 0, false, V },  // AudioIntoFX
    { 151, 151, 36, 0, false, 0, false, V },  // VoiceDrift
    { 152, 152, 36, 2, false, 0, false, V },  // VoiceWidth
    { 153, 153, 36, 1, false, 0, false, V },  // JStoPBend
    { 154, 154, 36, 1, false, 1, false, V },  // YXLock
    { 155, 162, 32, 12, false, 3, true, V },  // ModNoteDepth .. ModYNegDepth
    { 163, 166, 32, 13, false, 0, true, V },  // NotetoCutoff .. VelotoAEGDepth
    { 167, 170, 33, 4, true, 0, false, T },
    { 171, 171, 35, 0, false, 0, false, V },
    { 176, 176, 36, 6, false, 0, false, V },
    { 177, 177, 32, 0, false, 0, false, M },
    { 179, 179, 36, 5, false, 0, false, V },
    { 182, 182, 36, 3, false, 0, false, V },  // LinkedSequence
    { 185, 188, 35, 1, false, 0, true, V },
    { 189, 189, 36, 7, false, 0, false, V },  // ChordInvert
};

// Same as dravik5SConversions up to the last row, which takes 194 to parameter 36/7.
constexpr QVT_Pseudo_Controller_Row zelka5SConversions[] {
    { 128, 134, 34, 1, false, 0, true, V },   // FX1Type, FX1A .. FX1F
    { 135, 141, 34, 2, false, 0, true, V },   // FX2Type, FX2A .. FX2F
    { 142, 148, 34, 3, false, 0, true, V },   // FX3Type, FX3A .. FX3F
    { 149, 149, 34, 0, false, 0, false, V },  // AudioIntoFX
    { 151, 151, 36, 0, false, 0, false, V },  // VoiceDrift
    { 152, 152, 36, 2, false, 0, false, V },  // VoiceWidth
    { 153, 153, 36, 1, false, 0, false, V },  // JStoPBend
    { 154, 154, 36, 1, false, 1, false, V },  // YXLock
    { 155, 162, 32, 12, false, 3, true, V },  // ModNoteDepth .. ModYNegDepth
    { 163, 166, 32, 13, false, 0, true, V },  // NotetoCutoff .. VelotoAEGDepth
    { 167, 170, 33, 4, true, 0, false, T },
    { 171, 171, 35, 0, false, 0, false, V },
    { 176, 176, 36, 6, false, 0, false, V },
    { 177, 177, 32, 0, false, 0, false, M },
    { 179, 179, 36, 5, false, 0, false, V },
    { 182, 182, 36, 3, false, 0, false, V },  // LinkedSequence
    { 185, 188, 35, 1, false, 0, true, V },
    { 194, 194, 36, 7, false, 0, false, V },
};

// Position 0 is the plain control change 41; positions 1-21 are 128-148 in order, which the first
// three rows of every conversion table cover, seven numbers each.
constexpr std::array<juce::uint8, 22> fxControllers {
     41, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137,
    138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148,
};

// clang-format on

template <size_t N>
constexpr int rowCount (const QVT_Pseudo_Controller_Row (&)[N])
{
    // Taking the array by reference lets the compiler deduce N; a plain pointer would not compile
    // here, so the count can't drift from the table.
    return (int) N;
}

// Builds a model around tables it does not copy: the controllers are held by reference and the
// rows by pointer, so both must have static storage, as the constants above do. The fill loop uses
// at(), which throws std::out_of_range if a row reaches outside 128-197, instead of writing past
// the index.
template <size_t N>
QVT_Zelka_Dravik_Model makeModel (int modelId, const char* modelName, const std::array<juce::uint8, 128>& controllers,
                                  const QVT_Pseudo_Controller_Row (&rows)[N], bool reportsMissingConversion)
{
    using QVT_Zelka_Dravik_Models::firstPseudoController;
    // The values follow the member order of the struct, so reordering its fields means reordering
    // these. rowOfNumber is left out and starts as all nullptr, which later means that a number
    // has no row.
    QVT_Zelka_Dravik_Model model { modelId, modelName, controllers, rows, rowCount (rows), reportsMissingConversion };

    // Last row first, so a number two rows cover keeps the first.
    for (auto row = std::rbegin (rows); row != std::rend (rows); ++row)
        for (int number = row->first; number <= row->last; ++number)
            model.rowOfNumber.at ((size_t) (number - firstPseudoController)) = &*row;

    // Returning by value is fine because the index points at the static rows, not at anything
    // inside the model itself.
    return model;
}

// Gives nullptr both for a number outside 128-197 and for a gap between rows, such as 150, so
// callers need just one check.
const QVT_Pseudo_Controller_Row* findRow (const QVT_Zelka_Dravik_Model& model, int pseudoController)
{
    using namespace QVT_Zelka_Dravik_Models;
    // This test guards the unchecked subscript below: a plain controller such as 41 would give a
    // negative offset, which the cast to size_t turns into a huge index. Within the range, 163
    // reads slot 35.
    const auto isPseudoController =
        pseudoController >= firstPseudoController && pseudoController <= lastPseudoController;
    return isPseudoController ? model.rowOfNumber[(size_t) (pseudoController - firstPseudoController)] : nullptr;
}
} // namespace

namespace QVT_Zelka_Dravik_Models
{
// The static local is built on the first call, and C++ makes that initialisation thread-safe. This
// is the one model of the four that reports missing conversions.
const QVT_Zelka_Dravik_Model& zelka8()
{
    static const auto model = makeModel (0x18, "ZELKA8", zelka8Controllers, zelka8Conversions, true);
    return model;
}

const QVT_Zelka_Dravik_Model& dravik8()
{
    static const auto model = makeModel (0x19, "DRAVIK8", dravik8Controllers, dravik8Conversions, false);
    return model;
}

const QVT_Zelka_Dravik_Model& dravik5S()
{
    static const auto model = makeModel (0x1A, "DRAVIK5S", dravik5SControllers, dravik5SConversions, false);
    return model;
}

const QVT_Zelka_Dravik_Model& zelka5S()
{
    static const auto model = makeModel (0x1B, "ZELKA5S", zelka5SControllers, zelka5SConversions, false);
    return model;
}

// Searches by identifier and returns a pointer to a static model, which the caller must not
// delete. The first call builds all four models, whichever one is asked for.
const QVT_Zelka_Dravik_Model* find (int modelId)
{
    for (const auto* model : { &zelka8(), &dravik8(), &dravik5S(), &zelka5S() })
        if (model->modelId == modelId)
            return model;

    return nullptr;
}

const std::array<juce::uint8, 22>& fxDumpControllers() { return fxControllers; }

// Looks up the row, derives the parameter and data numbers from it, then lets the data rule
// replace the data bytes where it needs to. The result depends on the arguments alone, but a
// failed lookup may also write to the standard output.
std::optional<QVT_Nrpn_Group> pseudoCcToNrpn (const QVT_Zelka_Dravik_Model& model, int pseudoController,
                                              juce::uint8 value)
{
    const auto* row = findRow (model, pseudoController);

    if (row == nullptr)
    {
        // Written once per failed call and flushed by std::endl, so repeated misses repeat the
        // line. Every number from 128 up in zelka8Controllers has a row.
        if (model.reportsMissingConversion)
            std::cout << "Missing NRPN conversion - patch data not fully converted" << std::endl;

        return std::nullopt;
    }

    // The distance from the row's first number feeds whichever fields step. In zelka8, 157 lies 2
    // above 155, giving parameter 32/12 and data MSB 3 + 2 = 5; 196 lies 1 above 195, giving
    // parameter 36/10 and data MSB 0.
    const int step = pseudoController - row->first;
    QVT_Nrpn_Group group;
    group.parameterMsb = row->parameterMsb;
    group.parameterLsb = row->parameterLsb + (row->parameterLsbSteps ? step : 0);
    group.dataMsb = row->dataMsb + (row->dataMsbSteps ? step : 0);
    // The value goes in unmasked, and valueInLsb leaves it so; topBitSplit is the rule that brings
    // a value above 127 into seven-bit bytes.
    group.dataLsb = value;

    // Runs after the row's fields are filled in, because two of the rules overwrite both data
    // bytes.
    switch (row->rule)
    {
        case QVT_Nrpn_Data_Rule::valueInLsb:
            break;
        case QVT_Nrpn_Data_Rule::topBitSplit:
            // A value of 200 becomes data MSB 1 and data LSB 72, and the receiver gets it back as
            // 1 x 128 + 72.
            group.dataMsb = value >> 7;
            group.dataLsb = value & 0x7F;
            break;
        case QVT_Nrpn_Data_Rule::muteSlot:
            // 0x43 gives slot 3 with data 0, as bit 6 is set; 0x03 gives slot 3 with data 127.
            // Bits 3, 4, 5 and 7 are ignored.
            group.dataMsb = value & 0x07;
            group.dataLsb = (value & 0x40) != 0 ? 0 : 127;
            break;
    }

    return group;
}

// Adds up the inclusive length of each row, so 128-134 counts as 7; the zelka8 rows come to 49.
// Two rows covering the same number would count it twice, but none of the tables here overlap.
int convertibleCount (const QVT_Zelka_Dravik_Model& model)
{
    int count = 0;

    for (int i = 0; i < model.conversionRowCount; ++i)
        count += model.conversionRows[i].last - model.conversionRows[i].first + 1;

    return count;
}
} // namespace QVT_Zelka_Dravik_Models
