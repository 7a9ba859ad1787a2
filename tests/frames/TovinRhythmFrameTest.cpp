/*
 * Checks the MIDI traffic of the rhythm frame in both directions: which bytes its send methods put
 * on the wire, and how sent or received messages change the device's state. Most tests prepare the
 * state, call one send method and compare the complete list of messages the instrument received,
 * so an extra message fails as surely as a missing one. Track selection runs through many of them,
 * because some control changes name their sound by number while others apply to the selected
 * track. Messages from the instrument arrive through the message loop and are waited for.
 */
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"

#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "library/device/KitTransferBuffer.h"
#include "support/gui/TovinSynthRig.h"
#include "support/models/InstrumentControllers.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

namespace
{
/** The rhythm frame on a legacy rhythm machine with its simulated instrument: what the frame sends
    crosses the virtual port, and the instrument's messages reach the frame through the handle. */
struct RhythmFrameRig
{
    // The kit transfer buffer is shared by all users of the frame, so it is cleared here and again
    // in the destructor; values loaded by one test would otherwise reach the next.
    RhythmFrameRig()
    {
        state.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        state.handle->setUiListener (&frame);
        kitTransferBuffer = {};
    }

    ~RhythmFrameRig() { kitTransferBuffer = {}; }

    TovinRhythm& rhythm() { return *state.state; }
    std::vector<std::vector<int>> takeReceived()
    {
        return TovinSynthRig::takeReceivedBy (state.instrument, *state.handle);
    }

    // Pumps until the condition holds and fails the test if it never does. Choose a condition that
    // is false before the send, or the wait can end before the message is in.
    void fromInstrument (const juce::MidiMessage& message, const std::function<bool()>& arrived)
    {
        state.instrument.sendToHost (message);
        EXPECT_TRUE (pumpMessagesUntil (arrived));
    }

    // The kit is one flat array of 8 sounds with 19 slots each, 152 bytes: sound 6, slot 7 is byte
    // 6 * 19 + 7 = 121.
    int kitAt (int sound, int slot) { return rhythm().kit[(size_t) (sound * 19 + slot)]; }

    StateObjectRig::StateRig<TovinRhythm> state { SimulatedDumps::rhythmModel };
    QVT_Audio_Device_Manager_Plugin audioDevices;
    // Stays after the state it is built from, so that it is destroyed before the handle and the
    // device tree.
    TovinRhythmSection frame { state.handle, state.device->getState(), audioDevices };
};

using Received = std::vector<std::vector<int>>;
} // namespace

TEST (TovinRhythmFrame, SentStepChangesGoOutAndLandInTheDataSetShown)
{
    for (const bool second : { false, true })
    {
        RhythmFrameRig rig;
        rig.rhythm().secondSet = second;

        // CC 103 addresses track 1; the value 0x49 is step 9 with the 0x40 bit, which turns the
        // step on. The change must land in the set being shown and leave the other at 0.
        rig.frame.sendMidi (2, cc (103, 0x40 | 9));

        EXPECT_EQ (rig.takeReceived(), Received { ccBytes (103, 0x49) });
        EXPECT_EQ (rig.rhythm().secondSteps[1][9], second ? 1 : 0);
        EXPECT_EQ (rig.rhythm().steps[1][9], second ? 0 : 1);
    }
}

TEST (TovinRhythmFrame, AllTracksSelectFansKitEditsOutToEverySound)
{
    RhythmFrameRig rig;
    // Track 127 selects all sounds. CC 12 names sound 3 (9 + 3) and CC 75 names none, yet both
    // edits must reach all eight sounds.
    rig.frame.sendMidi (1, cc (95, 127));
    rig.frame.sendMidi (1, cc (12, 99)); // sound 3's first parameter
    rig.frame.sendMidi (1, cc (75, 44)); // slot 10 of the selected sound

    EXPECT_TRUE (rig.frame.isAllTracks());
    for (int sound = 0; sound < 8; ++sound)
    {
        EXPECT_EQ (rig.kitAt (sound, 0), 99) << "sound " << sound;
        EXPECT_EQ (rig.kitAt (sound, 10), 44) << "sound " << sound;
    }

    // Choosing a single track ends the fan-out: sound 2 takes the 7, and its neighbour keeps the
    // 44 written before.
    rig.frame.sendMidi (1, cc (95, 2));
    rig.frame.sendMidi (1, cc (75, 7));
    EXPECT_FALSE (rig.frame.isAllTracks());
    EXPECT_EQ (rig.kitAt (2, 10), 7);
    EXPECT_EQ (rig.kitAt (3, 10), 44);
    EXPECT_EQ (rig.rhythm().selectedTrack, 2);
}

