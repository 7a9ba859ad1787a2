// The rhythm machine's animation page and its lanes on the rhythm frame, with the simulated
// instrument at the other end of the virtual ports: routing, lane records from the selected data
// set, edits, INIT, REC, the step highlight and the group drag.

#include "rhythm/TovinRhythmAnimSection.h"
#include "rhythm/TovinRhythmRhythmSection.h"

#include "support/TovinRhythmLaneNumbers.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmPageRig.h"
#include "support/models/InstrumentControllers.h"

#include <gtest/gtest.h>

namespace
{
namespace D = SimulatedDumps;
namespace L = TovinRhythmAnimLanes;
using Received = std::vector<std::vector<int>>;

// The parameter codes as they stand in a lane's setting byte. They are not the positions of the
// lane's parameter slider, which are the AnimLane values; L::parameterToCode turns a position into
// a code.
constexpr int levelCode = 0, tuneCode = 1, panCode = 2, sampleCode = 5;

struct AnimRig
    : TovinRhythmShownPageRig<TovinRhythmAnimSection, &TovinRhythmPages::anim, TovinRhythmSection::Section::anim>
{
    TovinRhythmAnimRowSection& lane (int index) { return page.getLane (index); }

    /** The instrument sends, then a volume that only the global page shows: once it shows,
        everything before it went through. */
    void fromInstrument (const juce::MidiMessage& message)
    {
        // The message under test goes first and the marker volume behind it on the same port, so
        // order of arrival is what makes the wait below valid.
        state.instrument.sendToHost (message);
        // Runs 1 to 127 and then back to 1, so it differs from the marker before it and a volume
        // still showing from the last call cannot end the wait early.
        marker = marker % 127 + 1;
        state.instrument.sendToHost (juce::MidiMessage::controllerEvent (1, 7, marker));
        auto& volume = frame.getPages().global.getVolumeSlider();
        EXPECT_TRUE (pumpMessagesUntil ([&] { return (int) volume.getValue() == marker; }));
        pumpPendingMessages();
    }

    using TovinRhythmShownPageRig::fromInstrument;
    int marker = 0;
};

// Wraps `body` in the instrument's SysEx header and the closing 0xF7. With an empty body it gives
// just the wrapper, into which callers insert bytes before the last one.
std::vector<int> sysEx (std::initializer_list<int> body)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x51, 0x56, 0x66 };
    bytes.insert (bytes.end(), body);
    bytes.push_back (0xF7);
    return bytes;
}

/** A lane block's data: steps `step (i)`, then code, instrument, multiplier and on flag. */
D::ValueAt laneData (std::function<int (int)> step, int code, int instrument, int multiplier, int on)
{
    // Captures by value, because the returned function outlives this call. Valid for i from 0 to
    // 19: 0 to 15 are the steps, 16 to 19 the four settings.
    return [=] (int i)
    {
        const int settings[] = { code, instrument, multiplier, on };
        return i < 16 ? step (i) : settings[i - 16];
    };
}

// Reads what the bars display, which is not always the stored byte: under PAN a stored 0 reads as
// -63, under SAMPLE a stored 99 reads as 100.
std::vector<int> shownSteps (TovinRhythmAnimRowSection& lane)
{
    std::vector<int> values;
    for (int step = 0; step < 16; ++step)
        values.push_back ((int) lane.getStepSlider (step).getValue());
    return values;
}

std::vector<bool> highlighted (TovinRhythmAnimRowSection& lane)
{
    std::vector<bool> shown;
    for (int step = 0; step < 16; ++step)
        shown.push_back (lane.getStepHighlight (step).isVisible());
    return shown;
}

// A kit holds 19 values per instrument, both arguments counting from 0: instrument 7, slot 5 is 7
// * 19 + 5 = 138. Slot 17 is the one the tune mode tests set.
int kitIndex (int instrument, int slot) { return instrument * 19 + slot; }
} // namespace

