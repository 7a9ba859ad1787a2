// Pictures of the six settings pages in their frames: each sub-page, the small layout's views and
// groups, and the firmware panel offering an update; and what the small Settings view shows.

#include "ZelkaDravikSettingsRig.h"
#include "support/gui/TovinWendraFrameRig.h"

#include "editor/controls/ButtonLooks.h"
#include "pages/settings/TovinSynth2SettingsSection.h"
#include "pages/settings/WendraSettingsSection.h"
#include "support/MessagePump.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

#include <gtest/gtest.h>

namespace
{
constexpr int settingsMainPage = 5;

juce::Image pageAt (juce::Component& page, int width, int height)
{
    // setSize calls resized only when the size differs. Pictures of several groups share one size,
    // so the layout is run by hand as well.
    page.setSize (width, height);
    page.resized();
    return snapshotOf (page);
}

/** The colour a button is filled with, left of its caption. */
juce::Colour fillOf (juce::Component& button) { return snapshotOf (button).getPixelAt (8, button.getHeight() / 2); }

/** Visible children of the page, by name or text. */
juce::StringArray visibleNames (ZelkaDravikSettingsPage& page)
{
    // A visible child without a name is entered as "?", so it still counts in the list.
    juce::StringArray names;
    for (auto* child : page.getChildren())
        if (child->isVisible())
            names.add (child->getName().isNotEmpty() ? child->getName() : "?");
    return names;
}
} // namespace

TEST (SettingsPictures, ZelkaAndDravikPagesInBothLayouts)
{
    for (const auto modelId : { 24, 25, 26, 27 })
    {
        ZelkaDravikSettingsRig rig (modelId);
        rig.frame->setSize (1440, 810);
        rig.frame->showMainPage (settingsMainPage);
        auto& page = rig.page();
        ASSERT_TRUE (page.isVisible());
        // A version written to the tree replaces the whole label, so it comes before
        // setFirmwareVersions. The other way round, the picture would lose the offer of 2.6.
        rig.discovery().setProperty (QVT_Tree_Ids::version, "2.3", nullptr);
        page.setFirmwareVersions ("2.3", "2.6", true);

        ContactSheet sheet;
        for (int sub = 0; sub < 2; ++sub)
        {
            // The framework flashes a clicked button for a tenth of a second; a musician's clicks
            // come further apart than that.
            EXPECT_TRUE (pumpMessagesUntil ([&] { return !page.getPageButton (1 - sub).isDown(); }));
            // The first turn clicks page 0's button and the second page 1's. Before each click the
            // wait is for the other button, which on the second turn is the one just clicked, so
            // its flash cannot spoil the colour read from it below.
            clickOn (page.getPageButton (sub));
            EXPECT_EQ (page.getShownPage(), sub);
            EXPECT_TRUE (page.getPageButton (sub).getToggleState());
            EXPECT_FALSE (page.getPageButton (1 - sub).getToggleState());
            EXPECT_EQ (fillOf (page.getPageButton (sub)), ButtonLooks::colourOf (page, AppColourIds::buttonOnColourId))
                << "the shown page's button is lit, also in the flash the click leaves";
            EXPECT_EQ (fillOf (page.getPageButton (1 - sub)),
                       ButtonLooks::colourOf (page, AppColourIds::buttonOffColourId));
            sheet.push_back ({ "Page " + juce::String (sub + 1), snapshotOf (page) });
        }
        writeContactSheet ("settings_" + juce::String (modelId) + "_normal", sheet, 1);

        // Lives to the end of this model's turn. The normal pictures are taken before it exists,
        // and the next model starts without it.
        const SmallScreen small;
        ContactSheet smallSheet;
        page.setSmallScreenView (0);
        smallSheet.push_back ({ "MIDI", pageAt (page, 360, 640) });
        page.setSmallScreenView (1);
        // Group ids start at 1 because a ComboBox keeps id 0 for "nothing selected". The
        // synchronous notification makes the page switch groups before its picture is taken.
        for (int group = 1; group <= 9; ++group)
        {
            page.getGroupChooser().setSelectedId (group, juce::sendNotificationSync);
            smallSheet.push_back ({ page.getGroupChooser().getText(), pageAt (page, 360, 640) });
        }
        writeContactSheet ("settings_" + juce::String (modelId) + "_small", smallSheet, 5);
    }
}

