#include "app/plugin/QVT_Device_Selector.h"

namespace
{
const juce::Identifier stubType ("Stub");
const juce::Identifier nameId ("Name");
const juce::Identifier listedId ("Listed");
const juce::Identifier inputId ("InputUUID");
const juce::Identifier outputId ("OutputUUID");
const juce::Identifier availableId ("Available");
const juce::Identifier selectedId ("Selected");
const juce::Identifier indexId ("Index");
const juce::Identifier loadingId ("Loading");

constexpr int disconnectItemId = -1;

bool isTrue (const juce::ValueTree& tree, const juce::Identifier& property)
{
    return tree[property].toString() == "True";
}
} // namespace

QVT_Device_Selector::QVT_Device_Selector (const juce::ValueTree& managerTree)
    : stubs (managerTree.getChildWithName ("Plugin").getChildWithName ("Stubs"))
    , deviceList (managerTree.getChildWithName ("Device"))
{
    box.setTextWhenNoChoicesAvailable ("No devices connected");
    box.setTextWhenNothingSelected ("No device selected");
    addAndMakeVisible (box);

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
    if (!isTrue (stub, listedId))
        return disconnected;

    if (isTrue (stub, loadingId))
        return loading;

    if (stub == selectedStub)
        return hasDevice (stub) ? connected : unavailable;

    return isTrue (stub, availableId) ? available : unavailable;
}

juce::String QVT_Device_Selector::itemText (const juce::ValueTree& stub) const
{
    return stub[nameId].toString() + " [" + statusTexts[(int) stubStatus (stub)] + "]";
}

bool QVT_Device_Selector::hasDevice (const juce::ValueTree& stub) const
{
    for (const auto& device : deviceList)
    {
        const auto discovery = device.getChildWithName ("Discovery");
        if (discovery[inputId].toString() == stub[inputId].toString() &&
            discovery[outputId].toString() == stub[outputId].toString())
            return true;
    }
    return false;
}

juce::String QVT_Device_Selector::stubKey (const juce::ValueTree& stub)
{
    return stub[inputId].toString() + stub[outputId].toString();
}

//==============================================================================
juce::PopupMenu::Item QVT_Device_Selector::createItem (const juce::ValueTree& stub)
{
    const auto status = stubStatus (stub);
    const auto stored = stubsByKey.find (stubKey (stub));

    juce::PopupMenu::Item item (itemText (stub));
    item.itemID = stored != stubsByKey.end() ? (int) stored->second[indexId] : (int) stub[indexId];
    item.isEnabled = status == connected || status == available;
    item.action = [self = juce::Component::SafePointer<QVT_Device_Selector> (this), target = stub]() mutable
    {
        if (auto* selector = self.getComponent())
        {
            selector->selectedStub = target;
            target.setProperty (selectedId, "True", nullptr);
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
        if (auto* selector = self.getComponent())
            selector->selectedStub.setProperty (selectedId, "False", nullptr);
    };
    box.getRootMenu()->addItem (item);
}

void QVT_Device_Selector::addStub (juce::ValueTree stub, bool appendItem)
{
    const auto key = stubKey (stub);

    if (const auto stored = stubsByKey.find (key); stored != stubsByKey.end())
    {
        // Its ports are back: the item it already has becomes usable again.
        const auto itemId = (int) stored->second[indexId];
        for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu()); items.next();)
            if (items.getItem().itemID == itemId)
                items.getItem().isEnabled = true;
        return;
    }

    stubsByKey[key] = stub;
    stub.setProperty (indexId, (int) stubsByKey.size(), nullptr);

    if (appendItem)
        box.getRootMenu()->addItem (createItem (stub));
}

void QVT_Device_Selector::findSelectedStub()
{
    for (const auto& stub : stubs)
    {
        if (isTrue (stub, selectedId))
        {
            selectedStub = stub;
            return;
        }
    }
}

void QVT_Device_Selector::rebuild()
{
    stubsByKey.clear();

    for (const auto& stub : stubs)
        addStub (stub, false);

    findSelectedStub();
    box.clear (juce::dontSendNotification);

    if (selectedStub.isValid())
    {
        if (!isTrue (selectedStub, selectedId))
        {
            selectedStub = {};
            box.setSelectedId (0, juce::sendNotificationAsync);
        }
        else
        {
            addDisconnectOption();
            box.getRootMenu()->addItem (createItem (selectedStub));
            box.setText (itemText (selectedStub), juce::sendNotificationAsync);
        }
    }

    for (const auto& stub : stubs)
        if (stub != selectedStub && isTrue (stub, listedId))
            box.getRootMenu()->addItem (createItem (stub));
}

//==============================================================================
void QVT_Device_Selector::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (!tree.hasType (stubType))
        return;

    if (property == listedId && isTrue (tree, listedId))
        addStub (tree, true);

    if (property == selectedId || property == availableId || property == listedId || property == loadingId)
        rebuild();
}

void QVT_Device_Selector::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (child.hasType (stubType))
        addStub (child, true);
    else if (parent == deviceList)
        rebuild(); // the chosen instrument's device arrived
}

void QVT_Device_Selector::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (child.hasType (stubType) || parent == deviceList)
        rebuild();
}