// Each case gets a fresh rig, plays `before`, sends one message and reads the same probe from the
// four lanes, so a message that strays to a neighbouring lane fails as well as one that goes
// nowhere.
TEST (TovinRhythmAnimPage, RoutesByControllerAndLane)
{
    using Probe = std::function<int (TovinRhythmAnimRowSection&)>;
    // The probes return int, flags included, so that a case can hold its expected lanes in one
    // plain vector.
    const Probe armed = [] (auto& lane) { return (int) lane.isRecordArmed(); };
    const Probe recOn = [] (auto& lane) { return (int) lane.getRecButton().getToggleState(); };
    const Probe firstHighlight = [] (auto& lane)
    {
        const auto shown = highlighted (lane);
        // With no step highlighted, find returns the end and the result is 16, which is how the
        // cases below spell "no highlight".
        return (int) (std::find (shown.begin(), shown.end(), true) - shown.begin());
    };
    const Probe step5 = [] (auto& lane) { return (int) lane.getStepSlider (5).getValue(); };
    const Probe parameter = [] (auto& lane) { return (int) lane.getParameterSlider().getValue(); };
    const Probe instrument = [] (auto& lane) { return (int) lane.getInstrumentSlider().getValue(); };

    const auto start = juce::MidiMessage::midiStart();
    // Positions 64 to 67 of the block are the parameter codes of lanes 0 to 3; the steps and other
    // settings stay 0.
    const auto lanesOf = [] (int code)
    { return D::rhythmAllLanes ([=] (int i) { return i >= 64 && i < 68 ? code : 0; }); };
    // A frame with the command and lane byte but no lane data, so whatever the lanes show after it
    // must come from the stored block.
    const auto bare = [] (int code) { return SimulatedModels::frame (0x66, { 0x1C, code }); };

    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> before;
        juce::MidiMessage message;
        Probe probe;
        std::vector<int> lanes;
    };
    // Step positions count through the whole block: 37 is 2 * 16 + 5, lane 2's step 5, while
    // position 5 belongs to lane 0 and lane 2 must ignore it. Lane blocks are addressed as 0x40
    // plus the lane, so 0x44 would be a fifth lane. Position 90 lies past the 80 bytes of the
    // block.
    const Case cases[] = {
        { "CC 115 = 6 arms lane 2", {}, cc (115, 6), armed, { 0, 0, 1, 0 } },
        { "CC 115 = 13 arms lane 1", {}, cc (115, 13), armed, { 0, 1, 0, 0 } },
        { "CC 115 = 1 records on lane 1", {}, cc (115, 1), recOn, { 0, 1, 0, 0 } },
        { "CC 115 = 127 stops all", { cc (115, 4), cc (115, 5), cc (115, 2) }, cc (115, 127), armed, { 0, 0, 0, 0 } },
        { "CC 115 = 127 switches REC off", { cc (115, 2) }, cc (115, 127), recOn, { 0, 0, 0, 0 } },
        { "CC 115 = 8 names nothing", {}, cc (115, 8), armed, { 0, 0, 0, 0 } },
        { "CC 119 after Start", { start }, cc (119, 0), firstHighlight, { 0, 0, 0, 0 } },
        { "CC 119 while stopped", {}, cc (119, 0), firstHighlight, { 16, 16, 16, 16 } },
        { "Stop",
          { start, cc (119, 0), cc (119, 1) },
          juce::MidiMessage::midiStop(),
          firstHighlight,
          { 16, 16, 16, 16 } },
        { "lane value, lane 2 step 5", {}, D::rhythmAnimationValue (2, 37, 99), step5, { 0, 0, 100, 0 } },
        { "lane value, lane 2, another lane's step", {}, D::rhythmAnimationValue (2, 5, 99), step5, { 0, 0, 0, 0 } },
        { "setting for lane 3", {}, D::rhythmAnimationValue (3, 0x44, 6), instrument, { 1, 2, 3, 7 } },
        { "position 90", {}, D::rhythmAnimationValue (3, 90, 6), instrument, { 1, 2, 3, 4 } },
        { "lane block 0x41",
          {},
          D::rhythmLane (1, laneData ([] (int) { return 0; }, panCode, 1, 1, 1)),
          parameter,
          { AnimLane::sample, AnimLane::pan, AnimLane::sample, AnimLane::sample } },
        { "all lanes",
          {},
          lanesOf (levelCode),
          parameter,
          { AnimLane::level, AnimLane::level, AnimLane::level, AnimLane::level } },
        { "0x44 is no lane block",
          { bare (0x7F) },
          bare (0x44),
          parameter,
          { AnimLane::sample, AnimLane::sample, AnimLane::sample, AnimLane::sample } },
    };
    for (const auto& c : cases)
    {
        AnimRig rig;
        // A fresh lane shows SAMPLE while the stored codes start at 0, which is LEVEL. Storing the
        // SAMPLE code makes both agree, so a lane that rereads its record does not look changed.
        rig.rhythm().animation[64] = rig.rhythm().animation[65] = rig.rhythm().animation[66] =
            rig.rhythm().animation[67] = sampleCode;
        // These need no wait of their own: they travel ahead of the message under test, and the
        // marker sent by fromInstrument comes after them.
        for (const auto& message : c.before)
            rig.state.instrument.sendToHost (message);
        rig.fromInstrument (c.message);

        std::vector<int> got;
        for (int lane = 0; lane < 4; ++lane)
            got.push_back (c.probe (rig.lane (lane)));
        EXPECT_EQ (got, c.lanes) << c.what;
        // What the instrument sent must not be echoed back to it as an edit.
        EXPECT_EQ (rig.takeReceived(), Received {}) << c.what;
    }
}

