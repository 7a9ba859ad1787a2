// The instrument's own patch report, its dump and then its name, told from a page's answer by the
// state objects of both families that report so: whatever other reports the instrument sends
// between the dump and the name, the pair stays whole, while a page awaits something else.

#include "core/handle/OwedAnswers.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/wendra/state/Wendra.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "support/StateRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

using namespace StateObjectRig;
using SimulatedModels::frame;

namespace
{
using Kind = OwedAnswers::Kind;
using Messages = std::vector<juce::MidiMessage>;

/** What the instrument may report between a patch's dump and its name. */
struct Between
{
    const char* what;
    Messages (*messages) (int modelId);
};

/** Nothing, or a version or channel reply: what every family's instrument may send between them,
    followed by what only `ownExtras`' family sends. */
std::vector<Between> betweenAnd (std::initializer_list<Between> ownExtras)
{
    std::vector<Between> between {
        { "nothing", [] (int) { return Messages {}; } },
        { "a version reply",
          [] (int id) {
              return Messages { frame (id, { 0x09, 1, 12 }) };
          } },
        { "a channel reply",
          [] (int id) {
              return Messages { frame (id, { 0x0A, 0 }) };
          } },
    };
    between.insert (between.end(), ownExtras);
    return between;
}

const auto zelkaBetween = betweenAnd ({
    { "a settings reply",
      [] (int id) { return Messages { SimulatedDumps::zelkaDravikSettings (id, 0, 0, 0, 0, 1) }; } },
    { "an effect preset's name and a version reply",
      [] (int id) {
          return Messages { SimulatedDumps::zelkaDravikName (id, 0x31, 0, 3, "Fx"), frame (id, { 0x09, 1, 2 }) };
      } },
});

const auto wendraBetween = betweenAnd ({
    { "a version and a channel reply",
      [] (int id) {
          return Messages { frame (id, { 0x09, 1, 2 }), frame (id, { 0x0A, 0 }) };
      } },
});

/** A family whose own patch report names its place, and how its instrument sends a patch. */
struct Family
{
    int modelId;
    juce::MidiMessage (*dump) (int bank, int slot, int value);
    juce::MidiMessage (*name) (int bank, int slot, const char* text);
};

const Family wendra {
    Wendra::modelId,
    [] (int bank, int slot, int value) {
        return SimulatedWendraTovinDumps::wendraPatchDump (bank, slot, std::vector<int> (Wendra::patchDataSize, value));
    },
    [] (int bank, int slot, const char* text) { return SimulatedWendraTovinDumps::wendraName (0x03, bank, slot, text); }
};

const Family tovinSynth2 { 104,
                           [] (int bank, int slot, int value)
                           { return SimulatedDumps::tovinSynth2PatchDump (bank, slot, [=] (int) { return value; }); },
                           [] (int bank, int slot, const char* text)
                           { return SimulatedDumps::tovinSynth2PatchName (bank, slot, text); } };

/** What comes after a fetch of bank 0 slot 3 was answered twice by name (this page's, then another
    program's) and once by dump, and after the musician then picked bank 5 slot 4. */
struct AfterTheFetch
{
    const char* what;
    Messages (*messages) (const Family&);
    int image, bank;
    const char* name;
};

const AfterTheFetch afterTheFetch[] {
    { "the dump the fetch still owed, late", [] (const Family& f) { return Messages { f.dump (0, 3, 9) }; }, 7, 5,
      "Own" },
    { "the musician's pick of the fetched slot",
      [] (const Family& f) {
          return Messages { f.dump (0, 3, 11), f.name (0, 3, "Picked") };
      },
      11, 0, "Picked" },
};

/** The state ends on the patch the case says the instrument plays. */
template <typename State>
void expectEndsAs (const State& state, const AfterTheFetch& after)
{
    EXPECT_EQ (state.patchImage[0], after.image);
    EXPECT_EQ (state.patchName, after.name);
    EXPECT_EQ (state.patchBank, after.bank);
}

/** Both instances play the patch whose first value is `image`, named `name`, of bank `bank` slot `slot`. */
template <typename State>
void expectBothPlay (const State& first, const State& second, int image, const juce::String& name, int bank, int slot)
{
    for (const auto* state : { &first, &second })
    {
        SCOPED_TRACE (state == &first ? "the first instance" : "the second instance");
        EXPECT_EQ (state->patchImage[0], image);
        EXPECT_EQ (state->patchName, name);
        EXPECT_EQ (state->patchBank, bank);
        EXPECT_EQ (state->patchSlot, slot);
    }
}

/** Runs `check (rig, family)` on a fresh rig of each family, traced as `what`. */
template <typename Check>
void forBothFamilies (const juce::String& what, Check&& check)
{
    {
        SCOPED_TRACE ("Wendra: " + what);
        StateRig<Wendra> rig (wendra.modelId);
        check (rig, wendra);
    }
    {
        SCOPED_TRACE ("synth 2.0: " + what);
        StateRig<TovinSynth2> rig (tovinSynth2.modelId);
        check (rig, tovinSynth2);
    }
}

/** Runs `check (rig, family, after)` on a fresh rig of each family, for each case of what comes after. */
template <typename Check>
void forBothFamiliesAndEachCase (Check&& check)
{
    for (const auto& after : afterTheFetch)
        forBothFamilies (after.what, [&] (auto& rig, const Family& family) { check (rig, family, after); });
}

template <typename State>
void expectTheOwedDumpOfAFetchAnsweredTwiceIsNoReport (const Family& family)
{
    for (const auto& after : afterTheFetch)
        for (const auto askerReadsFirst : { true, false })
        {
            SCOPED_TRACE (juce::String (after.what) + (askerReadsFirst ? ", asked by the first instance" : ""));
            StateRig<State> rig (family.modelId);
            auto& other = rig.openAnotherInstance();
            OwedAnswers::Asker page (*(askerReadsFirst ? rig.state : other.state)->owedAnswers());
            page.ask ({ Kind::patch, 0, 3 }, 2000.0);
            rig.deliver (family.name (0, 3, "Asked"));
            rig.deliver ({ family.name (0, 3, "Other"), family.dump (0, 3, 2) });
            rig.deliver ({ family.dump (5, 4, 7), family.name (5, 4, "Own") });
            rig.rig.clock.advance (2500.0);
            rig.deliver (after.messages (family));

            for (const auto* state : { rig.state, other.state })
                expectEndsAs (*state, after);
        }
}
} // namespace

