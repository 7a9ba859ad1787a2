// The live pages' keyboard viewport: the wheel rule, where the bars go and when they show, their
// thickness, the keys, and what it does not do (own the keyboard, scroll when dragged across).

#include "editor/controls/TovinViewport.h"
#include "support/MessagePump.h"
#include "support/gui/FrameworkLook.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/OnScreen.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <gtest/gtest.h>

namespace
{
/** Stands for the live page: hears the wheel events that the viewport hands up. */
struct WheelListeningPage : juce::Component
{
    // Does not call the base class, so the event ends here and is only counted.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelsHandedUp; }

    int wheelsHandedUp = 0;
};

/** A look-and-feel with a default scroll-bar width of its own. */
struct WideBars : FrameworkLook<>
{
    explicit WideBars (int widthToUse)
        : width (widthToUse)
    {
    }

    int getDefaultScrollbarWidth() override { return width; }

    const int width;
};

/** A page with a 200 x 100 viewport onto an 800 x 300 keyboard. */
struct Rig
{
    // The thickness is fixed at 10 so that the expected positions do not depend on the
    // look-and-feel. The content is larger than the viewport in both directions, so both bars are
    // needed.
    Rig()
    {
        page.setSize (400, 300);
        page.addAndMakeVisible (viewport);
        viewport.setScrollBarThickness (10);
        viewport.setBounds (0, 0, 200, 100);
        keyboard.setSize (800, 300);
        viewport.setViewedComponent (&keyboard);
    }

    WheelListeningPage page;
    TovinViewport viewport;
    // A plain member that the viewport only shows. It is destroyed before the viewport, being
    // declared after it.
    juce::Component keyboard;
};
} // namespace

// Each case starts with a new rig at (100, 50). The view can go as far as (610, 200), so there is
// room to move in all four directions and no expected result is cut off at an end.
TEST (TovinViewport, WheelRule)
{
    struct Case
    {
        const char* name;
        float deltaX, deltaY;
        juce::ModifierKeys mods;
        // The first flag shows the vertical bar, the second allows vertical scrolling while that
        // bar is hidden. With neither, an up or down wheel moves the view sideways.
        bool verticalBar, verticalWithoutBar;
        int singleStep;
        juce::Point<int> expected; // from (100, 50); unchanged means handed to the page
    };

    const auto shift = juce::ModifierKeys::shiftModifier, alt = juce::ModifierKeys::altModifier,
               ctrl = juce::ModifierKeys::ctrlModifier;
    // A wheel unit is 14 single steps: 0.1 of it with steps of 16 is 22.4, rounded to 22 pixels.
    const Case cases[] = {
        { "down", 0.0f, -0.1f, {}, true, false, 16, { 100, 72 } },
        { "up", 0.0f, 0.1f, {}, true, false, 16, { 100, 28 } },
        { "sideways", -0.1f, 0.0f, {}, true, false, 16, { 122, 50 } },
        { "both ways", 0.1f, 0.1f, {}, true, false, 16, { 78, 28 } },
        { "tiny: at least a pixel", 0.0f, -0.001f, {}, true, false, 16, { 100, 51 } },
        { "small steps", 0.0f, -0.1f, {}, true, false, 4, { 100, 56 } },
        { "shift turns it sideways", 0.0f, -0.1f, shift, true, false, 16, { 122, 50 } },
        { "alt", 0.0f, -0.1f, alt, true, false, 16, { 100, 50 } },
        { "ctrl", 0.1f, -0.1f, ctrl, true, false, 16, { 100, 50 } },
        { "nothing", 0.0f, 0.0f, {}, true, false, 16, { 100, 50 } },
        { "no vertical bar: sideways", 0.0f, -0.1f, {}, false, false, 16, { 122, 50 } },
        { "live page: down without a bar", 0.0f, -0.1f, {}, false, true, 16, { 100, 72 } },
        { "live page: sideways", -0.1f, 0.0f, {}, false, true, 16, { 122, 50 } },
    };

    for (const auto& c : cases)
    {
        Rig rig;
        rig.viewport.setScrollBarsShown (c.verticalBar, true, c.verticalWithoutBar, false);
        // Steps of 4 give 0.1 x 14 x 4 = 5.6, rounded to 6, hence 56. The tiny wheel asks for
        // 0.001 x 14 x 16 = 0.224 and still moves one whole pixel, so slow wheels are not lost to
        // rounding.
        rig.viewport.setSingleStepSizes (c.singleStep, c.singleStep);
        rig.viewport.setViewPosition (100, 50);
        ASSERT_EQ (rig.viewport.getViewPosition(), juce::Point<int> (100, 50));

        const juce::MouseWheelDetails wheel { c.deltaX, c.deltaY, false, false, false };
        rig.viewport.mouseWheelMove (mouseEventAt (rig.viewport, { 50.0f, 50.0f }, c.mods), wheel);

        EXPECT_EQ (rig.viewport.getViewPosition(), c.expected) << c.name;
        // Scrolling moves the content the opposite way: a view position of (100, 72) puts the
        // keyboard at (-100, -72).
        EXPECT_EQ (rig.keyboard.getPosition(), -c.expected) << c.name;
        // A wheel is either used or handed up, not both. The page hears exactly one event in the
        // alt, ctrl and zero-movement cases, and none when the view moved.
        EXPECT_EQ (rig.page.wheelsHandedUp, c.expected == juce::Point<int> (100, 50) ? 1 : 0) << c.name;
    }
}

