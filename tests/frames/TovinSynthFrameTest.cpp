// The first Tovin synthesizer's frame on a legacy device with its simulated instrument: the send
// route (instrument or poly chain, patch image, echoes), the dispatcher's routing, the two patch
// images, the default patch, the volume pair and the firmware notice.

#include "frames/device/TovinSynthRouting.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "pages/effects/TovinSynthFxSection.h"
#include "pages/envelopes/TovinSynthEnvelopeSections.h"
#include "pages/filter/TovinSynthFilterSection.h"
#include "pages/lfo/TovinSynthLfoSection.h"
#include "pages/live/TovinSynthKeybSection.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "pages/oscillator/TovinSynthOscSection.h"
#include "pages/settings/TovinSynthSettingsSection.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinSynthRig.h"

#include <BinaryData.h>

using SynthFrameHeard = RecordingTovinSynthFrame::Heard;
using SynthFrameSent = RecordingTovinSynthFrame::Sent;
using MessageBytes = std::vector<std::vector<int>>;

namespace
{
// The page names as the recording frame reports them in Heard::page. The expected lists compare
// against these strings, so each must match the reported name exactly.
const juce::String osc ("TovinSynthOscSection"), lfo ("TovinSynthLfoSection"), filter ("TovinSynthFilterSection"),
    keyb ("TovinSynthKeybSection"), feg ("TovinSynthFegSection"), aeg ("TovinSynthAegSection"),
    fx ("TovinSynthFxSection"), preset ("TovinSynthPresetSection"), live ("TovinSynthLiveSection"),
    settings ("TovinSynthSettingsSection");

// The patch images and the chain's patch are indexed by a controller's position in the patch
// table, not by its CC number. The result is used straight as an index, so the tests pass only
// controllers that have a position.
int positionOf (int controller) { return QVT_Tovin_Synth_Patch_Table::indexOfController (controller); }

// Wraps a body in the instrument's SysEx frame, so a case only spells out what differs. For
// example { 0x0A, 9 } becomes F0 00 51 56 64 0A 09 F7 in hex, with the first body byte at index 5.
// The body is taken by value, so growing it here leaves the caller's list alone.
juce::MidiMessage sysEx (std::vector<int> body)
{
    body.insert (body.begin(), { 0xF0, 0x00, 0x51, 0x56, 100 });
    body.push_back (0xF7);
    return StateObjectRig::rawMessage (body);
}

std::vector<int> patchValues (int seed)
{
    std::vector<int> values;
    // The values of one patch all differ, since i * 3 runs only to 93, so two swapped positions
    // would show up. The mask keeps them in the 7-bit range: with seed 40, i = 29 gives 127 and i
    // = 30 gives 130, which wraps to 2. Seeds 1 and 40 are 39 apart, so those two patches differ
    // at every position.
    for (int i = 0; i < 32; ++i)
        values.push_back ((i * 3 + seed) & 0x7F);
    return values;
}

// Writes the values over the image from position 0. juce::Array::set appends when the index lies
// past the end, so a list longer than the image would make it grow instead of failing.
void fillImage (juce::Array<juce::int16>& image, const std::vector<int>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        image.set ((int) i, (juce::int16) values[i]);
}

// The control changes a whole patch makes on the wire: one per value, in the order of the patch
// table, values[i] going with patchControllers[i]. There must be no more values than the table has
// controllers.
MessageBytes patchMessages (const std::vector<int>& values)
{
    MessageBytes messages;
    for (size_t i = 0; i < values.size(); ++i)
        messages.push_back (ccBytes (QVT_Tovin_Synth_Patch_Table::patchControllers[i], values[i]));
    return messages;
}
} // namespace

// GoogleTest builds a new fixture for each test, so the frame, the patch images and the recordings
// of one test do not carry over into the next. The take... calls empty their recording, which is
// why each check sees only what happened since the one before.
struct TovinSynthFrame : testing::Test, TovinSynthRig
{
};

