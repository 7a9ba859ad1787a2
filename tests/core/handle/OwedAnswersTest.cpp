// The ledger of what an instrument owes: answers meet the question that named them, an asker's
// going leaves its answers with nobody, and nothing stays owed past its time-out.

#include "core/handle/OwedAnswers.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace
{
using Kind = OwedAnswers::Kind;
using Owner = OwedAnswers::Owner;

// Holds a ledger on a clock the test moves by hand. The ledger gets no timers here, so a question
// past its wait ends only at the next call made to the ledger: after each `advance`, a test has to
// ask the ledger something before it can expect a time-out's effects.
struct Ledger
{
    ManualClock clock;
    // Built from `clock`, so it must stay declared after it: members are constructed in this order
    // and destroyed in the reverse one.
    OwedAnswers owed { clock };
};
} // namespace

TEST (OwedAnswers, AnAnswerMeetsOnlyTheQuestionThatNamedIt)
{
    struct Case
    {
        const char* what;
        OwedAnswers::Question asked;
        OwedAnswers::Question answered;
        Owner owner;
    };
    // A bank or slot left out of a question fits whatever the answer names there: { patchNames, 2
    // } meets the answer of bank 2 slot 15. A place that is given must match exactly, as must the
    // kind.
    const Case cases[] {
        { "same bank and slot", { Kind::patch, 2, 5 }, { Kind::patch, 2, 5 }, Owner::asker },
        { "another slot", { Kind::patch, 2, 5 }, { Kind::patch, 2, 6 }, Owner::nobody },
        { "another bank", { Kind::patch, 2, 5 }, { Kind::patch, 3, 5 }, Owner::nobody },
        { "another kind", { Kind::patch, 2, 5 }, { Kind::sequence, 2, 5 }, Owner::nobody },
        { "any slot asked", { Kind::patchNames, 2 }, { Kind::patchNames, 2, 15 }, Owner::asker },
        { "an answer that names nothing", { Kind::sampleReady }, { Kind::sampleReady }, Owner::asker },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Ledger l;
        OwedAnswers::Asker page (l.owed);
        page.ask (c.asked, 1000.0);
        const auto match = l.owed.take (c.answered);
        EXPECT_EQ (match.owner, c.owner);
        // `take` is told nothing about further messages here, so a match counts as the whole
        // answer and ends the entry. An answer that met nobody must leave the question open.
        EXPECT_EQ (l.owed.owesAnything(), c.owner == Owner::nobody);
    }
}

TEST (OwedAnswers, AGonePagesAnswerEndsItsEntryAndReachesNoNewPage)
{
    Ledger l;
    auto first = std::make_unique<OwedAnswers::Asker> (l.owed);
    first->ask ({ Kind::patch, 1, 4 }, 1000.0);
    first->ask ({ Kind::patch, 1, 5 }, 1000.0);
    // Destroying the asker withdraws nothing: both entries stay open in the ledger without an
    // owner, because the instrument will still answer them. Only `withdrawAll` ends questions
    // early.
    first.reset();

    OwedAnswers::Asker reopened (l.owed);
    reopened.ask ({ Kind::patch, 1, 5 }, 1000.0);
    EXPECT_FALSE (reopened.awaits (Kind::sequence));

    // Each owed dump ends its own entry; the page that asks what the gone one asked meets the
    // first answer (the gone page's may have been lost on its way), the gone page the next.
    EXPECT_EQ (l.owed.take ({ Kind::patch, 1, 4 }).owner, Owner::orphan);
    // Two entries now fit bank 1 slot 5: the gone page's older one and the reopened page's newer
    // one. The live asker is met first in spite of its age, the ownerless entry takes the second
    // answer, and a third finds nothing left.
    const auto own = l.owed.take ({ Kind::patch, 1, 5 });
    EXPECT_EQ (own.owner, Owner::asker);
    EXPECT_EQ (own.askerId, reopened.id());
    EXPECT_EQ (l.owed.take ({ Kind::patch, 1, 5 }).owner, Owner::orphan);
    EXPECT_EQ (l.owed.take ({ Kind::patch, 1, 5 }).owner, Owner::nobody);

    // So for an answer of several readings.
    auto gone = std::make_unique<OwedAnswers::Asker> (l.owed);
    gone->ask ({ Kind::singleName, OwedAnswers::any, 0 }, 1000.0);
    gone.reset();
    OwedAnswers::Asker fetch (l.owed);
    fetch.ask ({ Kind::singleName, OwedAnswers::any, 0 }, 1000.0);
    // One message with a single possible reading, to go through the overload that takes a list of
    // readings. The preference for a live asker must hold there too.
    const std::vector<OwedAnswers::Reading> name { { { Kind::singleName, OwedAnswers::any, 0 } } };
    EXPECT_EQ (l.owed.take (name).askerId, fetch.id());
    EXPECT_EQ (l.owed.take (name).owner, Owner::orphan);

    // An acknowledgement meets the oldest write, the gone page's first: the instrument
    // acknowledges what it was sent in the order it came. What the asker said it awaits tells
    // that, not the kind: the same question put as a read meets the live asker first.
    for (const auto acknowledgement : { true, false })
    {
        SCOPED_TRACE (acknowledgement ? "awaited as an acknowledgement" : "asked as a read");
        // Puts the same question with the same wait in both rounds, so that only the method called
        // can account for a different order of the answers.
        const auto put = [&] (OwedAnswers::Asker& asker)
        {
            return acknowledgement ? asker.awaitAcknowledgement ({ Kind::written, 0, 10 }, 1000.0)
                                   : asker.ask ({ Kind::written, 0, 10 }, 1000.0);
        };
        auto writer = std::make_unique<OwedAnswers::Asker> (l.owed);
        put (*writer);
        writer.reset();
        OwedAnswers::Asker rewriter (l.owed);
        put (rewriter);
        // The first writer's entry is older but ownerless. As acknowledgements the entries are met
        // by age, giving orphan and then asker; as reads the live one goes first, giving asker and
        // then orphan.
        EXPECT_EQ (l.owed.take ({ Kind::written, 0, 10 }).owner, acknowledgement ? Owner::orphan : Owner::asker);
        EXPECT_EQ (l.owed.take ({ Kind::written, 0, 10 }).owner, acknowledgement ? Owner::asker : Owner::orphan);
    }
}

