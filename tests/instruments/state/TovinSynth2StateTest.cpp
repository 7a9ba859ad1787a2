// The Tovin synthesizer 2.0's state object, end to end from its simulated instrument to the
// editor frame: which messages pass as they are, which whole, which turn into control changes.

#include "instruments/tovin/state/TovinSynth2.h"
#include "support/StateRig.h"
#include "support/models/SimulatedDumps.h"

using namespace StateObjectRig;

using SimulatedModels::frame;

namespace
{
constexpr int synth2ModelId = 104;
using Synth2StateRig = StateRig<TovinSynth2>;

struct Synth2TypeRow
{
    std::vector<int> bytes; // from the type byte on
    Relayed relayed;
};
} // namespace

TEST (TovinSynth2State, RelaysEachMessageTypeAsItsTableSays)
{
    // clang-format off
    std::vector<Synth2TypeRow> rows {
        { { 0x03, 0x1D, 0, 'N' }, Relayed::forward },
        { { 0x09, 2, 13 }, Relayed::nothing },
        { { 0x0A, 2 }, Relayed::forward },
        { { 0x0A, 16 }, Relayed::nothing },         // no channel
        { { 0x0A }, Relayed::nothing },             // cut short
        { { 0x22, 1, 2 }, Relayed::forward },
        { { 0x08, 2 }, Relayed::forward },
        { { 0x08, 1 }, Relayed::whole },
        { { 0x08 }, Relayed::whole },
        { { 0x02, 1, 2, 3 }, Relayed::nothing },    // a patch dump cut short
        { { 0x04, 1 }, Relayed::nothing },          // flags cut short
        { { 0x05, 1 }, Relayed::whole },
        { { 0x30 }, Relayed::whole },
        { { 0x7D, 3, 4 }, Relayed::whole },
    };
    // clang-format on
    for (const auto type : { 0x0C, 0x0E, 0x16, 0x1A, 0x23, 0x24, 0x25 })
        rows.push_back ({ { type, 9 }, Relayed::forward });

    Synth2StateRig rig (synth2ModelId);
    ASSERT_NE (rig.state, nullptr);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String::toHexString (row.bytes[0]) + " of " + juce::String ((int) row.bytes.size()));
        const auto message = frame (synth2ModelId, row.bytes);
        EXPECT_EQ (rig.deliver (message), expectedRelays (row.relayed, message));
    }

    EXPECT_EQ (rig.state->firmwareVersion, "2.13");
    EXPECT_EQ (rig.handle->midiChannel, 3);
    EXPECT_EQ (rig.state->midiChannel, 3);
    EXPECT_TRUE (rig.handle->stateReported);
}

TEST (TovinSynth2State, PatchDumpBecomesOneControlChangePerValueOnChannelOne)
{
    Synth2StateRig rig (synth2ModelId);
    rig.handle->midiChannel = 9; // patch values go out on channel 1 whatever the instrument's

    const auto relays = rig.deliver (SimulatedDumps::tovinSynth2PatchDump (2, 6, [] (int i) { return 127 - i; }));

    ASSERT_EQ (relays.size(), 71u);
    for (int i = 0; i < 71; ++i)
        EXPECT_EQ (relays[(size_t) i], cc (1, TovinSynth2::patchDumpCcNumbers[(size_t) i], 127 - i)) << i;

    const int spotChecks[][2] = { { 0, 5 }, { 7, 48 }, { 45, 0 }, { 46, 0 }, { 47, 101 }, { 49, 88 }, { 70, 95 } };
    for (const auto& [position, controller] : spotChecks)
        EXPECT_EQ (relays[(size_t) position].bytes[1], controller) << position;

    EXPECT_EQ (rig.state->patchBank, 2);
    EXPECT_EQ (rig.state->patchSlot, 6);
    ASSERT_EQ (rig.state->patchImage.size(), 71);
    EXPECT_EQ (rig.state->patchImage[70], 57);

    // During a preset transfer the dump goes to the editor whole and changes nothing here.
    rig.state->presetTransferActive = true;
    const auto other = SimulatedDumps::tovinSynth2PatchDump (4, 1, [] (int) { return 1; });
    EXPECT_EQ (rig.deliver (other), std::vector { forwardedWhole (other) });
    EXPECT_EQ (rig.state->patchBank, 2);
    EXPECT_EQ (rig.state->patchImage[70], 57);
}

