// The ledgers of one instrument in one process: each knows what the others asked, and no other
// instrument's, for as long as its handle lives, whichever of them goes first.

#include "core/handle/InstrumentLedgers.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using Kind = OwedAnswers::Kind;
using Membership = InstrumentLedgers::Membership;

const OwedAnswers::Question patch25 { Kind::patch, 2, 5 };

/** The instrument sends a message: the number every instance that reads it knows it by. */
long sent() { return QVT_Message_Numbers::next(); }

struct Instance
{
    Instance (ManualClock& clock, const QVT_Midi_Port_Layer& ports, const juce::String& input)
        : ledger (std::make_unique<OwedAnswers> (clock))
        , membership (std::make_unique<Membership> (ports, input, *ledger))
    {
    }

    /** Reads the message numbered `number`, as the handle hands it over. */
    void reads (long number) const { ledger->messageNumbered (number); }

    std::unique_ptr<OwedAnswers> ledger;
    std::unique_ptr<Membership> membership;
};
} // namespace

TEST (InstrumentLedgers, AnotherInstancesQuestionIsKnownWhileOpenAndWhileItsAnswerOrLateAnswerMayStillCome)
{
    ManualClock clock;
    QVT_Virtual_Midi_Port_Layer ports;
    Instance asking (clock, ports, "in"), here (clock, ports, "in");
    const OwedAnswers::Bytes answer { 0xF0, 1, 2, 0xF7 }, another { 0xF0, 1, 3, 0xF7 };
    OwedAnswers::Asker page (*asking.ledger);

    page.ask (patch25, 1000.0);
    EXPECT_TRUE (here.ledger->isAskedElsewhere (patch25, answer)) << "open";
    EXPECT_FALSE (asking.ledger->isAskedElsewhere (patch25, answer)) << "asked here is not elsewhere";
    EXPECT_FALSE (here.ledger->isAskedElsewhere ({ Kind::patch, 2, 6 }, answer)) << "another slot";
    EXPECT_FALSE (here.ledger->isAskedElsewhere ({ Kind::fxPreset, 2, 5 }, answer)) << "another kind";

    // The asker read the answer first: only that message is its, and only its bytes.
    const auto bothRead = [&]
    {
        const auto message = sent();
        asking.reads (message);
        here.reads (message);
    };
    const auto answered = sent();
    asking.reads (answered);
    asking.ledger->take (patch25, true, answer);
    here.reads (answered);
    EXPECT_TRUE (here.ledger->isAskedElsewhere (patch25, answer));
    EXPECT_FALSE (here.ledger->isAskedElsewhere (patch25, another)) << "the instrument's own report of the slot";
    bothRead();
    EXPECT_TRUE (here.ledger->isAskedElsewhere (patch25, answer)) << "the same bytes next: the asker's copy";
    bothRead();
    EXPECT_FALSE (here.ledger->isAskedElsewhere (patch25, answer)) << "the same bytes once more";

    // Unanswered: anything of its form is its late or split answer, until its echo wait ends.
    page.ask ({ Kind::sequence, OwedAnswers::any, 7 }, 1000.0);
    clock.advance (1500.0);
    here.reads (sent());
    EXPECT_TRUE (here.ledger->isAskedElsewhere ({ Kind::sequence, OwedAnswers::any, 7 }, another));
    clock.advance (600.0);
    here.reads (sent());
    EXPECT_FALSE (here.ledger->isAskedElsewhere ({ Kind::sequence, OwedAnswers::any, 7 }, another));

    // The asker took it as a late answer before this ledger read it: then its bytes are known as
    // an answer's, and the same bytes next are the asker's copy of it, as for an answer in time.
    page.ask ({ Kind::fxPreset, OwedAnswers::any, 9 }, 1000.0);
    clock.advance (1001.0);
    bothRead();
    ASSERT_TRUE (asking.ledger->takeCopyOrLate ({ Kind::fxPreset, OwedAnswers::any, 9 }, true, answer));
    EXPECT_TRUE (here.ledger->isAskedElsewhere ({ Kind::fxPreset, OwedAnswers::any, 9 }, answer));
    EXPECT_FALSE (here.ledger->isAskedElsewhere ({ Kind::fxPreset, OwedAnswers::any, 9 }, another))
        << "the instrument's own report of the slot";
    bothRead();
    EXPECT_TRUE (here.ledger->isAskedElsewhere ({ Kind::fxPreset, OwedAnswers::any, 9 }, answer))
        << "the same bytes next: the asker's copy of its late answer";
    bothRead();
    EXPECT_FALSE (here.ledger->isAskedElsewhere ({ Kind::fxPreset, OwedAnswers::any, 9 }, answer))
        << "the same bytes once more";
}

