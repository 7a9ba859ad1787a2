// The Wendra's state object on the real path: the simulated instrument sends over the virtual port,
// the legacy device accepts the message and its bus carries it to the handle and the state object,
// and a recording editor frame shows what reaches the editor, byte for byte.

#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/wendra/state/Wendra.h"
#include "support/StateRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

using namespace StateObjectRig;

using namespace SimulatedWendraTovinDumps;
using SimulatedModels::frame;

namespace
{
struct WendraRig : StateRig<Wendra>
{
    WendraRig()
        : StateRig<Wendra> (Wendra::modelId)
    {
        SimulatedModels::acceptCommands (instrument, modelId);
    }
};

std::vector<int> patchValues()
{
    std::vector<int> values;
    for (int k = 0; k < Wendra::patchDataSize; ++k)
        values.push_back ((k * 5 + 3) & 0x7F);
    return values;
}

/** The Wendra's and the synth 2.0's patch messages, whose exchange one rule reads: each patch
    dump holds `value` throughout. */
struct WendraPatches
{
    using Rig = WendraRig;
    static constexpr const char* family = "Wendra";
    static juce::MidiMessage dump (int bank, int slot, int value)
    {
        return wendraPatchDump (bank, slot, std::vector<int> (Wendra::patchDataSize, value));
    }
    static juce::MidiMessage name (int bank, int slot, const std::string& text)
    {
        return wendraName (0x03, bank, slot, text);
    }
};

struct Synth2Patches
{
    struct Rig : StateRig<TovinSynth2>
    {
        Rig()
            : StateRig<TovinSynth2> (104)
        {
        }
    };
    static constexpr const char* family = "synth 2.0";
    static juce::MidiMessage dump (int bank, int slot, int value)
    {
        return SimulatedDumps::tovinSynth2PatchDump (bank, slot, [value] (int) { return value; });
    }
    static juce::MidiMessage name (int bank, int slot, const std::string& text)
    {
        return SimulatedDumps::tovinSynth2PatchName (bank, slot, text);
    }
};

/** Where the fetch of 0-6 asks, beside the fetch of 0-7 whose rest comes late. */
enum class SecondFetch
{
    besideTheRestsInTheOther, // the first instance asks 0-7, the other 0-6
    besideTheRestsInTheFirst, // the other instance asks 0-7, the first 0-6
    whereTheRestsEnded,       // the first instance asks 0-6 once its fetch of 0-7 ended unanswered
};

/** A fetch of 0-7 has read its name ("Stored") and its dump comes late, behind the musician's pick
    of 0-6, while a fetch of 0-6 awaits its answer (`second`). The late rest is followed by
    `nameAfterRest` of 0-7 and another dump of 0-7. Both instances end on `expected` (place, name,
    value). */
template <typename Patches>
void aNameOfTheFetchedSlotBehindItsLateRest (SecondFetch second, const std::string& nameAfterRest,
                                             std::tuple<int, int, std::string, int> expected)
{
    const char* whereAsked[] = { "0-7 asked by the first instance, 0-6 by the other",
                                 "0-7 asked by the other, 0-6 by the first", "0-6 asked where 0-7 ended unanswered" };
    SCOPED_TRACE (std::string (Patches::family) + ", " + whereAsked[(int) second]);
    typename Patches::Rig r;
    auto& other = r.openAnotherInstance();
    auto* restOwedIn = second == SecondFetch::besideTheRestsInTheFirst ? other.state : r.state;
    auto* answerAwaitedIn = second == SecondFetch::besideTheRestsInTheOther   ? other.state
                            : second == SecondFetch::besideTheRestsInTheFirst ? r.state
                                                                              : restOwedIn;
    OwedAnswers::Asker restsPage (*restOwedIn->owedAnswers()), awaitingPage (*answerAwaitedIn->owedAnswers());

    restsPage.ask ({ OwedAnswers::Kind::patch, 0, 7 }, 1000.0);
    ASSERT_TRUE (r.play ({ Patches::name (0, 7, "Stored") }));
    if (second == SecondFetch::whereTheRestsEnded)
        r.rig.clock.advance (1001.0);
    awaitingPage.ask ({ OwedAnswers::Kind::patch, 0, 6 }, 2000.0);
    ASSERT_TRUE (r.play ({ Patches::dump (0, 6, 26), Patches::name (0, 6, "Own") }));
    ASSERT_TRUE (r.play ({ Patches::dump (0, 7, 21), Patches::name (0, 7, nameAfterRest), Patches::dump (0, 7, 21) }));

    const auto [bank, slot, name, value] = expected;
    for (const auto* state : { r.state, other.state })
    {
        SCOPED_TRACE (state == restOwedIn ? "where the rest was owed" : "the other instance");
        EXPECT_EQ (std::make_pair (state->patchBank, state->patchSlot), std::make_pair (bank, slot));
        EXPECT_EQ (state->patchName, juce::String (name));
        EXPECT_EQ ((int) state->patchImage[0], value);
    }
}
} // namespace

