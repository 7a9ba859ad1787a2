// The editor's window at the sizes a musician drags it to, from the default 1440 x 810 through a
// laptop's windows down to the smallest 720 x 405 and up to the largest, with each family's
// instrument in its tab: every frame shows the full layout, keeps its text readable as drawn and
// nothing cut or overlapping, and leaves out nothing it shows at 1440 x 810. Under the size at which
// the full layout keeps its texts readable, the frame is drawn scaled down to fit whole; only where
// that would take a text under the text floor does the page scroll, and then the wheel is the page's.

#include "app/layout/TovinAppLayoutHelper.h"
#include "app/tabs/Velto_Tab.h"
#include "editor/layout/SmallestText.h"
#include "frames/EditorFrame.h"
#include "support/MessagePump.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/PluginEditorRig.h"
#include "support/gui/ShownParts.h"
#include "support/gui/TextChecks.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace
{
/** The mouse wheel turned down by `notches` over `position` of `component`, as the window's system
    delivers it, with `keys` held. */
void turnWheelOver (juce::Component& component, juce::Point<int> position, float notches, juce::ModifierKeys keys = {})
{
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr);
    const juce::ScopedValueSetter<juce::ModifierKeys> held (juce::ModifierKeys::currentModifiers, keys);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -notches / 4.0f;
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                            peer->getComponent().getLocalPoint (&component, position).toFloat(),
                            juce::Time::currentTimeMillis(), wheel);
    pumpPendingMessages();
}

/** The pointer leaves the window, so no control stays hovered (a hovered one draws otherwise). */
void movePointerAway (juce::Component& component)
{
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { -100.0f, -100.0f }, {},
                            juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    pumpPendingMessages();
}

/** Turns the wheel over the dial the way that changes its value. */
float notchesThatTurn (const juce::Slider& dial) { return dial.getValue() > dial.getMinimum() ? 2.0f : -2.0f; }

/** The frame's value sliders that take the wheel where the page does not scroll. */
using WheelTakers = std::set<juce::Slider*>;

WheelTakers wheelTakersOf (juce::Component& parent)
{
    WheelTakers found;
    for (auto* child : parent.getChildren())
    {
        auto* slider = dynamic_cast<juce::Slider*> (child);
        if (slider != nullptr && slider->isScrollWheelEnabled() &&
            slider->getSliderStyle() < juce::Slider::TwoValueHorizontal && slider->getMinimum() < slider->getMaximum())
            found.insert (slider);
        found.merge (wheelTakersOf (*child));
    }
    return found;
}

/** The first enabled slider of `takers` whose centre the view shows, or null. */
juce::Slider* dialInView (PageView& view, juce::Component& frame, const WheelTakers& takers)
{
    juce::Slider* found = nullptr;
    std::function<void (juce::Component&)> search = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (found != nullptr || !child->isShowing())
                continue;
            auto* slider = dynamic_cast<juce::Slider*> (child);
            const auto centre = view.getLocalPoint (child, child->getLocalBounds().getCentre());
            if (slider != nullptr && takers.count (slider) > 0 && slider->isEnabled() &&
                view.getLocalBounds().reduced (PageView::barThickness).contains (centre))
                found = slider;
            search (*child);
        }
    };
    search (frame);
    return found;
}

/** In a page that scrolls: the wheel over a dial (or, where the view shows none, over whatever lies
    in its middle) scrolls the page and leaves the dial's value, and a second turn goes on scrolling
    over whatever then lies under the pointer; with Ctrl held the dial takes the wheel and the page
    stays. The view reaches every edge of the frame. */