TEST (PatchReports, TheDumpAFetchAnsweredTwiceByNameStillOwesIsNoReportButThePickOfItsSlotIs)
{
    // Another program fetched the slot this page fetched: two names came and one dump, and the
    // other dump comes late, behind the musician's pick of another patch.
    {
        SCOPED_TRACE ("Wendra");
        expectTheOwedDumpOfAFetchAnsweredTwiceIsNoReport<Wendra> (wendra);
    }
    {
        SCOPED_TRACE ("synth 2.0");
        expectTheOwedDumpOfAFetchAnsweredTwiceIsNoReport<TovinSynth2> (tovinSynth2);
    }
}

TEST (PatchReports, TheDumpAFetchStillOwesIsNoReportAfterAnotherProgramFetchedAnotherSlot)
{
    // The page's fetch of bank 0 slot 3 came in parts, its name first; another program fetched
    // slot 4, and the musician picked bank 5 slot 4 before the fetch's dump came late.
    forBothFamiliesAndEachCase (
        [] (auto& rig, const Family& family, const AfterTheFetch& after)
        {
            OwedAnswers::Asker page (*rig.state->owedAnswers());
            page.ask ({ Kind::patch, 0, 3 }, 2000.0);
            rig.deliver (family.name (0, 3, "Asked"));
            rig.deliver ({ family.name (0, 4, "Other"), family.dump (0, 4, 2) });
            rig.deliver ({ family.dump (5, 4, 7), family.name (5, 4, "Own") });
            rig.rig.clock.advance (2500.0);
            rig.deliver (after.messages (family));
            expectEndsAs (*rig.state, after);
        });
}

