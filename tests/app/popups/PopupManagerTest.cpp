// The popup overlay and the popup base: placement and cascade, the overlay's visibility, the
// links between popups and listeners, closing by Return and by the veil, dragging and shrinking,
// and which window's overlay a popup lands on.

#include "PopupTestSupport.h"

#include <gtest/gtest.h>

using namespace popup_test;

namespace
{
const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
} // namespace

TEST (PopupPlacement, EqualPopupsCascadeByTwentyPixelsAndOthersStayCentred)
{
    EditorStandIn editor;
    auto* first = new TestPopup (&editor.page);
    auto* second = new TestPopup (&editor.page);
    auto* third = new TestPopup (&editor.page);
    auto* smaller = new TestPopup (&editor.page, true, { 300, 200 });

    // The default overlay measures 1440 x 810, so the centred place is (1440 - 512) / 2 = 464 and
    // (810 - 384) / 2 = 213. The third popup would meet the first there and the second 20 pixels
    // on, so it ends at 40.
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (464, 213, 512, 384));
    EXPECT_EQ (second->getBounds(), first->getBounds().translated (20, 20));
    EXPECT_EQ (third->getBounds(), first->getBounds().translated (40, 40));
    // Overlapping but of another size: not shifted.
    EXPECT_EQ (smaller->getBounds(), juce::Rectangle<int> (570, 305, 300, 200));
    EXPECT_EQ (editor.overlay.getNumPopups(), 4);
}

TEST (PopupPlacement, CascadeEndsWhereAShiftNoLongerMovesThePopup)
{
    // Popups that fill the overlay, and equal popups piled into the lower right corner, would shift
    // for ever as the cascade is first described; they stay where the last shift left them.
    struct Case
    {
        const char* what;
        int overlayWidth, overlayHeight, count;
        juce::Rectangle<int> last;
    };

    // In an overlay of the popup's own size there is no room to move, so all three stay at 0, 0.
    // In 600 x 450 the first popup is centred at 44, 33 and the furthest place is 600 - 512 = 88,
    // 450 - 384 = 66. Steps of 20 reach that corner well before the eighth popup, and the later
    // ones must stack there instead of looping.
    for (const auto& c : { Case { "filling the overlay", 512, 384, 3, { 0, 0, 512, 384 } },
                           Case { "piled into the corner", 600, 450, 8, { 88, 66, 512, 384 } } })
    {
        SCOPED_TRACE (c.what);
        EditorStandIn editor (c.overlayWidth, c.overlayHeight);

        QVT_Popup* last = nullptr;
        for (int i = 0; i < c.count; ++i)
            last = new TestPopup (&editor.page);

        EXPECT_EQ (last->getBounds(), c.last);
        EXPECT_EQ (editor.overlay.getNumPopups(), c.count);
    }
}

TEST (PopupPlacement, PopupTakesAtMostTheOverlaysSizeAndLaysOutItsLogoAndContent)
{
    EditorStandIn editor;
    ScopedGlobalLookAndFeel lookAndFeel;
    auto* popup = new TestPopup (&editor.page);
    snapshotOf (editor); // painting lays the popups out

    // The logo's box is a third of the popup in each direction, 170 x 128, centred across and
    // starting at 64, half its own height. The content begins 10 below it, at 64 + 128 + 10 = 202,
    // and keeps 10 free at the sides and the bottom: 384 - 10 - 202 = 172.
    EXPECT_EQ (popup->getLogo().getBounds(), juce::Rectangle<int> (171, 64, 170, 128));
    EXPECT_EQ (popup->laidOutIn, juce::Rectangle<int> (10, 202, 492, 172));

    EditorStandIn small (400, 300);
    auto* squeezed = new TestPopup (&small.page);
    EXPECT_EQ (squeezed->getBounds(), juce::Rectangle<int> (0, 0, 400, 300));
}

