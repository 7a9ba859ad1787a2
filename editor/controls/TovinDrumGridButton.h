#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One step of the rhythm machine's pattern grid: dark when off, filled in the on colour when on,
    whatever the mouse does. A click toggles the step. */
class TovinDrumGridButton : public juce::Button
{
public:
    TovinDrumGridButton();

    /** The rows set full orange on an active row and half-transparent orange on an inactive one;
        an on step shows it over a dark base. */
    void setOnColour (juce::Colour colour);
    juce::Colour getOnColour() const { return onFill; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

    static constexpr juce::uint32 offFill = 0xff000000, onBase = 0xff1a1a1a, outline = 0xff202020;
    static constexpr juce::uint32 activeRowColour = 0xfff47b20, inactiveRowColour = 0x7ff47b20;

private:
    juce::Colour onFill { activeRowColour };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinDrumGridButton)
};
