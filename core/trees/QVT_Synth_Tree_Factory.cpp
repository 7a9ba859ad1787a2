#include "core/trees/QVT_Synth_Tree_Factory.h"

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/trees/QVT_Tree_Templates.h"

namespace
{
const juce::Identifier discoveryType ("Discovery");
const juce::Identifier propertiesType ("Properties");
const juce::Identifier versionsType ("Versions");
const juce::Identifier firstVersionType ("M1m0");
const juce::Identifier updaterType ("Updater");
const juce::Identifier nameProperty ("Name");

// Makes a root of the given type holding everything the source holds, in the source's order.
juce::ValueTree renamed (const juce::ValueTree& source, const juce::String& type)
{
    juce::ValueTree result (type);
    result.copyPropertiesAndChildrenFrom (source, nullptr);
    return result;
}
} // namespace

juce::String QVT_Synth_Tree_Factory::nameForModel (bool full) const
{
    const auto& catalogue = QVT_Device_Catalogue::shared();
    const auto modelId = getModelId();

    for (const auto& [key, entry] : catalogue.getRows())
        if (entry.modelId == modelId)
            return full ? entry.fullName : entry.shortName;

    return "UNKNOWN";
}

void QVT_Synth_Tree_Factory::addCommonNodes (juce::ValueTree& tree) const
{
    tree = renamed (QVT_Tree_Templates::createDeviceTemplate(), nameForModel (false));
    tree.setProperty (nameProperty, nameForModel (true), nullptr);

    // The template is the development build's; every device tree updates from the release channel.
    auto updater = tree.getChildWithName (updaterType);
    updater.setProperty ("Type", "release", nullptr);
    updater.setProperty ("Force", "False", nullptr);
    updater.setProperty ("RequiresConfirmation", "True", nullptr);
}

juce::ValueTree QVT_Synth_Tree_Factory::addParameterNode (const juce::String& id, const juce::String& name,
                                                          int hostIndex, const juce::String& tagKind,
                                                          const juce::String& tagAddress, int min, int max)
{
    juce::ValueTree version (firstVersionType);
    version.setProperty ("Tag", tagKind + ":" + tagAddress, nullptr);
    version.setProperty ("Min", min, nullptr);
    version.setProperty ("Max", max, nullptr);

    juce::ValueTree versions (versionsType);
    versions.appendChild (version, nullptr);

    juce::ValueTree node (id);
    node.setProperty (nameProperty, name, nullptr);
    node.setProperty ("Value", 0, nullptr);
    node.setProperty ("HostIndex", hostIndex, nullptr);
    node.setProperty ("AppCount", 0, nullptr);
    node.setProperty ("SynthCount", 0, nullptr);
    node.appendChild (versions, nullptr);
    return node;
}

void QVT_Synth_Tree_Factory::createTree (juce::ValueTree& tree, bool minimal)
{
    if (minimal)
    {
        // Named like a full tree (type short, Name full), so a model is found by its tree's type
        // whichever way the tree was made.
        tree = juce::ValueTree (nameForModel (false));
        tree.setProperty (nameProperty, nameForModel (true), nullptr);
    }
    else
    {
        addCommonNodes (tree);
    }

    build (tree);
}

void QVT_Synth_Tree_Factory::markDiscovery (juce::ValueTree& deviceTree, const juce::String& ledAnimCode) const
{
    auto discovery = deviceTree.getChildWithName (discoveryType);

    if (!discovery.isValid())
        return;

    discovery.setProperty ("ModelId", getModelId(), nullptr);
    discovery.setProperty ("VeltoDevice", "True", nullptr);

    if (ledAnimCode.isNotEmpty())
        discovery.setProperty ("LedAnimCode", ledAnimCode, nullptr);
}

void QVT_Synth_Tree_Factory::appendProperties (juce::ValueTree& deviceTree, const QVT_Parameter_Row* rows,
                                               size_t numRows)
{
    juce::ValueTree properties (propertiesType);

    for (size_t i = 0; i < numRows; ++i)
    {
        const auto& row = rows[i];
        const juce::String tag (row.tag);

        // The kind is what precedes the first colon; the address, everything after it.
        jassert (tag.containsChar (':'));
        properties.appendChild (addParameterNode (row.id, row.name, row.hostIndex,
                                                  tag.upToFirstOccurrenceOf (":", false, false),
                                                  tag.fromFirstOccurrenceOf (":", false, false), row.min, row.max),
                                nullptr);
    }

    deviceTree.appendChild (properties, nullptr);
}
