#pragma once

#include "editor/controls/QVT_Component.h"

/** A filter page's "GraphTree" with one node ("Cutoff", "Morph", ...) holding a value on a range,
    and the settings that bind a control to that node's "Value". */
struct FilterTree
{
    FilterTree (const juce::String& nodeName, double minimum, double maximum, double value)
        : node (nodeName)
    {
        node.setProperty ("Value", value, nullptr)
            .setProperty ("Min", minimum, nullptr)
            .setProperty ("Max", maximum, nullptr);
        tree.appendChild (node, nullptr);
    }

    QVT_Component::Settings settings() const
    {
        QVT_Component::Settings bound;
        bound.root = tree;
        bound.path = node.getType().toString() + "/Value";
        bound.pathNamesNodesOnly = false;
        bound.addStandardProperties = false;
        return bound;
    }

    juce::ValueTree tree { "GraphTree" }, node;
};
