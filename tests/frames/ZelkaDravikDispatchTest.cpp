// What the four Zelka and Dravik frames do with the instrument's messages, against recording pages:
// the frame's own controllers first (volume, tempo, record, patch gain), the NRPN path, the
// controllers by page mask, transport, and SysEx replies by command, gated by the state object's
// flags and read only within the message.

#include "pages/effects/ThreeSlotFxPage.h"
#include "pages/filter/ZelkaDravikFilterPage.h"
#include "pages/live/ZelkaDravikLivePages.h"
#include "pages/modulation/ZelkaDravikModulationPages.h"
#include "pages/oscillator/ZelkaDravikOscPage.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"
#include "support/gui/FrameRigPerModel.h"
#include "support/gui/ZelkaDravikFrameRig.h"
#include "support/models/InstrumentControllers.h"
#include "support/models/SimulatedDumps.h"

#include <optional>

namespace
{
using Role = ZelkaDravikFrameTables::Role;

// The messages go in one after another, and heard is the full list of what the recording pages
// note, in order. A page that hears too much, too little or too early therefore fails the case.
struct Case
{
    const char* label;
    int modelId;
    std::vector<juce::MidiMessage> messages;
    Heard heard;
};

/** What a case's messages leave in the frame for a later case to hear. */
enum class CasesLeave
{
    dispatchState, // each case starts on a fresh frame
    nothing        // one frame per model serves every case of the model
};

// Plays each case into a frame and compares what the pages heard. The default gives each case a
// new frame; a caller may pass nothing only if no message in its cases changes how a later one is
// routed.
void runCases (const std::vector<Case>& cases, CasesLeave leave = CasesLeave::dispatchState)
{
    FrameRigPerModel<ZelkaDravikFrameRig> rigs;
    for (const auto& c : cases)
    {
        // Stays empty when frames are shared. It lives for one pass of the loop, so a fresh frame
        // is gone before the next case builds its own.
        std::optional<ZelkaDravikFrameRig> fresh;
        if (leave == CasesLeave::dispatchState)
            fresh.emplace (c.modelId);
        // The shared rigs are looked up by model id, so two cases for model 24 meet the same frame
        // while a case for 25 gets another.
        auto& rig = fresh ? *fresh : rigs[c.modelId];
        // A shared rig already has its recorders from the first case that used it; they are put in
        // just once.
        if (rig.recorders.empty())
            rig.useRecorders();
        // A shared rig still holds what the previous case left in its list, which would otherwise
        // count towards this one.
        rig.heard.clear();
        for (const auto& message : c.messages)
            rig.fromInstrument (message);
        EXPECT_EQ (rig.heard, c.heard) << c.label << " on " << c.modelId;
        // The rig's sent list is not cleared between cases, so on a shared rig a message sent back
        // in one case also fails those after it.
        EXPECT_TRUE (rig.sent.empty()) << c.label << ": nothing goes back";
    }
}

// Strings message lists together in the order given, so that a case can follow a whole NRPN with
// single controllers.
std::vector<juce::MidiMessage> join (std::initializer_list<std::vector<juce::MidiMessage>> parts)
{
    std::vector<juce::MidiMessage> all;
    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

// Takes the bytes exactly as given, F0 and F7 included, and adds nothing. That lets the tests
// build replies that are cut short or lack their F7.
juce::MidiMessage sysEx (std::initializer_list<int> bytes)
{
    std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
    return juce::MidiMessage (raw.data(), (int) raw.size());
}

/** The name the preset page keeps for a slot, or empty for a bank the model lacks. */
juce::String nameIn (ZelkaDravikPresetPage& page, int type, int bank, int slot)
{
    // A null bank gives an empty name, but the slot is used as it comes and has to lie within the
    // bank.
    const auto* record = page.getPresetList().getBank (type, bank);
    return record != nullptr ? record->items[slot].name : juce::String();
}
} // namespace

// The heard texts are raw bytes in hex with the source code after the slash. CC 58 with value 1
// reads B03A01, and the same kind of message on channel 5 starts with B4. Pitch bend 9000 is 70
// times 128 plus 40, sent low part first, hence E02846. A page may be listed more than once when
// several bits of the mask lead to it, as the live page is for CC 58.
TEST (ZelkaDravikDispatch, ControllersReachTheirPagesAfterTheFramesOwn)
{
    // A controller leaves nothing that changes where the next one goes.
    const std::vector<Case> cases {
        { "a mask of 0: the live page only", 24, { cc (0, 5) }, { "live B00005 /3" } },
        { "CC 58: live, voice, live", 26, { cc (58, 1) }, { "live B03A01 /3", "voice B03A01 /3", "live B03A01 /3" } },
        { "the bits in their order",
          25,
          { cc (52, 9) },
          { "live B03409 /3", "lfo1 B03409 /3", "mod B03409 /3", "lfo2 B03409 /3", "mod B03409 /3", "lfo3 B03409 /3",
            "mod B03409 /3" } },
        { "all three envelopes",
          27,
          { cc (85, 2) },
          { "live B05502 /3", "aeg B05502 /3", "feg B05502 /3", "meg B05502 /3" } },
        { "sequencer controllers", 24, { cc (67, 64) }, { "live B04340 /3", "seq midi B04340" } },
        { "any channel, any code: pages hear code 3",
          24,
          { cc (124, 1, 5) },
          { "live B47C01 /3", "settings B47C01 /3" } },
        // The frame's own controllers end there: no page hears them.
        { "own controllers", 24, { cc (7, 1), cc (76, 40), cc (77, 0), cc (119, 3) }, {} },
        { "pitch bend to the joystick", 25, { juce::MidiMessage::pitchWheel (1, 9000) }, { "joystick E02846 /3" } },
        { "notes and program changes: nothing",
          24,
          { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), juce::MidiMessage::programChange (1, 3),
            juce::MidiMessage::aftertouchChange (1, 60, 5) },
          {} },
    };
    // One frame per model is enough here, as plain controllers do not select anything that a later
    // case would inherit.
    runCases (cases, CasesLeave::nothing);
}

