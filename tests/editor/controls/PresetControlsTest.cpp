// The Tovin preset LEDs and preset buttons, and the rhythm machine's grid steps.

#include "editor/controls/TovinDrumGridButton.h"
#include "editor/controls/TovinPresetButton.h"
#include "editor/controls/TovinPresetLeds.h"
#include "support/gui/Pictures.h"
#include "tests/editor/controls/ButtonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Which of the four dots (top, right, bottom, left) are filled: the dot's centre has the ink of a
    filled dot and the seat's background of an outlined one. */
std::array<bool, 4> litDots (const juce::Image& picture, juce::Point<int> centre, int reach, juce::Colour ink)
{
    const juce::Point<int> dots[] = { centre.translated (0, -reach), centre.translated (reach, 0),
                                      centre.translated (0, reach), centre.translated (-reach, 0) };
    std::array<bool, 4> lit {};

    for (size_t i = 0; i < 4; ++i)
        lit[i] = picture.getPixelAt (dots[i].x, dots[i].y) == ink;

    return lit;
}

using Dots = std::array<bool, 4>;
} // namespace

TEST (PresetControls, LedsShowTheLowFourBitsClockwiseFromTheTop)
{
    struct Case
    {
        int bits;
        Dots lit;
    };

    const Case cases[] = {
        { 0, { false, false, false, false } },    { 15, { true, true, true, true } },
        { 1, { true, false, false, false } },     { 2, { false, true, false, false } },
        { 4, { false, false, true, false } },     { 8, { false, false, false, true } },
        { 5, { true, false, true, false } },      { 16 + 5, { true, false, true, false } },
        { 0xf0, { false, false, false, false } },
    };

    // 100 x 100: dots 15 pixels wide, a quarter of the height from the centre.
    TovinPresetLeds leds;
    leds.setSize (100, 100);
    const auto ink = juce::Colour (TovinPresetLeds::inkColour);

    for (const auto& c : cases)
    {
        leds.setLedBits (c.bits);
        EXPECT_EQ (litDots (snapshotOf (leds), { 50, 50 }, 25, ink), c.lit) << c.bits;
    }

    // The badge is round: only its ellipse takes clicks.
    EXPECT_TRUE (leds.hitTest (50, 2));
    EXPECT_FALSE (leds.hitTest (4, 4));
}

TEST (PresetControls, PresetButtonLightsTheNumbersLowBits)
{
    struct Case
    {
        int number;
        Dots lit;
    };

    const Case cases[] = { { 5, { true, false, true, false } },
                           { 16, { false, false, false, false } },
                           { 10, { false, true, false, true } },
                           { 31, { true, true, true, true } } };

    // 140 x 140: a ring of diameter 42 round the centre, dots 14 pixels wide on it.
    for (const auto& c : cases)
    {
        TovinPresetButton button (c.number, "Pad");
        button.setSize (140, 140);
        EXPECT_EQ (litDots (snapshotOf (button), { 70, 70 }, 21, juce::Colour (TovinPresetButton::offLook.ink)), c.lit)
            << c.number;
    }
}

