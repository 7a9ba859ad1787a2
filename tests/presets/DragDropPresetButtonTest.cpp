// The slot and bank buttons of the Wendra and Tovin synthesizer 2.0 preset pages: which drags they
// take, when a gesture becomes a drag, the drop highlight, and what their listeners hear.

#include "presets/tovin_synth2/TovinSynth2DragDropButtons.h"
#include "presets/wendra/WendraDragDropButtons.h"
#include "support/MessagePump.h"
#include "support/gui/MouseEvents.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Stands in for the page that owns the buttons. It keeps the event's component, so that a test can
// tell both how often a gesture was handed over and which component it named.
struct DragLog : PresetDragOwner
{
    void buttonDragged (const juce::MouseEvent& event) override { dragged.add (event.eventComponent); }
    juce::Array<juce::Component*> dragged;
};

// Counts clicks as a button listener hears them. A click may arrive through the message queue, so
// tests pump messages before they read the count.
struct ClickCount : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

using SlotListener = WendraDragDropPresetButton::Listener;

/** Logs every call as text and may act while called. */
struct DropListener : SlotListener, WendraDragDropBankButton::Listener
{
    DropListener (char nameToUse, juce::StringArray& logToUse)
        : name (nameToUse)
        , log (logToUse)
    {
    }

    void itemDropped (WendraDragDropPresetButton&, const juce::String& d) override { note ("dropped " + d); }
    void itemDropped (WendraDragDropBankButton&, const juce::String& d) override { note ("bank dropped " + d); }
    void rightClicked (WendraDragDropPresetButton&, int index, const juce::String& n) override
    {
        note ("right " + juce::String (index) + " " + n);
    }
    void rightClicked (WendraDragDropBankButton&) override { note ("bank right"); }
    void doubleClicked (juce::TextButton&) override { note ("double"); }
    void nameChanged (WendraDragDropPresetButton&, const juce::String& n) override { note ("renamed " + n); }

    // The entry is written before duringCall runs, so a listener that removes itself during the
    // call has still logged it.
    void note (const juce::String& what)
    {
        log.add (juce::String::charToString (name) + ": " + what);
        if (duringCall)
            duringCall();
    }

    char name;
    // Shared by the listeners of a case, which makes the order between them visible, not just what
    // each one heard. The log must outlive them.
    juce::StringArray& log;
    // Empty unless a case sets it; then it runs inside every notification this listener gets.
    std::function<void()> duringCall;
};

// The drag is described by the source's name, and the source itself goes along as the component.
// Its position is left at the origin.
juce::DragAndDropTarget::SourceDetails dragOf (juce::Component& source) { return { source.getName(), &source, {} }; }

// Relies on the child order of the slot: the name label must be its third child. If another kind
// of component stands there, the reference cast throws and the test fails at once.
juce::Label& nameLabelOf (juce::Component& slot) { return dynamic_cast<juce::Label&> (*slot.getChildComponent (2)); }

const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
} // namespace

// Acceptance follows from the two names alone. A slot refuses a patch of its own group, as LOCAL
// PATCH 3 over LOCAL PATCH 12, and takes one from another group, as over TOOLBOX PATCH 12. A bank
// takes banks of another group and refuses a single slot.
TEST (DragDropButtons, TakeOnlyTheDragsTheirNamesAllow)
{
    struct Case
    {
        const char* source;
        const char* own;
        // bank selects which of the two buttons is asked; accepted is the answer it must give.
        bool bank, accepted;
    };
    // clang-format off
    const Case cases[] = {
        { "LOCAL PATCH 3",         "LOCAL PATCH 12",       false, false }, // same group
        { "LOCAL PATCH 3",         "TOOLBOX PATCH 12",     false, true  },
        { "WENDRA PATCH 3",        "TOOLBOX SEQ 5",        false, true  }, // patch on sequence: the page decides
        { "WENDRA PATCH BANK 2",   "TOOLBOX SEQ 0",        false, true  },
        { "WENDRA PATCH BANK 2",   "LOCAL PATCH 4",        false, false },
        { "WENDRA PATCH BANK 2",   "LOCAL PATCH BANK 0",   true,  true  },
        { "WENDRA PATCH BANK 2",   "WENDRA PATCH BANK 5",  true,  false },
        { "TSTWO PATCH 5",         "LOCAL PATCH 1",        false, true  },
        { "LOCAL PATCH 3",         "12",                   false, false }, // digits only: no group
        { "LOCAL PATCH 3",         "",                     false, false },
        { "LOCAL PATCH BANK 1",    "",                     true,  true  },
        { "LOCAL PATCH 1",         "WENDRA PATCH BANK 0",  true,  false }, // a slot is no bank
    };
    // clang-format on

    DragLog owner;
    for (const auto& c : cases)
    {
        juce::Component source;
        source.setName (c.source);
        WendraDragDropPresetButton slot (0, {}, owner);
        WendraDragDropBankButton bank ("BANK 1", owner);
        slot.setName (c.own);
        bank.setBankName (c.own);

        // Both buttons get the name under test, but just one is asked. The cast gives the two
        // branches of the conditional a common type.
        juce::DragAndDropTarget& target = c.bank ? (juce::DragAndDropTarget&) bank : slot;
        EXPECT_EQ (target.isInterestedInDragSource (dragOf (source)), c.accepted) << c.source << " over " << c.own;
    }
}

