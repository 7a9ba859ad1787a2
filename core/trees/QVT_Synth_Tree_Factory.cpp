/*
 * Builds a device tree in steps: createTree makes the root, either a renamed copy of the device
 * template or a bare one, and hands it to the model's build(), which can fill it through
 * markDiscovery and appendProperties. The root's type and Name come from a catalogue lookup by
 * model id. Property writes pass no undo manager, so building a tree leaves nothing to undo.
 */
#include "core/trees/QVT_Synth_Tree_Factory.h"

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/trees/QVT_Tree_Templates.h"

namespace
{
// Makes a root of the given type holding everything the source holds, in the source's order.
juce::ValueTree renamed (const juce::ValueTree& source, const juce::String& type)
{
    // The type of a ValueTree is fixed when it is made, so a renamed root has to be a new tree.
    // The source's children are copied, since a node can have only one parent.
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
    tree.setProperty (QVT_Tree_Ids::name, nameForModel (true), nullptr);

    // The template is the development build's; every device tree updates from the release channel.
    auto updater = tree.getChildWithName (QVT_Tree_Ids::updater);
    // The updater variable is a handle to the node inside the tree, so these writes change the
    // tree itself. The flags are text, like the template's own values.
    updater.setProperty (QVT_Tree_Ids::type, "release", nullptr);
    updater.setProperty (QVT_Tree_Ids::force, "False", nullptr);
    updater.setProperty (QVT_Tree_Ids::requiresConfirmation, "True", nullptr);
}

juce::ValueTree QVT_Synth_Tree_Factory::addParameterNode (const juce::String& id, const juce::String& name,
                                                          int hostIndex, const juce::String& tagKind,
                                                          const juce::String& tagAddress, int min, int max)
{
    // Built from the inside out: Tag, Min and Max sit on the version entry, that sits in Versions,
    // and Versions in the node. Kind "C" with address "74" gives the tag "C:74".
    juce::ValueTree version (QVT_Tree_Ids::firstVersion);
    version.setProperty (QVT_Tree_Ids::tag, tagKind + ":" + tagAddress, nullptr);
    version.setProperty (QVT_Tree_Ids::min, min, nullptr);
    version.setProperty (QVT_Tree_Ids::max, max, nullptr);

    juce::ValueTree versions (QVT_Tree_Ids::versions);
    versions.appendChild (version, nullptr);

    juce::ValueTree node (id);
    node.setProperty (QVT_Tree_Ids::name, name, nullptr);
    node.setProperty (QVT_Tree_Ids::value, 0, nullptr);
    node.setProperty (QVT_Tree_Ids::hostIndex, hostIndex, nullptr);
    node.setProperty (QVT_Tree_Ids::appCount, 0, nullptr);
    node.setProperty (QVT_Tree_Ids::synthCount, 0, nullptr);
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
        tree.setProperty (QVT_Tree_Ids::name, nameForModel (true), nullptr);
    }
    else
    {
        addCommonNodes (tree);
    }

    // Runs last, when the root exists. A minimal tree has no Discovery at this point, so
    // markDiscovery does nothing unless build() adds that node first.
    build (tree);
}

void QVT_Synth_Tree_Factory::markDiscovery (juce::ValueTree& deviceTree, const juce::String& ledAnimCode) const
{
    auto discovery = deviceTree.getChildWithName (QVT_Tree_Ids::discovery);

    if (!discovery.isValid())
        return;

    discovery.setProperty (QVT_Tree_Ids::modelId, getModelId(), nullptr);
    discovery.setProperty (QVT_Tree_Ids::veltoDevice, "True", nullptr);

    // Without a code of its own, the model keeps the one from the template.
    if (ledAnimCode.isNotEmpty())
        discovery.setProperty (QVT_Tree_Ids::ledAnimCode, ledAnimCode, nullptr);
}

void QVT_Synth_Tree_Factory::appendProperties (juce::ValueTree& deviceTree, const QVT_Parameter_Row* rows,
                                               size_t numRows)
{
    juce::ValueTree properties (QVT_Tree_Ids::properties);

    for (size_t i = 0; i < numRows; ++i)
    {
        const auto& row = rows[i];
        const juce::String tag (row.tag);

        // The kind is what precedes the first colon; the address, everything after it.
        jassert (tag.containsChar (':'));
        // A tag "N:1:2:3" is split into "N" and "1:2:3"; addParameterNode joins them again with a
        // colon.
        properties.appendChild (addParameterNode (row.id, row.name, row.hostIndex,
                                                  tag.upToFirstOccurrenceOf (":", false, false),
                                                  tag.fromFirstOccurrenceOf (":", false, false), row.min, row.max),
                                nullptr);
    }

    // Attached once all rows are in, so a listener on the device tree hears of one added child and
    // not of one per row.
    deviceTree.appendChild (properties, nullptr);
}