TEST_F (TovinSynthFrame, AnEditGoesOutIsRecordedAndEchoedToThePagesThatShowItButNotToItsSender)
{
    // The source is the sender number passed to sendMidi; the echoes carry 3 instead, whoever sent
    // the edit. The order in heard counts, because the vectors are compared element by element. A
    // looped-back edit runs the dispatcher's list, and a sender other than the live page adds one
    // more live echo. CC 40 shows both: keyb, preset, live, live comes twice, then the single
    // live, nine in all.
    struct Case
    {
        const char* what;
        int source, controller, value;
        std::vector<SynthFrameHeard> heard;
    };
    // clang-format off
    const Case cases[] = {
        { "the LFO's own rate", 2, 36, 41, { { live, 3, ccBytes (36, 41) } } },
        { "a shared CC from one of its owners", 8, 5, 9, { { live, 3, ccBytes (5, 9) } } },
        { "the live page's edit reaches the owner, not the live page again", 256, 36, 12,
          { { lfo, 3, ccBytes (36, 12) }, { live, 3, ccBytes (36, 12) }, { live, 3, ccBytes (36, 12) } } },
        { "CC 86 comes back to both owners, also to its sender", 2, 86, 50,
          { { lfo, 3, ccBytes (86, 50) }, { fx, 3, ccBytes (86, 50) }, { live, 3, ccBytes (86, 50) },
            { live, 3, ccBytes (86, 50) }, { live, 3, ccBytes (86, 50) } } },
        { "CC 40 from a page that does not own it comes back twice", 64, 40, 7,
          { { keyb, 3, ccBytes (40, 7) }, { preset, 3, ccBytes (40, 7) }, { live, 3, ccBytes (40, 7) },
            { live, 3, ccBytes (40, 7) },
            { keyb, 3, ccBytes (40, 7) }, { preset, 3, ccBytes (40, 7) }, { live, 3, ccBytes (40, 7) },
            { live, 3, ccBytes (40, 7) },
            { live, 3, ccBytes (40, 7) } } },
        { "above the table: no page bits, so it always loops back", 128, 100, 1,
          { { preset, 3, ccBytes (100, 1) }, { settings, 3, ccBytes (100, 1) }, { live, 3, ccBytes (100, 1) },
            { live, 3, ccBytes (100, 1) } } },
        { "CC 87 reaches only the live page", 0, 87, 2,
          { { live, 3, ccBytes (87, 2) }, { live, 3, ccBytes (87, 2) }, { live, 3, ccBytes (87, 2) } } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // However many echoes a case has, the instrument must get the edit exactly once. Both
        // recordings are emptied in each round, so a surplus message fails the case that caused it
        // and not the next one.
        frame.sendMidi (c.source, controlChange (c.controller, c.value));
        EXPECT_EQ (frame.takeHeard(), c.heard) << c.what;
        EXPECT_EQ (takeReceived(), MessageBytes { ccBytes (c.controller, c.value) }) << c.what;
    }

    // Recorded in the image that the second-image flag chooses, never past it.
    EXPECT_EQ (synth().imageA[positionOf (36)], 12);
    // Image A holds 12 because the third case overwrote the 41 of the first. With the flag set,
    // the 99 must land in image B at the same position and leave that 12 alone.
    synth().setSecondImageActive (true);
    frame.sendMidi (2, controlChange (36, 99));
    EXPECT_EQ (synth().imageB[positionOf (36)], 99);
    EXPECT_EQ (synth().imageA[positionOf (36)], 12);
    // The cases also sent CC 100, which lies above the table. An unchanged size shows that a
    // controller without a position was not appended to the image.
    EXPECT_EQ (synth().imageA.size(), 32);
}

// Three senders cover the choices: 8 is the keyboard page, so only the live page hears the note;
// 256 is the live page, so only the keyboard page does; 1 is neither, so both do, the keyboard
// page first.
TEST_F (TovinSynthFrame, NotesEchoToTheKeyboardPageUnlessItSentThem)
{
    const auto note = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    const auto bytes = DeviceProbe::bytesOf (note);

    frame.sendMidi (8, note);
    EXPECT_EQ (frame.takeHeard(), (std::vector<SynthFrameHeard> { { live, 3, bytes } }));
    frame.sendMidi (256, note);
    EXPECT_EQ (frame.takeHeard(), (std::vector<SynthFrameHeard> { { keyb, 3, bytes } }));
    frame.sendMidi (1, note);
    EXPECT_EQ (frame.takeHeard(), (std::vector<SynthFrameHeard> { { keyb, 3, bytes }, { live, 3, bytes } }));
    // The received list was not emptied between the three sends, so it must hold the same note
    // three times: the sender changes who hears the echo, not what goes to the instrument.
    EXPECT_EQ (takeReceived(), MessageBytes (3, bytes));
}

// Calls receiveMidi directly, so only the dispatcher is under test. The pages must get the source
// they were called with, as in the SysEx cases with 5 and 6, and a message with no destination,
// such as the program change, must reach no page.
TEST_F (TovinSynthFrame, TheDispatcherHandsEachMessageToItsPagesInTheFixedOrder)
{
    struct Case
    {
        const char* what;
        juce::MidiMessage message;
        int source;
        std::vector<juce::String> pages;
        std::vector<int> sources;
    };
    // 9000 is 70 * 128 + 40, so both data bytes are non-zero and differ. The check at the end
    // expects E0, 40, 70, the low seven bits first; swapped bytes would fail it.
    const auto bend = juce::MidiMessage::pitchWheel (1, 9000);
    // clang-format off
    const Case cases[] = {
        { "CC 5", controlChange (5, 1), 3, { lfo, keyb, live, live }, { 3, 3, 3, 3 } },
        { "CC 86", controlChange (86, 110), 3, { lfo, fx, live, live }, { 3, 3, 3, 3 } },
        { "CC 40", controlChange (40, 66), 3, { keyb, preset, live, live }, { 3, 3, 3, 3 } },
        { "CC 22", controlChange (22, 66), 3, { feg, live, live }, { 3, 3, 3 } },
        { "CC 87", controlChange (87, 0), 3, { live, live }, { 3, 3 } },
        { "CC 88", controlChange (88, 0), 3, { preset, settings, live }, { 3, 3, 3 } },
        { "a note", juce::MidiMessage::noteOff (1, 60), 3, { keyb }, { 3 } },
        { "pitch bend", bend, 3, { live }, { 3 } },
        { "a patch dump heard as SysEx", sysEx ({ 0x01, 0 }), 6, { preset }, { 6 } },
        { "another SysEx", sysEx ({ 0x08 }), 5, { preset, live }, { 5, 5 } },
        { "a MIDI channel report", sysEx ({ 0x0A, 9 }), 6, { preset }, { 6 } },
        { "a channel report cut short", sysEx ({ 0x0A }), 5, { preset }, { 5 } },
        { "a program change", juce::MidiMessage::programChange (1, 3), 3, {}, {} },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // takeHeard empties the recording, so it is called once per case and split into two
        // parallel lists, one of pages and one of sources, entry for entry.
        frame.receiveMidi (c.message, c.source);
        std::vector<juce::String> pages;
        std::vector<int> sources;
        for (const auto& heard : frame.takeHeard())
        {
            pages.push_back (heard.page);
            sources.push_back (heard.source);
        }
        EXPECT_EQ (pages, c.pages) << c.what;
        EXPECT_EQ (sources, c.sources) << c.what;
    }

    // The channel report is heard by the preset page alone, yet the settings page must show its 9.
    // The shortened report comes after it and has no channel byte, so this also checks that it
    // leaves the shown channel as it was.
    EXPECT_EQ (frame.getSettingsPage().getShownChannel(), 9);
    // The live page's wheel takes the bend and goes on with it (asynchronously) as if moved by
    // hand; nothing else goes back.
    pumpPendingMessages();
    EXPECT_EQ (takeReceived(), (MessageBytes { { 0xE0, 9000 & 0x7F, 9000 >> 7 } }))
        << "the dispatcher sends nothing else back";
}

TEST_F (TovinSynthFrame, TheInstrumentsControlChangesMoveThePagesAndAreRecordedWithNothingSentBack)
{
    // Goes in through the simulated instrument's port, not through a direct call. The wait looks
    // only for the second change, on CC 25; the test relies on messages being handled in order, so
    // that CC 18 has been applied by then too.
    state.instrument.sendToHost (controlChange (18, 77));
    state.instrument.sendToHost (controlChange (25, 33));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return frame.getFilterEnvelopePage().getStageBox (3).getValue() == 33; }));

    EXPECT_EQ (frame.getOscillatorPage().getMixBox().getValue(), 77);
    EXPECT_EQ (synth().imageA[positionOf (18)], 77);
    EXPECT_EQ (synth().imageA[positionOf (25)], 33);
    // The live page has a filter envelope of its own, which must follow the same control change as
    // the filter envelope page.
    EXPECT_EQ (frame.getLivePage().getFilterEnvelope().getStageBox (3).getValue(), 33);
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (TovinSynthFrame, VolumeZeroFromTheInstrumentIsAnsweredWithTheEditorsVolume)
{
    // A non-zero volume comes first: it moves both controls without an answer and gives the editor
    // the 90 that the later zero is answered with.
    state.instrument.sendToHost (controlChange (7, 90));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return frame.getVolumeBox().getValue() == 90; }));
    EXPECT_EQ (frame.getVolumeBar().getValue(), 90);
    EXPECT_TRUE (takeReceived().empty());

    // The wait is for the answer and not for a control, because the box and the bar are meant to
    // stay at 90 and so give nothing to wait for.
    state.instrument.sendToHost (controlChange (7, 0));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !state.instrument.getReceived().empty(); }));
    EXPECT_EQ (takeReceived(), MessageBytes { ccBytes (7, 90) });
    EXPECT_EQ (frame.getVolumeBox().getValue(), 90);
    EXPECT_EQ (frame.getVolumeBar().getValue(), 90);
}

