// The Tovin synthesizer 2.0's state object, end to end from its simulated instrument to the
// editor frame: which messages pass as they are, which whole, which turn into control changes.

#include "core/handle/OwedAnswers.h"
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

    // The dump a preset page asked for, behind its name, goes to the editor whole and changes nothing here.
    OwedAnswers::Asker page (*rig.state->owedAnswers());
    page.ask ({ OwedAnswers::Kind::patch, 4, 1 }, 2000.0);
    const auto other = SimulatedDumps::tovinSynth2PatchDump (4, 1, [] (int) { return 1; });
    rig.deliver (SimulatedDumps::tovinSynth2PatchName (4, 1, "Asked"));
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
    for (const auto namesCollected : { true, false })
    {
        SCOPED_TRACE (namesCollected ? "a bank's names collected" : "the patch asked for by a preset page");
        OwedAnswers::Asker page (*rig.state->owedAnswers());
        page.ask ({ namesCollected ? OwedAnswers::Kind::patchNames : OwedAnswers::Kind::patch, 1, 1 }, 2000.0);

        EXPECT_EQ (rig.deliver (other), std::vector { forwarded (other) });
        EXPECT_EQ (rig.state->patchName, "Brass");
        EXPECT_EQ (rig.state->patchBank, 3);
        EXPECT_EQ (rig.state->patchSlot, 5);
        page.withdrawAll();
    }
}