// Beat 1, for example, frames steps 4 to 7, from the top of lane 0's bars down to the bottom of
// lane 3's.
TEST (TovinRhythmAnimPage, BeatFramesGroupFourStepColumnsOfEveryLane)
{
    AnimRig rig;
    rig.page.setBounds (0, 0, 1100, 660);
    for (int beat = 0; beat < 4; ++beat)
    {
        const auto frame = rig.page.getBeatFrame (beat).getBounds();
        // Bar bounds are relative to their lane; adding the lane's position gives page
        // coordinates, the ones the beat frame uses.
        const auto first = rig.lane (0).getStepSlider (4 * beat).getBoundsInParent() + rig.lane (0).getPosition();
        const auto last = rig.lane (3).getStepSlider (4 * beat + 3).getBoundsInParent() + rig.lane (3).getPosition();
        // One pixel of play is allowed sideways, while the top and bottom edges below must match
        // exactly.
        EXPECT_NEAR (frame.getX(), first.getX(), 1) << beat;
        EXPECT_NEAR (frame.getRight(), last.getRight(), 1) << beat;
        EXPECT_EQ (frame.getY(), first.getY()) << beat;
        EXPECT_EQ (frame.getBottom(), last.getBottom()) << beat;
    }
    EXPECT_EQ (rig.lane (3).getBottom(), 660);
    EXPECT_EQ (rig.lane (1).getY(), rig.lane (0).getBottom());
}

TEST (TovinRhythmAnimPage, LaneRecordsComeFromTheSelectedDataSet)
{
    AnimRig rig;
    rig.fromInstrument (D::rhythmAllLanes (
        [] (int i) {
            // The block's layout: 0 to 63 are the steps, 16 per lane, then four bytes each of
            // parameter codes, instruments, multipliers and on flags. Step values equal their own
            // index, so lane 2's step 15 must show 47.
            return i < 64 ? i : i < 68 ? levelCode : i < 72 ? i - 68 : i < 76 ? 2 : 1;
        }));
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_EQ (rig.lane (lane).getParameterSlider().getValue(), AnimLane::level) << lane;
        // Instruments are stored from 0 and shown from 1.
        EXPECT_EQ (rig.lane (lane).getInstrumentSlider().getValue(), lane + 1);
        EXPECT_EQ (rig.lane (lane).getMultiplierSlider().getValue(), 2);
        EXPECT_TRUE (rig.lane (lane).getOnButton().getToggleState());
        EXPECT_EQ (shownSteps (rig.lane (lane))[15], 16 * lane + 15);
    }

    // A lane block applied by the frame (not stored by the state object) shows the set selected.
    auto& second = rig.rhythm().secondAnimation;
    // These are lane 1's own places in the second set: its first step at 16, then its code at 64 +
    // 1, instrument at 68 + 1, multiplier at 72 + 1 and on flag at 76 + 1.
    second[16] = 0;
    second[65] = panCode;
    second[69] = 6;
    second[73] = 0;
    second[77] = 0;
    rig.rhythm().secondSet = true;
    // Given straight to the page, so the state object does not see it. It carries no lane data,
    // which proves that the lane reads the stored set now selected.
    rig.page.setUiVal (SimulatedModels::frame (0x66, { 0x1C, 0x41 }), 0);
    EXPECT_EQ (rig.lane (1).getParameterSlider().getValue(), AnimLane::pan);
    EXPECT_EQ (rig.lane (1).getInstrumentSlider().getValue(), 7);
    EXPECT_EQ (rig.lane (1).getMultiplierSlider().getValue(), 1); // a stored 0 shows as x1
    EXPECT_FALSE (rig.lane (1).getOnButton().getToggleState());
    // PAN is shown around a centre, as the byte minus 63.
    EXPECT_EQ (shownSteps (rig.lane (1))[0], -63);
    EXPECT_EQ (rig.lane (1).getStepSlider (0).getComponentID(), "MID");
    EXPECT_EQ (rig.lane (2).getParameterSlider().getValue(), AnimLane::level); // only lane 1

    rig.rhythm().secondSet = false;
    // 0x7F refreshes the four lanes, so lane 1 returns to the first set, where the block sent at
    // the start left 16 in its first step.
    rig.page.setUiVal (SimulatedModels::frame (0x66, { 0x1C, 0x7F }), 0);
    EXPECT_EQ (rig.lane (1).getParameterSlider().getValue(), AnimLane::level);
    EXPECT_EQ (shownSteps (rig.lane (1))[0], 16);

    // Byte 6 = 0x44 names no lane.
    rig.rhythm().animation[64] = panCode;
    // Lane 0's stored code was just changed to PAN, so a refresh wrongly caused by this frame
    // would show in its parameter slider.
    rig.page.setUiVal (SimulatedModels::frame (0x66, { 0x1C, 0x44 }), 0);
    EXPECT_EQ (rig.lane (0).getParameterSlider().getValue(), AnimLane::level);
}

