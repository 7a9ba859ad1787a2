#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The path of a tree-bound control, split: the node types to walk from the root, and the bound
    property. With `pathNamesNodesOnly` every token names a node and the property is "Value";
    otherwise the last token names the property. Empty tokens are dropped. An empty path that
    must name the property binds nothing: the property is then invalid. */
struct BoundPath
{
    juce::StringArray nodeTypes;
    juce::Identifier property;

    static BoundPath parse (const juce::String& path, bool pathNamesNodesOnly);
};
