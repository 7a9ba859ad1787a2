/*
 * Keeps one tab per device tree and decides which is current. Every change of the current tab ends
 * in reportCurrentTab, which marks its button and tells onTabSelected, whether it came from a
 * click, a removal or incoming MIDI. MIDI arrives as property changes on the manager tree,
 * possibly from another thread, and is passed to the message thread before a tab is touched. The
 * order of the tabs array is the order on screen, so dragging moves array entries and resized then
 * places the buttons. Once closing is set, adding, removing and switching do nothing.
 */
#include "app/tabbar/Velto_Tab_Bar.h"

#include "app/tabs/Velto_Tab_Factory.h"
#include "core/manager/QVT_Velto_Device_Manager.h"
#include "core/trees/QVT_Tree_Ids.h"

namespace
{
// Compared with the whole device name; legacyPolyModeChanged skips devices with another name.
const juce::String chainModelName ("TOVINsynth");

// The result shares the device's data, so a property set on it changes the device tree itself and
// reaches that tree's listeners.
juce::ValueTree discoveryOf (const juce::ValueTree& deviceTree)
{
    return deviceTree.getChildWithName (QVT_Tree_Ids::discovery);
}
} // namespace

// The comparison is exact and case-sensitive; an empty or unknown setting means off.
Velto_Tab_Bar::TabSwitchMode Velto_Tab_Bar::modeFor (const juce::String& setting)
{
    if (setting == "All")
        return TabSwitchMode::allMessages;
    if (setting == "CC")
        return TabSwitchMode::controlChanges;
    return TabSwitchMode::off;
}

Velto_Tab_Bar::Velto_Tab_Bar (QVT_Velto_Device_Manager& manager, QVT_Clock& clockToUse)
    : deviceManager (manager)
    , clock (clockToUse)
    , managerTree (manager.getStateTree())
{
    // JUCE ties a listener to the ValueTree object it was added through, so this has to be the
    // member, which lives as long as the strip.
    managerTree.addListener (this);
    mode = modeFor (managerTree[QVT_Tree_Ids::midiTabSwitch].toString());
    // A handle, not a copy: devices added later show up in it. The child must already exist here,
    // since it is not looked up again.
    deviceList = managerTree.getChildWithName (QVT_Tree_Ids::device);

    // Tab buttons are added after these two and would otherwise cover them.
    leftButton.setAlwaysOnTop (true);
    rightButton.setAlwaysOnTop (true);
    rightButton.onClick = [this]
    {
        // Needs no upper limit, because resized hides this button once no tab is left beyond the
        // right edge.
        ++firstVisible;
        resized();
    };
    leftButton.onClick = [this]
    {
        firstVisible = juce::jmax (0, firstVisible - 1);
        resized();
    };

    addChildComponent (leftButton);
    addChildComponent (rightButton);
}

Velto_Tab_Bar::~Velto_Tab_Bar()
{
    // A tab's destruction may write the manager tree (the poly chain's master resets the mode), and
    // the tab manager passes such changes back here: from now on nothing adds or removes tabs.
    closing = true;
    managerTree.removeListener (this);

    // Deleted here, while the members that a tab's destruction may still reach through the strip
    // are alive.
    while (!tabs.isEmpty())
        tabs.removeLast();
}

Velto_Tab* Velto_Tab_Bar::findTab (const juce::ValueTree& deviceTree) const
{
    for (auto* tab : tabs)
        if (tab->getDeviceTree() == deviceTree)
            return tab;

    return nullptr;
}

void Velto_Tab_Bar::reportCurrentTab()
{
    if (onTabSelected == nullptr)
        return;

    // The buttons share a radio group, so switching this one on switches the others off. No
    // notification, as the callback below does the reporting.
    if (currentTab != nullptr)
        currentTab->getTabButton().setToggleState (true, juce::dontSendNotification);

    onTabSelected (currentTab);
}

// Also runs after each added tab, so onTabSelected can be told the same tab several times in a
// row.
void Velto_Tab_Bar::selectCurrentTab()
{
    if (currentTab == nullptr && !tabs.isEmpty())
        currentTab = tabs.getFirst();

    reportCurrentTab();
}