// Starts from one valid record and then sends records and single settings that are out of range.
// The lane must keep the first record whole, steps included.
TEST (TovinRhythmAnimPage, RecordsOutsideTheTablesAreIgnored)
{
    AnimRig rig;
    rig.fromInstrument (D::rhythmLane (0, laneData ([] (int) { return 30; }, levelCode, 2, 1, 1)));
    const auto before = shownSteps (rig.lane (0));

    // Code 17 names no parameter. The steps of 9 in the same record must be dropped with it, not
    // drawn under the old parameter.
    rig.fromInstrument (D::rhythmLane (0, laneData ([] (int) { return 9; }, 17, 2, 1, 1)));
    // Instruments run from 0 to 7, so 8 is the first value refused.
    rig.fromInstrument (D::rhythmLane (0, laneData ([] (int) { return 9; }, levelCode, 8, 1, 1)));
    // The same limits apply to settings that arrive one at a time.
    rig.fromInstrument (D::rhythmAnimationValue (0, 0x40, 17));
    rig.fromInstrument (D::rhythmAnimationValue (0, 0x44, 8));
    rig.fromInstrument (D::rhythmAnimationValue (0, 90, 8));

    EXPECT_EQ (shownSteps (rig.lane (0)), before);
    EXPECT_EQ (rig.lane (0).getParameterSlider().getValue(), AnimLane::level);
    EXPECT_EQ (rig.lane (0).getInstrumentSlider().getValue(), 3);
}

// The tune mode must reach a lane by what the selected data set stores for it: parameter TUNE, and
// the instrument that CC 95 named.
TEST (TovinRhythmAnimPage, TuneModeReachesTheLanesAnimatingTuneInTheSetShown)
{
    struct Case
    {
        bool secondSet;
        std::vector<bool> reached;
    };
    // First set: lane 0 animates TUNE of instrument 0; second set: lane 2 does; lane 3 animates
    // TUNE of another instrument in both.
    for (const auto& c :
         { Case { false, { true, false, false, false } }, Case { true, { false, false, true, false } } })
    {
        AnimRig rig;
        for (int lane = 0; lane < 4; ++lane)
        {
            // Lane 3 animates TUNE in both sets but for instrument 5, so it must stay untouched;
            // lanes 0 and 2 tell the two sets apart.
            rig.rhythm().animation[(size_t) (64 + lane)] = lane == 0 || lane == 3 ? tuneCode : levelCode;
            rig.rhythm().secondAnimation[(size_t) (64 + lane)] = lane == 2 || lane == 3 ? tuneCode : levelCode;
            rig.rhythm().animation[(size_t) (68 + lane)] = rig.rhythm().secondAnimation[(size_t) (68 + lane)] =
                lane == 3 ? 5 : 0;
        }
        for (int instrument = 0; instrument < 8; ++instrument)
            rig.rhythm().kit[(size_t) kitIndex (instrument, 17)] = 2; // no overlay before CC 82
        rig.rhythm().secondSet = c.secondSet;
        rig.page.setUiVal (SimulatedModels::frame (0x66, { 0x1C, 0x7F }), 0); // shows the records stored
        // Puts the four sliders on TUNE whatever is stored, so the slider cannot be what decides
        // which lanes are reached.
        for (int lane = 0; lane < 4; ++lane)
            rig.lane (lane).getParameterSlider().setValueAndText (AnimLane::tune);

        // The instrument is named before its mode is sent, since CC 82 itself carries no
        // instrument.
        rig.fromInstrument (cc (95, 0));
        rig.fromInstrument (cc (82, 0));
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ (rig.lane (lane).getTuneOverlay().isVisible(), c.reached[(size_t) lane])
                << "lane " << lane << (c.secondSet ? ", second set" : ", first set");
    }
}

// The same stored bytes are shown under two tune modes: mode 0 shows them raw under the overlay,
// mode 2 as -24 to 24 around a centre.
TEST (TovinRhythmAnimPage, TuneModeRangesTheBars)
{
    AnimRig rig;
    rig.fromInstrument (cc (95, 0));
    rig.fromInstrument (D::rhythmLane (0, laneData ([] (int i) { return i == 0 ? 15 : 111; }, tuneCode, 0, 1, 1)));

    rig.fromInstrument (cc (82, 0));
    auto& bar = rig.lane (0).getStepSlider (0);
    EXPECT_TRUE (rig.lane (0).getTuneOverlay().isVisible());
    EXPECT_EQ (std::make_pair (bar.getMinimum(), bar.getMaximum()), std::make_pair (0.0, 127.0));
    EXPECT_EQ (bar.getValue(), 15);

    rig.fromInstrument (cc (82, 2));
    EXPECT_FALSE (rig.lane (0).getTuneOverlay().isVisible());
    EXPECT_EQ (std::make_pair (bar.getMinimum(), bar.getMaximum()), std::make_pair (-24.0, 24.0));
    EXPECT_EQ (bar.getComponentID(), "MID");
    // In this mode a byte b shows as (b - 63) / 2: 15 gives -24 and 111 gives 24.
    EXPECT_EQ (shownSteps (rig.lane (0))[0], -24);
    EXPECT_EQ (shownSteps (rig.lane (0))[1], 24);

    // An edit now stores the byte of the new mode.
    rig.lane (0).getStepSlider (4).setValue (-1, juce::sendNotificationSync);
    // The way back for -1 is 63 + 2 * -1 = 61, sent as lane 0, position 4, value 61.
    EXPECT_EQ (rig.takeReceived(), (Received { sysEx ({ 0x1C, 0, 4, 61 }) }));
    EXPECT_EQ (rig.rhythm().animation[4], 61);
}

