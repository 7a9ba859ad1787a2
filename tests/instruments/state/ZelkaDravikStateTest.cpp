// The Zelka and Dravik state objects, end to end: the instrument's messages reach the state object
// through the device and its handle, and the editor frame gets them forwarded, whole, turned into
// control changes, or not at all, model by model.

#include "core/handle/OwedAnswers.h"
#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "support/StateRig.h"
#include "support/models/SimulatedDumps.h"

using namespace StateObjectRig;

using SimulatedModels::frame;

namespace
{
constexpr int allModels[] = { 24, 25, 26, 27 };

/** The lists of names the instrument sends one per slot, with the type byte of their names and
    the state's current name of that kind. */
struct NamedList
{
    const char* what;
    OwedAnswers::Kind list;
    int type;
    juce::String ZelkaDravikState::*current;
};
const NamedList namedLists[] {
    { "effect presets", OwedAnswers::Kind::fxPresetNames, 0x31, &ZelkaDravikState::fxPresetName },
    { "sequences", OwedAnswers::Kind::sequenceNames, 0x11, &ZelkaDravikState::sequenceName },
};

struct ZelkaDravikTypeRow
{
    const char* what;
    std::vector<int> bytes; // from the type byte on
    std::vector<int> models;
    Relayed relayed;
};

std::vector<ZelkaDravikTypeRow> typeRows()
{
    const std::vector<int> all (std::begin (allModels), std::end (allModels));
    std::vector<ZelkaDravikTypeRow> rows {
        { "patch name", { 0x03, 1, 2, 0, 'A', 'b' }, all, Relayed::forward },
        { "acknowledgement no write awaits", { 0x08, 2, 0, 5 }, all, Relayed::nothing },
        { "answer 1", { 0x08, 1 }, all, Relayed::nothing },
        { "acknowledgement of type 13 no write awaits", { 0x13, 2, 0, 9 }, all, Relayed::nothing },
        { "answer 0 of type 3D", { 0x3D, 0 }, all, Relayed::nothing },
        { "answer without its byte", { 0x3D }, all, Relayed::nothing },
        { "firmware version", { 0x09, 1, 12 }, all, Relayed::nothing },
        { "MIDI channel", { 0x0A, 0 }, all, Relayed::forward },
        { "MIDI channel out of range", { 0x0A, 16 }, all, Relayed::nothing },
        { "sequence name", { 0x11, 0, 3, 0, 'S' }, all, Relayed::forward },
        { "MPE", { 0x25, 0 }, all, Relayed::forward },
        { "effect preset name", { 0x31, 0, 1, 0, 'F', 'x' }, all, Relayed::forward },
        { "MPE master", { 0x38, 0 }, all, Relayed::whole },
        { "MPE channels", { 0x46, 4 }, all, Relayed::whole },
        { "name cut short", { 0x03, 1, 2 }, all, Relayed::nothing },
        { "settings cut short", { 0x2E, 0, 0, 0 }, all, Relayed::nothing },
        { "patch dump cut short", { 0x02, 0, 0, 1, 2, 3 }, all, Relayed::nothing },
        { "firmware request", { 0x7C }, all, Relayed::nothing },
        { "error report", { 0x7D, 1 }, all, Relayed::nothing },
        { "identity reply", { 0x01, 0x02, 5, 2 }, all, Relayed::nothing },
        { "type 45", { 0x45, 1 }, { 25, 26, 27 }, Relayed::whole },
        { "type 45 on the Zelka 8", { 0x45, 1 }, { 24 }, Relayed::nothing },
    };

    for (const auto type : { 0x0C, 0x0E, 0x16, 0x1A, 0x21, 0x22, 0x23, 0x26, 0x27, 0x28, 0x29,
                             0x2A, 0x2B, 0x2D, 0x34, 0x35, 0x36, 0x37, 0x3A, 0x3B, 0x3C, 0x3F })
        rows.push_back ({ "forwarded type", { type, 1 }, all, Relayed::forward });

    for (const auto type : { 0x19, 0x2F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x47, 0x48, 0x49 })
        rows.push_back ({ "type forwarded whole", { type, 1 }, all, Relayed::whole });

    for (const auto type : { 0x4D, 0x4E, 0x50, 0x51 })
    {
        rows.push_back ({ "5S type forwarded whole", { type }, { 26, 27 }, Relayed::whole });
        rows.push_back ({ "5S type on an 8", { type }, { 24, 25 }, Relayed::nothing });
    }

    return rows;
}

using ZelkaDravikStateRig = StateRig<ZelkaDravikState>;

/** Every list of names a page asks for, one bank of each, with the state's current name of its kind. */
struct ListOfNames
{
    const char* what;
    OwedAnswers::Kind kind;
    int type, bank;
    juce::String ZelkaDravikState::*current;
};
const ListOfNames listsOfNames[] {
    { "patch names", OwedAnswers::Kind::patchNames, 0x03, 3, &ZelkaDravikState::patchName },
    { "effect preset names", OwedAnswers::Kind::fxPresetNames, 0x31, 0, &ZelkaDravikState::fxPresetName },
    { "sequence names", OwedAnswers::Kind::sequenceNames, 0x11, 0, &ZelkaDravikState::sequenceName },
};

/** The instrument's own patch (1-7), effect preset (12) and sequence (3), each named "Own". */
std::vector<juce::MidiMessage> ownReports()
{
    return { SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; }),
             SimulatedDumps::zelkaDravikName (24, 0x03, 1, 7, "Own"),
             SimulatedDumps::zelkaDravikName (24, 0x31, 0, 12, "Own"),
             SimulatedDumps::zelkaDravikName (24, 0x11, 0, 3, "Own") };
}

std::vector<juce::uint8> randomBlock (juce::Random& random, int size)
{
    std::vector<juce::uint8> block ((size_t) size);
    for (auto& byte : block)
        byte = (juce::uint8) random.nextInt (256);
    return block;
}
} // namespace

TEST (ZelkaDravikState, EachModelRelaysEachMessageTypeAsItsTableSays)
{
    const auto rows = typeRows();

    for (const auto modelId : allModels)
    {
        ZelkaDravikStateRig rig (modelId);
        ASSERT_NE (rig.state, nullptr);

        for (const auto& row : rows)
        {
            if (std::find (row.models.begin(), row.models.end(), modelId) == row.models.end())
                continue;

            SCOPED_TRACE (juce::String (modelId) + ": " + row.what + " " + juce::String::toHexString (row.bytes[0]));
            const auto message = frame (modelId, row.bytes);
            EXPECT_EQ (rig.deliver (message), expectedRelays (row.relayed, message));
        }
    }
}

TEST (ZelkaDravikState, MessagesTheDeviceWouldDropAreDroppedByTheStateObjectToo)
{
    ZelkaDravikStateRig rig (24);
    const auto& id = QVT_Sysex::manufacturerId;
    const std::vector<std::vector<int>> broken {
        { 0xF0, 0x00, 0x21, 0x7B, 24, 0x0C, 1, 0xF7 },       // another maker
        { 0xF0, id[0], id[1], id[2], 24, 0x0C, 1 },          // no F7
        { 0xF0, id[0], id[1], id[2], 24, 0x0C, 0x91, 0xF7 }, // a status byte inside
        { 0xF0, id[0], id[1], id[2], 24, 0xF7 },             // no type
        { 0xF0, id[0], id[1] },
    };

    for (const auto& bytes : broken)
        EXPECT_TRUE (rig.route (rawMessage (bytes)).empty());
}

TEST (ZelkaDravikState, PatchDumpRelaysItsControllersOnTheObjectsChannelAndThenTheWholeDump)
{
    struct Case
    {
        int modelId;
        bool convertsPosition56;
    };

    for (const auto& c : { Case { 24, true }, Case { 27, false } })
    {
        SCOPED_TRACE (c.modelId);
        ZelkaDravikStateRig rig (c.modelId);
        rig.deliver (frame (c.modelId, { 0x0A, 4 })); // channel 5

        const auto dump =
            SimulatedDumps::zelkaDravikPatchDump (c.modelId, [] (int p) { return p == 56  ? 64
                                                                                 : p == 0 ? 100
                                                                                          : 0; });
        const auto relays = rig.deliver (dump);

        ASSERT_GE (relays.size(), 2u);
        EXPECT_EQ (relays.front(), cc (5, 5, 100)); // position 0 is CC 5
        EXPECT_EQ (relays.back(), forwardedWhole (dump));

        // Position 56 is pseudo-controller 189: NRPN 36/7 on the Zelka 8, nothing on the Zelka 5S.
        const std::vector group { cc (5, 99, 36), cc (5, 98, 7), cc (5, 38, 64), cc (5, 6, 0) };
        const bool found = std::search (relays.begin(), relays.end(), group.begin(), group.end()) != relays.end();
        EXPECT_EQ (found, c.convertsPosition56);

        ASSERT_EQ (rig.state->patchImage.size(), 128);
        EXPECT_EQ (rig.state->patchImage[56], 64);
        EXPECT_EQ (rig.state->patchImage[0], 100);
    }
}

TEST (ZelkaDravikState, APagesAnswersReachItWholeAndAGonePagesReachNoOneAndNeitherIsTheCurrentSound)
{
    using Kind = OwedAnswers::Kind;
    const auto dump = SimulatedDumps::zelkaDravikPatchDump (25, 1, 4, [] (int p) { return p; });
    const auto name = SimulatedDumps::zelkaDravikName (25, 0x03, 1, 4, "Lead");
    const auto fx = SimulatedDumps::zelkaDravikFxDump (25, 6, [] (int p) { return p; });
    const auto sequence = SimulatedDumps::zelkaDravikSequence (25, 1, std::vector<juce::uint8> (3073, 1),
                                                               std::vector<juce::uint8> (532, 2), 1);

    for (const auto pageStays : { true, false })
    {
        SCOPED_TRACE (pageStays ? "the page that asked is there" : "the page that asked has gone");
        ZelkaDravikStateRig rig (25);
        auto page = std::make_unique<OwedAnswers::Asker> (*rig.state->owedAnswers());
        for (const OwedAnswers::Question asked : { OwedAnswers::Question { Kind::patch, 1, 4 },
                                                   { Kind::fxPreset, OwedAnswers::any, 6 },
                                                   { Kind::sequence, OwedAnswers::any, 1 } })
            page->ask (asked, 2000.0);
        if (!pageStays)
            page.reset();

        const auto passedOn = [pageStays] (std::vector<Relay> relays)
        { return pageStays ? relays : std::vector<Relay> {}; };

        EXPECT_EQ (rig.deliver (name), passedOn ({ forwarded (name) }));
        EXPECT_EQ (rig.deliver (dump), passedOn ({ forwardedWhole (dump) }));
        EXPECT_TRUE (rig.state->patchImage.isEmpty());
        EXPECT_EQ (rig.state->patchName, "Patch 0");

        EXPECT_EQ (rig.deliver (fx), passedOn ({ forwardedWhole (fx) }));
        EXPECT_EQ (rig.state->fxPresetSlot, pageStays ? 6 : -1);

        const auto relays = rig.deliver (sequence);
        EXPECT_EQ (relays, passedOn ({ forwardedWhole (sequence[0]), forwardedWhole (sequence[1]) }));
        EXPECT_TRUE (rig.state->sequenceNotes.isEmpty());
        EXPECT_FALSE (rig.state->owedAnswers()->owesAnything()) << "every answer ended its question";

        // The same messages again are the answers' copies, once; then, asked by no one, they are
        // the instrument's own.
        rig.deliver (dump);
        rig.deliver (sequence);
        EXPECT_TRUE (rig.state->patchImage.isEmpty());
        EXPECT_TRUE (rig.state->sequenceNotes.isEmpty());
        rig.deliver ({ dump, name });
        EXPECT_EQ (rig.state->patchImage.size(), 128);
        rig.deliver (sequence);
        EXPECT_FALSE (rig.state->sequenceNotes.isEmpty());
    }
}