TEST (PopupPlacement, ALogoMovedToTheTopAtHalfSizeLeavesMoreRoomForTheContent)
{
    // As a taller settings panel places it.
    struct TallPopup : QVT_Popup
    {
        explicit TallPopup (juce::Component* opener)
            : QVT_Popup (opener, 1, true)
        {
            setLogoPlacement (0, 0.5);
            // One and a half times the height is 384 * 1.5 = 576, capped by the overlay's 810. The
            // size is set before the popup opens, so that centring uses the taller shape.
            setSize (getWidth(), (int) juce::jmin (getHeight() * 1.5, (double) getOverlay()->getHeight()));
            openOnOverlay();
        }
        void layoutContent (juce::Graphics&, juce::Rectangle<int>) override {}
    };

    EditorStandIn editor;
    auto* popup = new TallPopup (&editor.page);

    // Centred with the new height: (810 - 576) / 2 = 117. A third of 576 at half size gives a logo
    // 96 high, starting at 48, so the content starts at 48 + 96 + 10 = 154 and is 566 - 154 = 412
    // high.
    EXPECT_EQ (popup->getBounds(), juce::Rectangle<int> (464, 117, 512, 576));
    EXPECT_EQ (popup->getLogo().getBounds(), juce::Rectangle<int> (213, 48, 85, 96));
    EXPECT_EQ (popup->getContentArea(), juce::Rectangle<int> (10, 154, 492, 412));
}

TEST (PopupOverlay, ShowsWhileItHoldsPopupsAndForgetsTheCurrentOneWhenEmpty)
{
    EditorStandIn editor;
    EXPECT_FALSE (editor.overlay.isVisible());
    EXPECT_EQ (editor.overlay.getCurrentIndex(), -1);

    auto* first = new TestPopup (&editor.page);
    EXPECT_TRUE (editor.overlay.isVisible());
    EXPECT_EQ (editor.overlay.getCurrentIndex(), 0);

    auto* second = new TestPopup (&editor.page);
    EXPECT_EQ (editor.overlay.getCurrentIndex(), 1);

    // A press makes a popup the current one, whichever was opened last. The index is the popup's
    // position in the overlay's list.
    pressOn (*first, { 5, 5 });
    EXPECT_EQ (editor.overlay.getCurrentIndex(), 0);

    second->close();
    EXPECT_TRUE (editor.overlay.isVisible());
    first->close();
    EXPECT_FALSE (editor.overlay.isVisible());
    EXPECT_EQ (editor.overlay.getCurrentIndex(), -1);
    // A closed popup must also leave the overlay's children, not just its list.
    EXPECT_EQ (editor.overlay.getNumChildComponents(), 0);
}

TEST (PopupOverlay, LeftClickOnTheVeilIsReturnOnTheCurrentPopup)
{
    struct Case
    {
        const char* what;
        bool closeOnReturn;
        juce::ModifierKeys button;
        bool closes;
    };

    for (const auto& c : { Case { "left click, closes on Return", true, juce::ModifierKeys::leftButtonModifier, true },
                           Case { "left click, stays on Return", false, juce::ModifierKeys::leftButtonModifier, false },
                           Case { "right click", true, rightButton, false } })
    {
        SCOPED_TRACE (c.what);
        EditorStandIn editor;
        new TestPopup (&editor.page, c.closeOnReturn);

        // The point lies outside the centred popup, so the press goes to the veil. A left press
        // there has the effect of Return, which is why closeOnReturn decides the outcome.
        pressOn (editor.overlay, { 3, 3 }, c.button);
        EXPECT_EQ (editor.overlay.getNumPopups(), c.closes ? 0 : 1);
    }

    EditorStandIn editor;
    new TestPopup (&editor.page);
    editor.overlay.getPopup (0)->close();
    pressOn (editor.overlay, { 3, 3 }); // no current popup: nothing happens
    EXPECT_EQ (editor.overlay.getNumPopups(), 0);
}

