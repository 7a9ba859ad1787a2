#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <utility>
#include <vector>

/** Brings a tree back to how it was when this was made, from a copy taken then, for the price of
    what a use changed: each property changed since, each once, node by node in the order of their
    first change, until restoring stirs no further change (restored values reach the tree's other
    listeners, which may write again). Only values: a tree that changed shape (a child added,
    removed or moved) cannot be brought back here. Message thread. */
class TreeRestorer final : private juce::ValueTree::Listener
{
public:
    explicit TreeRestorer (juce::ValueTree tree);
    ~TreeRestorer() override;

    /** Sets back every property changed since the last call; false when the tree cannot be
        brought back: it changed shape, or restoring does not settle. */
    bool restore();

    /** Whether anything changed the tree since the last `restore`, values or shape. */
    bool hasChanges() const { return !changes.empty() || shapeChanged; }

private:
    bool restoreRound();
    const juce::ValueTree& builtCounterpart (const juce::ValueTree& node);

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { shapeChanged = true; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { shapeChanged = true; }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { shapeChanged = true; }

    juce::ValueTree tree;
    const juce::ValueTree built;
    /** A property of a node a use changed, each once, in the order of their first change. */
    struct Change
    {
        juce::ValueTree node;
        juce::Identifier property;
    };

    // The lists keep their room from use to use and the counterparts are found once: a use then
    // costs no allocation to record and restore.
    std::vector<Change> changes, restoring;
    std::vector<juce::Identifier> nodeProperties;
    std::vector<std::pair<juce::ValueTree, juce::ValueTree>> counterparts;
    bool shapeChanged = false;
};
