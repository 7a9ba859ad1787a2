#include "CrampedText.h"

#include "PixelRows.h"

#include <algorithm>
#include <cmath>

namespace
{
bool apart (juce::Colour a, juce::Colour b)
{
    constexpr int clearly = 48;
    return std::abs (a.getRed() - b.getRed()) >= clearly || std::abs (a.getGreen() - b.getGreen()) >= clearly ||
           std::abs (a.getBlue() - b.getBlue()) >= clearly;
}

/** A value a bar or a box shows across its width (the bar's text box, the box's text): laid out
    by the framework over the whole control, it knows nothing of a capsule's ends laid over it. */
bool showsAValue (juce::Component& painter)
{
    if (dynamic_cast<juce::ComboBox*> (&painter) != nullptr ||
        dynamic_cast<juce::ComboBox*> (painter.getParentComponent()) != nullptr)
        return true;
    auto* bar = dynamic_cast<juce::Slider*> (painter.getParentComponent());
    auto* text = dynamic_cast<juce::Label*> (&painter);
    return bar != nullptr && text != nullptr && text->getText() == bar->getTextFromValue (bar->getValue());
}

/** Whether `c` is drawn over others as their look (a mask, a frame): it lets clicks through to
    them. A control laid over a control is the overlap rule's. */
bool liesOverAsTheirLook (juce::Component& c)
{
    bool clicksOnIt = false, clicksOnChildren = false;
    c.getInterceptsMouseClicks (clicksOnIt, clicksOnChildren);
    return !clicksOnIt;
}

/** The visible components drawn after `painter` as its look that reach `area` (in the root's
    coordinates): its later siblings and those of each of its parents below the root. */
std::vector<juce::Component*> drawnAfter (juce::Component& painter, juce::Component& root, juce::Rectangle<int> area)
{
    std::vector<juce::Component*> after;
    for (auto* c = &painter; c != &root && c->getParentComponent() != nullptr; c = c->getParentComponent())
    {
        auto* parent = c->getParentComponent();
        for (auto i = parent->getIndexOfChildComponent (c) + 1; i < parent->getNumChildComponents(); ++i)
        {
            auto* later = parent->getChildComponent (i);
            if (later->isVisible() && liesOverAsTheirLook (*later) &&
                root.getLocalArea (parent, later->getBounds()).intersects (area))
                after.push_back (later);
        }
    }
    return after;
}

/** The root's `area` drawn without glyphs, and with `hidden` faded out when given. */
juce::Image pictureOfArea (juce::Component& root, juce::Rectangle<int> area,
                           const std::vector<juce::Component*>& hidden = {})
{
    std::vector<float> alphas;
    for (auto* c : hidden)
    {
        alphas.push_back (c->getAlpha());
        c->setAlpha (0.0f);
    }
    const auto picture = TextChecks::pictureOf (area, false,
                                                [&root, area] (juce::Graphics& g)
                                                {
                                                    g.setOrigin (-area.getPosition());
                                                    g.reduceClipRegion (area);
                                                    root.paintEntireComponent (g, true);
                                                });
    for (size_t i = 0; i < hidden.size(); ++i)
        hidden[i]->setAlpha (alphas[i]);
    return picture;
}

/** The sides of each glyph, a sixth of its height wide, in the root's coordinates within `shown`. */
std::vector<juce::Rectangle<int>> sidesOf (juce::Component& painter, juce::Component& root,
                                           const std::vector<TextChecks::InkedGlyph>& glyphs,
                                           juce::Rectangle<int> shown)
{
    std::vector<juce::Rectangle<int>> sides;
    for (const auto& glyph : glyphs)
    {
        const auto ink = root.getLocalArea (&painter, glyph.ink);
        const auto box =
            ink.expanded (ink.getHeight() / 6.0f, 0.0f).getSmallestIntegerContainer().getIntersection (shown);
        if (box.getWidth() > 1 && box.getHeight() > 1)
            sides.push_back (box);
    }
    return sides;
}
} // namespace

CrampedText::CrampedText (juce::Component& rootToCheck)
    : root (rootToCheck)
{
}

juce::String CrampedText::faultOf (juce::Component& painter, const std::vector<TextChecks::InkedGlyph>& glyphs)
{
    // An anti-aliased edge may brush a glyph's side by a pixel or two.
    constexpr int aFewPixels = 4;
    if (!painter.isEnabled() || glyphs.empty() || !showsAValue (painter))
        return {};
    auto shown = root.getLocalBounds();
    for (auto* view = painter.findParentComponentOfClass<juce::Viewport>(); view != nullptr && root.isParentOf (view);
         view = view->findParentComponentOfClass<juce::Viewport>())
        shown = shown.getIntersection (root.getLocalArea (view, view->getLocalBounds()));
    const auto sides = sidesOf (painter, root, glyphs, shown);
    if (sides.empty())
        return {};
    auto area = sides.front();
    for (const auto& side : sides)
        area = area.getUnion (side);
    const auto covers = drawnAfter (painter, root, area);
    if (covers.empty())
        return {};

    const auto withCovers = pictureOfArea (root, area), withoutCovers = pictureOfArea (root, area, covers);
    const PixelRows with (withCovers), without (withoutCovers);
    auto most = 0;
    for (const auto& side : sides)
    {
        auto changed = 0;
        for (int y = side.getY(); y < side.getBottom(); ++y)
            for (int x = side.getX(); x < side.getRight(); ++x)
                changed +=
                    apart (with.at (x - area.getX(), y - area.getY()), without.at (x - area.getX(), y - area.getY()))
                        ? 1
                        : 0;
        most = juce::jmax (most, changed);
    }
    if (most < aFewPixels)
        return {};
    return "text run into what is drawn over it (" + juce::String (most) + " pixels beside one letter)";
}
