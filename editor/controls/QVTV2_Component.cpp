#include "editor/controls/QVTV2_Component.h"

#include "core/trees/QVT_Tree_Ids.h"
#include "core/values/QVTV2_Value_IO.h"
#include "core/values/QVT_Version_Entries.h"
#include "editor/controls/BoundPath.h"

namespace
{
const juce::String unsetText ("-");
} // namespace

QVTV2_Component::QVTV2_Component (const Settings& s)
    : settings (s)
{
    if (settings.toDisplay != nullptr && settings.fromDisplay != nullptr)
    {
        toDisplay = settings.toDisplay;
        fromDisplay = settings.fromDisplay;
    }
    else
        instantiateDefaultConversionDefinitions();

    const auto parsed = BoundPath::parse (settings.path, settings.pathNamesNodesOnly);
    property = parsed.property;

    // Without a token to name the property there is nothing to bind to.
    if (property.isValid())
    {
        node = settings.root;

        for (const auto& type : parsed.nodeTypes)
            node = node.getChildWithName (type);
    }

    node.addListener (this);
}

QVTV2_Component::~QVTV2_Component() { node.removeListener (this); }

void QVTV2_Component::instantiateDefaultConversionDefinitions()
{
    toDisplay = [] (const juce::var& value) { return value; };
    fromDisplay = [] (const juce::var& value) { return value; };
}

bool QVTV2_Component::selectVersionEntryForFirmware()
{
    const auto firmwareVersion = getDiscoveryProperty (settings.root, "Version").toString();

    // An instrument that has not reported its firmware yet has no entry that applies.
    if (firmwareVersion == unsetText || firmwareVersion.isEmpty())
        return false;

    juce::ValueTree entry;

    if (!selectVersionEntry (entry, node, firmwareVersion))
        return false;

    versionEntry = entry;
    return true;
}

void QVTV2_Component::refreshAll()
{
    const auto available = settings.directWrite || selectVersionEntryForFirmware();
    setAvailable (available);
    refreshRange();
    refreshFromTree();
}

void QVTV2_Component::refreshRange()
{
    // Without version selection the node carries its own range.
    const auto& rangeSource = settings.directWrite ? node : versionEntry;

    if (rangeSource.hasProperty (QVT_Tree_Ids::min) && rangeSource.hasProperty (QVT_Tree_Ids::max))
        rangeChanged (rangeSource[QVT_Tree_Ids::min], rangeSource[QVT_Tree_Ids::max]);
}

void QVTV2_Component::rangeChanged (const juce::var&, const juce::var&) {}

void QVTV2_Component::refreshFromTree() { showValue (toDisplay (node[property])); }

void QVTV2_Component::setValueFromDisplay (const juce::var& shown)
{
    const auto value = fromDisplay (shown);

    if (settings.directWrite)
    {
        if (node.isValid())
            node.setPropertyExcludingListener (this, property, value, nullptr);
    }
    else
        writeThroughRuleBook (value);

    refreshFromTree();
}

void QVTV2_Component::writeThroughRuleBook (const juce::var& value)
{
    if (settings.ruleBookOwner == nullptr || settings.ruleBookOwner->getRuleBook() == nullptr || !node.isValid())
        return;

    // The value mapping hears this write, runs the parameter's rules on it (the result replaces
    // the value in the node and reaches this control) and sends it. Running the rules here as well
    // would run them twice for one edit.
    node.setPropertyExcludingListener (this, property, value, nullptr);
}

void QVTV2_Component::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& changed)
{
    // The listener hears the node's descendants too; only the node's own property is bound.
    if (tree == node && changed == property)
        refreshFromTree();
}