TEST (TovinSynth2State, PatchNameSetsBankAndSlotUnlessNamesAreCollectedOrATransferRuns)
{
    Synth2StateRig rig (synth2ModelId);
    const auto name = SimulatedDumps::tovinSynth2PatchName (3, 5, "Brass");
    EXPECT_EQ (rig.deliver (name), std::vector { forwarded (name) });
    EXPECT_EQ (rig.state->patchName, "Brass");
    EXPECT_EQ (rig.state->patchBank, 3);
    EXPECT_EQ (rig.state->patchSlot, 5);

    const auto other = SimulatedDumps::tovinSynth2PatchName (1, 1, "Pad");
    for (auto flag : { &TovinSynth2::patchNamesRequested, &TovinSynth2::presetTransferActive })
    {
        rig.state->*flag = true;
        EXPECT_EQ (rig.deliver (other), std::vector { forwarded (other) });
        EXPECT_EQ (rig.state->patchName, "Brass");
        EXPECT_EQ (rig.state->patchBank, 3);
        EXPECT_EQ (rig.state->patchSlot, 5);
        rig.state->*flag = false;
    }
}

TEST (TovinSynth2State, ATransferHandedOverByAClosedPageEndsWithItsItemOrItsTimeOut)
{
    Synth2StateRig rig (synth2ModelId);
    const auto owedDump = SimulatedDumps::tovinSynth2PatchDump (1, 1, [] (int) { return 1; });
    const auto brass = SimulatedDumps::tovinSynth2PatchName (3, 5, "Brass");
    const auto pad = SimulatedDumps::tovinSynth2PatchName (2, 2, "Pad");

    // The item owed arrives: its name and dump are the transfer's, what follows the instrument's own.
    rig.state->handOverPresetTransfer (2000);
    EXPECT_EQ (rig.deliver ({ SimulatedDumps::tovinSynth2PatchName (1, 1, "Owed"), owedDump }).back(),
               forwardedWhole (owedDump));
    EXPECT_FALSE (rig.state->presetTransferActive);
    rig.deliver (brass);
    EXPECT_EQ (rig.state->patchName, "Brass");

    // It never comes: the first message after the time-out is the instrument's own.
    rig.state->handOverPresetTransfer (2000);
    rig.rig.clock.advance (2000);
    rig.deliver (pad);
    EXPECT_EQ (rig.state->patchName, "Brass");
    rig.rig.clock.advance (1);
    rig.deliver (pad);
    EXPECT_EQ (rig.state->patchName, "Pad");
    EXPECT_FALSE (rig.state->presetTransferActive);

    // A page that starts a transfer of its own owns the flag: no time-out ends it.
    rig.state->handOverPresetTransfer (2000);
    rig.state->setPresetTransferActive (true);
    rig.rig.clock.advance (5000);
    rig.deliver (brass);
    EXPECT_EQ (rig.state->patchName, "Pad");
    EXPECT_TRUE (rig.state->presetTransferActive);
}

TEST (TovinSynth2State, FlagsBecomeEightNrpnsOnTheInstrumentsChannel)
{
    Synth2StateRig rig (synth2ModelId);
    rig.deliver (frame (synth2ModelId, { 0x0A, 2 })); // channel 3

    const auto relays = rig.deliver (frame (synth2ModelId, { 0x04, 0x05, 0x0A }));
    const int flags[] = { 0, 1, 0, 1, 1, 0, 1, 0 }; // 0x5A, flag 0 in bit 0

    std::vector<Relay> expected;
    for (int i = 0; i < 8; ++i)
        for (const auto& relay : { cc (3, 99, 32), cc (3, 98, 0), cc (3, 38, flags[i]), cc (3, 6, i) })
            expected.push_back (relay);
    EXPECT_EQ (relays, expected);
}

TEST (TovinSynth2State, WithoutAnEditorTheObjectStillFollowsTheInstrument)
{
    Synth2StateRig rig (synth2ModelId);
    rig.handle->setUiListener ({});

    rig.instrument.sendToHost (SimulatedDumps::tovinSynth2PatchDump (7, 3, [] (int) { return 9; }));
    rig.instrument.sendToHost (frame (synth2ModelId, { 0x0A, 11 }));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return rig.handle->midiChannel == 12; }));
    EXPECT_EQ (rig.state->patchBank, 7);
    EXPECT_EQ (rig.state->patchSlot, 3);
    EXPECT_EQ (rig.state->patchImage.size(), 71);
    EXPECT_TRUE (rig.tab.relays.empty());
}
