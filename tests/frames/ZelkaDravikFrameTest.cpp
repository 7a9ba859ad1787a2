// The four Zelka and Dravik frames on real devices: what construction builds (tab strip, pages in
// order and shown, controls with their texts, ranges and start values) without sending or timing
// anything; the ways out (sendMidi with its echoes and patch image, sendNrpn's wire order, CC 52,
// name requests, the patch display); firmware notices; and teardown with a queue still sending.

#include "BinaryData.h"
#include "app/tabs/Velto_Tab.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/colours/AppColourIds.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/modulation/ZelkaDravikModulationPages.h"
#include "pages/settings/ZelkaDravikSettingsPages.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"
#include "sequencer/SequencerPageHost.h"
#include "support/gui/FrameRigPerModel.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/ZelkaDravikFrameRig.h"
#include "support/models/InstrumentControllers.h"
#include "support/models/SimulatedDumps.h"

#include <cmath>
#include <tuple>

namespace
{
juce::String captionsOf (const ZelkaDravikControls& controls) { return controls.tabNames.joinIntoString (","); }

/** Each page by name, "+" when shown, "*" when it was given the device tree. */
juce::String pagesOf (const ZelkaDravikFrame& frame)
{
    juce::StringArray pages;
    for (auto* page : frame.getPagesInOrder())
    {
        // The sequencer's place in the order is taken by a host that is no ZelkaDravikPage, so the
        // cast gives null. It is then listed under a fixed name and cannot get a star.
        const auto* zelkaDravikPage = dynamic_cast<const ZelkaDravikPage*> (page);
        const auto name = zelkaDravikPage != nullptr ? page->getName() : juce::String ("Sequencer");
        const auto hasTree = zelkaDravikPage != nullptr && zelkaDravikPage->getDeviceTree().isValid();
        // isVisible() reads the page's own flag and not whether it is on screen, so the list works
        // for a frame that was never put in a window.
        pages.add (name + (page->isVisible() ? "+" : "") + (hasTree ? "*" : ""));
    }
    return pages.joinIntoString (",");
}

// Shared by the Zelka 8 and the Dravik 8. The order counts, since button i takes its picture from
// entry i of the frame model's tabs.
const char* const eightVoiceTabs = "Osc,Filter,Voice,FEG,AEG,MEG,XY,LFO,Depth,Mod-Matrix,FX,FX-1,FX-2,FX-3,Seq,"
                                   "Tracks,MIDI,Settings,Manager,Keyboard";
// Shared by the Dravik 5S and the Zelka 5S: two effect tabs instead of four, XYZ instead of XY,
// and another order at the end.
const char* const fiveVoiceTabs = "Osc,Filter,Voice,FEG,AEG,MEG,XYZ,LFO,Depth,Mod-Matrix,Chorus,Delay,Seq,Tracks,"
                                  "Keyboard,Manager,MIDI,Settings";
} // namespace

