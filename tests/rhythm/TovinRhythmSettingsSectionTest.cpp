/*
 * Drives the settings page of the rhythm machine from both ends and checks what comes out at the
 * other. Clicks on its buttons are compared with the bytes the rig's instrument received, while
 * reports fed in through fromInstrument are compared with the buttons that end up on. The chosen
 * channel and the firmware versions also pass through the discovery node of the device's tree.
 * takeReceived empties the record of bytes as it returns it, so a test drains it before the step
 * it wants to measure. The last two tests check the page's layout in numbers and in pixels.
 */
#include "core/trees/QVT_Tree_Ids.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmRig.h"

#include <gtest/gtest.h>

namespace
{
using Setting = TovinRhythmSettingsSection::Setting;
using Received = std::vector<std::vector<int>>;
using Bounds = juce::Rectangle<int>;

// Returns the discovery child of the device's tree, adding it when it is missing. A ValueTree is a
// handle to shared data, so a property set on the result is seen by whoever holds the same tree,
// and a handle taken early shows later writes.
juce::ValueTree discoveryOf (TovinRhythmRig& rig)
{
    auto tree = rig.state.device->getState();
    auto node = tree.getChildWithName (QVT_Tree_Ids::discovery);
    if (!node.isValid())
    {
        node = juce::ValueTree (QVT_Tree_Ids::discovery);
        tree.appendChild (node, nullptr);
    }
    return node;
}
} // namespace

TEST (TovinRhythmSettingsSection, StartsWithTheInstrumentsDefaultsAndNoChannel)
{
    TovinRhythmRig rig;
    auto& page = rig.pages().setup;
    // Sync has three choices, off, auto and master, so 1 is auto. The other rows are off and on:
    // dynamics and metronome start on, the touchpad filter off.
    EXPECT_EQ (page.getChosen (Setting::sync), 1);
    EXPECT_EQ (page.getChosen (Setting::dynamics), 1);
    EXPECT_EQ (page.getChosen (Setting::metronome), 1);
    EXPECT_EQ (page.getChosen (Setting::touchpad), 0);
    for (int i = 0; i < TovinRhythmSettingsSection::channelCount; ++i)
        EXPECT_FALSE (page.getChannelButton (i).getToggleState());
    // Building the page and setting its defaults must not reach the instrument.
    EXPECT_EQ (rig.takeReceived(), Received {});
}

TEST (TovinRhythmSettingsSection, EachClickSendsItsSettingAsTheRadioGroupNotifies)
{
    struct Case
    {
        const char* what;
        Setting setting;
        int index;
        Received expected;
    };

    const Case cases[] = {
        { "sync master", Setting::sync, 2, { ccBytes (126, 127) } },
        { "sync off", Setting::sync, 0, { ccBytes (126, 0) } },
        { "sync auto again", Setting::sync, 1, { ccBytes (126, 42) } }, // already on: notified once more
        // Dynamics send on every notification: the one turned off first, then the one turned on.
        { "dynamics off", Setting::dynamics, 0, { ccBytes (114, 1), ccBytes (114, 0) } },
        { "dynamics on again", Setting::dynamics, 1, { ccBytes (114, 1) } },
        // The metronome sends the state of its ON button at each notification.
        { "metronome off", Setting::metronome, 0, { ccBytes (113, 0), ccBytes (113, 0) } },
        { "touchpad on", Setting::touchpad, 1, { rhythmCommandBytes (0x1E, { 1 }) } },
    };

    // A new rig for each case, because the bytes depend on which button was on before the click.
    // From the defaults, choosing dynamics off changes two buttons and sends twice, while choosing
    // on again notifies once.
    for (const auto& c : cases)
    {
        TovinRhythmRig rig;
        clickOn (rig.pages().setup.getChoice (c.setting, c.index));
        EXPECT_EQ (rig.takeReceived(), c.expected) << c.what;
        EXPECT_EQ (rig.pages().setup.getChosen (c.setting), c.index) << c.what;
    }

    // Turning the metronome on needs it off first. OFF is then released while ON is still off,
    // which sends 0, and ON follows with 1.
    TovinRhythmRig rig;
    auto& page = rig.pages().setup;
    clickOn (page.getChoice (Setting::metronome, 0));
    rig.takeReceived();
    clickOn (page.getChoice (Setting::metronome, 1));
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (113, 0), ccBytes (113, 1) }));
}

