/*
 * Keeps one page of rules per parameter name and passes a value through them in turn, each rule
 * seeing what the one before left, until the result lands in the node.
 */
#include "core/values/QVT_Rule_Book.h"

#include "core/trees/QVT_Tree_Ids.h"

void RuleBookPage::run (juce::ValueTree::Listener* excluded, juce::var& value)
{
    if (!node.isValid())
        return;

    for (auto& rule : rules)
        rule (node, value);

    // The caller's variable holds the final value too, and the null undo manager keeps this write
    // out of the undo history.
    node.setPropertyExcludingListener (excluded, QVT_Tree_Ids::value, value, nullptr);
}

RuleBook::RuleBook (juce::ValueTree tree)
    : deviceTree (std::move (tree))
{
}

RuleBookPage& RuleBook::addRule (const juce::String& name, Rule rule)
{
    auto& page = pages[name];
    page.name = name;
    page.rules.push_back (std::move (rule));
    page.node = deviceTree.getChildWithName (QVT_Tree_Ids::properties).getChildWithName (name);
    return page;
}

bool RuleBook::applyRules (juce::ValueTree::Listener* excluded, const juce::String& name, juce::var& value)
{
    const auto found = pages.find (name);

    if (found == pages.end())
        return false;

    found->second.run (excluded, value);
    return true;
}