// This test uses the real pages and reads the controls themselves. The steps build on each other:
// the tempo a lone CC 77 gives depends on the last coarse code the frame holds.
TEST (ZelkaDravikDispatch, TheFramesOwnControllersMoveItsControlsWithoutAnEcho)
{
    ZelkaDravikFrameRig rig (24);
    auto& controls = rig.frame->getControls();

    rig.fromInstrument (cc (7, 0));
    EXPECT_EQ (controls.volumeSlider->getValue(), 0.0);
    EXPECT_EQ (controls.volumeLabel->getText(), "Muted");
    EXPECT_EQ (controls.volumeLabel->findColour (juce::Label::textColourId), juce::Colour (0xFFFF6B5E));
    // The step from 0 to 1 has to undo both the text and the warning colour, so the label goes
    // back to the colour of the look and feel.
    rig.fromInstrument (cc (7, 1));
    EXPECT_EQ (controls.volumeLabel->getText(), "Volume");
    EXPECT_EQ (controls.volumeLabel->findColour (juce::Label::textColourId),
               rig.frame->getLookAndFeel().findColour (juce::Label::textColourId));

    // A lone CC 77 reads the coarse code of the 120 bpm shown from the start.
    rig.fromInstrument (cc (77, 64));
    // The tempo is 40 plus twice the coarse code plus a 64th of the fine code. Coarse 40 and fine
    // 64 give 40 + 80 + 1 = 121.
    EXPECT_EQ (controls.tempoLabel->getText(), "121 bpm");

    // CC 76 alone shows nothing; CC 77 then gives the tempo from both.
    rig.fromInstrument ({ cc (76, 10), cc (77, 0) });
    // Coarse 10 and fine 0 give 40 + 20 = 60.
    EXPECT_EQ (controls.tempoLabel->getText(), "60 bpm");
    // The new coarse code is kept but not shown: the label stays at 60 until the fine code
    // arrives. Showing it at once would make the tempo jump through a value the instrument was
    // never set to.
    rig.fromInstrument (cc (76, 40));
    EXPECT_EQ (controls.tempoLabel->getText(), "60 bpm");
    // With coarse 40 the fine codes 0, 64 and 127 give 120, 121 and 121.98, the last of which
    // rounds to 122.
    for (const auto& [fine, bpm] : { std::pair { 0, 120 }, { 64, 121 }, { 127, 122 } })
    {
        rig.fromInstrument (cc (77, fine));
        EXPECT_EQ (controls.tempoSlider->getValue(), bpm);
        EXPECT_EQ (controls.tempoLabel->getText(), juce::String (bpm) + " bpm");
    }

    // The gain controller moves its slider to the plain value, with no scaling.
    rig.fromInstrument (cc (119, 77));
    EXPECT_EQ (controls.patchGainSlider->getValue(), 77.0);
    EXPECT_TRUE (rig.sent.empty());
}