TEST (WendraState, EachMessageTypeIsForwardedDroppedOrStored)
{
    struct Case
    {
        const char* what;
        std::vector<int> bytes; // from the type byte on
        bool forwarded;
        std::function<void (const WendraRig&)> check;
    };

    const auto nothingElse = [] (const WendraRig&) {};
    std::vector<Case> cases;
    for (int type : { 0x0C, 0x0E, 0x16, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x29, 0x2B, 0x2C, 0x2D })
        cases.push_back ({ "report for the editor", { type, 0x11, 0x22 }, true, nothingElse });

    // clang-format off
    const std::vector<Case> rows = {
        { "acknowledgement 0x08 with 2", { 0x08, 2 }, true, nothingElse },
        { "acknowledgement 0x13 with 2", { 0x13, 2 }, true, nothingElse },
        { "acknowledgement with 1", { 0x08, 1 }, false, nothingElse },
        { "acknowledgement without its byte", { 0x13 }, false, nothingElse },
        { "unnamed types", { 0x05, 1, 2 }, false, nothingElse },
        { "firmware request", { 0x7C, 1 }, false, nothingElse },
        { "error report", { 0x7D, 1 }, false, nothingElse },
        { "report 0x19 with 0", { 0x19, 0 }, false, [] (auto& r) { EXPECT_EQ (r.state->type19Flag, 0); } },
        { "report 0x19 with 1", { 0x19, 1 }, true, [] (auto& r) { EXPECT_EQ (r.state->type19Flag, 1); } },
        { "state report", { 0x1A }, true, [] (auto& r) { EXPECT_TRUE (r.handle->stateReported); } },
        { "MIDI channel", { 0x0A, 4 }, true, [] (auto& r) {
              EXPECT_EQ (r.handle->midiChannel, 5);
              EXPECT_EQ (r.state->midiChannel, 5); } },
        { "MIDI channel out of range", { 0x0A, 0x20 }, false, [] (auto& r) { EXPECT_EQ (r.state->midiChannel, 5); } },
        { "MPE on", { 0x27, 1 }, true, [] (auto& r) {
              EXPECT_EQ (r.state->mpeEnabled, 1);
              EXPECT_TRUE (r.handle->mpeEnabled); } },
        { "MPE master channel", { 0x28, 5 }, true, [] (auto& r) {
              EXPECT_EQ (r.state->mpeMasterChannel, 16);
              EXPECT_EQ (r.handle->mpeMasterChannel, 16); } },
        { "MPE master channel 1", { 0x28, 0 }, true, [] (auto& r) { EXPECT_EQ (r.handle->mpeMasterChannel, 1); } },
        { "MPE channels", { 0x2A, 7 }, true, [] (auto& r) {
              EXPECT_EQ (r.state->mpeChannelCount, 7);
              EXPECT_EQ (r.handle->mpeChannels, 7); } },
        { "MPE channels without the count", { 0x2A }, false, [] (auto& r) { EXPECT_EQ (r.state->mpeChannelCount, 7); } },
        { "firmware version", { 0x09, 1, 12 }, false, [] (auto& r) { EXPECT_EQ (r.state->firmwareVersion, "1.12"); } },
        { "firmware version without minor", { 0x09, 2 }, false, [] (auto& r) { EXPECT_EQ (r.state->firmwareVersion, "1.12"); } },
    };
    // clang-format on
    cases.insert (cases.end(), rows.begin(), rows.end());

    WendraRig r;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what + juce::String::toHexString (c.bytes.front()).toStdString());
        const auto message = frame (Wendra::modelId, c.bytes);
        ASSERT_TRUE (r.play ({ message }));

        const auto expected = c.forwarded ? std::vector<Relay> { sysExRelay (message, message.getRawDataSize() - 2) }
                                          : std::vector<Relay> {};
        EXPECT_EQ (r.takeRelays(), expected);
        c.check (r);
    }
}

TEST (WendraState, APatchDumpBecomesEightyOneControlChangesOrPassesWholeDuringATransfer)
{
    WendraRig r;
    const auto dump = wendraPatchDump (2, 5, patchValues());
    ASSERT_EQ (dump.getRawDataSize(), 90);

    ASSERT_TRUE (r.play ({ dump }));
    const auto relays = r.takeRelays();
    ASSERT_EQ (relays.size(), 81u);
    for (int k = 0; k < Wendra::patchDataSize; ++k)
        EXPECT_EQ (relays[(size_t) k],
                   ccRelay (0xB0, Wendra::patchControllers()[(size_t) k] & 0x7F, patchValues()[(size_t) k]))
            << k;
    EXPECT_EQ (relays[11].bytes[1], 127);
    EXPECT_EQ (relays[57].bytes[1], 101); // the first modulation slot's source
    EXPECT_EQ (r.state->patchBank, 2);
    EXPECT_EQ (r.state->patchSlot, 5);
    ASSERT_EQ (r.state->patchImage.size(), 81);
    EXPECT_EQ (r.state->patchImage[80], patchValues()[80]);

    // The dump a preset page asked for, behind its name, reaches the editor whole and changes nothing.
    OwedAnswers::Asker page (*r.state->owedAnswers());
    page.ask ({ OwedAnswers::Kind::patch, 3, 9 }, 2000.0);
    const auto other = wendraPatchDump (3, 9, std::vector<int> (81, 1));
    ASSERT_TRUE (r.play ({ wendraName (0x03, 3, 9, "Asked") }));
    r.takeRelays();
    ASSERT_TRUE (r.play ({ other }));
    EXPECT_EQ (r.takeRelays(), std::vector<Relay> { sysExRelay (other, 90) });
    EXPECT_EQ (r.state->patchBank, 2);
    EXPECT_EQ (r.state->patchImage[0], patchValues()[0]);

    // One value short or one too many: not a dump.
    ASSERT_TRUE (r.play (
        { wendraPatchDump (1, 1, std::vector<int> (80, 9)), wendraPatchDump (1, 1, std::vector<int> (82, 9)) }));
    EXPECT_TRUE (r.takeRelays().empty());
    EXPECT_EQ (r.state->patchBank, 2);
}