Velto_Tab* Velto_Tab_Bar::createTab (const juce::ValueTree& deviceTree)
{
    // The same tree object, not an equal copy: two port-less devices of one model get two tabs.
    if (findTab (deviceTree) != nullptr)
        return nullptr;

    // One tab is shown at a time: each builds its editor when first shown.
    auto tab = createVeltoTab (deviceTree, deviceManager, Velto_Tab::EditorBuild::whenFirstShown);
    if (tab == nullptr)
        return nullptr;

    auto* created = tab.get();
    created->holdEditorWhileHidden();
    auto& button = created->getTabButton();

    // Capturing the raw pointer works because the button belongs to the tab and goes with it.
    button.onOpen = [this, created]
    {
        // Set only when the user opens the tab; a switch caused by MIDI leaves it alone.
        discoveryOf (created->getDeviceTree()).setProperty (QVT_Tree_Ids::opened, "True", nullptr);
        currentTab = created;
        selectCurrentTab();
    };
    button.onDragStart = [this] (Velto_Tab_Button* dragged)
    {
        for (int i = 0; i < tabs.size(); ++i)
            if (&tabs[i]->getTabButton() == dragged)
                draggedIndex = i;
    };

    return tabs.add (tab.release());
}

void Velto_Tab_Bar::addTab (juce::ValueTree deviceTree)
{
    if (closing)
        return;

    auto* tab = createTab (deviceTree);
    if (tab == nullptr)
        return;

    auto& button = tab->getTabButton();
    // The strip needs the button's drag and release events, which would otherwise reach only the
    // button.
    button.addMouseListener (this, false);
    addAndMakeVisible (button);

    selectCurrentTab();
    resized();
}

void Velto_Tab_Bar::removeTab (juce::ValueTree deviceTree)
{
    if (closing)
        return;

    // Backwards, so that a removal does not shift entries still to be checked.
    for (int i = tabs.size(); --i >= 0;)
    {
        auto* tab = tabs[i];
        if (tab->getDeviceTree() != deviceTree)
            continue;

        removeChildComponent (&tab->getTabButton());

        if (tab == currentTab)
        {
            // Called while the tab still exists, so that its user can let go of it; the pointer is
            // cleared before the deletion below.
            if (onCurrentTabRemoved != nullptr)
                onCurrentTabRemoved();
            currentTab = nullptr;
        }

        tabs.remove (i);

        // The drag follows its tab; a removed one ends it.
        if (i == draggedIndex)
            draggedIndex = -1;
        else if (i < draggedIndex)
            --draggedIndex;

        // The first remaining tab, not the neighbour, takes over.
        if (currentTab == nullptr && !tabs.isEmpty())
            currentTab = tabs.getFirst();

        reportCurrentTab();
    }

    resized();
}

void Velto_Tab_Bar::rebuildTabs()
{
    // removeTab returns at once while closing, so without that check this loop would never end.
    while (!tabs.isEmpty() && !closing)
        removeTab (tabs.getLast()->getDeviceTree());

    for (auto device : deviceList)
    {
        if (device.hasType (QVT_Tree_Ids::plugin) || device.hasType (QVT_Tree_Ids::filter))
            continue;

        addTab (device);

        // Instruments identified before this strip existed synchronise again; one being updated
        // is left to its update (its bootloader takes no requests), and synchronises once back.
        auto discovery = discoveryOf (device);
        if (discovery[QVT_Tree_Ids::firmwareType].toString() != "-")
        {
            selectCurrentTab();
            if (discovery[QVT_Tree_Ids::state].toString() != "Updating")
                discovery.setProperty (QVT_Tree_Ids::resync, "True", nullptr);
        }
    }
}

void Velto_Tab_Bar::legacyPolyModeChanged (bool on)
{
    if (closing)
        return;

    for (auto device : deviceList)
    {
        if (device[QVT_Tree_Ids::name].toString() != chainModelName)
            continue;

        auto discovery = discoveryOf (device);
        const auto master = discovery[QVT_Tree_Ids::legacyPolyMaster].toString();

        if (on)
        {
            // Only an explicit "False" loses its tab; a master, or a device without the property,
            // keeps it.
            if (master == "False")
                removeTab (device);
        }
        else if (master != "True")
        {
            // Does nothing for a device that still has its tab, but the resync is requested either
            // way.
            addTab (device);
            discovery.setProperty (QVT_Tree_Ids::resync, "True", nullptr);
        }
        else
        {
            discovery.setProperty (QVT_Tree_Ids::legacyPolyMaster, "False", nullptr);
            device.setProperty (QVT_Tree_Ids::suffix, "", nullptr);
        }
    }
}

void Velto_Tab_Bar::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == QVT_Tree_Ids::midiTabSwitch)
    {
        mode = modeFor (tree[QVT_Tree_Ids::midiTabSwitch].toString());
    }
    else if (property == QVT_Tree_Ids::midiMessage)
    {
        // Read now, because the property may have changed again by the time an asynchronous call
        // runs.
        const auto isControlChange = (bool) tree[QVT_Tree_Ids::midiMessage];

        // Switching tabs changes components: from any other thread it waits for the message thread.
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            switchToSender (tree, isControlChange);
        }
        else
        {
            // The tree handle keeps its data alive until the call runs; the weak reference turns
            // null if the strip is deleted first.
            juce::MessageManager::callAsync (
                [self = juce::WeakReference<Velto_Tab_Bar> (this), tree, isControlChange]
                {
                    if (self != nullptr)
                        self->switchToSender (tree, isControlChange);
                });
        }
    }
}