TEST (TovinRhythmFrame, InstrumentsTrackSelectAndKitChangesAreRecorded)
{
    RhythmFrameRig rig;
    // The track select has to be recorded first, because CC 72 carries only the slot, 72 - 65 = 7,
    // and takes its sound from the selection.
    rig.fromInstrument (cc (95, 6), [&] { return rig.frame.getSelectedTrack() == 6; });
    rig.fromInstrument (cc (72, 33), [&] { return rig.kitAt (6, 7) == 33; });
    EXPECT_EQ (rig.rhythm().selectedTrack, 6);
}

TEST (TovinRhythmFrame, PatternSentMatchesTheInstrumentsOwnDumpAndTheFillSlot)
{
    RhythmFrameRig rig;
    SimulatedDumps::RhythmSteps steps {};
    steps[0][0] = steps[2][7] = steps[7][15] = true;

    rig.fromInstrument (SimulatedDumps::rhythmPattern (9, steps), [&] { return rig.rhythm().steps[7][15] == 1; });
    // Empties the list so that the two patterns sent next are its only entries.
    rig.takeReceived();

    rig.frame.sendPattern (9, rig.rhythm().steps);
    rig.frame.sendPattern (TovinRhythmMessages::fillPatternSlot, rig.rhythm().steps);

    const auto received = rig.takeReceived();
    ASSERT_EQ (received.size(), 2u);
    EXPECT_EQ (received[0], DeviceProbe::bytesOf (SimulatedDumps::rhythmPattern (9, steps)));
    // A literal byte beside the comparison with the simulated dump, so the check does not rest on
    // the dump builder alone.
    EXPECT_EQ (received[0][7], 0x08);
    EXPECT_EQ (received[1], DeviceProbe::bytesOf (SimulatedDumps::rhythmPattern (127, steps)));
}

TEST (TovinRhythmFrame, LoadedKitValuesAboveSevenBitsAreClampedOnTheWireAndInTheState)
{
    RhythmFrameRig rig;
    // The base values stay below 120 and fit a MIDI data byte. Only byte 0 and byte 82 (sound 4,
    // slot 6) go beyond 127, so a clamp applied elsewhere would show up as a wrong value.
    for (size_t i = 0; i < kitTransferBuffer.size(); ++i)
        kitTransferBuffer[i] = (juce::uint8) (i % 120);
    kitTransferBuffer[0] = 200;
    kitTransferBuffer[19 * 4 + 6] = 255;

    rig.frame.sendKit (3);
    const auto expectedValue = [] (int i) { return i == 0 || i == 19 * 4 + 6 ? 127 : i % 120; };
    EXPECT_EQ (rig.takeReceived(), Received { DeviceProbe::bytesOf (SimulatedDumps::rhythmKit (3, expectedValue)) });

    // Selected before the kit is applied, to show that taking over a kit leaves the track
    // selection alone in both the frame and the state.
    rig.frame.sendMidi (1, cc (95, 5));
    rig.frame.applyKit();

    for (int i = 0; i < 152; ++i)
        EXPECT_EQ (rig.rhythm().kit[(size_t) i], expectedValue (i)) << "kit byte " << i;
    EXPECT_EQ (rig.frame.getSelectedTrack(), 5);
    EXPECT_EQ (rig.rhythm().selectedTrack, 5);
}