TEST (WendraState, NameRepliesSetTheCurrentPatchOrSequenceUnlessABankIsBeingCollectedOrATransferRuns)
{
    struct Case
    {
        int type;
        OwedAnswers::Kind list;
        juce::String Wendra::*name;
        int Wendra::*bank;
        int Wendra::*slot;
    };
    const Case cases[] = {
        { 0x03, OwedAnswers::Kind::patchNames, &Wendra::patchName, &Wendra::patchBank, &Wendra::patchSlot },
        { 0x11, OwedAnswers::Kind::sequenceNames, &Wendra::sequenceName, &Wendra::sequenceBank, &Wendra::sequenceSlot },
    };

    WendraRig r;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        std::string text = "Bass";
        text += '\0';
        text += "junk";
        const auto reply = wendraName (c.type, 3, 10, text);
        ASSERT_TRUE (r.play ({ reply }));
        EXPECT_EQ (r.takeRelays(), std::vector<Relay> { sysExRelay (reply, reply.getRawDataSize() - 2) });
        EXPECT_EQ (r.state->*c.name, "Bass");
        EXPECT_EQ (r.state->*c.bank, 3);
        EXPECT_EQ (r.state->*c.slot, 10);

        OwedAnswers::Asker page (*r.state->owedAnswers());
        page.ask ({ c.list, 1 }, 2000.0);
        const auto listed = wendraName (c.type, 1, 4, "Lead");
        ASSERT_TRUE (r.play ({ listed }));
        EXPECT_EQ (r.takeRelays().size(), 1u);
        EXPECT_EQ (r.state->*c.name, "Bass");
        EXPECT_EQ (r.state->*c.slot, 10);
        page.withdrawAll();

        // The name of an item a preset page asked for is passed on and leaves the current item alone.
        page.ask ({ c.type == 0x03 ? OwedAnswers::Kind::patch : OwedAnswers::Kind::sequence, 6, 2 }, 2000.0);
        const auto transferred = wendraName (c.type, 6, 2, "Moved");
        ASSERT_TRUE (r.play ({ transferred }));
        EXPECT_EQ (r.takeRelays().size(), 1u);
        EXPECT_EQ (r.state->*c.name, "Bass");
        EXPECT_EQ (r.state->*c.bank, 3);
        EXPECT_EQ (r.state->*c.slot, 10);
        page.withdrawAll();
    }
}

TEST (WendraState, TheFlagReportBecomesEightMuteGroupsOnTheDevicesChannel)
{
    WendraRig r;
    r.handle->midiChannel = 3;
    ASSERT_TRUE (r.play ({ frame (Wendra::modelId, { 0x04, 0x05, 0x03 }) }));

    std::vector<Relay> expected;
    const int bits[] = { 1, 1, 0, 0, 1, 0, 1, 0 }; // f = 0x53
    for (int t = 0; t < 8; ++t)
        for (auto [cc, value] : { std::pair { 99, 32 }, { 98, 0 }, { 38, bits[t] }, { 6, t } })
            expected.push_back (ccRelay (0xB2, cc, value));
    EXPECT_EQ (r.takeRelays(), expected);

    ASSERT_TRUE (r.play ({ frame (Wendra::modelId, { 0x04, 0x05 }) })); // byte 7 missing
    EXPECT_TRUE (r.takeRelays().empty());
}

TEST (WendraState, MessagesOfOtherMakersOrWithHighBytesInsideChangeNothing)
{
    WendraRig r;
    const juce::uint8 foreign[] = { 0xF0, 0x00, 0x20, 0x33, 0x78, 0x09, 0x03, 0x04, 0xF7 };
    const juce::uint8 highByte[] = { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x09, 0x83, 0x04, 0xF7 };
    const juce::uint8 noEnd[] = { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x09, 0x03, 0x04, 0x05 };

    for (const auto* bytes : { foreign, highByte, noEnd })
        r.state->handleSysEx (juce::MidiMessage (bytes, 9));
    r.state->handleSysEx (juce::MidiMessage (foreign, 5));

    EXPECT_EQ (r.state->firmwareVersion, "1.0");
    EXPECT_TRUE (r.takeRelays().empty());
}

