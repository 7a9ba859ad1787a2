#pragma once

// What the Wendra and Tovin synthesizer 2.0 live page tests do alike: drag a slider and click a
// button as a user does, and check tap tempo on the rig's driven clock.

#include "support/MessagePump.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/TovinWendraFrameRig.h"

#include <gtest/gtest.h>

namespace LivePageChecks
{
using TovinWendraFrameRig::Bytes;
using TovinWendraFrameRig::cc;
using TovinWendraFrameRig::ccMessage;

/** A user's drag: pressed, moved to `value`, released. */
inline void dragTo (juce::Slider& slider, double value)
{
    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    slider.mouseDown (mouseEventAt (slider, centre));
    slider.setValue (value, juce::sendNotificationSync);
    slider.mouseUp (mouseEventAt (slider, centre, {}, {}, true));
    pumpPendingMessages();
}

/** Taps `tap` after each gap on the rig's clock: two taps 500 ms apart give 120 BPM, 100 ms gives
    600 sent as 295, a gap over 1500 ms only restarts, and two taps in one millisecond do nothing. */
template <typename Rig>
void checkTapTempo (Rig& rig, juce::Button& tap)
{
    struct Case
    {
        const char* what;
        std::vector<double> gaps;
        std::vector<Bytes> expected;
    };
    const Case cases[] {
        { "500 ms gives 120", { 2000, 500 }, { cc (76, 40), cc (77, 0) } },
        { "a third tap 1600 ms later restarts", { 2000, 500, 1600 }, { cc (76, 40), cc (77, 0) } },
        { "100 ms gives 600, sent as 295", { 2000, 100 }, { cc (76, 127), cc (77, 64) } },
        { "2000 ms apart never", { 2000, 2000, 2000 }, {} },
        { "a zero interval is ignored", { 2000, 0 }, {} },
    };
    for (auto& c : cases)
    {
        rig.fromInstrument ({ ccMessage (76, 0), ccMessage (77, 0) }); // 40 BPM, so any tapped tempo is a change
        for (auto gap : c.gaps)
        {
            rig.clock().advance (gap);
            clickOn (tap);
        }
        EXPECT_EQ (rig.sent(), c.expected) << c.what;
    }
}
} // namespace LivePageChecks