TEST (TovinRhythmSettingsSection, ChannelGoesToTheInstrumentTheHandleAndTheTree)
{
    TovinRhythmRig rig;
    // Buttons count from 0 and channels from 1: button 9 is channel 10 in the message, the handle
    // and the tree alike.
    clickOn (rig.pages().setup.getChannelButton (9));

    EXPECT_EQ (rig.takeReceived(), (Received { rhythmCommandBytes (0x0A, { 10 }) }));
    EXPECT_EQ (rig.state.handle->midiChannel, 10);
    EXPECT_EQ ((int) discoveryOf (rig).getProperty (QVT_Tree_Ids::midiChannel), 10);
}

TEST (TovinRhythmSettingsSection, WithoutADeviceAChannelIsOnlyRemembered)
{
    TovinRhythmRig rig;
    // Taken before the section below exists; both share the device's tree, so the section's write
    // shows up here.
    auto discovery = discoveryOf (rig);
    QVT_Audio_Device_Manager_Plugin audio;
    // The null first argument leaves the section with no device to send to, though it works on the
    // same tree as the rig.
    TovinRhythmSection alone { nullptr, rig.state.device->getState(), audio };

    clickOn (alone.getPages().setup.getChannelButton (4));

    EXPECT_EQ ((int) discovery.getProperty (QVT_Tree_Ids::midiChannel), 5);
    EXPECT_TRUE (alone.getPages().setup.getChannelButton (4).getToggleState());
    EXPECT_EQ (rig.takeReceived(), Received {});
    // The rig's own handle keeps channel 1, since the section that was clicked had no handle to
    // update.
    EXPECT_EQ (rig.state.handle->midiChannel, 1);
}

TEST (TovinRhythmSettingsSection, InstrumentReportsMoveTheButtonsWithoutSending)
{
    struct Case
    {
        const char* what;
        juce::MidiMessage report;
        Setting setting;
        int chosen;
    };

    // Sync values fall into three bands: 0 to 41 is off, 42 to 83 auto and 84 to 127 master, with
    // both sides of each border tried. For dynamics a value such as 5 counts as on, not just 1.
    const Case cases[] = {
        { "sync 0", rhythmCc (126, 0), Setting::sync, 0 },
        { "sync 41", rhythmCc (126, 41), Setting::sync, 0 },
        { "sync 42", rhythmCc (126, 42), Setting::sync, 1 },
        { "sync 83", rhythmCc (126, 83), Setting::sync, 1 },
        { "sync 84", rhythmCc (126, 84), Setting::sync, 2 },
        { "sync 127", rhythmCc (126, 127), Setting::sync, 2 },
        { "dynamics 0", rhythmCc (114, 0), Setting::dynamics, 0 },
        { "dynamics 5", rhythmCc (114, 5), Setting::dynamics, 1 },
        { "metronome 0", rhythmCc (113, 0), Setting::metronome, 0 },
        { "touchpad 1", TovinRhythmMessages::command (0x1E, { 1 }), Setting::touchpad, 1 },
        // A report of 0 turns OFF on, so the row never shows neither.
        { "touchpad 0", TovinRhythmMessages::command (0x1E, { 0 }), Setting::touchpad, 0 },
    };

    for (const auto& c : cases)
    {
        TovinRhythmRig rig;
        // The touchpad row starts at OFF, so a report of 0 would prove nothing. Clicking the
        // opposite choice first, 1 - 0 = 1, gives the report something to move.
        if (c.setting == Setting::touchpad)
            clickOn (rig.pages().setup.getChoice (Setting::touchpad, 1 - c.chosen));
        // Drops the bytes of that click, so the check after the report sees only what the report
        // itself caused.
        rig.takeReceived();

        rig.fromInstrument (c.report);
        EXPECT_EQ (rig.pages().setup.getChosen (c.setting), c.chosen) << c.what;
        EXPECT_EQ (rig.takeReceived(), Received {}) << c.what;
    }
}

TEST (TovinRhythmSettingsSection, ChannelReportsInRangeOnly)
{
    TovinRhythmRig rig;
    auto& page = rig.pages().setup;
    // The values just outside 1 to 16. No channel was chosen before, so each button must still be
    // off.
    for (const int outside : { 0, 17 })
    {
        rig.fromInstrument (TovinRhythmMessages::command (0x0A, { outside }));
        for (int i = 0; i < TovinRhythmSettingsSection::channelCount; ++i)
            EXPECT_FALSE (page.getChannelButton (i).getToggleState()) << outside;
    }
    rig.fromInstrument (TovinRhythmMessages::command (0x0A, { 16 }));
    EXPECT_TRUE (page.getChannelButton (15).getToggleState());
    EXPECT_EQ (rig.takeReceived(), Received {});
}

