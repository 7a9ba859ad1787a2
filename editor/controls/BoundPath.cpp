/*
 * Splits a slash-separated path, so that "a/b/c" gives the nodes a and b with the property c, or
 * three nodes with the property "Value".
 */
#include "editor/controls/BoundPath.h"

BoundPath BoundPath::parse (const juce::String& path, bool pathNamesNodesOnly)
{
    BoundPath parsed;
    parsed.nodeTypes.addTokens (path, "/", {});
    parsed.nodeTypes.removeEmptyStrings();

    if (pathNamesNodesOnly)
        parsed.property = "Value";
    else if (!parsed.nodeTypes.isEmpty())
    {
        parsed.property = parsed.nodeTypes[parsed.nodeTypes.size() - 1];
        parsed.nodeTypes.remove (parsed.nodeTypes.size() - 1);
    }

    return parsed;
}
