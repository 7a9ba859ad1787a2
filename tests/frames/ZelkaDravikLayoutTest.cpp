// The Zelka and Dravik frames' two layouts at 1440 x 810 against the numbers they are built from:
// the units published in the layout singleton before any page is placed, fonts and borders, the
// cells of both grids with the Zelka 8's own computation, the visibility each pass sets, and the
// background that each layout paints.

#include "editor/colours/AppColourIds.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/ZelkaDravikFrameRig.h"

namespace
{
using Role = ZelkaDravikFrameTables::Role;

/** Remembers the singleton's units whenever a page is placed. */
struct UnitsWhenPlaced final : juce::ComponentListener
{
    // JUCE calls this from inside setBounds, straight after the component's bounds change, so the
    // singleton is read in the middle of the layout pass and not once it has finished. Bounds that
    // stay the same bring no call and so add no entry.
    void componentMovedOrResized (juce::Component&, bool, bool) override
    {
        const auto* layout = TovinAppLayoutHelper::getInstance();
        seen.push_back ({ layout->getCornerRadius(), layout->getEdgeWidth() });
    }

    // Corner radius first, edge width second, in the order of the placements.
    std::vector<std::pair<float, float>> seen;
};

struct Span
{
    int from, to;
    bool operator== (const Span& other) const { return from == other.from && to == other.to; }
};

// Lets a failed EXPECT_EQ print a span as 7..60.
std::ostream& operator<< (std::ostream& out, const Span& span) { return out << span.from << ".." << span.to; }

Span across (const juce::Component& c) { return { c.getX(), c.getRight() }; }
Span down (const juce::Component& c) { return { c.getY(), c.getBottom() }; }
} // namespace

TEST (ZelkaDravikLayout, LargeLayoutAt1440x810)
{
    for (const auto modelId : { 24, 25, 26, 27 })
    {
        SCOPED_TRACE (modelId);
        ZelkaDravikFrameRig rig (modelId);
        auto& frame = *rig.frame;
        auto& c = frame.getControls();
        // Dereferences what getPage returns, so ask only for roles the model has; lfo3 is asked
        // for under model 25 alone.
        const auto page = [&] (Role role) -> juce::Component& { return *frame.getPage (role); };

        // The singleton outlives each rig, so the radius of the previous model's pass would still
        // be there. Clearing it means the radius check below passes only if this frame's own pass
        // set it.
        TovinAppLayoutHelper::getInstance()->setCornerRadius (0);
        frame.setBounds (0, 0, 1440, 810);
        ASSERT_FALSE (TovinAppLayoutHelper::getInstance()->isSmallLayout());

        // T = 95, units 715 / 30 and 7 %, margin 7, inner rectangle 1426 x 796, fonts 796 / 60.
        const auto* layout = TovinAppLayoutHelper::getInstance();
        // 715 is the height 810 less 95; a thirtieth of it is 23.833, and 7 % of that is 1.668.
        EXPECT_NEAR (layout->getCornerRadius(), 23.833f, 0.001f);
        EXPECT_NEAR (layout->getEdgeWidth(), 1.668f, 0.001f);
        EXPECT_NEAR (frame.getLookAndFeel().getLabelFont (*c.presetNameLabel).getHeight(), 13.267f, 0.001f);
        for (auto* label : { c.presetNumberLabel.get(), c.presetNameLabel.get(), c.tempoLabel.get(),
                             c.patchGainLabel.get(), c.volumeLabel.get() })
            EXPECT_NEAR (label->getFont().getHeight(), 13.267f, 0.001f);
        // JUCE's order is top, left, bottom, right: 13 pixels at either side, none above or below.
        EXPECT_EQ (c.presetNameLabel->getBorderSize(), juce::BorderSize<int> (0, 13, 0, 13));

        // The row edges fit 7 + n * 796 / 15, rounded, for n = 0, 1, 7, 9, 10 and 15. Edges are
        // rounded, not heights, so a row of two fifteenths is 107 high here (378.47 to 484.6) and
        // not 106.
        EXPECT_EQ (down (*c.presetNumberLabel), (Span { 7, 60 }));
        EXPECT_EQ (down (page (Role::osc)), (Span { 60, 378 }));
        EXPECT_EQ (down (page (Role::modulation)), (Span { 378, 485 }));
        EXPECT_EQ (down (*c.mainPageButtons[0]), (Span { 485, 538 }));
        EXPECT_EQ (across (*c.mainPageButtons[0]), (Span { 7, 245 }));
        EXPECT_EQ (down (page (Role::preset)), (Span { 538, 803 }));
        EXPECT_EQ (across (page (Role::preset)), (Span { 7, 1433 }));

        // The Zelka 8's exceptions; the 5S effects page beside the joystick; the Dravik 8's third LFO.
        const auto zelka8 = modelId == 24, fiveS = modelId >= 26;
        EXPECT_EQ (c.presetNumberLabel->getWidth(), 59);
        // The button ends at 482 on every model; on the Zelka 8 it starts 60 pixels further left.
        EXPECT_EQ (across (*c.exitButton), zelka8 ? (Span { 363, 482 }) : (Span { 423, 482 }));
        EXPECT_EQ (page (Role::effects).getHeight(), zelka8 ? 262 : 265);
        EXPECT_EQ (page (Role::sequencer).getHeight(), zelka8 ? 262 : 265);
        EXPECT_EQ (across (page (Role::effects)), fiveS ? (Span { 482, 1433 }) : (Span { 7, 1433 }));
        EXPECT_EQ (across (page (Role::joystick)), modelId == 25 ? (Span { 7, 245 }) : (Span { 7, 482 }));
        if (modelId == 25)
        {
            EXPECT_EQ (across (page (Role::lfo3)), (Span { 720, 958 }));
            // The panel fills what the narrower joystick page leaves free: 245 + 237 = 482, where
            // the other models' joystick page ends, and 697 + 106 = 803, the bottom of the preset
            // row.
            EXPECT_EQ (frame.getJoystickSettingsPanel()->getBounds(), juce::Rectangle<int> (245, 697, 237, 106));
        }

        // What a large pass shows and hides.
        for (auto* tab : c.tabButtons)
            EXPECT_FALSE (tab->isVisible());
        EXPECT_FALSE (c.tabMenuButton->isVisible());
        EXPECT_FALSE (c.cornerMasks[3]->isVisible());
        for (auto& button : c.mainPageButtons)
            EXPECT_TRUE (button->isVisible());
        for (const auto role :
             { Role::osc, Role::filter, Role::filterEnvelope, Role::ampEnvelope, Role::modulation, Role::voice })
            EXPECT_TRUE (page (role).isVisible());
    }
}

