#pragma once

#include "editor/controls/ShapedHit.h"

/** The four LEDs of the first Tovin synthesizer's live page, showing a 4-bit value on a round
    navy badge. */
class TovinPresetLeds : public ShapedHit<juce::Component>
{
public:
    TovinPresetLeds() = default;

    /** Bits 0 to 3 light the top, right, bottom and left LEDs; higher bits are ignored. */
    void setLedBits (int bits);
    int getLedBits() const { return ledBits; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 badgeColour = 0xff04283d, inkColour = 0xffffffff, rimColour = 0xff005586;

private:
    int ledBits = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinPresetLeds)
};