void expectThePageScrollsByItsWheel (PageView& view, juce::Component& frame, const WheelTakers& takers,
                                     const juce::String& where)
{
    ASSERT_TRUE (view.getVerticalScrollBar().isVisible()) << where;
    ASSERT_TRUE (view.getHorizontalScrollBar().isVisible()) << where;

    view.setViewPosition (0, 0);
    auto* dial = dialInView (view, frame, takers);
    const auto value = dial != nullptr ? dial->getValue() : 0.0;
    const auto pointer = dial != nullptr
                             ? view.getLocalPoint (dial, dial->getLocalBounds().getCentre())
                             : juce::Point<int> (view.getMaximumVisibleWidth(), view.getMaximumVisibleHeight()) / 2;
    const auto under = LayoutCheck::describe (*frame.getComponentAt (frame.getLocalPoint (&view, pointer)));
    turnWheelOver (view, pointer, 1.0f);
    const auto scrolled = view.getViewPositionY();
    EXPECT_GT (scrolled, 0) << where << ": the wheel over " << under << " scrolls the page";
    turnWheelOver (view, pointer, 1.0f);
    const auto drawn = frame.getLocalBounds().transformedBy (frame.getTransform());
    const auto atTheEnd = scrolled + view.getViewHeight() >= drawn.getBottom() - 1;
    EXPECT_TRUE (view.getViewPositionY() > scrolled || atTheEnd) << where << ": the gesture goes on scrolling";

    if (dial != nullptr)
    {
        EXPECT_EQ (dial->getValue(), value) << where << ": the wheel that scrolls changes no sound";
        view.setViewPosition (0, 0);
        turnWheelOver (view, pointer, notchesThatTurn (*dial), juce::ModifierKeys::ctrlModifier);
        EXPECT_EQ (view.getViewPositionY(), 0) << where << ": with Ctrl held the page stays";
        EXPECT_NE (dial->getValue(), value) << where << ": with Ctrl held " << under << " takes the wheel";
        dial->setValue (value, juce::sendNotificationSync);
    }
    movePointerAway (view);

    view.setViewPosition (frame.getWidth() * 2, frame.getHeight() * 2);
    EXPECT_LE (std::abs (view.getViewArea().getRight() - drawn.getRight()), 1)
        << where << ": the view reaches the right";
    EXPECT_LE (std::abs (view.getViewArea().getBottom() - drawn.getBottom()), 1)
        << where << ": the view reaches the bottom";
    view.setViewPosition (0, 0);
}

/** The page's scroll bars are wide enough to hit, clear of the plug-in's corner resizer, and show a
    thumb of 3:1 and more on a track that lies between it and the page. */