TEST (ZelkaDravikState, NamesAreKeptUnlessTheEditorCollectsABanksNames)
{
    ZelkaDravikStateRig rig (24);
    rig.deliver ({ SimulatedDumps::zelkaDravikName (24, 0x03, 2, 7, "Bass"),
                   SimulatedDumps::zelkaDravikName (24, 0x11, 0, 1, "Seq"),
                   SimulatedDumps::zelkaDravikName (24, 0x31, 0, 1, "Hall") });
    EXPECT_EQ (rig.state->patchName, "Bass");
    EXPECT_EQ (rig.state->patchBank, 2);
    EXPECT_EQ (rig.state->patchSlot, 7);
    EXPECT_EQ (rig.state->sequenceName, "Seq");
    EXPECT_EQ (rig.state->fxPresetName, "Hall");
    EXPECT_TRUE (rig.state->fxPresetNameReceived);

    // While the editor collects a bank's names, every name passes on and none of the list becomes
    // current; a name of another bank or kind is what the instrument plays now, and so is the name
    // after the instrument's own patch dump, even of the awaited bank.
    rig.state->awaitNames (OwedAnswers::Kind::patchNames, 5);
    const auto list = SimulatedDumps::zelkaDravikNameList (24, 0x03, 5, { "A", "B", "C", "D", "E", "F", "G", "H" });
    std::vector<Relay> expected;
    for (const auto& name : list)
        expected.push_back (forwarded (name));
    EXPECT_EQ (rig.deliver (list), expected);
    EXPECT_EQ (rig.state->patchName, "Bass");
    EXPECT_EQ (rig.state->patchBank, 2);

    struct Own
    {
        const char* what;
        std::vector<juce::MidiMessage> sent;
        std::function<juce::String()> taken;
        const char* expected;
    };
    const Own own[] = {
        { "a sequence name",
          { SimulatedDumps::zelkaDravikName (24, 0x11, 0, 99, "X") },
          [&] { return rig.state->sequenceName; },
          "X" },
        { "an effect preset name",
          { SimulatedDumps::zelkaDravikName (24, 0x31, 0, 99, "Y") },
          [&] { return rig.state->fxPresetName; },
          "Y" },
        { "a patch name of another bank",
          { SimulatedDumps::zelkaDravikName (24, 0x03, 3, 99, "Z") },
          [&] { return rig.state->patchName + " " + juce::String (rig.state->patchBank); },
          "Z 3" },
        { "a patch dump and its name",
          { SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; }),
            SimulatedDumps::zelkaDravikName (24, 0x03, 5, 9, "W") },
          [&] { return rig.state->patchName + " " + juce::String (rig.state->patchBank); },
          "W 5" },
    };
    for (const auto& c : own)
    {
        rig.deliver (c.sent);
        EXPECT_EQ (c.taken(), c.expected) << c.what;
        EXPECT_TRUE (rig.state->awaitsNames()) << c.what << " ended the awaited list";
    }
    rig.deliver ({ SimulatedDumps::zelkaDravikName (24, 0x03, 5, 8, "Listed") });
    EXPECT_EQ (rig.state->patchName, "W");

    // An effect-preset dump clears the name flag and takes its slot; its walk relays under the
    // object's channel: CC 41 first, then NRPN 34/1 for effect 1's type.
    rig.state->stopAwaitingNames();
    const auto fx = SimulatedDumps::zelkaDravikFxDump (24, 9, [] (int p) { return p + 10; });
    const auto relays = rig.deliver (fx);
    ASSERT_GE (relays.size(), 6u);
    EXPECT_EQ (relays[0], forwardedWhole (fx));
    EXPECT_EQ (std::vector (relays.begin() + 1, relays.begin() + 6),
               (std::vector { cc (1, 41, 10), cc (1, 99, 34), cc (1, 98, 1), cc (1, 38, 11), cc (1, 6, 0) }));
    EXPECT_FALSE (rig.state->fxPresetNameReceived);
    EXPECT_EQ (rig.state->fxPresetSlot, 9);
}

TEST (ZelkaDravikState, TheMusiciansOwnPatchIsCurrentWhileAPageAwaitsAnotherAndThePagesAnswerStaysItsOwn)
{
    // The instrument reports the patch the musician picks as its dump, then its name; an answer
    // brings its name first. Whatever a page awaits meanwhile, the order tells them apart.
    using Kind = OwedAnswers::Kind;
    struct Case
    {
        const char* what;
        std::function<void (ZelkaDravikState&, OwedAnswers::Asker&)> ask;
    };
    const Case cases[] {
        { "a patch of another slot",
          [] (auto&, auto& page) {
              page.ask ({ Kind::patch, 1, 4 }, 2000.0);
          } },
        { "a patch of any slot",
          [] (auto&, auto& page) {
              page.ask ({ Kind::patch, 1, OwedAnswers::any }, 2000.0);
          } },
        { "the names of the picked patch's bank",
          [] (auto& state, auto& page)
          {
              page.ask ({ Kind::patch, 1, 4 }, 2000.0);
              state.awaitNames (Kind::patchNames, 1);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ZelkaDravikStateRig rig (24);
        OwedAnswers::Asker page (*rig.state->owedAnswers());
        c.ask (*rig.state, page);

        const auto own = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; });
        const auto ownName = SimulatedDumps::zelkaDravikName (24, 0x03, 1, 7, "Picked");
        const auto relays = rig.deliver ({ own, ownName });
        ASSERT_EQ (rig.state->patchImage.size(), 128);
        EXPECT_EQ (rig.state->patchImage[5], 15);
        EXPECT_EQ (rig.state->patchName, "Picked");
        EXPECT_EQ (rig.state->patchSlot, 7);
        ASSERT_GE (relays.size(), 2u);
        EXPECT_EQ (relays[relays.size() - 2], forwardedWhole (own));
        EXPECT_EQ (relays.back(), forwarded (ownName));
        EXPECT_TRUE (page.awaits (Kind::patch)) << "the pick answered the page's question";

        const auto asked = SimulatedDumps::zelkaDravikPatchDump (24, 1, 4, [] (int p) { return p; });
        const auto askedName = SimulatedDumps::zelkaDravikName (24, 0x03, 1, 4, "Asked");
        EXPECT_EQ (rig.deliver ({ askedName, asked }), (std::vector { forwarded (askedName), forwardedWhole (asked) }));
        EXPECT_EQ (rig.state->patchName, "Picked");
        EXPECT_EQ (rig.state->patchImage[5], 15);
        EXPECT_FALSE (page.awaits (Kind::patch));
    }
}

TEST (ZelkaDravikState, AnEffectPresetOrSequenceTheMusicianPicksWhileTheirNamesAreOwedIsCurrentAndTheWholeListFollows)
{
    const auto& cases = namedLists;
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("L" + juce::String (slot));

    for (const auto& c : cases)
    {
        for (const auto pickedSlot : { 42, 99 })
        {
            SCOPED_TRACE (juce::String (c.what) + " " + juce::String (pickedSlot));
            ZelkaDravikStateRig rig (24);
            rig.state->awaitNames (c.list, 0);

            const auto pick = SimulatedDumps::zelkaDravikName (24, c.type, 0, pickedSlot, "Picked");
            EXPECT_EQ (rig.deliver (pick), std::vector { forwarded (pick) });
            EXPECT_EQ ((*rig.state).*c.current, "Picked");
            EXPECT_TRUE (rig.state->awaitsNames()) << "the pick ended the list";

            const auto list = SimulatedDumps::zelkaDravikNameList (24, c.type, 0, names);
            std::vector<Relay> expected;
            for (const auto& name : list)
                expected.push_back (forwarded (name));
            EXPECT_EQ (rig.deliver (list), expected) << "names of the list were dropped";
            EXPECT_EQ ((*rig.state).*c.current, "Picked");
            EXPECT_FALSE (rig.state->awaitsNames());
        }
    }
}

TEST (ZelkaDravikState, AnInstanceThatAskedNothingKeepsItsSoundWhileAnotherOnTheSameInstrumentFetchesPatches)
{
    ZelkaDravikStateRig rig (24);
    auto& other = rig.openAnotherInstance();
    ASSERT_NE (other.state, nullptr);

    const auto own = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; });
    const auto ownName = SimulatedDumps::zelkaDravikName (24, 0x03, 1, 7, "Own");
    rig.deliver ({ own, ownName });
    ASSERT_EQ (other.state->patchName, "Own");
    const auto ownImage = other.state->patchImage;

    // The first instance exports two patches: each answer is the name, then the dump.
    OwedAnswers::Asker exporter (*rig.state->owedAnswers());
    for (const auto slot : { 4, 5 })
    {
        SCOPED_TRACE (slot);
        exporter.ask ({ OwedAnswers::Kind::patch, 2, slot }, 2000.0);
        const auto name = SimulatedDumps::zelkaDravikName (24, 0x03, 2, slot, "Fetched");
        const auto dump = SimulatedDumps::zelkaDravikPatchDump (24, 2, slot, [] (int p) { return p; });
        EXPECT_EQ (rig.deliver ({ name, dump }), (std::vector { forwarded (name), forwardedWhole (dump) }));

        for (auto* state : { rig.state, other.state })
        {
            EXPECT_EQ (state->patchName, "Own");
            EXPECT_EQ (state->patchSlot, 7);
            EXPECT_EQ (state->patchImage, ownImage);
        }
        EXPECT_EQ (std::count (other.tab.relays.begin(), other.tab.relays.end(), forwardedWhole (dump)), 0)
            << "the other instance's editor was handed the fetched patch";
        EXPECT_EQ (std::count (other.tab.relays.begin(), other.tab.relays.end(), forwarded (name)), 0)
            << "the other instance's editor was handed another name";
    }
}

