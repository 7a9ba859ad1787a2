/*
 * Scrolls a component by moving it inside a clipping holder, with scroll bars laid out around and
 * over it. Wheel moves, bar moves and callers all go through setViewPosition, which limits the
 * position and moves the content. The viewport listens to the content, so each move or resize
 * comes back to updateVisibleArea, the one place that sizes the holder, sets the bars and reports
 * the visible part. That method can re-enter itself by moving the content, and it settles because
 * an unchanged position causes no further move.
 */
#include "editor/controls/TovinViewport.h"

namespace
{
/** A wheel distance in pixels: 14 single steps per unit of wheel, at least 1 pixel either way. */
int wheelPixels (float distance, int singleStep)
{
    if (distance == 0.0f)
        return 0;

    const auto pixels = distance * 14.0f * (float) singleStep;
    // With a step of 16, a distance of 0.1 gives 22 pixels, while 0.001 gives 0.224 and is raised
    // to 1, so slow trackpad moves are not rounded away.
    return juce::roundToInt (distance < 0.0f ? juce::jmin (pixels, -1.0f) : juce::jmax (pixels, 1.0f));
}

bool isUpDownKey (const juce::KeyPress& key)
{
    // A key press built from a code alone has no modifiers, so Shift or Ctrl with one of these
    // keys does not match.
    for (auto code : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::pageUpKey,
                       juce::KeyPress::pageDownKey, juce::KeyPress::homeKey, juce::KeyPress::endKey })
        if (key == juce::KeyPress (code))
            return true;

    return false;
}

bool isLeftRightKey (const juce::KeyPress& key)
{
    return key == juce::KeyPress (juce::KeyPress::leftKey) || key == juce::KeyPress (juce::KeyPress::rightKey);
}
} // namespace

TovinViewport::TovinViewport (const juce::String& name)
    : juce::Component (name)
{
    addAndMakeVisible (contentHolder);
    // The holder and the viewport let clicks on their own empty area through, while their children
    // still receive theirs.
    contentHolder.setInterceptsMouseClicks (false, true);
    scrollBarThickness = getLookAndFeel().getDefaultScrollbarWidth();
    setInterceptsMouseClicks (false, true);
    setWantsKeyboardFocus (true);

    // Added after the content holder, so the bars lie over the content.
    for (auto* bar : { &verticalScrollBar, &horizontalScrollBar })
    {
        // Added hidden; updateVisibleArea decides when a bar shows.
        addChildComponent (*bar);
        bar->addListener (this);
    }

    resized();
}

// Unregisters from the content, which may outlive the viewport and would otherwise call a
// destroyed listener.
TovinViewport::~TovinViewport() { takeOutViewed(); }

void TovinViewport::visibleAreaChanged (const juce::Rectangle<int>&) {}
void TovinViewport::viewedComponentChanged (juce::Component*) {}

void TovinViewport::takeOutViewed()
{
    if (auto* old = viewed.get())
    {
        old->removeComponentListener (this);
        contentHolder.removeChildComponent (old);
    }

    viewed = nullptr;
}

void TovinViewport::setViewedComponent (juce::Component* component)
{
    // Setting the same component again keeps its scroll position.
    if (viewed.get() == component)
        return;

    takeOutViewed();
    viewed = component;

    if (component != nullptr)
    {
        contentHolder.addAndMakeVisible (component);
        // Moved to the origin before the listener is added, so this move triggers no update; the
        // single update comes at the end, after viewedComponentChanged.
        setViewPosition (0, 0);
        component->addComponentListener (this);
    }

    viewedComponentChanged (component);
    updateVisibleArea();
}

juce::Point<int> TovinViewport::viewportPosToCompPos (juce::Point<int> position) const
{
    jassert (viewed != nullptr);
    const auto contentBounds = contentHolder.getLocalArea (viewed.get(), viewed->getLocalBounds());
    // The limits keep the content's edges from leaving a gap. Content 1000 wide in a holder of 300
    // may sit from -700 to 0, so a request for 800 gives -700 and one for -20 gives 0. Content
    // narrower than the holder stays at 0. The sizes are taken after the content's transform.
    const juce::Point<int> topLeft (
        juce::jmax (juce::jmin (0, contentHolder.getWidth() - contentBounds.getWidth()), juce::jmin (0, -position.x)),
        juce::jmax (juce::jmin (0, contentHolder.getHeight() - contentBounds.getHeight()),
                    juce::jmin (0, -position.y)));
    // setTopLeftPosition works before the transform, so the result is converted back.
    return topLeft.transformedBy (viewed->getTransform().inverted());
}

void TovinViewport::setViewPosition (int x, int y) { setViewPosition ({ x, y }); }

