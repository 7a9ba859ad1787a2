#pragma once

#include "app/layout/TovinAppLayoutHelper.h"

#include <optional>
#include <utility>
#include <vector>

/** While it lives, the layout singleton sees a main display under 501 pixels wide (its small
    layout); afterwards it reads the real desktop again. The singleton has no switch of its own. */
struct SmallScreen
{
    SmallScreen()
    {
        juce::Displays::Display display {};
        display.isMain = true;
        display.totalArea = display.userArea = { 0, 0, 480, 320 };
        display.scale = 1.0;
        TovinAppLayoutHelper::getInstance()->updateLayoutMode ({ display });
    }

    ~SmallScreen() { TovinAppLayoutHelper::getInstance()->updateLayoutMode(); }

    SmallScreen (const SmallScreen&) = delete;
    SmallScreen& operator= (const SmallScreen&) = delete;
};

/** The screens of common phones held in landscape, width by height, from the smallest. */
inline const std::vector<std::pair<int, int>>& phoneScreensInLandscape()
{
    static const std::vector<std::pair<int, int>> screens { { 568, 320 }, { 667, 375 }, { 736, 414 }, { 812, 375 },
                                                            { 844, 390 }, { 896, 414 }, { 926, 428 }, { 932, 430 } };
    return screens;
}

/** Runs `body` in the normal layout, then in the small one, telling it which; what the body builds
    goes before the layout goes back. */
template <typename Body>
void inEachLayout (Body&& body)
{
    for (const bool small : { false, true })
    {
        std::optional<SmallScreen> smallScreen;
        if (small)
            smallScreen.emplace();
        body (small);
    }
}