TEST (ZelkaDravikState, AnswersAskedElsewhereLeaveTheCurrentPatchAsTheInstrumentReportedIt)
{
    // What another instance on the same instrument asked for, or the rest of a list that came too
    // late, passes this instance by: the instrument's own report is a dump, then its name.
    using Kind = OwedAnswers::Kind;
    using Batch = std::vector<juce::MidiMessage>;
    const auto dump = [] (int bank, int slot)
    { return SimulatedDumps::zelkaDravikPatchDump (24, bank, slot, [=] (int p) { return (bank + slot + p) % 128; }); };
    const auto name = [] (int bank, int slot)
    { return SimulatedDumps::zelkaDravikName (24, 0x03, bank, slot, "N" + juce::String (bank * 100 + slot)); };
    const auto list = [&] (int bank, int from)
    {
        Batch names;
        for (int slot = from; slot < 100; ++slot)
            names.push_back (name (bank, slot));
        return names;
    };
    struct Case
    {
        const char* what;
        std::function<void (ZelkaDravikStateRig&, OwedAnswers::Asker&)> ask;
        Batch messages;
    };
    const auto listAskedElsewhere = [] (ZelkaDravikStateRig& rig, auto&)
    { rig.openAnotherInstance().state->awaitNames (Kind::patchNames, 2); };
    const Case cases[] {
        { "a bank's names asked elsewhere", listAskedElsewhere, list (2, 0) },
        { "the rest of a bank's names asked here, past its wait",
          [&] (ZelkaDravikStateRig& rig, auto&)
          {
              rig.state->awaitNames (Kind::patchNames, 2);
              const auto first = list (2, 0);
              rig.deliver ({ first.begin(), first.begin() + 50 });
              rig.rig.clock.advance (ZelkaDravikState::nameListTimeoutMs + 500);
          },
          list (2, 50) },
        { "an export's dumps", [] (auto&, auto&) {}, { dump (2, 4), dump (2, 5), dump (2, 6) } },
        { "a fetch's name and dump after a wrong answer to this page",
          [] (auto&, auto& page) {
              page.ask ({ Kind::patch, 0, 13 }, 2000.0);
          },
          { dump (0, 14), name (1, 8), dump (1, 8) } },
        { "this page's list after a wrong answer to its fetch",
          [] (ZelkaDravikStateRig& rig, auto& page)
          {
              page.ask ({ Kind::patch, 0, 62 }, 2000.0);
              rig.state->awaitNames (Kind::patchNames, 0);
          },
          [&]
          {
              auto messages = list (0, 0);
              messages.insert (messages.begin(), dump (0, 63));
              return messages;
          }() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ZelkaDravikStateRig rig (24);
        const auto own = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; });
        const auto ownName = SimulatedDumps::zelkaDravikName (24, 0x03, 1, 7, "Own");
        rig.deliver ({ own, ownName });
        const auto ownImage = rig.state->patchImage;

        OwedAnswers::Asker page (*rig.state->owedAnswers());
        c.ask (rig, page);
        rig.deliver (c.messages);
        EXPECT_EQ (rig.state->patchName, "Own");
        EXPECT_EQ (rig.state->patchBank, 1);
        EXPECT_EQ (rig.state->patchSlot, 7);
        EXPECT_EQ (rig.state->patchImage, ownImage);

        // The musician's next pick is the current patch again.
        const auto picked = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; });
        rig.deliver ({ picked, SimulatedDumps::zelkaDravikName (24, 0x03, 3, 9, "Picked") });
        EXPECT_EQ (rig.state->patchName, "Picked");
        ASSERT_EQ (rig.state->patchImage.size(), 128);
        EXPECT_EQ (rig.state->patchImage[9], 9);
    }
}

TEST (ZelkaDravikState, WhatAnotherInstanceOnTheInstrumentAskedForLeavesThisOnesCurrentSoundWhicheverReadsFirst)
{
    // A sequence's answer is its parts, as the musician's own pick of it is, and an effect preset
    // or a patch may come as its dump alone: only the other instance's question tells them apart.
    using Kind = OwedAnswers::Kind;
    juce::Random random (5);
    const auto notes = randomBlock (random, 3073);
    const auto settings = randomBlock (random, 532);
    const auto ownSettings = randomBlock (random, 532);

    struct Case
    {
        const char* what;
        OwedAnswers::Question asked;
        std::vector<juce::MidiMessage> answer;
    };
    const Case cases[] {
        { "a sequence",
          { Kind::sequence, OwedAnswers::any, 28 },
          SimulatedDumps::zelkaDravikSequence (24, 28, notes, settings, 2) },
        { "a sequence answered twice",
          { Kind::sequence, OwedAnswers::any, 28 },
          [&]
          {
              auto twice = SimulatedDumps::zelkaDravikSequence (24, 28, notes, settings, 2);
              const auto again = twice;
              twice.insert (twice.end(), again.begin(), again.end());
              return twice;
          }() },
        { "a lone patch dump",
          { Kind::patch, 2, 5 },
          { SimulatedDumps::zelkaDravikPatchDump (24, 2, 5, [] (int p) { return p; }) } },
        { "an effect preset",
          { Kind::fxPreset, OwedAnswers::any, 9 },
          { SimulatedDumps::zelkaDravikFxDump (24, 9, [] (int p) { return p; }) } },
    };
    const auto notice = cc (1, 99, 0x21);

    for (const auto& c : cases)
    {
        for (const auto askerReadsFirst : { true, false })
        {
            SCOPED_TRACE (std::string (c.what) + (askerReadsFirst ? ", the asker reads first" : ", read here first"));
            ZelkaDravikStateRig rig (24);
            auto& other = rig.openAnotherInstance();
            const auto ownDump = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; });
            rig.deliver ({ ownDump, SimulatedDumps::zelkaDravikName (24, 0x03, 1, 7, "Own"),
                           SimulatedDumps::zelkaDravikFxDump (24, 3, [] (int p) { return 100 - p; }) });
            rig.deliver (SimulatedDumps::zelkaDravikSequence (24, 6, notes, ownSettings, 2));

            // The first instance reads each message before the second.
            auto* asking = askerReadsFirst ? rig.state : other.state;
            auto* here = askerReadsFirst ? other.state : rig.state;
            // What this instance's editor was handed (the rig hands the first one's back).
            const auto handedHere = [&] (std::vector<Relay> firstOnes)
            { return askerReadsFirst ? other.tab.relays : firstOnes; };
            const auto image = here->patchImage;

            OwedAnswers::Asker page (*asking->owedAnswers());
            page.ask (c.asked, 2000.0);
            const auto answered = handedHere (rig.deliver (c.answer));
            EXPECT_EQ (here->patchImage, image);
            EXPECT_EQ (here->patchName, "Own");
            EXPECT_EQ (here->fxPresetSlot, 3);
            EXPECT_EQ (here->sequenceSlot, 6);
            EXPECT_EQ (here->sequenceSettings, juce::Array<juce::uint8> (ownSettings.data(), (int) ownSettings.size()));
            EXPECT_EQ (std::count (answered.begin(), answered.end(), notice), 0)
                << "the editor was told a sequence arrived";

            // A sequence of a slot no one asked for, while the other instance awaits another, is
            // the musician's pick in both instances.
            page.ask ({ Kind::sequence, OwedAnswers::any, 40 }, 2000.0);
            const auto pickedWhileAwaited =
                handedHere (rig.deliver (SimulatedDumps::zelkaDravikSequence (24, 13, notes, settings, 2)));
            EXPECT_EQ (here->sequenceSlot, 13);
            EXPECT_EQ (asking->sequenceSlot, 13);
            EXPECT_EQ (std::count (pickedWhileAwaited.begin(), pickedWhileAwaited.end(), notice), 1);
            page.withdrawAll();

            // The musician's own picks are current while the other instance asks for another slot.
            page.ask ({ Kind::patch, 3, 3 }, 2000.0);
            page.ask ({ Kind::fxPreset, OwedAnswers::any, 41 }, 2000.0);
            const auto picked =
                handedHere (rig.deliver (SimulatedDumps::zelkaDravikSequence (24, 12, notes, settings, 2)));
            EXPECT_EQ (here->sequenceSlot, 12);
            EXPECT_EQ (std::count (picked.begin(), picked.end(), notice), 1);
            rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; }),
                           SimulatedDumps::zelkaDravikName (24, 0x03, 3, 9, "Picked") });
            EXPECT_EQ (here->patchName, "Picked");
            ASSERT_EQ (here->patchImage.size(), 128);
            EXPECT_EQ (here->patchImage[9], 9);
            rig.deliver (SimulatedDumps::zelkaDravikFxDump (24, 14, [] (int p) { return p; }));
            EXPECT_EQ (here->fxPresetSlot, 14);
        }
    }
}

TEST (ZelkaDravikState, ASequenceOrEffectPresetTheMusicianPicksWhileAPageAwaitsAnotherIsCurrent)
{
    // Its messages name a slot no open question names: the instrument's own report. The awaited
    // answer after it still reaches only the page.
    using Kind = OwedAnswers::Kind;
    juce::Random random (7);
    const auto notes = randomBlock (random, 3073);
    const auto settings = randomBlock (random, 532);
    struct Case
    {
        const char* what;
        OwedAnswers::Question asked;
        std::vector<juce::MidiMessage> picked, answer;
        std::function<int (const ZelkaDravikState&)> slot;
    };
    const Case cases[] {
        { "a sequence",
          { Kind::sequence, OwedAnswers::any, 40 },
          SimulatedDumps::zelkaDravikSequence (24, 13, notes, settings, 2),
          SimulatedDumps::zelkaDravikSequence (24, 40, notes, settings, 2),
          [] (const ZelkaDravikState& s) { return s.sequenceSlot; } },
        { "an effect preset",
          { Kind::fxPreset, OwedAnswers::any, 41 },
          { SimulatedDumps::zelkaDravikFxDump (24, 14, [] (int p) { return p; }) },
          { SimulatedDumps::zelkaDravikFxDump (24, 41, [] (int p) { return 127 - p; }) },
          [] (const ZelkaDravikState& s) { return s.fxPresetSlot; } },
    };
    for (const auto& c : cases)
        for (const auto askedHere : { true, false })
        {
            SCOPED_TRACE (std::string (c.what) + (askedHere ? ", awaited here" : ", awaited elsewhere"));
            ZelkaDravikStateRig rig (24);
            auto& other = rig.openAnotherInstance();
            OwedAnswers::Asker page (*(askedHere ? rig.state : other.state)->owedAnswers());
            page.ask (c.asked, 2000.0);

            rig.deliver (c.picked);
            for (auto* state : { rig.state, other.state })
                EXPECT_EQ (c.slot (*state), c.asked.slot == 40 ? 13 : 14);
            EXPECT_TRUE (page.awaits (c.asked.kind)) << "the pick answered the page";

            const auto answered = rig.deliver (c.answer);
            EXPECT_EQ (c.slot (*(askedHere ? other.state : rig.state)), c.asked.slot == 40 ? 13 : 14);
            EXPECT_FALSE (page.awaits (c.asked.kind));
            if (askedHere)
                EXPECT_EQ (answered.front(), forwardedWhole (c.answer.front()));
        }
}

