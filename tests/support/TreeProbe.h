#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Small readers of value trees for tests: the types of a node's children, its property names, and
    one parameter node of a device tree. */
namespace TreeProbe
{
inline juce::StringArray childTypes (const juce::ValueTree& tree)
{
    juce::StringArray types;

    for (const auto& child : tree)
        types.add (child.getType().toString());

    return types;
}

inline juce::StringArray propertyNames (const juce::ValueTree& tree)
{
    juce::StringArray names;

    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.add (tree.getPropertyName (i).toString());

    return names;
}

/** The node of parameter `id` under the device tree's "Properties". */
inline juce::ValueTree parameter (const juce::ValueTree& deviceTree, const char* id)
{
    return deviceTree.getChildWithName ("Properties").getChildWithName (id);
}
} // namespace TreeProbe