TEST (ZelkaDravikFrame, EachModelBuildsItsTabsPagesAndControlsAndSendsOrStartsNothing)
{
    struct Case
    {
        int modelId;
        const char* frameName;
        const char* tabs;
        const char* pages;
        const char* lockName;
    };

    const Case cases[] = {
        { 24, "ZelkaSection", eightVoiceTabs,
          "Oscillators+*,Filter+*,Filter Envelope+,Amp Envelope+,Mod Envelope+,LFO 1+*,LFO 2+*,Mod-Matrix+,Voice+*,"
          "Depth+,Joystick+,Effects*,Live*,Sequencer,PresetSection,Settings*",
          "XYLock" },
        { 25, "DravikSection", eightVoiceTabs,
          "Oscillators+*,Filter+*,Filter Envelope+,Amp Envelope+,Mod Envelope+,LFO 1+,LFO 2+,LFO 3+,Mod-Matrix+,"
          "Voice+*,Depth+,Joystick+,Effects*,Live*,Sequencer,PresetSection,Settings*",
          "XYLock" },
        { 26, "Dravik5SSection", fiveVoiceTabs,
          "Oscillators+,Filter+,Filter Envelope+,Amp Envelope+,Mod Envelope+,LFO 1+,LFO 2+,Mod-Matrix+,Voice+,"
          "Depth+,Joystick+,Effects,Live,Sequencer,PresetSection,Settings*",
          "Lock" },
        { 27, "Zelka5SSection", fiveVoiceTabs,
          "Oscillators+,Filter+,Filter Envelope+,Amp Envelope+,Mod Envelope+,LFO 1+,LFO 2+,Mod-Matrix+,Voice+,"
          "Depth+,Joystick+,Effects,Live,Sequencer,PresetSection,Settings*",
          "Lock" },
    };

    for (const auto& c : cases)
    {
        ZelkaDravikFrameRig rig (c.modelId);
        // Counted once the rig's own frame exists, so that only a timer started by the second
        // frame, built on the next line, can change the number compared at the end.
        const auto timersBefore = rig.rig.clock.countRunningTimers();
        auto frame = ZelkaDravikFrameRig::makeFrame (c.modelId, rig.handle, rig.device->getState());
        auto& controls = frame->getControls();

        EXPECT_EQ (frame->getName(), c.frameName);
        // Two frames on one device must share one model state object. The next check is needed as
        // well, because two null pointers would also compare equal.
        EXPECT_EQ (frame->getModelState(), rig.frame->getModelState()) << c.modelId;
        EXPECT_NE (frame->getModelState(), nullptr) << c.modelId;
        EXPECT_EQ (frame->getMidiDevice(), &rig.handle) << "the device from construction on: " << c.modelId;
        EXPECT_EQ (frame->getDeviceIndex(), rig.handle.deviceIndex);

        EXPECT_EQ (captionsOf (controls).toStdString(), c.tabs);
        // Asserted rather than expected, because the loop below uses one index for both lists.
        ASSERT_EQ (controls.tabButtons.size(), controls.tabNames.size());
        for (int i = 0; i < controls.tabButtons.size(); ++i)
        {
            int size = 0;
            const auto* data = BinaryData::getNamedResource (frame->getFrameModel().tabs[(size_t) i].picture, size);
            ASSERT_NE (data, nullptr) << c.modelId << " tab " << i;
            // Only the small layout shows the strip: each picture is decoded at its button's first paint.
            auto& button = *controls.tabButtons[i];
            EXPECT_FALSE (button.getImage().isValid()) << "decoded before its first paint: " << i;
            // The picture is decoded while painting, and a button without a size has nothing to
            // paint. The snapshot then paints it even though it is hidden.
            button.setSize (60, 60);
            button.createComponentSnapshot (button.getLocalBounds());
            // ImageCache finds its entry by the address of the embedded data, and == on images
            // asks whether both share the same pixels. A button that decoded a copy of its own
            // would fail here even with an identical picture.
            EXPECT_TRUE (button.getImage() == juce::ImageCache::getFromMemory (data, size)) << "shared: " << i;
            EXPECT_EQ (controls.tabButtons[i]->getCaptionLabel().getText(), controls.tabNames[i]);
            EXPECT_FALSE (controls.tabButtons[i]->isVisible());
            EXPECT_FALSE (controls.tabButtons[i]->getClickingTogglesState());
        }
        EXPECT_FALSE (controls.tabMenuButton->isVisible());

        EXPECT_EQ (pagesOf (*frame).toStdString(), c.pages);
        auto* sequencerHost = frame->getPage (ZelkaDravikFrameTables::Role::sequencer);
        EXPECT_EQ (sequencerHost->getParentComponent(), frame.get());
        // The host is already a child of the frame, but the sequencer page inside it is not built
        // yet. Code that reaches for the page must allow for that.
        EXPECT_FALSE (frame->getSequencerPageHost().isPageBuilt()) << "built when first shown";
        EXPECT_EQ (frame->getSequencerTab().getParentComponent(), sequencerHost);
        auto* joystick =
            dynamic_cast<ZelkaDravikJoystickPage*> (frame->getPage (ZelkaDravikFrameTables::Role::joystick));
        ASSERT_NE (joystick, nullptr);
        EXPECT_EQ (joystick->getLockButton().getButtonText(), c.lockName);
        const auto* settingsPanel = joystick->getSettingsPanel();
        // For the other three models this passes both when there is no panel and when the panel
        // has another parent than the frame.
        EXPECT_EQ (settingsPanel != nullptr && settingsPanel->getParentComponent() == frame.get(), c.modelId == 25)
            << "only the Dravik 8 shows the joystick settings beside the page";

        // The controls' start values, set without notification.
        EXPECT_EQ (controls.volumeSlider->getValue(), 100.0);
        EXPECT_EQ (controls.volumeSlider->getMaximum(), 127.0);
        EXPECT_EQ (controls.volumeLabel->getText(), "Volume");
        EXPECT_EQ (controls.patchGainSlider->getValue(), 64.0);
        EXPECT_EQ (controls.patchGainLabel->getText(), "Patch Gain");
        EXPECT_EQ (controls.tempoSlider->getValue(), 120.0);
        EXPECT_EQ (controls.tempoSlider->getMinimum(), 40.0);
        EXPECT_EQ (controls.tempoSlider->getMaximum(), 295.0);
        EXPECT_EQ (controls.tempoLabel->getText(), "120 bpm");
        EXPECT_EQ (controls.presetNumberLabel->getText(), "000");
        EXPECT_EQ (controls.presetNameLabel->getText(), "Init Patch 000");
        EXPECT_EQ (controls.linkedSeqSlider->getValueLabel().getText(), "SeqLink: Off");
        // Entry 100 reads 99, so positions in this list and sequence numbers are one apart. Code
        // that converts between them has to allow for the shift.
        EXPECT_EQ (controls.linkedSeqSlider->getItemTexts()[100], "SeqLink: 99");
        // Coarse code 40 is 40 + 2 x 40 = 120 bpm, the same tempo as the slider and its label
        // show.
        EXPECT_EQ (frame->getDispatcher().getTempoCoarse(), 40);
        EXPECT_FALSE (controls.isPlaying() || controls.isRecording() || controls.randButton->getToggleState());
        EXPECT_FALSE (controls.exitButton->isVisible());
        EXPECT_TRUE (controls.saveButton->isVisible());
        EXPECT_EQ (controls.minusButton->getConnectedEdgeFlags(),
                   juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);

        // Collects the captions with a "+" on each button that is on, so the one comparison below
        // checks the order and also that Modulation alone is selected.
        juce::StringArray mainPages;
        for (auto& button : controls.mainPageButtons)
        {
            EXPECT_EQ (button->getRadioGroupId(), ZelkaDravikControls::mainPageRadioGroup);
            mainPages.add (button->getButtonText() + (button->getToggleState() ? "+" : ""));
        }
        EXPECT_EQ (mainPages.joinIntoString (","), "Preset Manager,Modulation+,FX,Sequencer,Keyboard,Settings");

        // Clicks on the captions reach the sliders below.
        for (auto* caption : { controls.volumeLabel.get(), controls.tempoLabel.get(), controls.presetNameLabel.get() })
        {
            // Both flags start as true and are filled in through references, so the check passes
            // only when the label has turned off clicks for itself and for its children.
            bool clicksSelf = true, clicksChildren = true;
            caption->getInterceptsMouseClicks (clicksSelf, clicksChildren);
            EXPECT_FALSE (clicksSelf || clicksChildren);
        }

        // The colours of the family: the Zelka 8 swaps the look's button colours, the others take
        // the program's button colour (the header bars' fills: ZelkaDravikLayoutPicturesTest).
        const auto& look = frame->getLookAndFeel();
        if (c.modelId == 24)
        {
            EXPECT_EQ (controls.presetNumberLabel->findColour (juce::Label::backgroundColourId),
                       look.findColour (juce::TextButton::buttonOnColourId));
            EXPECT_EQ (controls.playButton->findColour (juce::TextButton::buttonOnColourId),
                       look.findColour (juce::TextButton::buttonColourId));
        }
        else
        {
            EXPECT_EQ (controls.presetNameLabel->findColour (juce::Label::backgroundColourId),
                       AppColourIds::find (look, AppColourIds::buttonOnColourId));
        }

        EXPECT_FALSE (controls.tapTempoTimer->isTimerRunning());
        EXPECT_EQ (rig.rig.clock.countRunningTimers(), timersBefore) << c.modelId;
        // The text after << is evaluated only when the check fails. The list then has an entry, so
        // front() is not called on an empty vector.
        EXPECT_TRUE (rig.sent.empty()) << c.modelId << ": " << rig.sent.front();
    }
}