TEST (WendraState, ASequenceDumpDecodesOnceAndTellsTheEditorWhenComplete)
{
    WendraRig r;
    const auto notes = patternBytes (wendraNotesSize, 1);
    auto settings = patternBytes (wendraSettingsSize, 2);
    settings[268] = 0x60; // 8 bars
    const auto messages = wendraSequenceDump (notes, settings, 200);
    ASSERT_EQ (messages.size(), 9u + 2u); // 1760 and 312 packed bytes

    // Everything but the last settings message: the notes are decoded, the editor hears nothing.
    ASSERT_TRUE (r.play ({ messages.begin(), messages.end() - 1 }));
    EXPECT_TRUE (r.takeRelays().empty());
    EXPECT_EQ (r.state->sequenceNotes, juce::Array<juce::uint8> (notes.data(), (int) notes.size()));
    EXPECT_TRUE (r.state->sequenceSettings.isEmpty());

    ASSERT_TRUE (r.play ({ messages.back() }));
    // The notice, then the bar length the sequence sets, as the instrument's control change 67.
    EXPECT_EQ (r.takeRelays(),
               (std::vector<Relay> { ccRelay (0xB0, 99, 0x21), ccRelay (0xB0, 98, 0x7F), ccRelay (0xB0, 38, 1),
                                     ccRelay (0xB0, 6, 0), ccRelay (0xB0, 67, 0x60) }));
    EXPECT_EQ (r.state->sequenceSettings, juce::Array<juce::uint8> (settings.data(), (int) settings.size()));
}

TEST (WendraState, AnInterruptedDumpIsDiscardedSoTheNextOneDecodesInLine)
{
    // Driven directly, a fresh object per case on the handle (and so on its driven clock).
    VirtualMidiRig rig;
    auto device = Legacy_Velto_Device_Factory (rig.context()).createDevice (Wendra::modelId);
    auto& handle = *Velto_Device_Legacy::findMidiDevice (*device);

    const auto notes = patternBytes (wendraNotesSize, 3);
    const auto settings = patternBytes (wendraSettingsSize, 4);
    const auto dump = wendraSequenceDump (notes, settings, 176);
    const auto stale =
        wendraSequenceDump (patternBytes (wendraNotesSize, 9), patternBytes (wendraSettingsSize, 9), 176);

    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> before;
        double pauseMs;
    };
    const Case cases[] = {
        { "half a note block, then a pause", { stale.begin(), stale.begin() + 4 }, 2001.0 },
        { "half a settings block, then the next dump's notes", { stale.end() - 1, stale.end() }, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Wendra state (handle, "WENDRA");
        for (const auto& m : c.before)
            state.handleSysEx (m);
        rig.clock.advance (c.pauseMs);
        for (const auto& m : dump)
            state.handleSysEx (m);

        EXPECT_EQ (state.sequenceNotes, juce::Array<juce::uint8> (notes.data(), (int) notes.size()));
        EXPECT_EQ (state.sequenceSettings, juce::Array<juce::uint8> (settings.data(), (int) settings.size()));
    }
}