// An edit goes out as lane, position and value, and lands in the block of the set shown. The order
// of the messages follows the order of the edits.
TEST (TovinRhythmAnimLane, EditsAreStoredThenSent)
{
    AnimRig rig;
    rig.fromInstrument (D::rhythmLane (2, laneData ([] (int) { return 0; }, levelCode, 2, 1, 0)));
    rig.fromInstrument (D::rhythmLane (3, laneData ([] (int) { return 0; }, levelCode, 3, 1, 0)));
    // Cleared so that the comparison at the end shows whether an edit leaked into the set not
    // shown.
    rig.rhythm().secondAnimation = {};

    rig.lane (2).getStepSlider (5).setValue (10, juce::sendNotificationSync);
    rig.lane (3).getOnButton().setToggleState (true, juce::sendNotificationSync);
    rig.lane (2).getParameterSlider().setValue (AnimLane::pan, juce::sendNotificationSync);
    rig.lane (2).getInstrumentSlider().setValue (8, juce::sendNotificationSync);
    rig.lane (2).getMultiplierSlider().setValue (4, juce::sendNotificationSync);

    // Steps are sent with their block position: 2 * 16 + 5 = 0x25. Settings are sent with the
    // first position of their group and the lane byte tells whose they are, so lane 3's on flag
    // goes out as 0x4C but is stored at 0x4C + 3 = 79.
    EXPECT_EQ (rig.takeReceived(), (Received { sysEx ({ 0x1C, 2, 0x25, 10 }), sysEx ({ 0x1C, 3, 0x4C, 1 }),
                                               sysEx ({ 0x1C, 2, 0x40, panCode }), sysEx ({ 0x1C, 2, 0x44, 7 }),
                                               sysEx ({ 0x1C, 2, 0x48, 4 }) }));
    const auto& block = rig.rhythm().animation;
    EXPECT_EQ (block[37], 10);
    EXPECT_EQ (block[79], 1);
    EXPECT_EQ (block[66], panCode);
    EXPECT_EQ (block[70], 7);
    EXPECT_EQ (block[74], 4);
    EXPECT_EQ (rig.rhythm().secondAnimation, TovinRhythm::AnimationBlock {}); // the set not shown
    EXPECT_EQ (shownSteps (rig.lane (2))[5], 10 - 63);                        // PAN now
}

TEST (TovinRhythmAnimLane, ReceivedSettingGoesToTheLanesOwnSlotInStateAndLane)
{
    AnimRig rig;
    // Position 0x40 is the start of the parameter codes; the lane is added to it, so lane 1's code
    // belongs at 65 and slot 64 must stay as it was.
    rig.fromInstrument (D::rhythmAnimationValue (1, 0x40, panCode));
    EXPECT_EQ (rig.rhythm().animation[65], panCode);
    EXPECT_EQ (rig.rhythm().animation[64], 0);
    EXPECT_EQ (rig.lane (1).getParameterSlider().getValue(), AnimLane::pan);
    EXPECT_EQ (rig.lane (0).getParameterSlider().getValue(), AnimLane::sample);

    rig.fromInstrument (D::rhythmAnimationValue (1, 0x48, 0)); // a multiplier of 0 only stores
    EXPECT_EQ (rig.lane (1).getMultiplierSlider().getValue(), 1);
    rig.fromInstrument (D::rhythmAnimationValue (1, 0x4C, 1));
    EXPECT_TRUE (rig.lane (1).getOnButton().getToggleState());
    // The on flag also recolours the bars, so a received flag must do more than set the button.
    EXPECT_EQ (rig.lane (1).getStepSlider (0).findColour (juce::Slider::trackColourId),
               juce::Colour (TovinRhythmAnimRowSection::litColour));
    EXPECT_EQ (rig.takeReceived(), Received {});
}