TEST (ZelkaDravikFrame, SendNrpnPutsTheDataLsbBeforeTheDataMsbOnEveryModel)
{
    const ZelkaDravikFrameTables::NrpnGroup group { 1, { 0x24, 0x03, 0x00, 0x05 } };

    for (const auto modelId : { 24, 25, 26, 27 })
    {
        ZelkaDravikFrameRig rig (modelId);
        // Set after the frame was built and still used, so the channel is read from the handle at
        // the time of sending. It also replaces the group's own channel 1: the status bytes end in
        // 2, which is channel 3.
        rig.handle.midiChannel = 3;
        rig.frame->sendNrpn (group, ZelkaDravikFrameTables::Source::osc);
        // The group lists data MSB 0x00 before data LSB 0x05, yet 26 05 leaves before 06 00. The
        // MSB goes last on the wire.
        EXPECT_EQ (rig.sent, (std::vector<juce::String> { "B26324", "B26203", "B22605", "B20600" })) << modelId;
    }
}

TEST (ZelkaDravikFrame, TheFiveVoiceRoutesEchoToTheirPagesAndTheZelka5SRecordsWhatItSends)
{
    namespace Source = ZelkaDravikFrameTables::Source;
    struct Case
    {
        int modelId;
        // Says which part of the frame the message comes from. The route uses it to decide who
        // hears the echo, so the same message can give different results.
        int source;
        juce::MidiMessage message;
        // What the recorders should note, in order: the page, the message in hex and, after the
        // slash, its length in bytes.
        Heard echoed;
    };

    const juce::uint8 joystickSysEx[] = { 0xF0, 0x00, 0x51, 0x56, 0x1B, 0x4D, 0x01, 0x02, 0xF7 };
    // Differs from the joystick message in its sixth byte, 4E instead of 4D, and gets no echo
    // although it comes from the same source.
    const juce::uint8 otherSysEx[] = { 0xF0, 0x00, 0x51, 0x56, 0x1B, 0x4E, 0x01, 0xF7 };
    const juce::MidiMessage joystick (joystickSysEx, (int) sizeof (joystickSysEx));
    const juce::MidiMessage other (otherSysEx, (int) sizeof (otherSysEx));

    // The same CC 49 shows the rule on the Zelka 5S. Sent by the modulation page it reaches the
    // live and mod envelope pages, and sent by the mod envelope page it reaches the live page
    // alone. In neither case does the sender hear itself. The Zelka 8 and Dravik 8 rows expect no
    // echo at all.
    const Case cases[] = {
        { 27, Source::live, cc (20, 9), {} },
        { 27, Source::frame, cc (20, 9), { "live B01409 /3" } },
        { 27, Source::modulation, cc (49, 1), { "live B03101 /3", "meg B03101 /3" } },
        { 27, Source::modEnvelope, cc (49, 1), { "live B03101 /3" } },
        { 26, Source::frame, cc (20, 9), {} },
        { 26, Source::joystick, joystick, { "joystick F00051561B4D0102F7 /9" } },
        { 27, Source::joystick, joystick, { "joystick F00051561B4D0102F7 /9" } },
        { 27, Source::joystick, other, {} },
        { 24, Source::joystick, joystick, {} },
        { 25, Source::modulation, cc (49, 1), {} },
    };

    // Without a dump the Zelka 5S keeps nothing of what it sends: one frame per model serves.
    FrameRigPerModel<ZelkaDravikFrameRig> rigs;
    for (const auto& c : cases)
    {
        auto& rig = rigs[c.modelId];
        // Rigs are kept between cases of the same model, so the recorders go on only the first
        // time.
        if (rig.recorders.empty())
            rig.useRecorders();
        // The rig may still hold what an earlier case with the same model left behind, and both
        // lists are compared whole below.
        rig.heard.clear();
        rig.sent.clear();
        rig.frame->sendMidi (c.source, c.message);
        EXPECT_EQ (rig.heard, c.echoed) << c.modelId << " " << hexOf (c.message) << " from " << c.source;
        // With or without an echo, the message goes out exactly once and unchanged.
        EXPECT_EQ (rig.sent, (std::vector<juce::String> { hexOf (c.message) })) << c.modelId;
    }

    // The joystick echo does not need the device.
    ZelkaDravikFrameRig gone (26);
    gone.useRecorders();
    // The probe has to be taken off first, since the network is reached through the device that
    // the next line releases.
    gone.device->getNetwork().removePort (&gone.probe);
    gone.device.reset();
    gone.frame->sendMidi (Source::joystick, joystick);
    EXPECT_EQ (gone.heard, (Heard { "joystick F00051561B4D0102F7 /9" }));
}

