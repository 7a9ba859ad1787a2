#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QVT_Popup;

/** The darkened veil over one editor window that owns and shows that window's popups.

    Each editor window has its own overlay: the component that hosts the window's content (the tab
    manager) owns one, adds it as a child covering its whole area and keeps it so. A popup is opened
    by a component and shows on the overlay of the window that component is in, so popups of two
    plug-in editors in one host never land in each other's window. Popups without a component of
    their own (the application-version check) show on the main window's overlay.

    While it holds a popup the overlay is visible, in front and takes every click that misses the
    popups; a left click on the veil counts as Return on the current popup. */
class QVT_Popup_Manager : public juce::Component
{
public:
    QVT_Popup_Manager();
    /** Closes every popup still open, telling their listeners, oldest first. */
    ~QVT_Popup_Manager() override;

    /** The overlay a popup opened by this component shows on: the nearest overlay that is the
        opener or one of its ancestors, or a direct child of one of them. A null opener, or one that
        sits in no window with an overlay, gets the main window's overlay; null when there is none
        (in a plug-in host nobody sets one). */
    static QVT_Popup_Manager* getInstance (juce::Component* opener);

    /** Makes this the overlay for popups that have no window of their own; the standalone
        application's editor sets it. It is forgotten when this overlay goes. */
    void setMainWindowOverlay();

    /** Takes ownership of the popup, places it in the centre (cascaded away from an open popup of
        exactly the same bounds) and shows it. Called by the popup classes' constructors. */
    void show (QVT_Popup* popup);

    /** Shows the overlay while it holds popups and hides it when the last one has gone. */
    void update();

    int getNumPopups() const noexcept { return popups.size(); }
    QVT_Popup* getPopup (int index) const noexcept { return popups[index]; }
    /** The popup a click on the veil addresses: the last shown or last pressed one; -1 for none. */
    int getCurrentIndex() const noexcept { return currentIndex; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

    static constexpr int cascadeStep = 20;
    static constexpr juce::uint32 veilColour = 0x88000000;

private:
    friend class QVT_Popup;

    juce::Rectangle<int> cascade (juce::Rectangle<int> bounds) const;
    void makeCurrent (const QVT_Popup* popup) { currentIndex = popups.indexOf (popup); }
    /** Removes the popup from this overlay, deleting it if it is one of its popups. */
    void release (QVT_Popup* popup);

    juce::OwnedArray<QVT_Popup> popups;
    int currentIndex = -1;
    bool closingDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Popup_Manager)
};