TEST (ZelkaDravikState, AListAnotherInstanceReadsARunOfNamesAheadOfThisOneLeavesTheCurrentPatchName)
{
    // Each instance reads what came in one turn before the next does: the asker may be a name or
    // a whole list ahead.
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("L" + juce::String (slot));
    const auto list = SimulatedDumps::zelkaDravikNameList (24, 0x03, 2, names);

    for (const size_t run : { 2u, 3u, 100u })
    {
        SCOPED_TRACE ("runs of " + std::to_string (run));
        ZelkaDravikStateRig rig (24);
        auto& other = rig.openAnotherInstance();
        rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; }),
                       SimulatedDumps::zelkaDravikName (24, 0x03, 1, 7, "Own") });
        rig.state->awaitNames (OwedAnswers::Kind::patchNames, 2);
        for (size_t first = 0; first < list.size(); first += run)
            rig.deliver ({ list.begin() + (std::ptrdiff_t) first,
                           list.begin() + (std::ptrdiff_t) std::min (first + run, list.size()) });

        EXPECT_EQ (other.state->patchName, "Own");
        EXPECT_FALSE (rig.state->owedAnswers()->owesAnything());
    }
}

TEST (ZelkaDravikState, AListAnotherInstanceAskedIsToldByItsNamesWhicheverMessagesEachInstanceReadBefore)
{
    // One instance read a message the other never did (it came while the other opened): each
    // still tells the other's list by its names, and the musician's pick of the slot the list just
    // named, the same bytes again, is current in both.
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("L" + juce::String (slot));

    for (const auto& l : listsOfNames)
        for (const auto askedByTheFirst : { true, false })
            for (const auto firstReadMore : { true, false })
                for (const size_t run : { size_t (3), size_t (100) })
                {
                    SCOPED_TRACE (juce::String (l.what) +
                                  (askedByTheFirst ? ", asked by the first" : ", by the second") +
                                  (firstReadMore ? ", the first" : ", the second") + " read one more, runs of " +
                                  juce::String ((int) run));
                    ZelkaDravikStateRig rig (24);
                    auto& other = rig.openAnotherInstance();
                    rig.deliver (ownReports());
                    (firstReadMore ? rig.handle : other.handle)->routeSysExToState (frame (24, { 0x09, 2, 7 }));

                    (askedByTheFirst ? rig.state : other.state)->awaitNames (l.kind, l.bank);
                    const auto list = SimulatedDumps::zelkaDravikNameList (24, l.type, l.bank, names);
                    for (size_t first = 0; first < list.size(); first += run)
                        rig.deliver ({ list.begin() + (std::ptrdiff_t) first,
                                       list.begin() + (std::ptrdiff_t) std::min (first + run, list.size()) });
                    for (auto* state : { rig.state, other.state })
                        EXPECT_EQ (state->*l.current, "Own") << (state == rig.state ? "the first" : "the second");

                    rig.deliver (list.back());
                    for (auto* state : { rig.state, other.state })
                        EXPECT_EQ (state->*l.current, "L99") << (state == rig.state ? "the first" : "the second");
                }
}

TEST (ZelkaDravikState, AListAnotherInstanceAskedThatTheInstrumentSendsTwiceLeavesTheCurrentNamesInBoth)
{
    // The copy comes in the list's order from its first slot, as the asker takes it; an instance
    // may read the whole list and its copy before the other reads any.
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("L" + juce::String (slot));
    for (const auto& l : listsOfNames)
        for (const auto askedByTheFirst : { true, false })
            for (const auto inOneBatch : { false, true })
            {
                SCOPED_TRACE (juce::String (l.what) + (askedByTheFirst ? ", asked by the first" : ", by the second") +
                              (inOneBatch ? ", list and copy at once" : ""));
                ZelkaDravikStateRig rig (24);
                auto& other = rig.openAnotherInstance();
                rig.deliver (ownReports());
                (askedByTheFirst ? rig.state : other.state)->awaitNames (l.kind, l.bank);
                const auto list = SimulatedDumps::zelkaDravikNameList (24, l.type, l.bank, names);
                auto twice = list;
                twice.insert (twice.end(), list.begin(), list.end());
                using Batches = std::vector<std::vector<juce::MidiMessage>>;
                for (const auto& batch : inOneBatch ? Batches { twice } : Batches { list, list })
                {
                    rig.deliver (batch);
                    for (auto* state : { rig.state, other.state })
                        EXPECT_EQ (state->*l.current, "Own") << (state == rig.state ? "the first" : "the second");
                }
                rig.rig.clock.advance (ZelkaDravikState::nameListTimeoutMs * 2 + 1);
                rig.deliver (list.back());
                for (auto* state : { rig.state, other.state })
                    EXPECT_EQ (state->*l.current, "L99") << (state == rig.state ? "the first" : "the second");
            }
}

TEST (ZelkaDravikState, AListThatCameAfterItsWaitAndThenAgainLeavesTheCurrentNames)
{
    // Its late answer, then its copy: neither is the musician stepping through every slot.
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("L" + juce::String (slot));
    for (const auto& l : listsOfNames)
    {
        SCOPED_TRACE (l.what);
        ZelkaDravikStateRig rig (24);
        rig.deliver (ownReports());
        rig.state->awaitNames (l.kind, l.bank);
        rig.rig.clock.advance (ZelkaDravikState::nameListTimeoutMs + 1);
        const auto list = SimulatedDumps::zelkaDravikNameList (24, l.type, l.bank, names);
        for (const auto time : { "late", "again" })
        {
            rig.deliver (list);
            EXPECT_EQ (rig.state->*l.current, "Own") << time;
        }
        rig.rig.clock.advance (ZelkaDravikState::nameListTimeoutMs * 2 + 1);
        rig.deliver (list.back());
        EXPECT_EQ (rig.state->*l.current, "L99");
    }
}

TEST (ZelkaDravikState, ListsOfSequenceAndEffectPresetNamesAskedElsewhereOrLateLeaveTheCurrentOnesAlone)
{
    // A list asked by another instance, or one asked here whose rest comes past its wait: the
    // next slot of a list that was asked is the list's; a lone name after it is current.
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("L" + juce::String (slot));
    const auto& cases = namedLists;

    for (const auto& c : cases)
        for (const auto askedHere : { false, true })
        {
            SCOPED_TRACE (juce::String (c.what) + (askedHere ? ", asked here, its rest late" : ", asked elsewhere"));
            ZelkaDravikStateRig rig (24);
            auto& other = rig.openAnotherInstance();
            rig.deliver ({ SimulatedDumps::zelkaDravikName (24, 0x31, 0, 12, "Own"),
                           SimulatedDumps::zelkaDravikName (24, 0x11, 0, 3, "Own") });
            const auto list = SimulatedDumps::zelkaDravikNameList (24, c.type, 0, names);
            const auto half = list.begin() + 50;
            (askedHere ? rig.state : other.state)->awaitNames (c.list, 0);
            rig.deliver ({ list.begin(), half });
            if (askedHere)
            {
                rig.rig.clock.advance (ZelkaDravikState::nameListTimeoutMs + 500);
                EXPECT_FALSE (rig.state->awaitsNames());
            }
            rig.deliver ({ half, list.end() });

            for (auto* state : { rig.state, other.state })
                EXPECT_EQ (state->*c.current, "Own");
            EXPECT_EQ (rig.deliver (list.back()), std::vector { forwarded (list.back()) }) << "a lone name is current";
            EXPECT_EQ (rig.state->*c.current, "L99");
        }
}

TEST (ZelkaDravikState, TheMusiciansPickBetweenAListAndItsLateRestIsCurrent)
{
    // The list's rest reads on from its last name, whatever other report came between.
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("L" + juce::String (slot));
    const auto list = SimulatedDumps::zelkaDravikNameList (24, 0x03, 0, names);
    for (const auto askedHere : { true, false })
    {
        SCOPED_TRACE (askedHere ? "asked here" : "asked elsewhere");
        ZelkaDravikStateRig rig (24);
        auto& other = rig.openAnotherInstance();
        (askedHere ? rig.state : other.state)->awaitNames (OwedAnswers::Kind::patchNames, 0);
        rig.deliver ({ list.begin(), list.begin() + 50 });
        rig.rig.clock.advance (ZelkaDravikState::nameListTimeoutMs + 500);
        rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; }),
                       SimulatedDumps::zelkaDravikName (24, 0x03, 0, 61, "Picked") });
        rig.deliver ({ list.begin() + 50, list.end() });

        for (auto* state : { rig.state, other.state })
            EXPECT_EQ (state->patchName, "Picked");
    }
}

TEST (ZelkaDravikState, AFetchAfterAListAskedElsewhereLeavesTheCurrentPatch)
{
    // Its name reads as one of the other instance's list; the instrument's own dump names no
    // place, so one that names its name's place is that answer's too.
    for (const bool listEnded : { false, true })
    {
        SCOPED_TRACE (listEnded ? "the list's wait ended" : "the list is open");
        ZelkaDravikStateRig rig (24);
        auto& other = rig.openAnotherInstance();
        rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; }),
                       SimulatedDumps::zelkaDravikName (24, 0x03, 1, 7, "Own 1-7") });
        const auto ownImage = rig.state->patchImage;

        other.state->awaitNames (OwedAnswers::Kind::patchNames, 0);
        if (listEnded)
            other.state->stopAwaitingNames();
        rig.deliver ({ SimulatedDumps::zelkaDravikName (24, 0x03, 0, 7, "Fetched 0-7"),
                       SimulatedDumps::zelkaDravikPatchDump (24, 0, 7, [] (int p) { return p; }) });

        EXPECT_EQ (rig.state->patchName, "Own 1-7");
        EXPECT_EQ (rig.state->patchImage, ownImage);
    }
}