TEST (InstrumentLedgers, EveryAnswerAndCopyTheAskerTookAheadIsKnownToTheLedgerThatReadsThemAfter)
{
    // Two fetches, each answered twice, all read by the asker before the other instance reads any.
    ManualClock clock;
    QVT_Virtual_Midi_Port_Layer ports;
    Instance asking (clock, ports, "in"), here (clock, ports, "in");
    const OwedAnswers::Question patch26 { Kind::patch, 2, 6 };
    const OwedAnswers::Bytes answer25 { 0xF0, 1, 5, 0xF7 }, answer26 { 0xF0, 1, 6, 0xF7 };
    OwedAnswers::Asker page (*asking.ledger);
    page.ask (patch25, 1000.0);
    page.ask (patch26, 1000.0);
    std::vector<long> messages;
    for (const auto* asked : { &patch25, &patch26 })
    {
        const auto& answer = asked == &patch25 ? answer25 : answer26;
        asking.reads (messages.emplace_back (sent()));
        ASSERT_TRUE (asking.ledger->take (*asked, true, answer).belongsToAPage());
        asking.reads (messages.emplace_back (sent()));
        ASSERT_TRUE (asking.ledger->takeCopyOrLate (*asked, true, answer));
    }

    auto message = messages.begin();
    for (const auto* asked : { &patch25, &patch25, &patch26, &patch26 })
    {
        const auto& answer = asked == &patch25 ? answer25 : answer26;
        here.reads (*message++);
        EXPECT_TRUE (here.ledger->isAskedElsewhere (*asked, answer)) << "slot " << asked->slot;
    }
    here.reads (sent());
    EXPECT_FALSE (here.ledger->isAskedElsewhere (patch25, answer25)) << "a third time: the instrument's own report";
}

