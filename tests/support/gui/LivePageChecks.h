#pragma once

// What the Wendra and Tovin synthesizer 2.0 live page tests do alike: drag a slider and click a
// button as a user does, check tap tempo on the rig's driven clock, LOOP's latch, and which view
// shows in each layout.

#include "pages/live/AnimationRows.h"
#include "support/MessagePump.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/GroupFrames.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinWendraFrameRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace LivePageChecks
{
using TovinWendraFrameRig::Bytes;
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
        { "500 ms gives 120", { 2000, 500 }, { ccBytes (76, 40), ccBytes (77, 0) } },
        { "a third tap 1600 ms later restarts", { 2000, 500, 1600 }, { ccBytes (76, 40), ccBytes (77, 0) } },
        { "100 ms gives 600, sent as 295", { 2000, 100 }, { ccBytes (76, 127), ccBytes (77, 64) } },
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
/** LOOP latches on a press and lets go on the next: a press sends 127, a release or leave while
    latched 0, and the button shows the latch, blinking once released. The frame hands the page's
    own CC 71 back while it goes out; that echo must not turn the latch. */
template <typename Rig>
void checkLoopLatch (Rig& rig, AnimationRows& rows)
{
    struct Case
    {
        const char* what;
        juce::Button::ButtonState state;
        std::vector<Bytes> expected;
        bool latched, blinking;
    };
    const Case cases[] {
        { "press latches", juce::Button::buttonDown, { ccBytes (71, 127) }, true, false },
        { "release", juce::Button::buttonOver, { ccBytes (71, 0) }, true, true },
        { "leave", juce::Button::buttonNormal, { ccBytes (71, 0) }, true, true },
        { "press unlatches", juce::Button::buttonDown, { ccBytes (71, 127) }, false, false },
        { "release after", juce::Button::buttonNormal, {}, false, false },
    };
    for (auto& c : cases)
    {
        rows.loop().setState (c.state);
        EXPECT_EQ (rig.sent(), c.expected) << c.what;
        EXPECT_EQ (rows.loop().getToggleState(), c.latched) << c.what;
        EXPECT_EQ (rows.isLoopActive(), c.latched) << c.what;
        EXPECT_EQ (rows.isBlinking(), c.blinking) << c.what;
    }
}

/** A live page's two views: the play view's controls (framed as one group), the keyboard, and
    what only the animation editor shows besides the rows' graph and steps. */
struct LiveViews
{
    juce::Component& page;
    AnimationRows& rows;
    std::function<void (bool editing)> setEditing;
    std::vector<juce::Component*> playControls;
    /** The group whose frame the play view shows, in the current layout. */
    std::function<juce::Rectangle<int>()> playGroup;
    juce::Component& keyboard;
    juce::Button& tap;
    std::vector<juce::Component*> editingOnly;
    std::vector<juce::Component*> neverShown;
};

/** The large layout shows the play controls or the animation editor over the keyboard; the small
    one has room for the editor or the keyboard only. Only the selected row's graph shows, and the
    transport row with its tap button stays framed in every view. */
inline void checkViewsInBothLayouts (const LiveViews& views)
{
    struct Case
    {
        bool small, editing;
        bool playControls, keyboard;
    };
    const Case cases[] {
        { false, false, true, true },
        { false, true, false, true },
        { true, false, false, true },
        { true, true, false, false },
    };
    for (auto& c : cases)
    {
        std::optional<SmallScreen> small;
        if (c.small)
            small.emplace();
        views.setEditing (c.editing);
        views.page.resized();
        const auto where = juce::String (c.small ? "small " : "large ") + (c.editing ? "editing" : "playing");
        for (auto* control : views.playControls)
            EXPECT_EQ (control->isVisible(), c.playControls) << where << " " << control->getName();
        EXPECT_EQ (frameShownOver (views.page, views.playGroup()), c.playControls) << where;
        EXPECT_EQ (views.keyboard.isVisible(), c.keyboard) << where;
        EXPECT_EQ (views.rows.graph (0).isVisible(), c.editing) << where;
        EXPECT_FALSE (views.rows.graph (1).isVisible()) << "only the selected row shows";
        EXPECT_EQ (views.rows.anim (3).isVisible(), c.editing) << where;
        EXPECT_EQ (frameShownOver (views.page, areaOf ({ &views.rows.anim (0), &views.rows.anim (3) })), c.editing)
            << where;
        for (auto* control : views.editingOnly)
            EXPECT_EQ (control->isVisible(), c.editing) << where << " " << control->getName();
        for (auto* control : views.neverShown)
            EXPECT_FALSE (control->isVisible()) << where << " " << control->getName();
        EXPECT_TRUE (views.tap.isVisible()) << "every view keeps the transport row";
        EXPECT_TRUE (frameShownOver (views.page, views.tap.getBounds())) << where;
    }
}
} // namespace LivePageChecks