TEST (OwedAnswers, ANameListStaysOwedUntilItsLastName)
{
    Ledger l;
    OwedAnswers::Asker page (l.owed);
    page.ask ({ Kind::patchNames, 3 }, 1000.0);

    for (int slot = 0; slot < 15; ++slot)
        EXPECT_EQ (l.owed.take ({ Kind::patchNames, 3, slot }, false).owner, Owner::asker);
    EXPECT_TRUE (l.owed.owes (Kind::patchNames));
    // The question names bank 3 and no slot, so the ledger cannot tell from the slot that the list
    // is complete. The caller's last-message flag ends it: false for slots 0 to 14, true for slot
    // 15.
    EXPECT_EQ (l.owed.take ({ Kind::patchNames, 3, 15 }, true).owner, Owner::asker);
    EXPECT_FALSE (l.owed.owes (Kind::patchNames));
}

TEST (OwedAnswers, AListAskedInSlotOrderTakesOnlyItsNextSlotAndItsCopyComesInThatOrderToo)
{
    Ledger l;
    OwedAnswers::Asker page (l.owed);
    // Asks for slots 0 to 3. The question names the slot awaited next, and each name taken moves
    // it on by one.
    page.askInOrder ({ Kind::fxPresetNames, OwedAnswers::any, 0 }, 3, 1000.0);

    // A name out of the list's order is the instrument's own report, not the list's.
    for (const auto lone : { 2, 3 })
        EXPECT_TRUE (l.owed.take ({ Kind::fxPresetNames, 0, lone }).isUnasked()) << lone;
    for (const auto slot : { 0, 1, 2 })
    {
        l.clock.advance (900.0); // each name renews the list's wait
        EXPECT_EQ (l.owed.take ({ Kind::fxPresetNames, 0, slot }).owner, Owner::asker) << slot;
        // Looks one slot beyond the awaited one: after slot 0 the list awaits 1 and is offered 2.
        // After slot 2 the offer is 4, which lies outside the list. A refused name neither moves
        // the list on nor ends it. The three waits of 900 ms add up to 2700, so without the
        // renewal by each name the list would have ended at 1000.
        EXPECT_EQ (l.owed.take ({ Kind::fxPresetNames, 0, slot + 2 }).owner, Owner::nobody) << "after " << slot;
    }
    EXPECT_TRUE (l.owed.owes (Kind::fxPresetNames));
    // The flag says more is to come, yet the list ends, because slot 3 is the last slot given to
    // `askInOrder`. For a list in slot order the slot decides, not the caller's flag.
    EXPECT_EQ (l.owed.take ({ Kind::fxPresetNames, 0, 3 }, false).owner, Owner::asker) << "its last slot ends it";
    EXPECT_FALSE (l.owed.owes (Kind::fxPresetNames));

    // The copy has to open with slot 0, just as the list did. The refused slot 2 must not use up
    // the copy, which the loop below then takes whole.
    EXPECT_FALSE (l.owed.takeCopyOrLate ({ Kind::fxPresetNames, 0, 2 })) << "a lone name after the list";
    for (const auto slot : { 0, 1, 2, 3 })
        EXPECT_TRUE (l.owed.takeCopyOrLate ({ Kind::fxPresetNames, 0, slot })) << "the copy's slot " << slot;
    EXPECT_FALSE (l.owed.takeCopyOrLate ({ Kind::fxPresetNames, 0, 0 })) << "one copy per list";
}

