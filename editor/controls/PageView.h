#pragma once

#include "editor/controls/KeptHeaderStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The view an editor page is shown in: the whole page where it fits, and a page that scrolls where
    it does not. While it scrolls, the wheel is the page's: a turn anywhere over the page scrolls
    it, over a dial as over the ground between, so a gesture that passes over a control keeps
    scrolling and changes no sound. A control takes the wheel only while Alt, Ctrl or Command is
    held (`controlMayTake`). Where the page does not scroll, the control under the pointer takes the
    wheel as everywhere else.

    The strip along the page's top that holds its patch bar (and the page switches, where the page
    has them there) stays at the top of the view as the page scrolls under it, and the column at its
    left that holds the patch's name (or the page switches) at the view's left (`keepHeaderStrip`).

    Its bars are drawn to be seen and hit: as wide as the framework's corner resizer, so their
    corner square is where a plug-in's resizer lies (a bar shown alone leaves that corner too), with a thumb that stands
   3:1 and more from the track around it. Keys and drags stay with the controls (a pen turning a dial does not move the
    page). */
class PageView : public juce::Viewport
{
public:
    PageView();
    ~PageView() override;

    /** Scrolls the page the ways given, with a bar each, or shows it without: a way the page does
        not scroll has no bar to take room from the other. */
    void setScrolling (bool across, bool down);
    bool isScrolling() const noexcept { return scrolling; }

    /** Keeps the viewed page's top `stripHeight` pixels at the top of the view and its `column` at
        the view's left as the page scrolls (both in the page's coordinates). */
    void keepHeaderStrip (int stripHeight, juce::Rectangle<int> column);
    const KeptHeaderStrip& getHeaderStrip() const noexcept { return headerStrip; }

    /** The rule a page that scrolls keeps: a control takes the wheel only with Alt, Ctrl or Command
        held (the keys with which the view does not scroll). */
    static bool controlMayTake (const juce::MouseEvent& wheelEvent);

    /** For a control that reads the wheel itself: whether this turn over it is the page's, which
        it then passes on to its parent. */
    static bool isThePagesWheel (const juce::Component& control, const juce::MouseEvent& wheelEvent);

    /** The bars' width, the framework's corner resizer's size. */
    static constexpr int barThickness = 18;
    /** The thumb, about 5:1 on the track; the track is the window's ground, and lies between the
        thumb and the page. */
    static constexpr juce::uint32 thumbColour = 0xff8c8c8c, trackColour = 0xff1a1a1a;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void viewedComponentChanged (juce::Component* newViewed) override;
    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

private:
    class BarLook;
    class WheelHold;
    class CornerClearance;

    void handToControl (const juce::MouseEvent&, const juce::MouseWheelDetails&);

    std::unique_ptr<BarLook> barLook;
    std::unique_ptr<WheelHold> wheelHold;
    std::unique_ptr<CornerClearance> cornerClearance;
    KeptHeaderStrip headerStrip;
    bool scrolling = false, handing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageView)
};