TEST (ZelkaDravikState, AListsNameOfTheSlotAPageFetchesAfterItIsTheListsAndTheFetchGetsItsOwnAnswer)
{
    // The instrument answers in the order it was asked: the list's rest before the fetch's answer,
    // whose name has the same bytes as the list's name of that slot. So does a list whose names
    // (or the rest of them) come past its wait, once its late rest is under way, whichever
    // instance fetches, and whether the fetch still waits or has ended by its time-out.
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("L" + juce::String (slot));
    const auto list = SimulatedDumps::zelkaDravikNameList (24, 0x03, 0, names);
    constexpr double fetchTimeoutMs = 1000;
    const struct
    {
        const char* what;
        int namesInItsWait;
        bool late;
        bool fetchedElsewhere;
        bool fetchEnds; // before the list's name of its slot comes
    } cases[] { { "the list is open", 50, false, false, false },
                { "its rest comes late", 50, true, false, false },
                { "it comes late", 0, true, false, false },
                { "its rest comes late, the second instance fetching", 50, true, true, false },
                { "it comes late, the second instance fetching", 0, true, true, false },
                { "its rest comes late, the fetch ended", 50, true, false, true },
                { "it comes late, the fetch ended", 0, true, false, true },
                { "its rest comes late, the second instance's fetch ended", 50, true, true, true },
                { "it comes late, the second instance's fetch ended", 0, true, true, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ZelkaDravikStateRig rig (24);
        auto& other = rig.openAnotherInstance();
        rig.deliver (ownReports());
        rig.state->awaitNames (OwedAnswers::Kind::patchNames, 0);
        rig.deliver ({ list.begin(), list.begin() + c.namesInItsWait });
        if (c.late)
            rig.rig.clock.advance (ZelkaDravikState::nameListTimeoutMs + 1);
        OwedAnswers::Asker exporter (*(c.fetchedElsewhere ? other.state : rig.state)->owedAnswers());
        exporter.ask ({ OwedAnswers::Kind::patch, 0, 57 }, fetchTimeoutMs);
        rig.deliver ({ list.begin() + c.namesInItsWait, list.begin() + 57 });
        if (c.fetchEnds)
            rig.rig.clock.advance (fetchTimeoutMs + 1);
        rig.deliver ({ list.begin() + 57, list.end() });
        rig.deliver ({ list[57], SimulatedDumps::zelkaDravikPatchDump (24, 0, 57, [] (int p) { return p; }) });

        for (auto* state : { rig.state, other.state })
        {
            SCOPED_TRACE (state == rig.state ? "the first" : "the second");
            EXPECT_EQ (state->patchName, "Own");
            EXPECT_FALSE (state->owedAnswers()->owesAnything()) << "the list and the fetch were both answered";
        }
    }
}

TEST (ZelkaDravikState, TheMusiciansPickAfterThePatchOfTheFirstSlotIsCurrent)
{
    // The instrument's own dump leaves its place bytes zero, as an answer for bank 0 slot 0 has
    // them: after the first slot's own report, the next own dump starts the next report.
    ZelkaDravikStateRig rig (24);
    rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 5) % 128; }),
                   SimulatedDumps::zelkaDravikName (24, 0x03, 2, 83, "Own 2-83"),
                   SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; }),
                   SimulatedDumps::zelkaDravikName (24, 0x03, 0, 0, "Own 0-0"),
                   SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; }),
                   SimulatedDumps::zelkaDravikName (24, 0x03, 2, 9, "Own 2-9") });

    EXPECT_EQ (rig.state->patchName, "Own 2-9");
    ASSERT_EQ (rig.state->patchImage.size(), 128);
    EXPECT_EQ (rig.state->patchImage[9], 9);
}

TEST (ZelkaDravikState, TheMusiciansPickWhileAPageFetchesTheFirstSlotIsCurrentAndTheFetchStillGetsItsAnswer)
{
    // The instrument's own dump leaves its place bytes zero, as the first slot's answer has them:
    // only the name after it tells the musician's pick, whatever the instrument reports between.
    // The next name of a list, asked by either instance, is no name of that dump.
    using Kind = OwedAnswers::Kind;
    using Batch = std::vector<juce::MidiMessage>;
    const auto own = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; });
    const auto ownName = SimulatedDumps::zelkaDravikName (24, 0x03, 1, 3, "Picked");
    const auto answer = SimulatedDumps::zelkaDravikPatchDump (24, 0, 0, [] (int p) { return (p + 50) % 128; });
    const auto listsFirstName = SimulatedDumps::zelkaDravikName (24, 0x03, 1, 0, "Listed");
    struct Case
    {
        const char* what;
        Batch first, second; // time passes between them
        bool picked;
        int listAskedBy = 0; // the instance (1 or 2) asking bank 1's names first, none at 0
    };
    const Case cases[] {
        { "the pick, then the answer", { own, ownName }, { answer }, true },
        { "the pick with a version reply between, then the answer",
          { own, frame (24, { 0x09, 1, 2 }), ownName },
          { answer },
          true },
        { "the answer alone", { answer }, {}, false },
        { "the answer, then the pick at once", { answer, own, ownName }, {}, true },
        { "the answer, its wait, then the pick", { answer }, { own, ownName }, true },
        { "the answer, then the first name of a list the first instance asked",
          { answer, listsFirstName },
          {},
          false,
          1 },
        { "the answer, then the first name of a list the second instance asked",
          { answer, listsFirstName },
          {},
          false,
          2 },
    };
    for (const auto& c : cases)
        for (const auto askedHere : { true, false })
        {
            SCOPED_TRACE (std::string (c.what) + (askedHere ? ", fetched here" : ", fetched elsewhere"));
            ZelkaDravikStateRig rig (24);
            auto& other = rig.openAnotherInstance();
            auto* asking = askedHere ? rig.state : other.state;
            rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; }),
                           SimulatedDumps::zelkaDravikName (24, 0x03, 2, 9, "Before") });
            OwedAnswers::Asker page (*asking->owedAnswers());
            page.ask ({ Kind::patch, 0, 0 }, 2000.0);
            if (c.listAskedBy != 0)
                (c.listAskedBy == 1 ? rig.state : other.state)->awaitNames (Kind::patchNames, 1);

            // What the asking instance's editor was handed, batch by batch and as time passes.
            std::vector<Relay> handed;
            const auto keep = [&] (std::vector<Relay> firstOnes)
            {
                const auto relays = askedHere ? firstOnes : std::exchange (other.tab.relays, {});
                handed.insert (handed.end(), relays.begin(), relays.end());
            };
            const auto passTime = [&]
            {
                rig.rig.clock.advance (500);
                keep (std::exchange (rig.tab.relays, {}));
            };
            keep (rig.deliver (c.first));
            passTime();
            keep (rig.deliver (c.second));
            passTime();

            EXPECT_FALSE (page.awaits (Kind::patch)) << "the fetch got no answer";
            EXPECT_EQ (std::count (handed.begin(), handed.end(), forwardedWhole (answer)), 1)
                << "the page was not handed its answer once";
            for (auto* state : { rig.state, other.state })
            {
                SCOPED_TRACE (state == rig.state ? "the first instance" : "the second instance");
                ASSERT_EQ (state->patchImage.size(), 128);
                EXPECT_EQ (state->patchImage[5], c.picked ? 15 : 5);
                EXPECT_EQ (state->patchName, c.picked ? "Picked" : "Before");
            }
        }
}

TEST (ZelkaDravikState, AnotherProgramFetchingASlotOnceOrTwiceLeavesTheCurrentPatchUnlessTheFirstSlotsDumpAwaitsItsName)
{
    // Another program on the port fetches one slot (its name, then its dump), once or twice at
    // once, with nothing before it, while the second instance awaits another patch, or right after
    // a fetch here or there was answered. Only the first slot's dump leaves its place bytes zero,
    // as the instrument's own does: the same messages are then a fetch's name, the musician's pick
    // of the slot (its dump and its name), and the fetch's dump come late. A first slot's dump
    // that came while a patch is asked (a question asked after it is none it answers), or right
    // behind the first name a list awaits, waits for its name, and the pick is the one not to
    // lose: a name right after such a dump (a fetch's answer, or the other program's first fetch)
    // makes the two the instrument's own. Else they read as fetches, and the patch stays. So do they behind the first
    // bank's names answered a while ago, whose first name (of the same bytes) then reads as that list's copy in every
    // instance, though another bank's names are awaited there.
    using Kind = OwedAnswers::Kind;
    struct Before
    {
        const char* what;
        bool askedHere;             // by the first instance, else by the second
        bool ofTheFetchedSlot;      // the fetch before was of the very slot the other program fetches
        bool asks;                  // a fetch comes before
        int answers;                // how often that fetch is answered
        bool dumpAlone;             // by its dump alone, else its name and then its dump
        bool listAsked = false;     // the first bank's names asked here, none come yet
        bool listAnswered = false;  // those names (asked where `askedHere` says) answered a while ago
        bool nextBankAsked = false; // then the next bank's names asked there, none come yet
        bool asksBetween = false;   // the fetch comes between the other program's two, none before
    };
    const Before befores[] {
        { "nothing", false, false, false, 0, false },
        { "the second instance awaiting another slot", false, false, true, 0, false },
        { "the second instance's fetch of another slot", false, false, true, 1, false },
        { "the second instance's fetch of another slot, answered twice", false, false, true, 2, false },
        { "the second instance's fetch of the slot", false, true, true, 1, false },
        { "the second instance's fetch of the slot, answered by its dump", false, true, true, 1, true },
        { "this instance's fetch of the slot, answered by its dump", true, true, true, 1, true },
        { "the first bank's names asked here", true, false, false, 0, false, true },
        { "the first bank's names answered here a while ago", true, false, false, 0, false, false, true },
        { "the first bank's names answered in the second instance a while ago", false, false, false, 0, false, false,
          true },
        { "the first bank's names answered in the second instance a while ago, the next bank's asked there", false,
          false, false, 0, false, false, true, true },
        // A dump that came while nothing was asked is no answer of a question asked after it.
        { "this instance asking another slot between the fetches", true, false, false, 0, false, false, false, false,
          true },
        { "the second instance asking another slot between the fetches", false, false, false, 0, false, false, false,
          false, true },
    };
    struct Slot
    {
        int bank, slot;
    };
    for (const auto modelId : allModels)
        for (const auto& before : befores)
            for (const auto fetched : { Slot { 0, 0 }, Slot { 2, 7 } })
                for (const auto fetches : { 1, 2 })
                {
                    SCOPED_TRACE (juce::String (modelId) + ", " + before.what + ", slot " +
                                  juce::String (fetched.bank) + "-" + juce::String (fetched.slot) + ", fetched " +
                                  juce::String (fetches) + " times");
                    const auto dump = [&] (Slot s, int value) {
                        return SimulatedDumps::zelkaDravikPatchDump (modelId, s.bank, s.slot,
                                                                     [=] (int) { return value; });
                    };
                    const auto name = [&] (Slot s, const char* text)
                    { return SimulatedDumps::zelkaDravikName (modelId, 0x03, s.bank, s.slot, text); };
                    ZelkaDravikStateRig rig (modelId);
                    auto& other = rig.openAnotherInstance();
                    rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (modelId, [] (int) { return 9; }),
                                   name ({ 1, 29 }, "Own") });

                    OwedAnswers::Asker page (*(before.askedHere ? rig.state : other.state)->owedAnswers());
                    const auto asked = before.ofTheFetchedSlot ? fetched : Slot { 0, 72 };
                    if (before.asks)
                        page.ask ({ Kind::patch, asked.bank, asked.slot }, 2000.0);
                    if (before.listAsked)
                        rig.state->awaitNames (Kind::patchNames, 0);
                    if (before.listAnswered)
                    {
                        std::vector<juce::String> names { "Fetched" };
                        for (int slot = 1; slot < 100; ++slot)
                            names.push_back ("L" + juce::String (slot));
                        (before.askedHere ? rig.state : other.state)->awaitNames (Kind::patchNames, 0);
                        rig.deliver (SimulatedDumps::zelkaDravikNameList (modelId, 0x03, 0, names));
                        rig.rig.clock.advance (2500);
                    }
                    if (before.nextBankAsked)
                        (before.askedHere ? rig.state : other.state)->awaitNames (Kind::patchNames, 1);
                    for (int i = 0; i < before.answers; ++i) // as the slot holds it
                        rig.deliver (before.dumpAlone ? std::vector { dump (asked, 3) }
                                                      : std::vector { name (asked, "Asked"), dump (asked, 3) });
                    const auto firstSlot = fetched.bank == 0 && fetched.slot == 0;
                    const auto awaited = before.asks && before.answers == 0;
                    const auto picks =
                        firstSlot && (before.ofTheFetchedSlot || ((awaited || before.listAsked) && fetches == 2));

                    for (int i = 0; i < fetches; ++i)
                    {
                        if (i == 1 && before.asksBetween)
                            page.ask ({ Kind::patch, asked.bank, asked.slot }, 2000.0);
                        rig.deliver ({ name (fetched, "Fetched"), dump (fetched, 3) });
                    }
                    rig.rig.clock.advance (ZelkaDravikPatchReports::ownNameWithinMs + 50);
                    if (before.answers > 0)
                        EXPECT_FALSE (page.awaits (Kind::patch)) << "the fetch got no dump";
                    for (const auto* state : { rig.state, other.state })
                    {
                        SCOPED_TRACE (state == rig.state ? "the first instance" : "the second instance");
                        EXPECT_EQ (state->patchImage[0], picks ? 3 : 9);
                        EXPECT_EQ (state->patchName, picks ? "Fetched" : "Own");
                        EXPECT_EQ (state->patchBank, picks ? 0 : 1);
                        EXPECT_EQ (state->patchSlot, picks ? 0 : 29);
                    }

                    rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (modelId, [] (int) { return 11; }),
                                   name ({ 3, 9 }, "Picked") });
                    for (const auto* state : { rig.state, other.state })
                    {
                        SCOPED_TRACE (state == rig.state ? "after the pick, the first instance"
                                                         : "after the pick, the second instance");
                        EXPECT_EQ (state->patchImage[0], 11);
                        EXPECT_EQ (state->patchName, "Picked");
                    }
                }
}