void expectBarsSeenAndClearOfTheResizer (PageView& view, const juce::String& where)
{
    view.setViewPosition (0, 0);
    auto* editor = view.findParentComponentOfClass<juce::AudioProcessorEditor>();
    ASSERT_NE (editor, nullptr) << where;
    auto& window = *editor;
    juce::Component* resizer = nullptr;
    for (auto* child : window.getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            resizer = child;
    ASSERT_NE (resizer, nullptr) << where << ": the plug-in's editor has its corner resizer";
    const auto corner = resizer->getBoundsInParent();
    const auto picture = snapshotOf (window);
    for (auto* bar : { &view.getVerticalScrollBar(), &view.getHorizontalScrollBar() })
    {
        const auto vertical = bar->isVertical();
        const auto onWindow = window.getLocalArea (bar, bar->getLocalBounds());
        EXPECT_GE (vertical ? onWindow.getWidth() : onWindow.getHeight(), 12) << where << ": a bar wide enough to hit";
        EXPECT_FALSE (onWindow.intersects (corner))
            << where << ": the bar at " << onWindow.toString() << " is clear of the resizer at " << corner.toString();
        // With the view at the start, the thumb begins at the bar's start and the track shows at its end.
        const auto middle = vertical ? onWindow.getCentreX() : onWindow.getCentreY();
        const auto at = [&] (int along, int across)
        { return vertical ? picture.getPixelAt (across, along) : picture.getPixelAt (along, across); };
        const auto start = vertical ? onWindow.getY() : onWindow.getX();
        const auto end = vertical ? onWindow.getBottom() : onWindow.getRight();
        const auto edge = vertical ? onWindow.getX() : onWindow.getY();
        const auto thumb = at (start + 12, middle), track = at (end - 3, middle), besideThumb = at (start + 12, edge);
        EXPECT_GE (TextChecks::contrastOf (thumb, track), 3.0)
            << where << ": thumb " << thumb.toDisplayString (false) << " on track " << track.toDisplayString (false);
        EXPECT_EQ (besideThumb, track) << where << ": the track lies between the thumb and the page";
    }
}

/** In a page that scrolls, the strip along the frame's top (patch bar, and switches where the frame
    has them there) stays at the top of the view however far down it scrolls (sideways it scrolls
    with the page), and each of the frame's switches below the strip shows whole under it at one of
    the view's corners. */
void expectTheHeaderStripKeptInView (PageView& view, juce::Component& frame, const juce::String& where)
{
    auto* editorFrame = dynamic_cast<EditorFrame*> (&frame);
    ASSERT_NE (editorFrame, nullptr) << where;
    const auto strip = editorFrame->getHeaderStripHeight();
    if (strip == 0)
        return;

    view.setViewPosition (0, 0);
    std::vector<juce::Component*> stripParts, switches;
    for (auto* child : frame.getChildren())
        if (child->isVisible() && !child->getBounds().isEmpty())
        {
            if (child->getBottom() <= strip)
                stripParts.push_back (child);
            else if (dynamic_cast<juce::Button*> (child) != nullptr)
                switches.push_back (child);
        }
    ASSERT_FALSE (stripParts.empty()) << where;

    const auto scale = frame.getTransform().getScaleFactor();
    const juce::Rectangle<int> shown (view.getMaximumVisibleWidth(), view.getMaximumVisibleHeight());
    const auto underStrip = shown.withTrimmedTop (juce::roundToInt (strip * scale));
    std::set<juce::Component*> reached;
    for (const auto& corner : { juce::Point<int> (0, 1), { 1, 1 }, { 1, 0 }, { 0, 0 } })
    {
        view.setViewPosition (corner.x * frame.getWidth(), corner.y * frame.getHeight());
        pumpPendingMessages();
        const auto at = where + " scrolled to " + view.getViewPosition().toString();
        if (corner == juce::Point<int> (0, 1))
            Pictures::writeForReview (snapshotOf (*view.getTopLevelComponent()), "vaz_editor_windows",
                                      where.replace (" editor ", "_").replaceCharacter (' ', '_').toLowerCase() +
                                          "_scrolled_down");
        for (auto* part : stripParts)
        {
            const auto onView = view.getLocalArea (part, part->getLocalBounds());
            EXPECT_TRUE (onView.getY() >= 0 && onView.getBottom() <= juce::roundToInt (strip * scale) + 1)
                << at << ": " << LayoutCheck::describe (*part) << " stays at the top, at " << onView.toString();
        }
        for (auto* button : switches)
            if (underStrip.expanded (1).contains (view.getLocalArea (button, button->getLocalBounds())))
                reached.insert (button);
    }
    for (auto* button : switches)
        EXPECT_EQ (reached.count (button), 1u) << where << ": " << LayoutCheck::describe (*button)
                                               << " shows whole under the strip at a corner of the view";
    view.setViewPosition (0, 0);
    pumpPendingMessages();
}

/** Where the page does not scroll, the wheel over a dial the view shows turns it, as drawn at its
    scale. */
void expectTheDialTakesTheWheel (PageView& view, juce::Component& frame, const WheelTakers& takers,
                                 const juce::String& where)
{
    auto* dial = dialInView (view, frame, takers);
    if (dial == nullptr)
        return;
    const auto value = dial->getValue();
    turnWheelOver (view, view.getLocalPoint (dial, dial->getLocalBounds().getCentre()), notchesThatTurn (*dial));
    EXPECT_NE (dial->getValue(), value) << where << ": " << LayoutCheck::describe (*dial) << " takes the wheel";
    dial->setValue (value, juce::sendNotificationSync);
    movePointerAway (view);
}
} // namespace