TEST (TovinRhythmAnimLane, InitFillsTheStepsWithTheKitValueAndSendsOneBlock)
{
    struct Case
    {
        int parameter, instrument, kitSlot, kitInstrument, kitValue, shown;
    };
    // Level of instrument 3 is read at kit index 2 * 19 + 0 = 38 and shown as it is; sample of
    // instrument 8 at 7 * 19 + 5 = 138, where a stored 40 shows as 41.
    const Case cases[] = { { AnimLane::level, 3, 0, 2, 77, 77 }, { AnimLane::sample, 8, 5, 7, 40, 41 } };
    for (const auto& c : cases)
    {
        AnimRig rig;
        // The filler stays below 30, so a value read from the wrong kit slot cannot pass for the
        // 77 or 40 expected.
        for (size_t i = 0; i < rig.rhythm().kit.size(); ++i)
            rig.rhythm().kit[i] = (juce::uint8) (i % 30);
        rig.rhythm().kit[(size_t) kitIndex (c.kitInstrument, c.kitSlot)] = (juce::uint8) c.kitValue;

        auto& lane = rig.lane (0);
        // A slider set to the value it already has sends no notification, and a fresh lane already
        // shows SAMPLE. Going through PAN first makes the next line a real change that is stored.
        lane.getParameterSlider().setValue (AnimLane::pan, juce::sendNotificationSync);
        lane.getParameterSlider().setValue (c.parameter, juce::sendNotificationSync);
        lane.getInstrumentSlider().setValue (c.instrument, juce::sendNotificationSync);
        // Drops the messages of the three edits, so that only INIT's block is compared.
        rig.takeReceived();

        ControlGestures::click (lane.getInitButton(), { 3.0f, 3.0f });
        std::vector<int> body { 0x1C, 0x40 };
        body.insert (body.end(), 16, c.kitValue);
        // The multiplier and on flag go out as stored, both still 0 here, although the lane shows
        // a stored multiplier of 0 as x1.
        body.insert (body.end(), { L::parameterToCode (c.parameter), c.instrument - 1, 0, 0 });
        auto expected = sysEx ({});
        expected.insert (expected.end() - 1, body.begin(), body.end());
        EXPECT_EQ (rig.takeReceived(), Received { expected }) << "parameter " << c.parameter;
        for (int step = 0; step < 16; ++step)
            EXPECT_EQ (rig.rhythm().animation[(size_t) step], c.kitValue);
        EXPECT_EQ (shownSteps (lane), std::vector<int> (16, c.shown));
    }
}

TEST (TovinRhythmAnimLane, RecArmsOneLaneAtATimeAndBlinksOnTheDrivenClock)
{
    AnimRig rig;
    // A click arms the lane and sends CC 115 with 4 plus the lane number.
    ControlGestures::click (rig.lane (0).getRecButton(), { 3.0f, 3.0f });
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (115, 4) }));
    EXPECT_TRUE (rig.lane (0).isRecordArmed());

    std::vector<bool> blink;
    for (int tick = 0; tick < 4; ++tick)
    {
        rig.clock().advance (TovinRhythmAnimRowSection::blinkMs);
        blink.push_back (rig.lane (0).getRecButton().getToggleState());
    }
    // Arming leaves the button dark; the first tick lights it and each further one flips it.
    EXPECT_EQ (blink, (std::vector<bool> { true, false, true, false }));

    // Arming lane 1 must also end lane 0's blinking, and needs just the one message.
    ControlGestures::click (rig.lane (1).getRecButton(), { 3.0f, 3.0f });
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (115, 5) }));
    EXPECT_FALSE (rig.lane (0).isRecordArmed());
    EXPECT_FALSE (rig.lane (0).getRecButton().getToggleState());

    // The instrument starts recording: steady; a click stops it.
    rig.fromInstrument (cc (115, 1));
    // An odd number of blink periods: a button still blinking would end up dark, so the check
    // below tells steady from blinking.
    rig.clock().advance (TovinRhythmAnimRowSection::blinkMs * 3);
    EXPECT_TRUE (rig.lane (1).getRecButton().getToggleState());
    ControlGestures::click (rig.lane (1).getRecButton(), { 3.0f, 3.0f });
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (115, 127) }));
    EXPECT_FALSE (rig.lane (1).getRecButton().getToggleState());
    // Neither lane may leave its blink timer running once recording has stopped.
    EXPECT_EQ (rig.clock().countRunningTimers(), 0);
}

TEST (TovinRhythmAnimLane, HighlightAdvancesOncePerMultiplier)
{
    AnimRig rig;
    auto& lane = rig.lane (0);
    // Sixteen steps, then LEVEL, instrument 0, multiplier 3 and on: each step should last three
    // clocks.
    lane.applyLaneRecord ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, levelCode, 0, 3, 1 });
    // Without the Start the lane ignores CC 119.
    lane.setUiVal (juce::MidiMessage::midiStart(), 1);

    // Sixteen steps of three clocks make 48, so clock 49 checks the wrap back to step 0.
    for (int clock = 1; clock <= 49; ++clock)
    {
        // The controller value stays 0 throughout, so the lane must count the messages and not
        // read a position from them.
        lane.setUiVal (cc (119, 0), 3);
        // Clocks 1 to 3 give step 0, clock 4 gives step 1, clock 48 gives step 15.
        const int step = ((clock - 1) % 48) / 3;
        std::vector<bool> expected (16, false);
        expected[(size_t) step] = true;
        ASSERT_EQ (highlighted (lane), expected) << "clock " << clock;
    }
}