// The press point is at x 10, so a pointer at 40 has moved exactly 30 pixels and is still no drag,
// while 41 makes 31 and is one.
TEST (DragDropButtons, HandTheGestureToThePageBeyondThirtyPixelsAndThenDoNotClick)
{
    DragLog owner;
    WendraDragDropPresetButton slot (0, "A", owner);
    TovinSynth2DragDropBankButton bank ("BANK 1", owner);
    slot.setBounds (0, 0, 200, 40);
    bank.setBounds (0, 0, 200, 40);
    ClickCount clicks;
    slot.addButtonListener (&clicks);

    for (auto* target : { (juce::Component*) &slot, (juce::Component*) &bank.getButton() })
    {
        // The bank's mouse events start on its inner button but are handled by the bank, so the
        // component that gets the call and the one named in the event differ. For the slot they
        // are the same.
        auto* handler = target == &slot ? (juce::Component*) &slot : (juce::Component*) &bank;
        // Without this the second round would start with the slot's entry from the first, and both
        // counts would be wrong.
        owner.dragged.clear();
        handler->mouseDrag (mouseEventAt (*target, { 40.0f, 10.0f }, {}, juce::Point<float> { 10.0f, 10.0f }, true));
        EXPECT_TRUE (owner.dragged.isEmpty()) << "30 pixels";
        handler->mouseDrag (mouseEventAt (*target, { 41.0f, 10.0f }, {}, juce::Point<float> { 10.0f, 10.0f }, true));
        ASSERT_EQ (owner.dragged.size(), 1) << "31 pixels";
        EXPECT_EQ (owner.dragged[0], target) << "the named component is the event's";
    }

    // A press, a drag and a release: no click. A press and a release: one.
    slot.mouseDown (mouseEventAt (slot, { 10.0f, 10.0f }));
    slot.mouseDrag (mouseEventAt (slot, { 41.0f, 10.0f }, {}, juce::Point<float> { 10.0f, 10.0f }, true));
    slot.mouseUp (mouseEventAt (slot, { 41.0f, 10.0f }));
    // Lets a click that might be waiting in the queue be delivered first; otherwise the zero below
    // would prove nothing.
    pumpPendingMessages();
    EXPECT_EQ (clicks.clicks, 0);
    // The second press on the same slot also shows that the earlier drag does not suppress later
    // clicks.
    slot.mouseDown (mouseEventAt (slot, { 10.0f, 10.0f }));
    slot.mouseUp (mouseEventAt (slot, { 10.0f, 10.0f }));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return clicks.clicks == 1; }));
}

TEST (DragDropButtons, ShowTheDropHighlightOverTheirRestingColourWhileADragIsOverThem)
{
    DragLog owner;
    juce::Component source;
    source.setName ("LOCAL PATCH 3");
    WendraDragDropPresetButton wendra (0, "A", owner);
    TovinSynth2DragDropPresetButton tovin (0, "A", owner);

    for (auto* slot : { (juce::Component*) &wendra, (juce::Component*) &tovin })
    {
        // The two families have their own accents, and the highlight colour is derived from the
        // accent, so the expected colour must be picked per button.
        const auto accent = slot == &wendra ? wendraButtonAccent : tovinSynth2ButtonAccent;
        slot->setName ("TOOLBOX PATCH 1");
        slot->setSize (80, 20);
        auto& target = dynamic_cast<juce::DragAndDropTarget&> (*slot);
        // Draws the slot anew at each call, so the same lambda reads the colour before and after a
        // change. The point lies near the corner.
        const auto pixel = [&] { return slot->createComponentSnapshot (slot->getLocalBounds()).getPixelAt (2, 2); };
        const auto rest = juce::Colour (0xff373737);
        const auto near = [] (juce::Colour a, juce::Colour b) // the renderer blends to within one step
        {
            return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1 &&
                   std::abs (a.getBlue() - b.getBlue()) <= 1;
        };

        target.itemDragEnter (dragOf (source));
        // Two checks are needed: the tolerance could accept an overlay so faint that it equals the
        // resting colour, which the second one rules out.
        EXPECT_TRUE (near (pixel(), rest.overlaidWith (accent.dropHighlight()))) << "on";
        EXPECT_FALSE (near (pixel(), rest));
        target.itemDragExit (dragOf (source));
        EXPECT_EQ (pixel(), rest) << "off after exit";
        // The highlight is switched on again, since the exit has just cleared it and the drop
        // would otherwise have nothing to remove.
        target.itemDragEnter (dragOf (source));
        target.itemDropped (dragOf (source));
        EXPECT_EQ (pixel(), rest) << "off after the drop";
    }
}