void TovinViewport::setViewPosition (juce::Point<int> position)
{
    if (viewed != nullptr)
        viewed->setTopLeftPosition (viewportPosToCompPos (position));
}

void TovinViewport::setScrollBarsShown (bool showVertical, bool showHorizontal, bool allowVerticalWithoutBarToUse,
                                        bool allowHorizontalWithoutBarToUse)
{
    // These two flags are read only when the wheel moves, so they need no new layout.
    allowVerticalWithoutBar = allowVerticalWithoutBarToUse;
    allowHorizontalWithoutBar = allowHorizontalWithoutBarToUse;

    if (showVerticalBar != showVertical || showHorizontalBar != showHorizontal)
    {
        showVerticalBar = showVertical;
        showHorizontalBar = showHorizontal;
        updateVisibleArea();
    }
}

void TovinViewport::setScrollBarThickness (int thickness)
{
    // Zero or less returns to the look and feel's width, and lets later look changes alter it
    // again.
    customThickness = thickness > 0;
    const auto newThickness = customThickness ? thickness : getLookAndFeel().getDefaultScrollbarWidth();

    if (scrollBarThickness != newThickness)
    {
        scrollBarThickness = newThickness;
        updateVisibleArea();
    }
}

void TovinViewport::setSingleStepSizes (int stepX, int stepY)
{
    if (singleStepX != stepX || singleStepY != stepY)
    {
        singleStepX = stepX;
        singleStepY = stepY;
        updateVisibleArea();
    }
}

void TovinViewport::lookAndFeelChanged()
{
    if (!customThickness)
    {
        scrollBarThickness = getLookAndFeel().getDefaultScrollbarWidth();
        resized();
    }
}

void TovinViewport::resized() { updateVisibleArea(); }

void TovinViewport::componentMovedOrResized (juce::Component&, bool, bool) { updateVisibleArea(); }

void TovinViewport::updateVisibleArea()
{
    const auto thickness = scrollBarThickness;
    // In a viewport no larger than a bar in either direction, neither bar is shown.
    const auto canShowBars = getWidth() > thickness && getHeight() > thickness;
    const auto canShowHorizontal = showHorizontalBar && canShowBars;
    const auto canShowVertical = showVerticalBar && canShowBars;
    auto horizontalVisible = false, verticalVisible = false;
    juce::Rectangle<int> contentArea;

    // The horizontal bar lies over the content, so only the vertical bar narrows the content area;
    // a content that changes its size as the area changes takes up to three passes.
    for (int pass = 0; pass < 3; ++pass)
    {
        horizontalVisible = canShowHorizontal && !horizontalScrollBar.autoHides();
        verticalVisible = canShowVertical && !verticalScrollBar.autoHides();
        contentArea = getLocalBounds();

        if (viewed != nullptr && !contentArea.contains (viewed->getBounds()))
        {
            const auto content = viewed->getBounds();
            // The vertical bar is decided first because it narrows the area. In a viewport of 300
            // x 200 with bars of 10, content of 300 x 500 needs the vertical bar; the area shrinks
            // to 290, and the content's right edge at 300 then calls for the horizontal bar too.
            verticalVisible = canShowVertical &&
                              (verticalVisible || content.getY() < 0 || content.getBottom() > contentArea.getHeight());

            if (verticalVisible)
                contentArea.setWidth (getWidth() - thickness);

            horizontalVisible = canShowHorizontal && (horizontalVisible || content.getX() < 0 ||
                                                      content.getRight() > contentArea.getWidth());
        }

        // Covers a vertical bar that does not hide itself when the content fits, since the block
        // above is skipped then.
        if (verticalVisible)
            contentArea.setWidth (getWidth() - thickness);

        if (viewed == nullptr)
        {
            contentHolder.setBounds (contentArea);
            break;
        }

        const auto boundsBefore = viewed->getBounds();
        // The content may resize itself in answer to this, which can change which bars are needed;
        // the passes end once its bounds stay the same.
        contentHolder.setBounds (contentArea);

        if (boundsBefore == viewed->getBounds())
            break;
    }

    juce::Rectangle<int> contentBounds;

    if (auto* content = viewed.get())
        contentBounds = contentHolder.getLocalArea (content, content->getLocalBounds());

    // Content moved up by 50 has y = -50, so the visible part starts at 50.
    auto visibleOrigin = -contentBounds.getPosition();

    horizontalScrollBar.setBounds (0, 0, contentArea.getWidth(), thickness);
    horizontalScrollBar.setRangeLimits (0.0, contentBounds.getWidth());
    horizontalScrollBar.setCurrentRange (visibleOrigin.x, contentArea.getWidth());
    horizontalScrollBar.setSingleStepSize (singleStepX);

    // An allowed bar that stays hidden means the content fits, so that axis returns to 0. Where
    // the bar is switched off, the origin is kept, so setViewPosition can still scroll there.
    if (canShowHorizontal && !horizontalVisible)
        visibleOrigin.setX (0);

    verticalScrollBar.setBounds (contentArea.getWidth(), 0, thickness, contentArea.getHeight());
    verticalScrollBar.setRangeLimits (0.0, contentBounds.getHeight());
    verticalScrollBar.setCurrentRange (visibleOrigin.y, contentArea.getHeight());
    verticalScrollBar.setSingleStepSize (singleStepY);

    if (canShowVertical && !verticalVisible)
        visibleOrigin.setY (0);

    // Visibility last, after the ranges, so the bars do not flicker at the edges.
    horizontalScrollBar.setVisible (horizontalVisible);
    verticalScrollBar.setVisible (verticalVisible);

    if (viewed != nullptr)
    {
        // The limits apply again here because the viewport may have grown. Content 200 wide left
        // at x = -100 in an area of 300 is moved to 0, and the nested update then hides its bar.
        const auto newPosition = viewportPosToCompPos (visibleOrigin);

        if (viewed->getPosition() != newPosition)
        {
            viewed->setTopLeftPosition (newPosition); // which updates again
            // The nested update has already finished the work with the new position; going on
            // would report the old area.
            return;
        }
    }

    const juce::Rectangle<int> visibleArea (
        visibleOrigin.x, visibleOrigin.y,
        juce::jmin (contentBounds.getWidth() - visibleOrigin.x, contentArea.getWidth()),
        juce::jmin (contentBounds.getHeight() - visibleOrigin.y, contentArea.getHeight()));

    if (lastVisibleArea != visibleArea)
    {
        // Stored before the call, so an update started from within visibleAreaChanged does not
        // report the same area again.
        lastVisibleArea = visibleArea;
        visibleAreaChanged (visibleArea);
    }

    // The bars queue their change messages; delivering them now keeps their listeners in step with
    // this layout.
    horizontalScrollBar.handleUpdateNowIfNeeded();
    verticalScrollBar.handleUpdateNowIfNeeded();
}