TEST_F (TovinSynthFrame, EitherVolumeControlMovesTheOtherAndSendsOneVolumeToThisInstrumentOnly)
{
    // Each control is moved once and must pull the other along without the other sending as well:
    // two changes make two messages, 70 and then 20, not four.
    frame.getVolumeBox().setValue (70, juce::sendNotificationSync);
    EXPECT_EQ (frame.getVolumeBar().getValue(), 70);
    frame.getVolumeBar().setValue (20, juce::sendNotificationSync);
    EXPECT_EQ (frame.getVolumeBox().getValue(), 20);

    EXPECT_EQ (takeReceived(), (MessageBytes { ccBytes (7, 70), ccBytes (7, 20) }));
    EXPECT_TRUE (frame.takeSent().empty()) << "not through the send route";
    EXPECT_TRUE (frame.takeHeard().empty()) << "not echoed";
}

TEST_F (TovinSynthFrame, SwitchingPatchImagesShowsThemAndSendsEachValueOnceOrTwice)
{
    const auto first = patchValues (1), second = patchValues (40);
    fillImage (synth().imageA, first);
    fillImage (synth().imageB, second);
    // The number 5 is one that no other sender in this test uses, so it can be recognised later as
    // the source of the repeated send.
    state.handle->deviceIndex = 5;
    frame.setMidiDevice (state.handle);

    frame.switchPatchImage (false);
    EXPECT_FALSE (frame.isSecondPatchImageShown());
    EXPECT_EQ (takeReceived(), patchMessages (first));
    EXPECT_EQ (frame.getOscillatorPage().getMixBox().getValue(), first[(size_t) positionOf (18)]);
    for (const auto& sent : frame.takeSent())
        EXPECT_EQ (sent.source, 0);

    // The flag decides which image edits are recorded in, so it is set before the second patch
    // goes out. The last check of this test needs image A to hold the first patch still.
    synth().setSecondImageActive (true);
    frame.switchPatchImage (true);
    EXPECT_TRUE (frame.isSecondPatchImageShown());
    // The repeats are expected next to each other, value by value: v0, v0, v1, v1 and so on, not
    // the patch twice in a row. The 32 values make 64 messages; the first of the leading pair
    // carries source 0 and the second the device number 5.
    MessageBytes twice;
    for (const auto& bytes : patchMessages (second))
        twice.insert (twice.end(), { bytes, bytes });
    EXPECT_EQ (takeReceived(), twice);
    const auto sent = frame.takeSent();
    // An assertion, not an expectation, because the next lines index into the list.
    ASSERT_EQ (sent.size(), 64u);
    EXPECT_EQ (sent[0].source, 0);
    EXPECT_EQ (sent[1].source, 5);
    EXPECT_EQ (frame.getOscillatorPage().getMixBox().getValue(), second[(size_t) positionOf (18)]);
    EXPECT_EQ (frame.getAmpEnvelopePage().getStageBox (0).getValue(), second[(size_t) positionOf (26)]);

    // Showing alone sends nothing.
    frame.showFirstPatchImage();
    EXPECT_EQ (frame.getOscillatorPage().getMixBox().getValue(), first[(size_t) positionOf (18)]);
    EXPECT_TRUE (takeReceived().empty());
}