TEST (ZelkaDravikFrame, TheZelka5SRecordsSentControllersOnlyIntoAPatchImageADumpHasSized)
{
    ZelkaDravikFrameRig rig (27);
    // A reference to the array in the state, so the checks below see each change without fetching
    // it again.
    auto& image = rig.state().patchImage;

    // Before any dump there is nothing to write into: the values would land on wrong positions.
    rig.frame->sendMidi (0, cc (52, 3));
    rig.frame->sendMidi (0, cc (57, 1));
    EXPECT_TRUE (image.isEmpty());

    // A dump of zeros sizes the image to 128 entries and leaves them at 0, so any other value
    // found later must come from a message the frame sent.
    rig.handle.routeSysExToState (SimulatedDumps::zelkaDravikPatchDump (27, [] (int) { return 0; }));
    ASSERT_EQ (image.size(), 128);

    // CC numbers are not positions: the layout puts CC 52 at position 39 and CC 100 at 104. CC 7
    // has no position and must change nothing.
    rig.frame->sendMidi (0, cc (52, 3));
    rig.frame->sendMidi (0, cc (7, 99));  // in no layout position
    rig.frame->sendMidi (0, cc (100, 9)); // position 104
    rig.frame->sendMidi (0, cc (0, 4));   // the bank select: an entry 0 holds no parameter
    // The whole image is compared rather than the two positions, so a value written anywhere else
    // also fails.
    juce::Array<juce::uint16> expected;
    expected.insertMultiple (0, 0, 128);
    expected.set (39, 3);
    expected.set (104, 9);
    EXPECT_EQ (image, expected);

    // The other models record nothing they send.
    ZelkaDravikFrameRig dravik (25);
    dravik.handle.routeSysExToState (SimulatedDumps::zelkaDravikPatchDump (25, [] (int) { return 0; }));
    dravik.frame->sendMidi (0, cc (52, 3));
    EXPECT_EQ (dravik.state().patchImage[39], 0);
}