TEST (OwedAnswers, AnUnansweredQuestionEndsAtItsTimeOutAndSendsWhatItMust)
{
    Ledger l;
    int sent = 0, ready = 0;
    {
        OwedAnswers::Asker page (l.owed);
        // Keeps the entry's number, since the asker is gone by the end of this block. The entry
        // and its callback live on in the ledger, so what has to be sent at the time-out is still
        // sent.
        ready = page.awaitAcknowledgement ({ Kind::sampleReady }, 500.0, [&] { ++sent; });
        page.ask ({ Kind::patch, 0, 0 }, 2000.0);
    }
    l.clock.advance (100.0);
    EXPECT_EQ (l.owed.msLeft (ready), 400.0) << "whoever carries on after the asker waits as long";

    l.clock.advance (399.0);
    EXPECT_TRUE (l.owed.owes (Kind::sampleReady));
    EXPECT_TRUE (l.owed.isOpen (ready));
    // Brings the clock from 499 to exactly 500 ms: a question ends at the very millisecond its
    // wait is over, not one later.
    l.clock.advance (1.0);
    EXPECT_FALSE (l.owed.isOpen (ready));
    EXPECT_FALSE (l.owed.owes (Kind::sampleReady));
    EXPECT_EQ (l.owed.msLeft (ready), 0.0);
    // Several calls have passed since the wait ended, and the callback must have run just once
    // among them.
    EXPECT_EQ (sent, 1);
    // The patch question was asked at the same moment with a wait of 2000 ms, so 1500 ms of it are
    // left.
    EXPECT_TRUE (l.owed.owesAnything());

    // A late answer after the time-out is nobody's.
    l.clock.advance (1500.0);
    // At 2000 ms this entry has ended as well. The result is nobody and not orphan, because orphan
    // is only for an entry still open whose asker has gone.
    EXPECT_EQ (l.owed.take ({ Kind::patch, 0, 0 }).owner, Owner::nobody);
    EXPECT_EQ (sent, 1);
}

TEST (OwedAnswers, WithTheDevicesTimersASilentInstrumentsQuestionsEndAtTheirWaitsUncalled)
{
    ManualClock clock;
    // The clock is passed a second time as the source of timers, so advancing it can wake the
    // ledger. The checks on `ended` below follow `advance` directly, without a call to the ledger
    // that could have ended the questions instead.
    OwedAnswers owed { clock, &clock };
    std::vector<const char*> ended;
    OwedAnswers::Asker page (owed);
    page.awaitAcknowledgement ({ Kind::sampleReady }, 500.0, [&] { ended.push_back ("ready"); });
    page.ask ({ Kind::patch, 0, 0 }, 300.0, [&] { ended.push_back ("patch"); });
    OwedAnswers::Asker names (owed);
    names.askInOrder ({ Kind::patchNames, 1, 0 }, 2, 1000.0, [&] { ended.push_back ("names"); });

    clock.advance (299.0);
    EXPECT_TRUE (ended.empty());
    clock.advance (1.0);
    EXPECT_EQ (ended, (std::vector<const char*> { "patch" }));
    // Taken at 300 ms, this name moves the list's end from 1000 to 1300 ms. The steps that follow
    // reach 500, where the acknowledgement ends, then 1299 and 1300.
    EXPECT_EQ (owed.take ({ Kind::patchNames, 1, 0 }, false).owner, Owner::asker); // its wait starts again
    clock.advance (200.0);
    EXPECT_EQ (ended, (std::vector<const char*> { "patch", "ready" }));
    clock.advance (799.0);
    EXPECT_EQ (ended.size(), 2u) << "the list waits from its latest name";
    clock.advance (1.0);
    EXPECT_EQ (ended, (std::vector<const char*> { "patch", "ready", "names" }));
    EXPECT_EQ (clock.countRunningTimers(), 0);

    // A question answered in time leaves no wake-up running.
    page.ask ({ Kind::patch, 0, 1 }, 300.0, [&] { ended.push_back ("answered"); });
    // An answer ends the question without running its callback, which is for the time-out alone.
    // `ended` therefore still holds three entries after another 1000 ms.
    EXPECT_EQ (owed.take ({ Kind::patch, 0, 1 }).owner, Owner::asker);
    EXPECT_EQ (clock.countRunningTimers(), 0);
    clock.advance (1000.0);
    EXPECT_EQ (ended.size(), 3u);
}

