#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** Counts the paints of the area it lies over: a transparent child of `host` over `area` (all of
    the host unless given), which paints whenever a repaint of the host reaches that area. */
struct PaintCounter : juce::Component
{
    explicit PaintCounter (juce::Component& host, std::optional<juce::Rectangle<int>> area = {})
    {
        setInterceptsMouseClicks (false, false);
        host.addAndMakeVisible (*this);
        setBounds (area.value_or (host.getLocalBounds()));
    }

    void paint (juce::Graphics&) override { ++paints; }

    int64_t paints = 0;
};
