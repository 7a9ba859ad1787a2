// The first Tovin synthesizer's state object on the real path: what the instrument sends reaches it
// over the virtual port and the device's bus; what it answers reaches the instrument.

#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "instruments/wendra/state/Wendra.h"
#include "support/StateRig.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

using namespace StateObjectRig;

using namespace SimulatedWendraTovinDumps;
using SimulatedModels::frame;

namespace
{
struct TovinRig : StateRig<TovinSynth>
{
    TovinRig()
        : StateRig<TovinSynth> (TovinSynth::modelId)
    {
        SimulatedModels::acceptCommands (instrument, modelId);
        instrument.acceptSilently ([] (const juce::MidiMessage& m)
                                   { return m.isSysEx() && m.getRawData()[4] == TovinSynth::modelId; });
    }

    /** What the instrument received since the last call, once `count` new messages are in. */
    std::vector<std::vector<int>> takeSent (size_t count)
    {
        pumpMessagesUntil ([&] { return instrument.getReceived().size() >= taken + count; });
        auto all = DeviceProbe::receivedBytes (instrument);
        std::vector<std::vector<int>> fresh (all.begin() + (long) taken, all.end());
        taken = all.size();
        return fresh;
    }

    juce::ValueTree discovery() { return device->getState().getChildWithName ("Discovery"); }

    size_t taken = 0;
};

/** What a bank fetch was told, in order. */
struct RecordedFetch final : TovinSynth::BankFetchListener
{
    void presetFetched (int patch, const juce::String& name) override { fetched.push_back ({ patch, name }); }

    std::vector<std::pair<int, juce::String>> fetched;
};

/** Starts a bank fetch (in `fetcher`, else the rig's instance) and walks it to `patch` with the
    names of the presets before it. */
void fetchUpTo (TovinRig& r, RecordedFetch& fetch, int patch, TovinSynth* fetcher = nullptr)
{
    (fetcher != nullptr ? fetcher : r.state)->startBankTransfer (2, 0, fetch);
    for (int number = 0; number < patch; ++number)
        ASSERT_TRUE (r.play ({ tovinName (number, "N" + std::to_string (number)) }));
}

std::vector<int> values (int count, int seed)
{
    std::vector<int> result;
    for (int i = 0; i < count; ++i)
        result.push_back ((i * 7 + seed) & 0x7F);
    return result;
}
} // namespace