TEST (PatchReports, AZelkaPatchTheMusicianPicksIsCurrentWhateverComesBetweenItsDumpAndItsName)
{
    // The instrument's own dump names no place; the page fetches another slot, so the dump is held
    // until its name shows it the instrument's own.
    for (const auto& between : zelkaBetween)
    {
        SCOPED_TRACE (between.what);
        StateRig<ZelkaDravikState> rig (24);
        OwedAnswers::Asker page (*rig.state->owedAnswers());
        page.ask ({ Kind::patch, 1, 4 }, 2000.0);

        auto report = Messages { SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return (p * 3) % 128; }) };
        for (const auto& m : between.messages (24))
            report.push_back (m);
        report.push_back (SimulatedDumps::zelkaDravikName (24, 0x03, 2, 7, "Picked"));
        rig.deliver (report);

        ASSERT_EQ (rig.state->patchImage.size(), 128);
        EXPECT_EQ (rig.state->patchImage[5], 15);
        EXPECT_EQ (rig.state->patchName, "Picked");
        EXPECT_EQ (rig.state->patchBank, 2);
        EXPECT_EQ (rig.state->patchSlot, 7);
        EXPECT_TRUE (page.awaits (Kind::patch)) << "the pick answered the page's fetch";

        // The page's answer, name then dump, still reaches only the page.
        const auto name = SimulatedDumps::zelkaDravikName (24, 0x03, 1, 4, "Fetched");
        const auto dump = SimulatedDumps::zelkaDravikPatchDump (24, 1, 4, [] (int p) { return p; });
        EXPECT_EQ (rig.deliver ({ name, dump }), (std::vector { forwarded (name), forwardedWhole (dump) }));
        EXPECT_EQ (rig.state->patchName, "Picked");
        EXPECT_EQ (rig.state->patchImage[5], 15);
    }
}

TEST (PatchReports, AWendraPatchTheMusicianPicksIsCurrentWhateverComesBetweenItsDumpAndItsNameAndStaysOutOfAList)
{
    // The page reads the names of the bank the musician picks from: the pick's name, after its
    // dump, is the current patch's and no name of the list.
    using namespace SimulatedWendraTovinDumps;
    for (const auto& between : wendraBetween)
    {
        SCOPED_TRACE (between.what);
        StateRig<Wendra> rig (Wendra::modelId);
        SimulatedModels::acceptCommands (rig.instrument, Wendra::modelId);
        OwedAnswers::Asker page (*rig.state->owedAnswers());
        page.ask ({ Kind::patchNames, 1 }, 2000.0);

        const std::vector<int> values (Wendra::patchDataSize, 9);
        auto report = Messages { wendraPatchDump (1, 6, values) };
        for (const auto& m : between.messages (Wendra::modelId))
            report.push_back (m);
        const auto name = wendraName (0x03, 1, 6, "Picked");
        report.push_back (name);
        const auto relays = rig.deliver (report);

        EXPECT_EQ (rig.state->patchImage[0], 9);
        EXPECT_EQ (rig.state->patchName, "Picked");
        EXPECT_EQ (rig.state->patchBank, 1);
        EXPECT_EQ (rig.state->patchSlot, 6);
        EXPECT_TRUE (page.awaits (Kind::patchNames)) << "the pick's name ended the list";
    }
}

