// The first Tovin synthesizer's settings page in its frame, on a legacy device with its simulated
// instrument: the channel buttons reach the instrument, the handle and the Discovery tree (or the
// poly chain), CC 119 through the frame's dispatch, the firmware panel, and pictures of the four
// layouts.

#include "core/trees/QVT_Tree_Ids.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "pages/settings/TovinSynthSettingsSection.h"
#include "support/LogCapture.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinSynthRig.h"

using HandedToFrame = RecordingTovinSynthFrame::Sent;
using Messages = std::vector<std::vector<int>>;

namespace
{
// The whole SysEx message, from 0xF0 to 0xF7. The channel goes in as the musician counts it:
// channel 5 is sent as 5, not as 4.
std::vector<int> channelCommand (int channel) { return { 0xF0, 0x00, 0x51, 0x56, 100, 0x0A, channel, 0xF7 }; }
} // namespace

// Base classes are built before members, so the frame from TovinSynthRig exists when page is bound
// to its settings page.
struct TovinSynthSettingsPage : testing::Test, TovinSynthRig
{
    // Channels count from 1 and buttons from 0, so channel 5 clicks button 4.
    void clickChannel (int channel) { clickOn (page.getChannelButton (channel - 1)); }
    // Reads the property afresh on each call. A missing property converts to 0, which is no valid
    // channel.
    int treeChannel() { return discovery()[QVT_Tree_Ids::midiChannel]; }

    TovinSynthSettingsSection& page = frame.getSettingsPage();
    LogCapture log;
};

TEST_F (TovinSynthSettingsPage, AChannelClickSetsHandleTreeAndInstrumentOnceEvenWhenRepeated)
{
    // Starts from a channel that none of the clicks uses, then empties both records, so that what
    // follows is the work of the clicks alone.
    page.showMidiChannel (3);
    takeReceived();
    frame.takeSent();

    // The second 5 clicks the button that is already on, and it must send and log just like the
    // first. 16 is the highest channel.
    for (const auto channel : { 5, 5, 16 })
    {
        clickChannel (channel);
        EXPECT_EQ (page.getShownChannel(), channel);
        // The same command is checked twice, where the page hands it to the frame and where the
        // instrument receives it. An exact comparison also catches a command sent twice.
        EXPECT_EQ (frame.takeSent(), (std::vector<HandedToFrame> { { 256, channelCommand (channel) } })) << channel;
        EXPECT_EQ (takeReceived(), Messages { channelCommand (channel) }) << channel;
        EXPECT_EQ (handle().midiChannel, channel);
        EXPECT_EQ (treeChannel(), channel);
    }
    const auto line = [&] (int channel)
    { return "Setting synth " + juce::String (handle().deviceIndex) + " MIDI Channel: " + juce::String (channel); };
    EXPECT_EQ (log.linesStartingWith ("Setting synth "), juce::StringArray (line (5), line (5), line (16)))
        << "one line a click; the button turned off says nothing";
}

TEST_F (TovinSynthSettingsPage, InChainModeTheChainCarriesTheChannelAndTheFrameSendsNothing)
{
    // This write is what puts the chain into poly mode, so it has to come before the chain is
    // fetched and checked.
    discovery().setProperty ("LegacyPolyMaster", "True", nullptr);
    auto* chain = TovinPolySynth::getInstance();
    ASSERT_TRUE (chain != nullptr && chain->isPolyMode());
    takeReceived();
    frame.takeSent();

    clickChannel (5);
    // The frame must get nothing, yet the instrument still receives one command below. If both the
    // page and the chain sent, the unit would get the channel twice.
    EXPECT_TRUE (frame.takeSent().empty());
    EXPECT_EQ (chain->getChainMidiChannel(), 5);
    EXPECT_EQ (handle().midiChannel, 5);
    EXPECT_EQ (treeChannel(), 5);
    EXPECT_EQ (takeReceived(), Messages { channelCommand (5) }) << "from the chain, to its one unit";
}

// The cases run on one page and build on each other. The first 0 finds nothing shown, then 9 is
// taken. After that 0, 17 and -1 must each leave the 9 standing, and 16 shows that the upper limit
// itself is accepted.
TEST_F (TovinSynthSettingsPage, ChannelReportsOutsideOneToSixteenChangeNothingAndNoneSends)
{
    takeReceived();
    // clang-format off
    const struct { int reported; int shown; } cases[] = { { 0, 0 }, { 9, 9 }, { 0, 9 }, { 17, 9 }, { -1, 9 }, { 16, 16 } };
    // clang-format on
    for (const auto& c : cases)
    {
        page.showMidiChannel (c.reported);
        EXPECT_EQ (page.getShownChannel(), c.shown) << c.reported;
    }
    EXPECT_TRUE (frame.takeSent().empty());
    EXPECT_TRUE (takeReceived().empty());
    EXPECT_TRUE (log.linesStartingWith ("Setting synth ").isEmpty());
}

