#include "ReusableDevice.h"

#include "core/trees/QVT_Tree_Ids.h"

#include <algorithm>

namespace
{
// Restoring runs the device's listeners, which may write nodes restored before; a few rounds
// settle every device we have, more means the writes feed each other.
constexpr int maxRestoreRounds = 4;

/** Sets `node`'s properties to those of `source`: values, types and order, notifying only changes. */
void copyProperties (juce::ValueTree& node, const juce::ValueTree& source)
{
    for (int i = node.getNumProperties(); --i >= 0;)
        if (!source.hasProperty (node.getPropertyName (i)))
            node.removeProperty (node.getPropertyName (i), nullptr);

    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        const auto& value = source[name];
        const auto* current = node.getPropertyPointer (name);

        if (current != nullptr && current->equalsWithSameType (value))
            continue;

        // var's == calls 1 and "1" equal, so a value of another type would be left as it is; a
        // passing text no value equals makes the change, and keeps the property in its place.
        if (current != nullptr && !current->hasSameTypeAs (value))
            node.setProperty (name, "\x01", nullptr);

        node.setProperty (name, value, nullptr);
    }
}
} // namespace

ReusableDevice::ReusableDevice (QVT_Velto_Device_Factory& factoryToUse, int model, const juce::String& input,
                                const juce::String& output)
    : factory (factoryToUse)
    , modelId (model)
    , inputId (input)
    , outputId (output)
{
    build();
}

ReusableDevice::~ReusableDevice()
{
    tree.removeListener (this);
    device.reset();
}

void ReusableDevice::build()
{
    if (tree.isValid())
        tree.removeListener (this);

    device.reset();
    device = factory.createDevice (modelId, inputId, outputId);
    jassert (device != nullptr);
    tree = device->getState();
    built = tree.createCopy();
    tree.addListener (this);
    changedNodes.clear();
    shapeChanged = portsClosed = false;
}

void ReusableDevice::reset()
{
    for (int round = 0; round < maxRestoreRounds; ++round)
    {
        if (!restoreChangedNodes())
            break;

        device->resetToBuiltState();

        if (changedNodes.empty() && !shapeChanged && !portsClosed)
            return;
    }

    ++rebuilds;
    build();
}

bool ReusableDevice::restoreChangedNodes()
{
    for (int round = 0; round < maxRestoreRounds && !changedNodes.empty(); ++round)
    {
        if (shapeChanged || portsClosed)
            return false;

        const auto nodes = std::move (changedNodes);
        changedNodes.clear();

        for (auto node : nodes)
            copyProperties (node, builtCounterpart (node));
    }

    return changedNodes.empty() && !shapeChanged && !portsClosed;
}

juce::ValueTree ReusableDevice::builtCounterpart (const juce::ValueTree& node) const
{
    std::vector<int> path;

    for (auto child = node; child != tree; child = child.getParent())
        path.push_back (child.getParent().indexOf (child));

    auto counterpart = built;

    for (auto index = path.rbegin(); index != path.rend(); ++index)
        counterpart = counterpart.getChild (*index);

    return counterpart;
}

void ReusableDevice::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (node.hasType (QVT_Tree_Ids::discovery) && property == QVT_Tree_Ids::connected &&
        node[property].toString() == "False")
        portsClosed = true;

    // A use changes few nodes, most of them many times.
    if (std::find (changedNodes.begin(), changedNodes.end(), node) == changedNodes.end())
        changedNodes.push_back (node);
}
