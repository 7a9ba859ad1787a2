#include "editor/controls/KeptHeaderStrip.h"

#include "editor/controls/WendraRoundRectangleMask.h"

#include <algorithm>

/** What lies along the page's top or left, drawn behind the kept strip or column where it lies now,
    so the page scrolling under it does not show through: the window's ground, then what the page
    paints at its home. It takes the clicks between the kept controls. */
class KeptHeaderStrip::Ground : public juce::Component
{
public:
    explicit Ground (juce::Component& pageToPaint)
        : page (pageToPaint)
    {
        setInterceptsMouseClicks (true, false);
    }

    void paint (juce::Graphics& g) override
    {
        if (auto* behind = page.getParentComponent())
            g.fillAll (behind->findColour (juce::ResizableWindow::backgroundColourId));
        page.paint (g);
    }

private:
    juce::Component& page;
};

/** The masks that round the column's boxes at home, drawn over the column where it lies now, as
    they lie over it at home. It lets the clicks through to the column. */
class KeptHeaderStrip::Cover : public juce::Component
{
public:
    Cover() { setInterceptsMouseClicks (false, false); }

    /** Each mask with its place at home, from the column's top-left there. */
    using Masks = std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::Point<int>>>;

    /** The masks, drawn over the column's boxes only (`boxes`, from the column's top-left): around
        them lies the ground. */
    void show (Masks newMasks, juce::RectangleList<int> newBoxes)
    {
        masks = std::move (newMasks);
        boxes = std::move (newBoxes);
        repaint();
    }

    void paint (juce::Graphics& g) override
    {
        for (const auto& [mask, home] : masks)
            if (mask != nullptr)
            {
                const juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (boxes);
                g.setOrigin (home);
                mask->paintEntireComponent (g, false);
            }
    }

private:
    Masks masks;
    juce::RectangleList<int> boxes;
};

KeptHeaderStrip::KeptHeaderStrip() = default;

KeptHeaderStrip::~KeptHeaderStrip()
{
    cancelPendingUpdate();
    keep (nullptr, 0);
}

void KeptHeaderStrip::keep (juce::Component* newPage, int stripHeight, juce::Rectangle<int> newColumn)
{
    if (newPage != page.getComponent())
    {
        forget();
        if (page != nullptr)
            page->removeComponentListener (this);
        stripGround.reset();
        columnGround.reset();
        columnCover.reset();
        page = newPage;
        if (page != nullptr)
        {
            page->addComponentListener (this);
            stripGround = std::make_unique<Ground> (*page);
            columnGround = std::make_unique<Ground> (*page);
            columnCover = std::make_unique<Cover>();
            page->addChildComponent (*stripGround);
            page->addChildComponent (*columnGround);
            page->addChildComponent (*columnCover);
        }
    }
    height = juce::jmax (0, stripHeight);
    column = newColumn.withPosition (0, 0);
    apply();
}