// Checks the play and record states next to what the pages hear, because the models differ in how
// one affects the other.
TEST (ZelkaDravikDispatch, RecordAndStopFollowEachModelsTransport)
{
    struct TransportCase
    {
        int modelId;
        std::vector<juce::MidiMessage> messages;
        bool playing, recording;
        Heard heard;
    };

    // On model 27 turning record on also starts playing, while on 24 it does not. A stop ends
    // recording on model 26, and the sequencer hears that before the live page hears FC. On 25 the
    // same stop ends playing and leaves recording on.
    const TransportCase cases[] = {
        { 24, { cc (72, 127) }, false, true, { "seq record on" } },
        { 27, { cc (72, 127) }, true, true, { "seq record on" } },
        { 26, { cc (72, 0) }, false, false, { "seq record off" } },
        { 26,
          { cc (72, 127), juce::MidiMessage::midiStop() },
          false,
          false,
          { "seq record on", "seq record off", "live FC /1" } },
        { 25,
          { cc (72, 127), juce::MidiMessage::midiStart(), juce::MidiMessage::midiStop() },
          false,
          true,
          { "seq record on", "live FA /1", "live FC /1" } },
        { 24, { juce::MidiMessage::midiStart() }, true, false, { "live FA /1" } },
    };

    for (const auto& c : cases)
    {
        // A new frame for each row, since play and record states would carry over.
        ZelkaDravikFrameRig rig (c.modelId);
        rig.useRecorders();
        // Controllers are handed in with source code 3 and the transport messages with 1, which is
        // why the live page notes FA and FC with /1.
        for (const auto& message : c.messages)
            rig.fromInstrument (message, message.isController() ? 3 : 1);
        EXPECT_EQ (rig.frame->getControls().isPlaying(), c.playing) << c.modelId;
        EXPECT_EQ (rig.frame->getControls().isRecording(), c.recording) << c.modelId;
        EXPECT_EQ (rig.heard, c.heard) << c.modelId;
    }
}