TEST (TovinSynth2State, WhatAClosedPageWasOwedIsDroppedUntilItComesOrItsTimeOutEnds)
{
    Synth2StateRig rig (synth2ModelId);
    const auto owedDump = SimulatedDumps::tovinSynth2PatchDump (1, 1, [] (int) { return 1; });
    const auto brass = SimulatedDumps::tovinSynth2PatchName (3, 5, "Brass");
    const auto pad = SimulatedDumps::tovinSynth2PatchName (2, 2, "Pad");
    const auto closedPageAsks = [&rig] (OwedAnswers::Question question)
    { OwedAnswers::Asker (*rig.state->owedAnswers()).ask (question, 2000.0); };

    // The item owed arrives: its name and dump reach no one, what follows is the instrument's own.
    closedPageAsks ({ OwedAnswers::Kind::patch, 1, 1 });
    EXPECT_TRUE (rig.deliver ({ SimulatedDumps::tovinSynth2PatchName (1, 1, "Owed"), owedDump }).empty());
    EXPECT_FALSE (rig.state->owedAnswers()->owesAnything());
    EXPECT_TRUE (rig.state->patchImage.isEmpty());
    rig.deliver (brass);
    EXPECT_EQ (rig.state->patchName, "Brass");

    // It never comes: past the time-out the same patch is its late answer for as long again, and
    // after that the instrument's own; another patch is the instrument's own at once.
    closedPageAsks ({ OwedAnswers::Kind::patch, 2, 2 });
    rig.rig.clock.advance (1999);
    rig.deliver (pad);
    EXPECT_EQ (rig.state->patchName, "Brass");
    rig.rig.clock.advance (1);
    rig.deliver (pad);
    EXPECT_EQ (rig.state->patchName, "Brass");
    EXPECT_FALSE (rig.state->owedAnswers()->owesAnything());
    rig.deliver (SimulatedDumps::tovinSynth2PatchName (2, 3, "Lead"));
    EXPECT_EQ (rig.state->patchName, "Lead");
    rig.rig.clock.advance (2000);
    rig.deliver (pad);
    EXPECT_EQ (rig.state->patchName, "Pad");

    // Two pages closed in a row, each owed the same patch, then a reopened page asking for it:
    // the reopened page's question is met first (a closed page's answer may have been lost on its
    // way), the closed pages' by the answers after it, which reach no one.
    closedPageAsks ({ OwedAnswers::Kind::patch, 1, 1 });
    closedPageAsks ({ OwedAnswers::Kind::patch, 1, 1 });
    OwedAnswers::Asker reopened (*rig.state->owedAnswers());
    reopened.ask ({ OwedAnswers::Kind::patch, 1, 1 }, 2000.0);
    const auto owedName = SimulatedDumps::tovinSynth2PatchName (1, 1, "Owed");
    rig.deliver (owedName);
    EXPECT_EQ (rig.deliver (owedDump), std::vector { forwardedWhole (owedDump) });
    EXPECT_TRUE (rig.deliver ({ owedName, owedDump, owedName, owedDump }).empty());
    EXPECT_TRUE (rig.state->patchImage.isEmpty());
    EXPECT_FALSE (rig.state->owedAnswers()->owesAnything());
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

TEST (TovinSynth2State, AnotherInstancesFetchLeavesTheCurrentPatchAlone)
{
    // Two plug-in instances chose one instrument: the first one's librarian fetches a patch.
    Synth2StateRig rig (synth2ModelId);
    auto& other = rig.openAnotherInstance();
    const auto own = SimulatedDumps::tovinSynth2PatchDump (2, 6, [] (int i) { return 127 - i; });
    const auto mine = SimulatedDumps::tovinSynth2PatchName (2, 6, "Mine");
    rig.deliver ({ own, mine });
    other.tab.relays.clear();

    OwedAnswers::Asker page (*rig.state->owedAnswers());
    page.ask ({ OwedAnswers::Kind::patch, 4, 1 }, 2000.0);
    const auto fetched = SimulatedDumps::tovinSynth2PatchDump (4, 1, [] (int) { return 1; });
    const auto fetchedName = SimulatedDumps::tovinSynth2PatchName (4, 1, "Fetched");
    rig.deliver ({ fetchedName, fetched });

    EXPECT_EQ (other.state->patchImage[70], 57);
    EXPECT_EQ (other.state->patchName, "Mine");
    EXPECT_EQ (other.state->patchBank, 2);
    EXPECT_EQ (other.state->patchSlot, 6);
    EXPECT_EQ (std::count (other.tab.relays.begin(), other.tab.relays.end(), forwarded (fetchedName)), 0)
        << "its editor was handed another name";
    EXPECT_EQ (std::count_if (other.tab.relays.begin(), other.tab.relays.end(),
                              [] (const Relay& relay) { return relay.kind == 3; }),
               0);
}

TEST (TovinSynth2State, AnotherInstancesFetchJustAfterThisPagesListOfThatBankLeavesTheCurrentPatchAlone)
{
    Synth2StateRig rig (synth2ModelId);
    const auto mine = SimulatedDumps::tovinSynth2PatchName (2, 6, "Mine");
    rig.deliver ({ SimulatedDumps::tovinSynth2PatchDump (2, 6, [] (int i) { return 127 - i; }), mine });

    OwedAnswers::Asker page (*rig.state->owedAnswers());
    page.ask ({ OwedAnswers::Kind::patchNames, 7 }, 2000.0);
    std::vector<juce::MidiMessage> messages;
    for (int slot = 0; slot < 8; ++slot)
        messages.push_back (SimulatedDumps::tovinSynth2PatchName (7, slot, "L" + juce::String (slot)));
    // The other instance's fetch: the name, then the dump.
    messages.push_back (SimulatedDumps::tovinSynth2PatchName (7, 7, "Other"));
    messages.push_back (SimulatedDumps::tovinSynth2PatchDump (7, 7, [] (int) { return 1; }));
    rig.deliver (messages);

    EXPECT_EQ (rig.state->patchImage[70], 57);
    EXPECT_EQ (rig.state->patchName, "Mine");
    EXPECT_EQ (rig.state->patchBank, 2);
    EXPECT_EQ (rig.state->patchSlot, 6);
}

TEST (TovinSynth2State, WhatAnotherInstanceFetchesLeavesThePicksCurrentWhicheverReadsFirst)
{
    const auto mine = SimulatedDumps::tovinSynth2PatchDump (4, 1, [] (int i) { return 127 - i; });
    const auto fetchedName = SimulatedDumps::tovinSynth2PatchName (4, 3, "Fetched");
    const auto fetchedDump = SimulatedDumps::tovinSynth2PatchDump (4, 3, [] (int) { return 1; });
    for (const auto askerReadsFirst : { true, false })
    {
        SCOPED_TRACE (askerReadsFirst ? "the asker reads first" : "read here first");
        Synth2StateRig rig (synth2ModelId);
        auto& other = rig.openAnotherInstance();
        OwedAnswers::Asker page (*(askerReadsFirst ? other.state : rig.state)->owedAnswers());

        // The musician picks the very slot a fetch awaits, before the instrument answers it.
        page.ask ({ OwedAnswers::Kind::patch, 4, 1 }, 2000.0);
        rig.deliver ({ mine, SimulatedDumps::tovinSynth2PatchName (4, 1, "Mine") });
        rig.deliver ({ SimulatedDumps::tovinSynth2PatchName (4, 1, "Mine"), mine });
        EXPECT_FALSE (page.awaits (OwedAnswers::Kind::patch)) << "the answer met the fetch";

        // The next fetch is answered, and the one after with that answer again (the slot after it
        // asked for): neither is the current patch of either instance.
        page.ask ({ OwedAnswers::Kind::patch, 4, 3 }, 2000.0);
        rig.deliver ({ fetchedName, fetchedDump });
        page.ask ({ OwedAnswers::Kind::patch, 4, 2 }, 2000.0);
        rig.deliver ({ fetchedName, fetchedDump });
        for (const auto* state : { rig.state, other.state })
        {
            EXPECT_EQ (state->patchImage[70], 57);
            EXPECT_EQ (state->patchName, "Mine");
            EXPECT_EQ (state->patchBank, 4);
            EXPECT_EQ (state->patchSlot, 1);
        }

        // Right behind an answer's dump, another name of its slot and another dump: another
        // program's fetch of that slot, changed meanwhile, reads exactly as the musician's pick of
        // the slot between the answer's name and its dump, the answer's dump coming late. The pick
        // is kept: the dump before that name and the name are current.
        page.ask ({ OwedAnswers::Kind::patch, 4, 5 }, 2000.0);
        rig.deliver ({ SimulatedDumps::tovinSynth2PatchName (4, 5, "Fetched"),
                       SimulatedDumps::tovinSynth2PatchDump (4, 5, [] (int) { return 1; }),
                       SimulatedDumps::tovinSynth2PatchName (4, 5, "Changed"),
                       SimulatedDumps::tovinSynth2PatchDump (4, 5, [] (int) { return 2; }) });
        for (const auto* state : { rig.state, other.state })
        {
            EXPECT_EQ (state->patchImage[70], 1);
            EXPECT_EQ (state->patchName, "Changed");
            EXPECT_EQ (state->patchBank, 4);
            EXPECT_EQ (state->patchSlot, 5);
        }
    }
}

TEST (TovinSynth2State, AFetchAnsweredInPartsPastItsWaitLeavesEachInstancesPatchAloneWhicheverReadsFirst)
{
    for (const auto askerReadsFirst : { true, false })
    {
        SCOPED_TRACE (askerReadsFirst ? "the asker reads first" : "read here first");
        Synth2StateRig rig (synth2ModelId);
        auto& other = rig.openAnotherInstance();
        rig.deliver ({ SimulatedDumps::tovinSynth2PatchDump (2, 6, [] (int i) { return 127 - i; }),
                       SimulatedDumps::tovinSynth2PatchName (2, 6, "Mine") });
        OwedAnswers::Asker page (*(askerReadsFirst ? rig.state : other.state)->owedAnswers());
        page.ask ({ OwedAnswers::Kind::patch, 4, 1 }, 1000.0);
        rig.deliver (SimulatedDumps::tovinSynth2PatchName (4, 1, "Fetched"));
        rig.rig.clock.advance (1001.0);
        rig.deliver (SimulatedDumps::tovinSynth2PatchDump (4, 1, [] (int) { return 1; }));

        // Neither the asker, whose answer it stays, nor the other instance takes it for its own.
        for (const auto* state : { rig.state, other.state })
        {
            EXPECT_EQ (state->patchImage[70], 57);
            EXPECT_EQ (state->patchName, "Mine");
            EXPECT_EQ (state->patchBank, 2);
            EXPECT_EQ (state->patchSlot, 6);
        }
    }
}