void KeptHeaderStrip::follow (juce::Point<int> newViewTopLeft)
{
    viewTopLeft = newViewTopLeft;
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
    const auto kept = [] (int extent, int pageExtent, int viewStart)
    { return extent > 0 ? juce::jlimit (0, juce::jmax (0, pageExtent - extent), viewStart) : 0; };
    offset = { kept (column.getWidth(), page->getWidth(), viewTopLeft.x),
               kept (height, page->getHeight(), viewTopLeft.y) };
    const auto columnInStrip = !column.isEmpty() && column.getBottom() <= height;

    std::map<juce::Component*, Part> now;
    std::vector<juce::Component*> stripParts, columnParts;
    for (auto* child : page->getChildren())
    {
        if (child == stripGround.get() || child == columnGround.get() || child == columnCover.get())
            continue;
        const auto known = parts.find (child);
        // Where the page put it: a child at the place it was kept at is still at its home.
        const auto home = known != parts.end() && child->getPosition() == known->second.placed ? known->second.home
                                                                                               : child->getPosition();
        const auto homeBounds = child->getBounds().withPosition (home);
        const auto shown = child->getHeight() > 0 && child->getWidth() > 0;
        const auto inStrip = shown && height > 0 && home.y >= 0 && homeBounds.getBottom() <= height;
        const auto inColumn = shown && !column.isEmpty() && column.contains (homeBounds);
        if (!inStrip && !inColumn)
        {
            if (known != parts.end())
                child->removeComponentListener (this);
            continue;
        }
        if (known == parts.end())
            child->addComponentListener (this);
        const auto placed = home.translated (inColumn ? offset.x : 0, inStrip ? offset.y : 0);
        {
            const juce::ScopedValueSetter<bool> ours (moving, true);
            child->setTopLeftPosition (placed);
        }
        now[child] = { child, home, placed };
        (inColumn ? columnParts : stripParts).push_back (child);
    }
    parts = std::move (now);

    stripGround->setBounds (0, offset.y, page->getWidth(), height);
    stripGround->setVisible (offset.y > 0);
    // A column in the strip covers down to its controls only: below them the page shows as it
    // scrolls, its panels' tops whole, where the strip's ground does not lie over it.
    auto covered = column;
    if (columnInStrip && !columnParts.empty())
    {
        auto bottom = 0;
        for (auto* part : columnParts)
            bottom = juce::jmax (bottom, parts[part].home.y + part->getHeight());
        covered.setBottom (bottom);
    }
    columnGround->setBounds (covered.translated (offset.x, columnInStrip ? offset.y : 0));
    columnGround->setVisible (offset.x > 0 || (columnInStrip && offset.y > 0));

    // In front of the page scrolling under them, the column in front of the strip, each in its own order.
    const juce::ScopedValueSetter<bool> ours (moving, true);
    for (auto [ground, inFront] :
         { std::pair { stripGround.get(), &stripParts }, { columnGround.get(), &columnParts } })
        if (ground->isVisible())
        {
            ground->toFront (false);
            for (auto* part : *inFront)
                part->toFront (false);
        }
    coverColumn (columnParts);
}

void KeptHeaderStrip::coverColumn (const std::vector<juce::Component*>& columnParts)
{
    // Once the column has come in front of the masks that round it at home, they are drawn over it.
    int frontmostPart = -1;
    for (auto* part : columnParts)
        frontmostPart = juce::jmax (frontmostPart, page->getIndexOfChildComponent (part));
    juce::RectangleList<int> boxes;
    for (auto* part : columnParts)
        boxes.add (part->getBounds().withPosition (parts.at (part).home - column.getPosition()));
    Cover::Masks masks;
    auto behindThePart = false;
    for (auto* child : page->getChildren())
    {
        // A mask wholly in the column moves with it.
        if (dynamic_cast<WendraRoundRectangleMask*> (child) == nullptr || !child->isVisible() ||
            std::find (columnParts.begin(), columnParts.end(), child) != columnParts.end())
            continue;
        const auto known = parts.find (child);
        const auto home = known != parts.end() ? known->second.home : child->getPosition();
        if (!column.intersects (child->getBounds().withPosition (home)))
            continue;
        masks.emplace_back (child, home - column.getPosition());
        behindThePart = behindThePart || page->getIndexOfChildComponent (child) < frontmostPart;
    }
    columnCover->setBounds (columnGround->getBounds());
    columnCover->setVisible (behindThePart);
    columnCover->show (behindThePart ? std::move (masks) : Cover::Masks(), std::move (boxes));
    if (behindThePart)
        columnCover->toFront (false);
}

void KeptHeaderStrip::componentMovedOrResized (juce::Component& component, bool, bool)
{
    // The page laid itself out again: take the kept children at their new places.
    if (!moving && (&component == page.getComponent() || parts.count (&component) > 0))
        triggerAsyncUpdate();
}

void KeptHeaderStrip::handleAsyncUpdate() { apply(); }
