// The lane bar: its first lane choice arriving once the page listens, Notes only in Step Seq, the
// lane buttons and X, Loop and Hold reporting each press and release once through a real pointer,
// and the lane controls it hosts.

#include "sequencer/SequencerSelectionBar.h"
#include "support/MessagePump.h"
#include "support/gui/OnScreen.h"

#include <gtest/gtest.h>

namespace
{
// Each callback becomes one short text in arrival order, so a single comparison with a list checks
// order, arguments and count together, and a doubled or missing call fails it.
struct BarLog final : SequencerSelectionBar::Listener
{
    void showLane (int lane) override { calls.push_back ("show " + std::to_string (lane)); }
    void laneToggled (int lane, bool on) override
    {
        calls.push_back ("lane " + std::to_string (lane) + (on ? " on" : " off"));
    }
    void xButtonClicked (int lane) override { calls.push_back ("X " + std::to_string (lane)); }
    void loopChanged (bool pressed) override { calls.push_back (pressed ? "loop pressed" : "loop released"); }
    void holdChanged (bool pressed) override { calls.push_back (pressed ? "hold pressed" : "hold released"); }

    // Hands over the log and leaves it empty, so each expectation sees just what came since the
    // previous take; a bare take() drops what the setup caused.
    std::vector<std::string> take() { return std::exchange (calls, {}); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;
} // namespace

TEST (SequencerSelectionBar, ItsFirstChoiceArrivesOnceThePageListensAndNotesFollowStepSeq)
{
    SequencerSelectionBar bar (nullptr);
    BarLog log;
    bar.setListener (&log);
    EXPECT_TRUE (log.take().empty()) << "the first choice is told asynchronously";
    pumpPendingMessages();
    EXPECT_EQ (log.take(), Calls { "show 1" });
    EXPECT_FALSE (bar.getLaneBox().isItemEnabled (SequencerSelectionBar::notesId));

    bar.setSequencerMode (1);
    EXPECT_TRUE (log.take().empty());
    pumpPendingMessages();
    EXPECT_EQ (log.take(), Calls { "show 0" });
    EXPECT_TRUE (bar.getLaneBox().isItemEnabled (SequencerSelectionBar::notesId));

    // Item ids are the lane number plus one, so id 4 is lane 3. The single "show 3" expected below
    // also proves that the return to Realtime adds no call of its own.
    bar.getLaneBox().setSelectedId (4, juce::sendNotificationSync);
    bar.setSequencerMode (0);
    pumpPendingMessages();
    EXPECT_EQ (log.take(), Calls { "show 3" }) << "Realtime leaves an animation lane chosen";

    // Entering Step Seq chooses Notes, which Realtime disables, so the way back must move the
    // choice to lane 1. No pump runs in between, hence the check of the last call alone.
    bar.setSequencerMode (1);
    bar.setSequencerMode (0);
    pumpPendingMessages();
    EXPECT_EQ (bar.getSelectedLane(), 1);
    EXPECT_EQ (log.take().back(), "show 1");
    EXPECT_FALSE (bar.getLaneBox().isItemEnabled (SequencerSelectionBar::notesId));
}

TEST (SequencerSelectionBar, LaneButtonsAndXReportTheirLane)
{
    SequencerSelectionBar bar (nullptr);
    BarLog log;
    bar.setListener (&log);
    pumpPendingMessages();
    log.take();

    // Lane 2 appears twice to show that a click toggles: on, then off. triggerClick() is
    // asynchronous in JUCE, so nothing is logged until the pump below.
    for (auto* button : { &bar.getLaneButton (2), &bar.getLaneButton (2), &bar.getLaneButton (0) })
        button->triggerClick();
    // The silent choice keeps a "show 4" out of the log. Id 5 is lane 4, which X then reports.
    bar.getLaneBox().setSelectedId (5, juce::dontSendNotification);
    bar.getXButton().triggerClick();
    pumpPendingMessages();
    EXPECT_EQ (log.take(), (Calls { "lane 2 on", "lane 2 off", "lane 0 on", "X 4" }));

    bar.showLaneWord (0x12);
    std::vector<bool> on;
    for (int lane = 0; lane < SequencerSelectionBar::numLanes; ++lane)
        on.push_back (bar.getLaneButton (lane).getToggleState());
    // 0x12 has bits 4 and 1 set. Bit 4 set means the note lane is on, while a set bit lane - 1
    // means that animation lane is off, so lane 2 alone is off.
    EXPECT_EQ (on, (std::vector<bool> { true, true, false, true, true }));
    EXPECT_TRUE (log.take().empty()) << "the lane word is shown silently";
}

TEST (SequencerSelectionBar, LoopAndHoldReportEachPressAndReleaseOnce)
{
    SequencerSelectionBar bar (nullptr);
    bar.setSize (1080, 162);
    BarLog log;
    bar.setListener (&log);
    OnScreen screen (bar);
    pumpPendingMessages();
    log.take();

    for (auto* button : { &bar.getLoopButton(), &bar.getHoldButton() })
    {
        const auto centre = button->getBounds().getCentre();
        screen.hover (centre);
        screen.press (centre);
        // These small moves while the button is held must not log a second press, nor may the
        // hover after the release log anything.
        screen.dragTo (centre + juce::Point<int> (3, 2));
        screen.dragTo (centre - juce::Point<int> (2, 1));
        screen.release (centre);
        screen.hover (centre + juce::Point<int> (1, 1));
    }

    EXPECT_EQ (log.take(), (Calls { "loop pressed", "loop released", "hold pressed", "hold released" }));
}

TEST (SequencerSelectionBar, HostsOneLaneControlAtATime)
{
    SequencerSelectionBar bar (nullptr);
    bar.setSize (1080, 162);
    // Both live on the test's stack, so the bar may host them as children but must not delete
    // them.
    juce::Component first, second;

    bar.setLaneControl (&first);
    EXPECT_EQ (first.getParentComponent(), &bar);
    // The start values are the opposite of the expected ones, so a call that wrote nothing would
    // fail both checks.
    bool takesClicks = true, childrenTakeClicks = false;
    first.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks) << "clicks on its ground pass to what lies below";
    EXPECT_TRUE (childrenTakeClicks);
    bar.setLaneControl (&second);
    EXPECT_EQ (first.getParentComponent(), nullptr);
    EXPECT_EQ (second.getParentComponent(), &bar);
    EXPECT_FALSE (second.getBounds().isEmpty()) << "the control fills what the blocks leave";

    bar.setLaneControl (nullptr);
    EXPECT_EQ (second.getParentComponent(), nullptr);
    EXPECT_EQ (bar.getLaneControl(), nullptr);
}
