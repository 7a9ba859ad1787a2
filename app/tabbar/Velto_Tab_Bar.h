#pragma once

#include "app/tabbar/Velto_Tab_Button.h"
#include "app/tabs/Velto_Tab.h"
#include "core/time/QVT_Clock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class QVT_Velto_Device_Manager;

/** The header strip of the standalone application: one tab per instrument, shown as 200-pixel
    buttons side by side with "<" and ">" to scroll when they do not fit. It owns the tabs, keeps the
    current one and reports it to the tab manager, lets the user reorder buttons by dragging,
    switches to an instrument's tab when that instrument sends MIDI (the "MidiTabSwitch" setting),
    and hides the tabs of poly-chain slaves while `LegacyPolyMode` is on.

    It listens to the whole manager tree. The plug-in build derives its own strip from it. */
class Velto_Tab_Bar : public juce::Component, public juce::ValueTree::Listener
{
public:
    /** The MIDI tab switch times its half-second hold-off on `clock`. */
    explicit Velto_Tab_Bar (QVT_Velto_Device_Manager& deviceManager, QVT_Clock& clock = QVT_Clock::system());
    ~Velto_Tab_Bar() override;

    /** Adds a tab for the device tree at the right end, unless the very tree has one already or
        its model has no tab. The first tab becomes current at once. */
    virtual void addTab (juce::ValueTree deviceTree);
    /** Removes and deletes the tab built on the tree, if any. */
    virtual void removeTab (juce::ValueTree deviceTree);
    /** Drops every tab and builds one per device tree, resynchronising identified instruments. */
    virtual void rebuildTabs();
    /** On: the tabs of chain slaves go. Off: they come back, and the former master is plain again. */
    virtual void legacyPolyModeChanged (bool on);

    /** Makes the first tab current when none is, and reports the current tab. */
    void selectCurrentTab();

    /** Told the current tab (null when there is none). */
    std::function<void (Velto_Tab*)> onTabSelected;
    /** Told just before the current tab is deleted. */
    std::function<void()> onCurrentTabRemoved;

    int getNumTabs() const noexcept { return tabs.size(); }
    Velto_Tab* getTab (int index) const noexcept { return tabs[index]; }
    Velto_Tab* getCurrentTab() const noexcept { return currentTab; }
    int getFirstVisibleIndex() const noexcept { return firstVisible; }
    int getDraggedIndex() const noexcept { return draggedIndex; }
    juce::TextButton& getLeftButton() noexcept { return leftButton; }
    juce::TextButton& getRightButton() noexcept { return rightButton; }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    static constexpr int buttonWidth = 200;
    static constexpr int scrollButtonWidth = 50;
    static constexpr int dragDistance = 50;
    static constexpr double switchHoldOffMs = 499.0;

    enum class TabSwitchMode
    {
        off,
        controlChanges,
        allMessages
    };
    static TabSwitchMode modeFor (const juce::String& setting);

protected:
    QVT_Velto_Device_Manager& getDeviceManager() noexcept { return deviceManager; }
    juce::ValueTree getDeviceList() const { return deviceList; }

private:
    Velto_Tab* createTab (const juce::ValueTree& deviceTree);
    Velto_Tab* findTab (const juce::ValueTree& deviceTree) const;
    void reportCurrentTab();
    void switchToSender (const juce::ValueTree& changedTree, bool isControlChange);

    TabSwitchMode mode = TabSwitchMode::off;
    QVT_Velto_Device_Manager& deviceManager;
    QVT_Clock& clock;
    juce::ValueTree deviceList;
    juce::ValueTree managerTree;
    int draggedIndex = -1;
    juce::OwnedArray<Velto_Tab> tabs; // in display order
    Velto_Tab* currentTab = nullptr;
    std::optional<double> lastSwitchMs; // none before the first switch
    juce::TextButton leftButton { "<" }, rightButton { ">" };
    int firstVisible = 0;
    bool closing = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Velto_Tab_Bar)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Velto_Tab_Bar)
};