TEST (TovinRhythmSettingsSection, FirmwareNoticeFromTheTreeReachesThePage)
{
    TovinRhythmRig rig;
    auto discovery = discoveryOf (rig);
    // The two versions differ, so the button names the latest one and the label adds its notice to
    // the current one.
    discovery.setProperty (QVT_Tree_Ids::version, "1.1", nullptr);
    discovery.setProperty (QVT_Tree_Ids::latestVersion, "1.4", nullptr);

    auto& panel = rig.pages().setup.getFirmwarePanel();
    EXPECT_EQ (panel.getCurrentVersion(), "1.1");
    EXPECT_EQ (panel.getUpdateButton().getButtonText(), "UPDATE TO VERSION 1.4");
    EXPECT_EQ (panel.getVersionLabel().getText(), "1.1 (NEWER AVAILABLE)");
}

TEST (TovinRhythmSettingsSection, NormalLayoutFillsTheContentRightOfTheMargin)
{
    TovinRhythmRig rig;
    auto& page = rig.pages().setup;
    // The numbers below derive from this size, so a different one ends the test here.
    ASSERT_EQ (page.getBounds(), Bounds (14, 14, 1172, 672));

    // Margin 107, 16 columns of 66 with the last taking the rest; rows of 672 / 54.
    EXPECT_EQ (page.getChannelButton (0).getBounds(), Bounds (107, 224, 66, 100));
    // The content is 1172 - 107 = 1065 wide and 1065 / 16 gives 66. Fifteen columns take 990, so
    // the last starts at 1097 and gets the remaining 75.
    EXPECT_EQ (page.getChannelButton (15).getBounds(), Bounds (1097, 224, 75, 100));
    // A third of 1065 is 355, so the third choice starts at 107 + 710 = 817. It ends at 1172, as
    // do the last channel and the last metronome button.
    EXPECT_EQ (page.getChoice (Setting::sync, 2).getBounds(), Bounds (817, 348, 355, 100));
    EXPECT_EQ (page.getChoice (Setting::dynamics, 0).getBounds(), Bounds (107, 473, 177, 99));
    EXPECT_EQ (page.getChoice (Setting::metronome, 1).getBounds(), Bounds (994, 473, 178, 99));
}

TEST (TovinRhythmSettingsSection, SmallLayoutCaptionsShowWholeAndLegibleInTheirRows)
{
    // Created before the rig, so the page is built and laid out while the small screen is in
    // force.
    const SmallScreen small;
    TovinRhythmRig rig;
    rig.frame.setSize (480, 320);
    auto& page = rig.pages().setup;
    const auto picture = snapshotOf (page);

    const juce::StringArray captions { "SETTINGS",           "UPDATE",          "MIDI CHANNEL",   "MIDI SYNC",
                                       "DYNAMIC PROCESSING", "INPUT METRONOME", "TOUCHPAD FILTER" };
    int checked = 0;
    for (auto* child : page.getChildren())
    {
        auto* label = dynamic_cast<juce::Label*> (child);
        if (label == nullptr || !captions.contains (label->getText()))
            continue;

        // White letters on the black caption ground: the rows holding any bright pixel.
        const auto bounds = label->getBounds();
        // -1 stands for no bright row found yet. The first hit fixes firstInk, and lastInk moves
        // on with each later row that has one.
        int firstInk = -1, lastInk = -1;
        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
            for (int x = bounds.getX(); x < bounds.getRight(); ++x)
                if (picture.getPixelAt (x, y).getBrightness() > 0.6f)
                {
                    firstInk = firstInk < 0 ? y : firstInk;
                    lastInk = y;
                    // One bright pixel settles the row, so the scan goes on with the next.
                    break;
                }

        const auto text = label->getText();
        ASSERT_GE (firstInk, 0) << text;
        // Ink in the outermost row would mean a letter may be cut off there, so one row must stay
        // dark at either edge.
        EXPECT_GT (firstInk, bounds.getY()) << text << ": the letters reach the top edge";
        EXPECT_LT (lastInk, bounds.getBottom() - 1) << text << ": the letters reach the bottom edge";
        // Legible means the letters span at least half the row: in a row of 12 the ink must cover
        // 6 rows or more.
        EXPECT_GE (lastInk - firstInk + 1, bounds.getHeight() / 2) << text << " in a row of " << bounds.getHeight();
        ++checked;
    }
    // Without this count, a renamed or missing caption would be skipped by the loop and the test
    // would still pass.
    EXPECT_EQ (checked, captions.size());
}
