/*
 * Resolves a path to a tree node and keeps one of its properties in step with a widget.
 * Construction finds or creates the node, listens to it and queues handleAsyncUpdate, which shows
 * the first value and compares versions. After that, tree changes arrive through
 * valueTreePropertyChanged and widget changes through transferValue.
 */
#include "editor/controls/QVT_Component.h"

#include "core/shared/QVT_Constant_Tables.h"
#include "editor/controls/BoundPath.h"

namespace
{
const juce::Identifier versionId ("Version");
const juce::Identifier minId ("Min");
const juce::Identifier maxId ("Max");
} // namespace

QVT_Component::QVT_Component (juce::Component* ownerWidget, const Settings& settings)
    : owner (ownerWidget)
    , root (settings.root)
    , undoManager (settings.undoManager)
{
    const auto parsed = BoundPath::parse (settings.path, settings.pathNamesNodesOnly);
    property = parsed.property;

    // Without a token to name the property there is nothing to bind to.
    if (property.isValid())
    {
        node = root;

        for (const auto& type : parsed.nodeTypes)
        {
            // An invalid root ends the walk at once and leaves the binding without a node.
            if (!node.isValid())
                break;

            auto child = node.getChildWithName (type);

            if (!child.isValid())
            {
                child = juce::ValueTree (type);
                // Without an undo manager the new node is no undo step, so undoing cannot take it
                // away from the binding.
                node.appendChild (child, nullptr);
            }

            node = child;
        }
    }

    if (settings.addStandardProperties && node.isValid())
        for (const auto& name : QVT_Tables::nodePropertyNames())
            if (!node.hasProperty (name))
                node.setProperty (name, 0, nullptr);

    node.addListener (this);
    // The first value has to wait: applyToWidget is pure virtual here, and the derived widget is
    // not yet built.
    triggerAsyncUpdate();
}

QVT_Component::~QVT_Component()
{
    node.removeListener (this);
    cancelPendingUpdate();
}

void QVT_Component::transferValue (const juce::Value& value, bool fromTree)
{
    if (fromTree)
        applyToWidget (value.getValue());

    // The comparison ends the round trip between widget and tree, and a var holding 5 equals one
    // holding 5.0. Other listeners hear the write; this binding does not.
    if (node.isValid() && value.getValue() != node[property])
        node.setPropertyExcludingListener (this, property, value.getValue(), undoManager);
}

bool QVT_Component::readRange (juce::Value& minimum, juce::Value& maximum) const
{
    if (!node.hasProperty (minId) || !node.hasProperty (maxId))
        return false;

    minimum = node[minId];
    maximum = node[maxId];
    // Equal ends, such as 0 and 0, count as no range, though both arguments have been filled by
    // then.
    return minimum.getValue() != maximum.getValue();
}

void QVT_Component::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& changed)
{
    // The listener hears the node's descendants too; a property of the same name in a child must
    // not reach the widget, or be written into the node.
    if (tree == node && changed == property)
        transferValue (juce::Value (tree[property]), true);
}

void QVT_Component::handleAsyncUpdate()
{
    transferValue (juce::Value (node[property]), true);

    // A missing version reads as 0. A node at 3 under a root at 2 disables the widget.
    const auto nodeVersion = (int) node[versionId];
    const auto rootVersion = (int) root[versionId];

    if (owner != nullptr)
        owner->setEnabled (rootVersion >= nodeVersion);
}
