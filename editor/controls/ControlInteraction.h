#pragma once

#include "editor/colours/AppColourIds.h"

/** What every value control of the editors does alike with the pointer: the hovered and changed
    state that picks its colours, the Alt reset and the click step. */
namespace ControlInteraction
{
/** The colour state of a value control. */
enum class Look
{
    normal,  // the pointer is elsewhere
    hovered, // the pointer is over the control
    changed  // the pointer is over the control and its value changed since the last press
};

/** Hovered follows the pointer; changed is raised by every value-change notice and cleared by
    enter, exit, press and release. A change notified after a press or release (they arrive
    asynchronously) therefore shows until the next pointer event. */
class PointerFlags
{
public:
    void enter()
    {
        hovered = true;
        changed = false;
    }

    void exit()
    {
        hovered = false;
        changed = false;
    }

    void pressOrRelease() { changed = false; }
    void valueChanged() { changed = true; }

    bool isHovered() const { return hovered; }
    bool hasChanged() const { return changed; }

    /** Changed counts only while the pointer is over the control. */
    Look look() const { return !hovered ? Look::normal : (changed ? Look::changed : Look::hovered); }

private:
    bool hovered = false, changed = false;
};

/** One thing (a colour id, a colour) per look. */
template <typename Thing>
struct ByLook
{
    Thing normal, hovered, changed;

    constexpr Thing of (Look look) const
    {
        return look == Look::normal ? normal : (look == Look::hovered ? hovered : changed);
    }
};

/** The program colour ids of a value control's body and of its value text. */
inline constexpr ByLook<int> bodyColourIds { AppColourIds::boxColourId, AppColourIds::boxOverColourId,
                                             AppColourIds::boxActiveColourId };
inline constexpr ByLook<int> valueTextColourIds { AppColourIds::boxTextColourId, AppColourIds::boxOverTextColourId,
                                                  AppColourIds::boxActiveTextColourId };

/** The control's own colour for the id when one is set on it, else its look-and-feel's (a
    program colour id that the look-and-feel lacks gives the id's default). */
juce::Colour controlColour (const juce::Component& control, int colourId);

/** The look-and-feel's colour for the id, whatever is set on the control itself. */
juce::Colour lookAndFeelColour (const juce::Component& control, int colourId);

/** True when the press asks for the control's reset value: Alt is held and the control and all
    its parents are enabled (the framework delivers presses to disabled controls too). */
bool wantsAltReset (const juce::Component& control, const juce::MouseEvent& press);

/** The click step of the controls whose halves step the value: when the value did not change
    since the press and the control is enabled, a release in `decrement` sets value - step and in
    `increment` value + step, kept inside the range, with an (asynchronous) notification.
    Returns whether it stepped. */
bool stepOnRelease (juce::Slider& slider, const PointerFlags& flags, juce::Point<int> releasePosition,
                    const juce::Path& decrement, const juce::Path& increment, double step);

/** A child label that only shows text: centred, transparent, not editable and letting every
    click through to the control. */
void setUpShowingLabel (juce::Label& label, juce::Colour textColour);

/** The framework's text of a number: no decimal point for whole numbers. */
inline juce::String numberText (double value) { return juce::String (value); }
} // namespace ControlInteraction
