#pragma once

#include "app/menu/QVT_Popup_Menu_Display.h"
#include "core/time/QVT_Timer_Source.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The button that stands for one instrument in the tab strip. It shows the instrument's name
    (its leading capitals in bold) and "Loading..." until the instrument is identified, opens its
    tab on a short click, turns a press-and-move into a drag of the tab, and offers a context menu
    on a right click or a half-second press: Open, Refresh or Close, Ignore, then the entries the
    model's tab adds. Menu commands only write the device tree; the device core carries them out.

    Owned by the instrument's tab, placed and toggled by the tab bar, which also sets both callbacks
    before the button can receive a click. */
class Velto_Tab_Button : public juce::Button, public juce::ValueTree::Listener
{
public:
    /** `parentTree` is the manager tree's `Device` child; the long-press timer comes from `timers`. */
    Velto_Tab_Button (juce::ValueTree parentTree, juce::ValueTree deviceTree,
                      QVT_Timer_Source& timers = QVT_Timer_Source::system());
    ~Velto_Tab_Button() override;

    /** A short click and the menu's "Open". */
    std::function<void()> onOpen;
    /** A press that moved more than `dragDistance` pixels before the long press fired. */
    std::function<void (Velto_Tab_Button*)> onDragStart;
    /** Puts the context menu on screen; tests replace it to read the menu. */
    QVT_Show_Popup_Menu showPopupMenu = QVT_Popup_Menu_Display::showAt;

    /** Appends an entry shown, after a separator, while the instrument runs its application. */
    void addMenuItem (const juce::PopupMenu::Item& item);

    /** The context menu as it would show now. */
    juce::PopupMenu createMenu();

    juce::ValueTree getDeviceTree() const { return deviceTree; }
    const juce::String& getDisplayName() const noexcept { return displayName; }
    const juce::String& getNameLead() const noexcept { return nameLead; }
    const juce::String& getNameRest() const noexcept { return nameRest; }
    bool isLoading() const noexcept { return loading; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    static constexpr int longPressMs = 500;
    static constexpr int dragDistance = 50;
    static constexpr int radioGroup = 1;
    static constexpr juce::uint32 backgroundColour = 0xff1a1a1a;

private:
    void updateDisplayName();
    void showMenu();
    juce::ValueTree discovery() const;

    const juce::ValueTree parent;
    juce::ValueTree deviceTree;
    juce::String displayName, nameLead, nameRest;
    bool loading = true;
    std::vector<juce::PopupMenu::Item> extraMenuItems;
    std::unique_ptr<QVT_Timer_Source::Timer> longPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Velto_Tab_Button)
};
