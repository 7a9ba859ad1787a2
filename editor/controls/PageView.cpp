#include "editor/controls/PageView.h"

#include "editor/lookandfeel/NamedTypefaces.h"

#include <array>

/** Bars a musician sees: the track filled in the window's ground, the thumb inset in it. */
class PageView::BarLook : public juce::LookAndFeel_V4
{
public:
    // Building a look hands the framework's typeface hook back to the default look: take it again.
    BarLook() { ScopedNamedTypefaces::reclaimHook(); }

    int getDefaultScrollbarWidth() override { return barThickness; }

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height, bool vertical,
                        int thumbStart, int thumbSize, bool isMouseOver, bool) override
    {
        g.setColour (juce::Colour (trackColour));
        g.fillRect (x, y, width, height);
        const auto thumb = vertical ? juce::Rectangle<int> (x, thumbStart, width, thumbSize)
                                    : juce::Rectangle<int> (thumbStart, y, thumbSize, height);
        const auto colour = juce::Colour (thumbColour);
        g.setColour (isMouseOver ? colour.brighter (0.25f) : colour);
        g.fillRoundedRectangle (thumb.reduced (3).toFloat(), 4.0f);
    }
};

/** While the page scrolls, takes the wheel from each slider of the page, so a turn over one passes
    on to the view, and gives it back when the page no longer scrolls. */
class PageView::WheelHold : private juce::MouseListener
{
public:
    ~WheelHold() override
    {
        watch (nullptr);
        release();
    }

    void watch (juce::Component* newPage)
    {
        if (page != nullptr)
            page->removeMouseListener (this);
        page = newPage;
        if (page != nullptr)
            page->addMouseListener (this, true);
        setHolding (holding);
    }

    void setHolding (bool shouldHold)
    {
        holding = shouldHold;
        if (!holding)
            release();
        else if (page != nullptr)
            holdWithin (*page);
    }

    /** The held slider at or around `component`, which the wheel reached the view past. */
    juce::Slider* heldAround (juce::Component* component) const
    {
        for (; component != nullptr && component != page.getComponent(); component = component->getParentComponent())
            for (const auto& slider : held)
                if (slider.getComponent() == component)
                    return slider.getComponent();
        return nullptr;
    }

private:
    /** Every slider there now, the one the pointer rests on too. */
    void holdWithin (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            hold (*child);
            holdWithin (*child);
        }
    }

    void hold (juce::Component& component)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (&component);
            slider != nullptr && slider->isScrollWheelEnabled())
        {
            slider->setScrollWheelEnabled (false);
            held.emplace_back (slider);
        }
    }

    /** A slider a page adds later, or lets take the wheel again, is held as the pointer comes. */
    void mouseEnter (const juce::MouseEvent& event) override
    {
        if (!holding)
            return;
        for (auto* c = event.eventComponent; c != nullptr && c != page.getComponent(); c = c->getParentComponent())
            hold (*c);
    }

    void release()
    {
        for (auto& slider : held)
            if (slider != nullptr)
                slider->setScrollWheelEnabled (true);
        held.clear();
    }

    juce::Component::SafePointer<juce::Component> page;
    std::vector<juce::Component::SafePointer<juce::Slider>> held;
    bool holding = false;
};

/** Keeps a bar shown alone clear of the corner the two bars would share, where a plug-in's resizer
    lies: the view makes a lone bar as long as the view, and this takes the corner's room back. */
class PageView::CornerClearance : private juce::ComponentListener
{
public:
    explicit CornerClearance (PageView& viewToWatch)
        : view (viewToWatch)
    {
        for (auto* bar : bars())
            bar->addComponentListener (this);
    }

    ~CornerClearance() override
    {
        for (auto* bar : bars())
            bar->removeComponentListener (this);
    }

private:
    std::array<juce::ScrollBar*, 2> bars() const
    {
        return { &view.getVerticalScrollBar(), &view.getHorizontalScrollBar() };
    }

    void clear()
    {
        auto& vertical = view.getVerticalScrollBar();
        auto& horizontal = view.getHorizontalScrollBar();
        if (vertical.isVisible() && !horizontal.isVisible())
            shorten (vertical, vertical.getBounds().withHeight (view.getHeight() - barThickness));
        if (horizontal.isVisible() && !vertical.isVisible())
            shorten (horizontal, horizontal.getBounds().withWidth (view.getWidth() - barThickness));
    }

    static void shorten (juce::ScrollBar& bar, juce::Rectangle<int> clear)
    {
        if (bar.getBounds() != clear)
            bar.setBounds (clear);
    }

    void componentMovedOrResized (juce::Component&, bool, bool) override { clear(); }
    void componentVisibilityChanged (juce::Component&) override { clear(); }

    PageView& view;
};

PageView::PageView()
    : barLook (std::make_unique<BarLook>())
    , wheelHold (std::make_unique<WheelHold>())
    , cornerClearance (std::make_unique<CornerClearance> (*this))
{
    setWantsKeyboardFocus (false);
    setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    for (auto* bar : { &getVerticalScrollBar(), &getHorizontalScrollBar() })
        bar->setLookAndFeel (barLook.get());
    setScrollBarThickness (barThickness);
    setScrolling (false, false);
}

PageView::~PageView()
{
    wheelHold->watch (nullptr);
    headerStrip.keep (nullptr, 0);
    for (auto* bar : { &getVerticalScrollBar(), &getHorizontalScrollBar() })
        bar->setLookAndFeel (nullptr);
}

void PageView::setScrolling (bool across, bool down)
{
    scrolling = across || down;
    wheelHold->setHolding (scrolling);
    setScrollBarsShown (down, across);
    if (!scrolling)
        setViewPosition (0, 0);
}

bool PageView::controlMayTake (const juce::MouseEvent& wheelEvent)
{
    return wheelEvent.mods.isAltDown() || wheelEvent.mods.isCtrlDown() || wheelEvent.mods.isCommandDown();
}

bool PageView::isThePagesWheel (const juce::Component& control, const juce::MouseEvent& wheelEvent)
{
    const auto* view = control.findParentComponentOfClass<PageView>();
    return view != nullptr && view->isScrolling() && !controlMayTake (wheelEvent);
}

void PageView::viewedComponentChanged (juce::Component* newViewed)
{
    wheelHold->watch (newViewed);
    headerStrip.keep (newViewed, 0);
}

void PageView::keepHeaderStrip (int stripHeight, juce::Rectangle<int> column)
{
    headerStrip.keep (getViewedComponent(), stripHeight, column);
}

void PageView::visibleAreaChanged (const juce::Rectangle<int>&)
{
    if (auto* page = getViewedComponent())
        headerStrip.follow (page->getLocalPoint (page->getParentComponent(), juce::Point<int>()));
}

void PageView::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (event.eventComponent == this && scrolling && controlMayTake (event))
    {
        // A control that does not take the turn passes it back here: it goes no further.
        if (!handing)
            handToControl (event, wheel);
        return;
    }
    juce::Viewport::mouseWheelMove (event, wheel);
}

void PageView::handToControl (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    auto* slider = wheelHold->heldAround (event.originalComponent);
    if (slider == nullptr)
        return;
    const juce::ScopedValueSetter<bool> handingOver (handing, true);
    slider->setScrollWheelEnabled (true);
    slider->mouseWheelMove (event.getEventRelativeTo (slider), wheel);
    slider->setScrollWheelEnabled (false);
}