TEST (WendraState, ASequenceAnswerStaysAnAnswerToItsLastPartPastItsWaitOrItsPage)
{
    const auto ownSettings = patternBytes (wendraSettingsSize, 6);
    const auto own = wendraSequenceDump (patternBytes (wendraNotesSize, 5), ownSettings, 200);
    const auto fetched =
        wendraSequenceDump (patternBytes (wendraNotesSize, 7), patternBytes (wendraSettingsSize, 8), 200);
    const auto notice = std::vector<Relay> { ccRelay (0xB0, 99, 0x21), ccRelay (0xB0, 98, 0x7F), ccRelay (0xB0, 38, 1),
                                             ccRelay (0xB0, 6, 0) };

    struct Case
    {
        const char* what;
        std::function<void (std::unique_ptr<OwedAnswers::Asker>&, WendraRig&)> duringTheDump;
        bool pageHearsIt;
    };
    const Case cases[] = {
        { "the whole answer within its wait", [] (auto&, auto&) {}, true },
        { "its wait runs out while it arrives", [] (auto&, WendraRig& r) { r.rig.clock.advance (1001.0); }, false },
        { "its page goes while it arrives", [] (auto& page, auto&) { page.reset(); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        WendraRig r;
        ASSERT_TRUE (r.play (own));
        ASSERT_TRUE (r.play ({ wendraName (0x11, 2, 8, "Own") }));
        r.takeRelays();

        auto page = std::make_unique<OwedAnswers::Asker> (*r.state->owedAnswers());
        page->ask ({ OwedAnswers::Kind::sequence, 1, 3 }, 1000.0);
        ASSERT_TRUE (r.play ({ wendraName (0x11, 1, 3, "Fetched"), fetched[0], fetched[1], fetched[2] }));
        c.duringTheDump (page, r);
        ASSERT_TRUE (r.play ({ fetched.begin() + 3, fetched.end() }));

        // A late or orphaned answer ends unannounced: no editor takes it for the instrument's own.
        const auto relays = r.takeRelays();
        EXPECT_EQ (std::vector<Relay> (relays.begin() + 1, relays.end()),
                   c.pageHearsIt ? notice : std::vector<Relay> {});
        EXPECT_EQ (r.state->sequenceSettings, juce::Array<juce::uint8> (ownSettings.data(), (int) ownSettings.size()));
        EXPECT_EQ (r.state->sequenceName, "Own") << "the instrument's own sequence keeps its name";
    }
}

TEST (WendraState, AnotherInstancesFetchLeavesTheCurrentPatchAlone)
{
    // Two plug-in instances chose one instrument: the first one's librarian fetches a patch.
    WendraRig r;
    auto& other = r.openAnotherInstance();
    const auto mine = wendraName (0x03, 2, 5, "Mine");
    ASSERT_TRUE (r.play ({ wendraPatchDump (2, 5, patchValues()), mine }));
    other.tab.relays.clear();

    OwedAnswers::Asker page (*r.state->owedAnswers());
    page.ask ({ OwedAnswers::Kind::patch, 6, 1 }, 2000.0);
    const auto fetchedName = wendraName (0x03, 6, 1, "Fetched");
    ASSERT_TRUE (r.play ({ fetchedName, wendraPatchDump (6, 1, std::vector<int> (81, 9)) }));

    EXPECT_EQ (other.state->patchImage[0], patchValues()[0]);
    EXPECT_EQ (other.state->patchName, "Mine");
    EXPECT_EQ (other.state->patchBank, 2);
    EXPECT_EQ (other.state->patchSlot, 5);
    EXPECT_EQ (std::count (other.tab.relays.begin(), other.tab.relays.end(), forwarded (fetchedName)), 0)
        << "its editor was handed another name";
    EXPECT_EQ (
        std::count_if (other.tab.relays.begin(), other.tab.relays.end(), [] (auto& relay) { return relay.kind == 3; }),
        0);

    // The musician's own pick after it reaches both.
    ASSERT_TRUE (r.play ({ wendraPatchDump (6, 1, std::vector<int> (81, 9)), wendraName (0x03, 6, 1, "Fetched") }));
    for (const auto* state : { r.state, other.state })
    {
        EXPECT_EQ (state->patchBank, 6);
        EXPECT_EQ (state->patchImage[0], 9);
        EXPECT_EQ (state->patchName, "Fetched");
    }
}

TEST (WendraState, AnswersAskedElsewhereLeaveTheCurrentPatchAndSequenceAlone)
{
    // Another instance on the instrument fetches, or asks for a bank's names, just after this
    // instance's own list of that bank ended: the instrument's own reports open with their dump.
    const auto list = [] (int bank, int type = 0x03)
    {
        std::vector<juce::MidiMessage> names;
        for (int slot = 0; slot < 16; ++slot)
            names.push_back (wendraName (type, bank, slot, "L" + std::to_string (slot)));
        return names;
    };
    auto sequence = wendraSequenceDump (patternBytes (wendraNotesSize, 7), patternBytes (wendraSettingsSize, 8), 200);
    sequence.insert (sequence.begin(), wendraName (0x11, 2, 4, "Other"));
    const std::vector<juce::MidiMessage> fetch { wendraName (0x03, 1, 6, "Other"),
                                                 wendraPatchDump (1, 6, std::vector<int> (81, 9)) };

    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> messages;
        bool namesAskedElsewhere = false; // names no one asked for are the musician's picks
    };
    const Case cases[] = {
        { "a patch of the bank whose names this page just had", fetch },
        { "a bank's names", list (3), true },
        { "a bank's sequence names", list (1, 0x11) },
        { "a sequence", sequence },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        WendraRig r;
        const auto ownSettings = patternBytes (wendraSettingsSize, 6);
        const auto mine = wendraName (0x03, 2, 5, "Mine");
        ASSERT_TRUE (r.play ({ wendraPatchDump (2, 5, patchValues()), mine }));
        ASSERT_TRUE (r.play (wendraSequenceDump (patternBytes (wendraNotesSize, 5), ownSettings, 200)));
        ASSERT_TRUE (r.play ({ wendraName (0x11, 1, 3, "Mine") }));
        r.takeRelays();

        OwedAnswers::Asker page (*r.state->owedAnswers());
        page.ask ({ OwedAnswers::Kind::patchNames, 1 }, 2000.0);
        ASSERT_TRUE (r.play (list (1)));
        std::optional<OwedAnswers::Asker> elsewhere;
        if (c.namesAskedElsewhere)
            elsewhere.emplace (*r.openAnotherInstance().state->owedAnswers())
                .ask ({ OwedAnswers::Kind::patchNames, 3 }, 2000.0);
        ASSERT_TRUE (r.play (c.messages));

        EXPECT_EQ (r.state->patchImage[0], patchValues()[0]);
        EXPECT_EQ (r.state->patchName, "Mine");
        EXPECT_EQ (r.state->patchBank, 2);
        EXPECT_EQ (r.state->patchSlot, 5);
        EXPECT_EQ (r.state->sequenceName, "Mine");
        EXPECT_EQ (r.state->sequenceSlot, 3);
        EXPECT_EQ (r.state->sequenceSettings, juce::Array<juce::uint8> (ownSettings.data(), (int) ownSettings.size()));
        const auto relays = r.takeRelays();
        EXPECT_EQ (std::count (relays.begin(), relays.end(), ccRelay (0xB0, 99, 0x21)), 0)
            << "the editor was told a sequence arrived";
    }
}

TEST (WendraState, AFetchAnsweredInPartsPastItsWaitLeavesEachInstancesPatchAloneWhicheverReadsFirst)
{
    for (const auto askerReadsFirst : { true, false })
    {
        SCOPED_TRACE (askerReadsFirst ? "the asker reads first" : "read here first");
        WendraRig r;
        auto& other = r.openAnotherInstance();
        ASSERT_TRUE (r.play ({ wendraPatchDump (2, 5, patchValues()), wendraName (0x03, 2, 5, "Mine") }));
        OwedAnswers::Asker page (*(askerReadsFirst ? r.state : other.state)->owedAnswers());
        page.ask ({ OwedAnswers::Kind::patch, 6, 1 }, 1000.0);
        ASSERT_TRUE (r.play ({ wendraName (0x03, 6, 1, "Fetched") }));
        r.rig.clock.advance (1001.0);
        ASSERT_TRUE (r.play ({ wendraPatchDump (6, 1, std::vector<int> (81, 9)) }));

        // Neither the asker, whose answer it stays, nor the other instance takes it for its own.
        for (const auto* state : { r.state, other.state })
        {
            EXPECT_EQ (state->patchImage[0], patchValues()[0]);
            EXPECT_EQ (state->patchName, "Mine");
            EXPECT_EQ (state->patchBank, 2);
            EXPECT_EQ (state->patchSlot, 5);
        }
    }
}

TEST (WendraState, TheMusiciansPickOfTheSlotAFetchAwaitsIsCurrentInEveryInstanceWhicheverReadsFirst)
{
    // The instrument reports the pick as its dump, then its name; the fetch's answer comes as the
    // name, then the dump, after it.
    for (const auto askerReadsFirst : { true, false })
    {
        SCOPED_TRACE (askerReadsFirst ? "the asker reads first" : "read here first");
        WendraRig r;
        auto& other = r.openAnotherInstance();
        OwedAnswers::Asker page (*(askerReadsFirst ? r.state : other.state)->owedAnswers());
        page.ask ({ OwedAnswers::Kind::patch, 6, 1 }, 2000.0);
        const auto picked = wendraPatchDump (6, 1, patchValues());
        ASSERT_TRUE (r.play ({ picked, wendraName (0x03, 6, 1, "Picked") }));
        ASSERT_TRUE (r.play ({ wendraName (0x03, 6, 1, "Fetched"), wendraPatchDump (6, 1, std::vector<int> (81, 9)) }));

        EXPECT_FALSE (page.awaits (OwedAnswers::Kind::patch)) << "the answer met the fetch";
        for (const auto* state : { r.state, other.state })
        {
            EXPECT_EQ (state->patchImage[0], patchValues()[0]);
            EXPECT_EQ (state->patchName, "Picked");
            EXPECT_EQ (state->patchBank, 6);
            EXPECT_EQ (state->patchSlot, 1);
        }
    }
}

TEST (WendraState, ADumpRightAfterAListNameOfItsPlaceIsTheMusiciansPickOnlyWhenItsNameFollows)
{
    // A fetch put by another program answers with the name, then the dump; the musician's pick
    // comes as the dump, then the name. Either may come while a page here, or one of another
    // instance on the instrument, reads that bank's names.
    const auto fetched = wendraPatchDump (1, 6, std::vector<int> (81, 9));
    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> messages;
        bool picked;
    };
    const Case cases[] = {
        { "another program's fetch", { wendraName (0x03, 1, 6, "Other"), fetched }, false },
        { "the musician's pick", { wendraName (0x03, 1, 6, "L6"), fetched, wendraName (0x03, 1, 6, "Picked") }, true },
    };
    for (const auto& c : cases)
        for (const auto askedHere : { true, false })
        {
            SCOPED_TRACE (std::string (c.what) + (askedHere ? ", names asked here" : ", names asked elsewhere"));
            WendraRig r;
            auto& other = r.openAnotherInstance();
            ASSERT_TRUE (r.play ({ wendraPatchDump (2, 5, patchValues()), wendraName (0x03, 2, 5, "Mine") }));
            OwedAnswers::Asker page (*(askedHere ? r.state : other.state)->owedAnswers());
            page.ask ({ OwedAnswers::Kind::patchNames, 1 }, 2000.0);
            ASSERT_TRUE (r.play ({ wendraName (0x03, 1, 0, "L0"), wendraName (0x03, 1, 1, "L1") }));
            ASSERT_TRUE (r.play (c.messages));

            EXPECT_EQ (r.state->patchImage[0], c.picked ? 9 : patchValues()[0]);
            EXPECT_EQ (r.state->patchName, c.picked ? "Picked" : "Mine");
            EXPECT_EQ (r.state->patchBank, c.picked ? 1 : 2);
            EXPECT_EQ (r.state->patchSlot, c.picked ? 6 : 5);
        }
}

