/*
 * Holds the fixed names, pattern numbers and parameter lists of the filter pages, and builds a
 * value tree from such a list. Each table is a static local, built on the first call and returned
 * by reference, so callers share one copy. A name's position in its list is the parameter value it
 * stands for, so reordering a list changes what the values mean.
 */
#include "pages/filter/device/FilterTables.h"

namespace FilterTables
{
const juce::StringArray& zelkaTypeNames()
{
    static const juce::StringArray names { "Standard", "Standard Notch", "Classic",       "Classic Notch",
                                           "Ladder",   "Ladder Hybrid",  "Ladder Phaser", "Sallen Key" };
    return names;
}

const juce::StringArray& dravikTypeNames()
{
    static const juce::StringArray names {
        "Reso LP",           "Balanced LP",         "Balanced HP",        "Balanced Phase",      "SVF LP/BP/HP",
        "SVF LP/Notch/HP",   "Ladder 24dB LP",      "Ladder 18dB LP",     "Ladder 12dB LP",      "Ladder 6dB LP",
        "Ladder 24dB HP",    "Ladder 18dB HP",      "Ladder 12dB HP",     "Ladder 6dB HP",       "Ladder 12dB/12dB BP",
        "Ladder 6dB/6dB BP", "Ladder 6dB/12dB BP",  "Ladder 12dB/6dB BP", "Ladder 6dB/18dB BP",  "Ladder 18dB/6dB BP",
        "Ladder Notch",      "Ladder Notch Alt",    "Ladder LP+Notch",    "Ladder LP+Notch Alt", "Ladder LP+Notch+Res",
        "Ladder BP+Notch",   "Ladder BP+Notch+Res", "Ladder Phaser",      "Ladder HP+Notch",     "Ladder HP+Notch+Res",
        "Ladder Peaking",
    };
    return names;
}

// Type 5 still gives "Morph"; type 6, "Ladder 24dB LP", is the first to give "Drive".
juce::String thirdKnobCaption (int type) { return type > lastMorphType ? "Drive" : "Morph"; }

const juce::StringArray& scalingNames()
{
    static const juce::StringArray names { "Legacy", "Relative", "Bipolar" };
    return names;
}

// Types 0 and 1 share pattern 2, type 2 gives 3 and type 3 gives 4.
int dravik5SPatternOf (int type) { return type < 2 ? 2 : type + 1; }

// Even types give pattern 0 and odd ones 1, so the two models together use patterns 0 to 4.
int zelka5SPatternOf (int type) { return type % 2; }

const std::vector<GraphChild>& fiveSGraphChildren()
{
    static const std::vector<GraphChild> children {
        { "FilterType", 42 }, { "Cutoff", 34 }, { "Resonance", 35 }, { "Morph", 33 }
    };
    return children;
}

const std::vector<GraphChild>& dravik8GraphChildren()
{
    static const std::vector<GraphChild> children { { "FilterType", 42 },
                                                    { "Cutoff", 34 },
                                                    { "Resonance", 35 },
                                                    { "Morph", 33 },
                                                    { "FilterCutoffScaling", scalingPseudoController } };
    return children;
}

// Appends the children in the order of the list, which readers that go by position depend on. The
// null arguments leave out an undo manager.
juce::ValueTree makeGraphTree (const std::vector<GraphChild>& children)
{
    juce::ValueTree tree (graphTreeType);
    for (const auto& entry : children)
    {
        juce::ValueTree child (entry.type);
        // Two empty markers that every parameter node of this kind carries; nothing reads them.
        child.appendChild (juce::ValueTree (valueProperty), nullptr);
        child.appendChild (juce::ValueTree (messageIdProperty), nullptr);
        // This property holds the number; the marker child of the same name above is a separate,
        // empty node.
        child.setProperty (messageIdProperty, entry.messageId, nullptr);
        tree.appendChild (child, nullptr);
    }
    return tree;
}
} // namespace FilterTables