TEST (TovinViewport, WheelStopsAtTheContentsEnds)
{
    Rig rig;
    // Only 5 pixels from the start, far less than half a wheel unit asks for, so the move has to
    // be cut off at 0.
    rig.viewport.setViewPosition (5, 5);
    const juce::MouseWheelDetails upAndLeft { 0.5f, 0.5f, false, false, false };

    EXPECT_TRUE (rig.viewport.useMouseWheelMoveIfNeeded (mouseEventAt (rig.viewport, { 5.0f, 5.0f }), upAndLeft));
    EXPECT_EQ (rig.viewport.getViewPosition(), juce::Point<int> (0, 0));
    // As in the framework's viewport, a wheel against the end is still taken, and moves nothing.
    EXPECT_TRUE (rig.viewport.useMouseWheelMoveIfNeeded (mouseEventAt (rig.viewport, { 5.0f, 5.0f }), upAndLeft));
    EXPECT_EQ (rig.viewport.getViewPosition(), juce::Point<int> (0, 0));

    // The far end: the content's size less the content area (the vertical bar takes 10 pixels).
    rig.viewport.setViewPosition (5000, 5000);
    // This gives (610, 200). The height has nothing taken off for the horizontal bar, because that
    // bar lies over the content.
    EXPECT_EQ (rig.viewport.getViewPosition(), juce::Point<int> (800 - 190, 300 - 100));
}

// The two bars are treated differently: the vertical one takes its width from the content, while
// the horizontal one covers the content's top and takes no height from it.
TEST (TovinViewport, HorizontalBarLiesOverTheTopOfTheContent)
{
    Rig rig;
    auto& viewport = rig.viewport;
    auto& horizontal = viewport.getHorizontalScrollBar();
    auto& vertical = viewport.getVerticalScrollBar();

    ASSERT_TRUE (horizontal.isVisible());
    ASSERT_TRUE (vertical.isVisible());
    // 190 wide, because it ends where the vertical bar begins.
    EXPECT_EQ (horizontal.getBounds(), juce::Rectangle<int> (0, 0, 190, 10));
    EXPECT_EQ (vertical.getBounds(), juce::Rectangle<int> (190, 0, 10, 100));
    EXPECT_EQ (viewport.getMaximumVisibleHeight(), 100) << "the content keeps the full height";
    EXPECT_EQ (viewport.getMaximumVisibleWidth(), 190);
    EXPECT_EQ (viewport.getViewArea(), juce::Rectangle<int> (0, 0, 190, 100));
    EXPECT_EQ (viewport.getComponentAt (50, 5), &horizontal) << "the bar is over the content's top strip";
    EXPECT_EQ (viewport.getComponentAt (50, 50), &rig.keyboard);

    // As the live pages set it: a horizontal bar only, the keyboard's full height visible.
    viewport.setScrollBarsShown (false, true, true, true);
    // As high as the viewport, so there is nothing to scroll vertically.
    rig.keyboard.setSize (800, 100);
    EXPECT_FALSE (vertical.isVisible());
    EXPECT_TRUE (horizontal.isVisible());
    // With the vertical bar gone, the horizontal one and the view area both get the full 200
    // pixels.
    EXPECT_EQ (horizontal.getBounds(), juce::Rectangle<int> (0, 0, 200, 10));
    EXPECT_EQ (viewport.getViewArea(), juce::Rectangle<int> (0, 0, 200, 100));

    // Moving the bar moves the view.
    horizontal.setCurrentRangeStart (300.0);
    pumpPendingMessages(); // the bar tells its listeners asynchronously
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (300, 0));

    // A keyboard that fits needs no bar.
    rig.keyboard.setSize (150, 100);
    EXPECT_FALSE (horizontal.isVisible());
    // The view was at 300. Content that has become narrower than the viewport brings it back to 0.
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (0, 0));
}

