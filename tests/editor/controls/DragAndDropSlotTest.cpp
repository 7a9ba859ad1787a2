// The sample slots: what their listeners hear of drags over them and drops on them, in which
// order, and what the slot shows after each step; the same through a real drag on the screen.

#include "editor/controls/TovinDragAndDropTextButton.h"
#include "support/MessagePump.h"
#include "support/gui/OnScreen.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>

namespace
{
using Slot = TovinDragAndDropTextButton;

/** Stands for the sample page: notes what each slot listener hears, in order, with its own name. */
struct Journal
{
    // Several listeners write into one journal, so its lines show the order of the calls across
    // them. It is held by reference and has to outlive its listeners, which the tests get by
    // declaring it first.
    struct Hearing : Slot::Listener
    {
        Hearing (Journal& journalToUse, juce::String nameToUse)
            : journal (journalToUse)
            , name (std::move (nameToUse))
        {
        }

        void dragOverSlotChanged (int index, bool isOver) override
        {
            journal.lines.add (name + " over " + juce::String (index) + (isOver ? " in" : " out"));
        }

        void descriptionDropped (int index, juce::String description) override
        {
            journal.lines.add (name + " dropped " + juce::String (index) + " " + description);
        }

        Journal& journal;
        juce::String name;
    };

    juce::StringArray lines;
};

/** The drag details of an item dragged from `source`. */
juce::DragAndDropTarget::SourceDetails dragged (juce::Component& source, const juce::var& description)
{
    return { description, &source, {} };
}

/** The slot's own background, under the inner button that the look-and-feel draws. */
juce::Colour backgroundOf (Slot& slot)
{
    // Calling paint directly leaves out the child components, so the inner button does not cover
    // the slot's colour. The point (5, 15) is at half the height of the 30 pixel high slots
    // painted here.
    juce::Image canvas (juce::Image::ARGB, slot.getWidth(), slot.getHeight(), true);
    juce::Graphics g (canvas);
    slot.paint (g);
    return canvas.getPixelAt (5, 15);
}

juce::Colour colour (juce::uint32 argb) { return juce::Colour (argb); }

/** Counts the page's slot clicks. */
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button* button) override
    {
        ++clicks;
        source = button;
    }

    int clicks = 0;
    juce::Button* source = nullptr;
};
} // namespace

TEST (DragAndDropSlot, IndexIsTheSlotNumberLessOneAsAByte)
{
    // The index is kept in one byte: 257 - 1 = 256 wraps to 0, and 0 - 1 wraps to 255. The text
    // "x" counts as 0 and so ends at 255 too.
    const std::pair<const char*, int> cases[] = { { "1", 0 }, { "64", 63 }, { "x", 255 }, { "0", 255 }, { "257", 0 } };

    for (const auto& [text, index] : cases)
        EXPECT_EQ (Slot (text).getIndex(), index) << text;
}

TEST (DragAndDropSlot, DragOverAndAwayTellsListenersLastAddedFirstAndRestoresTheSlot)
{
    Slot slot ("12");
    slot.setSize (40, 30);
    juce::Component source;
    Journal journal;
    Journal::Hearing first (journal, "first"), second (journal, "second");
    slot.addListener (&first);
    slot.addListener (&second);
    slot.addListener (&first); // already there: heard once

    slot.itemDragEnter (dragged (source, "kick.wav"));
    EXPECT_EQ (slot.getInnerButton().getButtonText(), "+");
    EXPECT_EQ (backgroundOf (slot), colour (Slot::emptyColours.normal).overlaidWith (colour (Slot::dragOverColour)));

    // The move writes no line of its own: the journal below has lines for the enter and the exit,
    // with index 11 for slot 12.
    slot.itemDragMove (dragged (source, "kick.wav"));
    slot.itemDragExit (dragged (source, "kick.wav"));
    EXPECT_EQ (slot.getInnerButton().getButtonText(), "12");
    EXPECT_EQ (backgroundOf (slot), colour (Slot::emptyColours.normal));

    EXPECT_EQ (journal.lines, juce::StringArray ({ "second over 11 in", "first over 11 in", "second over 11 out",
                                                   "first over 11 out" }));
}

namespace
{
/** A page on the screen holding one slot, with the pointer's places over the slot and beside it. */
struct SlotOnScreen
{
    explicit SlotOnScreen (const juce::String& text)
        : slot (text)
    {
        page.setSize (200, 100);
        slot.setBounds (50, 30, 40, 30);
        page.addAndMakeVisible (slot);
    }

    juce::Component page;
    Slot slot;
    // Declared after the page and the slot, so it is destroyed first, while both still exist. It
    // is also built before the constructor's body runs, so the page gets its size and its slot
    // afterwards.
    OnScreen screen { page };
    // The slot covers x 50 to 89 and y 30 to 59, so (70, 45) is its middle and (10, 10) is on the
    // page outside it.
    const juce::Point<int> over { 70, 45 }, beside { 10, 10 };
};
} // namespace