TEST (ZelkaDravikState, AnotherProgramsFetchTakesNoPatchAsCurrentInAnInstanceThatHeardNoneOfTheInstruments)
{
    // Another program fetches a slot (its name, then its dump), once or twice at once, while
    // nothing is asked: the name first read as current proves an answer's. An instance that heard
    // the instrument's own patch before takes that again; one that opened after it, or heard none,
    // holds no patch's name, as when it opened.
    struct Slot
    {
        int bank, slot;
    };
    for (const auto heardOwn : { true, false })
        for (const auto fetched : { Slot { 0, 0 }, Slot { 2, 79 } })
            for (const auto fetches : { 1, 2 })
            {
                SCOPED_TRACE (juce::String (heardOwn ? "the first instance heard its own patch" : "none heard") +
                              ", slot " + juce::String (fetched.bank) + "-" + juce::String (fetched.slot) +
                              ", fetched " + juce::String (fetches) + " times");
                ZelkaDravikStateRig rig (24);
                if (heardOwn)
                    rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int) { return 9; }),
                                   SimulatedDumps::zelkaDravikName (24, 0x03, 1, 29, "Own") });
                auto& other = rig.openAnotherInstance();
                for (int i = 0; i < fetches; ++i)
                    rig.deliver ({ SimulatedDumps::zelkaDravikName (24, 0x03, fetched.bank, fetched.slot, "Fetched"),
                                   SimulatedDumps::zelkaDravikPatchDump (24, fetched.bank, fetched.slot,
                                                                         [] (int) { return 3; }) });
                rig.rig.clock.advance (ZelkaDravikPatchReports::ownNameWithinMs + 50);

                for (const auto* state : { rig.state, other.state })
                {
                    const auto heard = heardOwn && state == rig.state;
                    SCOPED_TRACE (state == rig.state ? "the first instance" : "the second instance");
                    EXPECT_EQ (state->patchName, heard ? "Own" : "Patch 0");
                    EXPECT_EQ (state->patchBank, heard ? 1 : 0);
                    EXPECT_EQ (state->patchSlot, heard ? 29 : 0);
                }
            }
}

TEST (ZelkaDravikState, AListsLateAnswerFromItsFirstSlotAfterAnotherProgramsFetchGaveItThatNameLeavesTheCurrentPatch)
{
    // The first bank's names are asked and answer late. Meanwhile another program fetches the
    // first slot (its name, then its dump), once or twice at once: the list takes that name as its
    // first, and the dump behind it waits for its name. The musician may then pick another patch.
    // The list's own answer then comes from its first slot: that name again, byte for byte, and
    // the rest. Right behind the waiting dump that name reads as the musician's pick of the first
    // slot, as a second fetch's does; behind any other report it is the list's, no report of the
    // patch the instrument plays.
    using Kind = OwedAnswers::Kind;
    for (const auto modelId : allModels)
        for (const auto fetches : { 1, 2 })
            for (const auto picksAfter : { false, true })
            {
                SCOPED_TRACE (juce::String (modelId) + ", fetched " + juce::String (fetches) + " times" +
                              (picksAfter ? ", then a pick" : ""));
                const auto dump = [&] (int value)
                { return SimulatedDumps::zelkaDravikPatchDump (modelId, [=] (int) { return value; }); };
                std::vector<juce::String> names;
                for (int slot = 0; slot < 100; ++slot)
                    names.push_back ("P" + juce::String (slot));
                const auto list = SimulatedDumps::zelkaDravikNameList (modelId, 0x03, 0, names);
                ZelkaDravikStateRig rig (modelId);
                rig.deliver ({ dump (9), SimulatedDumps::zelkaDravikName (modelId, 0x03, 1, 29, "Own 1-29") });
                rig.state->awaitNames (Kind::patchNames, 0);

                for (int i = 0; i < fetches; ++i)
                    rig.deliver ({ list.front(), dump (3) });
                if (picksAfter)
                    rig.deliver ({ dump (14), SimulatedDumps::zelkaDravikName (modelId, 0x03, 0, 99, "Own 0-99") });

                rig.deliver (list);
                EXPECT_EQ (rig.state->patchName, picksAfter ? "Own 0-99" : "P0");
                EXPECT_EQ (rig.state->patchImage[0], picksAfter ? 14 : 3);
                EXPECT_FALSE (rig.state->awaitsNames()) << "the list got its rest";
            }
}

TEST (ZelkaDravikState, AListsRestComePastItsWaitAfterAnotherProgramFetchedTheFirstSlotIsNoPick)
{
    // The first bank's names answer in part; the page asks them again, and another program fetches
    // the first slot (its name, then its dump), once or twice at once: the list asked again takes
    // the name as its first, and a second name right behind the dump makes the two the musician's
    // pick. The first list's rest then comes past its wait: each name is that list's, and the
    // first slot's dump before it, the fetch's, has no name of its own. So it is in a second
    // instance that opened after the list's first half: it goes on from the last name the list took.
    // The rest may come twice in a row (late, then as its copy), and one instance may read it all
    // before the other reads any: its names are the list's in both, never the musician stepping on.
    using Kind = OwedAnswers::Kind;
    enum class Reading
    {
        inTurn,
        askerFirst,
        secondFirst,
    };
    struct RestComes
    {
        int times;
        Reading reading;
        const char* what;
    };
    const RestComes restComes[] {
        { 1, Reading::inTurn, "the rest once, read in turn" },
        { 1, Reading::askerFirst, "the rest once, the asker reads it all first" },
        { 1, Reading::secondFirst, "the rest once, the second instance reads it all first" },
        { 2, Reading::inTurn, "the rest twice, read in turn" },
        { 2, Reading::askerFirst, "the rest twice, the asker reads it all first" },
        { 2, Reading::secondFirst, "the rest twice, the second instance reads it all first" },
    };
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("P" + juce::String (slot));
    for (const auto modelId : allModels)
        for (const auto fetches : { 1, 2 })
            for (const auto& rest : restComes)
            {
                SCOPED_TRACE (juce::String (modelId) + ", fetched " + juce::String (fetches) + " times, " + rest.what);
                const auto dump = [&] (int value)
                { return SimulatedDumps::zelkaDravikPatchDump (modelId, [=] (int) { return value; }); };
                const auto list = SimulatedDumps::zelkaDravikNameList (modelId, 0x03, 0, names);
                const auto half = list.begin() + 50;
                ZelkaDravikStateRig rig (modelId);
                rig.deliver ({ dump (9), SimulatedDumps::zelkaDravikName (modelId, 0x03, 1, 29, "Own 1-29") });
                rig.state->awaitNames (Kind::patchNames, 0);
                rig.deliver ({ list.begin(), half });
                auto& second = rig.openAnotherInstance();
                rig.state->awaitNames (Kind::patchNames, 0);

                for (int i = 0; i < fetches; ++i)
                    rig.deliver ({ list.front(), dump (3) });
                std::vector<juce::MidiMessage> restSent;
                for (int i = 0; i < rest.times; ++i)
                    restSent.insert (restSent.end(), half, list.end());
                if (rest.reading == Reading::inTurn)
                    rig.deliver (restSent);
                else
                {
                    rig.readRunInTurn (restSent, rest.reading == Reading::secondFirst);
                    rig.deliver (std::vector<juce::MidiMessage> {});
                }

                const auto picked = fetches == 2;
                EXPECT_EQ (rig.state->patchName, picked ? "P0" : "Own 1-29");
                EXPECT_EQ (rig.state->patchImage[0], picked ? 3 : 9);
                EXPECT_EQ (second.state->patchName, picked ? "P0" : "Patch 0") << "in the second instance";
            }
}