// The comparison is strict in both directions: with the rig's thickness of 10, a side of 10 hides
// both bars and 11 x 11 shows them. One side that is too small is enough to hide both.
TEST (TovinViewport, BarsShowOnlyWhenTheViewportIsWiderAndHigherThanTheirThickness)
{
    struct Case
    {
        int width, height;
        bool shown;
    };

    const Case cases[] = {
        { 10, 100, false }, { 100, 10, false }, { 10, 10, false }, { 11, 11, true }, { 200, 100, true }
    };

    for (const auto& c : cases)
    {
        Rig rig;
        // The 800 x 300 keyboard is larger than every size tried, so a hidden bar is due to the
        // viewport's size and not to content that fits.
        rig.viewport.setSize (c.width, c.height);
        EXPECT_EQ (rig.viewport.getHorizontalScrollBar().isVisible(), c.shown) << c.width << " x " << c.height;
        EXPECT_EQ (rig.viewport.getVerticalScrollBar().isVisible(), c.shown) << c.width << " x " << c.height;
    }
}

TEST (TovinViewport, ThicknessFollowsTheLookAndFeelUnlessSet)
{
    // Declared before the page so that they outlive it.
    WideBars thirteen (13), twenty (20);
    juce::Component page;
    {
        TovinViewport viewport;
        page.addAndMakeVisible (viewport);
        // Set on the parent: the viewport has no look-and-feel of its own and must notice the
        // change through the page.
        page.setLookAndFeel (&thirteen);
        EXPECT_EQ (viewport.getScrollBarThickness(), 13);

        page.setLookAndFeel (&twenty);
        EXPECT_EQ (viewport.getScrollBarThickness(), 20);

        viewport.setScrollBarThickness (6);
        page.setLookAndFeel (&thirteen);
        EXPECT_EQ (viewport.getScrollBarThickness(), 6) << "a set thickness stays";

        // Zero or a negative thickness clears the set value, and the look-and-feel's width counts
        // again: first 13, then 20 after the next change.
        viewport.setScrollBarThickness (0);
        EXPECT_EQ (viewport.getScrollBarThickness(), 13);
        viewport.setScrollBarThickness (-4);
        page.setLookAndFeel (&twenty);
        EXPECT_EQ (viewport.getScrollBarThickness(), 20);

        juce::Component keyboard;
        keyboard.setSize (800, 300);
        viewport.setBounds (0, 0, 200, 100);
        viewport.setViewedComponent (&keyboard);
        EXPECT_EQ (viewport.getHorizontalScrollBar().getHeight(), 20);
        // 200 less the vertical bar's 20, so the thickness from the look-and-feel is used in the
        // layout too.
        EXPECT_EQ (viewport.getMaximumVisibleWidth(), 180);
        // The keyboard was declared after the viewport and is destroyed first, so it is taken out
        // beforehand.
        viewport.setViewedComponent (nullptr);
    }
    // Detaches the page from the look-and-feel while both still exist.
    page.setLookAndFeel (nullptr);
}

TEST (TovinViewport, TheViewedComponentOutlivesItsViewport)
{
    // Declared outside the block below, so both are still alive when the viewport is destroyed at
    // its end.
    juce::Component keyboard, replacement;
    keyboard.setSize (800, 100);
    replacement.setSize (300, 100);
    {
        // Records what the two hooks are told, so that the order of the calls can be checked
        // afterwards.
        struct Noting : TovinViewport
        {
            void viewedComponentChanged (juce::Component* component) override { shown.push_back (component); }
            void visibleAreaChanged (const juce::Rectangle<int>& area) override { areas.push_back (area); }

            std::vector<juce::Component*> shown;
            std::vector<juce::Rectangle<int>> areas;
        } viewport;

        viewport.setSize (200, 100);
        viewport.setViewedComponent (&keyboard);
        // Moves away from the start, so that the replacement's position of (0, 0) shows a real
        // reset.
        viewport.setViewPosition (40, 0);
        viewport.setViewedComponent (&replacement);

        EXPECT_EQ (keyboard.getParentComponent(), nullptr) << "taken out, not deleted";
        EXPECT_EQ (replacement.getPosition(), juce::Point<int> (0, 0)) << "a new component starts at its top-left";
        EXPECT_EQ (viewport.shown, (std::vector<juce::Component*> { &keyboard, &replacement }));
        ASSERT_FALSE (viewport.areas.empty());
        EXPECT_EQ (viewport.areas.back(), juce::Rectangle<int> (0, 0, 200, 100));
        // Searched for in the whole list, because the hook may also be called for other layout
        // changes in between.
        EXPECT_NE (std::find (viewport.areas.begin(), viewport.areas.end(), juce::Rectangle<int> (40, 0, 200, 100)),
                   viewport.areas.end());
    }

    // The viewport's destructor has let go of the component it was showing, without deleting it.
    EXPECT_EQ (replacement.getParentComponent(), nullptr);
    // Neither is listened to any more: moving them reaches no dead viewport.
    replacement.setBounds (0, 0, 900, 100);
    keyboard.setBounds (0, 0, 900, 100);
}