TEST (PatchReports, WhatComesAfterAFetchAnotherInstanceAwaitsReadsAlikeInAnInstanceOpenedSinceItsName)
{
    // The first instance fetched bank 0 slot 3 and read its name; the second opened after it, and
    // the instrument reported its own patch before the fetch's dump came late, or before the
    // musician picked the fetched slot.
    forBothFamiliesAndEachCase (
        [] (auto& rig, const Family& family, const AfterTheFetch& after)
        {
            OwedAnswers::Asker page (*rig.state->owedAnswers());
            page.ask ({ Kind::patch, 0, 3 }, 2000.0);
            rig.deliver (family.name (0, 3, "Asked"));
            auto& other = rig.openAnotherInstance();
            rig.deliver ({ family.dump (5, 4, 7), family.name (5, 4, "Own") });
            rig.deliver (after.messages (family));
            for (const auto* state : { rig.state, other.state })
                expectEndsAs (*state, after);
        });
}

/** What comes after the musician picked the slot a fetch awaits between the fetch's name and its
    dump, and the patch the instrument then plays. */
struct AfterThePick
{
    const char* what;
    bool fetchedAgain; // the asker fetches the slot again first
    Messages (*messages) (const Family&);
    int image;
    const char* name;
};

const AfterThePick afterThePick[] {
    { "the fetch's dump, late", false, [] (const Family& f) { return Messages { f.dump (0, 1, 3) }; }, 7, "Picked" },
    { "the fetch's dump, late, and the answer of the slot fetched again", true,
      [] (const Family& f) {
          return Messages { f.dump (0, 1, 3), f.name (0, 1, "Fetched"), f.dump (0, 1, 3) };
      },
      7, "Picked" },
    { "the pick of the slot again, before the answer of the slot fetched again", true,
      [] (const Family& f) {
          return Messages { f.dump (0, 1, 5), f.name (0, 1, "Again"), f.name (0, 1, "Fetched"), f.dump (0, 1, 3) };
      },
      5, "Again" },
};

TEST (PatchReports, ThePickOfASlotBetweenTheNameAndTheDumpOfItsFetchIsCurrentInEveryInstance)
{
    // A fetch of bank 0 slot 1 came in parts: its name, then the musician picked that very slot
    // (its dump and its name), right away, after the host changed program or right behind the
    // slot's name in a list the page reads, and the fetch's dump came late.
    enum class Between
    {
        nothing,
        programChange,
        listsName
    };
    const auto check =
        [] (auto& rig, const Family& family, bool askerReadsFirst, Between between, const AfterThePick& after)
    {
        auto& other = rig.openAnotherInstance();
        OwedAnswers::Asker page (*(askerReadsFirst ? rig.state : other.state)->owedAnswers());
        OwedAnswers::Asker listPage (*rig.state->owedAnswers());
        page.ask ({ Kind::patch, 0, 1 }, 2000.0);
        rig.deliver (family.name (0, 1, "Fetched"));
        if (between == Between::programChange)
            rig.deliver ({ family.dump (2, 2, 4), family.name (2, 2, "Host") });
        if (between == Between::listsName)
        {
            listPage.ask ({ Kind::patchNames, 0 }, 2000.0);
            rig.deliver ({ family.name (0, 0, "L0"), family.name (0, 1, "L1") });
        }
        rig.deliver ({ family.dump (0, 1, 7), family.name (0, 1, "Picked") });
        rig.rig.clock.advance (1000.0);
        if (after.fetchedAgain)
            page.ask ({ Kind::patch, 0, 1 }, 2000.0);
        rig.deliver (after.messages (family));
        expectBothPlay (*rig.state, *other.state, after.image, after.name, 0, 1);
    };
    for (const auto& after : afterThePick)
        for (const auto askerReadsFirst : { true, false })
            for (const auto between : { Between::nothing, Between::programChange, Between::listsName })
                forBothFamilies (juce::String (after.what) +
                                     (askerReadsFirst ? ", asked by the first instance" : ", asked by the second") +
                                     (between == Between::programChange ? ", the host's program change first"
                                      : between == Between::listsName   ? ", behind the slot's name in a list"
                                                                        : ""),
                                 [&] (auto& rig, const Family& family)
                                 { check (rig, family, askerReadsFirst, between, after); });
}