void Velto_Tab_Bar::switchToSender (const juce::ValueTree& changedTree, bool isControlChange)
{
    if (closing)
        return;

    const auto wanted =
        mode == TabSwitchMode::allMessages || (mode == TabSwitchMode::controlChanges && isControlChange);
    if (!wanted)
        return;

    // After a switch at 1000 ms, a message at 1499 ms is still ignored and one at 1500 ms may
    // switch again.
    const auto now = clock.nowMs();
    if (lastSwitchMs.has_value() && now - *lastSwitchMs <= switchHoldOffMs)
        return;

    // The instrument's device tree: the ancestor right below the device list.
    auto device = changedTree;
    // For a change in a device's child tree, the first step reaches the device and the next parent
    // is the list, which ends the climb. A tree outside the list ends at its root, which matches
    // no tab.
    for (auto parent = device.getParent(); parent.isValid() && parent != deviceList; parent = parent.getParent())
        device = parent;

    // Returns before the time is stored, so messages from the current instrument do not prolong
    // the hold-off.
    if (currentTab != nullptr && currentTab->getDeviceTree() == device)
        return;

    if (auto* tab = findTab (device))
    {
        currentTab = tab;
        selectCurrentTab();
    }

    lastSwitchMs = now;
}

void Velto_Tab_Bar::mouseDrag (const juce::MouseEvent& e)
{
    if (e.getDistanceFromDragStart() < dragDistance)
        return;

    if (juce::isPositiveAndBelow (draggedIndex, tabs.size()))
    {
        // The event usually comes from a tab button, so its position is converted to the strip's
        // coordinates first.
        const auto* under = getComponentAt (e.getEventRelativeTo (this).getPosition());

        if (under == this)
        {
            // Over the empty part of the strip: to the end.
            tabs.move (draggedIndex, tabs.size() - 1);
            draggedIndex = tabs.size() - 1;
            resized();
        }
        else
        {
            for (int i = 0; i < tabs.size(); ++i)
            {
                if (&tabs[i]->getTabButton() == under && i != draggedIndex)
                {
                    tabs.move (draggedIndex, i);
                    // The index follows the moved tab, so the next drag event continues with the
                    // same one.
                    draggedIndex = i;
                    resized();
                    break;
                }
            }
        }
    }

    repaint();
}

void Velto_Tab_Bar::mouseUp (const juce::MouseEvent&)
{
    draggedIndex = -1;
    repaint();
}

// Drawn after the children, as the buttons would hide an outline painted in paint.
void Velto_Tab_Bar::paintOverChildren (juce::Graphics& g)
{
    if (!juce::isPositiveAndBelow (draggedIndex, tabs.size()))
        return;

    g.setColour (juce::Colours::white);
    g.drawRect (tabs[draggedIndex]->getTabButton().getBounds(), 2);
}

void Velto_Tab_Bar::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto count = tabs.size();
    const auto scrollWidth = juce::jmin (width, scrollButtonWidth);

    auto widthLeft = width;
    // At width 900 four whole buttons fit. With six tabs, ">" shows while firstVisible is 0 or 1
    // and goes at 2, since 2 + 4 is no longer below 6.
    const auto canScrollRight = count > 0 && firstVisible + width / buttonWidth < count;
    rightButton.setVisible (canScrollRight);
    if (canScrollRight)
    {
        rightButton.setBounds (width - scrollWidth, 0, scrollWidth, height);
        widthLeft = width - scrollWidth;
    }

    // Visible even when tabs were removed past the first visible one, so the user can scroll back.
    const auto canScrollLeft = firstVisible > 0;
    const auto leftWidth = canScrollLeft ? juce::jmin (widthLeft, scrollButtonWidth) : 0;
    leftButton.setVisible (canScrollLeft);
    if (canScrollLeft)
        leftButton.setBounds (0, 0, leftWidth, height);

    for (int i = 0; i < count; ++i)
    {
        auto& button = tabs[i]->getTabButton();
        button.setVisible (i >= firstVisible);
        // With "<" showing, the first visible tab starts at x = 50 and the next at 250; tabs
        // scrolled off to the left are hidden and keep their old bounds.
        if (i >= firstVisible)
            button.setBounds (leftWidth + (i - firstVisible) * buttonWidth, 0, buttonWidth, height);
    }
}