TEST (SettingsPictures, TheSmallSettingsViewShowsTheChosenGroupOnly)
{
    ZelkaDravikSettingsRig rig (24);
    auto& page = rig.page();
    const SmallScreen small;
    page.setSize (360, 640);
    // The small screen is set up and the page sized before the view is chosen, so the view is laid
    // out in its small form.
    page.setSmallScreenView (1);

    page.getGroupChooser().setSelectedId (5, juce::sendNotificationSync); // "MPE"
    auto shown = visibleNames (page);
    // The sort is case-sensitive by character code. "?" comes before "M", so the two unnamed
    // children, the title and the chooser, always lead the expected text.
    shown.sort (false);
    EXPECT_EQ (shown.joinIntoString (", "), "?, ?, MPE, MPE Channels, MPE Master Channel, MPE PitchB")
        << "the title, the chooser and the four MPE controls";

    page.getGroupChooser().setSelectedId (1, juce::sendNotificationSync); // "Version"
    EXPECT_TRUE (page.getFirmwarePanel().getUpdateButton().isVisible());
    EXPECT_TRUE (page.getFirmwarePanel().getVersionLabel().isVisible());
    // The MPE switch was visible for group 5, so this shows that choosing another group also hides
    // the controls of the last one.
    EXPECT_EQ (page.findControl ("MPE")->isVisible(), false);

    // No resize follows this call, so the switch of view must itself change the title and what is
    // visible.
    page.setSmallScreenView (0);
    EXPECT_EQ (page.getTitle().getText(), "MIDI");
    EXPECT_TRUE (page.findControl ("Channel")->isVisible());
    EXPECT_TRUE (page.getFilterButton (1, 7).isVisible());
    EXPECT_FALSE (page.getGroupChooser().isVisible());
}

TEST (SettingsPictures, WendraAndTovinSynth2PagesInBothLayouts)
{
    using namespace TovinWendraFrameRig;
    // The cast below chooses the path: the Wendra page is pictured once for each of its sub-pages,
    // the other page once in each layout.
    const auto picture = [] (auto& rig, const juce::String& name)
    {
        auto& page = rig.frame->template get<TovinWendraSettingsPage> (Control::settingsPage);
        page.setFirmwareVersions ("1.3", "1.4", true);
        ContactSheet sheet;

        if (auto* wendra = dynamic_cast<WendraSettingsSection*> (&page))
        {
            for (int sub = 0; sub < 2; ++sub)
            {
                wendra->showPage (sub);
                sheet.push_back ({ "PAGE " + juce::String (sub + 1), pageAt (page, 1200, 620) });
            }
            const SmallScreen small;
            // The small layout is walked through three sub-pages, the normal one through two.
            for (int sub = 0; sub < 3; ++sub)
            {
                // Creating SmallScreen resizes nothing, so on the first turn the page still has
                // its normal layout. Running resized first puts the small layout in place before a
                // sub-page is chosen.
                wendra->resized();
                wendra->showPage (sub);
                sheet.push_back ({ "small PAGE " + juce::String (sub + 1), pageAt (page, 600, 340) });
            }
        }
        else
        {
            sheet.push_back ({ "normal", pageAt (page, 1200, 620) });
            const SmallScreen small;
            sheet.push_back ({ "small", pageAt (page, 360, 640) });
        }
        writeContactSheet ("settings_" + name, sheet, 0);
    };

    WendraRig wendra;
    picture (wendra, "wendra");
    TovinSynth2Rig synth2;
    picture (synth2, "tovin_synth2");
}