void TovinViewport::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    const auto start = juce::roundToInt (newRangeStart);

    // Only the moved bar's axis changes; the other keeps its current position.
    if (bar == &horizontalScrollBar)
        setViewPosition (start, getViewPosition().y);
    else if (bar == &verticalScrollBar)
        setViewPosition (getViewPosition().x, start);
}

bool TovinViewport::useMouseWheelMoveIfNeeded (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Wheel moves with these modifiers are left unused, so they pass on to the parent.
    if (event.mods.isAltDown() || event.mods.isCtrlDown() || event.mods.isCommandDown())
        return false;

    const auto canScrollVertically = allowVerticalWithoutBar || verticalScrollBar.isVisible();
    const auto canScrollHorizontally = allowHorizontalWithoutBar || horizontalScrollBar.isVisible();

    if (!canScrollVertically && !canScrollHorizontally)
        return false;

    const auto deltaX = wheelPixels (wheel.deltaX, singleStepX);
    const auto deltaY = wheelPixels (wheel.deltaY, singleStepY);
    auto position = getViewPosition();

    if (deltaX != 0 && deltaY != 0 && canScrollHorizontally && canScrollVertically)
    {
        position -= { deltaX, deltaY };
    }
    else if (canScrollHorizontally && (deltaX != 0 || event.mods.isShiftDown() || !canScrollVertically))
    {
        // A plain vertical wheel scrolls sideways when Shift is held or when the content cannot
        // scroll vertically.
        position.x -= deltaX != 0 ? deltaX : deltaY;
    }
    else if (canScrollVertically && deltaY != 0)
    {
        position.y -= deltaY;
    }

    // Compares the requested position before it is limited, so a wheel move at the end of the
    // content still counts as used and does not scroll the parent.
    if (position == getViewPosition())
        return false;

    setViewPosition (position);
    return true;
}

void TovinViewport::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The base class hands an unused move to the parent component, so nested scrolling areas take
    // over when this one cannot scroll.
    if (event.eventComponent == this && !useMouseWheelMoveIfNeeded (event, wheel))
        juce::Component::mouseWheelMove (event, wheel);
}

bool TovinViewport::keyPressed (const juce::KeyPress& key)
{
    const auto upDown = isUpDownKey (key);

    if (verticalScrollBar.isVisible() && upDown)
        return verticalScrollBar.keyPressed (key);

    // With no vertical bar showing, the up, down, page, home and end keys drive the horizontal bar
    // instead.
    if (horizontalScrollBar.isVisible() && (upDown || isLeftRightKey (key)))
        return horizontalScrollBar.keyPressed (key);

    return false;
}
