#pragma once

#include "app/logo/QVT_Velto_Logo.h"
#include "app/menu/Velto_Main_Menu.h"
#include "app/popups/QVT_Popup_Manager.h"
#include "app/tabbar/Velto_Tab_Bar.h"

class QVT_Velto_Device_Manager;

/** The whole content of the editor: a header strip with the main menu button and the tab bar, and
    below it the current instrument's tab or, while no tab is shown, the logo with the prompt
    "Please connect a Velto device...". It watches the device manager's tree: an instrument's tree
    arriving under `Device` gets a tab, a tree leaving closes its tab. It also carries this window's
    popup overlay, so popups cover the whole editor. */
class Velto_Tab_Manager : public juce::Component, public juce::ValueTree::Listener
{
public:
    explicit Velto_Tab_Manager (QVT_Velto_Device_Manager& deviceManager);
    ~Velto_Tab_Manager() override;

    /** Shows `content` (a tab owned by the tab bar) in the content area; null shows the logo and
        the prompt. Showing what is already shown does nothing. */
    void showTab (juce::Component* content);

    /** The tree's tab, unless it is a poly-chain slave, which plays through its master's tab. */
    void addDeviceTab (juce::ValueTree deviceTree, juce::ValueTree discovery);

    juce::Component* getCurrentContent() const noexcept { return currentContent; }
    Velto_Tab_Bar& getTabBar() noexcept { return *tabBar; }
    Velto_Main_Menu& getMainMenu() noexcept { return mainMenu; }
    QVT_Popup_Manager& getPopupOverlay() noexcept { return popupOverlay; }
    const juce::Label& getPrompt() const noexcept { return prompt; }
    const QVT_Velto_Logo& getLogo() const noexcept { return logo; }

    void parentHierarchyChanged() override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int headerHeight = 50;
    static constexpr juce::uint32 outlineColour = 0xff505050;

private:
    QVT_Popup_Manager popupOverlay;
    Velto_Main_Menu mainMenu;
    QVT_Velto_Device_Manager& deviceManager;
    juce::ValueTree managerTree;
    std::unique_ptr<Velto_Tab_Bar> tabBar;
    juce::Component* currentContent = nullptr;
    bool tabsPending = true;
    QVT_Velto_Logo logo;
    juce::Label prompt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Velto_Tab_Manager)
};