TEST (DragAndDropSlot, DropHandsOverTheDescriptionAndFillsTheSlot)
{
    SlotOnScreen onScreen ("3");
    auto& slot = onScreen.slot;
    juce::Component source;
    Journal journal;
    Journal::Hearing first (journal, "first"), second (journal, "second");
    slot.addListener (&first);
    slot.addListener (&second);

    slot.itemDragEnter (dragged (source, "snare.wav"));
    slot.itemDropped (dragged (source, "snare.wav"));

    // A drop ends the drag without an "out" line, so a listener that marks something on "in" has
    // to clear it on the drop as well.
    EXPECT_EQ (journal.lines, juce::StringArray ({ "second over 2 in", "first over 2 in", "second dropped 2 snare.wav",
                                                   "first dropped 2 snare.wav" }));
    EXPECT_EQ (slot.getInnerButton().getButtonText(), "3");
    EXPECT_EQ (slot.getInnerButton().findColour (juce::TextButton::textColourOffId), colour (Slot::filledTextColour));
    EXPECT_EQ (backgroundOf (slot), colour (Slot::downColour)) << "orange until the mouse comes and goes";

    onScreen.screen.hover (onScreen.over);
    EXPECT_EQ (backgroundOf (slot), colour (Slot::filledColours.over));
    onScreen.screen.hover (onScreen.beside);
    EXPECT_EQ (backgroundOf (slot), colour (Slot::filledColours.normal));

    // A description that is not text arrives converted.
    slot.itemDropped (dragged (source, juce::var (42)));
    // This drop had no enter before it and is reported all the same. The last line is from
    // "first", because the listener added last is told first, and the number 42 arrives as the
    // text "42".
    EXPECT_EQ (journal.lines[journal.lines.size() - 1], "first dropped 2 42");
}

TEST (DragAndDropSlot, FilledAndEmptyColoursFollowTheMouse)
{
    struct Case
    {
        bool filled;
        Slot::Backgrounds colours;
        juce::uint32 text;
    };

    for (const auto& c : { Case { true, Slot::filledColours, Slot::filledTextColour },
                           Case { false, Slot::emptyColours, Slot::emptyTextColour } })
    {
        // A new page for each filling, so no mouse state is carried from one round to the next.
        SlotOnScreen onScreen ("5");
        auto& slot = onScreen.slot;
        auto& screen = onScreen.screen;
        slot.setFilled (c.filled);

        EXPECT_EQ (backgroundOf (slot), colour (c.colours.normal));
        EXPECT_EQ (slot.getInnerButton().findColour (juce::TextButton::textColourOffId), colour (c.text));
        screen.hover (onScreen.over);
        EXPECT_EQ (backgroundOf (slot), colour (c.colours.over));
        screen.press (onScreen.over);
        EXPECT_EQ (backgroundOf (slot), colour (Slot::downColour));
        screen.release (onScreen.over);
        EXPECT_EQ (backgroundOf (slot), colour (c.colours.over));

        // A change of filling shows the new normal colour: the mouse is over the inner button, which
        // covers the slot, so never over the slot itself.
        slot.setFilled (!c.filled);
        // The slot has just been flipped to the other filling, so the other set of colours is
        // expected. The flip back afterwards restores the one that the remaining checks use.
        EXPECT_EQ (backgroundOf (slot), colour ((c.filled ? Slot::emptyColours : Slot::filledColours).normal));
        slot.setFilled (c.filled);
        screen.hover (onScreen.beside);
        EXPECT_EQ (backgroundOf (slot), colour (c.colours.normal));

        // Highlighting shows the pressed colour without the mouse, and switching it off brings
        // back the normal colour of the filling.
        slot.setHighlighted (true);
        EXPECT_EQ (backgroundOf (slot), colour (Slot::downColour));
        slot.setHighlighted (false);
        EXPECT_EQ (backgroundOf (slot), colour (c.colours.normal));
    }
}