TEST (OwedAnswers, AStoreLeftUnacknowledgedAwaitsItsLateAcknowledgementForItsWaitAgainOnly)
{
    Ledger l;
    const OwedAnswers::Question acknowledged { Kind::stored };
    OwedAnswers::Asker send (l.owed);
    send.awaitAcknowledgement (acknowledged, 2000.0);
    l.clock.advance (2000.0);
    EXPECT_FALSE (l.owed.owes (Kind::stored));
    l.clock.advance (1999.0);
    // The wait ended at 2000 ms and the late window runs as long again, to 4000; the clock stands
    // at 3999. The scope `unanswered` leaves out copies of questions that were answered.
    EXPECT_TRUE (l.owed.takeCopyOrLate (acknowledged, true, {}, OwedAnswers::Ended::unanswered));
    EXPECT_FALSE (l.owed.takeCopyOrLate (acknowledged, true, {}, OwedAnswers::Ended::unanswered))
        << "each store is acknowledged once";

    // Nothing waits for ever: past its wait and as long again, an acknowledgement is no late one.
    send.awaitAcknowledgement (acknowledged, 2000.0);
    // Lands exactly on twice the wait, which is already outside the window: its end is exclusive.
    l.clock.advance (4000.0);
    EXPECT_FALSE (l.owed.takeCopyOrLate (acknowledged, true, {}, OwedAnswers::Ended::unanswered));

    // A late acknowledgement that comes while the next store waits may have been that one's: should
    // it time out too, no further late one is owed.
    send.awaitAcknowledgement (acknowledged, 2000.0);
    l.clock.advance (2000.0);
    send.awaitAcknowledgement (acknowledged, 2000.0);
    // One store has timed out and the next is open. The late acknowledgement is taken for the
    // first, but it could equally belong to the second, so it also uses up the late one the second
    // would have been due. Otherwise a later message could be mistaken for an acknowledgement that
    // has already come.
    EXPECT_TRUE (l.owed.takeCopyOrLate (acknowledged, true, {}, OwedAnswers::Ended::unanswered));
    l.clock.advance (2000.0);
    EXPECT_FALSE (l.owed.takeCopyOrLate (acknowledged, true, {}, OwedAnswers::Ended::unanswered));
}

TEST (OwedAnswers, AnAnswerOfSeveralReadingsMeetsTheOldestQuestionAnyOfThemFits)
{
    Ledger l;
    // Offers one name message under two readings: a single name, which is a whole answer in
    // itself, or one name of a list, which is complete only at slot 15.
    const auto nameReport = [&l] (int slot)
    {
        return l.owed.take ({ { { Kind::singleName, OwedAnswers::any, slot } },
                              { { Kind::patchNames, OwedAnswers::any, slot }, slot == 15 } });
    };

    // The order of asking matters: the list must be the older question. Name 0 fits both and has
    // to go to the list; names 1 to 15 fit the list alone, and the last ends it. Only then does a
    // second name 0 reach the fetch.
    OwedAnswers::Asker list (l.owed), fetch (l.owed);
    list.ask ({ Kind::patchNames }, 1000.0);
    fetch.ask ({ Kind::singleName, OwedAnswers::any, 0 }, 1000.0);

    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ (nameReport (slot).askerId, list.id()) << "the older list takes name " << slot;
    const auto fetched = nameReport (0);
    EXPECT_EQ (fetched.askerId, fetch.id());
    EXPECT_FALSE (l.owed.owesAnything()) << "a single name ends its question, a list its last name";
    EXPECT_TRUE (nameReport (0).isUnasked());
}