// The live page hears the four controllers of an NRPN as they come. The frame acts on the number
// once CC 6 completes it, so what the addressed page hears follows at the end.
TEST (ZelkaDravikDispatch, NrpnsGoByTheirParameterNumberAfterTheLivePageHeardTheControllers)
{
    // Builds what the live page should note from the same helper that makes the messages, so the
    // expectation follows the order in which they are sent.
    const auto liveHears = [] (int msb, int lsb, int dataLsb, int dataMsb)
    {
        Heard heard;
        for (const auto& message : nrpn (msb, lsb, dataLsb, dataMsb))
            heard.push_back ("live " + hexOf (message) + " /3");
        return heard;
    };
    // Takes the first list by value, so it can be extended and returned without touching the
    // caller's.
    const auto then = [] (Heard first, const Heard& more)
    {
        first.insert (first.end(), more.begin(), more.end());
        return first;
    };

    // Each case needs a fresh frame, because a selected parameter number stays in force: after
    // 36/9 a further CC 6 repeats the message, and CC 6 alone would not be silent on a used frame.
    // Id 195 is hex C3 and value 40 is hex 28, hence B0C328. For the sequencer the two data bytes
    // are joined: 9 and 1 give 1 times 128 plus 9, or 137. For 33/127 a data MSB of 1 brings the
    // notes as well, and 0 the settings alone.
    runCases ({
        { "36/9 to the Zelka 8's oscillator page as id 195", 24, nrpn (36, 9, 40, 0),
          then (liveHears (36, 9, 40, 0), { "osc B0C328 /3" }) },
        { "36/9 means nothing on the Dravik 5S", 26, nrpn (36, 9, 40, 0), liveHears (36, 9, 40, 0) },
        { "36/0 to the Dravik 5S's oscillator page as its controllers", 26, nrpn (36, 0, 5, 0),
          then (liveHears (36, 0, 5, 0), { "osc B06200 /3", "osc B06324 /3", "osc B02605 /3", "osc B00600 /3" }) },
        { "32/12 to the depth page", 25, nrpn (32, 12, 7, 3),
          then (liveHears (32, 12, 7, 3),
                { "depth B0620C /3", "depth B06320 /3", "depth B02607 /3", "depth B00603 /3" }) },
        { "34 to the effects and then the settings page", 24, nrpn (34, 1, 2, 0),
          then (liveHears (34, 1, 2, 0),
                { "fx B06201 /3", "fx B06322 /3", "fx B02602 /3", "fx B00600 /3", "settings B06201 /3",
                  "settings B06322 /3", "settings B02602 /3", "settings B00600 /3" }) },
        { "35 to the sequencer", 24, nrpn (35, 1, 2, 0), then (liveHears (35, 1, 2, 0), { "seq nrpn 35/1 = 2" }) },
        { "33 to the sequencer", 25, nrpn (33, 4, 9, 1), then (liveHears (33, 4, 9, 1), { "seq nrpn 33/4 = 137" }) },
        { "a dump completes with its notes", 24, nrpn (33, 127, 1, 1),
          then (liveHears (33, 127, 1, 1), { "seq settings 0", "seq notes 0" }) },
        { "a dump completes without notes", 24, nrpn (33, 127, 1, 0),
          then (liveHears (33, 127, 1, 0), { "seq settings 0" }) },
        { "outside 32 to 36: dropped", 24, nrpn (37, 1, 1, 1), liveHears (37, 1, 1, 1) },
        { "CC 6 alone completes nothing", 24, { cc (6, 3) }, { "live B00603 /3" } },
        { "a second CC 6 completes another with the same number", 24, join ({ nrpn (36, 9, 40, 0), { cc (6, 1) } }),
          then (liveHears (36, 9, 40, 0), { "osc B0C328 /3", "live B00601 /3", "osc B0C328 /3" }) },
        { "CC 100 and 101 take the controller path",
          24,
          { cc (101, 0), cc (100, 0) },
          { "live B06500 /3", "mod B06500 /3", "live B06400 /3", "mod B06400 /3" } },
        { "the Zelka 5S: modulation, live, then the preset page",
          27,
          { cc (99, 36) },
          { "mod B06324 /3", "live B06324 /3", "preset B06324 /3" } },
    });
}

// The order of the values matters on the shared frame: 99 puts the slider at its top, so the 100
// that follows has to bring it back to Off and cannot pass by being ignored.
TEST (ZelkaDravikDispatch, TheLinkedSequenceNrpnMovesTheSliderOnlyInRange)
{
    const std::pair<int, const char*> cases[] = { { 5, "SeqLink: 5" },
                                                  { 0, "SeqLink: 0" },
                                                  { 99, "SeqLink: 99" },
                                                  { 100, "SeqLink: Off" },
                                                  { 127, "SeqLink: Off" } };
    // Each case sends the whole NRPN: one frame per model hears them in turn.
    for (const auto modelId : { 24, 27 })
    {
        ZelkaDravikFrameRig rig (modelId);
        for (const auto& [data, text] : cases)
        {
            // The number is selected again for each value, so no case leans on what the previous
            // one left selected.
            for (const auto& message : nrpn (36, 3, data, 0))
                rig.fromInstrument (message);
            auto& slider = *rig.frame->getControls().linkedSeqSlider;
            // Slider position 0 is Off, so sequence numbers sit one higher: 0 shows at 1, 5 at 6
            // and 99 at 100. From 100 upwards the sum passes 100 and the slider goes to 0.
            EXPECT_EQ (slider.getValue(), data + 1 <= 100 ? data + 1 : 0) << data;
            EXPECT_EQ (slider.getValueLabel().getText(), text) << data;
        }
    }
}