TEST (TovinSynthState, APatchDumpFillsBothImagesAndGivesTheEditorItsControlChanges)
{
    struct Case
    {
        const char* what;
        int valueCount;
        int expectedRelays;
    };
    const Case cases[] = { { "whole dump", 32, 32 }, { "short dump", 5, 5 }, { "values after the 32nd", 40, 32 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TovinRig r;
        const auto patch = values (c.valueCount, 3);
        ASSERT_TRUE (r.play ({ tovinPatchDump (6, patch) }));

        const auto relays = r.takeRelays();
        ASSERT_EQ ((int) relays.size(), c.expectedRelays);
        for (int i = 0; i < c.expectedRelays; ++i)
        {
            EXPECT_EQ (relays[(size_t) i],
                       ccRelay (0xB0, QVT_Tovin_Synth_Patch_Table::patchControllers[(size_t) i], patch[(size_t) i]));
            EXPECT_EQ (r.state->imageA[i], patch[(size_t) i]);
            EXPECT_EQ (r.state->imageB[i], patch[(size_t) i]);
        }
        EXPECT_EQ (r.state->imageA.size(), 32);
        EXPECT_EQ (r.state->patchNumber, 6);
    }

    // A bank fetch keeps the dump it asked for; one it did not ask for is the instrument's own.
    TovinRig r;
    RecordedFetch fetch;
    r.state->startBankTransfer (2, 0, fetch);
    ASSERT_TRUE (r.play ({ tovinPatchDump (0, values (32, 1)) }));
    EXPECT_TRUE (r.takeRelays().empty());
    EXPECT_EQ (r.state->imageA[0], 0);
    EXPECT_EQ (r.state->patchNumber, 0);
    ASSERT_TRUE (r.play ({ tovinPatchDump (6, values (32, 1)) }));
    EXPECT_EQ (r.takeRelays().size(), 32u);
    EXPECT_EQ (r.state->patchNumber, 6);
}

TEST (TovinSynthState, DuringABankTransferWholeDumpsAreKeptByPatchNumberUntilCleared)
{
    // clang-format off
    const struct { const char* what; int number; int valueCount; bool kept; } cases[] = {
        { "slot 0",            0,  32, true },
        { "slot 15",           15, 32, true },
        { "no slot 16",        16, 32, false },
        { "a short dump",      3,  31, false },
        { "values after 32",   4,  40, true },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        TovinRig r;
        RecordedFetch fetch;
        fetchUpTo (r, fetch, c.number);
        r.takeRelays();
        const auto patch = values (c.valueCount, c.number);
        ASSERT_TRUE (r.play ({ tovinPatchDump (c.number, patch) })) << c.what;
        const auto& kept = r.state->getTransferDump (c.number);
        EXPECT_EQ (kept.size(), c.kept ? 32 : 0) << c.what;
        if (c.kept)
        {
            EXPECT_EQ (std::vector<int> (kept.begin(), kept.end()),
                       std::vector<int> (patch.begin(), patch.begin() + 32))
                << c.what;
        }
        if (c.number < 16)
            EXPECT_TRUE (r.takeRelays().empty()) << c.what << ": the editor hears nothing of the dumps";
    }

    TovinRig r;
    RecordedFetch fetch;
    fetchUpTo (r, fetch, 0);
    ASSERT_TRUE (r.play ({ tovinPatchDump (0, values (32, 0)) }));
    r.state->clearTransferDumps();
    EXPECT_TRUE (r.state->getTransferDump (0).isEmpty());
    r.state->endBankTransfer();
    ASSERT_TRUE (r.play ({ tovinPatchDump (2, values (32, 9)) }));
    EXPECT_TRUE (r.state->getTransferDump (2).isEmpty()) << "outside a transfer a dump is the current patch";
}

TEST (TovinSynthState, NameRepliesNameTheCurrentPatchOrWalkATransfer)
{
    TovinRig r;
    r.state->patchNumber = 4;

    const auto other = tovinName (3, "Other");
    const auto current = tovinName (4, "Pad");
    ASSERT_TRUE (r.play ({ other, current }));
    EXPECT_EQ (r.takeRelays(), (std::vector<Relay> { sysExRelay (other, other.getRawDataSize() - 2),
                                                     sysExRelay (current, current.getRawDataSize() - 2) }));
    EXPECT_EQ (r.state->patchName, "Pad");

    // A bank transfer: each name asks for the next patch, the sixteenth ends it; the names go to
    // the fetch, not to the editor as the current patch's.
    RecordedFetch fetch;
    r.state->startBankTransfer (2, 0, fetch);
    r.handle->midiChannel = 3;
    std::vector<juce::MidiMessage> names;
    for (int number = 0; number < 16; ++number)
        names.push_back (tovinName (number, "N" + std::to_string (number)));
    ASSERT_TRUE (r.play (names));
    EXPECT_TRUE (r.takeRelays().empty());
    ASSERT_EQ (fetch.fetched.size(), 16u);
    EXPECT_EQ (fetch.fetched[15], (std::pair<int, juce::String> { 15, "N15" }));

    std::vector<std::vector<int>> programChanges;
    for (int number = 1; number <= 15; ++number)
        programChanges.push_back ({ 0xC2, number });
    EXPECT_EQ (r.takeSent (15), programChanges);
    EXPECT_EQ (r.handle->presetTransfer.source, -1);
    EXPECT_EQ (r.handle->presetTransfer.bank, -1);
    EXPECT_EQ (r.state->patchName, "Pad");
}

TEST (TovinSynthState, ABankFetchLeavesTheNamesOfAListAnotherInstanceAskedToThatList)
{
    // Two instances on the instrument: one fetches the bank, the other asks for the list of names
    // as the fetch asks its second preset, and the instrument answers the list first.
    for (const auto fetcherReadsFirst : { true, false })
    {
        SCOPED_TRACE (fetcherReadsFirst ? "the fetcher reads first" : "the list's asker reads first");
        TovinRig r;
        auto& other = r.openAnotherInstance();
        auto* fetcher = fetcherReadsFirst ? r.state : other.state;
        auto* lister = fetcherReadsFirst ? other.state : r.state;
        RecordedFetch fetch;
        fetcher->startBankTransfer (2, 0, fetch);
        ASSERT_TRUE (r.play ({ tovinPatchDump (0, values (32, 0)), tovinName (0, "P0") }));

        OwedAnswers::Asker list (*lister->owedAnswers());
        list.askInOrder ({ OwedAnswers::Kind::patchNames, OwedAnswers::any, 0 }, 15, 2000.0);
        std::vector<juce::MidiMessage> answers;
        for (int number = 0; number < 16; ++number)
            answers.push_back (tovinName (number, "N" + std::to_string (number)));
        answers.push_back (tovinPatchDump (1, values (32, 1)));
        answers.push_back (tovinName (1, "P1"));
        ASSERT_TRUE (r.play (answers));

        EXPECT_EQ (fetch.fetched, (std::vector<std::pair<int, juce::String>> { { 0, "P0" }, { 1, "P1" } }));
        const auto& kept = fetcher->getTransferDump (1);
        EXPECT_EQ (std::vector<int> (kept.begin(), kept.end()), values (32, 1))
            << "the fetch lost the second preset's values";
        EXPECT_FALSE (list.awaits (OwedAnswers::Kind::patchNames)) << "the list missed names";
    }
}

TEST (TovinSynthState, TheNamesOfAListAnotherInstanceAskedAreThatListsHereTooAndPickNothing)
{
    // Two instances on the instrument, neither fetching: one asks for the list of names, and the
    // instrument answers it. The other hands each name to its editor as a name of a list (its row
    // is named) rather than as the preset the musician picked, whichever instance reads first.
    for (const auto listerReadsFirst : { true, false })
    {
        SCOPED_TRACE (listerReadsFirst ? "the list's asker reads first" : "the list's asker reads second");
        TovinRig r;
        auto& other = r.openAnotherInstance();
        OwedAnswers::Asker list (*(listerReadsFirst ? r.state : other.state)->owedAnswers());
        list.askInOrder ({ OwedAnswers::Kind::patchNames, OwedAnswers::any, 0 }, 15, 2000.0);
        std::vector<juce::MidiMessage> names;
        std::vector<Relay> asListNames;
        for (int number = 0; number < 16; ++number)
        {
            names.push_back (tovinName (number, "N" + std::to_string (number)));
            asListNames.push_back (sysExRelay (names.back(), TovinSynth::nameListSource));
        }
        const auto relaysHere = r.deliver (names);
        EXPECT_EQ (listerReadsFirst ? other.tab.relays : relaysHere, asListNames);
        EXPECT_FALSE (list.awaits (OwedAnswers::Kind::patchNames)) << "the list missed names";
    }
}

TEST (TovinSynthState, AnAnswerOwedToAnEarlierAskerOfTheSamePresetFillsNoSlotOfTheFetch)
{
    // The fetch asks for preset 3 after other askers did; the instrument answers in that order,
    // the earlier answers with the values preset 3 held before it was stored again. Each earlier
    // question counts, however many another instance has.
    enum class Earlier
    {
        anotherInstancesFetch,
        aClosedPagesFetch,
        aPickHere, // a page's own program change (its selection put back)
        anotherInstancesPick,
    };
    const struct
    {
        const char* name;
        std::vector<Earlier> earlier;
    } cases[] = {
        { "another instance's fetch", { Earlier::anotherInstancesFetch } },
        { "a closed page's fetch", { Earlier::aClosedPagesFetch } },
        { "a pick here", { Earlier::aPickHere } },
        { "another instance's pick", { Earlier::anotherInstancesPick } },
        { "another instance's fetch and its pick", { Earlier::anotherInstancesFetch, Earlier::anotherInstancesPick } },
        { "another instance's fetch and pick, then a closed page's fetch",
          { Earlier::anotherInstancesFetch, Earlier::anotherInstancesPick, Earlier::aClosedPagesFetch } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TovinRig r;
        TovinSynth* other = nullptr;
        const auto elsewhere = [&] { return other != nullptr ? other : (other = r.openAnotherInstance().state); };
        RecordedFetch theirs, closed, fetch;
        for (const auto earlier : c.earlier)
        {
            if (earlier == Earlier::aPickHere || earlier == Earlier::anotherInstancesPick)
            {
                (earlier == Earlier::aPickHere ? r.state : elsewhere())->pickAsked (3);
                continue;
            }
            auto* fetcher = earlier == Earlier::anotherInstancesFetch ? elsewhere() : r.state;
            fetchUpTo (r, earlier == Earlier::anotherInstancesFetch ? theirs : closed, 3, fetcher);
            if (earlier == Earlier::aClosedPagesFetch)
                r.state->endBankTransfer();
        }
        fetchUpTo (r, fetch, 3);
        std::vector<juce::MidiMessage> answers;
        for (size_t i = 0; i < c.earlier.size(); ++i)
        {
            answers.push_back (tovinPatchDump (3, values (32, 30 + (int) i)));
            answers.push_back (tovinName (3, "OLD" + std::to_string (i)));
        }
        answers.push_back (tovinPatchDump (3, values (32, 60)));
        answers.push_back (tovinName (3, "NEW"));
        ASSERT_TRUE (r.play (answers));

        ASSERT_EQ (fetch.fetched.size(), 4u);
        EXPECT_EQ (fetch.fetched.back(), (std::pair<int, juce::String> { 3, "NEW" }));
        const auto& kept = r.state->getTransferDump (3);
        EXPECT_EQ (std::vector<int> (kept.begin(), kept.end()), values (32, 60))
            << "the fetch kept the values of an answer owed before its own";
        if (c.earlier.front() == Earlier::anotherInstancesFetch)
        {
            const auto& theirKept = other->getTransferDump (3);
            EXPECT_EQ (std::vector<int> (theirKept.begin(), theirKept.end()), values (32, 30));
        }
    }
}

TEST (TovinSynthState, TheNameOfAnAnswerWhoseDumpAGivenUpFetchTookFillsNoSlotOfTheNextFetch)
{
    // A fetch took the first preset's dump, its name still to come, and was given up: the page
    // began the fetch again, or closed and a new page fetched. The instrument answers the first
    // question's name before the new fetch's answer.
    for (const auto closed : { false, true })
    {
        SCOPED_TRACE (closed ? "its page closed, a new fetch begun" : "the fetch begun again");
        TovinRig r;
        RecordedFetch givenUp, fetch;
        r.state->startBankTransfer (2, 0, givenUp);
        ASSERT_TRUE (r.play ({ tovinPatchDump (0, values (32, 30)) }));
        if (closed)
            r.state->endBankTransfer();
        r.state->startBankTransfer (2, 0, fetch);
        ASSERT_TRUE (r.play ({ tovinName (0, "OLD"), tovinPatchDump (0, values (32, 60)), tovinName (0, "NEW") }));

        EXPECT_TRUE (givenUp.fetched.empty());
        EXPECT_EQ (fetch.fetched, (std::vector<std::pair<int, juce::String>> { { 0, "NEW" } }));
        const auto& kept = r.state->getTransferDump (0);
        EXPECT_EQ (std::vector<int> (kept.begin(), kept.end()), values (32, 60))
            << "the fetch took the given-up answer's name as its own, its dump lost";
    }
}

TEST (TovinSynthState, TheNameOfAnAnswerOwedToAnEarlierAskerIsNoListsFirstName)
{
    // A closed page's fetch asked for the first preset; the fetch asks for it again while a page
    // awaits the list of names. The instrument answers the closed page, then the list, then the fetch.
    TovinRig r;
    RecordedFetch closed, fetch;
    r.state->startBankTransfer (2, 0, closed);
    r.state->endBankTransfer();
    r.state->startBankTransfer (2, 0, fetch);
    OwedAnswers::Asker list (*r.state->owedAnswers());
    list.askInOrder ({ OwedAnswers::Kind::patchNames, OwedAnswers::any, 0 }, 15, 2000.0);
    std::vector<juce::MidiMessage> answers { tovinPatchDump (0, values (32, 30)), tovinName (0, "OLD") };
    for (int number = 0; number < 16; ++number)
        answers.push_back (tovinName (number, "N" + std::to_string (number)));
    answers.push_back (tovinPatchDump (0, values (32, 60)));
    answers.push_back (tovinName (0, "NEW"));
    ASSERT_TRUE (r.play (answers));

    EXPECT_EQ (fetch.fetched, (std::vector<std::pair<int, juce::String>> { { 0, "NEW" } }));
    const auto& kept = r.state->getTransferDump (0);
    EXPECT_EQ (std::vector<int> (kept.begin(), kept.end()), values (32, 60));
    EXPECT_FALSE (list.awaits (OwedAnswers::Kind::patchNames)) << "the list missed names";
    EXPECT_EQ (r.state->patchName, "OLD");
}

TEST (TovinSynthState, ALoneNameIsTheFetchsOnlyUntilALaterPicksAnswerShowsItsQuestionWasLetGo)
{
    // The fetch's first program change met no answer; the page picks preset 1 after or before it.
    // The instrument answers in order: once the later pick's answer is in, it let the fetch's
    // question go, and a lone name of the first preset (another's list, its copy) is not the
    // fetch's with its dump lost. A pick asked before the fetch tells nothing of it.
    for (const auto pickAfterTheFetch : { true, false })
    {
        SCOPED_TRACE (pickAfterTheFetch ? "the pick asked after the fetch" : "the pick asked before the fetch");
        TovinRig r;
        RecordedFetch fetch;
        if (!pickAfterTheFetch)
            r.state->pickAsked (1);
        r.state->startBankTransfer (2, 0, fetch);
        if (pickAfterTheFetch)
            r.state->pickAsked (1);
        std::vector<juce::MidiMessage> answers { tovinPatchDump (1, values (32, 10)), tovinName (1, "PICKED") };
        for (int number = 0; number < 16; ++number)
            answers.push_back (tovinName (number, "N" + std::to_string (number)));
        ASSERT_TRUE (r.play (answers));

        if (pickAfterTheFetch)
            EXPECT_TRUE (fetch.fetched.empty()) << "the fetch took names the instrument never sent it";
        else
            EXPECT_EQ (fetch.fetched.size(), 16u);
        EXPECT_EQ (r.state->patchNumber, 1);
    }
}

TEST (TovinSynthState, APicksAnswerIsTheCurrentPresetWhateverQuestionOfItEndedUnansweredBefore)
{
    // A fetch's question of preset 0 went unanswered and its page closed; a page picks preset 0
    // (here or in another instance). The instrument answers the pick: it now plays preset 0, and
    // were this the first question's late answer, the pick's own would come after it.
    for (const auto pickHere : { true, false })
    {
        SCOPED_TRACE (pickHere ? "the pick asked here" : "the pick asked in another instance");
        TovinRig r;
        RecordedFetch closed;
        r.state->startBankTransfer (2, 0, closed);
        r.state->endBankTransfer();
        r.rig.clock.advance (TovinSynth::fetchAnswerTimeoutMs + 1);
        auto* other = r.openAnotherInstance().state;
        (pickHere ? r.state : other)->pickAsked (0);
        ASSERT_TRUE (r.play ({ tovinPatchDump (0, values (32, 60)), tovinName (0, "PICKED") }));

        for (auto* each : { r.state, other })
        {
            EXPECT_EQ (each->patchNumber, 0);
            EXPECT_EQ (each->patchName, "PICKED");
            EXPECT_EQ (std::vector<int> (each->imageA.begin(), each->imageA.end()), values (32, 60));
        }
    }
}

TEST (TovinSynthState, APresetsNameGoesWithItsDumpWhateverReportsComeBetween)
{
    // A closed page's store still awaits its echo, which takes a lone name.
    TovinRig r;
    OwedAnswers::Asker (*r.state->owedAnswers()).awaitAcknowledgement ({ OwedAnswers::Kind::storedName }, 2000.0);

    ASSERT_TRUE (r.play ({ tovinPatchDump (4, values (32, 3)), frame (100, { 0x09, 1, 4 }), frame (100, { 0x0A, 2 }),
                           tovinName (4, "Picked") }));
    EXPECT_EQ (r.state->patchNumber, 4);
    EXPECT_EQ (r.state->patchName, "Picked");
    EXPECT_TRUE (r.state->owedAnswers()->owes (OwedAnswers::Kind::storedName)) << "the echo is still owed";
}

TEST (TovinSynthState, OtherMessagesByType)
{
    TovinRig r;
    r.state->patchNumber = 9;

    const auto report = frame (100, { 0x04, 0x33 });
    ASSERT_TRUE (r.play ({ report }));
    EXPECT_EQ (r.takeRelays(), std::vector<Relay> { sysExRelay (report, report.getRawDataSize()) });
    EXPECT_EQ (r.state->lastType4Value, 0x33);
    EXPECT_EQ (r.takeSent (1), (std::vector<std::vector<int>> { { 0xF0, 0x00, 0x51, 0x56, 0x64, 0x07, 9, 0xF7 } }));

    const auto report08 = frame (100, { 0x08, 1 });
    const auto channel = frame (100, { 0x0A, 5 });
    ASSERT_TRUE (r.play ({ report08, frame (100, { 0x09, 1, 2 }), channel, frame (100, { 0x0A, 0 }),
                           frame (100, { 0x0A }), frame (100, { 0x09, 3 }), frame (100, { 0x7C, 1 }) }));
    EXPECT_EQ (r.takeRelays(), (std::vector<Relay> { sysExRelay (report08, report08.getRawDataSize() - 2),
                                                     sysExRelay (channel, channel.getRawDataSize() - 2) }));
    EXPECT_EQ (r.state->firmwareVersion, "1.2");
    EXPECT_EQ (r.handle->midiChannel, 5);
}

TEST (TovinSynthState, ThePolyMasterHandsItsPatchToTheChain)
{
    TovinRig r;
    const auto patch = values (32, 9);
    ASSERT_TRUE (r.play ({ tovinPatchDump (1, patch) }));
    r.takeRelays();

    auto* chain = TovinPolySynth::getInstance();
    ASSERT_NE (chain, nullptr);

    // Outside chain mode, and for any other value, nothing is sent.
    r.discovery().setProperty ("Stable", "False", nullptr);
    r.discovery().setProperty ("LegacyPolyMaster", "False", nullptr);
    EXPECT_FALSE (chain->isPolyMode());

    r.discovery().setProperty ("LegacyPolyMaster", "True", nullptr);
    EXPECT_TRUE (chain->isPolyMode());
    EXPECT_EQ (chain->getChainPatch(), r.state->imageA);

    const auto sent = r.takeSent (33);
    ASSERT_EQ (sent.size(), 33u);
    EXPECT_EQ (sent[0], (std::vector<int> { 0xF0, 0x00, 0x51, 0x56, 0x64, 0x0A, 1, 0xF7 }));
    for (size_t j = 0; j < 32; ++j)
        EXPECT_EQ (sent[j + 1],
                   (std::vector<int> { 0xB0, QVT_Tovin_Synth_Patch_Table::patchControllers[j], patch[j] }));

    // In chain mode a name reply reaches neither the name nor the editor, and a channel report
    // moves the whole chain.
    ASSERT_TRUE (r.play ({ tovinName (1, "Chained"), frame (100, { 0x0A, 7 }) }));
    EXPECT_EQ (r.state->patchName, "Patch 0");
    EXPECT_EQ (r.takeRelays().size(), 1u); // the channel report alone
    EXPECT_EQ (chain->getChainMidiChannel(), 7);
    chain->setChainMode (false);
}

TEST (TovinSynthState, TheLastUnitTakesTheChainWithIt)
{
    {
        TovinRig first;
        ASSERT_NE (TovinPolySynth::getInstance(), nullptr);
        TovinPolySynth::getInstance()->setChainMode (true);
        {
            TovinRig second;
            EXPECT_EQ (TovinPolySynth::getInstance()->getNumUnits(), 2);
        }
        EXPECT_EQ (TovinPolySynth::getInstance()->getNumUnits(), 1);
    }
    EXPECT_EQ (TovinPolySynth::getInstance(), nullptr);
    EXPECT_EQ (MidiDevicePolyChain::get(), nullptr);

    TovinRig later;
    ASSERT_NE (TovinPolySynth::getInstance(), nullptr);
    EXPECT_FALSE (TovinPolySynth::getInstance()->isPolyMode());
}