TEST (ZelkaDravikLayout, SmallLayoutAt1440x810)
{
    for (const auto modelId : { 24, 25, 26, 27 })
    {
        SCOPED_TRACE (modelId);
        ZelkaDravikFrameRig rig (modelId);
        auto& frame = *rig.frame;
        auto& c = frame.getControls();
        // Has to exist before setBounds, since the pass picks its layout while it runs.
        const SmallScreen smallScreen;
        frame.setBounds (0, 0, 1440, 810);

        const auto* layout = TovinAppLayoutHelper::getInstance();
        // The unit is the whole height over 26, 810 / 26 = 31.154; the edge is a tenth of it and
        // the label font below is half of it.
        EXPECT_NEAR (layout->getCornerRadius(), 31.154f, 0.001f);
        EXPECT_NEAR (layout->getEdgeWidth(), 3.1154f, 0.001f);
        for (auto* label : { c.presetNumberLabel.get(), c.tempoLabel.get(), c.volumeLabel.get() })
            EXPECT_NEAR (label->getFont().getHeight(), 15.577f, 0.001f);
        EXPECT_EQ (c.presetNameLabel->getBorderSize(), juce::BorderSize<int> (0, 25, 0, 25));

        const auto eightModels = modelId <= 25;
        if (eightModels)
        {
            // Half the width, from 4 to 7 units down: 124.6 rounds to 125 and 218.1 to 218, which
            // leaves 93.
            EXPECT_EQ (c.tabButtons[0]->getBounds(), juce::Rectangle<int> (0, 125, 720, 93));
            // Two units are 62.3 pixels, so rounding the edges gives 62 or 63 depending on the
            // row.
            for (auto* control : std::initializer_list<juce::Component*> {
                     c.initButton.get(), c.presetNumberLabel.get(), c.playButton.get(), c.volumeSlider.get() })
                EXPECT_TRUE (control->getHeight() == 62 || control->getHeight() == 63) << control->getHeight();
        }
        else
        {
            // These models fit three tabs across, 480 each; 19 and 22 units down are 591.9 and
            // 685.4, so 592 to 685.
            EXPECT_EQ (c.tabButtons[17]->getBounds(), juce::Rectangle<int> (960, 592, 480, 93));
        }

        // The strip alone: every tab, no page, no main-page button, no way back to a strip.
        for (auto* tab : c.tabButtons)
            EXPECT_TRUE (tab->isVisible());
        for (auto* page : frame.getPagesInOrder())
            EXPECT_FALSE (page->isVisible()) << page->getName();
        for (auto& button : c.mainPageButtons)
            EXPECT_FALSE (button->isVisible());
        EXPECT_FALSE (c.tabMenuButton->isVisible());
        // The pointer can be null, so the check applies only where the frame has a panel.
        if (auto* panel = frame.getJoystickSettingsPanel())
        {
            EXPECT_FALSE (panel->isVisible());
        }

        // The menu button's picture sits inset by twice the margin unit (6.23 pixels).
        const auto& menu = *c.tabMenuButton;
        EXPECT_EQ (menu.getPictureArea().getX(), juce::roundToInt (0.2f * (float) menu.getWidth() + 6.2308f));
    }
}