// The value 0x7D is 1111101 in binary, and the 5 expected on three of the models is its low three
// bits, 101. On model 24 the frame's own bits stay 0.
TEST (ZelkaDravikDispatch, ControllerFiftyTwoSetsTheLfoModeBitsWhereLfoPagesOwnThem)
{
    for (const auto& [modelId, bits] : { std::pair { 24, 0 }, { 25, 5 }, { 26, 5 }, { 27, 5 } })
    {
        ZelkaDravikFrameRig rig (modelId);
        rig.fromInstrument (cc (52, 0x7D));
        EXPECT_EQ (rig.frame->getLfoModeBits(), bits) << modelId;
    }
}

// The fifth byte of each message is the model id: 0x18 is 24, 0x19 is 25 and 0x1A is 26. The byte
// after it is the command that picks the pages. The preset page comes last in each reply that is
// long enough to have a command.
TEST (ZelkaDravikDispatch, SysExRepliesGoByCommandAndAlwaysToThePresetPage)
{
    const auto name = [] (int modelId, int type, int bank, int slot, const char* text)
    { return SimulatedDumps::zelkaDravikName (modelId, type, bank, slot, text); };
    // Kept in a variable because the expected texts are made from the bytes of the very message
    // that is sent.
    const auto settingsDump = SimulatedDumps::zelkaDravikSettings (24, 0, 0, 0, 0, 1);
    const auto unknown = sysEx ({ 0xF0, 0x00, 0x51, 0x56, 0x18, 0x0C, 0x01, 0xF7 });
    // This message and the next differ only in the model byte, so the joystick page's share in the
    // first comes from the model alone.
    const auto joystick5S = sysEx ({ 0xF0, 0x00, 0x51, 0x56, 0x1A, 0x4D, 0x01, 0xF7 });
    const auto joystick8 = sysEx ({ 0xF0, 0x00, 0x51, 0x56, 0x19, 0x4D, 0x01, 0xF7 });
    const auto stepEdit = sysEx ({ 0xF0, 0x00, 0x51, 0x56, 0x18, 0x40, 0x01, 0x02, 0xF7 });
    // Writes the expectation in the recorders' own form: page, bytes in hex, then the source code.
    // The sequencer's entries have no code and are spelled out in the rows.
    const auto tagged = [] (const juce::MidiMessage& m, const char* page, int source)
    { return juce::String (page) + " " + hexOf (m) + " /" + juce::String (source); };

    // Replies come from the state object with their length without F0 and F7 as the code; here 3.
    // A reply leaves nothing that changes where the next one goes.
    const std::vector<Case> cases {
        { "a command without a row: settings, preset",
          24,
          { unknown },
          { tagged (unknown, "settings", 3), tagged (unknown, "preset", 3) } },
        { "0x4D on a 5S: joystick, settings, preset",
          26,
          { joystick5S },
          { tagged (joystick5S, "joystick", 3), tagged (joystick5S, "settings", 3),
            tagged (joystick5S, "preset", 3) } },
        { "0x4D on an 8-voice model: as any other",
          25,
          { joystick8 },
          { tagged (joystick8, "settings", 3), tagged (joystick8, "preset", 3) } },
        { "settings dump: settings, joystick, sequencer, preset",
          24,
          { settingsDump },
          { tagged (settingsDump, "settings", 3), tagged (settingsDump, "joystick", 3),
            "seq midi " + hexOf (settingsDump), tagged (settingsDump, "preset", 3) } },
        { "step edit: sequencer, preset",
          24,
          { stepEdit },
          { "seq midi " + hexOf (stepEdit), tagged (stepEdit, "preset", 3) } },
        { "sequence name",
          25,
          { name (25, 0x11, 0, 4, "Arp") },
          { "seq name Arp", tagged (name (25, 0x11, 0, 4, "Arp"), "preset", 3) } },
        { "shorter than its command: nothing", 24, { sysEx ({ 0xF0, 0x00, 0x51, 0x56, 0xF7 }) }, {} },
    };
    // Frames can be shared, because these replies are routed by their own command byte.
    runCases (cases, CasesLeave::nothing);
}

