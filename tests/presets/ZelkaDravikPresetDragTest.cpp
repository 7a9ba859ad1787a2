// Dragging a Zelka page's selection onto slots and bank buttons through the real window's input
// path and the framework's drag, against a simulated Zelka 8: when a drag starts, what it marks and
// shows on the way, and which question (or refusal) the release brings.

#include "ZelkaDravikTransferRig.h"
#include "support/gui/OnScreen.h"
#include "support/gui/Pictures.h"

namespace
{
using Source = OnScreen::Source;
using Slots = std::vector<std::pair<int, int>>; // bank, slot
} // namespace

struct ZelkaDravikDragRig : ZelkaDravikTransferRig
{
    SimulatedPresetMemory memory;
    std::unique_ptr<OnScreen> screen;
    ContactSheet pictures;

    void SetUp() override
    {
        ZelkaDravikTransferRig::SetUp();
        openZelka (&memory);
        openPresetPage();
        screen = std::make_unique<OnScreen> (window);
    }

    void TearDown() override
    {
        if (!pictures.empty())
            writeContactSheet ("zelka8_preset_drag_" +
                                   juce::String (::testing::UnitTest::GetInstance()->current_test_info()->name()),
                               pictures, 1);
        screen.reset();
        ZelkaDravikTransferRig::TearDown();
    }

    ZelkaDravikPresetList& list() const { return page().getPresetList(); }
    ZelkaPresetButton& slot (int number) const { return *list().buttons[number]; }

    juce::Point<int> centreOf (juce::Component& component) const
    {
        return window.getLocalPoint (&component, component.getLocalBounds().getCentre());
    }

    /** The selection as the list would hold it, in this order. */
    void select (const Slots& slots)
    {
        list().selection.clear();
        for (const auto& [bankNumber, number] : slots)
            list().selection.add (bank (patchPreset, bankNumber).itemAt (number));
        list().refreshSelection();
    }

    /** Presses on `from`, moves 20 pixels, then on to `to` (where the pointer rests). */
    void dragFromTo (juce::Component& from, juce::Point<int> to, Source source = Source::mouse)
    {
        const auto start = centreOf (from);
        screen->press (start, source);
        screen->dragTo (start + juce::Point<int> (20, 0), source);
        screen->dragTo (to, source);
    }

    /** The confirmation's question, or "" when none opened; a question is answered "No". */
    juce::String takeQuestion()
    {
        auto* popup = transfer().getProgressPopup();
        if (popup == nullptr)
            return {};
        const auto text = popup->getMessageLabel().getText();
        clickOn (*popup->getButton (QVT_Loading_Popup::noButton));
        return text;
    }

    /** A picture of the window for the review sheet. */
    void pictureOf (const juce::String& caption) { pictures.push_back ({ caption, snapshotOf (window) }); }

    juce::String errorText() const
    {
        return page().getErrorLabel().isVisible() ? page().getErrorLabel().getText() : juce::String();
    }

    /** The slots drawn as drop targets ("5") or refused ("5x"). */
    juce::String marks() const
    {
        juce::StringArray marked;
        for (auto* button : list().buttons)
            if (!button->isDropAllowed || button->isHighlighted)
                marked.add (juce::String (button->getIndex()) + (button->isDropAllowed ? "" : "x"));
        return marked.joinIntoString (" ");
    }
};

TEST_F (ZelkaDravikDragRig, ADragStartsBeyondTenPixelsFromMouseOrPen)
{
    struct Case
    {
        int distance;
        Source source;
        bool drags;
    };
    const Case cases[] = { { 10, Source::mouse, false }, { 11, Source::mouse, true }, { 11, Source::pen, true } };

    for (const auto& c : cases)
    {
        select ({ { 0, 5 }, { 0, 6 } });
        rig.clock.advance (600); // no second press of a double-click
        const auto start = centreOf (slot (5));
        screen->press (start, c.source);
        screen->dragTo (start + juce::Point<int> (c.distance, 0), c.source);
        EXPECT_EQ (page().isDragInProgress(), c.drags) << c.distance;
        screen->release (start + juce::Point<int> (c.distance, 0), c.source);
        EXPECT_FALSE (page().isDragInProgress());
        EXPECT_EQ (takeQuestion(), "") << "a drop onto the selection itself does nothing";
    }
}

