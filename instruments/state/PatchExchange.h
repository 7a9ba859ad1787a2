#pragma once

#include "instruments/state/AnswerGate.h"
#include "instruments/state/ListNameRun.h"

#include <functional>

/** One patch dump or name of an exchange, as a family's state machine names it (`What`, an enum
    that holds at least `other`, `ownDump`, `currentName`, `loneName`, `otherName`, `strayName` and
    `listName`), and the place it names. */
template <typename WhatIsRead>
struct PatchStep
{
    using What = WhatIsRead;

    What what = What::other;
    int bank = -1, slot = -1;

    bool is (What w, int b, int s) const { return what == w && bank == b && slot == s; }
};

/** What every family's patch reports read alike, whatever their own rule (the family class derives
    from this with its `Step`, a `PatchStep` of its states): the exchange of the patch's dumps and
    names, the reading of a name through the ledger, and the current patch's name.

    The exchange reads the patch dumps and names alone (`justBefore`, the one read before, and
    `now`): a version, channel, settings or any other report between a dump and its name leaves
    the pair whole. Past `lateWithinMs` the next dump or name opens a new exchange.
    - A name of a page's question here, of one another instance on this instrument asked
      (`AnswerGate::isAskedElsewhere`: what the order would guess is known there), or a fetch's copy
      or late answer, is no report of the current patch (`readName`).
    - A name of the next slot of a list that was asked for, here or by another instance, is the
      rest of that list (`ListNameRun`), however late it comes within its window; so is the name
      right after the last one a list (here or another instance's) took before it: in an instance
      that opened after that list's first names, and when that rest comes again as its copy.
      Names in slot order that no one asked for are the musician's picks: each is current in turn.
    - A dump right behind a name of its place taken as current, or read as a list's copy or late
      rest, is an answer though no one here asked for it (name, then dump): neither is the current
      patch, and `onAnswerForElsewhere` hands the state object the name current before that one to
      take again.

    Message thread only, like the state object that holds it. */
template <typename Step>
class PatchExchange
{
public:
    using What = typename Step::What;

    /** How long after one message of a patch's report or answer the next of it may still come:
        twice the wait a page gives a question, within which a late rest of an answer comes. Past
        it, the next dump or name opens a new exchange, and the next slot's name no longer continues
        a list. */
    static constexpr double lateWithinMs = 4000;

    /** Runs when the name just taken as the current patch's proves the first half of an answer
        put elsewhere, with the message of the name current before it (empty when there was none)
        for the state object to take again. */
    std::function<void (const OwedAnswers::Bytes& formerName)> onAnswerForElsewhere;

    /** Runs when a name follows the held dump: the dump was the instrument's own report. */
    std::function<void()> onHeldDumpIsOwn;

protected:
    explicit PatchExchange (AnswerGate& gateToUse)
        : gate (gateToUse)
    {
    }

    /** A dump or name is read: the one read before it stays the exchange's unless it came too long ago. */
    void step()
    {
        const auto at = gate.clock().nowMs();
        justBefore = at - nowReadAtMs <= lateWithinMs ? now : Step {};
        now = {};
        nowReadAtMs = at;
    }

    /** The ways a name of `bank` and `slot` may answer: a fetch's, then a list's. */
    static AnswerGate::Readings nameReadings (int bank, int slot, bool lastOfList)
    {
        return AnswerGate::nameReadings (OwedAnswers::Kind::patch, OwedAnswers::Kind::patchNames, bank, slot,
                                         lastOfList);
    }

