/*
 * Connects the device manager's state tree and the tab bar to a single content area. Tree
 * callbacks add and remove tabs in the bar, and the bar reports a selection through onTabSelected,
 * which ends in showTab. There the old content is unparented and the new one is added and laid
 * out. The current content is a plain pointer to a component owned elsewhere, so it has to be
 * cleared before the owner deletes it.
 */
#include "app/tabs/Velto_Tab_Manager.h"

#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "app/plugin/Velto_Tab_Plugin_Bar.h"
#include "app/tabs/Velto_Tab.h"
#include "core/manager/QVT_Velto_Device_Manager.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/layout/ProportionalGrid.h"

namespace
{
// The plug-in's manager gets the plug-in's header bar, with its device selector and host filters.
std::unique_ptr<Velto_Tab_Bar> createTabBar (QVT_Velto_Device_Manager& deviceManager)
{
    if (dynamic_cast<QVT_Velto_Device_Plugin_Manager*> (&deviceManager) != nullptr)
        return std::make_unique<Velto_Tab_Plugin_Bar> (deviceManager);

    return std::make_unique<Velto_Tab_Bar> (deviceManager);
}
} // namespace

Velto_Tab_Manager::Velto_Tab_Manager (QVT_Velto_Device_Manager& manager)
    : mainMenu (manager.getStateTree(), manager.getAudioDeviceManager())
    , deviceManager (manager)
{
    managerTree = deviceManager.getStateTree();
    // Listeners stay with the ValueTree object they were added to, so the tree is held as a member
    // rather than in a local.
    managerTree.addListener (this);

    addAndMakeVisible (mainMenu);
    addChildComponent (popupOverlay); // shows itself while it holds popups, always in front

    prompt.setText ("Please connect a Velto device...", juce::dontSendNotification);
    prompt.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (logo);
    addAndMakeVisible (prompt);

    tabBar = createTabBar (deviceManager);
    tabBar->onTabSelected = [this] (Velto_Tab* tab)
    {
        // Brought up to date before it is shown, so the tab does not appear with the display of an
        // earlier state.
        if (tab != nullptr)
            tab->updateVisibility();
        showTab (tab);
    };
    // The bar deletes that tab right after; it is no longer ours to hide or unparent.
    tabBar->onCurrentTabRemoved = [this] { currentContent = nullptr; };
    mainMenu.showComponent = [this] (juce::Component* component) { showTab (component); };
    addAndMakeVisible (*tabBar);
}

Velto_Tab_Manager::~Velto_Tab_Manager()
{
    managerTree.removeListener (this);
    // Unparented while it still exists: the bar that owns the tabs is destroyed with the members,
    // after this body.
    if (currentContent != nullptr)
        removeChildComponent (currentContent);
    currentContent = nullptr;
}

void Velto_Tab_Manager::showTab (juce::Component* content)
{
    if (currentContent != nullptr)
    {
        if (currentContent == content)
            return;

        currentContent->setVisible (false);
        removeChildComponent (currentContent);
    }

    if (content != nullptr)
        addAndMakeVisible (content);

    // Must be set before resized(), which reads it to choose what to lay out.
    currentContent = content;
    logo.setVisible (content == nullptr);
    prompt.setVisible (content == nullptr);
    resized();
}

void Velto_Tab_Manager::addDeviceTab (juce::ValueTree deviceTree, juce::ValueTree discovery)
{
    // A missing property reads as empty text, which is neither "True" nor "False", so an
    // instrument without the master property still gets its tab.
    const auto polyChainSlave = managerTree[QVT_Tree_Ids::legacyPolyMode].toString() == "True" &&
                                deviceTree[QVT_Tree_Ids::name].toString() == "TOVINsynth" &&
                                discovery[QVT_Tree_Ids::legacyPolyMaster].toString() == "False";
    if (!polyChainSlave)
        tabBar->addTab (deviceTree);
}

void Velto_Tab_Manager::parentHierarchyChanged()
{
    // Instruments found before this editor existed get their tabs the first time it is on screen.
    if (tabsPending && getTopLevelComponent()->getPeer() != nullptr)
    {
        // Cleared before the rebuild, so a hierarchy change during it cannot start a second one.
        tabsPending = false;
        tabBar->rebuildTabs();
    }
}

// Runs for nodes added at any depth below the manager's tree. The flag in Discovery must already
// be set on arrival, since a later change to it adds no tab here.
void Velto_Tab_Manager::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    auto discovery = child.getChildWithName (QVT_Tree_Ids::discovery);
    if (discovery.isValid() && discovery[QVT_Tree_Ids::veltoDevice].toString() == "True")
        addDeviceTab (child, discovery);
}

void Velto_Tab_Manager::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    tabBar->removeTab (child);
}

void Velto_Tab_Manager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes made on a host's thread (tempo, host MIDI) end here at once: none of them is this one.
    if (property == QVT_Tree_Ids::legacyPolyMode && tree.hasType (QVT_Tree_Ids::veltoDeviceManager))
        tabBar->legacyPolyModeChanged (tree[QVT_Tree_Ids::legacyPolyMode].toString() == "True");
}

void Velto_Tab_Manager::paint (juce::Graphics& g)
{
    const auto header = juce::jmin (getHeight(), headerHeight);
    g.setColour (juce::Colour (outlineColour));
    g.drawRect (0, 0, getWidth(), header, 1);
    g.drawRect (0, header, getWidth(), getHeight() - header, 1);
}

void Velto_Tab_Manager::resized()
{
    // In a component 30 high the header takes all 30 and the content gets 0, not a negative
    // height.
    const auto header = juce::jmin (getHeight(), headerHeight);
    auto contentArea = juce::Rectangle<int> (0, header, getWidth(), getHeight() - header);

    ProportionalGrid grid (8, 14);
    if (currentContent != nullptr)
    {
        grid.addComponent (*currentContent, 0, 0, 8, 14);
    }
    else
    {
        // Columns 3 and 4 of 8 leave three free on either side, which centres the logo and the
        // prompt beneath it.
        grid.addComponent (logo, 3, 6, 2, 2);
        grid.addComponent (prompt, 3, 8, 2, 1);
    }
    grid.performLayout (contentArea);

    popupOverlay.setBounds (getLocalBounds());
    const auto menuWidth = juce::jmin (getWidth(), headerHeight);
    mainMenu.setBounds (0, 0, menuWidth, header);
    tabBar->setBounds (menuWidth, 0, getWidth() - menuWidth, header);
}