// Unlike the first patch image, whose messages carry source 0, every message of the default patch
// carries the device number, here 2. The second-image flag is not set, so the values are recorded
// in image A, as the last line checks for CC 34.
TEST_F (TovinSynthFrame, TheDefaultPatchGoesOutWithTheDeviceNumberAndShowsOnThePages)
{
    state.handle->deviceIndex = 2;
    frame.setMidiDevice (state.handle);
    frame.sendLocalPatch();

    std::vector<int> defaults (TovinSynthRouting::defaultPatch.begin(), TovinSynthRouting::defaultPatch.end());
    EXPECT_EQ (takeReceived(), patchMessages (defaults));
    for (const auto& sent : frame.takeSent())
        EXPECT_EQ (sent.source, 2);

    EXPECT_EQ (frame.getOscillatorPage().getDetuneSlider().getValue(), 65);
    EXPECT_EQ (frame.getOscillatorPage().getFineBox().getValue(), 0);
    EXPECT_EQ (frame.getFilterPage().getCutoffBox().getValue(), 127);
    EXPECT_EQ (frame.getAmpEnvelopePage().getStageBox (2).getValue(), 127);
    EXPECT_EQ (synth().imageA[positionOf (34)], 127);
}

TEST_F (TovinSynthFrame, InChainModeEditsGoToTheChainAndNothingIsSentDirectlyOrRecorded)
{
    auto* chain = TovinSynthSection::getTovinPolySynth();
    ASSERT_NE (chain, nullptr);

    // Setting this property to "True" is what puts the chain into poly mode in this test. The
    // patch the chain then sends has to be taken away before the first edit, or it would be
    // counted with it.
    discovery().setProperty ("LegacyPolyMaster", "True", nullptr);
    EXPECT_TRUE (chain->isPolyMode());
    takeReceived(); // the chain's own patch

    frame.sendMidi (2, controlChange (36, 44));
    EXPECT_EQ (takeReceived(), MessageBytes { ccBytes (36, 44) }) << "once, through the chain";
    // Image A still has its initial 0 while the chain's patch has 44: in this mode the edit is
    // kept by the chain and not in the instrument's image.
    EXPECT_EQ (synth().imageA[positionOf (36)], 0);
    EXPECT_EQ (chain->getChainPatch()[positionOf (36)], 44);

    // The patch image switch only remembers the choice; the default patch goes to the chain.
    frame.switchPatchImage (true);
    EXPECT_TRUE (frame.isSecondPatchImageShown());
    EXPECT_TRUE (takeReceived().empty());
    frame.sendLocalPatch();
    std::vector<int> defaults (TovinSynthRouting::defaultPatch.begin(), TovinSynthRouting::defaultPatch.end());
    EXPECT_EQ (takeReceived(), patchMessages (defaults));

    // Volume still goes to this instrument only, straight.
    frame.getVolumeBox().setValue (30, juce::sendNotificationSync);
    EXPECT_EQ (takeReceived(), MessageBytes { ccBytes (7, 30) });

    for (const auto* other : { "False", "-" })
    {
        // "True" is set again in every round, so that the second value also has a running chain to
        // switch off. Without it "-" would pass merely because "False" had already ended the mode.
        discovery().setProperty ("LegacyPolyMaster", "True", nullptr);
        discovery().setProperty ("LegacyPolyMaster", other, nullptr);
        EXPECT_FALSE (chain->isPolyMode()) << other;
    }
}