// Each case acts on a fresh slot and bank with two listeners, a and b, added in that order. Calls
// reach the last added first, which is why the expected logs begin with b.
TEST (DragDropButtons, TellTheirListenersAsTheirContractSays)
{
    struct Case
    {
        const char* what;
        std::function<void (WendraDragDropPresetButton&, WendraDragDropBankButton&, std::vector<DropListener>&)> act;
        juce::StringArray heard;
        // Optional look at the slot afterwards, for what the log cannot show, such as the name
        // left on display.
        std::function<void (WendraDragDropPresetButton&)> check = {};
    };

    juce::Component source;
    source.setName ("WENDRA PATCH 2");

    // Goes the way a user would: double-click, type, confirm. The double-click is reported to the
    // listeners before any new name, so a refused name leaves just the two "double" entries in the
    // log.
    const auto rename = [] (WendraDragDropPresetButton& slot, const juce::String& text)
    {
        slot.setRenameEnabled (true);
        slot.mouseDoubleClick (mouseEventAt (slot, { 50.0f, 10.0f }));
        auto& label = nameLabelOf (slot);
        // A failed assertion leaves this lambda, not the test; it keeps the next lines from using
        // a null editor.
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->setText (text, false);
        // False means the typed text is kept and not discarded, so the label treats it as a
        // finished edit.
        label.hideEditor (false);
    };

    // clang-format off
    const Case cases[] = {
        { "the same listener added twice is told once",
          [&] (auto& slot, auto& bank, auto& l) { slot.addListener (&l[0]); bank.addListener (&l[0]);
                                                   // Listener a is already registered by the loop
                                                   // below, so this is its second registration with
                                                   // both buttons, yet each drop appears once per
                                                   // listener.
                                                   slot.itemDropped (dragOf (source)); bank.itemDropped (dragOf (source)); },
          { "b: dropped WENDRA PATCH 2", "a: dropped WENDRA PATCH 2",
            "b: bank dropped WENDRA PATCH 2", "a: bank dropped WENDRA PATCH 2" } },
        { "a listener leaving during its drop call skips no one and repeats no one",
          [&] (auto& slot, auto&, auto& l) { l[1].duringCall = [&] { slot.removeListener (&l[1]); };
                                             // In the first drop b logs, then removes itself, and
                                             // a must still be reached. The second drop finds a
                                             // alone, which makes three entries in all.
                                             slot.itemDropped (dragOf (source)); slot.itemDropped (dragOf (source)); },
          { "b: dropped WENDRA PATCH 2", "a: dropped WENDRA PATCH 2", "a: dropped WENDRA PATCH 2" } },
        { "a right press with the menu off reaches no one",
          [&] (auto& slot, auto& bank, auto&) { slot.mouseDown (mouseEventAt (slot, { 5, 5 }, rightButton));
                                                bank.mouseDown (mouseEventAt (bank.getButton(), { 5, 5 }, rightButton)); },
          {} },
        { "a right press with the menu on tells index and name",
          [&] (auto& slot, auto& bank, auto&) { slot.setPopupMenuEnabled (true); bank.setPopupMenuEnabled (true);
                                                // The 7 and OLD NAME in the log are the index and
                                                // name the slot is constructed with below.
                                                slot.mouseDown (mouseEventAt (slot, { 5, 5 }, rightButton));
                                                bank.mouseDown (mouseEventAt (bank.getButton(), { 5, 5 }, rightButton)); },
          { "b: right 7 OLD NAME", "a: right 7 OLD NAME", "b: bank right", "a: bank right" } },
        { "a menu turned off again reaches no one",
          [&] (auto& slot, auto& bank, auto&) { slot.setPopupMenuEnabled (true); bank.setPopupMenuEnabled (true);
                                                // Turning the menu on first matters: the case shows
                                                // that the switch can be undone, not just that it
                                                // starts off.
                                                slot.setPopupMenuEnabled (false); bank.setPopupMenuEnabled (false);
                                                slot.mouseDown (mouseEventAt (slot, { 5, 5 }, rightButton));
                                                bank.mouseDown (mouseEventAt (bank.getButton(), { 5, 5 }, rightButton)); },
          {} },
        { "a 20-character name arrives as its first 16",
          [&] (auto& slot, auto&, auto&) { rename (slot, "ABCDEFGHIJKLMNOPQRST"); },
          { "b: double", "a: double", "b: renamed ABCDEFGHIJKLMNOP", "a: renamed ABCDEFGHIJKLMNOP" },
          [] (auto& slot) { EXPECT_EQ (slot.getPresetName(), "ABCDEFGHIJKLMNOP"); } },
        { "a refused name brings the old one back",
          [&] (auto& slot, auto&, auto&) { rename (slot, "BAD/NAME"); },
          { "b: double", "a: double" },
          [] (auto& slot) { EXPECT_EQ (slot.getShownName(), "OLD NAME"); EXPECT_EQ (slot.getPresetName(), "OLD NAME"); } },
        { "an empty name is refused",
          [&] (auto& slot, auto&, auto&) { rename (slot, ""); },
          { "b: double", "a: double" },
          [] (auto& slot) { EXPECT_EQ (slot.getShownName(), "OLD NAME"); } },
        { "a double-click without renaming opens no editor",
          [&] (auto& slot, auto&, auto&) { slot.mouseDoubleClick (mouseEventAt (slot, { 50, 10 })); },
          { "b: double", "a: double" },
          [] (auto& slot) { EXPECT_FALSE (nameLabelOf (slot).isBeingEdited()); } },
        { "renaming turned off again opens no editor",
          [&] (auto& slot, auto&, auto&) { slot.setRenameEnabled (true); slot.setRenameEnabled (false);
                                           // As with the menu, renaming is enabled and disabled
                                           // again, so a slot that ignored the second call would
                                           // open its editor.
                                           slot.mouseDoubleClick (mouseEventAt (slot, { 50, 10 })); },
          { "b: double", "a: double" },
          [] (auto& slot) { EXPECT_FALSE (nameLabelOf (slot).isBeingEdited()); } },
    };
    // clang-format on

    DragLog owner;
    for (const auto& c : cases)
    {
        juce::StringArray log;
        // The vector is filled once and does not grow afterwards, so the addresses given to the
        // buttons stay valid. The buttons are declared later and are therefore destroyed before
        // their listeners.
        std::vector<DropListener> listeners { { 'a', log }, { 'b', log } };
        WendraDragDropPresetButton slot (7, "OLD NAME", owner);
        WendraDragDropBankButton bank ("BANK 1", owner);
        slot.setBounds (0, 0, 200, 40);
        bank.setBounds (0, 0, 200, 40);
        for (auto& l : listeners)
        {
            slot.addListener (&l);
            bank.addListener (&l);
        }

        c.act (slot, bank, listeners);
        // Compares the whole log, so an extra call, a missing one or a changed order fails the
        // case.
        EXPECT_EQ (log, c.heard) << c.what;
        if (c.check)
            c.check (slot);
    }
}

