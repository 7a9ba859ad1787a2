/*
 * Mirrors the plug-in manager's stubs in a combo box and turns the user's pick into a write of a
 * stub's Selected property. That write comes straight back through the tree listener, and rebuild
 * draws up the menu again from the flags, so the trees and not the box decide what is shown.
 * stubsByKey leads from a stub's pair of port ids to the stub whose index serves as menu item ID.
 * The device list is watched too, because the chosen stub's status depends on a device with the
 * same ids.
 */
#include "app/plugin/QVT_Device_Selector.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
// Cannot clash with a stub's item ID, as those count up from 1, nor with 0, which JUCE keeps for
// "nothing selected".
constexpr int disconnectItemId = -1;

// Flags are stored as the text "True"; a missing property reads as empty text and so counts as
// false.
bool selectorFlagIsTrue (const juce::ValueTree& tree, const juce::Identifier& property)
{
    return tree[property].toString() == "True";
}
} // namespace

QVT_Device_Selector::QVT_Device_Selector (const juce::ValueTree& managerTree)
    : stubs (managerTree.getChildWithName (QVT_Tree_Ids::plugin).getChildWithName (QVT_Tree_Ids::stubs))
    , deviceList (managerTree.getChildWithName (QVT_Tree_Ids::device))
{
    box.setTextWhenNoChoicesAvailable ("No devices connected");
    box.setTextWhenNothingSelected ("No device selected");
    addAndMakeVisible (box);

    // JUCE ties a listener to the ValueTree object it was added to, so both lists are kept as
    // members. They must already exist here, since a list created later is not picked up.
    stubs.addListener (this);
    deviceList.addListener (this);
    rebuild();
}

QVT_Device_Selector::~QVT_Device_Selector()
{
    stubsByKey.clear();
    deviceList.removeListener (this);
    stubs.removeListener (this);
}

void QVT_Device_Selector::resized() { box.setBounds (getLocalBounds()); }

//==============================================================================
QVT_Device_Selector::Status QVT_Device_Selector::stubStatus (const juce::ValueTree& stub) const
{
    // The order of the tests sets the priority: a stub that is not listed is disconnected even
    // when chosen, and loading hides both connected and available.
    if (!selectorFlagIsTrue (stub, QVT_Tree_Ids::listed))
        return disconnected;

    if (selectorFlagIsTrue (stub, QVT_Tree_Ids::loading))
        return loading;

    if (stub == selectedStub)
        return hasDevice (stub) ? connected : unavailable;

    return selectorFlagIsTrue (stub, QVT_Tree_Ids::available) ? available : unavailable;
}

juce::String QVT_Device_Selector::itemText (const juce::ValueTree& stub) const
{
    // The enum value indexes statusTexts, so the two must keep the same order.
    return stub[QVT_Tree_Ids::name].toString() + " [" + statusTexts[(int) stubStatus (stub)] + "]";
}

// Both ids must match. The device keeps them in its discovery child, the stub on itself.
bool QVT_Device_Selector::hasDevice (const juce::ValueTree& stub) const
{
    for (const auto& device : deviceList)
    {
        const auto discovery = device.getChildWithName (QVT_Tree_Ids::discovery);
        if (discovery[QVT_Tree_Ids::inputUUID].toString() == stub[QVT_Tree_Ids::inputUUID].toString() &&
            discovery[QVT_Tree_Ids::outputUUID].toString() == stub[QVT_Tree_Ids::outputUUID].toString())
            return true;
    }
    return false;
}

juce::String QVT_Device_Selector::stubKey (const juce::ValueTree& stub)
{
    return stub[QVT_Tree_Ids::inputUUID].toString() + stub[QVT_Tree_Ids::outputUUID].toString();
}

//==============================================================================
juce::PopupMenu::Item QVT_Device_Selector::createItem (const juce::ValueTree& stub)
{
    const auto status = stubStatus (stub);
    const auto stored = stubsByKey.find (stubKey (stub));

    juce::PopupMenu::Item item (itemText (stub));
    item.itemID =
        stored != stubsByKey.end() ? (int) stored->second[QVT_Tree_Ids::index] : (int) stub[QVT_Tree_Ids::index];
    item.isEnabled = status == connected || status == available;
    // The write notifies synchronously, so rebuild runs before setProperty returns.
    item.action = [self = juce::Component::SafePointer<QVT_Device_Selector> (this), target = stub]() mutable
    {
        if (auto* selector = self.getComponent())
        {
            selector->selectedStub = target;
            target.setProperty (QVT_Tree_Ids::selected, "True", nullptr);
        }
    };
    return item;
}

