#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

/** Keeps what a musician finds their way by in view as a page scrolls under the view: the strip
    along the page's top (its patch bar, and the page switches it holds) stays at the view's top as
    the page scrolls down, and the column at the page's left (the patch's name and number in the
    strip, or a column of page switches that runs down the page) stays at the view's left as it
    scrolls sideways, so every part of the page can be reached with them in view. Every child of the
    page that lies wholly inside the strip or the column moves with the view, in front of the rest,
    over a ground the page paints as at its home: the column's in front of the strip's. The masks
    that round the corners of the column's boxes at home (`WendraRoundRectangleMask`, which reach
    past the column and stay) are drawn again over the column where it lies now, so it draws whole
    at every place. The page lays them out as ever; a child the page moves is taken at its new
    place. */
class KeptHeaderStrip : private juce::ComponentListener, private juce::AsyncUpdater
{
public:
    KeptHeaderStrip();
    ~KeptHeaderStrip() override;

    /** The page, its strip's height and its column (from the page's top-left), in the page's
        coordinates; a column that lies within the strip stays at the top with it. */
    void keep (juce::Component* page, int stripHeight, juce::Rectangle<int> column = {});
    /** The view's top-left, in the page's coordinates. */
    void follow (juce::Point<int> viewTopLeft);

    /** How far the strip lies below its place now (y) and the column right of its place (x). */
    juce::Point<int> getOffset() const noexcept { return offset; }

private:
    class Ground;
    class Cover;

    void apply();
    void coverColumn (const std::vector<juce::Component*>& columnParts);
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void handleAsyncUpdate() override;
    void forget();

    struct Part
    {
        juce::Component::SafePointer<juce::Component> component;
        juce::Point<int> home, placed;
    };

    juce::Component::SafePointer<juce::Component> page;
    std::unique_ptr<Ground> stripGround, columnGround;
    std::unique_ptr<Cover> columnCover;
    std::map<juce::Component*, Part> parts;
    juce::Rectangle<int> column;
    int height = 0;
    juce::Point<int> viewTopLeft, offset;
    bool moving = false;
};