TEST (TovinRhythmFrame, LiveBlockIsFollowedByItsOwnLaneTargetsKitValuesSkippingAnIndexOutsideTheTable)
{
    RhythmFrameRig rig;
    for (size_t i = 0; i < rig.rhythm().kit.size(); ++i)
        rig.rhythm().kit[i] = (juce::uint8) (i % 100);
    rig.rhythm().selectedTrack = 1;
    // The state still holds the lanes of the pattern before, all on LEVEL of track 6.
    for (int lane = 0; lane < 4; ++lane)
        rig.rhythm().animation[(size_t) (68 + lane)] = 6;

    TovinRhythm::AnimationBlock block {};
    block[3] = 64;
    const int parameterIndex[] = { 0, 5, 17, 3 };
    const int track[] = { 2, 4, 0, 7 };
    for (int lane = 0; lane < 4; ++lane)
    {
        // Bytes 64 to 67 hold each lane's parameter index and bytes 68 to 71 its track. Index 17
        // in lane 2 is outside the table, so that lane must add nothing.
        block[(size_t) (64 + lane)] = (juce::uint8) parameterIndex[lane];
        block[(size_t) (68 + lane)] = (juce::uint8) track[lane];
    }
    rig.frame.sendLiveBlock (block);

    const auto received = rig.takeReceived();
    ASSERT_EQ (received.size(), 6u);
    EXPECT_EQ (received[0], DeviceProbe::bytesOf (TovinRhythmMessages::laneBlock (block)));
    EXPECT_EQ (received[0].size(), 88u);
    // Lane 0 sends LEVEL of track 2 as CC 11 with kit byte 38. Lane 1 is a SAMPLE, whose CC 70
    // applies to the selected track, so a select of track 4 goes before it. Lane 3 sends CC 51 for
    // track 7. The closing CC 95 puts the selection back to track 1. Follow-ups taken from the
    // state's old lanes would show as CC 15.
    EXPECT_EQ (Received (received.begin() + 1, received.end()),
               (Received { ccBytes (9 + 2, rig.kitAt (2, 0)), ccBytes (95, 4), ccBytes (70, rig.kitAt (4, 5)),
                           ccBytes (44 + 7, rig.kitAt (7, 3)), ccBytes (95, 1) }));
}

TEST (TovinRhythmFrame, ALaneWhoseTrackIsOutsideTheEightSoundsSendsNoFollowUp)
{
    // Runs from 1 to 100 and is never 0, so a value read from an empty place cannot pass for a kit
    // value. Sound 7, slot 4 gives 137 % 100 + 1 = 38.
    const auto kitValue = [] (int sound, int slot) { return (sound * 19 + slot) % 100 + 1; };

    struct Case
    {
        const char* lane;
        // Written to lane 0's bytes, 64 and 68. Track 7 is the last valid one and 8 the first to
        // be refused.
        int parameterCode, track;
        Received followUps; // before the closing track select
    };

    // Unchecked, the skipped rows would send CC 52 (sound 0's RESO), CC 109 (track 7's steps),
    // CC 95 = 127 then CC 70 = 0 (every sound's sample reset) and CC 179 (out as CC 51).
    const Case cases[] {
        { "LEVEL of track 0", 0, 0, { ccBytes (9, kitValue (0, 0)) } },
        { "RESO of track 7", 4, 7, { ccBytes (59, kitValue (7, 4)) } },
        { "SAMPLE of track 7", 5, 7, { ccBytes (95, 7), ccBytes (70, kitValue (7, 5)) } },
        { "CUTOFF of track 8", 3, 8, {} },
        { "LEVEL of track 100", 0, 100, {} },
        { "SAMPLE of track 127", 5, 127, {} },
        { "RESO of track 127", 4, 127, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lane);
        RhythmFrameRig rig;
        for (int i = 0; i < 152; ++i)
            rig.rhythm().kit[(size_t) i] = (juce::uint8) kitValue (i / 19, i % 19);
        rig.rhythm().selectedTrack = 3;

        // The damaged block reaches the state as the instrument sends it; a damaged pattern file
        // loads the same block.
        TovinRhythm::AnimationBlock block {};
        for (int lane = 0; lane < 4; ++lane)
            block[(size_t) (64 + lane)] = 17; // lanes 1-3 name no parameter
        // Must follow the loop, which has filled lane 0's parameter byte with 17 as well.
        block[64] = (juce::uint8) c.parameterCode;
        block[68] = (juce::uint8) c.track;
        // Byte 65 is lane 1's parameter and 17 in every case, so one condition serves for the
        // whole table.
        rig.fromInstrument (TovinRhythmMessages::laneBlock (block), [&] { return rig.rhythm().animation[65] == 17; });

        rig.frame.sendLiveBlock (block);

        auto expected = Received { DeviceProbe::bytesOf (TovinRhythmMessages::laneBlock (block)) };
        expected.insert (expected.end(), c.followUps.begin(), c.followUps.end());
        // The closing select of track 3 is expected even when the lane sends nothing.
        expected.push_back (ccBytes (95, 3));
        EXPECT_EQ (rig.takeReceived(), expected);
    }
}