TEST (ZelkaDravikState, AListsRestComeTwiceIsReadAlikeInBothInstancesWhicheverReadsItFirst)
{
    // The first bank's names answer their first half; a second instance opens; the rest comes
    // within the list's wait or past it, and then again, one instance reading it all before the
    // other reads any. Past its wait the list took none of the rest: both times it is the list's
    // in both instances, and no name of it is the musician's pick. Within its wait the list took
    // it and ended: names alone after a list's last are the musician stepping on from a slot,
    // the same messages, so each is current in turn in both.
    using Kind = OwedAnswers::Kind;
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("P" + juce::String (slot));
    const auto list = SimulatedDumps::zelkaDravikNameList (24, 0x03, 0, names);
    const auto half = list.begin() + 50;
    std::vector<juce::MidiMessage> restTwice (half, list.end());
    restTwice.insert (restTwice.end(), half, list.end());
    for (const auto restPastItsWait : { false, true })
        for (const auto secondReadsFirst : { false, true })
        {
            SCOPED_TRACE (juce::String (restPastItsWait ? "the rest past its wait, " : "the rest within its wait, ") +
                          (secondReadsFirst ? "the second instance reads first" : "the asker reads first"));
            ZelkaDravikStateRig rig (24);
            rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int) { return 9; }),
                           SimulatedDumps::zelkaDravikName (24, 0x03, 1, 29, "Own 1-29") });
            rig.state->awaitNames (Kind::patchNames, 0);
            rig.deliver ({ list.begin(), half });
            auto& second = rig.openAnotherInstance();
            if (restPastItsWait)
                rig.rig.clock.advance (ZelkaDravikState::nameListTimeoutMs + 500);

            rig.readRunInTurn (restTwice, secondReadsFirst);
            rig.deliver (std::vector<juce::MidiMessage> {});
            EXPECT_EQ (rig.state->patchName, restPastItsWait ? "Own 1-29" : "P99");
            EXPECT_EQ (rig.state->patchImage[0], 9);
            EXPECT_EQ (second.state->patchName, restPastItsWait ? "Patch 0" : "P99") << "in the second instance";
        }
}

TEST (ZelkaDravikState, TheMusiciansPicksRightAfterAListsLastNameAreCurrentThoughTheirSlotsWereListed)
{
    // A bank's names answer whole; at once the musician picks the first slot, then another slot
    // of that bank (a version reply between a pick's dump and name, or none). Each pick's name
    // comes behind its dump: no copy of the list begins with it, and each pick is current in turn.
    using Kind = OwedAnswers::Kind;
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("P" + juce::String (slot));
    const auto list = SimulatedDumps::zelkaDravikNameList (24, 0x03, 0, names);
    const auto dump = [] (int value) { return SimulatedDumps::zelkaDravikPatchDump (24, [=] (int) { return value; }); };
    for (const auto between : { false, true })
    {
        SCOPED_TRACE (between ? "a version reply between" : "nothing between");
        ZelkaDravikStateRig rig (24);
        rig.state->awaitNames (Kind::patchNames, 0);
        rig.deliver (list);
        std::vector<juce::MidiMessage> picks { dump (5), SimulatedDumps::zelkaDravikName (24, 0x03, 0, 0, "Own 0-0"),
                                               dump (7),
                                               SimulatedDumps::zelkaDravikName (24, 0x03, 0, 96, "Own 0-96") };
        if (between)
            picks.insert (picks.begin() + 1, frame (24, { 0x09, 2, 7 }));
        rig.deliver (picks);
        EXPECT_EQ (rig.state->patchName, "Own 0-96");
        EXPECT_EQ (rig.state->patchImage[0], 7);
    }
}

TEST (ZelkaDravikState, TheFirstSlotPickReadFromAnotherProgramsFetchesIsTheSameInBothInstancesWhicheverReadsFirst)
{
    // As above, with a second instance on the instrument that heard the list too: the list asked
    // again takes the first fetch's name, and the second fetch's name behind the first slot's dump
    // is no name of that list in the instance that did not ask it either, whether it reads each
    // message before or after the asker. Both read the pick, and the first list's rest after it.
    using Kind = OwedAnswers::Kind;
    std::vector<juce::String> names;
    for (int slot = 0; slot < 100; ++slot)
        names.push_back ("P" + juce::String (slot));
    const auto list = SimulatedDumps::zelkaDravikNameList (24, 0x03, 0, names);
    const auto half = list.begin() + 50;
    const auto dump = [] (int value) { return SimulatedDumps::zelkaDravikPatchDump (24, [=] (int) { return value; }); };
    for (const auto askerReadsFirst : { true, false })
    {
        SCOPED_TRACE (askerReadsFirst ? "the asker reads first" : "the asker reads second");
        ZelkaDravikStateRig rig (24);
        auto& other = rig.openAnotherInstance();
        auto* asking = askerReadsFirst ? rig.state : other.state;
        rig.deliver ({ dump (9), SimulatedDumps::zelkaDravikName (24, 0x03, 1, 29, "Own 1-29") });
        asking->awaitNames (Kind::patchNames, 0);
        rig.deliver ({ list.begin(), half });
        asking->awaitNames (Kind::patchNames, 0);

        for (int i = 0; i < 2; ++i)
            rig.deliver ({ list.front(), dump (3) });
        for (const auto* state : { rig.state, other.state })
        {
            SCOPED_TRACE (state == asking ? "the asker, after the fetches" : "the other instance, after the fetches");
            EXPECT_EQ (state->patchName, "P0");
            EXPECT_EQ (state->patchImage[0], 3);
        }

        rig.deliver ({ half, list.end() });
        for (const auto* state : { rig.state, other.state })
        {
            SCOPED_TRACE (state == asking ? "the asker, after the rest" : "the other instance, after the rest");
            EXPECT_EQ (state->patchName, "P0");
            EXPECT_EQ (state->patchImage[0], 3);
        }
    }
}

TEST (ZelkaDravikState, TheFirstSlotsHeldDumpAndTheNameOfAListThatEndedUnansweredAreOnePickInBothInstances)
{
    // A patch is asked, so the first slot's dump waits for its name. One instance's list of bank 0
    // ended unanswered; then the dump and the first slot's name come. The list took nothing, so
    // nothing tells the name its late answer in the instance that asked it: the dump and its name
    // are the musician's pick there, and so in the other instance, whichever reads them first.
    using Kind = OwedAnswers::Kind;
    const auto dump = [] (int value) { return SimulatedDumps::zelkaDravikPatchDump (24, [=] (int) { return value; }); };
    const auto firstName = SimulatedDumps::zelkaDravikName (24, 0x03, 0, 0, "P0");
    for (const auto listAskerReadsFirst : { true, false })
        for (const auto patchAskedByTheListAsker : { true, false })
        {
            SCOPED_TRACE (
                juce::String (listAskerReadsFirst ? "the list's asker reads first" : "the list's asker reads second") +
                (patchAskedByTheListAsker ? ", the patch asked there" : ", the patch asked by the other"));
            ZelkaDravikStateRig rig (24);
            auto& other = rig.openAnotherInstance();
            auto* listAsker = listAskerReadsFirst ? other.state : rig.state;
            rig.deliver ({ dump (9), SimulatedDumps::zelkaDravikName (24, 0x03, 1, 29, "Own 1-29") });
            listAsker->awaitNames (Kind::patchNames, 0);
            listAsker->stopAwaitingNames();
            OwedAnswers::Asker page (
                *(patchAskedByTheListAsker ? listAsker : (listAsker == rig.state ? other.state : rig.state))
                     ->owedAnswers());
            page.ask ({ Kind::patch, 2, 40 }, 2000.0);

            rig.readRunInTurn ({ dump (3), firstName }, true);
            rig.deliver (std::vector<juce::MidiMessage> {});
            for (const auto* state : { rig.state, other.state })
            {
                SCOPED_TRACE (state == listAsker ? "the list's asker" : "the other instance");
                EXPECT_EQ (state->patchName, "P0");
                EXPECT_EQ (state->patchImage[0], 3);
            }
        }
}

TEST (ZelkaDravikState, ADumpThatNamesItsSlotIsTheMusiciansPickOnlyWithItsNameRightAfterIt)
{
    // A fetch's answer is the dump alone, naming its slot, and may be of another slot than was
    // asked; the musician's pick is a dump, then the name of its place. Whatever is awaited, here,
    // by another instance or nowhere, a dump that names its slot and gets no name of it right
    // after it is an answer, and changes nothing.
    using Kind = OwedAnswers::Kind;
    using Batch = std::vector<juce::MidiMessage>;
    const auto answer = SimulatedDumps::zelkaDravikPatchDump (24, 0, 5, [] (int p) { return (p + 50) % 128; });
    const auto itsName = SimulatedDumps::zelkaDravikName (24, 0x03, 0, 5, "Slot 5");
    const auto own = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; });
    const auto ownName = SimulatedDumps::zelkaDravikName (24, 0x03, 1, 3, "Picked");
    enum class Current
    {
        before,
        theDump,
        thePick
    };
    struct Case
    {
        const char* what;
        Batch first, second; // time passes after each
        Current current;
    };
    const Case cases[] {
        { "the dump alone", { answer }, {}, Current::before },
        { "two dumps alone",
          { answer, SimulatedDumps::zelkaDravikPatchDump (24, 0, 6, [] (int p) { return p; }) },
          {},
          Current::before },
        { "the dump, its wait, then the musician's pick", { answer }, { own, ownName }, Current::thePick },
        { "the dump, then the musician's pick at once", { answer, own, ownName }, {}, Current::thePick },
        { "the dump and its name, a version reply between",
          { answer, frame (24, { 0x09, 1, 2 }), itsName },
          {},
          Current::theDump },
    };
    for (const auto& c : cases)
        for (const auto* asker : { "here", "by another instance", "nowhere" })
        {
            SCOPED_TRACE (juce::String (c.what) + ", slot 4 asked " + asker);
            ZelkaDravikStateRig rig (24);
            auto& other = rig.openAnotherInstance();
            rig.deliver ({ SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p; }),
                           SimulatedDumps::zelkaDravikName (24, 0x03, 2, 9, "Before") });
            const auto asking = juce::String (asker) == "here" ? rig.state : other.state;
            OwedAnswers::Asker page (*asking->owedAnswers());
            if (juce::String (asker) != "nowhere")
                page.ask ({ Kind::patch, 0, 4 }, 2000.0);

            rig.deliver (c.first);
            rig.rig.clock.advance (500);
            rig.deliver (c.second);
            rig.rig.clock.advance (500);

            for (auto* state : { rig.state, other.state })
            {
                ASSERT_EQ (state->patchImage.size(), 128);
                EXPECT_EQ (state->patchImage[5], c.current == Current::before    ? 5
                                                 : c.current == Current::theDump ? 55
                                                                                 : 15);
                EXPECT_EQ (state->patchName, c.current == Current::before    ? "Before"
                                             : c.current == Current::theDump ? "Slot 5"
                                                                             : "Picked");
            }
        }
}

