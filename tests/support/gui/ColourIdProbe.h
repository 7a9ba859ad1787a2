#pragma once

#include "support/gui/FrameworkLook.h"

/** A look-and-feel that gives every program colour id, and the framework's rotary-slider colours,
    an opaque colour of its own, so a test can tell from a painted pixel or a label's colour which
    id a control asked for. A look of the framework's otherwise (FrameworkLook). */
class ColourIdProbe : public FrameworkLook<>
{
public:
    ColourIdProbe();

    /** The probe's colour for an id. */
    static juce::Colour colourOf (int colourId);

    /** The id whose probe colour this is, or 0 for a colour that is none of them. */
    static int idOf (juce::Colour colour);

    /** The ids that the probe colours. */
    static const juce::Array<int>& probedIds();
};
