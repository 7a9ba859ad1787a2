#pragma once

#include "editor/controls/WendraRoundRectangleMask.h"
#include "support/gui/SmallScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

/** Whether a shown group frame of `page` lies over `area`, the cells of a group (each edge within
    the pixel that rounding each cell on its own may add). */
inline bool frameShownOver (juce::Component& page, juce::Rectangle<int> area)
{
    const auto near = [] (int a, int b) { return std::abs (a - b) <= 1; };
    for (auto* child : page.getChildren())
    {
        const auto frame = child->getBounds();
        if (dynamic_cast<WendraRoundRectangleMask*> (child) != nullptr && child->isVisible() &&
            near (frame.getX(), area.getX()) && near (frame.getY(), area.getY()) &&
            near (frame.getRight(), area.getRight()) && near (frame.getBottom(), area.getBottom()))
            return true;
    }
    return false;
}

/** The smallest area holding every one of `components`. */
inline juce::Rectangle<int> areaOf (std::initializer_list<juce::Component*> components)
{
    juce::Rectangle<int> area;
    for (auto* component : components)
        area = area.isEmpty() ? component->getBounds() : area.getUnion (component->getBounds());
    return area;
}

/** Which controls of a page belong in a group frame: every one, or those a frame lies over. */
enum class Framed
{
    everyControl,
    controlsUnderAFrame
};

/** The shown buttons and sliders of `page` (of those `framed` names) that do not lie wholly inside
    one of its shown group frames, each as "name at x y w h". A control that reaches a pixel past
    its frame shows a line of its edge beside the frame's rounded end. */
inline std::vector<juce::String> controlsOutsideEveryFrame (juce::Component& page, Framed framed)
{
    std::vector<juce::Rectangle<int>> frames;
    for (auto* child : page.getChildren())
        if (child->isVisible() && dynamic_cast<WendraRoundRectangleMask*> (child) != nullptr)
            frames.push_back (child->getBounds());

    std::vector<juce::String> outside;
    for (auto* child : page.getChildren())
    {
        const auto isControl =
            dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::Slider*> (child) != nullptr;
        const auto bounds = child->getBounds();
        const auto underAFrame =
            std::any_of (frames.begin(), frames.end(), [bounds] (auto frame) { return frame.intersects (bounds); });
        if (child->isVisible() && isControl && !bounds.isEmpty() && (framed == Framed::everyControl || underAFrame) &&
            std::none_of (frames.begin(), frames.end(), [bounds] (auto frame) { return frame.contains (bounds); }))
            outside.push_back (child->getName() + " at " + bounds.toString());
    }
    return outside;
}

/** In both views (`setEditing` false, then true) of a live page and at the page's sizes in the
    windows from 1920 x 1080 down to a laptop's 1227 x 690 and on small screens in both
    orientations, fails for each control (of those `framed` names) outside every frame. */
inline void expectEachControlInAFrameAtEveryWindowSize (juce::Component& page, Framed framed,
                                                        const std::function<void (bool)>& setEditing)
{
    for (const auto& [width, height, small] : { std::tuple { 1908, 1068, false },
                                                { 1428, 798, false },
                                                { 1241, 693, false },
                                                { 1215, 678, false },
                                                { 800, 451, true },
                                                { 390, 700, true } })
    {
        std::optional<SmallScreen> smallScreen;
        if (small)
            smallScreen.emplace();
        for (bool editing : { false, true })
        {
            setEditing (editing);
            page.setBounds (0, 0, width, height);
            for (const auto& control : controlsOutsideEveryFrame (page, framed))
                ADD_FAILURE() << width << " x " << height << (editing ? ", animation rows: " : ", controls: ")
                              << control;
        }
    }
}