TEST (ZelkaDravikState, TheInstrumentsLatestReportStaysCurrentWhenADumpOfItsPlaceCouldOpenAnAnswerPutElsewhere)
{
    // The instrument's own report (a dump naming no place, then its name) and then a dump that
    // names the name's place read as an answer put elsewhere (name, then dump), and would take the
    // name and the dump back to what was current before them. With nothing heard before, there is
    // nothing to go back to, and both stay what the instrument reported. A question for another
    // slot asked after the name came is what the dump answers, so the name opened nothing.
    using Kind = OwedAnswers::Kind;
    const auto earlier = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 5) % 128; });
    const auto earlierName = SimulatedDumps::zelkaDravikName (24, 0x03, 0, 10, "Own 0-10");
    const auto own = SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; });
    const auto ownName = SimulatedDumps::zelkaDravikName (24, 0x03, 0, 33, "Own 0-33");
    const auto answerOfItsPlace = SimulatedDumps::zelkaDravikPatchDump (24, 0, 33, [] (int p) { return p; });
    enum class Asker
    {
        here,
        anotherInstance,
        nobody
    };
    const struct
    {
        bool earlierReportHeard;
        Asker slot32AskedBy;
        const char* what;
    } cases[] {
        { false, Asker::here, "nothing heard before, slot 32 asked here" },
        { false, Asker::anotherInstance, "nothing heard before, slot 32 asked by another instance" },
        { false, Asker::nobody, "nothing heard before, slot 32 asked nowhere" },
        { true, Asker::here, "an earlier report heard, slot 32 asked here" },
        { true, Asker::anotherInstance, "an earlier report heard, slot 32 asked by another instance" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ZelkaDravikStateRig rig (24);
        auto& other = rig.openAnotherInstance();
        if (c.earlierReportHeard)
        {
            rig.deliver ({ earlier, earlierName });
            rig.rig.clock.advance (300);
        }
        rig.deliver ({ own, ownName });
        rig.rig.clock.advance (200);
        OwedAnswers::Asker page (*(c.slot32AskedBy == Asker::here ? rig.state : other.state)->owedAnswers());
        if (c.slot32AskedBy != Asker::nobody)
            page.ask ({ Kind::patch, 0, 32 }, 2000.0);

        rig.deliver (answerOfItsPlace);
        rig.rig.clock.advance (500);

        for (auto* state : { rig.state, other.state })
        {
            ASSERT_EQ (state->patchImage.size(), 128);
            EXPECT_EQ (state->patchImage[5], 15);
            EXPECT_EQ (state->patchName, "Own 0-33");
        }
    }
}

TEST (ZelkaDravikState, TheMusicianSteppingToTheNextEffectPresetOrSequencePicksItAndDoesNotStartAList)
{
    // The instrument reports a pick as its name alone: names in slot order that no list asked for
    // are the musician stepping on, from the first slot or round from the last, each current in turn.
    const std::vector<int> steps[] { { 24, 25 }, { 0, 1, 2 }, { 98, 99, 0, 1 } };
    for (const int type : { 0x31, 0x11 })
        for (const auto& slots : steps)
        {
            SCOPED_TRACE (juce::String (type) + " from " + juce::String (slots.front()));
            ZelkaDravikStateRig rig (24);
            auto& other = rig.openAnotherInstance();
            std::vector<juce::MidiMessage> names;
            std::vector<Relay> passedOn;
            for (const auto slot : slots)
            {
                names.push_back (SimulatedDumps::zelkaDravikName (24, type, 0, slot, "Step " + juce::String (slot)));
                passedOn.push_back (forwarded (names.back()));
            }
            EXPECT_EQ (rig.deliver (names), passedOn);
            EXPECT_EQ (other.tab.relays, passedOn);
            for (auto* state : { rig.state, other.state })
                EXPECT_EQ (type == 0x31 ? state->fxPresetName : state->sequenceName,
                           "Step " + juce::String (slots.back()));
        }
}

TEST (ZelkaDravikState, MuteSlotsBecomeEightNrpnsOnTheHandlesChannel)
{
    ZelkaDravikStateRig rig (26);
    rig.handle->midiChannel = 3;
    const auto relays = rig.deliver (frame (26, { 0x04, 0x0A, 0x05 }));

    std::vector<Relay> expected;
    for (int slot = 0; slot < 8; ++slot)
    {
        const int value = (slot == 0 || slot == 2 || slot == 5 || slot == 7) ? 127 : 0;
        for (const auto& relay : { cc (3, 99, 32), cc (3, 98, 0), cc (3, 38, value), cc (3, 6, slot) })
            expected.push_back (relay);
    }
    EXPECT_EQ (relays, expected);
}

TEST (ZelkaDravikState, SettingsAndVersionAndChannelReachTheHandle)
{
    for (const auto modelId : allModels)
    {
        SCOPED_TRACE (modelId);
        ZelkaDravikStateRig rig (modelId);

        rig.deliver (frame (modelId, { 0x09, 1, 12 }));
        EXPECT_EQ (rig.state->firmwareVersion, "1.12");

        rig.deliver (SimulatedDumps::zelkaDravikSettings (modelId, 6, 1, 1, 5, 9));
        EXPECT_EQ (rig.handle->midiChannel, 7);
        EXPECT_TRUE (rig.handle->mpeEnabled);
        EXPECT_EQ (rig.handle->mpeMasterChannel, 16);
        EXPECT_EQ (rig.handle->mpeChannels, 9);
        EXPECT_TRUE (rig.state->omniEnabled);
        EXPECT_TRUE (rig.handle->stateReported);
        EXPECT_EQ (rig.state->midiChannel, 1); // the settings dump leaves the object's own channel

        rig.deliver (frame (modelId, { 0x0A, 10 }));
        EXPECT_EQ (rig.handle->midiChannel, 11);
        EXPECT_EQ (rig.state->midiChannel, 11);

        // Only the Zelka 8 keeps the MPE settings in the object as well.
        rig.deliver ({ frame (modelId, { 0x25, 1 }), frame (modelId, { 0x38, 0 }), frame (modelId, { 0x46, 5 }) });
        EXPECT_EQ (rig.handle->mpeMasterChannel, 1);
        EXPECT_EQ (rig.handle->mpeChannels, 5);
        const bool keeps = modelId == 24;
        EXPECT_EQ (rig.state->mpeEnabled, keeps);
        EXPECT_EQ (rig.state->mpeChannelCount, keeps ? 5 : 1);
    }
}

TEST (ZelkaDravikState, ASequenceDumpDecodesAndAnnouncesItselfOnce)
{
    juce::Random random (7);
    const auto notes = randomBlock (random, 3073);
    auto settings = randomBlock (random, 532);
    settings[527] = 0xC5;

    ZelkaDravikStateRig rig (24);

    // The note part in two messages of 1756 packed bytes, the settings part in one.
    const auto dump = SimulatedDumps::zelkaDravikSequence (24, 6, notes, settings, 2);
    ASSERT_EQ (dump.size(), 4u);
    ASSERT_EQ (dump[0].getRawDataSize(), 9 + 1756);

    const auto relays = rig.deliver (dump);
    const std::vector expected { forwardedWhole (dump[0]), forwardedWhole (dump[1]), forwardedWhole (dump[2]),
                                 cc (1, 99, 0x21),         cc (1, 98, 0x7F),         cc (1, 38, 1),
                                 cc (1, 6, 0x45),          forwardedWhole (dump[3]) };
    EXPECT_EQ (relays, expected);

    EXPECT_EQ (std::vector (rig.state->sequenceNotes.begin(), rig.state->sequenceNotes.end()), notes);
    EXPECT_EQ (std::vector (rig.state->sequenceSettings.begin(), rig.state->sequenceSettings.end()), settings);
    EXPECT_EQ (rig.state->sequenceSlot, 6);
    EXPECT_FALSE (rig.state->sequenceNotesComplete);
    EXPECT_EQ (rig.state->sequenceByteCount, 0);

    // A settings part on its own announces the dump with 0.
    const auto settingsOnly = SimulatedDumps::zelkaDravikSequence (24, 6, notes, settings, 1)[1];
    const auto alone = rig.deliver (settingsOnly);
    ASSERT_EQ (alone.size(), 5u);
    EXPECT_EQ (alone[3], cc (1, 6, 0));
}

TEST (ZelkaDravikState, AnInterruptedSequenceDumpDoesNotShiftTheNextOne)
{
    juce::Random random (11);
    const auto notes = randomBlock (random, 3073);
    const auto settings = randomBlock (random, 532);

    struct Interruption
    {
        const char* what;
        int nextSlot;
        double pauseMs;
    };

    for (const auto& interruption :
         { Interruption { "another slot", 4, 0.0 }, Interruption { "a long pause", 3, 2500.0 } })
    {
        SCOPED_TRACE (interruption.what);
        ZelkaDravikStateRig rig (27);

        // Half a note part for slot 3, then the instrument stops.
        const auto lost = SimulatedDumps::zelkaDravikSequence (27, 3, randomBlock (random, 3073), settings, 2);
        rig.deliver (lost[0]);
        EXPECT_EQ (rig.state->sequenceByteCount, 1756);

        rig.rig.clock.advance (interruption.pauseMs);
        rig.deliver (SimulatedDumps::zelkaDravikSequence (27, interruption.nextSlot, notes, settings, 2));

        EXPECT_EQ (std::vector (rig.state->sequenceNotes.begin(), rig.state->sequenceNotes.end()), notes);
        EXPECT_EQ (std::vector (rig.state->sequenceSettings.begin(), rig.state->sequenceSettings.end()), settings);
        EXPECT_EQ (rig.state->sequenceSlot, interruption.nextSlot);
    }
}

TEST (ZelkaDravikState, EachTwinConvertsWithItsOwnTable)
{
    EXPECT_EQ (Zelka::pseudoCcToNrpn (194, 0)->parameterLsb, 8);
    EXPECT_EQ (Dravik::pseudoCcToNrpn (194, 0)->parameterLsb, 8);
    EXPECT_EQ (Zelka5S::pseudoCcToNrpn (194, 0)->parameterLsb, 7);
    EXPECT_FALSE (Dravik5S::pseudoCcToNrpn (194, 0).has_value());
    EXPECT_FALSE (Zelka::pseudoCcToNrpn (177, 0x45).has_value());
    EXPECT_EQ (Dravik::pseudoCcToNrpn (177, 0x45), (QVT_Nrpn_Group { 32, 0, 5, 0 }));
}
