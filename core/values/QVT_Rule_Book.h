#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <list>
#include <unordered_map>

/** The rules of one parameter, bound to its node under the device tree's `Properties`. */
class RuleBookPage
{
public:
    /** Receives the parameter node and the value about to be stored; may change the value in
        place and may write other nodes. */
    using Rule = std::function<void (juce::ValueTree& node, juce::var& value)>;

    /** Runs every rule in the order added, then stores the value in the node's `Value`, telling
        every listener but `excluded`. Does nothing when the tree has no node of this name. */
    void run (juce::ValueTree::Listener* excluded, juce::var& value);

    juce::ValueTree node;
    juce::String name;
    std::list<Rule> rules;
};

/** Per parameter name, the rules that run before a value is stored and sent: display rules, and
    the model rules that keep related parameters consistent. */
class RuleBook
{
public:
    using Rule = RuleBookPage::Rule;

    explicit RuleBook (juce::ValueTree deviceTree);

    /** Appends a rule to the page of `name`, creating the page; the page is bound again to the
        node of that name, if the tree has one. */
    RuleBookPage& addRule (const juce::String& name, Rule rule);

    /** Runs the page of exactly this name; false when there is none. */
    bool applyRules (juce::ValueTree::Listener* excluded, const juce::String& name, juce::var& value);

private:
    juce::ValueTree deviceTree;
    std::unordered_map<juce::String, RuleBookPage> pages;
};