void QVT_Device_Selector::addDisconnectOption()
{
    juce::PopupMenu::Item item ("Disconnect");
    item.itemID = disconnectItemId;
    item.action = [self = juce::Component::SafePointer<QVT_Device_Selector> (this)]
    {
        // selectedStub stays set here; the rebuild that this write triggers sees the cleared flag
        // and resets it.
        if (auto* selector = self.getComponent())
            selector->selectedStub.setProperty (QVT_Tree_Ids::selected, "False", nullptr);
    };
    box.getRootMenu()->addItem (item);
}

// Registers a stub under its port ids. rebuild passes false for appendItem because it adds the
// items afterwards in its own order.
void QVT_Device_Selector::addStub (juce::ValueTree stub, bool appendItem)
{
    const auto key = stubKey (stub);

    if (const auto stored = stubsByKey.find (key); stored != stubsByKey.end())
    {
        // Its ports are back: the item it already has becomes usable again.
        const auto itemId = (int) stored->second[QVT_Tree_Ids::index];
        for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu()); items.next();)
            if (items.getItem().itemID == itemId)
                items.getItem().isEnabled = true;
        return;
    }

    stubsByKey[key] = stub;
    // Numbered after the insertion, so the size includes this stub: three stubs with different ids
    // get 1, 2 and 3.
    stub.setProperty (QVT_Tree_Ids::index, (int) stubsByKey.size(), nullptr);

    if (appendItem)
        box.getRootMenu()->addItem (createItem (stub));
}

// Takes the first stub flagged as selected. With none flagged it leaves selectedStub alone, which
// lets rebuild notice that the former choice was dropped.
void QVT_Device_Selector::findSelectedStub()
{
    for (const auto& stub : stubs)
    {
        if (selectorFlagIsTrue (stub, QVT_Tree_Ids::selected))
        {
            selectedStub = stub;
            return;
        }
    }
}

// Indices and selection come first, because createItem reads both for an item's ID and status.
void QVT_Device_Selector::rebuild()
{
    stubsByKey.clear();

    for (const auto& stub : stubs)
        addStub (stub, false);

    findSelectedStub();
    box.clear (juce::dontSendNotification);

    if (selectedStub.isValid())
    {
        if (!selectorFlagIsTrue (selectedStub, QVT_Tree_Ids::selected))
        {
            selectedStub = {};
            box.setSelectedId (0, juce::sendNotificationAsync);
        }
        else
        {
            addDisconnectOption();
            box.getRootMenu()->addItem (createItem (selectedStub));
            // Comes after the item was added: setText selects the item whose text matches exactly.
            box.setText (itemText (selectedStub), juce::sendNotificationAsync);
        }
    }

    for (const auto& stub : stubs)
        if (stub != selectedStub && selectorFlagIsTrue (stub, QVT_Tree_Ids::listed))
            box.getRootMenu()->addItem (createItem (stub));
}

//==============================================================================
void QVT_Device_Selector::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Listeners also hear changes deeper in both lists; those on devices are ignored here.
    if (!tree.hasType (QVT_Tree_Ids::stub))
        return;

    if (property == QVT_Tree_Ids::listed && selectorFlagIsTrue (tree, QVT_Tree_Ids::listed))
        addStub (tree, true);

    // index is left out on purpose: rebuild writes it itself and would otherwise be re-entered.
    if (property == QVT_Tree_Ids::selected || property == QVT_Tree_Ids::available || property == QVT_Tree_Ids::listed ||
        property == QVT_Tree_Ids::loading)
        rebuild();
}

// Later property changes on a device start no rebuild, so its port ids must be in place before it
// is added for the chosen stub to show as connected at once.
void QVT_Device_Selector::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (child.hasType (QVT_Tree_Ids::stub))
        addStub (child, true);
    else if (parent == deviceList)
        rebuild(); // the chosen instrument's device arrived
}

// JUCE calls this after the removal, so rebuild no longer meets the child in its list.
void QVT_Device_Selector::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (child.hasType (QVT_Tree_Ids::stub) || parent == deviceList)
        rebuild();
}
