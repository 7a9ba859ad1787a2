// The live-page sliders: the two-parameter performance control, the pitch-bend strip and the
// pulse-width control.

#include "editor/controls/TovinLivePageSlider.h"
#include "editor/controls/TovinPWSlider.h"
#include "editor/controls/TovinPitchBendSlider.h"
#include "support/gui/ControlGestures.h"

#include <gtest/gtest.h>

namespace
{
using ControlInteraction::Look;

// A slider with a counter listening to it. The slider is declared first because members are built
// in order and the counter is constructed from it.
struct LivePage
{
    LivePage()
    {
        slider.setRange (0.0, 127.0, 1.0);
        slider.setBounds (0, 0, 120, 100);
    }

    TovinLivePageSlider slider { "Cutoff", "Reso", {}, {} };
    NoticeCounter page { slider };
};
} // namespace

// Each pair keeps its own value and name, and the mode chooses which pair the slider's value and
// its two labels show. The test goes from primary to alternate and back, writing to the hidden
// pair in between.
TEST (TovinLivePageSlider, EditsOnePairAndKeepsTheOther)
{
    LivePage live;
    auto& slider = live.slider;
    // Both values are set in primary mode, so 40 shows and 90 stays stored until the mode
    // switches.
    slider.setPrimaryValue (40.0);
    slider.setAlternateValue (90.0);
    EXPECT_EQ (slider.getValue(), 40.0);
    EXPECT_EQ (slider.getValueLabel().getText(), "40");

    slider.setAlternateMode (true);
    EXPECT_EQ (slider.getValue(), 90.0);
    EXPECT_EQ (slider.getNameLabel().getText(), "Reso");
    EXPECT_EQ (slider.getValueLabel().getText(), "90");

    // In alternate mode the primary value is stored, the slider stays on the alternate one.
    slider.setPrimaryValue (12.0);
    EXPECT_EQ (slider.getPrimaryValue(), 12.0);
    EXPECT_EQ (slider.getValue(), 90.0);
    EXPECT_EQ (slider.getValueLabel().getText(), "90");
    // A name set for the hidden pair waits as its value does: "Drive" appears only after the
    // switch back to primary.
    slider.setPrimaryName ("Drive");
    EXPECT_EQ (slider.getNameLabel().getText(), "Reso");

    // The user's change goes to the pair being edited.
    ControlGestures::drag (slider, { 60.0f, 50.0f }, { 60.0f, 20.0f });
    // The drag goes up 30 pixels, so the value must rise from 90. Only the direction is checked,
    // not the amount per pixel.
    EXPECT_GT (slider.getAlternateValue(), 90.0);
    EXPECT_EQ (slider.getPrimaryValue(), 12.0);
    EXPECT_EQ (live.page.values.back(), slider.getAlternateValue());

    // Counted after the drag, so that the comparison below covers the mode switch alone.
    const auto notices = live.page.count();
    slider.setAlternateMode (false);
    // A notice sent through the message queue would not be counted yet, and the check would pass
    // too early without this.
    pumpPendingMessages();
    EXPECT_EQ (slider.getValue(), 12.0);
    EXPECT_EQ (slider.getNameLabel().getText(), "Drive");
    EXPECT_EQ (live.page.count(), notices) << "switching pairs and page values are not echoed";
    EXPECT_FALSE (slider.getPointerFlags().hasChanged());
}

// The events are sent one by one because the changed look has to be read while the button is still
// down.
TEST (TovinLivePageSlider, ShowsChangesDuringADragAndHoverAfterIt)
{
    LivePage live;
    auto& slider = live.slider;
    slider.mouseEnter (mouseEventAt (slider, { 60.0f, 50.0f }));
    slider.mouseDown (mouseEventAt (slider, { 60.0f, 50.0f }));
    slider.mouseDrag (mouseEventAt (slider, { 60.0f, 30.0f }, {}, {}, true));
    EXPECT_EQ (slider.getPointerFlags().look(), Look::changed);

    // The release point is still inside the 120 x 100 slider, so the look falls back to hovered
    // and not to normal.
    slider.mouseUp (mouseEventAt (slider, { 60.0f, 30.0f }, {}, {}, true));
    EXPECT_EQ (slider.getPointerFlags().look(), Look::hovered);
}

TEST (TovinPitchBendSlider, SpringsBackToZeroOnRelease)
{
    TovinPitchBendSlider bend;
    bend.setRange (-8192.0, 8191.0, 1.0);
    bend.setBounds (0, 0, 30, 120);
    NoticeCounter page (bend);

    ControlGestures::drag (bend, { 15.0f, 60.0f }, { 15.0f, 10.0f });
    EXPECT_EQ (bend.getValue(), 0.0);
    // Stops the test here if there are fewer notices, because the index count - 2 below would
    // otherwise fall before the start of the list.
    ASSERT_GE (page.count(), 2);
    EXPECT_GT (page.values[(size_t) page.count() - 2], 0.0);
    EXPECT_EQ (page.values.back(), 0.0);

    // Released at 0: no notice.
    const auto notices = page.count();
    // A release with no press before it, while the value already rests at 0.
    bend.mouseUp (mouseEventAt (bend, { 15.0f, 60.0f }));
    pumpPendingMessages();
    EXPECT_EQ (page.count(), notices);
}

TEST (TovinPWSlider, PulseWidensFromNothingToHalfThePeriod)
{
    TovinPWSlider pulse;
    pulse.setRange (77.0, 127.0, 1.0);
    pulse.setBounds (0, 0, 200, 100);

    // The period is 30 wide (0.3 of the height), starting at 100 - 15; high between 37 and 63.
    struct Case
    {
        double value;
        float fall;
    };

    // The fall moves linearly from 85 to 100. At 102 it is (102 - 77) / 50 = 0.5 of the 15 pixels
    // that make half a period, so 85 + 7.5 = 92.5.
    for (const auto& c : { Case { 77, 85.0f }, Case { 102, 92.5f }, Case { 127, 100.0f } })
    {
        pulse.setValue (c.value, juce::dontSendNotification);
        const auto shape = pulse.pulseShape();
        juce::Path::Iterator points (shape);
        std::vector<juce::Point<float>> corners;

        while (points.next())
            corners.emplace_back (points.x1, points.y1);

        const std::vector<juce::Point<float>> expected {
            { 85, 63 }, { 85, 37 }, { c.fall, 37 }, { c.fall, 63 }, { 115, 63 }
        };
        // Five points also mean an open path, since a closing element would be read as a sixth.
        ASSERT_EQ (corners.size(), expected.size());

        for (size_t i = 0; i < corners.size(); ++i)
            EXPECT_LT (corners[i].getDistanceFrom (expected[i]), 0.001f) << c.value << ", corner " << i;
    }

    // Not clamped: below the range's bottom the fall lies left of the rise.
    pulse.setRange (0.0, 127.0, 1.0);
    // On the line through the cases above, 67 gives (67 - 77) / 50 x 15 = -3, a fall at 82. The
    // width is thus counted from 77 even though the range now starts at 0.
    pulse.setValue (67.0, juce::dontSendNotification);
    EXPECT_LT (pulse.pulseShape().getBounds().getX(), 85.0f);
}