// Runs as one story on a single frame. Each step checks against the name and number the step
// before left on the bar, so the steps cannot be reordered freely.
TEST (ZelkaDravikDispatch, NameRepliesShowThePatchUnlessTheStateHoldsThemBack)
{
    ZelkaDravikFrameRig rig (24);
    auto& controls = rig.frame->getControls();
    // The pages are fetched as their real types, since this test looks at what they keep and not
    // at recorded calls.
    auto* presetPage = dynamic_cast<ZelkaDravikPresetPage*> (rig.frame->getPage (Role::preset));
    auto* mod = dynamic_cast<ZelkaDravikModPage*> (rig.frame->getPage (Role::modulation));

    rig.fromInstrument (SimulatedDumps::zelkaDravikName (24, 0x03, 1, 5, "Brass"), 10);
    // The number is the bank followed by the slot in two digits: bank 1, slot 5 reads 105.
    EXPECT_EQ (controls.presetNumberLabel->getText(), "105");
    EXPECT_EQ (controls.presetNameLabel->getText(), "Brass");
    EXPECT_EQ (nameIn (*presetPage, 0, 1, 5), "Brass");
    EXPECT_TRUE (mod->getSlotButton (7).getToggleState());

    // Bank 0 keeps its digit, so the number always has three: slot 7 reads 007.
    rig.fromInstrument (SimulatedDumps::zelkaDravikName (24, 0x03, 0, 7, "Pluck"), 10);
    EXPECT_EQ (controls.presetNumberLabel->getText(), "007");

    // While the preset list collects names, the display stays; the list keeps the name it asked for.
    rig.state().awaitNames (OwedAnswers::Kind::patchNames, 2);
    rig.fromInstrument (SimulatedDumps::zelkaDravikName (24, 0x03, 2, 0, "Choir"), 10);
    // The bar still shows the earlier patch although a name came in, while the list below has
    // stored it under bank 2.
    EXPECT_EQ (controls.presetNameLabel->getText(), "Pluck");
    EXPECT_EQ (nameIn (*presetPage, 0, 2, 0), "Choir");
    // Ends the holding back. Otherwise the names sent next would not show, and the checks on them
    // would say nothing about short replies.
    rig.state().stopAwaitingNames();

    // Replies cut short are read only as far as they go: a name without its F7, a name reply
    // without its number, a settings dump without its tempo.
    rig.fromInstrument (sysEx ({ 0xF0, 0x00, 0x51, 0x56, 0x18, 0x03, 0x00, 0x03, 0x00, 'H', 'i' }), 9);
    // With no F7 to end it, the name runs to the last byte of the message. The bank and slot bytes
    // before it are 0 and 3.
    EXPECT_EQ (controls.presetNameLabel->getText(), "Hi");
    EXPECT_EQ (controls.presetNumberLabel->getText(), "003");
    // The second argument is the message size less two, as in the other replies: 11 bytes gave 9,
    // these 8 give 6 and the next 9 give 7. The bank byte is there but the slot is not, so the bar
    // has to keep the old name.
    rig.fromInstrument (sysEx ({ 0xF0, 0x00, 0x51, 0x56, 0x18, 0x03, 0x01, 0xF7 }), 6);
    EXPECT_EQ (controls.presetNameLabel->getText(), "Hi");
    rig.fromInstrument (sysEx ({ 0xF0, 0x00, 0x51, 0x56, 0x18, 0x2E, 0x00, 0x00, 0xF7 }), 7);
    // The dump ends before its tempo bytes, so the tempo shown from the start remains.
    EXPECT_EQ (controls.tempoLabel->getText(), "120 bpm");
    EXPECT_TRUE (rig.sent.empty());
}