TEST (OwedAnswers, WithdrawnQuestionsAndALedgerThatGoesFirstLeaveNothing)
{
    // Held by pointer so that the ledger can be destroyed while its asker still exists. The asker
    // must notice this by itself and must not reach into the ledger that went.
    auto l = std::make_unique<Ledger>();
    OwedAnswers::Asker page (l->owed);
    page.ask ({ Kind::sequence, 0, 3 }, 1000.0);
    page.withdrawAll();
    EXPECT_FALSE (l->owed.owesAnything());

    page.ask ({ Kind::sequence, 0, 3 }, 1000.0);
    Ledger another;
    EXPECT_TRUE (page.asks (l->owed));
    EXPECT_FALSE (page.asks (another.owed));
    l.reset();
    EXPECT_FALSE (page.awaits (Kind::sequence));
    // Asking through an asker whose ledger is gone does nothing and returns 0 in place of an
    // entry's number.
    EXPECT_EQ (page.ask ({ Kind::patch }, 1000.0), 0);
    EXPECT_FALSE (page.asks (another.owed)) << "a gone ledger is no other one";
}

TEST (OwedAnswers, AQuestionsSecondOrLateAnswerIsItsEchoUntilTwiceItsWaitHasPassedHoweverSoonItEnded)
{
    const OwedAnswers::Question asked { Kind::patch, 2, 5 };
    // Ends the open question in one of three ways. For a time-out it only moves the clock past the
    // wait of 1000 ms; the entry itself ends at the ledger's next call. Anything other than the
    // first two names withdraws the question.
    const auto ended = [] (Ledger& l, OwedAnswers::Asker& page, const char* how)
    {
        const juce::String way (how);
        if (way == "answered")
            l.owed.take ({ Kind::patch, 2, 5 });
        else if (way == "timed out")
            l.clock.advance (1001.0);
        else
            page.withdrawAll();
    };

    for (const auto* how : { "answered", "timed out", "withdrawn" })
    {
        SCOPED_TRACE (how);
        Ledger l;
        OwedAnswers::Asker page (l.owed);
        page.ask (asked, 1000.0);
        ended (l, page, how);
        ASSERT_FALSE (l.owed.owesAnything());

        EXPECT_FALSE (l.owed.takeCopyOrLate ({ Kind::patch, 2, 6 })) << "another slot was never asked";
        EXPECT_FALSE (l.owed.takeCopyOrLate ({ Kind::sequence, 2, 5 }));
        // With the flag false, more of the echo may follow, so the echo stays due. The next call,
        // which carries the last message, uses it up.
        EXPECT_TRUE (l.owed.takeCopyOrLate ({ Kind::patch, 2, 5 }, false)) << "the name before the dump";
        EXPECT_TRUE (l.owed.takeCopyOrLate ({ Kind::patch, 2, 5 }));
        EXPECT_FALSE (l.owed.takeCopyOrLate ({ Kind::patch, 2, 5 })) << "one echo per question";

        const auto askedAt = l.clock.nowMs();
        page.ask (asked, 1000.0);
        ended (l, page, how);
        // Brings all three ways to the same instant, 1999 ms after asking: a further 998 ms after
        // the time-out, the full 1999 after an answer or a withdrawal. An early end therefore
        // doesn't shorten the echo window.
        l.clock.advance (askedAt + 1999.0 - l.clock.nowMs());
        // Taken as not the last message, so the echo is still due and the refusal 2 ms later can
        // only come from the time.
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, false));
        l.clock.advance (2.0);
        EXPECT_FALSE (l.owed.takeCopyOrLate (asked)) << "past twice its wait";

        // An answer past its wait is one of a question that ended unanswered.
        page.ask (asked, 1000.0);
        ended (l, page, how);
        const auto unanswered = juce::String (how) != "answered";
        // A withdrawn question counts as unanswered, like one that timed out. For an answered
        // question this scope finds nothing and leaves the copy due, so the next call takes it;
        // for the other two the echo is used up here.
        EXPECT_EQ (l.owed.takeCopyOrLate (asked, true, {}, OwedAnswers::Ended::unanswered), unanswered);
        EXPECT_EQ (l.owed.takeCopyOrLate (asked), !unanswered) << "a late answer ends its echo";
    }
}

