#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** How the header's buttons put a popup menu on screen. The application shows it asynchronously at
    the button; tests swap in a function that keeps the menu, so they can read its entries and run
    their actions without a menu window. */
using QVT_Show_Popup_Menu = std::function<void (juce::PopupMenu menu, juce::Component& target)>;

namespace QVT_Popup_Menu_Display
{
/** Every header menu's standard item height, in pixels. */
inline constexpr int itemHeight = 30;

/** Opens the menu asynchronously at the target, in the target's look (the menu is a window of its
    own, which would otherwise take the process-wide default); chosen entries run their own actions. */
inline void showAt (juce::PopupMenu menu, juce::Component& target)
{
    menu.setLookAndFeel (&target.getLookAndFeel());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target).withStandardItemHeight (itemHeight));
}
} // namespace QVT_Popup_Menu_Display
