// Which pages the Zelka and Dravik frames show: the large layout's main-page buttons per model, the
// small layout's tabs with the views they give the pages, the tab menu button, the preset page's
// current bank, and the layout mode read again whenever the frame becomes visible.

#include "frames/ZelkaDravikPageSelector.h"
#include "pages/ZelkaDravikPage.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"
#include "support/MessagePump.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/ZelkaDravikFrameRig.h"

namespace
{
using Role = ZelkaDravikFrameTables::Role;

/** The shown pages by name in the frame's order, "(n)" after a page shown in view n; the Dravik 8's
    joystick panel as "Panel". */
juce::String shownPages (ZelkaDravikFrame& frame)
{
    // Collects one entry per visible page, so an empty result means that neither a page nor the
    // panel is visible.
    juce::StringArray shown;
    for (auto* page : frame.getPagesInOrder())
    {
        if (!page->isVisible())
            continue;
        // The suffix depends on the page's type and not on the layout, so the large layout's
        // tables say "Effects(0)" too.
        const auto* viewed = dynamic_cast<const ZelkaDravikViewedPage*> (page);
        // A page that is no ZelkaDravikPage is listed as "Sequencer" whatever its own name; a
        // second page of that sort would get the same entry.
        const auto name = dynamic_cast<const ZelkaDravikPage*> (page) != nullptr ? page->getName() : "Sequencer";
        shown.add (name + (viewed != nullptr ? "(" + juce::String (viewed->getSmallView()) + ")" : ""));
    }
    // The panel is asked for apart from the pages and goes last. A null panel adds nothing.
    if (auto* panel = frame.getJoystickSettingsPanel(); panel != nullptr && panel->isVisible())
        shown.add ("Panel");
    return shown.joinIntoString (",");
}

// Keep these in the frame's order: the test of a layout change compares this text with shownPages
// unsorted.
const char* const alwaysThere = "Oscillators,Filter,Filter Envelope,Amp Envelope,Mod-Matrix,Voice";
} // namespace

// Clicks through the rows on one frame per model without a reset, so each click must also hide the
// group shown before it. Button 1 comes twice, the second time after Settings, to show that its
// group returns whole.
TEST (ZelkaDravikPageSelection, EachMainPageButtonShowsItsGroupBelowThePagesAlwaysThere)
{
    struct Row
    {
        int button;
        const char* zelka8;
        const char* dravik8;
        const char* fiveS;
    };
    // Beside the six always there, in the frame's order of pages.
    const Row rows[] = {
        { 0, "PresetSection", "PresetSection", "PresetSection" },
        { 1, "Mod Envelope,LFO 1,LFO 2,Depth,Joystick", "Mod Envelope,LFO 1,LFO 2,LFO 3,Depth,Joystick,Panel",
          "Mod Envelope,LFO 1,LFO 2,Depth,Joystick" },
        { 2, "Effects(0)", "Effects(0)", "Joystick,Effects(0)" },
        { 3, "Sequencer", "Sequencer", "Sequencer" },
        { 4, "Live(0)", "Live(0)", "Live(0)" },
        { 5, "Settings(0)", "Settings(0)", "Settings(0)" },
        { 1, "Mod Envelope,LFO 1,LFO 2,Depth,Joystick", "Mod Envelope,LFO 1,LFO 2,LFO 3,Depth,Joystick,Panel",
          "Mod Envelope,LFO 1,LFO 2,Depth,Joystick" },
    };

    for (const auto modelId : { 24, 25, 26, 27 })
    {
        ZelkaDravikFrameRig rig (modelId);
        rig.frame->setBounds (0, 0, 1440, 810);
        // Set before the first click, since button 0 is what brings up the preset page that takes
        // over the bank.
        rig.state().patchBank = 3;
        auto& buttons = rig.frame->getControls().mainPageButtons;

        for (const auto& row : rows)
        {
            SCOPED_TRACE (juce::String (modelId) + ", button " + juce::String (row.button));
            clickOn (*buttons[(size_t) row.button]);
            // Models 26 and 27 share the fiveS column.
            const juce::String group = modelId == 24 ? row.zelka8 : modelId == 25 ? row.dravik8 : row.fiveS;

            juce::StringArray expected;
            expected.addTokens (alwaysThere, ",", {});
            expected.addTokens (group, ",", {});
            juce::StringArray shown;
            shown.addTokens (shownPages (*rig.frame), ",", {});
            // Sorting both lists leaves the order of pages unchecked, because a group's pages may
            // stand between the six fixed ones. A missing, extra or doubled page still fails.
            expected.sort (true);
            shown.sort (true);
            EXPECT_EQ (shown.joinIntoString (","), expected.joinIntoString (","));
            EXPECT_TRUE (buttons[(size_t) row.button]->getToggleState());
        }

        // The cast to a reference throws if the role holds another type of page. Button 1 was
        // clicked last, so the bank is read from a page that is hidden again.
        auto& presetPage = dynamic_cast<ZelkaDravikPresetPage&> (*rig.frame->getPage (Role::preset));
        // The 5S models have no bank 3: their page stays where it was.
        EXPECT_EQ (presetPage.getShownBankNumber(), modelId < 26 ? 3 : 0)
            << "Preset Manager shows the instrument's bank";
    }
}