TEST (DragAndDropSlot, ToggleableSlotStaysOrangeAndTurningItOffSendsNoClick)
{
    SlotOnScreen onScreen ("9");
    auto& slot = onScreen.slot;
    auto& screen = onScreen.screen;
    ClickCounter page;
    slot.addButtonListener (&page);
    // A null listener is accepted and changes nothing: the clicks below still arrive.
    slot.addButtonListener (nullptr);

    // The slot fires on the press, and the page sees the inner button as the source.
    screen.press (onScreen.over);
    EXPECT_EQ (page.clicks, 1);
    EXPECT_EQ (page.source, &slot.getInnerButton());
    screen.release (onScreen.over);
    EXPECT_FALSE (slot.getToggleState()) << "not toggleable yet";

    slot.setToggleable (true);
    // One press and release switch the state on and add a single click, so the release does not
    // count again.
    screen.press (onScreen.over);
    screen.release (onScreen.over);
    EXPECT_TRUE (slot.getToggleState());
    EXPECT_EQ (page.clicks, 2);

    // On, the slot is orange whatever the mouse does.
    screen.hover (onScreen.beside);
    EXPECT_EQ (backgroundOf (slot), colour (Slot::downColour));
    screen.hover (onScreen.over);
    EXPECT_EQ (backgroundOf (slot), colour (Slot::downColour));

    // Taking the ability away also clears the state. The click count stays at 2, so a page that
    // follows the state through clicks does not hear of this change.
    slot.setToggleable (false);
    EXPECT_FALSE (slot.getToggleState());
    EXPECT_EQ (page.clicks, 2);
    // The pointer is still over the slot from the last hover, so the empty slot shows its over
    // colour and not the normal one.
    EXPECT_EQ (backgroundOf (slot), colour (Slot::emptyColours.over));
    screen.press (onScreen.over);
    screen.release (onScreen.over);
    EXPECT_FALSE (slot.getToggleState());
    EXPECT_EQ (page.clicks, 3);
}

TEST (DragAndDropSlot, ShowPlusHidesTheHoverColours)
{
    SlotOnScreen onScreen ("17");
    auto& slot = onScreen.slot;
    const auto plus = colour (Slot::emptyColours.normal).overlaidWith (colour (Slot::dragOverColour));

    slot.setShowPlus (true);
    EXPECT_EQ (slot.getInnerButton().getButtonText(), "+");
    EXPECT_EQ (backgroundOf (slot), plus);
    onScreen.screen.hover (onScreen.over);
    EXPECT_EQ (backgroundOf (slot), plus);

    slot.setShowPlus (false);
    EXPECT_EQ (slot.getInnerButton().getButtonText(), "17");
    // The pointer stayed over the slot meanwhile, so the hover colour shows as soon as the plus
    // goes.
    EXPECT_EQ (backgroundOf (slot), colour (Slot::emptyColours.over));
}

namespace
{
/** The sample page in small: a file row that starts a drag with its file name, and two slots. */
struct SamplePage : juce::Component, juce::DragAndDropContainer
{
    struct FileRow : juce::Component
    {
        void mouseDrag (const juce::MouseEvent&) override
        {
            // JUCE looks through the parents for the container, which is the page here; a row
            // outside one starts nothing.
            if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
                if (!container->isDragAndDropActive())
                    container->startDragging ("hat.wav", this);
        }
    };

    SamplePage()
    {
        setSize (300, 100);
        row.setBounds (0, 0, 300, 30);
        addAndMakeVisible (row);

        for (auto* slot : { &one, &two })
        {
            slot->setSize (60, 40);
            addAndMakeVisible (*slot);
        }

        // The slots cover x 20 to 79 and x 120 to 179, both at y 50 to 89, with a gap of 40 pixels
        // between them.
        one.setTopLeftPosition (20, 50);
        two.setTopLeftPosition (120, 50);
    }

    FileRow row;
    Slot one { "1" }, two { "2" };
};
} // namespace

TEST (DragAndDropSlot, ARealDragAcrossTwoSlotsDropsOnTheSecond)
{
    SamplePage page;
    Journal journal;
    Journal::Hearing hearing (journal, "page");
    page.one.addListener (&hearing);
    page.two.addListener (&hearing);

    OnScreen screen (page);
    screen.press ({ 10, 10 });

    // The point (30, 12) is still on the row and starts the drag. (40, 60) and (50, 70) both lie
    // in slot one and give a single "in", (100, 70) is in the gap and gives the "out", and (140,
    // 70) is in slot two.
    for (auto point : { juce::Point<int> (30, 12), juce::Point<int> (40, 60), juce::Point<int> (50, 70),
                        juce::Point<int> (100, 70), juce::Point<int> (140, 70) })
        screen.dragTo (point);

    EXPECT_EQ (page.two.getInnerButton().getButtonText(), "+");
    screen.release ({ 140, 70 });

    EXPECT_EQ (journal.lines,
               juce::StringArray ({ "page over 0 in", "page over 0 out", "page over 1 in", "page dropped 1 hat.wav" }));
    EXPECT_EQ (page.two.getInnerButton().getButtonText(), "2");
    EXPECT_EQ (page.one.getInnerButton().getButtonText(), "1");
    // The container may end the drag later than the release, so the messages run until it is no
    // longer active, before the page and its slots are destroyed.
    EXPECT_TRUE (pumpMessagesUntil ([&page] { return !page.isDragAndDropActive(); }));
}