TEST_F (ZelkaDravikDragRig, DropsReplaceOrSwapOrAreRefused)
{
    struct Case
    {
        const char* situation;
        bool swap;
        Slots selection;
        int fromSlot, dropSlot;
        const char* marks; // over the drop slot; "x" refused
        const char* question;
        bool refused;
    };
    const Case cases[] = {
        { "onto the selection itself", false, { { 0, 5 }, { 0, 6 }, { 0, 7 } }, 5, 5, "5 6 7", "", false },
        { "overlapping, replace",
          false,
          { { 0, 7 }, { 0, 5 }, { 0, 6 } },
          7,
          6,
          "6 7 8",
          "Are you sure you want to replace patches 006 to 008?",
          false },
        { "overlapping, swap", true, { { 0, 5 }, { 0, 6 }, { 0, 7 } }, 5, 6, "6x 7x 8", "", true },
        { "clipped at slot 99",
          true,
          { { 0, 95 }, { 0, 96 }, { 0, 97 } },
          95,
          98,
          "98 99",
          "Are you sure you want to swap patches 095 to 096 with patches 098 to 099?",
          false },
        { "banks in position order",
          true,
          { { 2, 3 }, { 0, 2 }, { 0, 1 } },
          1,
          20,
          "20 21 22",
          "Are you sure you want to swap patches 001, 002 and 203 with patches 020 to 022?",
          false },
    };

    for (const auto& c : cases)
    {
        page().getViewport().setViewPosition (c.dropSlot > 90 ? list().getWidth() : 0, 0);
        clickOn (c.swap ? page().getSwapButton() : page().getReplaceButton());
        select (c.selection);
        rig.clock.advance (600); // no second press of a double-click
        dragFromTo (slot (c.fromSlot), centreOf (slot (c.dropSlot)));
        EXPECT_EQ (marks(), c.marks) << c.situation;
        if (c.refused)
            pictureOf ("swap over selected slots");
        screen->release (centreOf (slot (c.dropSlot)));
        if (c.refused)
            pictureOf ("swap refused");

        EXPECT_EQ (takeQuestion(), c.question) << c.situation;
        EXPECT_EQ (errorText(), c.refused ? ZelkaDravikPresetPage::swapRefusedText : juce::String()) << c.situation;
        EXPECT_EQ (marks(), "") << c.situation;
        // A refused drop keeps the selection; a started one empties it.
        EXPECT_EQ (list().selection.size(), c.question[0] != 0 ? 0 : (int) c.selection.size()) << c.situation;

        rig.clock.advance (ZelkaDravikPresetPage::errorLabelMs);
        EXPECT_EQ (errorText(), "") << "the notice goes after 2000 ms";
    }
}

TEST_F (ZelkaDravikDragRig, HoveringABankShowsItOnceAndADropThereFillsItsFirstSlots)
{
    select ({ { 0, 1 }, { 0, 2 } });
    rig.clock.advance (600);
    dragFromTo (slot (1), centreOf (page().getBankButton (3)));
    pumpPendingMessages();
    EXPECT_EQ (page().getShownBankNumber(), 3);
    EXPECT_EQ (marks(), "0 1");
    pictureOf ("drag over bank 3");
    screen->release (centreOf (page().getBankButton (3)));
    pictureOf ("the question after the drop");
    EXPECT_EQ (takeQuestion(), "Are you sure you want to replace patches 300 to 301?");

    // Bank 1 by a click; hovering bank 3 again does not click it, so the drop goes to bank 1.
    clickOn (page().getBankButton (1));
    after (600);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return bank (patchPreset, 1).namesLoaded; }));
    select ({ { 1, 4 }, { 1, 5 } });
    dragFromTo (slot (4), centreOf (page().getBankButton (3)));
    pumpPendingMessages();
    EXPECT_EQ (page().getShownBankNumber(), 1);
    screen->release (centreOf (page().getBankButton (3)));
    EXPECT_EQ (takeQuestion(), "Are you sure you want to replace patches 100 to 101?");
}

TEST_F (ZelkaDravikDragRig, AutoScrollFollowsThePointerAtTheListsEdge)
{
    select ({ { 0, 1 } });
    rig.clock.advance (600);
    auto& viewport = page().getViewport();
    const auto edge =
        window.getLocalPoint (&viewport, juce::Point<int> (viewport.getWidth() - 3, viewport.getHeight() / 2));
    dragFromTo (slot (1), edge);
    const auto before = viewport.getViewPositionX();
    rig.clock.advance (10 * ZelkaDravikPresetPage::autoScrollMs);
    const auto moved = viewport.getViewPositionX() - before;
    EXPECT_GT (moved, 0);
    EXPECT_LE (moved, 10 * ZelkaDravikPresetPage::autoScrollSpeed);

    screen->release (centreOf (slot (1)));
    rig.clock.advance (10 * ZelkaDravikPresetPage::autoScrollMs);
    EXPECT_EQ (viewport.getViewPositionX() - before, moved) << "auto-scroll ends with the drag";
    takeQuestion();
}

TEST_F (ZelkaDravikDragRig, OnAPageShownScaledDownADropLandsOnTheSlotUnderThePointer)
{
    // A window under the Zelka 8's readable floor shows its page scaled down; the drag follows the
    // pointer through the scale, onto the slot drawn under it.
    tab->setSize (1008, 567);
    window.setSize (1008, 567);
    pumpPendingMessages();
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&slot (12));
    ASSERT_LT (scale, 0.95f) << "the page is shown scaled down";

    select ({ { 0, 5 }, { 0, 6 } });
    rig.clock.advance (600);
    dragFromTo (slot (5), centreOf (slot (12)));
    EXPECT_EQ (marks(), "12 13") << "the slots under the pointer are marked";
    pictureOf ("drag over slot 12, scaled by " + juce::String (scale, 3));
    screen->release (centreOf (slot (12)));
    EXPECT_EQ (takeQuestion(), "Are you sure you want to replace patches 012 to 013?");
}