TEST (OwedAnswers, AnAnsweredQuestionsCopyIsItsAnswerAgainByteForByteALateAnswerAnythingOfItsForm)
{
    const OwedAnswers::Question asked { Kind::sequence, OwedAnswers::any, 4 };
    const OwedAnswers::Bytes first { 0xF0, 1, 0xF7 }, second { 0xF0, 2, 0xF7 }, other { 0xF0, 9, 0xF7 };

    {
        SCOPED_TRACE ("answered in two messages");
        Ledger l;
        OwedAnswers::Asker page (l.owed);
        page.ask (asked, 1000.0);
        l.owed.take (asked, false, first);
        l.owed.take (asked, false, second);
        // Ends the question without handing over bytes. The copy expected later therefore consists
        // of the two messages kept above, not of three.
        l.owed.take (asked); // its last message ends it, kept already
        EXPECT_FALSE (l.owed.takeCopyOrLate (asked, false, other)) << "the instrument's own report of the slot";
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, false, first));
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, false, second));
        // No call said it carried the last message. The copy is complete because each kept message
        // has come back once, in contrast to a question with no bytes kept, where the flag
        // decides.
        EXPECT_FALSE (l.owed.takeCopyOrLate (asked, false, first)) << "the whole copy came: one copy per answer";
    }
    {
        SCOPED_TRACE ("timed out after its first message");
        Ledger l;
        OwedAnswers::Asker page (l.owed);
        page.ask (asked, 1000.0);
        l.owed.take (asked, false, first);
        l.clock.advance (1001.0);
        // A part already received doesn't make the question an answered one. It timed out, so its
        // late window accepts bytes that differ from the kept ones.
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, false, other)) << "its late answer, whose bytes no one knows";
    }
    {
        SCOPED_TRACE ("answered late in two messages, then again");
        Ledger l;
        OwedAnswers::Asker page (l.owed);
        page.ask (asked, 1000.0);
        l.clock.advance (1500.0);
        // At 1500 ms the question is over but its late window is open until 2000. The bytes of a
        // late answer are kept as it comes in, so that its own copy can be told from other
        // messages afterwards.
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, false, first));
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, false, second));
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, true, second, OwedAnswers::Ended::unanswered))
            << "its last message ends it, kept already";
        // The clock now stands at 2400 ms. The copy is due for a time counted from the late
        // answer, not from the question, whose window closed at 2000.
        l.clock.advance (900.0); // past twice the question's wait, within the late answer's
        EXPECT_FALSE (l.owed.takeCopyOrLate (asked, false, other)) << "the instrument's own report of the slot";
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, false, first));
        EXPECT_TRUE (l.owed.takeCopyOrLate (asked, false, second));
        EXPECT_FALSE (l.owed.takeCopyOrLate (asked, false, first)) << "the whole copy came: one copy per answer";
    }
}

TEST (OwedAnswers, ACopyOrLateAnswerGoesToTheEndedQuestionsItsScopeNames)
{
    // One question answered with `first`, then the same asked again and left past its wait: the
    // bytes `first` again fit both records, `other` only the unanswered one's late answer.
    using Ended = OwedAnswers::Ended;
    const OwedAnswers::Question asked { Kind::patch, 2, 5 };
    const OwedAnswers::Bytes first { 0xF0, 1, 0xF7 }, other { 0xF0, 9, 0xF7 };
    struct Case
    {
        Ended of;
        bool firstTaken;
        bool otherTakenAfter; // still a late answer due
    };
    // In each row `first` is taken, so the first flag alone can't show which record took it. The
    // follow-up with `other` does: it succeeds only if the unanswered record is still due, since
    // the answered one accepts nothing but its own bytes.
    const Case cases[] {
        { Ended::any, true, true },              // the answered one's copy, by order
        { Ended::unansweredFirst, true, false }, // the late answer, with the copy's bytes
        { Ended::unanswered, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.of);
        Ledger l;
        OwedAnswers::Asker page (l.owed);
        page.ask (asked, 1000.0);
        l.owed.take (asked, true, first);
        page.ask (asked, 1000.0);
        // At 1001 ms the second question has timed out, while the first one's copy is due until
        // 2000. Both records are therefore live when the scope has to choose.
        l.clock.advance (1001.0);
        EXPECT_EQ (l.owed.takeCopyOrLate (asked, true, first, c.of), c.firstTaken);
        EXPECT_EQ (l.owed.takeCopyOrLate (asked, true, other), c.otherTakenAfter);
    }

    Ledger l;
    OwedAnswers::Asker page (l.owed);
    page.ask (asked, 1000.0);
    l.owed.take (asked, true, first);
    EXPECT_FALSE (l.owed.takeCopyOrLate (asked, true, first, Ended::unanswered)) << "only a copy is due";
    // `unansweredFirst` is a preference, not a restriction: with no unanswered record due, it
    // falls back to the answered one's copy.
    EXPECT_TRUE (l.owed.takeCopyOrLate (asked, true, first, Ended::unansweredFirst));
}