// Listeners on two pages note the units at each placement. A pass that published too late would
// leave the units of the pass before in the record, such as 23.83 instead of 27.69 for the second.
TEST (ZelkaDravikLayout, UnitsArePublishedBeforeAnyPageIsPlaced)
{
    ZelkaDravikFrameRig rig (26);
    auto& frame = *rig.frame;
    UnitsWhenPlaced osc, meg;
    frame.getPage (Role::osc)->addComponentListener (&osc);
    frame.getPage (Role::modEnvelope)->addComponentListener (&meg);

    frame.setBounds (0, 0, 1440, 810);
    {
        // The inner scope ends the small screen, so the third setBounds is a large pass again.
        const SmallScreen smallScreen;
        frame.setBounds (0, 0, 1280, 720);
    }
    frame.setBounds (0, 0, 960, 540);

    // Large passes divide a reduced height by 30 (810 - 95, then 540 - 64); the small one divides
    // the full 720 by 26.
    const std::vector<std::pair<float, float>> expected { { 715.0f / 30.0f, 715.0f / 30.0f * 0.07f },
                                                          { 720.0f / 26.0f, 720.0f / 26.0f * 0.1f },
                                                          { 476.0f / 30.0f, 476.0f / 30.0f * 0.07f } };
    for (const auto* listener : { &osc, &meg })
    {
        // Exactly one placement per pass: moving a page twice within a pass fails here too. The
        // assertion also guards the indexing below.
        ASSERT_EQ (listener->seen.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_FLOAT_EQ (listener->seen[i].first, expected[i].first) << i;
            EXPECT_FLOAT_EQ (listener->seen[i].second, expected[i].second) << i;
        }
    }
    // The listeners are locals that die before the rig, so the pages must let go of them first.
    frame.getPage (Role::osc)->removeComponentListener (&osc);
    frame.getPage (Role::modEnvelope)->removeComponentListener (&meg);
}

TEST (ZelkaDravikLayout, TheSmallLayoutPlacesButNeverShowsTheMaskALargeOneHid)
{
    ZelkaDravikFrameRig rig (24);
    auto& mask = *rig.frame->getControls().cornerMasks[3];
    rig.frame->setBounds (0, 0, 1440, 810);
    // The large pass has to hide the mask first, or the check after the small pass would prove
    // nothing.
    ASSERT_FALSE (mask.isVisible());

    const SmallScreen smallScreen;
    rig.frame->setBounds (0, 0, 1280, 720);
    EXPECT_FALSE (mask.isVisible());
    // Two units of 720 / 26 are 55.4 pixels, across the full width.
    EXPECT_EQ (mask.getBounds(), juce::Rectangle<int> (0, 0, 1280, 55));
}

TEST (ZelkaDravikLayout, TheSmallLayoutLeavesItsTopBandUnpaintedAndTheLargeOneDrawsItsOutline)
{
    ZelkaDravikFrameRig rig (25);
    auto& frame = *rig.frame;
    const auto background = AppColourIds::find (frame.getLookAndFeel(), AppColourIds::editorBackgroundColourId);
    // Runs only the frame's own paint, without its children, on a cleared transparent image, so
    // alpha 0 means that paint left the pixel untouched.
    const auto paintedAt = [&] (int x, int y)
    {
        juce::Image image (juce::Image::ARGB, frame.getWidth(), frame.getHeight(), true);
        juce::Graphics g (image);
        frame.paint (g);
        return image.getPixelAt (x, y);
    };

    frame.setBounds (0, 0, 1440, 810);
    EXPECT_EQ (paintedAt (0, 0), juce::Colour (0xFF505050));
    // One pixel in from the corner is already background, so the outline covers only the outermost
    // pixel there.
    EXPECT_EQ (paintedAt (1, 1), background);

    const SmallScreen smallScreen;
    // The third number is the first painted row: at 400 x 800 row 56 stays transparent and row 57
    // has the background.
    for (const auto& [width, height, top] : { std::tuple { 400, 800, 57 }, { 1440, 810, 101 } })
    {
        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
        frame.setBounds (0, 0, width, height);
        EXPECT_EQ (paintedAt (width / 2, top - 1).getAlpha(), 0);
        EXPECT_EQ (paintedAt (width / 2, top), background);
        // The bottom left corner is plain background: the small layout draws no outline there.
        EXPECT_EQ (paintedAt (0, height - 1), background);
    }
}
