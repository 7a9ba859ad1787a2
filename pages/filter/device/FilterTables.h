#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/** The vocabulary and the parameter trees of the Zelka and Dravik filter pages. */
namespace FilterTables
{
/** The Zelka filter types: eight, the first four on firmware before 3.0 and on the 5S. */
const juce::StringArray& zelkaTypeNames();
/** The Dravik filter types: 31, the first four on firmware before 2.0 and on the 5S. Types above
    `lastMorphType` are ladder filters, whose third knob drives the ladder. */
const juce::StringArray& dravikTypeNames();
inline constexpr int lastMorphType = 5;
/** The caption of the third knob for a Dravik type. */
juce::String thirdKnobCaption (int type);

/** The cutoff scaling modes of the 8-voice models, sent as NRPN 36/11. */
const juce::StringArray& scalingNames();

/** Which of the outline drawer's five patterns a 5S type (0..3) draws. */
int dravik5SPatternOf (int type);
int zelka5SPatternOf (int type);

/** A filter page's private tree of type "GraphTree": one child per parameter, in the order the
    drawings read them (type, cutoff, resonance, morph, then scaling), each child carrying its
    `MessageID` (a controller number, or 197 for the scaling NRPN) and, once something writes
    it, its `Value`. */
struct GraphChild
{
    const char* type;
    int messageId;
};

inline const juce::Identifier graphTreeType { "GraphTree" };
inline const juce::Identifier messageIdProperty { "MessageID" };
inline const juce::Identifier valueProperty { "Value" };

/** The four children of the 5S pages. */
const std::vector<GraphChild>& fiveSGraphChildren();
/** The five children of the Dravik 8 page. */
const std::vector<GraphChild>& dravik8GraphChildren();

juce::ValueTree makeGraphTree (const std::vector<GraphChild>& children);

/** The pseudo-controller of the scaling NRPN. */
inline constexpr int scalingPseudoController = 197;
} // namespace FilterTables
