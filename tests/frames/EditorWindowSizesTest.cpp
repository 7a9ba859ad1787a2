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
#include "frames/TovinRhythmFrame.h"
#include "frames/TovinSynthFrame.h"
#include "frames/TovinWendraFrame.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "support/MessagePump.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/PluginEditorRig.h"
#include "support/gui/ShownParts.h"
#include "support/gui/TextChecks.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <map>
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
    in its middle) scrolls the page (down, or across where it scrolls only that way) and leaves the
    dial's value, and a second turn goes on scrolling over whatever then lies under the pointer;
    with Ctrl held the dial takes the wheel and the page stays. The view reaches every edge of the
    frame. */
void expectThePageScrollsByItsWheel (PageView& view, juce::Component& frame, const WheelTakers& takers,
                                     const juce::String& where)
{
    const auto down = view.getVerticalScrollBar().isVisible();
    ASSERT_TRUE (down || view.getHorizontalScrollBar().isVisible()) << where;
    const auto scrolledBy = [&view, down] { return down ? view.getViewPositionY() : view.getViewPositionX(); };

    view.setViewPosition (0, 0);
    auto* dial = dialInView (view, frame, takers);
    const auto value = dial != nullptr ? dial->getValue() : 0.0;
    const auto pointer = dial != nullptr
                             ? view.getLocalPoint (dial, dial->getLocalBounds().getCentre())
                             : juce::Point<int> (view.getMaximumVisibleWidth(), view.getMaximumVisibleHeight()) / 2;
    const auto under = LayoutCheck::describe (*frame.getComponentAt (frame.getLocalPoint (&view, pointer)));
    turnWheelOver (view, pointer, 1.0f);
    const auto scrolled = scrolledBy();
    EXPECT_GT (scrolled, 0) << where << ": the wheel over " << under << " scrolls the page";
    turnWheelOver (view, pointer, 1.0f);
    const auto drawn = frame.getLocalBounds().transformedBy (frame.getTransform());
    const auto atTheEnd = down ? scrolled + view.getViewHeight() >= drawn.getBottom() - 1
                               : scrolled + view.getViewWidth() >= drawn.getRight() - 1;
    EXPECT_TRUE (scrolledBy() > scrolled || atTheEnd) << where << ": the gesture goes on scrolling";

    if (dial != nullptr)
    {
        EXPECT_EQ (dial->getValue(), value) << where << ": the wheel that scrolls changes no sound";
        view.setViewPosition (0, 0);
        turnWheelOver (view, pointer, notchesThatTurn (*dial), juce::ModifierKeys::ctrlModifier);
        EXPECT_EQ (scrolledBy(), 0) << where << ": with Ctrl held the page stays";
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

/** A bar shows only the way the page cannot fit: there the page is laid out at its floor (it can
    be no smaller) and drawn larger than the room the bars leave. A way with no bar shows the page
    whole, so no bar lies over a part of it there is no scrolling to. */
void expectABarOnlyWhereThePageCannotFit (PageView& view, juce::Component& frame, juce::Rectangle<int> floor,
                                          const juce::String& where)
{
    const auto drawn = frame.getLocalBounds().transformedBy (frame.getTransform());
    for (const auto down : { true, false })
    {
        const auto way = down ? " down" : " across";
        const auto laidOut = down ? frame.getHeight() : frame.getWidth();
        const auto drawnExtent = down ? drawn.getHeight() : drawn.getWidth();
        const auto room = down ? view.getViewHeight() : view.getViewWidth();
        if ((down ? view.getVerticalScrollBar() : view.getHorizontalScrollBar()).isVisible())
        {
            EXPECT_EQ (laidOut, down ? floor.getHeight() : floor.getWidth())
                << where << ": the page scrolls" << way << " only at its floor that way, laid out " << laidOut
                << " px where the bars leave " << room;
            EXPECT_GT (drawnExtent, room) << where << ": a bar" << way << " has something to scroll";
        }
        else
            EXPECT_LE (drawnExtent, room + 1)
                << where << ": the page is whole" << way << ", drawn " << drawnExtent << " px in " << room;
    }
}

/** The controls the frame shows (not the panels that hold them, nor the rows of a list that scrolls
    in its own view). */
std::vector<juce::Component*> controlsOf (juce::Component& parent)
{
    std::vector<juce::Component*> found;
    for (auto* child : parent.getChildren())
    {
        if (!child->isVisible() || child->getBounds().isEmpty() || dynamic_cast<juce::Viewport*> (child) != nullptr)
            continue;
        if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::Slider*> (child) != nullptr ||
            dynamic_cast<juce::ComboBox*> (child) != nullptr || dynamic_cast<juce::Label*> (child) != nullptr ||
            dynamic_cast<juce::TextEditor*> (child) != nullptr)
            found.push_back (child);
        else
        {
            const auto inside = controlsOf (*child);
            found.insert (found.end(), inside.begin(), inside.end());
        }
    }
    return found;
}

/** Every control the page shows can be brought whole into the view, clear of its scroll bars:
    scrolled to lie in the middle of the view (as far as the page lets it), no part of it is under
    a bar or past the view's edge (but the pixel the scaled page's edge may round past its reach). */
void expectNoControlOnlyUnderABar (PageView& view, juce::Component& frame, const juce::String& where)
{
    const juce::Rectangle<int> room (view.getViewWidth(), view.getViewHeight());
    std::map<std::pair<int, int>, std::vector<juce::Component*>> byPlace;
    for (auto* control : controlsOf (frame))
    {
        view.setViewPosition (0, 0);
        const auto atHome = view.getLocalArea (control, control->getLocalBounds());
        if (atHome.getWidth() > room.getWidth() || atHome.getHeight() > room.getHeight())
            continue;
        const auto middle = atHome.getCentre() - room.getCentre();
        byPlace[{ middle.x, middle.y }].push_back (control);
    }
    for (const auto& [place, controls] : byPlace)
    {
        view.setViewPosition (place.first, place.second);
        for (auto* control : controls)
        {
            const auto shown = view.getLocalArea (control, control->getLocalBounds());
            for (auto* bar : { &view.getVerticalScrollBar(), &view.getHorizontalScrollBar() })
                EXPECT_FALSE (bar->isVisible() && bar->getBounds().intersects (shown.reduced (1)))
                    << where << " scrolled to " << view.getViewPosition().toString() << ": "
                    << LayoutCheck::describe (*control) << " at " << shown.toString() << " lies under the bar at "
                    << bar->getBounds().toString();
            EXPECT_TRUE (room.expanded (1).contains (shown))
                << where << " scrolled to " << view.getViewPosition().toString() << ": "
                << LayoutCheck::describe (*control) << " at " << shown.toString() << " is whole in the view "
                << room.toString();
        }
    }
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
        if (!bar->isVisible())
            continue;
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

/** A click of the mouse's left button over `position` of `component`, as the window's system
    delivers it. */
void clickOver (juce::Component& component, juce::Point<int> position)
{
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto at = peer->getComponent().getLocalPoint (&component, position).toFloat();
    for (const auto buttons : { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    pumpPendingMessages();
}

/** What a musician finds their place by on a frame, and the switches that change its page. */
struct PageSwitches
{
    /** The patch's name and number, where the frame shows them beside its switches. */
    std::vector<juce::Component*> patch;
    std::vector<juce::Button*> switches;
    /** Other controls of the frame's patch bar a musician reaches for with the switches. */
    std::vector<juce::Component*> alsoReached;
    /** Back from the page `shown` switched to, where clicking the switch that was lit does not. */
    std::function<void (juce::Button& shown)> back;
};

PageSwitches pageSwitchesOf (juce::Component& frame)
{
    PageSwitches found;
    if (auto* zelkaDravik = dynamic_cast<ZelkaDravikFrame*> (&frame))
    {
        auto& c = zelkaDravik->getControls();
        found.patch = { c.presetNumberLabel.get(), c.nameEditButton.get() };
        for (auto& button : c.mainPageButtons)
            found.switches.push_back (button.get());
        found.alsoReached = { c.saveButton.get(), c.volumeSlider.get() };
    }
    else if (auto* tovinWendra = dynamic_cast<TovinWendraFrame*> (&frame))
    {
        using Control = TovinWendraFrame::Control;
        found.patch = { tovinWendra->getControl (Control::patchNumber),
                        tovinWendra->getControl (Control::patchNameButton) };
        for (const auto view :
             { Control::editorView, Control::liveView, Control::sequencerView, Control::settingsView })
            if (auto* button = dynamic_cast<juce::Button*> (tovinWendra->getControl (view));
                button != nullptr && button->isVisible())
                found.switches.push_back (button);
        found.alsoReached = { tovinWendra->getControl (Control::save), tovinWendra->getControl (Control::volume) };
    }
    else if (auto* tovin = dynamic_cast<TovinSynthSection*> (&frame))
    {
        found.patch = { &tovin->getPresetPage().getPresetButton() };
        found.switches = { &tovin->getLiveButton(), &tovin->getSetupButton() };
        found.back = [tovin] (juce::Button& shown)
        {
            if (&shown == &tovin->getSetupButton())
                shown.triggerClick();
            else
                tovin->closeLivePage();
        };
    }
    else if (auto* rhythm = dynamic_cast<TovinRhythmSection*> (&frame))
    {
        // The rhythm machine shows no patch or kit name beside its section switches.
        for (int section = 0; section < TovinRhythmSection::sectionCount; ++section)
            found.switches.push_back (&rhythm->getSectionButton ((TovinRhythmSection::Section) section));
        found.alsoReached = { &rhythm->getPlayButton() };
    }
    return found;
}

/** Whether `other` is drawn before `component`, under it: one of its parents, or below it in their
    common parent's order. */
bool drawnUnder (juce::Component& other, juce::Component& component)
{
    for (auto* branch = &component; auto* parent = branch->getParentComponent(); branch = parent)
    {
        if (parent == &other)
            return true;
        if (!parent->isParentOf (&other))
            continue;
        auto* otherBranch = &other;
        while (otherBranch->getParentComponent() != parent)
            otherBranch = otherBranch->getParentComponent();
        return parent->getIndexOfChildComponent (otherBranch) < parent->getIndexOfChildComponent (branch);
    }
    return false;
}

/** The frame's children shown: which page it shows. */
std::set<juce::Component*> shownChildrenOf (juce::Component& frame)
{
    std::set<juce::Component*> shown;
    for (auto* child : frame.getChildren())
        if (child->isVisible())
            shown.insert (child);
    return shown;
}

/** Each of the frame's page switches (and the patch bar's save and volume) can be clicked at some
    place the view scrolls to, with the patch's name and number whole in view and nothing over them,
    and where the page scrolls, clicking it there switches the page. As the page scrolls, the strip
    along its top (patch bar, and switches where the frame has them there) stays at the top of the
    view, and the column the frame keeps (the patch's name, or a column of switches) at its left. */
void expectEverySwitchReachedWithThePatchInView (PageView& view, juce::Component& frame, const juce::String& where)
{
    const auto parts = pageSwitchesOf (frame);
    ASSERT_FALSE (parts.switches.empty()) << where;
    // The page's last pixel may round past the view's reach.
    const auto shown = juce::Rectangle<int> (view.getViewWidth(), view.getViewHeight()).expanded (1);
    const auto takesItsClicks = [&] (juce::Component& component)
    {
        const auto area = view.getLocalArea (&component, component.getLocalBounds());
        auto* hit = view.getComponentAt (area.getCentre());
        return shown.contains (area) && hit != nullptr && (hit == &component || component.isParentOf (hit));
    };
    // A name that lets the clicks through is seen where what takes them lies under it.
    const auto seen = [&] (juce::Component& component)
    {
        const auto area = view.getLocalArea (&component, component.getLocalBounds());
        auto* hit = view.getComponentAt (area.getCentre());
        return shown.contains (area) && hit != nullptr &&
               (hit == &component || component.isParentOf (hit) || drawnUnder (*hit, component));
    };

    auto* editorFrame = dynamic_cast<EditorFrame*> (&frame);
    ASSERT_NE (editorFrame, nullptr) << where;
    view.setViewPosition (0, 0);
    const auto strip = editorFrame->getHeaderStripHeight();
    const auto column = editorFrame->getKeptColumn();
    std::vector<juce::Component*> stripParts, columnParts;
    for (auto* child : frame.getChildren())
        if (child->isVisible() && !child->getBounds().isEmpty())
        {
            if (strip > 0 && child->getBottom() <= strip)
                stripParts.push_back (child);
            if (column.contains (child->getBounds()))
                columnParts.push_back (child);
        }
    const auto transform = frame.getTransform();
    const auto scale = std::hypot (transform.mat00, transform.mat10); // the frame is scaled, never rotated

    std::vector<juce::Component*> sought (parts.switches.begin(), parts.switches.end());
    sought.insert (sought.end(), parts.alsoReached.begin(), parts.alsoReached.end());
    std::map<juce::Component*, juce::Point<int>> reachedAt;
    const auto drawn = frame.getLocalBounds().transformedBy (frame.getTransform());
    const juce::Point<int> furthest (juce::jmax (0, drawn.getRight() - view.getViewWidth()),
                                     juce::jmax (0, drawn.getBottom() - view.getViewHeight()));
    constexpr int steps = 4;
    const auto stepsAcross = furthest.x > 0 ? steps : 0, stepsDown = furthest.y > 0 ? steps : 0;
    for (int down = 0; down <= stepsDown; ++down)
        for (int across = 0; across <= stepsAcross; ++across)
        {
            view.setViewPosition (furthest.x * across / juce::jmax (1, stepsAcross),
                                  furthest.y * down / juce::jmax (1, stepsDown));
            const auto at = where + " scrolled to " + view.getViewPosition().toString();
            for (auto* part : stripParts)
            {
                const auto onView = view.getLocalArea (part, part->getLocalBounds());
                EXPECT_TRUE (onView.getY() >= 0 && onView.getBottom() <= juce::roundToInt ((float) strip * scale) + 1)
                    << at << ": " << LayoutCheck::describe (*part) << " stays at the top, at " << onView.toString();
            }
            for (auto* part : columnParts)
            {
                const auto onView = view.getLocalArea (part, part->getLocalBounds());
                EXPECT_TRUE (onView.getX() >= 0 &&
                             onView.getRight() <= juce::roundToInt ((float) column.getRight() * scale) + 1)
                    << at << ": " << LayoutCheck::describe (*part) << " stays at the left, at " << onView.toString();
            }
            if (std::all_of (parts.patch.begin(), parts.patch.end(),
                             [&] (juce::Component* part) { return seen (*part); }))
                for (auto* part : sought)
                    if (reachedAt.count (part) == 0 && takesItsClicks (*part))
                        reachedAt[part] = view.getViewPosition();
        }
    for (const auto& [place, name] :
         { std::pair { juce::Point<int> (furthest.x, 0), "scrolled_across" }, { furthest, "scrolled_to_the_end" } })
        if (!place.isOrigin() && Pictures::forReview())
        {
            view.setViewPosition (place);
            Pictures::writeForReview (snapshotOf (*view.getTopLevelComponent()), "vaz_editor_windows",
                                      where.replace (" editor ", "_").replaceCharacter (' ', '_').toLowerCase() + "_" +
                                          name);
        }
    for (auto* part : sought)
        EXPECT_EQ (reachedAt.count (part), 1u)
            << where << ": " << LayoutCheck::describe (*part) << " can be clicked with the patch's name in view";

    const auto litOne = std::find_if (parts.switches.begin(), parts.switches.end(),
                                      [] (juce::Button* button) { return button->getToggleState(); });
    auto* lit = litOne != parts.switches.end() ? *litOne : nullptr;
    // Where the whole page shows, a switch's click is the page's own, which its layout tests click.
    for (auto* button : parts.switches)
    {
        if (button == lit || reachedAt.count (button) == 0 || !view.isScrolling())
            continue;
        const auto place = reachedAt[button];
        view.setViewPosition (place);
        const auto before = shownChildrenOf (frame);
        clickOver (view, view.getLocalArea (button, button->getLocalBounds()).getCentre());
        EXPECT_NE (shownChildrenOf (frame), before)
            << where << ": " << LayoutCheck::describe (*button) << " switches the page";
        if (parts.back)
            parts.back (*button);
        else if (lit != nullptr && reachedAt.count (lit) > 0)
        {
            view.setViewPosition (reachedAt[lit]);
            clickOver (view, view.getLocalArea (lit, lit->getLocalBounds()).getCentre());
        }
        pumpPendingMessages();
        view.setViewPosition (place);
        EXPECT_EQ (shownChildrenOf (frame), before)
            << where << ": " << (lit != nullptr ? LayoutCheck::describe (*lit) : "closing") << " switches back";
    }
    movePointerAway (view);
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
/** What the walk found at each family and window size (the scale, whether the page scrolls, its
    smallest text as drawn), printed as one table for the figures the layout is judged by. */
class WalkFigures
{
public:
    void note (const juce::String& family, int width, int height, const juce::String& found)
    {
        const auto size = juce::String (width) + "x" + juce::String (height);
        // The largest window first, then in the walk's order.
        if (!sizes.contains (size))
            sizes.insert (width > widest ? 0 : sizes.size(), size);
        widest = juce::jmax (widest, width);
        families.addIfNotAlreadyThere (family);
        cells[family + " " + size] = found;
    }

    void print() const
    {
        juce::String table = "| family | " + sizes.joinIntoString (" | ") + " |\n|---|";
        for (int i = 0; i < sizes.size(); ++i)
            table << "---|";
        for (const auto& family : families)
        {
            table << "\n| " << family << " |";
            for (const auto& size : sizes)
                table << " " << cells.at (family + " " + size) << " |";
        }
        std::cout << "Scale, scrolling and smallest text as drawn, px:\n" << table << std::endl;
    }

private:
    juce::StringArray sizes, families;
    std::map<juce::String, juce::String> cells;
    int widest = 0;
};

/** A family's instrument and the patch it reports as the editor opens, with what shows it arrived. */
struct FamilyWithPatch
{
    int modelId;
    const char* family;
    std::vector<juce::MidiMessage> patch;
    std::function<bool (PluginEditorRig&)> arrived;
};

std::vector<FamilyWithPatch> familiesWithPatches()
{
    // The patch bar reads the patch's name.
    const auto nameReads = [] (const juce::String& text)
    {
        return [text] (PluginEditorRig& plugin)
        {
            auto* tab = plugin.host.shownTab();
            auto* frame = tab != nullptr ? tab->getContent() : nullptr;
            const auto parts = frame != nullptr ? pageSwitchesOf (*frame) : PageSwitches {};
            auto* label = parts.patch.empty() ? nullptr : dynamic_cast<juce::Label*> (parts.patch.back());
            if (auto* button = parts.patch.empty() ? nullptr : parts.patch.back();
                label == nullptr && button != nullptr)
                for (auto* child : button->getChildren())
                    if (auto* face = dynamic_cast<juce::Label*> (child))
                        label = face;
            return label != nullptr && label->getText() == text;
        };
    };
    SimulatedDumps::RhythmSteps steps {};
    for (size_t track = 0; track < steps.size(); ++track)
        for (size_t step = track % 4; step < steps[track].size(); step += 4)
            steps[track][step] = true;
    std::vector<int> tovinPatch (32);
    for (size_t i = 0; i < tovinPatch.size(); ++i)
        tovinPatch[i] = (int) (i * 37 % 128);

    return {
        { 24, "Zelka 8", { SimulatedDumps::zelkaDravikName (24, 0x03, 2, 17, "Deep Pad") }, nameReads ("Deep Pad") },
        { 26, "Dravik 5S", { SimulatedDumps::zelkaDravikName (26, 0x03, 2, 17, "Deep Pad") }, nameReads ("Deep Pad") },
        { 120,
          "Wendra",
          { SimulatedWendraTovinDumps::wendraName (0x03, 2, 5, "Glass Choir") },
          nameReads ("Glass Choir") },
        { 104,
          "Tovin synth 2.0",
          { SimulatedDumps::tovinSynth2PatchName (3, 4, "Night Drive") },
          nameReads ("Night Drive") },
        { 100,
          "Tovin synth",
          { SimulatedWendraTovinDumps::tovinPatchDump (4, tovinPatch),
            SimulatedWendraTovinDumps::tovinName (4, "Brass") },
          [] (PluginEditorRig& plugin)
          {
              auto* frame = plugin.shownFrame<TovinSynthSection>();
              return frame != nullptr && frame->getPresetPage().getPresetName() == "Brass";
          } },
        { SimulatedDumps::rhythmModel,
          "Tovin rhythm",
          { SimulatedDumps::rhythmPattern (0, steps) },
          [] (PluginEditorRig& plugin) { return plugin.state<TovinRhythm>().steps[7][15] == 1; } },
    };
}
} // namespace

TEST (EditorWindowSizes, EveryFamilysFrameShowsTheFullLayoutWithItsSmallestTextAtEverySize)
{
    WalkFigures figures;
    for (const auto& [modelId, family, patch, arrived] : familiesWithPatches())
    {
        PluginEditorRig plugin;
        ASSERT_TRUE (plugin.start (modelId)) << family;
        plugin.fromInstrument (patch);
        ASSERT_TRUE (pumpMessagesUntil ([&plugin, &arrived = arrived] { return arrived (plugin); }))
            << family << ": the instrument's patch shows";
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
                                             // A wide, low window and a narrow, tall one: pages that
                                             // scroll one way only.
                                             { 1280, 600 },
                                             { 960, 720 },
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
                EXPECT_FALSE (fit.scrolls()) << where << ": a laptop's window shows the whole page";
            EXPECT_EQ (pageView.isScrolling(), fit.scrolls()) << where;
            if (fit.scrolls())
            {
                expectABarOnlyWhereThePageCannotFit (pageView, frame, floor, where);
                expectNoControlOnlyUnderABar (pageView, frame, where);
                expectThePageScrollsByItsWheel (pageView, frame, wheelTakers, where);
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

            expectEverySwitchReachedWithThePatchInView (pageView, frame, where);

            LayoutCheck::Rules rules;
            rules.where = where;
            rules.smallestText = fit.scale < 1.0f ? smallestScaledText : LayoutCheck::smallestReadableText;
            auto smallestDrawn = std::numeric_limits<float>::max();
            rules.smallestDrawn = &smallestDrawn;
            LayoutCheck::expectSoundLayout (frame, rules);
            figures.note (family, width, height,
                          juce::String (fit.scale, 3) + ", " +
                              (fit.scrollsAcross && fit.scrollsDown ? "scrolls"
                               : fit.scrollsAcross                  ? "scrolls across"
                               : fit.scrollsDown                    ? "scrolls down"
                                                                    : "whole") +
                              ", " + juce::String (smallestDrawn, 1));
            Pictures::writeForReview (snapshotOf (editor), "vaz_editor_windows",
                                      where.replace (" editor ", "_").replaceCharacter (' ', '_').toLowerCase());
            const ShownParts shown (frame);
            if (!shownAtFullSize)
                shownAtFullSize.emplace (shown);
            shown.expectAllOf (*shownAtFullSize, where, "1440x810");
        }
    }
    figures.print();
}

namespace
{
/** The pixels of `drawn` that none of the pixels of `fresh` at or beside them comes near (a pixel's
    shift, as the scaled page may round its kept column's place): where the two pictures differ. */
int pixelsApart (const juce::Image& fresh, const juce::Image& drawn)
{
    int apart = 0;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
        {
            const auto pixel = drawn.getPixelAt (x, y);
            auto near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    if (juce::isPositiveAndBelow (x + dx, fresh.getWidth()) &&
                        juce::isPositiveAndBelow (y + dy, fresh.getHeight()))
                        near = coloursClose (pixel, fresh.getPixelAt (x + dx, y + dy), 12);
            apart += near ? 0 : 1;
        }
    return apart;
}
} // namespace

TEST (EditorWindowSizes, TheKeptPatchNameDrawsWholeWhereverThePageScrolls)
{
    for (const auto& [modelId, family, patch, arrived] : familiesWithPatches())
    {
        PluginEditorRig plugin;
        ASSERT_TRUE (plugin.start (modelId)) << family;
        plugin.fromInstrument (patch);
        ASSERT_TRUE (pumpMessagesUntil ([&plugin, &arrived = arrived] { return arrived (plugin); })) << family;
        auto& editor = *plugin.host.getEditor();
        editor.setSize (720, 405);
        pumpPendingMessages();
        auto* tab = plugin.host.shownTab();
        ASSERT_NE (tab, nullptr) << family;
        auto* frame = dynamic_cast<EditorFrame*> (tab->getContent());
        ASSERT_NE (frame, nullptr) << family;
        // The column that holds the patch's number and name in boxes its page rounds.
        const auto column = frame->getKeptColumn();
        const auto patchParts = pageSwitchesOf (*tab->getContent()).patch;
        if (column.isEmpty() || patchParts.empty())
            continue;
        auto& view = tab->getPageView();
        ASSERT_TRUE (view.isScrolling()) << family;

        // The column's boxes as the page draws them where it has never scrolled.
        view.setViewPosition (0, 0);
        movePointerAway (view);
        juce::Rectangle<int> boxes;
        for (auto* child : tab->getContent()->getChildren())
            if (child->isVisible() && !child->getBounds().isEmpty() && column.contains (child->getBounds()))
                boxes = boxes.getUnion (child->getBounds());
        // Inside their outer pixels, which the scaled page shares with what lies beside them.
        const auto area = view.getLocalArea (tab->getContent(), boxes)
                              .getIntersection ({ view.getViewWidth(), view.getViewHeight() })
                              .reduced (1);
        const auto fresh = view.createComponentSnapshot (area, true, 1.0f);
        // Just below the boxes, in the gap the page leaves above its panels: what the page shows
        // there takes a click, there as where the page has scrolled.
        auto* content = tab->getContent();
        const auto childAt = [&view, content] (juce::Point<int> onView)
        {
            auto* hit = view.getComponentAt (onView);
            while (hit != nullptr && hit != content && hit->getParentComponent() != content)
                hit = hit->getParentComponent();
            return hit;
        };
        std::set<juce::Component*> shownAtHome { content };
        for (auto* child : content->getChildren())
            if (child->isVisible())
                shownAtHome.insert (child);
        const juce::Point<int> belowTheBoxes (area.getCentreX(), area.getBottom() + 3);

        const auto drawn = tab->getContent()->getLocalBounds().transformedBy (tab->getContent()->getTransform());
        const juce::Point<int> furthest (drawn.getRight() - view.getViewWidth(),
                                         drawn.getBottom() - view.getViewHeight());
        std::vector<juce::Point<int>> places { { furthest.x, 0 }, { furthest.x / 2, 0 } };
        // A column in the strip stays at the top as the page scrolls down too.
        if (column.getBottom() <= frame->getHeaderStripHeight())
            places.insert (places.end(), { furthest, { 0, furthest.y } });
        places.push_back ({ 0, 0 });
        for (const auto place : places)
        {
            view.setViewPosition (place);
            pumpPendingMessages();
            const auto shown = view.createComponentSnapshot (area, true, 1.0f);
            const auto where = juce::String (family) + " 720x405 scrolled to " + view.getViewPosition().toString();
            if (place.y == 0)
                EXPECT_EQ (shownAtHome.count (childAt (belowTheBoxes)), 1u)
                    << where << ": below the kept boxes at " << belowTheBoxes.toString()
                    << " the page takes the click, not the column's ground";
            EXPECT_LE (pixelsApart (fresh, shown), 2)
                << where << ": the kept column's boxes " << area.toString() << " draw as where they never scrolled";
            Pictures::writeForReview (shown, "vaz_editor_windows",
                                      juce::String (family).replaceCharacter (' ', '_').toLowerCase() +
                                          "_kept_column_at_" + juce::String (place.x) + "_" + juce::String (place.y));
        }
        Pictures::writeForReview (fresh, "vaz_editor_windows",
                                  juce::String (family).replaceCharacter (' ', '_').toLowerCase() +
                                      "_kept_column_fresh");
    }
}