TEST_F (TovinSynthFrame, IncomingControlChangesReachTheChainsPatchOnlyWhileNoTransferRuns)
{
    discovery().setProperty ("LegacyPolyMaster", "True", nullptr);
    auto* chain = TovinSynthSection::getTovinPolySynth();

    frame.receiveMidi (controlChange (37, 21), 3);
    EXPECT_EQ (chain->getChainPatch()[positionOf (37)], 21);

    // Marks a preset transfer as running. The chain's patch must then keep the earlier 21, while
    // the pages still move to the 88.
    handle().presetTransfer.active = true;
    frame.receiveMidi (controlChange (37, 88), 3);
    EXPECT_EQ (chain->getChainPatch()[positionOf (37)], 21);
    EXPECT_EQ (frame.getLfoPage().getDepthBox().getValue(), 88) << "the pages still follow";
}

TEST_F (TovinSynthFrame, TheFirmwareNoticeSwitchesTheSetupPictureAndTellsTheSettingsPage)
{
    // juce::ImageCache hands out the same shared image for the same data, and comparing two
    // juce::Image objects compares that shared image, not the pixels. The button's picture can
    // therefore be checked by identity.
    const auto plain = juce::ImageCache::getFromMemory (BinaryData::setup_png, BinaryData::setup_pngSize);
    const auto alert = juce::ImageCache::getFromMemory (BinaryData::setupalert_png, BinaryData::setupalert_pngSize);
    EXPECT_EQ (frame.getSetupButton().getImage(), plain);

    discovery().setProperty ("Version", "1.1", nullptr);
    discovery().setProperty ("LatestVersion", "1.3", nullptr);
    EXPECT_EQ (frame.getSetupButton().getImage(), alert);
    auto& panel = frame.getSettingsPage().getFirmwarePanel();
    EXPECT_EQ (panel.getVersionLabel().getText(), "1.1 (NEWER AVAILABLE)");
    EXPECT_EQ (panel.getUpdateButton().getButtonText(), "UPDATE TO VERSION 1.3");

    // Raising the version to the latest one must undo the notice in both places: the plain picture
    // returns and the label loses its suffix.
    discovery().setProperty ("Version", "1.3", nullptr);
    EXPECT_EQ (frame.getSetupButton().getImage(), plain);
    EXPECT_EQ (panel.getVersionLabel().getText(), "1.3");
}