TEST (PatchReports, AFetchAnsweredPastItsWaitIsNoReportInAnyInstanceWhicheverReadsFirst)
{
    // The fetch's wait ran out; its name and dump came late, behind the musician's pick of another
    // patch. The asker drops them, and the other instance may read them after it did.
    for (const auto askerReadsFirst : { true, false })
        forBothFamilies (askerReadsFirst ? "asked by the first instance" : "asked by the second",
                         [askerReadsFirst] (auto& rig, const Family& family)
                         {
                             auto& other = rig.openAnotherInstance();
                             OwedAnswers::Asker page (*(askerReadsFirst ? rig.state : other.state)->owedAnswers());
                             page.ask ({ Kind::patch, 0, 4 }, 2000.0);
                             rig.rig.clock.advance (2500.0);
                             rig.deliver ({ family.dump (5, 4, 7), family.name (5, 4, "Own") });
                             rig.deliver ({ family.name (0, 4, "Fetched"), family.dump (0, 4, 2) });
                             for (const auto* state : { rig.state, other.state })
                             {
                                 EXPECT_EQ (state->patchImage[0], 7);
                                 EXPECT_EQ (state->patchName, "Own");
                                 EXPECT_EQ (state->patchBank, 5);
                             }
                         });
}

TEST (PatchReports, AnotherProgramsFetchOfTheSlotJustAnsweredReadsAsThePickOfThatSlot)
{
    // Right behind the page's answer, another name and dump of its slot: another program's fetch
    // of the slot, changed meanwhile, reads exactly as the musician's pick of the slot between the
    // answer's name and its dump, the answer's dump coming late. So does the page's late answer
    // right behind another program's fetch of the slot, after the musician picked the slot the
    // page awaited. The pick is not lost: the dump before the second name and that name are
    // current in every instance, the dump after it is no report.
    struct Order
    {
        const char* what;
        bool pickFirst;
        const char *firstName, *secondName;
    };
    const Order orders[] {
        { "the page's answer first", false, "Fetched", "Changed" },
        { "the musician's pick, another program's fetch, then the page's late answer", true, "Changed", "Fetched" },
    };
    for (const auto& order : orders)
        for (const auto askerReadsFirst : { true, false })
            forBothFamilies (juce::String (order.what) +
                                 (askerReadsFirst ? ", asked by the first instance" : ", asked by the second"),
                             [&] (auto& rig, const Family& family)
                             {
                                 auto& other = rig.openAnotherInstance();
                                 OwedAnswers::Asker page (*(askerReadsFirst ? rig.state : other.state)->owedAnswers());
                                 page.ask ({ Kind::patch, 0, 5 }, 2000.0);
                                 if (order.pickFirst)
                                     rig.deliver ({ family.dump (0, 5, 9), family.name (0, 5, "Picked") });
                                 rig.deliver ({ family.name (0, 5, order.firstName), family.dump (0, 5, 1),
                                                family.name (0, 5, order.secondName), family.dump (0, 5, 2) });
                                 expectBothPlay (*rig.state, *other.state, 1, order.secondName, 0, 5);
                             });
}