TEST (OwedAnswers, AnAnswerOfAnOwedKindThatFitsNoOpenQuestionIsTheInstrumentsReportAndEndsNone)
{
    struct Case
    {
        const char* what;
        OwedAnswers::Question answered;
        Owner owner;
    };
    // While bank 2 slot 5's patch and any slot's sequence are owed.
    const Case cases[] {
        { "another slot's patch", { Kind::patch, 2, 6 }, Owner::nobody },
        { "another bank's patch", { Kind::patch, 3, 5 }, Owner::nobody },
        { "a kind nobody asked for", { Kind::fxPreset, OwedAnswers::any, 5 }, Owner::nobody },
        { "the patch asked for", { Kind::patch, 2, 5 }, Owner::asker },
        { "any sequence", { Kind::sequence, 0, 9 }, Owner::asker },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Ledger l;
        OwedAnswers::Asker page (l.owed);
        page.ask ({ Kind::patch, 2, 5 }, 1000.0);
        page.ask ({ Kind::sequence }, 1000.0);
        EXPECT_EQ (l.owed.take (c.answered).owner, c.owner);
        // A matched answer has ended its entry, so the checks below make sense only for a message
        // that met nobody.
        if (c.owner != Owner::nobody)
            continue;
        EXPECT_FALSE (l.owed.takeCopyOrLate (c.answered)) << "the instrument's report is no copy of what is owed";
        EXPECT_EQ (l.owed.take ({ Kind::patch, 2, 5 }).owner, Owner::asker) << "the fetch still waits for its own";
    }

    // Its asker gone, the question still takes its own answer, and another place's message is the
    // instrument's report as before.
    Ledger l;
    {
        // The inner block ends the asker's life with its question still open, leaving an ownerless
        // entry that must be as strict about bank and slot as before.
        OwedAnswers::Asker page (l.owed);
        page.ask ({ Kind::patch, 2, 5 }, 1000.0);
    }
    EXPECT_TRUE (l.owed.take ({ Kind::patch, 2, 6 }).isUnasked());
    EXPECT_EQ (l.owed.take ({ Kind::patch, 2, 5 }).owner, Owner::orphan);
}

TEST (OwedAnswers, ARenewedQuestionWaitsFromItsRenewalAndEchoesOnce)
{
    Ledger l;
    OwedAnswers::Asker list (l.owed);
    list.ask ({ Kind::patchNames }, 1000.0);
    for (int name = 0; name < 5; ++name)
    {
        l.clock.advance (900.0);
        // Each renewal sets the wait to 1000 ms from now. Five steps of 900 bring the clock to
        // 4500 ms, while no gap between renewals exceeds the wait.
        list.renew (1000.0);
    }
    EXPECT_TRUE (l.owed.owes (Kind::patchNames)) << "each part of the answer keeps it open";
    list.withdrawAll();
    EXPECT_TRUE (l.owed.takeCopyOrLate ({ Kind::patchNames }));
    EXPECT_FALSE (l.owed.takeCopyOrLate ({ Kind::patchNames })) << "one question, however often renewed, echoes once";
    l.clock.advance (1000.0);
    EXPECT_FALSE (l.owed.owesAnything());
}

TEST (OwedAnswers, EveryKindsCopyOrLateAnswerIsTakenWithinItsWaitAgainAndNeverAfter)
{
    enum class Way
    {
        read,
        acknowledgement,
        inOrder,
    };
    // Walks the kinds by their numeric values from `patch` to `written`. A kind declared outside
    // that range would not be tried, so the bounds have to follow the enum.
    for (auto kind = (int) Kind::patch; kind <= (int) Kind::written; ++kind)
        for (const auto way : { Way::read, Way::acknowledgement, Way::inOrder })
            for (const auto answered : { false, true })
                for (const auto atMs : { 1999.0, 2001.0 })
                {
                    SCOPED_TRACE ("kind " + std::to_string (kind) + ", way " + std::to_string ((int) way) +
                                  (answered ? ", answered" : ", unanswered") + ", at " + std::to_string (atMs));
                    Ledger l;
                    OwedAnswers::Asker page (l.owed);
                    const OwedAnswers::Question asked { (Kind) kind, 0, 0 };
                    if (way == Way::read)
                        page.ask (asked, 1000.0);
                    else if (way == Way::acknowledgement)
                        page.awaitAcknowledgement (asked, 1000.0);
                    else
                        page.askInOrder (asked, 3, 1000.0);
                    // Runs no pass when the question is to stay unanswered, one for a read or an
                    // acknowledgement, and four for a list of slots 0 to 3. The list stays open
                    // through its first three names although the flag is left at its default,
                    // because its last slot ends it.
                    for (int slot = 0; answered && slot <= (way == Way::inOrder ? 3 : 0); ++slot)
                        ASSERT_EQ (l.owed.take ({ (Kind) kind, 0, slot }).owner, Owner::asker);
                    l.clock.advance (atMs);
                    // Both times are measured against 2000 ms, twice the wait, and hold for
                    // answered questions too, although those ended at 0 ms. `asked` names slot 0,
                    // the slot a list's copy or late answer has to begin with.
                    EXPECT_EQ (l.owed.takeCopyOrLate (asked), atMs < 2000.0);
                    EXPECT_FALSE (l.owed.owesAnything());
                }
}