TEST (EditorWindowSizes, EveryFamilysFrameShowsTheFullLayoutWithItsSmallestTextAtEverySize)
{
    for (const auto& [modelId, family] : { std::pair { 24, "Zelka 8" },
                                           { 26, "Dravik 5S" },
                                           { 120, "Wendra" },
                                           { 104, "Tovin synth 2.0" },
                                           { 100, "Tovin synth" },
                                           { SimulatedDumps::rhythmModel, "Tovin rhythm" } })
    {
        PluginEditorRig plugin;
        ASSERT_TRUE (plugin.start (modelId)) << family;
        auto& editor = *plugin.host.getEditor();
        const auto floor = Velto_Tab::readableFloorOf (modelId);
        std::optional<ShownParts> shownAtFullSize;
        WheelTakers wheelTakers;
        for (const auto& [width, height] : { std::pair { 1440, 810 },
                                             { 1253, 705 },
                                             { 1227, 690 },
                                             { 1152, 648 },
                                             { 1080, 608 },
                                             { 720, 405 },
                                             { 1920, 1080 } })
        {
            editor.setSize (width, height);
            pumpPendingMessages();
            const auto where = juce::String (family) + " editor " + juce::String (width) + "x" + juce::String (height);
            EXPECT_FALSE (isSmallLayout()) << where;
            auto* tab = plugin.host.shownTab();
            ASSERT_NE (tab, nullptr) << where;
            auto& frame = *tab->getContent();
            auto& pageView = tab->getPageView();
            if (wheelTakers.empty())
                wheelTakers = wheelTakersOf (frame);

            const auto pageArea = tab->getLocalBounds();
            const auto fit = Velto_Tab::pageFitOf (modelId, pageArea);
            EXPECT_EQ (frame.getBounds(), fit.layout) << where;
            EXPECT_TRUE (frame.getTransform() == fit.transform()) << where;
            EXPECT_TRUE (fit.layout.getWidth() >= floor.getWidth() && fit.layout.getHeight() >= floor.getHeight())
                << where << ": the frame is laid out at least at its readable floor";
            if (width == 1227 || width == 1152)
                EXPECT_FALSE (fit.scrolls) << where << ": a laptop's window shows the whole page";
            EXPECT_EQ (pageView.isScrolling(), fit.scrolls) << where;
            if (fit.scrolls)
            {
                expectThePageScrollsByItsWheel (pageView, frame, wheelTakers, where);
                expectTheHeaderStripKeptInView (pageView, frame, where);
                expectBarsSeenAndClearOfTheResizer (pageView, where);
            }
            else
            {
                EXPECT_FALSE (pageView.getVerticalScrollBar().isVisible() ||
                              pageView.getHorizontalScrollBar().isVisible())
                    << where << ": nothing to scroll, no bar over the controls";
                const auto drawn = tab->getLocalArea (&frame, frame.getLocalBounds());
                EXPECT_TRUE (pageArea.expanded (1).contains (drawn))
                    << where << ": the whole page in view, drawn at " << drawn.toString();
                EXPECT_TRUE (drawn.getWidth() >= pageArea.getWidth() - 1 ||
                             drawn.getHeight() >= pageArea.getHeight() - 1)
                    << where << ": the page fills the view one way, drawn at " << drawn.toString();
                if (fit.scale < 1.0f)
                    expectTheDialTakesTheWheel (pageView, frame, wheelTakers, where);
            }

            LayoutCheck::Rules rules;
            rules.where = where;
            rules.smallestText = fit.scale < 1.0f ? smallestScaledText : LayoutCheck::smallestReadableText;
            LayoutCheck::expectSoundLayout (frame, rules);
            Pictures::writeForReview (snapshotOf (editor), "vaz_editor_windows",
                                      where.replace (" editor ", "_").replaceCharacter (' ', '_').toLowerCase());
            const ShownParts shown (frame);
            if (!shownAtFullSize)
                shownAtFullSize.emplace (shown);
            shown.expectAllOf (*shownAtFullSize, where, "1440x810");
        }
    }
}