TEST (PatchReports, TwoInstancesFetchingOneSlotLeaveThePatchTheInstrumentPlaysWhenTheFirstDumpComesLate)
{
    // The first instance's fetch of bank 0 slot 6 came in parts, its name first; the second
    // instance fetched the slot too (opened before that name, or only since), another program's
    // answer for another slot went by, and the musician picked bank 5 slot 4. Then the first
    // fetch's dump came, right before the second fetch's name and dump: no pick.
    for (const auto secondOpensSinceTheName : { false, true })
        forBothFamilies (
            secondOpensSinceTheName ? "the second instance opened since the first fetch's name"
                                    : "two fetches of one slot",
            [secondOpensSinceTheName] (auto& rig, const Family& family)
            {
                auto* other = secondOpensSinceTheName ? nullptr : &rig.openAnotherInstance();
                rig.deliver ({ family.dump (5, 4, 7), family.name (5, 4, "Own") });
                OwedAnswers::Asker first (*rig.state->owedAnswers());
                first.ask ({ Kind::patch, 0, 6 }, 2000.0);
                rig.deliver (family.name (0, 6, "Fetched"));
                if (other == nullptr)
                    other = &rig.openAnotherInstance();
                OwedAnswers::Asker second (*other->state->owedAnswers());
                second.ask ({ Kind::patch, 0, 6 }, 2000.0);
                rig.deliver ({ family.name (2, 6, "Other"), family.dump (2, 6, 2) });
                if (secondOpensSinceTheName)
                    rig.deliver ({ family.dump (5, 4, 7), family.name (5, 4, "Own") });
                rig.rig.clock.advance (1000.0);
                rig.deliver ({ family.dump (0, 6, 3), family.name (0, 6, "Fetched"), family.dump (0, 6, 3) });
                expectBothPlay (*rig.state, *other->state, 7, "Own", 5, 4);
            });
}

TEST (PatchReports, TwoInstancesFetchingOneSlotTellTheSecondFetchsNameAlikeWhicheverReadsItFirst)
{
    // As above, the first fetch's dump late and the second fetch's name right behind it: the
    // second instance may read that name (opening its answer) before the first instance does.
    for (const auto secondReadsFirst : { false, true })
        forBothFamilies (secondReadsFirst ? "the second asker reads the name first" : "the first asker reads it first",
                         [secondReadsFirst] (auto& rig, const Family& family)
                         {
                             auto& other = rig.openAnotherInstance();
                             rig.deliver ({ family.dump (5, 4, 7), family.name (5, 4, "Own") });
                             OwedAnswers::Asker first (*rig.state->owedAnswers());
                             OwedAnswers::Asker second (*other.state->owedAnswers());
                             first.ask ({ Kind::patch, 0, 6 }, 2000.0);
                             rig.deliver (family.name (0, 6, "Fetched"));
                             second.ask ({ Kind::patch, 0, 6 }, 2000.0);
                             rig.deliver ({ family.name (2, 6, "Other"), family.dump (2, 6, 2) });
                             rig.rig.clock.advance (1000.0);
                             rig.deliver (family.dump (0, 6, 3));
                             rig.readInTurn (family.name (0, 6, "Fetched"), secondReadsFirst);
                             rig.deliver (family.dump (0, 6, 3));
                             expectBothPlay (*rig.state, *other.state, 7, "Own", 5, 4);
                         });
}

TEST (PatchReports, ThePickOfTheSlotASecondFetchAwaitsWhileTheFirstOwesItsDumpIsCurrentInEveryInstance)
{
    // The first instance's fetch of bank 0 slot 6 came in parts, its name first; the second
    // instance fetched the slot too, and the musician picked that very slot before either dump
    // came. Then the first fetch's dump came late, and the second fetch's name and dump.
    forBothFamilies ("the pick between two fetches of its slot",
                     [] (auto& rig, const Family& family)
                     {
                         auto& other = rig.openAnotherInstance();
                         rig.deliver ({ family.dump (5, 4, 7), family.name (5, 4, "Own") });
                         OwedAnswers::Asker first (*rig.state->owedAnswers());
                         OwedAnswers::Asker second (*other.state->owedAnswers());
                         first.ask ({ Kind::patch, 0, 6 }, 2000.0);
                         rig.deliver (family.name (0, 6, "Fetched"));
                         second.ask ({ Kind::patch, 0, 6 }, 2000.0);
                         rig.deliver ({ family.dump (0, 6, 9), family.name (0, 6, "Picked") });
                         rig.rig.clock.advance (1000.0);
                         rig.deliver ({ family.dump (0, 6, 3), family.name (0, 6, "Fetched"), family.dump (0, 6, 3) });
                         expectBothPlay (*rig.state, *other.state, 9, "Picked", 0, 6);
                     });
}
