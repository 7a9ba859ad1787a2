#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** A dial that shows one line of value text inside its ring, at a height its page shares out. */
class RingedValueDial
{
public:
    virtual ~RingedValueDial() = default;

    /** The size of the ring's outline, in pixels; none while the dial shows no ring or no single
        line of value in it. */
    virtual std::optional<float> valueRingSize() const = 0;

    /** The largest height, `height` at most, at which every value the dial can show fits its
        ring narrowed no further than a value may be (`Dial::narrowestValueScale`). */
    virtual float heightFittingEveryValue (float height) const = 0;

    /** Shows the value at `height` pixels until the dial is laid out again. */
    virtual void showValueAt (float height) = 0;
};

/** One value height for the dials of one ring size on a page, however the cards and rows holding
    them are cut: the eye takes rings of one size for one kind of control, and reads an uneven
    value among them as another. Rings a pixel apart, one after another, are one size. The height is the ring's share
   (`Dial::valueHeightIn`), lowered only as far as the longest value any of those dials can show needs to fit, so no
   value changes size as its knob turns; nor is it larger than a larger ring's. For a page to call once it has laid
   itself out; it reads only the dials that show. */
namespace DialValueHeights
{
void share (juce::Component& page);
} // namespace DialValueHeights