TEST (PopupKeys, APopupConsumesEveryKeyAndOnlyReturnClosesIt)
{
    EditorStandIn editor;
    auto* staying = new TestPopup (&editor.page, false);
    // Returning true tells JUCE that the key was used, so it is not passed on to the components
    // behind the popup. That holds for Return too when the popup stays open.
    EXPECT_TRUE (staying->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (staying->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (editor.overlay.getNumPopups(), 1);

    juce::Component::SafePointer<QVT_Popup> closing (new TestPopup (&editor.page, true));
    EXPECT_TRUE (closing->keyPressed (juce::KeyPress ('a')));
    ASSERT_NE (closing, nullptr);
    // The popup is deleted during this call and must still return true.
    EXPECT_TRUE (closing->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (closing, nullptr);
}

TEST (PopupListeners, ClosingTellsEveryLinkedListenerOnceAndUnlinksIt)
{
    EditorStandIn editor;
    std::vector<std::string> log;
    RecordingListener a (log, "a"), b (log, "b");

    auto* popup = new TestPopup (&editor.page);
    popup->addListener (&a);
    popup->addListener (&b);
    // A null listener is accepted and ignored; the close below must not call it.
    popup->addListener (nullptr);
    popup->close();

    // The most recently linked hears first.
    EXPECT_EQ (log, (std::vector<std::string> { "b closed 7", "a closed 7" }));
}

TEST (PopupListeners, ResultsReachListenersThenTheCallbackThenTheClose)
{
    EditorStandIn editor;
    std::vector<std::string> log;
    RecordingListener a (log, "a");

    auto* popup = new TestPopup (&editor.page);
    popup->addListener (&a);
    popup->onResult = [&log] (int index) { log.push_back ("onResult " + std::to_string (index)); };

    // The second argument says whether the popup closes after the report. With false it stays, so
    // the same popup can report again.
    popup->reportResult (4, false);
    EXPECT_EQ (editor.overlay.getNumPopups(), 1);
    popup->reportResult (5, true);

    EXPECT_EQ (log,
               (std::vector<std::string> { "a clicked 4", "onResult 4", "a clicked 5", "onResult 5", "a closed 7" }));
    EXPECT_EQ (editor.overlay.getNumPopups(), 0);
}

TEST (PopupListeners, AListenerThatClosesThePopupOnAPressEndsTheReportSafely)
{
    struct Closer : QVT_Popup::Listener
    {
        // Deletes the popup while its reportResult is still running. That call must notice this
        // after each listener and touch no member afterwards.
        void buttonClicked (QVT_Popup* popup, int) override { popup->close(); }
    } closer;

    EditorStandIn editor;
    auto* popup = new TestPopup (&editor.page);
    popup->addListener (&closer);
    auto resultCalls = 0;
    popup->onResult = [&resultCalls] (int) { ++resultCalls; };

    popup->reportResult (0, true);
    // Once the popup is gone the callback is skipped, and the close that was asked for is not
    // carried out a second time.
    EXPECT_EQ (resultCalls, 0);
    EXPECT_EQ (editor.overlay.getNumPopups(), 0);
}

TEST (PopupListeners, ADestroyedListenerClosesItsPopupsOldestFirstAndOthersHearIt)
{
    EditorStandIn editor;
    std::vector<std::string> log;
    RecordingListener other (log, "other");

    auto* older = new TestPopup (&editor.page, true, {}, 1);
    auto* newer = new TestPopup (&editor.page, true, {}, 2);
    new TestPopup (&editor.page, true, {}, 3); // not linked: stays

    {
        // The listener is destroyed at the end of this block, which closes the two popups it was
        // linked to. The other listener is linked to both and outlives them, so its log shows the
        // order.
        auto dying = std::make_unique<RecordingListener> (log, "dying");
        older->addListener (dying.get());
        newer->addListener (dying.get());
        older->addListener (&other);
        newer->addListener (&other);
    }

    EXPECT_EQ (log, (std::vector<std::string> { "other closed 1", "other closed 2" }));
    EXPECT_EQ (editor.overlay.getNumPopups(), 1);
}

TEST (PopupListeners, AnOverlayThatGoesTellsTheListenersOfItsOpenPopups)
{
    // The log and the listener are declared outside the block so that they outlive the editor,
    // whose end deletes both popups without a call to close.
    std::vector<std::string> log;
    RecordingListener listener (log, "page");

    {
        EditorStandIn editor;
        (new TestPopup (&editor.page))->addListener (&listener);
        (new TestPopup (&editor.page))->addListener (&listener);
    }

    EXPECT_EQ (log, (std::vector<std::string> { "page closed 7", "page closed 7" }));
    // The listener holds no pointer to the deleted popups: destroying it now is safe.
}

TEST (PopupDragging, APopupStopsAtTheOverlaysEdgeAndAShrinkingWindowPushesItBack)
{
    EditorStandIn editor;
    auto* popup = new TestPopup (&editor.page);
    const auto start = popup->getBounds();

    // The pointer keeps its height, so only the horizontal place may change; it stops at 0 however
    // far the drag goes.
    drag (*popup, { 10, 10 }, { -2000, 10 });
    EXPECT_EQ (popup->getBounds(), start.withX (0));

    drag (*popup, { 10, 10 }, { 10, 5000 });
    EXPECT_EQ (popup->getBounds(), juce::Rectangle<int> (0, 810 - 384, 512, 384));

    // A window smaller than the popup: it shrinks, but not below half its first size, and keeps
    // its top left corner (logo and title) in view.
    editor.setSize (200, 150);
    // Half of 512 x 384 is 256 x 192, still larger than the 200 x 150 window, so the popup sticks
    // out at the right and the bottom.
    EXPECT_EQ (popup->getBounds(), juce::Rectangle<int> (0, 0, 256, 192));
    editor.setSize (700, 500);
    // After the window grows again the popup must lie wholly inside it; which size it takes is
    // left open.
    EXPECT_TRUE (editor.overlay.getLocalBounds().contains (popup->getBounds()));
}

TEST (PopupWindows, EachEditorShowsOnlyItsOwnPopups)
{
    EditorStandIn left, right;
    juce::Component button;
    right.page.addAndMakeVisible (button);

    auto* leftPopup = new TestPopup (&left.page);
    // The opener here is a child of the page, so the overlay has to be found through its parents.
    auto* rightPopup = new TestPopup (&button);
    // A popup opened from inside a popup cascades on that popup's overlay.
    auto* nested = new TestPopup (rightPopup);

    EXPECT_EQ (leftPopup->getOverlay(), &left.overlay);
    EXPECT_EQ (rightPopup->getOverlay(), &right.overlay);
    EXPECT_EQ (nested->getOverlay(), &right.overlay);
    EXPECT_EQ (left.overlay.getNumPopups(), 1);
    EXPECT_EQ (right.overlay.getNumPopups(), 2);

    // Closing the left one leaves the right window as it was.
    leftPopup->close();
    EXPECT_FALSE (left.overlay.isVisible());
    EXPECT_TRUE (right.overlay.isVisible());
}

TEST (PopupWindows, PopupsWithoutAWindowOfTheirOwnUseTheMainWindow)
{
    EditorStandIn plugin, main;
    // Two overlays exist, but neither has been named the main one, so a lookup without a component
    // finds nothing.
    EXPECT_EQ (QVT_Popup_Manager::getInstance (nullptr), nullptr);

    main.overlay.setMainWindowOverlay();
    juce::Component detached;
    EXPECT_EQ ((new TestPopup (nullptr))->getOverlay(), &main.overlay);
    EXPECT_EQ ((new TestPopup (&detached))->getOverlay(), &main.overlay);
    // A component inside an editor keeps to that editor's overlay even when there is a main one.
    EXPECT_EQ (QVT_Popup_Manager::getInstance (&plugin.page), &plugin.overlay);

    {
        EditorStandIn goneMain;
        // Takes over as the main overlay and is destroyed at the end of the block. The lookup then
        // gives null and does not fall back to the earlier one, although that still exists.
        goneMain.overlay.setMainWindowOverlay();
    }
    EXPECT_EQ (QVT_Popup_Manager::getInstance (nullptr), nullptr);
}

TEST (PopupWindows, APopupWithNoWindowToShowOnClosesUnseen)
{
    std::vector<std::string> log;
    RecordingListener listener (log, "checker");

    // Relies on no overlay being set as the main one at this point.
    juce::Component::SafePointer<QVT_Popup> orphan (new TestPopup (nullptr));
    orphan->addListener (&listener);
    EXPECT_EQ (orphan->getOverlay(), nullptr);

    // The close waits for the message loop, which gives the opener time to add its listener after
    // construction and still hear of it.
    pumpMessages();
    EXPECT_EQ (orphan, nullptr);
    EXPECT_EQ (log, (std::vector<std::string> { "checker closed 7" }));
}
