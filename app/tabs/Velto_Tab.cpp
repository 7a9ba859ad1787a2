#include "app/tabs/Velto_Tab.h"

#include "app/tabbar/Velto_Tab_Button.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/layout/ProportionalGrid.h"

Velto_Tab::Velto_Tab (juce::ValueTree tree)
    : tabButton (std::make_unique<Velto_Tab_Button> (tree.getParent(), tree))
    , deviceTree (tree)
    , updaterView (tree)
{
    managerTree = QVT_Shared::findAncestorWithType (deviceTree, QVT_Tree_Ids::veltoDeviceManager);
    discovery = deviceTree.getChildWithName (QVT_Tree_Ids::discovery);
    discovery.addListener (this);

    addChildComponent (updaterView);
    statusLabel.setJustificationType (juce::Justification::centredBottom);
    statusLabel.setText ("Setting up your " + deviceTree[QVT_Tree_Ids::name].toString() + "...",
                         juce::dontSendNotification);
    addAndMakeVisible (progressBar);
    addAndMakeVisible (statusLabel);
}

Velto_Tab::~Velto_Tab() { discovery.removeListener (this); }

Velto_Tab::Display Velto_Tab::displayFor (const juce::ValueTree& states)
{
    const auto state = states[QVT_Tree_Ids::state].toString();
    const auto ready = states[QVT_Tree_Ids::connected].toString() == "True" && state == "Running" &&
                       states[QVT_Tree_Ids::firmwareType].toString() == "Application";

    if (ready)
        return Display::editor;
    return state == "Updating" ? Display::updater : Display::settingUp;
}

void Velto_Tab::updateVisibility()
{
    display = displayFor (discovery);

    if (auto* content = getContent())
        content->setVisible (display == Display::editor);
    updaterView.setVisible (display == Display::updater);
    progressBar.setVisible (display == Display::settingUp);
    statusLabel.setVisible (display == Display::settingUp);

    resized();
}

void Velto_Tab::resized()
{
    ProportionalGrid grid (11, 11, 0.0f, 2.0f);
    grid.addComponent (progressBar, 5, 5, 1, 1, true);
    grid.addComponent (statusLabel, 3, 0, 5, 4);
    auto area = getLocalBounds();
    grid.performLayout (area);

    if (auto* content = getContent())
        content->setBounds (getLocalBounds());
    updaterView.setBounds (getLocalBounds());
}

void Velto_Tab::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != discovery)
        return;

    if (property == QVT_Tree_Ids::state || property == QVT_Tree_Ids::firmwareType ||
        property == QVT_Tree_Ids::expectingFirmwareType || property == QVT_Tree_Ids::resync)
        updateVisibility();
}