TEST (ZelkaDravikFrame, LfoModeBitsGoOutAsController52ByEachModelsRoute)
{
    for (const auto modelId : { 25, 26, 27 })
    {
        ZelkaDravikFrameRig rig (modelId);
        rig.useRecorders();
        // The two bits share one controller, so each call sends the combined value. Setting bit 1
        // gives 2, adding bit 0 gives 3 and clearing bit 1 leaves 1. A change to one bit must keep
        // the other.
        rig.frame->setLfoModeBit (1, true);
        rig.frame->setLfoModeBit (0, true);
        rig.frame->setLfoModeBit (1, false);
        EXPECT_EQ (rig.sent, (std::vector<juce::String> { "B03402", "B03403", "B03401" })) << modelId;
        EXPECT_EQ (rig.frame->getLfoModeBits(), 1);
        // Only the Zelka 5S's route echoes to its live page.
        EXPECT_EQ (rig.heard.size(), modelId == 27 ? 3u : 0u) << modelId;
    }

    ZelkaDravikFrameRig zelka (24);
    zelka.frame->setLfoModeBit (0, true);
    EXPECT_TRUE (zelka.sent.empty()) << "the Zelka 8's LFO pages own no mode bit";
}

TEST (ZelkaDravikFrame, PresetNameRequestsNameTheirListAndFlagTheStateObject)
{
    struct Case
    {
        int type, bank;
        const char* sent; // empty: nothing
    };

    // For type 0 the bank follows the 07: bank 1 goes out as 01, while 7 and -1 both end up as 04.
    // The rows for types 1 and 2 expect a 00 there, even with bank 3. Type 3 sends nothing.
    const Case cases[] = { { 0, 1, "F0005156190701F7" }, { 0, 7, "F0005156190704F7" }, { 0, -1, "F0005156190704F7" },
                           { 1, 3, "F0005156191200F7" }, { 2, 0, "F0005156191400F7" }, { 3, 0, "" } };

    ZelkaDravikFrameRig rig (25);
    for (const auto& c : cases)
    {
        rig.sent.clear();
        // Clears the flag left by the case before. Without this the last row, which asks for
        // nothing, would still find the flag that type 2 had set.
        rig.state().stopAwaitingNames();
        rig.frame->requestPresetNames (c.type, c.bank);
        const auto asked = juce::String (c.sent).isNotEmpty();
        EXPECT_EQ (rig.sent, asked ? std::vector<juce::String> { c.sent } : std::vector<juce::String> {})
            << c.type << " " << c.bank;
        EXPECT_EQ (rig.state().awaitsNames(), asked) << c.type;
    }

    // Without the device nothing is asked and nothing flagged.
    ZelkaDravikFrameRig gone (25);
    gone.device->getNetwork().removePort (&gone.probe);
    gone.device.reset();
    gone.frame->requestPresetNames (0, 0);
    EXPECT_TRUE (gone.sent.empty());
}

