#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The round picture toggle of the first Tovin synthesizer's oscillator and LFO pages: the picture
    as a stencil inside a ring, in fixed navy and white colours, optionally upside down. */
class TovinCircleImageButton : public juce::Button
{
public:
    explicit TovinCircleImageButton (const juce::Image& picture);

    /** Draws the picture mirrored top to bottom. */
    void setFlipped (bool shouldBeFlipped);
    bool isFlipped() const { return flipped; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

    /** Background and ink (ring and picture) by state: off, off under the mouse, off pressed
        (the over background with the off ink), and on in every other state. */
    struct Look
    {
        juce::uint32 background, ink;
    };
    static constexpr Look offLook { 0xff04283d, 0xffffffff }, offOverLook { 0xff001c2d, 0xffffffff },
        offDownLook { 0xff001c2d, 0xffffffff }, onLook { 0xffffffff, 0xff04283d };
    static constexpr juce::uint32 outlineColour = 0xff005586;
    static constexpr float ringThickness = 2.0f;

private:
    juce::Image picture;
    bool flipped = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinCircleImageButton)
};