// The same dump is sent twice, once unasked and once as the answer to a request, and only the
// first may touch the three buttons.
TEST (ZelkaDravikDispatch, APatchDumpResetsSlotsLockAndSustainOnlyOutsideATransfer)
{
    for (const auto transfer : { false, true })
    {
        ZelkaDravikFrameRig rig (26);
        auto* mod = dynamic_cast<ZelkaDravikModPage*> (rig.frame->getPage (Role::modulation));
        auto* joystick = dynamic_cast<ZelkaDravikJoystickPage*> (rig.frame->getPage (Role::joystick));
        auto* livePage = dynamic_cast<ZelkaDravikLivePage*> (rig.frame->getPage (Role::live));
        // Each button is first put in the state opposite to what a reset gives. Without this the
        // reset could not be told from nothing happening.
        mod->getSlotButton (0).setToggleState (false, juce::dontSendNotification);
        joystick->getLockButton().setToggleState (true, juce::dontSendNotification);
        livePage->getSustainButton().setToggleState (true, juce::dontSendNotification);
        // The dump a transfer asked for reaches the frame through the state object, as any dump does.
        OwedAnswers::Asker presetPage (*rig.state().owedAnswers());
        if (transfer)
            presetPage.ask ({ OwedAnswers::Kind::patch }, 2000.0);

        // Goes in by way of the state object, which holds the list of owed answers and can so tell
        // a requested dump from any other.
        rig.handle.routeSysExToState (SimulatedDumps::zelkaDravikPatchDump (26, [] (int) { return 0; }));
        // Outside a transfer the slot button comes back on and the lock and sustain go off. During
        // one all three stay as they were set above.
        EXPECT_EQ (mod->getSlotButton (0).getToggleState(), !transfer);
        EXPECT_EQ (joystick->getLockButton().getToggleState(), transfer);
        EXPECT_EQ (livePage->getSustainButton().getToggleState(), transfer);
    }
}

// One model of each kind is enough: 25 has the three-slot effects page and 27 does not. Both store
// the name in the preset list.
TEST (ZelkaDravikDispatch, EffectPresetNamesReachTheEffectsPageOnlyOnTheEightVoiceModels)
{
    for (const auto modelId : { 25, 27 })
    {
        ZelkaDravikFrameRig rig (modelId);
        // The 5S effects page has no effect presets to show.
        auto* fxPage = dynamic_cast<ThreeSlotFxPage*> (rig.frame->getPage (Role::effects));
        auto* presetPage = dynamic_cast<ZelkaDravikPresetPage*> (rig.frame->getPage (Role::preset));
        const auto eightVoice = modelId == 25;
        // Settles first that the cast result matches the model. The null checks below would
        // otherwise skip the page's assertions on model 25 without a word.
        ASSERT_EQ (fxPage != nullptr, eightVoice) << modelId;
        // Marked as edited beforehand so that the reply has something to clear.
        if (fxPage != nullptr)
            fxPage->setFxPresetEdited (true);
        // The marker's bank is read after this call, so any change it makes is not mistaken for
        // the work of the reply.
        presetPage->getPresetList().setFxPresetLoaded (false);
        const auto markerBefore = presetPage->getPresetList().getCurrent (2).bank;

        rig.fromInstrument (SimulatedDumps::zelkaDravikName (modelId, 0x31, 0, 12, "Hall"), 10);
        if (fxPage != nullptr)
        {
            EXPECT_FALSE (fxPage->isFxPresetEdited());
            EXPECT_EQ (fxPage->getPresetEditor().getCurrentSlot(), 12);
            EXPECT_EQ (fxPage->getPresetEditor().getNameLabel().getText(), "Hall");
        }
        // Type 2 is the list of effect presets. On model 25 its marker moves to bank 0, the bank
        // of the reply, and on 27 it keeps its old place.
        EXPECT_EQ (presetPage->getPresetList().getCurrent (2).bank, eightVoice ? 0 : markerBefore);
        EXPECT_EQ (nameIn (*presetPage, 2, 0, 12), "Hall") << modelId;
    }
}
