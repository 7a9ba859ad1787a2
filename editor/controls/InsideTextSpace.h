#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** A control that draws a text inside a shape of its own (a value inside its dial's ring) names
    the space the text must keep to, so that a text too wide for it is found before a user sees
    it drawn across the shape. */
class InsideTextSpace
{
public:
    virtual ~InsideTextSpace() = default;

    /** The space, in this control's coordinates, for the text that `painter` (the control or one
        of its children) draws; none where the control keeps no space for it. */
    virtual std::optional<juce::Rectangle<float>> textSpaceFor (const juce::Component& painter) const = 0;

    /** The bounds of the shape round that space (a dial's ring), in this control's coordinates;
        none where the control keeps no space for the text. Shapes of one size read as one kind of
        control, so the texts in them read as one size. */
    virtual std::optional<juce::Rectangle<float>> shapeAround (const juce::Component& painter) const = 0;
};