    /** What a name that follows no own dump is: a page's answer (handed over), a stray one, one of
        a list asked for elsewhere, or the current patch's. */
    template <typename HandOver>
    What readName (const AnswerGate::Readings& readings, int bank, int slot, int messageType, HandOver&& handOver)
    {
        // A list asked in slot order that waits for this very slot takes it before a fetch of the
        // slot does: the fetch still meets its dump, and the list would lose the rest of its names.
        // So does a list's copy or late answer under way, or its rest past its wait, before any
        // fetch of the slot, here or by another instance, still waiting or ended lately: the
        // instrument answers in the order it was asked, and the fetch's own name follows.
        const auto listFirst = gate.ledger().awaitsNextInOrder (readings[1].answer);
        if (!listFirst && gate.ledger().asksOrAskedLately (readings[0].answer, OwedAnswers::Where::anywhere))
        {
            if (gate.isCopyOrLate (readings[1].answer, messageType, readings[1].endsTheAnswer,
                                   OwedAnswers::Ended::listUnderWay))
                return What::strayName;
            if (continuesAList (bank, slot))
                return listsRest (handOver);
        }
        const auto match =
            gate.matchOf (listFirst ? AnswerGate::Readings { readings[1], readings[0] } : readings, messageType);
        readAListsName = match.belongsToAPage() && match.met (OwedAnswers::Kind::patchNames);
        if (gate.settled (match.owner, handOver))
            return What::otherName;
        // What another instance on this instrument asked for is known, not guessed from the order.
        if (gate.isAskedElsewhere (readings[0].answer, messageType))
            return What::otherName;
        if ((readAListsName = gate.isAskedElsewhere (readings[1].answer, messageType)))
            return What::otherName;
        // A fetch's copy or late answer: its dump may follow, for the ledger's copy rule to tell.
        if (gate.isCopyOrLate (readings[0].answer, messageType, readings[0].endsTheAnswer))
            return What::otherName;
        if (gate.isCopyOrLate (readings[1].answer, messageType, readings[1].endsTheAnswer))
            return What::strayName;
        if (!continuesAList (bank, slot))
            return What::loneName;
        return listsRest (handOver);
    }

    /** True when a name of `bank` and `slot` is the next of a list's names read before it here, or
        of those a list here or another instance's took (the rest of it, though this instance may
        have opened after its first names, or read that rest once already). */
    bool continuesAList (int bank, int slot) const
    {
        const OwedAnswers::Question name { OwedAnswers::Kind::patchNames, bank, slot };
        return listRun.continues (name) || gate.ledger().followsAListsNames (name);
    }

    /** The rest of a list past its wait: the editor may keep its names, but none is the current patch's. */
    template <typename HandOver>
    What listsRest (HandOver&& handOver)
    {
        const auto marked = gate.markAnswer();
        handOver();
        return What::listName;
    }

    /** True when the name read `now` met a list question, here or elsewhere (`readName`). */
    bool isAListsName() const { return now.what == What::otherName && readAListsName; }

    /** A list's name, its copy or its late rest read `now`: the list stood there. */
    void noteWhereAListStands()
    {
        if (isAListsName() || now.what == What::strayName || now.what == What::listName)
            listRun.listed ({ OwedAnswers::Kind::patchNames, now.bank, now.slot });
    }

    /** True when the name read `now` (whose message is `bytes`) is the current patch's: the name
        current before it becomes the former. */
    bool takesAsCurrent (const juce::uint8* bytes, int size)
    {
        const auto current = now.what == What::currentName || now.what == What::loneName;
        if (current)
            formerName = std::exchange (currentName, OwedAnswers::Bytes (bytes, bytes + size));
        return current;
    }

    /** Name first, then its dump: an answer, though no one here asked for it. True when the dump of
        `bank` and `slot` comes right behind a name of its place read as current (`loneName`, or
        `currentName` too where `nameTakenToo`), which is taken back, or as a list's copy or late rest.
        A name taken with its dump and none heard before them stays, as that dump does. */
    bool followsAnAnswersName (int bank, int slot, bool nameTakenToo)
    {
        const auto lone = justBefore.is (What::loneName, bank, slot);
        if (!lone && !nameTakenToo && !justBefore.is (What::strayName, bank, slot) &&
            !justBefore.is (What::listName, bank, slot))
            return false;
        juce::Logger::writeToLog ("[PatchExchange] left the patch of bank " + juce::String (bank) + " slot " +
                                  juce::String (slot) + " to whoever asked for it elsewhere");
        if (lone || (nameTakenToo && !formerName.empty()))
            takeBack();
        return true;
    }

    /** The dump held just before the name being read is the instrument's own report: the name is its. */
    void heldDumpIsOwn()
    {
        if (onHeldDumpIsOwn)
            onHeldDumpIsOwn();
        justBefore.what = What::ownDump;
    }

    /** The name current before the one just taken is current again. */
    void takeBack()
    {
        currentName = std::exchange (formerName, {});
        if (onAnswerForElsewhere)
            onAnswerForElsewhere (currentName);
    }

    AnswerGate& gate;
    /** The patch dump or name read before the one being read, and the one being read. */
    Step justBefore, now;
    /** Set by `readName`: the name met a list question, here or elsewhere. */
    bool readAListsName = false;
    /** The messages of the current patch's name and of the one current before it. */
    OwedAnswers::Bytes currentName, formerName;
    /** Where a list of patch names stood at its last name read. */
    ListNameRun listRun { gate.clock(), lateWithinMs };

private:
    /** When `now` was read. */
    double nowReadAtMs = 0;
};