TEST (ZelkaDravikPageSelection, EachTabShowsItsPagesInTheirViews)
{
    // One entry per tab, in the order of the tab buttons. Text after "|" is the view the sequencer
    // must be told, as its name carries no "(n)".
    const char* const eightModels[] = {
        "Oscillators",      "Filter",      "Live(1),Voice", "Filter Envelope", "Amp Envelope",
        "Mod Envelope",     "Joystick",    "LFO 1,LFO 2",   "Depth",           "Mod-Matrix",
        "Effects(0)",       "Effects(1)",  "Effects(2)",    "Effects(3)",      "Sequencer|view 0",
        "Sequencer|view 1", "Settings(0)", "Settings(1)",   "PresetSection",   "Live(0)",
    };
    const char* const fiveSModels[] = {
        "Oscillators",      "Filter",           "Live(1),Voice", "Filter Envelope", "Amp Envelope", "Mod Envelope",
        "Joystick",         "LFO 1,LFO 2",      "Depth",         "Mod-Matrix",      "Effects(0)",   "Effects(1)",
        "Sequencer|view 0", "Sequencer|view 1", "Live(0)",       "PresetSection",   "Settings(0)",  "Settings(1)",
    };

    // Must exist before the frame gets its bounds. They are the same 1440 x 810 as in the
    // large-layout test, so the small layout comes from this object and not from the frame's size.
    const SmallScreen smallScreen;
    for (const auto modelId : { 24, 25, 26, 27 })
    {
        ZelkaDravikFrameRig rig (modelId);
        rig.useRecorders();
        rig.frame->setBounds (0, 0, 1440, 810);
        rig.state().patchBank = 2;
        auto& c = rig.frame->getControls();
        const auto fiveS = modelId >= 26;
        // Stops the test on a wrong count, because the loop below uses the tab number as an index
        // into the tables.
        ASSERT_EQ (c.tabButtons.size(), fiveS ? 18 : 20);

        for (int tab = 0; tab < c.tabButtons.size(); ++tab)
        {
            SCOPED_TRACE (juce::String (modelId) + ", tab " + c.tabNames[tab]);
            // Only what this click causes may be heard, so the messages of the previous tab are
            // dropped first.
            rig.heard.clear();
            clickOn (*c.tabButtons[tab]);

            juce::String expected = fiveS ? fiveSModels[tab] : eightModels[tab];
            // The tables are shared between models; only the Dravik 8 has a third LFO, which joins
            // the other two on their tab.
            if (modelId == 25 && expected == "LFO 1,LFO 2")
                expected << ",LFO 3";
            // Taken before the next line cuts it off. "Sequencer|view 1" gives the view "view 1"
            // and the page "Sequencer", so "seq view 1" must be heard; an entry without "|" gives
            // an empty view and stays whole.
            const auto sequencerView = expected.fromFirstOccurrenceOf ("|", false, false);
            expected = expected.upToFirstOccurrenceOf ("|", false, false);

            juce::StringArray wanted, shown;
            wanted.addTokens (expected, ",", {});
            shown.addTokens (shownPages (*rig.frame), ",", {});
            wanted.sort (true);
            shown.sort (true);
            EXPECT_EQ (shown, wanted);
            // Tabs without a sequencer view must send the recorder nothing at all.
            EXPECT_EQ (rig.heard, sequencerView.isEmpty() ? Heard {} : Heard { "seq " + sequencerView });
            EXPECT_TRUE (c.tabMenuButton->isVisible());
            EXPECT_FALSE (c.tabButtons[tab]->isVisible()) << "the page takes the strip's place";
            EXPECT_EQ (rig.frame->getPageSelector().getTabIndex(), tab);
        }

        // The tab menu button leaves the strip alone; the "Manager" tab showed the current bank.
        clickOn (*c.tabMenuButton);
        EXPECT_EQ (shownPages (*rig.frame), "");
        EXPECT_FALSE (c.tabMenuButton->isVisible());
        for (auto* tab : c.tabButtons)
            EXPECT_TRUE (tab->isVisible());
        // Bank 2 is shown on all four models, unlike the bank 3 of the large-layout test.
        EXPECT_EQ (dynamic_cast<ZelkaDravikPresetPage&> (*rig.frame->getPage (Role::preset)).getShownBankNumber(), 2);
    }
}