// Run with the lane on and off, because the bars go black during the drag and may light up again
// at the release only if the lane is on.
TEST (TovinRhythmAnimLane, GroupDragMovesEveryStepAndSendsOneBlockAtTheRelease)
{
    for (const bool on : { true, false })
    {
        AnimRig rig;
        auto& lane = rig.lane (0);
        // A height of 254 gives two pixels to each value, so value v lies at y = 254 - 2v.
        lane.setBounds (100, 0, 950, 254); // 2 pixels a value of 0-127
        rig.fromInstrument (D::rhythmLane (
            0, laneData ([] (int i) { return i == 3   ? 40
                                             : i == 7 ? 120
                                                      : 100 - i; }, levelCode, 0, 1, on ? 1 : 0)));
        rig.takeReceived();

        const auto barCentreX = [&] (int step) { return (float) lane.getStepSlider (step).getBounds().getCentreX(); };
        const auto at = [&] (int value) { return juce::Point<float> (barCentreX (3), 254.0f - 2.0f * (float) value); };

        // A press and release without moving, followed by a second press while the driven clock
        // stands still, is what turns the drag into a group drag.
        lane.mouseDown (mouseEventAt (lane, at (40)));
        lane.mouseUp (mouseEventAt (lane, at (40)));
        lane.mouseDown (mouseEventAt (lane, at (40))); // within 200 ms: a group drag
        lane.mouseDrag (mouseEventAt (lane, at (50), {}, {}, true));
        pumpPendingMessages();

        // While the drag lasts, just the bar under the pointer is sent; the other steps have
        // already moved in the stored block.
        EXPECT_EQ (rig.takeReceived(), (Received { sysEx ({ 0x1C, 0, 3, 50 }) }));
        // The drag from 40 to 50 adds 10 to each step: 120 + 10 stops at 127, while 100 becomes
        // 110 and 85 becomes 95.
        EXPECT_EQ (rig.rhythm().animation[7], 127);
        EXPECT_EQ (rig.rhythm().animation[0], 110);
        EXPECT_EQ (rig.rhythm().animation[15], 95);
        EXPECT_EQ (lane.getStepSlider (0).findColour (juce::Slider::trackColourId), juce::Colour (0xFF000000));

        lane.mouseUp (mouseEventAt (lane, at (50), {}, {}, true));
        auto expected = sysEx ({ 0x1C, 0x40 });
        // The values go in before the closing 0xF7, which therefore stays last.
        for (int step = 0; step < 16; ++step)
            expected.insert (expected.end() - 1, step == 3 ? 50 : step == 7 ? 127 : 110 - step);
        expected.insert (expected.end() - 1, { levelCode, 0, 1, on ? 1 : 0 });
        EXPECT_EQ (rig.takeReceived(), Received { expected });
        EXPECT_EQ (lane.getStepSlider (0).findColour (juce::Slider::trackColourId),
                   juce::Colour (on ? TovinRhythmAnimRowSection::litColour : 0xFF000000));
    }
}

// A single press sets the bar under it, and dragging on sets the bars it crosses, without moving
// the others.
TEST (TovinRhythmAnimLane, APressDrawsAndADragDrawsTheStepsUnderThePointer)
{
    AnimRig rig;
    auto& lane = rig.lane (1);
    lane.setBounds (100, 0, 950, 254);
    rig.fromInstrument (D::rhythmLane (1, laneData ([] (int) { return 0; }, levelCode, 1, 1, 1)));

    const auto x = [&] (int step) { return (float) lane.getStepSlider (step).getBounds().getCentreX(); };
    lane.mouseDown (mouseEventAt (lane, { x (2), 254.0f - 2.0f * 60 }));
    pumpPendingMessages();
    lane.mouseDrag (mouseEventAt (lane, { x (3), 254.0f - 2.0f * 70 }, {}, {}, true));
    pumpPendingMessages();
    // Step 4 already holds 0, so this move changes nothing and no third message is expected below.
    lane.mouseDrag (mouseEventAt (lane, { x (4), 400.0f }, {}, {}, true)); // below the lane: 0
    pumpPendingMessages();
    lane.mouseUp (mouseEventAt (lane, { x (4), 400.0f }, {}, {}, true));
    // Lets the time for a second press run out, so that its timer has ended before running timers
    // are counted.
    rig.clock().advance (TovinRhythmAnimRowSection::secondPressMs);

    EXPECT_EQ (rig.takeReceived(), (Received { sysEx ({ 0x1C, 1, 16 + 2, 60 }), sysEx ({ 0x1C, 1, 16 + 3, 70 }) }));
    EXPECT_EQ (shownSteps (lane)[4], 0);
    EXPECT_EQ (rig.clock().countRunningTimers(), 0);
}