TEST_F (TovinSynthFrame, PageButtonsShowOnePageAndTheLivePageCoversTheFilterUntilClosed)
{
    const SmallScreen small;
    frame.resized();

    std::vector<juce::Component*> soundPages { &frame.getOscillatorPage(),  &frame.getLfoPage(),
                                               &frame.getFilterPage(),      &frame.getFilterEnvelopePage(),
                                               &frame.getAmpEnvelopePage(), &frame.getEffectsPage(),
                                               &frame.getPresetPage() };
    // Reads the visibility of all seven pages at once, in the order of soundPages, so a page left
    // open by mistake fails the check too. The keyboard page is not in the list, so page button 6
    // matches entry 5 here.
    const auto shown = [&]
    {
        std::vector<bool> visible;
        for (auto* page : soundPages)
            visible.push_back (page->isVisible());
        return visible;
    };
    EXPECT_EQ (shown(), (std::vector<bool> { true, false, false, false, false, false, false }));

    // triggerClick only posts the click to the message queue; without the pump the checks would
    // still see the old page.
    frame.getPageButton (6).triggerClick();
    pumpPendingMessages();
    EXPECT_EQ (shown(), (std::vector<bool> { false, false, false, false, false, true, false }));
    auto& keyboard = frame.getKeyboardPage();
    EXPECT_FALSE (keyboard.getScaleBox().isVisible() || keyboard.getGlideBox().isVisible())
        << "no click aims at a control that lies under a page";
    frame.getPageButton (7).triggerClick();
    pumpPendingMessages();
    EXPECT_FALSE (keyboard.getOctaveSlider().isVisible() || keyboard.getSpreadSlider().isVisible())
        << "nor under the preset page";
    EXPECT_TRUE (keyboard.getPad (0).isVisible());
    frame.getPageButton (3).triggerClick();
    pumpPendingMessages();
    EXPECT_EQ (shown(), std::vector<bool> (7, false)) << "KEYB uncovers the keyboard page";
    EXPECT_TRUE (keyboard.isVisible());
    EXPECT_TRUE (keyboard.getScaleBox().isVisible() && keyboard.getOctaveSlider().isVisible() &&
                 keyboard.getGlideBox().isVisible() && keyboard.getSpreadSlider().isVisible());

    // Both clicks are queued and handled in order by the one pump: the filter page opens first,
    // then the live page covers it. That makes the filter the page that closeLivePage has to bring
    // back.
    frame.getPageButton (2).triggerClick();
    frame.getLiveButton().triggerClick();
    pumpPendingMessages();
    EXPECT_TRUE (frame.getLivePage().isVisible());
    EXPECT_FALSE (frame.getFilterPage().isVisible());
    frame.resized();
    EXPECT_FALSE (frame.getFilterPage().isVisible()) << "a relayout keeps the filter under the live page hidden";

    frame.closeLivePage();
    EXPECT_FALSE (frame.getLivePage().isVisible());
    EXPECT_TRUE (frame.getFilterPage().isVisible());

    frame.getSetupButton().triggerClick();
    pumpPendingMessages();
    EXPECT_TRUE (frame.getSettingsPage().isVisible());
    frame.getSetupButton().triggerClick();
    pumpPendingMessages();
    EXPECT_FALSE (frame.getSettingsPage().isVisible());
}

TEST_F (TovinSynthFrame, TheSmallLayoutsPictureButtonsRestInTheBarColourOfThePageButtons)
{
    const SmallScreen small;
    // One landscape and one portrait size, because the bar may be laid out differently and both
    // must look right.
    for (const auto& [width, height] : { std::pair { 720, 405 }, std::pair { 405, 720 } })
    {
        frame.setSize (width, height);
        frame.resized();
        // An unselected page button beside them, sampled inside its frame line.
        const auto restingFill = snapshotOf (frame.getPageButton (1)).getPixelAt (4, 4);
        // The casts give the list a single element type, so buttons of different classes can share
        // the loop. Each must be untoggled, or the comparison with an unselected page button would
        // mean nothing.
        for (auto* button : { (juce::Button*) &frame.getLiveButton(), (juce::Button*) &frame.getSetupButton() })
        {
            ASSERT_FALSE (button->getToggleState());
            EXPECT_EQ (snapshotOf (*button).getPixelAt (4, 4), restingFill)
                << width << " x " << height << ", " << button->getName() << " looks lit";
        }
    }
}
