#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <optional>
#include <tuple>

/** What the page draws over a text after the component that paints it. A see-through cover (a
    part of the page dimmed while it is out of use) shows the text changed as it changes every
    colour under it; one that lets a fifth or less through (a banner dimming the page under its
    message) hides it, as an opaque one does. Each colour channel under the covers maps to
    `below + (overWhite - below) * channel` as shown, where `below` is what the covers make of
    black: read per pixel from everything drawn after the painter, drawn once over white and once
    over black. */
class Veil
{
public:
    Veil (juce::Rectangle<int> area, juce::Image overWhite, juce::Image overBlack);

    /** `colour` (its alpha kept) as it shows under the covers at `pixel`, in the root's
        coordinates; unchanged outside the covers' area, and transparent where they hide it. */
    juce::Colour seen (juce::Colour colour, juce::Point<int> pixel) const;

private:
    juce::Rectangle<int> area;
    juce::Image overWhite, overBlack;
};

/** The veils over the texts of a page, found once per painter. */
class Veils
{
public:
    explicit Veils (juce::Component& root);

    /** The veil over `area` (in the root's coordinates) of what `painter` draws, or null where
        nothing is drawn after it there. */
    const Veil* over (juce::Component& painter, juce::Rectangle<int> area);

private:
    juce::Component& root;
    std::map<std::tuple<const juce::Component*, int, int, int, int>, std::optional<Veil>> found;
};