TEST (WendraState, EachSequenceReportIsReadFromItsOwnMessagesWhateverComesBetween)
{
    // The musician's pick comes as the dump, then the name; a fetch's answer, a page's here or one
    // put elsewhere, as the name, then the dump; a bank's names one per slot. Any other report may
    // come between their messages.
    const auto between = frame (Wendra::modelId, { 0x09, 2, 7 }); // the firmware version
    const auto lonePart = SimulatedModels::sizedFrame (Wendra::modelId, 0x10, { 0 }, 121);
    const auto ownSettings = patternBytes (wendraSettingsSize, 6);
    const auto pickedSettings = patternBytes (wendraSettingsSize, 3);
    const auto otherSettings = patternBytes (wendraSettingsSize, 8);
    const auto withBetween = [&] (std::vector<juce::MidiMessage> messages, size_t at)
    {
        messages.insert (messages.begin() + (long) at, between);
        return messages;
    };
    const auto dump = [] (const std::vector<juce::uint8>& settings)
    { return wendraSequenceDump (patternBytes (wendraNotesSize, 5), settings, 200); };
    const auto pick = [&] (int bank, int slot)
    {
        auto messages = dump (pickedSettings);
        messages.push_back (wendraName (0x11, bank, slot, "Picked"));
        return withBetween (messages, messages.size() - 1);
    };
    const auto fetchAnswer = [&] (int bank, int slot, const char* name)
    {
        auto messages = dump (otherSettings);
        messages.insert (messages.begin(), wendraName (0x11, bank, slot, name));
        return withBetween (messages, 1);
    };
    std::vector<juce::MidiMessage> list;
    for (int slot = 0; slot < 16; ++slot)
    {
        list.push_back (wendraName (0x11, 4, slot, "L" + std::to_string (slot)));
        list.push_back (between);
    }

    auto partThenFetch = fetchAnswer (2, 9, "Other");
    partThenFetch.insert (partThenFetch.begin(), lonePart);

    struct Case
    {
        const char* what;
        bool pageAwaits; // a page here awaits sequence 1-3
        std::vector<juce::MidiMessage> messages;
        const char* name;
        int slot;
        bool picked;
    };
    const Case cases[] = {
        { "the musician's pick", false, pick (2, 9), "Picked", 9, true },
        { "another program's fetch", false, fetchAnswer (2, 9, "Other"), "Mine", 3, false },
        { "another program's list", false, list, "Mine", 3, false },
        { "a part alone, as when identified, then another program's fetch", false, partThenFetch, "Mine", 3, false },
        { "a pick while a page awaits another sequence", true, pick (2, 9), "Picked", 9, true },
        { "a pick of the sequence a page awaits, then its answer", true, pick (1, 3), "Picked", 3, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        WendraRig r;
        ASSERT_TRUE (r.play (dump (ownSettings)));
        ASSERT_TRUE (r.play ({ wendraName (0x11, 1, 3, "Mine") }));
        OwedAnswers::Asker page (*r.state->owedAnswers());
        if (c.pageAwaits)
            page.ask ({ OwedAnswers::Kind::sequence, 1, 3 }, 2000.0);
        r.takeRelays();

        ASSERT_TRUE (r.play (c.messages));
        if (c.pageAwaits)
        {
            ASSERT_TRUE (r.play (fetchAnswer (1, 3, "Fetched")));
            EXPECT_FALSE (page.awaits (OwedAnswers::Kind::sequence)) << "the page has its answer";
            EXPECT_EQ (r.state->answeredSequenceSettings(),
                       juce::Array<juce::uint8> (otherSettings.data(), (int) otherSettings.size()));
        }

        EXPECT_EQ (r.state->sequenceName, c.name);
        EXPECT_EQ (r.state->sequenceSlot, c.slot);
        const auto& settings = c.picked ? pickedSettings : ownSettings;
        EXPECT_EQ (r.state->sequenceSettings, juce::Array<juce::uint8> (settings.data(), (int) settings.size()));
    }
}

TEST (WendraState, AFetchAnsweredForTheSlotWhoseRestCameLateLeavesThePickCurrentInBothInstances)
{
    // A copy of the answer's name behind its late rest opens the answer another fetch awaits, given
    // for this slot: the pick of 0-6 stays. A name of its own there is the musician's pick of 0-7.
    struct Case
    {
        const char* what;
        std::string nameAfterRest;
        std::tuple<int, int, std::string, int> expected;
    };
    const Case cases[] = {
        { "the other fetch answered for the slot whose rest came", "Stored", { 0, 6, "Own", 26 } },
        { "the musician's pick of the slot whose rest came", "Picked", { 0, 7, "Picked", 21 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (const auto second : { SecondFetch::besideTheRestsInTheOther, SecondFetch::besideTheRestsInTheFirst,
                                   SecondFetch::whereTheRestsEnded })
        {
            aNameOfTheFetchedSlotBehindItsLateRest<WendraPatches> (second, c.nameAfterRest, c.expected);
            aNameOfTheFetchedSlotBehindItsLateRest<Synth2Patches> (second, c.nameAfterRest, c.expected);
        }
    }
}

namespace
{
/** Each instance fetches 0-6, the other instance's answer ("Stored") coming in parts, its dump late;
    meanwhile the musician picks 0-6 twice and the instrument reports it once more (dump, then name,
    each "Own"); then the late dump and the first instance's answer come. */
template <typename Patches>
void theSlotTwoFetchesAwaitPickedTwiceBeforeTheirAnswers()
{
    SCOPED_TRACE (Patches::family);
    typename Patches::Rig r;
    auto& other = r.openAnotherInstance();
    ASSERT_TRUE (r.play ({ Patches::dump (2, 6, 42), Patches::name (2, 6, "Mine") }));
    OwedAnswers::Asker othersPage (*other.state->owedAnswers()), page (*r.state->owedAnswers());

    othersPage.ask ({ OwedAnswers::Kind::patch, 0, 6 }, 2000.0);
    ASSERT_TRUE (r.play ({ Patches::name (0, 6, "Stored") }));
    page.ask ({ OwedAnswers::Kind::patch, 0, 6 }, 2000.0);
    ASSERT_TRUE (r.play ({ Patches::dump (0, 6, 92), Patches::name (0, 6, "Own") }));
    r.rig.clock.advance (500.0);
    ASSERT_TRUE (r.play ({ Patches::dump (0, 6, 10), Patches::name (0, 6, "Own") }));
    ASSERT_TRUE (r.play ({ Patches::dump (0, 6, 56), Patches::name (0, 6, "Own") }));
    ASSERT_TRUE (r.play ({ Patches::dump (0, 6, 18), Patches::name (0, 6, "Stored"), Patches::dump (0, 6, 18) }));

    for (const auto* state : { r.state, other.state })
    {
        SCOPED_TRACE (state == r.state ? "the first instance" : "the other instance");
        EXPECT_EQ (std::make_pair (state->patchBank, state->patchSlot), std::make_pair (0, 6));
        EXPECT_EQ (state->patchName, juce::String ("Own"));
        EXPECT_EQ ((int) state->patchImage[0], 56);
    }
}
} // namespace

TEST (WendraState, TheSlotTwoFetchesAwaitPickedTwiceStaysTheInstrumentsOwnBehindTheirLateAnswers)
{
    // Behind the answer's dump that a name after a held rest opened, the same name again is the
    // musician's report, not that answer's copy; the late rest, then a name a fetch here read
    // before, opens the awaited answer.
    theSlotTwoFetchesAwaitPickedTwiceBeforeTheirAnswers<WendraPatches>();
    theSlotTwoFetchesAwaitPickedTwiceBeforeTheirAnswers<Synth2Patches>();
}

namespace
{
/** Another program fetches `bank`-`slot` (its name, then its dump) `fetches` times while nothing
    is asked here; the first instance heard the instrument's own 1-3 ("Own") before, or nothing. */
template <typename Patches>
void anotherProgramsFetchInInstancesThatHeardNone (bool heardOwn, int bank, int slot, int fetches)
{
    SCOPED_TRACE (std::string (Patches::family) + (heardOwn ? ", own patch heard first" : ", none heard") + ", slot " +
                  std::to_string (bank) + "-" + std::to_string (slot) + ", fetched " + std::to_string (fetches) +
                  " times");
    typename Patches::Rig r;
    if (heardOwn)
        ASSERT_TRUE (r.play ({ Patches::dump (1, 3, 42), Patches::name (1, 3, "Own") }));
    auto& other = r.openAnotherInstance();
    for (int i = 0; i < fetches; ++i)
        ASSERT_TRUE (r.play ({ Patches::name (bank, slot, "Fetched"), Patches::dump (bank, slot, 9) }));
    r.rig.clock.advance (WendraPatchReports::lateWithinMs + 50);

    for (const auto* state : { r.state, other.state })
    {
        const auto heard = heardOwn && state == r.state;
        SCOPED_TRACE (state == r.state ? "the first instance" : "the second instance");
        EXPECT_EQ (state->patchName, heard ? juce::String ("Own") : state->noPatchName);
        EXPECT_EQ (std::make_pair (state->patchBank, state->patchSlot),
                   heard ? std::make_pair (1, 3) : std::make_pair (0, 0));
    }
}
} // namespace

TEST (WendraState, AnotherProgramsFetchTakesNoPatchAsCurrentInAnInstanceThatHeardNoneOfTheInstruments)
{
    // The name first read as current proves an answer's once its dump follows: an instance that
    // heard the instrument's own patch takes that again; one that opened after it, or heard none,
    // holds no patch's name, as when it opened.
    for (const auto heardOwn : { true, false })
        for (const auto& [bank, slot] : { std::pair { 0, 0 }, std::pair { 7, 7 } })
            for (const auto fetches : { 1, 2 })
            {
                anotherProgramsFetchInInstancesThatHeardNone<WendraPatches> (heardOwn, bank, slot, fetches);
                anotherProgramsFetchInInstancesThatHeardNone<Synth2Patches> (heardOwn, bank, slot, fetches);
            }
}
