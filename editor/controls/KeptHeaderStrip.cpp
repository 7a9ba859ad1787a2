#include "editor/controls/KeptHeaderStrip.h"

/** What the page paints along its top, drawn behind the kept strip where it lies now, so the page
    scrolling under it does not show through. It takes the clicks between the strip's controls. */
class KeptHeaderStrip::Ground : public juce::Component
{
public:
    explicit Ground (juce::Component& pageToPaint)
        : page (pageToPaint)
    {
        setInterceptsMouseClicks (true, false);
    }

    void paint (juce::Graphics& g) override { page.paint (g); }

private:
    juce::Component& page;
};

KeptHeaderStrip::KeptHeaderStrip() = default;

KeptHeaderStrip::~KeptHeaderStrip()
{
    cancelPendingUpdate();
    keep (nullptr, 0);
}

void KeptHeaderStrip::keep (juce::Component* newPage, int stripHeight)
{
    if (newPage != page.getComponent())
    {
        forget();
        if (page != nullptr)
            page->removeComponentListener (this);
        ground.reset();
        page = newPage;
        if (page != nullptr)
        {
            page->addComponentListener (this);
            ground = std::make_unique<Ground> (*page);
            page->addChildComponent (*ground);
        }
    }
    height = juce::jmax (0, stripHeight);
    apply();
}

void KeptHeaderStrip::follow (int newViewTop)
{
    viewTop = newViewTop;
    apply();
}

void KeptHeaderStrip::forget()
{
    for (auto& [component, part] : parts)
        if (auto* c = part.component.getComponent())
        {
            c->removeComponentListener (this);
            const juce::ScopedValueSetter<bool> ours (moving, true);
            if (c->getPosition() == part.placed)
                c->setTopLeftPosition (part.home);
        }
    parts.clear();
}

void KeptHeaderStrip::apply()
{
    if (page == nullptr)
        return;
    offset = height > 0 ? juce::jlimit (0, juce::jmax (0, page->getHeight() - height), viewTop) : 0;

    std::map<juce::Component*, Part> now;
    std::vector<juce::Component*> inFront;
    for (auto* child : page->getChildren())
    {
        if (child == ground.get())
            continue;
        const auto known = parts.find (child);
        // Where the page put it: a child at the place it was kept at is still at its home.
        const auto home = known != parts.end() && child->getPosition() == known->second.placed ? known->second.home
                                                                                               : child->getPosition();
        const auto inStrip =
            height > 0 && child->getHeight() > 0 && home.y >= 0 && home.y + child->getHeight() <= height;
        if (!inStrip)
        {
            if (known != parts.end())
                child->removeComponentListener (this);
            continue;
        }
        if (known == parts.end())
            child->addComponentListener (this);
        const auto placed = home.translated (0, offset);
        {
            const juce::ScopedValueSetter<bool> ours (moving, true);
            child->setTopLeftPosition (placed);
        }
        now[child] = { child, home, placed };
        inFront.push_back (child);
    }
    parts = std::move (now);

    ground->setBounds (0, offset, page->getWidth(), height);
    ground->setVisible (offset > 0);
    if (offset > 0)
    {
        // In front of the page scrolling under it, in their own order.
        const juce::ScopedValueSetter<bool> ours (moving, true);
        ground->toFront (false);
        for (auto* part : inFront)
            part->toFront (false);
    }
}

void KeptHeaderStrip::componentMovedOrResized (juce::Component& component, bool, bool)
{
    // The page laid itself out again: take the strip's children at their new places.
    if (!moving && (&component == page.getComponent() || parts.count (&component) > 0))
        triggerAsyncUpdate();
}

void KeptHeaderStrip::handleAsyncUpdate() { apply(); }