TEST (PresetControls, PresetButtonTextShowsTheNameOnlyWhenAsked)
{
    TovinPresetButton button (7, "Lead");
    button.setSize (140, 140);
    EXPECT_EQ (button.getNumberLabel().getText(), "7");
    EXPECT_EQ (button.getCaptionLabel().getText(), "Lead");

    // The pointer dot sits right of the LEDs, at 0.8 of the width.
    const auto ink = juce::Colour (TovinPresetButton::offLook.ink);
    const auto dotRight = [&button, ink]
    {
        const auto picture = snapshotOf (button);
        return std::make_pair (picture.getPixelAt (112, 70) == ink, picture.getPixelAt (28, 70) == ink);
    };
    EXPECT_EQ (dotRight(), std::make_pair (true, false));

    // The dot moves at once; the text waits for the next name or number.
    button.setShowName (true);
    EXPECT_TRUE (button.isShowingName());
    EXPECT_EQ (dotRight(), std::make_pair (false, true));
    EXPECT_EQ (button.getNumberLabel().getText(), "7");

    button.setPresetNumberAndCaption (3, "Bass");
    EXPECT_EQ (button.getNumberLabel().getText(), "BANK 1 - 3") << "the name until one is set";
    EXPECT_EQ (button.getCaptionLabel().getText(), "Bass");

    button.setPresetName ("PADS");
    EXPECT_EQ (button.getNumberLabel().getText(), "PADS - 3");

    button.setShowName (false);
    button.setPresetName ("KEYS");
    EXPECT_EQ (button.getNumberLabel().getText(), "3");
    button.setShowName (true);
    button.setPresetNumberAndCaption (4, "Keys");
    EXPECT_EQ (button.getNumberLabel().getText(), "KEYS - 4");
}

TEST (PresetControls, CompactPresetButtonHasAShorterTopRowAndAWhiteOnLook)
{
    TovinPresetButton button (2, "Pad");
    button.setSize (140, 140);
    button.setToggleState (true, juce::dontSendNotification);

    // Rows of 20 pixels: the number takes two, the caption the sixth and seventh, ending at the edge.
    EXPECT_EQ (button.getNumberLabel().getBounds(), juce::Rectangle<int> (0, 0, 140, 40));
    EXPECT_EQ (button.getCaptionLabel().getBounds(), juce::Rectangle<int> (0, 100, 140, 40));
    EXPECT_EQ (snapshotOf (button).getPixelAt (10, 70), juce::Colour (TovinPresetButton::onLook.background));

    button.setCompactLayout (true);
    EXPECT_TRUE (button.isCompactLayout());
    EXPECT_EQ (button.getNumberLabel().getBounds(), juce::Rectangle<int> (0, 0, 140, 30));
    EXPECT_EQ (snapshotOf (button).getPixelAt (10, 70), juce::Colour (TovinPresetButton::compactOnLook.background));
    EXPECT_EQ (button.getNumberLabel().findColour (juce::Label::textColourId),
               juce::Colour (TovinPresetButton::compactOnLook.ink));
}

TEST (PresetControls, GridStepsShowTheRowColourOverADarkBase)
{
    struct Case
    {
        const char* name;
        bool on;
        juce::uint32 onColour;
        juce::Colour inside;
    };

    const auto base = juce::Colour (TovinDrumGridButton::onBase);
    const Case cases[] = {
        { "off", false, TovinDrumGridButton::activeRowColour, juce::Colour (TovinDrumGridButton::offFill) },
        { "on, active row", true, TovinDrumGridButton::activeRowColour,
          juce::Colour (TovinDrumGridButton::activeRowColour) },
        { "on, inactive row", true, TovinDrumGridButton::inactiveRowColour,
          base.overlaidWith (juce::Colour (TovinDrumGridButton::inactiveRowColour)) },
        { "off, inactive row", false, TovinDrumGridButton::inactiveRowColour,
          juce::Colour (TovinDrumGridButton::offFill) },
    };

    for (const auto& c : cases)
    {
        TovinDrumGridButton step;
        step.setSize (30, 40);
        step.setOnColour (juce::Colour (c.onColour));

        // The mouse changes nothing.
        for (const auto& state : { ButtonState { c.on, false, false }, ButtonState { c.on, true, false },
                                   ButtonState { c.on, true, true } })
        {
            const auto picture = paintedIn (step, state);
            EXPECT_TRUE (coloursClose (picture.getPixelAt (15, 20), c.inside)) << c.name << ", " << describe (state);
            EXPECT_EQ (picture.getPixelAt (0, 20), juce::Colour (TovinDrumGridButton::outline)) << c.name;
        }
    }

    TovinDrumGridButton step;
    EXPECT_TRUE (step.getClickingTogglesState());
}
