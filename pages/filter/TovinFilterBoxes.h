#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The three boxes of a Tovin filter page and the controllers they send and show, taken from the
    family's table of controllers. `Box` is the family's box slider. */
template <typename Box, int cutoffController, int resonanceController, int morphController>
struct TovinFilterBoxes
{
    /** The box that shows a controller; null for any other controller. */
    Box* boxOf (int controller)
    {
        switch (controller)
        {
            case cutoffController:
                return &cutoff;
            case resonanceController:
                return &resonance;
            case morphController:
                return &morph;
            default:
                return nullptr;
        }
    }

    /** The controller a box sends; -1 for a slider that is none of the three. */
    int controllerOf (const juce::Slider* slider) const
    {
        if (slider == &cutoff)
            return cutoffController;
        if (slider == &resonance)
            return resonanceController;
        if (slider == &morph)
            return morphController;
        return -1;
    }

    /** Left to right, as the pages lay them out. */
    std::array<Box*, 3> inOrder() { return { &cutoff, &resonance, &morph }; }

    Box cutoff, resonance, morph;
};