TEST (TovinRhythmFrame, TransportFollowsTheInstrumentAndStartsOnRequest)
{
    RhythmFrameRig rig;
    rig.frame.setPlaying (true);
    EXPECT_EQ (rig.takeReceived(), Received { { 0xFA } });
    EXPECT_TRUE (rig.frame.isPlaying());

    // The frame is already playing here, so the stop is a real change, and the start after it is
    // one too. The waits themselves are the checks.
    rig.fromInstrument (juce::MidiMessage::midiStop(), [&] { return !rig.frame.isPlaying(); });
    rig.fromInstrument (juce::MidiMessage::midiStart(), [&] { return rig.frame.isPlaying(); });
}

TEST (TovinRhythmFrame, WithoutADeviceNothingIsSentOrRecorded)
{
    QVT_Audio_Device_Manager_Plugin audioDevices;
    // With a null handle every send has to return without effect. The track select shows it: with
    // a device the selected track would become 3, here it stays 0, and the device number reads -1.
    TovinRhythmSection frame { nullptr, juce::ValueTree ("TR1"), audioDevices };
    frame.sendMidi (1, cc (95, 3));
    frame.sendPattern (0, {});
    frame.sendKit (0);
    frame.selectDataSet (false, true);
    EXPECT_EQ (frame.getSelectedTrack(), 0);
    EXPECT_EQ (frame.getDeviceNumber(), -1);
}

TEST (TovinRhythmFrame, SelectingADataSetSendsItsPatternAndLaneBlockAndSkipChangesNothing)
{
    RhythmFrameRig rig;
    auto& rhythm = rig.rhythm();
    rhythm.currentPattern = 6;
    rhythm.steps[0][0] = 1;
    rhythm.secondSteps[3][2] = 1;
    rhythm.animation.fill (17); // all lanes' parameter index outside the table: no follow-ups
    rhythm.secondAnimation.fill (17);
    // Set after the fill, which would overwrite them. The differing first bytes, like the
    // differing steps, tell which set was sent.
    rhythm.animation[0] = 1;
    rhythm.secondAnimation[0] = 2;
    rhythm.selectedTrack = 3;

    // The first argument is the skip: nothing goes out, and the request for the second set is
    // ignored.
    rig.frame.selectDataSet (true, true);
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_FALSE (rhythm.isSecondSet());

    // The second set comes first because the first is the one selected at the start, so both
    // rounds change the selection.
    for (const bool second : { true, false })
    {
        SCOPED_TRACE (second ? "second set" : "first set");
        rig.frame.selectDataSet (false, second);
        EXPECT_EQ (rhythm.isSecondSet(), second);
        EXPECT_EQ (rig.takeReceived(), (Received { DeviceProbe::bytesOf (TovinRhythmMessages::pattern (
                                                       6, second ? rhythm.secondSteps : rhythm.steps)),
                                                   DeviceProbe::bytesOf (TovinRhythmMessages::laneBlock (
                                                       second ? rhythm.secondAnimation : rhythm.animation)),
                                                   ccBytes (95, 3) }));
    }
}