TEST (ZelkaDravikFrame, ThePatchDisplayShowsThreeDigitsAndTheName)
{
    ZelkaDravikFrameRig rig (24);
    auto& controls = rig.frame->getControls();
    const std::tuple<int, int, const char*> cases[] = { { 0, 7, "007" }, { 4, 99, "499" }, { 1, 5, "105" } };
    // The number is the bank digit followed by the slot in two digits: bank 4 with slot 99 reads
    // 499, and bank 1 with slot 5 reads 105. Bank 0 keeps its leading zeros.
    for (const auto& [bank, slot, number] : cases)
    {
        rig.frame->setPatchDisplay ("Warm Pad", bank, slot);
        EXPECT_EQ (controls.presetNumberLabel->getText(), number);
        EXPECT_EQ (controls.presetNameLabel->getText(), "Warm Pad");
    }
    // Showing a patch only changes the labels and must not select anything on the instrument.
    EXPECT_TRUE (rig.sent.empty());
}

TEST (ZelkaDravikFrame, FirmwareNoticesReachTheSettingsPageOnceEachAndLeaveTheFrameEnabled)
{
    struct Case
    {
        const char* current;
        const char* latest;
        const char* shown; // the update button afterwards
    };

    // The settings page's update button offers the latest version only when it is newer.
    const Case cases[] = {
        { "2.9", "2.10", "Update To Version 2.10" }, { "2.10", "2.9", "Check for Update" },
        { "3.0", "3.0", "Check for Update" },        { "-", "3.0", "Check for Update" },
        { "3.0", "-", "Check for Update" },
    };

    // A fresh frame each: a button that offers an update keeps the offer through later notices.
    for (const auto& c : cases)
    {
        ZelkaDravikFrameRig rig (26);
        // A ValueTree is a handle to shared data, so setting a property on this child changes the
        // device's own state and tells those who listen to it.
        auto discovery = rig.device->getState().getChildWithName (QVT_Tree_Ids::discovery);
        auto& button = rig.frame->getSettingsPage().getFirmwarePanel().getUpdateButton();

        // The current version goes in before the latest one, so the pair is complete when the
        // second notice arrives. The order matters because an offer, once made, stays on the
        // button.
        discovery.setProperty (QVT_Tree_Ids::version, c.current, nullptr);
        discovery.setProperty (QVT_Tree_Ids::latestVersion, c.latest, nullptr);

        EXPECT_EQ (button.getButtonText(), juce::String (c.shown)) << c.current << " / " << c.latest;
        EXPECT_TRUE (rig.frame->isEnabled());
    }

    // A frame built on a device whose versions are known hears them at once.
    ZelkaDravikFrameRig known (24);
    auto discovery = known.device->getState().getChildWithName (QVT_Tree_Ids::discovery);
    discovery.setProperty (QVT_Tree_Ids::version, "1.4", nullptr);
    discovery.setProperty (QVT_Tree_Ids::latestVersion, "1.5", nullptr);
    // Built after both versions were set and with no change following, so the button can have its
    // text only from what the frame read while it was being built.
    auto late = ZelkaDravikFrameRig::makeFrame (24, known.handle, known.device->getState());
    EXPECT_EQ (late->getSettingsPage().getFirmwarePanel().getUpdateButton().getButtonText(), "Update To Version 1.5");
}

