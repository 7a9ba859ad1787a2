#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The scrolling viewport of the live pages, which show their on-screen keyboard in it. It works
    like the framework's viewport with three differences: the horizontal scroll bar lies along the
    top edge over the content (the content keeps the full height), nothing scrolls by dragging on
    the content (touches always reach the keys), and the viewed component is never owned. The
    scroll bars are drawn by the look-and-feel in force. */
class TovinViewport : public juce::Component, private juce::ComponentListener, private juce::ScrollBar::Listener
{
public:
    explicit TovinViewport (const juce::String& name = {});
    /** Leaves the viewed component alive, only taken out of the viewport. */
    ~TovinViewport() override;

    /** Shows `component` (or nothing) from its top-left corner; the old one is taken out, not
        deleted. */
    void setViewedComponent (juce::Component* component);
    juce::Component* getViewedComponent() const noexcept { return viewed.get(); }

    /** Puts the viewed component's point (x, y) at the top-left of the content area, kept so the
        view does not pass the content's ends. */
    void setViewPosition (int x, int y);
    void setViewPosition (juce::Point<int> position);
    juce::Point<int> getViewPosition() const noexcept { return lastVisibleArea.getPosition(); }
    /** The visible part of the viewed component, in its own coordinates. */
    juce::Rectangle<int> getViewArea() const noexcept { return lastVisibleArea; }

    /** Where the viewed component goes (in the content holder) to show its point `position` at
        the top-left, clamped to the content's ends and honouring its transform. */
    juce::Point<int> viewportPosToCompPos (juce::Point<int> position) const;

    /** Shows each bar when the content sticks out that way, and lets the wheel scroll a way
        without its bar. */
    void setScrollBarsShown (bool showVertical, bool showHorizontal, bool allowVerticalWithoutBar = false,
                             bool allowHorizontalWithoutBar = false);
    /** A positive thickness is kept; zero or less follows the look-and-feel's default width. */
    void setScrollBarThickness (int thickness);
    int getScrollBarThickness() const noexcept { return scrollBarThickness; }
    /** The bars' single steps, which also scale the wheel. */
    void setSingleStepSizes (int stepX, int stepY);

    juce::ScrollBar& getVerticalScrollBar() noexcept { return verticalScrollBar; }
    juce::ScrollBar& getHorizontalScrollBar() noexcept { return horizontalScrollBar; }
    /** The content area's size: the viewport less a shown vertical bar. */
    int getMaximumVisibleWidth() const { return contentHolder.getWidth(); }
    int getMaximumVisibleHeight() const { return contentHolder.getHeight(); }

    /** Places the bars and the content for the current sizes and options; the pages call it after
        changing the scroll-bar settings. */
    void updateVisibleArea();

    /** Scrolls by the wheel unless Alt, Ctrl or Command is held; returns whether the view moved. */
    bool useMouseWheelMoveIfNeeded (const juce::MouseEvent&, const juce::MouseWheelDetails&);

    virtual void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea);
    virtual void viewedComponentChanged (juce::Component* newViewedComponent);

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void lookAndFeelChanged() override;
    void resized() override;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void takeOutViewed();

    juce::WeakReference<juce::Component> viewed;
    juce::Rectangle<int> lastVisibleArea;
    int scrollBarThickness = 0;
    int singleStepX = 16, singleStepY = 16;
    bool showHorizontalBar = true, showVerticalBar = true;
    bool customThickness = false;
    bool allowVerticalWithoutBar = false, allowHorizontalWithoutBar = false;
    juce::Component contentHolder;
    juce::ScrollBar verticalScrollBar { true }, horizontalScrollBar { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinViewport)
};
