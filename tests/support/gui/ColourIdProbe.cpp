/*
 * Derives a colour from an id's place in one shared list, and finds the id again by recomputing
 * those colours until one matches.
 */
#include "ColourIdProbe.h"

#include "editor/colours/AppColourIds.h"

ColourIdProbe::ColourIdProbe()
{
    for (auto colourId : probedIds())
        setColour (colourId, colourOf (colourId));
}

const juce::Array<int>& ColourIdProbe::probedIds()
{
    // Built once, on first use, so positions and the colours derived from them stay the same
    // throughout the run.
    static const juce::Array<int> ids = []
    {
        auto all = AppColourIds::allIds();
        all.addArray ({ juce::Slider::rotarySliderOutlineColourId, juce::Slider::rotarySliderFillColourId,
                        juce::Slider::thumbColourId });
        return all;
    }();

    return ids;
}

juce::Colour ColourIdProbe::colourOf (int colourId)
{
    // Spread over red and green by list position; blue marks the probe.
    const auto position = probedIds().indexOf (colourId);
    jassert (position >= 0);
    // Position 3 gives red 12 and green 243; the bytes wrap at position 64, so colours are
    // distinct for at most 64 ids.
    return juce::Colour ((juce::uint8) (4 * position), (juce::uint8) (255 - 4 * position), (juce::uint8) 0x5a);
}

int ColourIdProbe::idOf (juce::Colour colour)
{
    for (auto colourId : probedIds())
        if (colourOf (colourId) == colour)
            return colourId;

    return 0;
}
