// The editor's window at the sizes a musician drags it to, from the default 1440 x 810 through a
// laptop's windows down to the smallest 720 x 405 and up to the largest, with each family's
// instrument in its tab: every frame shows the full layout, keeps its text readable and nothing cut
// or overlapping, and leaves out nothing it shows at 1440 x 810. Under the size at which the full
// layout keeps its texts readable, the frame keeps that size and the page scrolls to each part.

#include "app/layout/TovinAppLayoutHelper.h"
#include "app/tabs/Velto_Tab.h"
#include "support/MessagePump.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/PluginEditorRig.h"
#include "support/gui/ShownParts.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
/** The mouse wheel turned down by `notches` over `position` of `component`, as the window's system
    delivers it. */
void turnWheelOver (juce::Component& component, juce::Point<int> position, float notches)
{
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -notches / 4.0f;
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                            peer->getComponent().getLocalPoint (&component, position).toFloat(),
                            juce::Time::currentTimeMillis(), wheel);
    pumpPendingMessages();
}

/** A point of the view (its coordinates) over the page where nothing takes the wheel for itself
    (a dial, a list, a menu), so the wheel there is the page's. */
juce::Point<int> pagesOwnPointOf (juce::Viewport& pageView, juce::Component& frame)
{
    const auto takesTheWheel = [] (juce::Component* c)
    {
        return dynamic_cast<juce::Slider*> (c) != nullptr || dynamic_cast<juce::Viewport*> (c) != nullptr ||
               dynamic_cast<juce::ComboBox*> (c) != nullptr || dynamic_cast<juce::TextEditor*> (c) != nullptr;
    };
    for (int y = 10; y < pageView.getMaximumVisibleHeight(); y += 10)
        for (int x = 10; x < pageView.getMaximumVisibleWidth(); x += 10)
        {
            auto* hit = frame.getComponentAt (frame.getLocalPoint (&pageView, juce::Point<int> (x, y)));
            auto* c = hit;
            while (c != nullptr && c != &frame && !takesTheWheel (c))
                c = c->getParentComponent();
            if (hit != nullptr && c == &frame)
                return { x, y };
        }
    ADD_FAILURE() << "no place on the page takes no wheel of its own";
    return {};
}

/** In a page area under the floor, the wheel over the page scrolls it down, and the view reaches
    every edge of the frame, so every part comes into view. */
void expectEveryPartReachable (juce::Viewport& pageView, juce::Component& frame, const juce::String& where)
{
    ASSERT_TRUE (pageView.getVerticalScrollBar().isVisible()) << where;
    ASSERT_TRUE (pageView.getHorizontalScrollBar().isVisible()) << where;

    pageView.setViewPosition (0, 0);
    turnWheelOver (pageView, pagesOwnPointOf (pageView, frame), 2.0f);
    EXPECT_GT (pageView.getViewPositionY(), 0) << where << ": the wheel scrolls the page";

    pageView.setViewPosition (frame.getWidth(), frame.getHeight());
    EXPECT_EQ (pageView.getViewArea().getBottomRight(), frame.getLocalBounds().getBottomRight())
        << where << ": the view reaches the frame's far corner";
    pageView.setViewPosition (0, 0);
    EXPECT_EQ (pageView.getViewArea().getTopLeft(), juce::Point<int>()) << where;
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
        for (const auto& [width, height] :
             { std::pair { 1440, 810 }, { 1253, 705 }, { 1227, 690 }, { 1080, 608 }, { 720, 405 }, { 1920, 1080 } })
        {
            editor.setSize (width, height);
            pumpPendingMessages();
            const auto where = juce::String (family) + " editor " + juce::String (width) + "x" + juce::String (height);
            EXPECT_FALSE (isSmallLayout()) << where;
            auto* tab = plugin.host.shownTab();
            ASSERT_NE (tab, nullptr) << where;
            auto& frame = *tab->getContent();
            auto& pageView = tab->getPageView();

            const auto pageArea = tab->getLocalBounds();
            EXPECT_EQ (frame.getBounds(), pageArea.getUnion (floor)) << where << ": the frame fills the page area "
                                                                     << "and keeps at least the readable floor";
            if (floor.contains (pageArea) && pageArea != floor)
                expectEveryPartReachable (pageView, frame, where);
            else
                EXPECT_FALSE (pageView.getVerticalScrollBar().isVisible() ||
                              pageView.getHorizontalScrollBar().isVisible())
                    << where << ": nothing to scroll, no bar over the controls";

            LayoutCheck::expectSoundLayout (frame, where);
            Pictures::writeForReview (snapshotOf (editor), "vaz_editor_windows",
                                      where.replace (" editor ", "_").replaceCharacter (' ', '_').toLowerCase());
            const ShownParts shown (frame);
            if (!shownAtFullSize)
                shownAtFullSize.emplace (shown);
            shown.expectAllOf (*shownAtFullSize, where, "1440x810");
        }
    }
}
