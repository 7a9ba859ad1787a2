/*
 * Pairs parameter ids with display functions and turns the pairs into rules for a rule book. The
 * table is plain data: it names members of the function collection and holds none of their values.
 * Registration hands the table to the shared row walker, which adds one rule per row. The
 * functions themselves are looked up later, when a rule runs on its node.
 */
#include "core/rules/QVT_Display_Rules.h"

namespace QVT_Display_Rules
{
const std::vector<Row>& zelkaDravikCommonRows()
{
    using F = QVT_Display_Functions;
    // Built once, on the first call. Members that look alike are still separate choices:
    // "AudioIntoFX" names displayOffOn where "Sustain" names displayOnOff, and "ArpState" names
    // displayOnIfNonZero, so merging them would change which function a node gets.
    static const std::vector<Row> rows {
        { "Osc1Tune", &F::displaySemitones },
        { "Osc2Tune", &F::displaySemitones },
        { "OscMix", &F::displayBipolar63 },
        { "FEGDepth", &F::displayBipolar63 },
        { "MEGDepth", &F::displayBipolar63 },
        { "FEGType", &F::displayEnvelopeCurve },
        { "AEGType", &F::displayEnvelopeCurve },
        { "MEGType", &F::displayEnvelopeCurve },
        { "LFO1Mode", &F::displayLfoMode },
        { "LFO2Mode", &F::displayLfoMode },
        { "LFO1Depth", &F::displayBipolar63 },
        { "LFO2Depth", &F::displayBipolar63 },
        { "DelayMode", &F::displayDelayMode },
        { "VoiceMode", &F::displayVoiceMode },
        { "Glide", &F::displayBipolar63 },
        { "KeybOctave", &F::displayOctaveBy16 },
        { "Transpose", &F::displayTranspose },
        { "ChordLatch", &F::displayOnOff },
        { "Sustain", &F::displayOnOff },
        { "ChordInvert", &F::displayChordInvert },
        { "ArpState", &F::displayOnIfNonZero },
        { "ArpDivision", &F::displayArpDivision },
        { "ArpDirection", &F::displayArpDirection },
        { "ArpOctave", &F::displayArpOctave },
        { "ArpSwing", &F::displayBipolar63 },
        { "ArpGate", &F::displayPercent },
        { "NotetoCutoff", &F::displayBipolar63 },
        { "AftTtoCutoff", &F::displayBipolar63 },
        { "ModDepth1", &F::displayBipolar63 },
        { "ModDepth2", &F::displayBipolar63 },
        { "ModDepth3", &F::displayBipolar63 },
        { "ModDepth4", &F::displayBipolar63 },
        { "ModDepth5", &F::displayBipolar63 },
        { "ModDepth6", &F::displayBipolar63 },
        { "ModDepth7", &F::displayBipolar63 },
        { "ModDepth8", &F::displayBipolar63 },
        { "ModVeloDepth", &F::displayBipolar63 },
        { "ModAftTDepth", &F::displayBipolar63 },
        { "ModNoteDepth", &F::displayBipolar63 },
        { "ModExprDepth", &F::displayBipolar63 },
        { "ModXPosDepth", &F::displayBipolar63 },
        { "ModXNegDepth", &F::displayBipolar63 },
        { "ModYPosDepth", &F::displayBipolar63 },
        { "ModYNegDepth", &F::displayBipolar63 },
        { "JStoPBend", &F::displayOnOff },
        { "YXLock", &F::displayOnOff },
        { "AudioIntoFX", &F::displayOffOn },
        { "PatchGain", &F::displayPatchGain },
    };
    return rows;
}

void addZelkaDravikCommonRuleBookPages (RuleBook& book, QVT_Display_Functions& functions)
{
    // The walker's type comes from both `functions` and the rows, so the two must agree on
    // QVT_Display_Functions. Nothing here detects an earlier call: a second one on the same book
    // hands over all 48 rows again.
    addRules (book, functions, zelkaDravikCommonRows());
}
} // namespace QVT_Display_Rules