// The menu setting decides what a right press does. With it off the slot behaves as for a left
// press, accent colour and click included; with it on the press goes to the listeners and the
// button stays at rest.
TEST (DragDropButtons, ARightPressWithoutMenuActsAsAPressAndTheReleaseClicks)
{
    DragLog owner;
    WendraDragDropPresetButton slot (0, "A", owner);
    slot.setSize (80, 20);
    ClickCount clicks;
    slot.addButtonListener (&clicks);

    slot.mouseDown (mouseEventAt (slot, { 5, 5 }, rightButton));
    EXPECT_EQ (slot.getBackground(), wendraButtonAccent.accent());
    slot.mouseUp (mouseEventAt (slot, { 5, 5 }, rightButton));
    // The click is waited for, and the count of 1 is the base for the second half, where it must
    // not rise.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return clicks.clicks == 1; }));

    slot.setPopupMenuEnabled (true);
    slot.mouseDown (mouseEventAt (slot, { 5, 5 }, rightButton));
    slot.mouseUp (mouseEventAt (slot, { 5, 5 }, rightButton));
    // Gives an unwanted click the chance to arrive before the count is read.
    pumpPendingMessages();
    EXPECT_EQ (clicks.clicks, 1) << "a notified right press does not click";
    EXPECT_EQ (slot.getBackground(), juce::Colour (0xff373737)) << "and keeps the resting colour";
}

// The slot has index 4 but shows 012, so the text comes from the preset number, padded to three
// digits. Emptiness is a switch that can be undone: the grey goes and the resting colour returns.
TEST (DragDropButtons, AnEmptySlotIsAGreyTileWithoutTexts)
{
    DragLog owner;
    TovinSynth2DragDropPresetButton slot (4, "NAME", owner);
    slot.setPresetNumber (12);
    EXPECT_EQ (slot.getNumberText(), "012");
    slot.setEmpty (true);
    EXPECT_TRUE (slot.isShownEmpty());
    EXPECT_EQ (slot.getBackground(), juce::Colour (0xff666666));
    slot.setEmpty (false);
    EXPECT_FALSE (slot.isShownEmpty());
    EXPECT_EQ (slot.getBackground(), juce::Colour (0xff373737));
}