// The ledger looks through its ended questions only once the first of them is due: whatever order
// questions end in, and whichever echoes were taken meanwhile, each is an echo exactly as long as a
// look at every one of them on every answer would say.
TEST (OwedAnswers, QuestionsEndedInAnyOrderAreEachAnEchoUntilTwiceTheirWaitAndNoLonger)
{
    // A question only moves forward through these stages and is never asked again, so each place
    // has at most one record in the ledger.
    enum class Stage
    {
        unasked,
        open,
        ended,
        echoed
    };
    // The test's own account of one question, kept beside the ledger and compared with it. Each
    // question has an asker to itself, because `withdrawAll` ends everything its asker has open.
    struct Question
    {
        std::unique_ptr<OwedAnswers::Asker> page;
        OwedAnswers::Question asked;
        Stage stage = Stage::unasked;
        double timeoutMs = 0, deadlineMs = 0, echoUntilMs = 0;
    };

    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        // The seed fixes the whole course of a run, so a failure can be repeated from the seed
        // named in the trace.
        std::mt19937 random (seed);
        const auto uniform = [&] (int low, int high)
        { return std::uniform_int_distribution<int> (low, high) (random); };

        Ledger l;
        std::vector<Question> questions (48);
        for (size_t i = 0; i < questions.size(); ++i)
        {
            questions[i].page = std::make_unique<OwedAnswers::Asker> (l.owed);
            // Spreads 48 questions over banks 0 to 2 with 16 slots each, so number 37 is bank 2
            // slot 5. No two share a place, and an answer can meet only the one meant.
            questions[i].asked = { Kind::patch, (int) i / 16, (int) i % 16 };
        }
        const auto end = [&] (Question& q, double atMs)
        {
            q.stage = Stage::ended;
            // An early end still counts from the deadline. Asked at 0 with a wait of 1000 and
            // answered at 300, a question echoes until max (300, 1000) + 1000 = 2000, the same as
            // if it had timed out.
            q.echoUntilMs = std::max (atMs, q.deadlineMs) + q.timeoutMs;
        };

        for (int step = 0; step < 400; ++step)
        {
            l.clock.advance (uniform (0, 150));
            const auto now = l.clock.nowMs();
            // Time-outs are entered in the account before a question is picked; otherwise one past
            // its wait would still look open and the test would expect its answer to be taken.
            // `<=` matches the ledger, which ends a question exactly at its deadline.
            for (auto& q : questions)
                if (q.stage == Stage::open && q.deadlineMs <= now)
                    end (q, q.deadlineMs);

            auto& q = questions[(size_t) uniform (0, (int) questions.size() - 1)];
            switch (q.stage)
            {
                case Stage::unasked:
                    // Waits between 100 and 3000 ms make deadlines fall in another order than the
                    // asking, so the record due first is often not the one added first.
                    q.timeoutMs = uniform (100, 3000);
                    q.page->ask (q.asked, q.timeoutMs);
                    q.deadlineMs = now + q.timeoutMs;
                    q.stage = Stage::open;
                    break;
                case Stage::open:
                    if (uniform (0, 1) == 0)
                        EXPECT_EQ (l.owed.take (q.asked).owner, Owner::asker);
                    else
                        q.page->withdrawAll();
                    end (q, now);
                    break;
                case Stage::ended:
                case Stage::echoed:
                {
                    // A question already echoed, or found expired here before, has no echo left: a
                    // second try must be refused even within the window.
                    const auto echoes = q.stage == Stage::ended && now < q.echoUntilMs;
                    ASSERT_EQ (l.owed.takeCopyOrLate (q.asked), echoes) << "step " << step;
                    q.stage = Stage::echoed;
                    break;
                }
            }

            // Checks the ended questions after each step, not just the one picked, so a record
            // dropped too early or kept too long shows at once. The flag false leaves the echoes
            // due, and since no bytes are passed with answers or checks, repeating the check uses
            // nothing up.
            for (const auto& other : questions)
                if (other.stage == Stage::ended)
                    ASSERT_EQ (l.owed.takeCopyOrLate (other.asked, false), now < other.echoUntilMs)
                        << "step " << step << ", bank " << other.asked.bank << " slot " << other.asked.slot;
        }
    }
}