TEST (ZelkaDravikFrame, ReleasingModifierKeysClearsThePresetListsKeys)
{
    ZelkaDravikFrameRig rig (27);
    auto* preset = dynamic_cast<ZelkaDravikPresetPage*> (rig.frame->getPage (ZelkaDravikFrameTables::Role::preset));
    ASSERT_NE (preset, nullptr);
    // Puts shift into the list first. Without it the zero at the end would hold for a list that
    // had never heard of a key.
    preset->getPresetList().modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    rig.frame->releaseModifierKeys();
    EXPECT_TRUE (preset->getPresetList().getModifierKeys().getRawFlags() == 0);
}

// What waits as the frame goes leaves at its pace through the instrument's device: the instrument is
// not left with half an edit (or inside a bulk bracket, which the editor-closed tests of the
// librarian check), and nothing reaches the frame any more.
TEST (ZelkaDravikFrame, ADeletedFrameLeavesItsQueuedSequencerMessagesAtTheirPaceAndHearsNothingMore)
{
    for (const auto modelId : { 24, 25, 26, 27 })
    {
        ZelkaDravikFrameRig rig (modelId);
        auto& clock = rig.rig.clock;
        // Runs in step with rig.sent: entry i is the clock's time at which message i left.
        std::vector<double> sentAt;
        // Takes the place of the probe's callback, so it has to go on filling rig.sent itself
        // besides noting the times.
        rig.probe.callback = [&] (const juce::MidiMessage& message)
        {
            rig.sent.push_back (hexOf (message));
            sentAt.push_back (clock.nowMs());
        };
        const auto start = clock.nowMs();
        // Belongs to the frame, so this reference must not be used after the reset below.
        auto& queue = rig.frame->getSequencerInterface();
        for (int i = 0; i < 8; ++i)
            queue.queueMessage (cc (69, i));
        // One gap lets exactly the first of the eight messages go, so the frame is deleted with
        // seven still waiting.
        clock.advance (SequencerInterface::channelMessageGapMs);
        ASSERT_EQ (rig.sent.size(), 1u) << modelId;

        rig.frame.reset();
        EXPECT_EQ (rig.sent.size(), 1u) << "nothing at once: " << modelId;
        // Still includes the timer that sends the remaining messages. Once the queue is empty the
        // count must be lower by exactly one.
        const auto runningAfterClose = clock.countRunningTimers();
        // Steps of 1 ms let the callback read the time of each message to the millisecond. The
        // last one is due 16 ms after the start, so 100 ms leaves room for a stray extra message
        // to show up.
        for (int ms = 0; ms < 100; ++ms)
            clock.advance (1);
        // Asserted because the loop below reads eight entries from both lists.
        ASSERT_EQ (rig.sent.size(), 8u) << modelId;
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ (rig.sent[(size_t) i], hexOf (cc (69, i))) << "in order: " << modelId;
            // The first message left at 2 ms and the eighth is due at 16 ms. Closing the frame
            // neither delays the rest nor squeezes them together.
            EXPECT_EQ (sentAt[(size_t) i] - start, 2.0 * (i + 1)) << "paced: " << modelId;
        }
        EXPECT_EQ (clock.countRunningTimers(), runningAfterClose - 1) << "the rest's timer stopped: " << modelId;

        // The device lives on and no longer reaches a frame.
        rig.device->getNetwork().broadcast (nullptr, cc (7, 0));
        rig.handle.notifyUiListener (cc (7, 0), 3, false);
    }
}

