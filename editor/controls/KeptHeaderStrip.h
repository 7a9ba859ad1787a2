#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** Keeps the strip along the top of a page (its patch bar and the page switches it holds) at the
    top of the view as the page scrolls under it: every child of the page that lies wholly inside
    the strip moves down by as far as the view has scrolled, in front of the rest, over a ground
    the page paints as at its top. The page lays them out as ever; a child the page moves is taken
    at its new place. */
class KeptHeaderStrip : private juce::ComponentListener, private juce::AsyncUpdater
{
public:
    KeptHeaderStrip();
    ~KeptHeaderStrip() override;

    /** The page and its strip's height, in the page's coordinates (0: no strip). */
    void keep (juce::Component* page, int stripHeight);
    /** The view's top, in the page's coordinates. */
    void follow (int viewTop);

    /** How far the strip lies below its place now. */
    int getOffset() const noexcept { return offset; }

private:
    class Ground;

    void apply();
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void handleAsyncUpdate() override;
    void forget();

    struct Part
    {
        juce::Component::SafePointer<juce::Component> component;
        juce::Point<int> home, placed;
    };

    juce::Component::SafePointer<juce::Component> page;
    std::unique_ptr<Ground> ground;
    std::map<juce::Component*, Part> parts;
    int height = 0, viewTop = 0, offset = 0;
    bool moving = false;
};