TEST (TovinViewport, DraggingAcrossTheKeysPlaysThemAndNeverScrolls)
{
    juce::MidiKeyboardState keys;
    juce::MidiKeyboardComponent keyboard (keys, juce::MidiKeyboardComponent::horizontalKeyboard);
    // Without the keyboard's own scroll buttons, the viewport alone decides which keys are
    // visible.
    keyboard.setScrollButtonsVisible (false);
    keyboard.setSize (1200, 120); // all 75 white keys at their default width

    juce::Component page;
    page.setSize (400, 120);
    TovinViewport viewport;
    viewport.setBounds (page.getLocalBounds());
    viewport.setScrollBarThickness (10);
    viewport.setScrollBarsShown (false, true, true, true);
    viewport.setViewedComponent (&keyboard);
    // Halfway along: the view can go from 0 to 1200 - 400 = 800, so a scroll in either direction
    // would show.
    viewport.setViewPosition (400, 0);
    page.addAndMakeVisible (viewport);
    OnScreen screen (page);

    // The framework has no touch input on Linux; it has the mouse and the pen, and the viewport has no
    // drag scrolling for any of them.
    for (auto source : { OnScreen::Source::mouse, OnScreen::Source::pen })
    {
        // Adds the view position to turn a page x into a keyboard x. At 110 of 120 pixels down
        // there are only white keys, so the black ones do not matter.
        const auto noteAt = [&keyboard, &viewport] (int x) {
            return keyboard.getNoteAndVelocityAtPosition ({ (float) (x + viewport.getViewPosition().x), 110.0f }).note;
        };
        const auto firstNote = noteAt (50);
        screen.press ({ 50, 110 }, source);
        EXPECT_TRUE (keys.isNoteOn (1, firstNote)) << "the key under the press plays";

        // A long drag to the right, then back to the left.
        for (int x = 60; x <= 350; x += 10)
            screen.dragTo ({ x, 110 }, source);

        for (int x = 340; x >= 20; x -= 10)
            screen.dragTo ({ x, 110 }, source);

        // 20 + 400 = 420 lies in the 27th white key at 16 pixels each, while the press at 450 was
        // in the 29th. The note must therefore have changed during the drag.
        EXPECT_TRUE (keys.isNoteOn (1, noteAt (20))) << "the keys follow the pointer";
        EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (400, 0));
        screen.release ({ 20, 110 }, source);
        EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (400, 0));
        // A scroll that went on after the release would need the message loop, so it is given the
        // chance to run.
        pumpPendingMessages();
        EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (400, 0)) << "no glide after the release either";
    }

    viewport.setViewedComponent (nullptr);
}

TEST (TovinViewport, ArrowKeysGoToTheShownBars)
{
    juce::Component keyboard;
    keyboard.setSize (800, 300);
    TovinViewport viewport;
    viewport.setSize (200, 100);
    viewport.setScrollBarThickness (10);
    viewport.setViewedComponent (&keyboard);
    OnScreen screen (viewport);
    viewport.grabKeyboardFocus();
    // The window system may grant the focus later, and the keys sent below go to the focused
    // component. Without the focus the remaining checks would mean nothing, so the test stops
    // here.
    ASSERT_TRUE (pumpMessagesUntil ([&viewport] { return viewport.hasKeyboardFocus (false); }));

    EXPECT_TRUE (screen.key (juce::KeyPress (juce::KeyPress::rightKey)));
    // One key press moves the view by a single step, which is 16 pixels when no step size has been
    // set.
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (16, 0));
    EXPECT_TRUE (screen.key (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (16, 16));
    EXPECT_FALSE (viewport.keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)))
        << "only without modifier keys";

    // Without the vertical bar, the up and down keys move the horizontal bar.
    viewport.setScrollBarsShown (false, true);
    EXPECT_TRUE (screen.key (juce::KeyPress (juce::KeyPress::downKey)));
    // A second step of 16 from 16, now made by the down key.
    EXPECT_EQ (viewport.getViewPosition().x, 32);
    viewport.setViewedComponent (nullptr);
}
