#include "TreeRestorer.h"

#include <algorithm>

namespace
{
// Restoring runs the tree's other listeners, which may write nodes restored before; a few rounds
// settle every tree we have, more means the writes feed each other.
constexpr int maxRestoreRounds = 4;

/** Gives `node` the value of `source`'s property `name`, with its type, notifying only a change;
    removes it when `source` has none. */
void restoreProperty (juce::ValueTree& node, const juce::ValueTree& source, const juce::Identifier& name)
{
    const auto* value = source.getPropertyPointer (name);

    if (value == nullptr)
    {
        node.removeProperty (name, nullptr);
        return;
    }

    const auto* current = node.getPropertyPointer (name);

    if (current != nullptr && current->equalsWithSameType (*value))
        return;

    // var's == calls 1 and "1" equal, so a value of another type would be left as it is; a
    // passing text no value equals makes the change, and keeps the property in its place.
    if (current != nullptr && !current->hasSameTypeAs (*value))
        node.setProperty (name, "\x01", nullptr);

    node.setProperty (name, *value, nullptr);
}

/** Sets `node`'s properties to those of `source`: values, types and order, notifying only changes. */
void copyProperties (juce::ValueTree& node, const juce::ValueTree& source)
{
    for (int i = node.getNumProperties(); --i >= 0;)
        if (!source.hasProperty (node.getPropertyName (i)))
            node.removeProperty (node.getPropertyName (i), nullptr);

    for (int i = 0; i < source.getNumProperties(); ++i)
        restoreProperty (node, source, source.getPropertyName (i));
}

/** Restores only the properties a use changed, unless it removed one: a removed property comes
    back last, so then all are set again, in the built order. */
void restoreChanged (juce::ValueTree& node, const juce::ValueTree& source, const std::vector<juce::Identifier>& changed)
{
    const auto removedOne =
        std::any_of (changed.begin(), changed.end(),
                     [&] (const auto& name) { return !node.hasProperty (name) && source.hasProperty (name); });

    if (removedOne)
    {
        copyProperties (node, source);
        return;
    }

    for (const auto& name : changed)
        restoreProperty (node, source, name);
}
} // namespace

TreeRestorer::TreeRestorer (juce::ValueTree treeToRestore)
    : tree (std::move (treeToRestore))
    , built (tree.createCopy())
{
    tree.addListener (this);
}

TreeRestorer::~TreeRestorer() { tree.removeListener (this); }

bool TreeRestorer::restore()
{
    for (int round = 0; round < maxRestoreRounds && !changes.empty(); ++round)
        if (!restoreRound())
            return false;

    return !hasChanges();
}

bool TreeRestorer::restoreRound()
{
    if (shapeChanged)
        return false;

    std::swap (restoring, changes);
    changes.clear();

    // Node by node, in the order of their first change.
    for (auto first = restoring.begin(); first != restoring.end(); ++first)
    {
        const auto sameNode = [&first] (const Change& c) { return c.node == first->node; };

        if (std::any_of (restoring.begin(), first, sameNode))
            continue;

        nodeProperties.clear();

        for (auto change = first; change != restoring.end(); ++change)
            if (sameNode (*change))
                nodeProperties.push_back (change->property);

        restoreChanged (first->node, builtCounterpart (first->node), nodeProperties);
    }

    restoring.clear();
    return true;
}

const juce::ValueTree& TreeRestorer::builtCounterpart (const juce::ValueTree& node)
{
    const auto known = std::find_if (counterparts.begin(), counterparts.end(),
                                     [&node] (const auto& pair) { return pair.first == node; });

    if (known != counterparts.end())
        return known->second;

    std::vector<int> path;

    for (auto child = node; child != tree; child = child.getParent())
        path.push_back (child.getParent().indexOf (child));

    auto counterpart = built;

    for (auto index = path.rbegin(); index != path.rend(); ++index)
        counterpart = counterpart.getChild (*index);

    counterparts.emplace_back (node, counterpart);
    return counterparts.back().second;
}

void TreeRestorer::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // A use changes few properties of few nodes, most of them many times, and the one it changed
    // last most often.
    const auto same = [&] (const Change& c) { return c.property == property && c.node == node; };

    if ((changes.empty() || !same (changes.back())) && std::none_of (changes.begin(), changes.end(), same))
        changes.push_back ({ node, property });
}
