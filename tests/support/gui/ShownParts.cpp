/*
 * Tallies the descriptions of a component tree's shown parts, then tells what one tally lacks
 * against another. The tree is walked once, on construction, so later changes to it go uncounted.
 */
#include "ShownParts.h"

#include "LayoutCheck.h"

#include <gtest/gtest.h>

ShownParts::ShownParts (juce::Component& root) { collect (root); }

void ShownParts::collect (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        // A skipped child takes its whole subtree with it.
        if (!child->isVisible() || child->getBounds().isEmpty())
            continue;
        ++shown[LayoutCheck::describe (*child)];
        collect (*child);
    }
}

juce::StringArray ShownParts::missingOf (const ShownParts& fuller) const
{
    juce::StringArray missing;
    for (const auto& [description, times] : fuller.shown)
    {
        const auto found = shown.find (description);
        const auto here = found == shown.end() ? 0 : found->second;
        // With 3 there and 1 here the line ends in "(2 of them)"; a surplus here goes unmentioned.
        if (here < times)
            missing.add (description + (times - here > 1 ? " (" + juce::String (times - here) + " of them)" : ""));
    }
    return missing;
}

void ShownParts::expectAllOf (const ShownParts& fuller, const juce::String& where, const juce::String& fullerSize) const
{
    for (const auto& missing : missingOf (fuller))
        ADD_FAILURE() << where << " leaves out what " << fullerSize << " shows: " << missing;
}
