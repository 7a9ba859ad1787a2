#include "ShownParts.h"

#include "LayoutCheck.h"

ShownParts::ShownParts (juce::Component& root) { collect (root); }

void ShownParts::collect (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (!child->isVisible() || child->getBounds().isEmpty())
            continue;
        ++shown[LayoutCheck::describe (*child)];
        ++count;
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
        if (here < times)
            missing.add (description + (times - here > 1 ? " (" + juce::String (times - here) + " of them)" : ""));
    }
    return missing;
}