TEST (ZelkaDravikPageSelection, AChangeOfLayoutKeepsTheChoicesOfTheOther)
{
    ZelkaDravikFrameRig rig (25);
    auto& frame = *rig.frame;
    auto& c = frame.getControls();
    frame.setBounds (0, 0, 1440, 810);
    clickOn (*c.mainPageButtons[ZelkaDravikControls::sequencer]);

    {
        // Lives only to the end of this block, so the next setBounds finds the large screen again.
        // The size changes each time as well, since JUCE calls resized() only for a new size.
        const SmallScreen smallScreen;
        frame.setBounds (0, 0, 1280, 720);
        clickOn (*c.tabButtons[1]);
        EXPECT_EQ (shownPages (frame), "Filter");
    }

    // Back to large: the always-present pages, and in the bottom area what the small layout left.
    frame.setBounds (0, 0, 1440, 810);
    EXPECT_EQ (shownPages (frame), alwaysThere);
    // The button stays on although the sequencer is not among the shown pages: the choice is kept,
    // but the page is not brought back.
    EXPECT_TRUE (c.mainPageButtons[ZelkaDravikControls::sequencer]->getToggleState());

    const SmallScreen smallScreen;
    frame.setBounds (0, 0, 1280, 720);
    EXPECT_EQ (shownPages (frame), "Filter") << "the tab chosen last";
}

TEST (ZelkaDravikPageSelection, BecomingVisibleReadsTheScreenAgain)
{
    ZelkaDravikFrameRig rig (27);
    auto* layout = TovinAppLayoutHelper::getInstance();
    // Hidden first, because JUCE reports a change of visibility only when the flag really changes;
    // otherwise showing the frame below would do nothing.
    rig.frame->setVisible (false);

    const SmallScreen smallScreen;
    // Without a small layout to start from, the last check would prove nothing.
    ASSERT_TRUE (layout->isSmallLayout());
    rig.frame->setVisible (false);
    EXPECT_TRUE (layout->isSmallLayout()) << "hiding reads nothing";
    rig.frame->setVisible (true);
    EXPECT_FALSE (layout->isSmallLayout()) << "the virtual screen is 1920 x 1080";
}