// The first page built goes last: when it sends as it goes (what it owns may, as it lets go), the
// frame's echo finds the later pages gone and must reach none of them. Under the sanitizers a freed
// dispatcher or page read here fails the test.
TEST (ZelkaDravikFrame, APageSendingAsItGoesEchoesToNoPage)
{
    namespace Source = ZelkaDravikFrameTables::Source;

    /** Sends through the frame from inside the page's deletion. */
    struct SendsAsItGoes final : juce::ComponentListener
    {
        explicit SendsAsItGoes (std::function<void()> toSend)
            : send (std::move (toSend))
        {
        }

        // JUCE calls this from the component's destructor, so the send runs in the middle of the
        // frame's teardown.
        void componentBeingDeleted (juce::Component&) override { send(); }

        std::function<void()> send;
    };

    const juce::uint8 joystickSysEx[] = { 0xF0, 0x00, 0x51, 0x56, 0x1B, 0x4D, 0x01, 0x02, 0xF7 };
    const juce::MidiMessage joystick (joystickSysEx, (int) sizeof (joystickSysEx));
    struct Case
    {
        int modelId;
        int source;
        juce::MidiMessage message; // echoed to the live page (Zelka 5S) or the joystick page
    };
    // Both routes are ones that echo, as the route test above shows. A route without an echo would
    // never look for a page and would prove nothing here.
    const Case cases[] = { { 27, Source::frame, cc (20, 9) }, { 26, Source::joystick, joystick } };

    for (const auto& c : cases)
    {
        ZelkaDravikFrameRig rig (c.modelId);
        // Taken beforehand because a smart pointer's reset() clears the pointer before it deletes
        // the object. Inside the callback rig.frame would already be empty, while this reference
        // still names the frame being destroyed.
        auto& frame = *rig.frame;
        SendsAsItGoes sender ([&] { frame.sendMidi (c.source, c.message); });
        frame.getPage (ZelkaDravikFrameTables::Role::osc)->addComponentListener (&sender);

        // Done explicitly while the sender is alive. Left to the end of the scope, the sender
        // would be destroyed before the rig, and the page would call a listener that is gone.
        rig.frame.reset();
        EXPECT_EQ (rig.sent, (std::vector<juce::String> { hexOf (c.message) })) << c.modelId << ": it still goes out";
    }
}

namespace
{
/** The contrast ratio of two colours from their relative luminance, as accessibility guidelines
    for text define it (1 to 21). */
double captionContrastRatio (juce::Colour a, juce::Colour b)
{
    const auto luminance = [] (juce::Colour c)
    {
        const auto channel = [] (juce::uint8 value)
        {
            const auto v = value / 255.0;
            // Turns an sRGB channel into linear light. Near black the curve is a straight line,
            // above that a power, and the weights in the sum below apply to these linear values.
            return v <= 0.03928 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
    };
    const auto la = luminance (a), lb = luminance (b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. White on
    // black gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}
} // namespace

TEST (ZelkaDravikFrame, PicturesOfTheFourFramesForReview)
{
    // The smallest window holds each frame at its readable floor.
    for (const auto& [smallest, file] :
         { std::pair { false, "zelka_dravik_frames" }, { true, "zelka_dravik_frames_720" } })
    {
        ContactSheet sheet;
        for (const auto& [modelId, name] :
             { std::pair { 24, "Zelka 8" }, { 25, "Dravik 8" }, { 26, "Dravik 5S" }, { 27, "Zelka 5S" } })
        {
            // The floor depends on the model, so the pictures on the small sheet may differ in
            // size, while those on the large one are all 1440 by 810.
            const auto area = smallest ? Velto_Tab::readableFloorOf (modelId) : juce::Rectangle<int> (1440, 810);
            const auto width = area.getWidth(), height = area.getHeight();
            ZelkaDravikFrameRig rig (modelId);
            rig.frame->setBounds (area);
            rig.fromInstrument ({ cc (7, 0), cc (76, 41), cc (77, 64) });
            // Replaces the start text "Init Patch 000", so the pictures show 105 and a real name.
            rig.frame->setPatchDisplay ("Glass Bells", 1, 5);
            sheet.push_back (
                { name, LayoutCheck::checkedSnapshotOf (*rig.frame, juce::String (name) + " " + juce::String (width) +
                                                                        "x" + juce::String (height)) });

            // The knob and box captions are small: they need 4.5:1 against the panels they sit on.
            const auto& look = rig.frame->getLookAndFeel();
            // The ids come from different enums. The casts give the braced list one element type,
            // which the loop needs.
            for (auto panel : { (int) AppColourIds::boxColourId, (int) AppColourIds::boxOverColourId,
                                (int) juce::TextButton::buttonColourId })
                EXPECT_GE (captionContrastRatio (AppColourIds::find (look, AppColourIds::boxNameTextColourId),
                                                 look.findColour (panel)),
                           4.5)
                    << name << " on " << juce::String::toHexString (panel);
        }
        writeContactSheet (file, sheet, 2);
    }
}
