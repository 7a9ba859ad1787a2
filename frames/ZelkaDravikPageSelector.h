#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZelkaDravikFrame;
class ZelkaDravikControls;

/** Which pages a Zelka or Dravik frame shows. In the large layout the six main-page buttons choose
    the group below the always-present pages; in the small layout the tab strip chooses one page (or
    one view of a page) at a time, and the tab menu button goes back to the strip alone. The frame's
    layout asks for the chosen tab on every small-layout pass.

    Listens to its buttons from construction to destruction; message thread only. */
class ZelkaDravikPageSelector : private juce::Button::Listener
{
public:
    explicit ZelkaDravikPageSelector (ZelkaDravikFrame& frame);
    ~ZelkaDravikPageSelector() override;

    /** Hides the switchable pages, then shows the group of main-page button `index` (0-5). */
    void showMainPage (int index);
    /** Hides every page; unless the strip alone is to show, shows the pages of tab `index`, each
        given its view and laid out before it becomes visible. */
    void showTabPage (int index);

    int getTabIndex() const { return tabIndex; }
    bool isTabMenuShown() const { return tabMenuShown; }

private:
    void buttonClicked (juce::Button* button) override;
    void tabClicked (int index);
    void showPreset();

    ZelkaDravikFrame& frame;
    ZelkaDravikControls& controls;
    const bool fiveS;
    int tabIndex = 0;
    bool tabMenuShown = true;

    JUCE_DECLARE_NON_COPYABLE (ZelkaDravikPageSelector)
};