TEST (TovinRhythmAnimPage, SmallLayoutShowsOneLaneBehindItsButton)
{
    // Declared before the rig, so the small layout is in force while the rig is built and until it
    // is destroyed.
    SmallScreen smallScreen;
    AnimRig rig;
    rig.page.resized();
    const auto visibleLanes = [&]
    {
        std::vector<bool> shown;
        for (int lane = 0; lane < 4; ++lane)
            shown.push_back (rig.lane (lane).isVisible());
        return shown;
    };
    EXPECT_EQ (visibleLanes(), (std::vector<bool> { true, false, false, false }));
    ControlGestures::click (rig.page.getLaneButton (2), { 3.0f, 3.0f });
    EXPECT_EQ (visibleLanes(), (std::vector<bool> { false, false, true, false }));
    // The lane shown takes the full width of the page, not a share of it.
    EXPECT_EQ (rig.lane (2).getBounds().getWidth(), rig.page.getWidth());
}

TEST (TovinRhythmAnimPage, Pictures)
{
    ContactSheet sheet;
    inEachLayout (
        [&] (bool small)
        {
            AnimRig rig;
            if (small)
                rig.page.setBounds (0, 0, 480, 300);
            rig.page.resized();
            // Stores tune mode 1 for the instruments used below before the records arrive, as lane
            // 1 animates TUNE.
            for (int lane = 0; lane < 4; ++lane)
                rig.rhythm().kit[(size_t) kitIndex (lane, 17)] = 1;
            const int codes[] = { levelCode, tuneCode, panCode, sampleCode };
            rig.fromInstrument (D::rhythmAllLanes (
                [&] (int i)
                {
                    // A rising ramp, shifted by 3 per lane so that the lanes look different. Its
                    // highest value is 15 * 7 + 3 * 3 = 114, within the 0 to 127 of a data byte.
                    if (i < 64)
                        return (i % 16) * 7 + (i / 16) * 3;
                    // The settings start at 64, a multiple of 4, so the remainder is the lane and
                    // (i - 64) / 4 is the group: code, instrument, multiplier, on flag.
                    const int lane = i % 4;
                    switch ((i - 64) / 4)
                    {
                        case 0:
                            return codes[lane];
                        case 1:
                            return lane;
                        case 2:
                            return lane + 1;
                        default:
                            return lane == 2 ? 0 : 1;
                    }
                }));
            // Confirms that the records arrived before anything is drawn, so a picture of empty
            // lanes cannot go unnoticed.
            EXPECT_EQ (rig.lane (0).getParameterSlider().getValue(), AnimLane::level);
            EXPECT_EQ (rig.lane (3).getInstrumentSlider().getValue(), 4);
            rig.fromInstrument (cc (115, 1)); // lane 1 recording
            rig.fromInstrument (juce::MidiMessage::midiStart());
            // Six clocks under different multipliers set the highlights apart: lane 0 reaches step
            // 5, lane 1 step 2 and lane 3 step 1.
            for (int clock = 0; clock < 6; ++clock)
                rig.page.setUiVal (cc (119, clock), 3);

            const juce::String layout = small ? "small" : "normal";
            sheet.push_back ({ layout + ": lanes on, lane 3 off, lane 2 recording", snapshotOf (rig.page) });
            if (small)
            {
                // The small layout shows one lane at a time, so another lane needs its own
                // picture.
                ControlGestures::click (rig.page.getLaneButton (2), { 3.0f, 3.0f });
                sheet.push_back ({ layout + ": lane 2 (PAN)", snapshotOf (rig.page) });
            }
        });
    writeContactSheet ("tovin_rhythm_anim_page", sheet, 3);
}

TEST (TovinRhythmAnimPage, FramePicturesWithTheGlobalAndAnimationPages)
{
    ContactSheet sheet;
    inEachLayout (
        [&] (bool small)
        {
            AnimRig rig;
            rig.frame.setSize (small ? 480 : 1200, small ? 320 : 700);
            rig.frame.resized();
            rig.fromInstrument (D::rhythmAllLanes (
                [] (int i) {
                    // The remainder keeps the step values within 0 to 127; the multipliers and on
                    // flags are 1.
                    return i < 64 ? (i * 5) % 128 : i < 68 ? levelCode : i < 72 ? i - 68 : 1;
                }));

            const juce::String layout = small ? "small: " : "normal: ";
            for (const auto section : { TovinRhythmSection::Section::global, TovinRhythmSection::Section::anim })
            {
                rig.frame.showSection (section);
                // The cast gives both branches a common type, as the two pages are of different
                // classes.
                EXPECT_TRUE ((section == TovinRhythmSection::Section::anim ? (juce::Component&) rig.page
                                                                           : rig.frame.getPages().global)
                                 .isVisible());
                sheet.push_back ({ layout + (section == TovinRhythmSection::Section::anim ? "ANIM" : "GLOBAL"),
                                   snapshotOf (rig.frame) });
            }
        });
    writeContactSheet ("tovin_rhythm_frame_global_anim", sheet, 2);
}