TEST_F (TovinSynthSettingsPage, ControlChange119SwitchesTheFirmwareControlsAndShowsTheChainsChannel)
{
    auto* chain = TovinPolySynth::getInstance();
    ASSERT_NE (chain, nullptr);
    auto& panel = page.getFirmwarePanel();
    // These four are switched together. The channel buttons are not among them and must stay
    // enabled in every case.
    const std::vector<juce::Component*> firmwareControls { &panel.getCaption(), &page.getUpdateCaption(),
                                                           &panel.getVersionLabel(), &panel.getUpdateButton() };

    // clang-format off
    const struct { int chainChannel; int value; bool enabled; } cases[] = {
        { 12, 0, false }, { 4, 1, true }, { 7, 0, false }, { 2, 127, true },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // The chain gets a different channel before each message, and none of them is the 9 passed
        // to controlChange, so the channel shown can come only from the chain.
        chain->setChainMidiChannel (c.chainChannel);
        // Value 0 disables the controls and other values enable them: both 1 and 127 are tried, so
        // the switch is not a threshold at the middle of the range.
        frame.receiveMidi (controlChange (119, c.value, 9), 3);
        for (auto* control : firmwareControls)
            EXPECT_EQ (control->isEnabled(), c.enabled) << c.value;
        EXPECT_TRUE (page.getChannelButton (0).isEnabled());
        EXPECT_EQ (page.getShownChannel(), c.chainChannel) << c.value;
    }

    // The last case left the controls enabled. A 118 with value 0 would disable them if it were
    // taken for a 119.
    frame.receiveMidi (controlChange (118, 0), 3);
    EXPECT_TRUE (panel.getUpdateButton().isEnabled()) << "only 119 counts";
}

TEST_F (TovinSynthSettingsPage, TheFirmwarePanelShowsVersionsAsGivenAndItsButtonOnlyPrimesTheUpdater)
{
    auto& panel = page.getFirmwarePanel();
    EXPECT_EQ (panel.getCaption().getText(), "CURRENT VERSION");
    EXPECT_EQ (page.getUpdateCaption().getText(), "UPDATE");
    EXPECT_EQ (panel.getUpdateButton().getButtonText(), "CHECK FOR UPDATE");

    discovery().setProperty (QVT_Tree_Ids::version, "1.2", nullptr);
    EXPECT_EQ (panel.getVersionLabel().getText(), "1.2");
    // A failed check brings an error text in place of the newest version, and the label must stay
    // as it was.
    page.setFirmwareVersions ("1.2", "Error: offline", false);
    EXPECT_EQ (panel.getVersionLabel().getText(), "1.2");
    page.setFirmwareVersions ("1.2", "1.4", true);
    EXPECT_EQ (panel.getVersionLabel().getText(), "1.2 (NEWER AVAILABLE)");
    EXPECT_EQ (panel.getUpdateButton().getButtonText(), "UPDATE TO VERSION 1.4");

    // An error is put in place before the click, so there is something a popup could report when
    // the test looks for one.
    auto updater = state.device->getState().getOrCreateChildWithName (QVT_Tree_Ids::updater, nullptr);
    updater.setProperty (QVT_Tree_Ids::error, "no server", nullptr);
    // The update engine answers within the page's write, so only the writes show the priming.
    struct StateWrites : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
        {
            if (property == QVT_Tree_Ids::state)
                written.add (tree[property].toString());
        }
        juce::StringArray written;
    } writes;
    // Listening starts after the setup above and ends right after the click, before the local
    // listener is destroyed.
    updater.addListener (&writes);
    // A popup placed on the page would be one more child, so the count before and after the click
    // shows whether one appeared.
    const auto children = page.getNumChildComponents();
    clickOn (panel.getUpdateButton());
    updater.removeListener (&writes);
    EXPECT_FALSE (writes.written.isEmpty()) << "the click wrote State";
    EXPECT_EQ (page.getNumChildComponents(), children) << "no popup, not even for the engine's error";
}

TEST_F (TovinSynthSettingsPage, PicturesOfTheFourLayouts)
{
    discovery().setProperty (QVT_Tree_Ids::version, "1.2", nullptr);
    page.setFirmwareVersions ("1.2", "1.4", true);
    page.showMidiChannel (7);
    page.setVisible (true);

    ContactSheet sheet;
    const auto shoot = [&] (const juce::String& name, int width, int height)
    {
        // The explicit resized makes sure that the layout runs under the current screen mode, even
        // if the size happened to stay the same.
        page.setSize (width, height);
        page.resized();
        // Button 15 is the sixteenth channel. Its bottom edge must lie within the page, or the
        // layout has run out of height.
        EXPECT_EQ (page.getChannelButton (15).getBottom() <= height, true) << name;
        const auto picture = snapshotOf (page);
        sheet.push_back ({ name, picture });
        // It lies over the sound pages: none of them may show through, not even faintly.
        for (int y = 0; y < height; y += 7)
            for (int x = 0; x < width; x += 7)
                ASSERT_EQ (picture.getPixelAt (x, y).getAlpha(), 255) << name << " at " << x << ", " << y;
    };
    shoot ("normal landscape", 1100, 660);
    shoot ("normal portrait", 660, 1100);
    {
        // Limited to this block, so the two normal layouts above are drawn without it.
        const SmallScreen small;
        shoot ("small landscape", 640, 300);
        shoot ("small portrait", 300, 640);
    }
    writeContactSheet ("tovin_synth_settings", sheet, 2);
}