TEST (InstrumentLedgers, JudgingWhetherAnotherInstanceAskedNotesNoReadOfTheMessage)
{
    // Each reading: a name an open list took (the very message it took, read here as that one), a
    // name read ahead of its list, an answer kept with its bytes (and its copy due). Judged first,
    // every read it allows is still to come; read, the same bytes once more are no longer the asker's.
    const OwedAnswers::Question name10 { Kind::patchNames, 1, 0 };
    const OwedAnswers::Bytes message { 0xF0, 1, 2, 0xF7 };
    struct Case
    {
        const char* what;
        OwedAnswers::Question asked;
        bool inOrder, askerTakesIt;
        int readsOfIt;
        bool firstReadIsTheJudgedMessage;
    };
    const Case cases[] {
        { "a name the list took", name10, true, true, 1, true },
        { "a name read ahead of its list", name10, true, false, 1, false },
        { "an answer and its copy", patch25, false, true, 2, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ManualClock clock;
        QVT_Virtual_Midi_Port_Layer ports;
        Instance asking (clock, ports, "in"), here (clock, ports, "in");
        OwedAnswers::Asker page (*asking.ledger);
        if (c.inOrder)
            page.askInOrder (c.asked, 99, 1000.0);
        else
            page.ask (c.asked, 1000.0);
        const auto bothRead = [&]
        {
            const auto number = sent();
            asking.reads (number);
            here.reads (number);
        };
        bothRead();
        if (c.askerTakesIt)
            ASSERT_TRUE (asking.ledger->take (c.asked, !c.inOrder, message).belongsToAPage());
        for (int read = 0; read < c.readsOfIt; ++read)
        {
            if (read > 0 || !c.firstReadIsTheJudgedMessage)
                bothRead();
            EXPECT_TRUE (here.ledger->isAskedElsewhere (c.asked, message)) << "read " << read + 1;
        }
        bothRead();
        EXPECT_FALSE (here.ledger->isAskedElsewhere (c.asked, message)) << "read once more";
    }
}

TEST (InstrumentLedgers, InstrumentsAndTwinsOnOtherPortsOrPortLayersNeverMeet)
{
    ManualClock clock;
    QVT_Virtual_Midi_Port_Layer ports, otherRigsPorts;
    struct Case
    {
        const char* what;
        const QVT_Midi_Port_Layer& ports;
        juce::String input;
    };
    const Case cases[] {
        { "a twin on another port", ports, "in 2" },
        { "a port of the same name in another port layer", otherRigsPorts, "in" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Instance asking (clock, ports, "in"), elsewhere (clock, c.ports, c.input);
        OwedAnswers::Asker page (*asking.ledger);
        page.ask (patch25, 1000.0);
        EXPECT_FALSE (elsewhere.ledger->isAskedElsewhere (patch25));
        EXPECT_EQ (InstrumentLedgers::instrumentsHeard(), 2u);
    }
    EXPECT_EQ (InstrumentLedgers::instrumentsHeard(), 0u);
}

TEST (InstrumentLedgers, ALedgerOrAPortLayerThatWentFirstIsPassedOverAndAHandleThatWentLeavesItsLedgerAlone)
{
    ManualClock clock;
    auto ports = std::make_unique<QVT_Virtual_Midi_Port_Layer>();
    Instance asking (clock, *ports, "in"), here (clock, *ports, "in"), third (clock, *ports, "in");
    OwedAnswers::Asker page (*asking.ledger);
    page.ask (patch25, 1000.0);

    // The port layer goes before the handles: it is never read, only told apart.
    ports.reset();
    EXPECT_TRUE (here.ledger->isAskedElsewhere (patch25));

    // A state object's ledger goes before its handle: passed over, and its handle leaves cleanly.
    third.ledger.reset();
    EXPECT_TRUE (here.ledger->isAskedElsewhere (patch25));
    third.membership.reset();

    // The asker's handle goes: its ledger, still alive, is no neighbour any more.
    asking.membership.reset();
    EXPECT_FALSE (here.ledger->isAskedElsewhere (patch25));
    EXPECT_FALSE (asking.ledger->isAskedElsewhere (patch25));

    here.membership.reset();
    EXPECT_EQ (InstrumentLedgers::instrumentsHeard(), 0u);
}

TEST (InstrumentLedgers, AnotherInstancesFetchAwaitsItsOpeningUntilAMessageMeetsIt)
{
    ManualClock clock;
    QVT_Virtual_Midi_Port_Layer ports;
    Instance asking (clock, ports, "in"), here (clock, ports, "in");
    const OwedAnswers::Bytes name { 0xF0, 1, 2, 0xF7 };
    OwedAnswers::Asker page (*asking.ledger);

    page.ask (patch25, 1000.0);
    using Where = OwedAnswers::Where;
    struct Case
    {
        Instance& reader;
        Where where;
        bool awaits;
    };
    const Case cases[] {
        { here, Where::elsewhere, true },    { here, Where::here, false },  { here, Where::anywhere, true },
        { asking, Where::elsewhere, false }, { asking, Where::here, true }, { asking, Where::anywhere, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.reader.ledger->awaitsItsOpening (patch25, c.where), c.awaits)
            << (&c.reader == &here ? "here " : "asking ") << (int) c.where;
    EXPECT_FALSE (here.ledger->awaitsItsOpening ({ Kind::patch, 2, 6 }, Where::anywhere)) << "another slot";

    // Its name came: the fetch is still open for its dump, and awaits its opening no more.
    const auto opening = sent();
    asking.reads (opening);
    asking.ledger->take (patch25, false, name);
    EXPECT_TRUE (here.ledger->isAskedElsewhere (patch25, name));
    EXPECT_FALSE (here.ledger->awaitsItsOpening (patch25, Where::anywhere));
    EXPECT_FALSE (asking.ledger->awaitsItsOpening (patch25, Where::anywhere));
    // Judged as of the message read: the neighbour reading that very name after the asker did
    // finds the fetch awaiting it still, however often it asks; the same bytes again are no opening.
    here.reads (opening);
    EXPECT_TRUE (here.ledger->awaitsItsOpening (patch25, Where::elsewhere, name));
    EXPECT_TRUE (here.ledger->awaitsItsOpening (patch25, Where::anywhere, name));
    here.reads (sent());
    EXPECT_FALSE (here.ledger->awaitsItsOpening (patch25, Where::elsewhere, name));

    // Past its wait and its late window, nothing is awaited.
    page.ask ({ Kind::patch, 3, 1 }, 1000.0);
    clock.advance (2100.0);
    here.reads (sent());
    EXPECT_FALSE (here.ledger->awaitsItsOpening ({ Kind::patch, 3, 1 }, Where::anywhere));
}

TEST (InstrumentLedgers, AnotherInstancesOpenQuestionOfAKindIsKnownWithinItsWaitWithoutEndingAnything)
{
    ManualClock clock;
    QVT_Virtual_Midi_Port_Layer ports;
    Instance asking (clock, ports, "in"), here (clock, ports, "in"), elsewhere (clock, ports, "other in");
    OwedAnswers::Asker page (*asking.ledger);

    page.ask (patch25, 1000.0);
    EXPECT_TRUE (here.ledger->owesElsewhere (Kind::patch));
    EXPECT_FALSE (asking.ledger->owesElsewhere (Kind::patch)) << "asked here is not elsewhere";
    EXPECT_FALSE (here.ledger->owesElsewhere (Kind::sequence)) << "another kind";
    EXPECT_FALSE (elsewhere.ledger->owesElsewhere (Kind::patch)) << "another instrument";

    // Answered in parts, it stays open until its last message.
    asking.ledger->take (patch25, false);
    EXPECT_TRUE (here.ledger->owesElsewhere (Kind::patch));
    asking.ledger->take (patch25, true);
    EXPECT_FALSE (here.ledger->owesElsewhere (Kind::patch)) << "answered";

    // Past its wait it is owed no more, though the asker has not ended it yet; asking changes nothing.
    page.ask (patch25, 1000.0);
    clock.advance (1000.0);
    EXPECT_FALSE (here.ledger->owesElsewhere (Kind::patch));
    EXPECT_EQ (asking.ledger->openEntries().size(), 1u) << "the asker's ledger ends it at its next call";
    EXPECT_FALSE (asking.ledger->owes (Kind::patch));
}

TEST (InstrumentLedgers, AQuestionAskedAfterAMessageArrivedIsNoneThatMessageAnswersWhereverItIsReadLater)
{
    // One instance reads a message first and, in reaction, asks (a fetch, or a list from its
    // first slot); the other reads the same message after. That message came before the question
    // in every instance; the next one, whichever reads it first, may be its answer.
    using Where = OwedAnswers::Where;
    const OwedAnswers::Question firstName { Kind::patchNames, OwedAnswers::any, 0 };
    struct Case
    {
        const char* what;
        bool list;
        std::function<bool (OwedAnswers&, const OwedAnswers::Bytes&)> knowsItElsewhere;
    };
    const Case cases[] {
        { "a fetch asked elsewhere", false,
          [] (OwedAnswers& l, const OwedAnswers::Bytes& m) { return l.isAskedElsewhere (patch25, m); } },
        { "a fetch awaiting its opening", false,
          [] (OwedAnswers& l, const OwedAnswers::Bytes& m)
          { return l.awaitsItsOpening (patch25, Where::elsewhere, m); } },
        { "a fetch asked or asked lately", false,
          [] (OwedAnswers& l, const OwedAnswers::Bytes&) { return l.asksOrAskedLately (patch25, Where::elsewhere); } },
        { "a list's first name asked elsewhere", true,
          [=] (OwedAnswers& l, const OwedAnswers::Bytes& m) { return l.isAskedElsewhere (firstName, m); } },
        { "a list owed elsewhere", true,
          [] (OwedAnswers& l, const OwedAnswers::Bytes&) { return l.owesElsewhere (Kind::patchNames); } },
    };
    for (const auto& c : cases)
    {
        for (const auto askerReadsFirst : { true, false })
        {
            SCOPED_TRACE (juce::String (c.what) + (askerReadsFirst ? ", the asker reads first" : ", read here first"));
            ManualClock clock;
            QVT_Virtual_Midi_Port_Layer ports;
            Instance asking (clock, ports, "in"), here (clock, ports, "in");
            OwedAnswers::Asker page (*asking.ledger);
            const OwedAnswers::Bytes message { 0xF0, 1, 0, 0xF7 };
            const auto arrived = sent();
            const auto readsAndAsks = [&]
            {
                asking.reads (arrived);
                if (c.list)
                    page.askInOrder (firstName, 15, 1000.0);
                else
                    page.ask (patch25, 1000.0);
            };

            if (askerReadsFirst)
                readsAndAsks();
            here.reads (arrived);
            EXPECT_FALSE (c.knowsItElsewhere (*here.ledger, message)) << "the message came before the question";
            EXPECT_FALSE (c.knowsItElsewhere (*here.ledger, message)) << "asked twice of one message";
            if (!askerReadsFirst)
                readsAndAsks();

            // The next message, read here first: the question was asked before it.
            here.reads (sent());
            EXPECT_TRUE (c.knowsItElsewhere (*here.ledger, message)) << "the next message";
        }
    }
}

TEST (InstrumentLedgers, NamesAListReadAfterAnotherInstanceJoinedButCameBeforeAreNoneThatInstanceReads)
{
    // A list's names came at the port before a second instance's port opened, and the asker reads
    // them only once that instance's ledger joined: the joiner never reads them. After a report both
    // read, a lone name with the bytes of one of them (the musician picks that slot) is the
    // instrument's own there, whichever instance reads either message first.
    const auto nameOf = [] (int slot) { return OwedAnswers::Bytes { 0xF0, 2, (juce::uint8) slot, 0xF7 }; };
    const int lastSlot = 3, picked = 2;
    const OwedAnswers::Question pickedName { Kind::patchNames, OwedAnswers::any, picked };
    for (const auto askerReadsFirst : { true, false })
    {
        SCOPED_TRACE (askerReadsFirst ? "the asker reads first" : "the joiner reads first");
        ManualClock clock;
        QVT_Virtual_Midi_Port_Layer ports;
        Instance asking (clock, ports, "in");
        OwedAnswers::Asker librarian (*asking.ledger);
        librarian.askInOrder ({ Kind::patchNames, OwedAnswers::any, 0 }, lastSlot, 1000.0);
        Instance joining (clock, ports, "in");
        for (int slot = 0; slot <= lastSlot; ++slot)
        {
            asking.reads (sent());
            ASSERT_TRUE (
                asking.ledger->take ({ Kind::patchNames, OwedAnswers::any, slot }, slot == lastSlot, nameOf (slot))
                    .belongsToAPage());
        }
        const auto bothRead = [&]
        {
            const auto message = sent();
            for (const auto* instance :
                 askerReadsFirst ? std::vector { &asking, &joining } : std::vector { &joining, &asking })
                instance->reads (message);
        };
        bothRead(); // a report
        bothRead(); // the musician's pick, byte for byte a listed name
        EXPECT_FALSE (joining.ledger->isAskedElsewhere (pickedName, nameOf (picked))) << "no name of that list";
    }
}

TEST (InstrumentLedgers, AnotherInstancesListEndedUnansweredTakesItsLateNamesFromTheSlotItAwaitsAndNoLoneNameOfAnother)
{
    // A list in slot order ended unanswered (the instrument refused meanwhile). Its late answer
    // begins with the slot it awaits, as its asker takes it: a lone name of another slot (the
    // musician picks it) is the instrument's own in every instance, whichever reads it first.
    const auto nameOf = [] (int slot) { return OwedAnswers::Bytes { 0xF0, 2, (juce::uint8) slot, 0xF7 }; };
    const auto question = [] (int slot) { return OwedAnswers::Question { Kind::patchNames, OwedAnswers::any, slot }; };
    const int lastSlot = 3, picked = 2;
    for (const auto askerReadsFirst : { true, false })
    {
        SCOPED_TRACE (askerReadsFirst ? "the asker reads first" : "read here first");
        ManualClock clock;
        QVT_Virtual_Midi_Port_Layer ports;
        Instance asking (clock, ports, "in"), here (clock, ports, "in");
        OwedAnswers::Asker librarian (*asking.ledger);
        librarian.askInOrder (question (0), lastSlot, 1000.0);
        clock.advance (1001.0);
        ASSERT_FALSE (asking.ledger->owes (Kind::patchNames)) << "ended unanswered";

        // Each message read by both, the asker taking what it takes as the state would.
        const auto bothRead = [&] (int slot)
        {
            auto askerTook = false;
            const auto message = sent();
            const auto askerReads = [&]
            {
                asking.reads (message);
                askerTook = asking.ledger->takeCopyOrLate (question (slot), slot == lastSlot, nameOf (slot));
            };
            if (askerReadsFirst)
                askerReads();
            here.reads (message);
            const auto askedElsewhere = here.ledger->isAskedElsewhere (question (slot), nameOf (slot));
            if (!askerReadsFirst)
                askerReads();
            EXPECT_EQ (askedElsewhere, askerTook) << "slot " << slot << ": both instances tell it alike";
            return askedElsewhere;
        };
        EXPECT_FALSE (bothRead (picked)) << "the musician's pick";
        for (int slot = 0; slot <= lastSlot; ++slot)
            EXPECT_TRUE (bothRead (slot)) << "the late answer's name of slot " << slot;
    }
}

TEST (InstrumentLedgers, AListsCopyOpensWithTheNameItsFirstSlotCameWithInAnInstanceThatReadTheListAheadFromAnySlot)
{
    // A list in slot order answered, the instrument's own report of its first slot (another name
    // there), then the list's copy. The other instance reads the list ahead of its asker from some
    // slot on: it tells the report from the copy's opening as the asker does, by the first name.
    const auto nameOf = [] (int slot, juce::uint8 text) {
        return OwedAnswers::Bytes { 0xF0, 2, (juce::uint8) slot, text, 0xF7 };
    };
    const auto question = [] (int slot) { return OwedAnswers::Question { Kind::patchNames, OwedAnswers::any, slot }; };
    const int lastSlot = 3;
    std::vector<std::pair<int, OwedAnswers::Bytes>> messages;
    for (int slot = 0; slot <= lastSlot; ++slot)
        messages.emplace_back (slot, nameOf (slot, 'A'));
    messages.emplace_back (0, nameOf (0, 'B')); // the musician renamed and picked the first slot
    for (int slot = 0; slot <= lastSlot; ++slot)
        messages.emplace_back (slot, nameOf (slot, 'A'));

    for (const size_t readAheadFrom : { 0u, 1u, 2u })
    {
        SCOPED_TRACE ("read ahead from slot " + std::to_string (readAheadFrom));
        ManualClock clock;
        QVT_Virtual_Midi_Port_Layer ports;
        Instance asking (clock, ports, "in"), here (clock, ports, "in");
        OwedAnswers::Asker librarian (*asking.ledger);
        librarian.askInOrder (question (0), lastSlot, 1000.0);

        std::vector<long> numbers;
        std::vector<bool> askerTook, readHereAsElsewhere;
        const auto askerReads = [&] (size_t i)
        {
            const auto& [slot, bytes] = messages[i];
            asking.reads (numbers[i]);
            askerTook.push_back (!asking.ledger->take (question (slot), true, bytes).isUnasked() ||
                                 asking.ledger->takeCopyOrLate (question (slot), slot == lastSlot, bytes));
        };
        const auto readsHere = [&] (size_t i)
        {
            here.reads (numbers[i]);
            readHereAsElsewhere.push_back (
                here.ledger->isAskedElsewhere (question (messages[i].first), messages[i].second));
        };
        for (size_t i = 0; i < messages.size(); ++i)
            numbers.push_back (sent());
        for (size_t i = 0; i < readAheadFrom; ++i)
        {
            askerReads (i);
            readsHere (i);
        }
        for (size_t i = readAheadFrom; i < messages.size(); ++i)
            readsHere (i);
        for (size_t i = readAheadFrom; i < messages.size(); ++i)
            askerReads (i);

        for (size_t i = 0; i < messages.size(); ++i)
            EXPECT_EQ (readHereAsElsewhere[i], askerTook[i]) << "message " << i << ": both instances tell it alike";
        EXPECT_FALSE (askerTook[(size_t) lastSlot + 1]) << "the instrument's own report of the first slot";
    }
}
