#pragma once

#include "instruments/state/PatchExchange.h"

#include <algorithm>
#include <vector>

/** What a Wendra or synth 2.0 patch dump or name read in the exchange is. */
struct WendraPatchRead
{
    enum What
    {
        other,
        ownDump,
        currentName,
        heldDump,   // a dump of a kind still owed, until the next dump or name tells whose it is
        answerDump, // one right behind a fetch's name of its place, here or in another instance: that
                    // answer's, unless another name of its place follows
        loneName,   // taken as current, with no dump before it
        otherName,  // a page's or a closed page's answer, or one asked elsewhere
        strayName,  // a list's copy, late or wrong name
        listName,   // the rest of a list that came past its wait
    };

    /** One dump or name read, and what the rules below remember of it. */
    struct Step : PatchStep<What>
    {
        Step (What w = other, int b = -1, int s = -1)
            : PatchStep<What> { w, b, s }
        {
        }

        bool ofAList = false;             // an `otherName` of a list a page here or another instance asked for
        bool behindHeldDump = false;      // an `otherName` right behind a held dump of its place
        bool restBehindOwnName = false;   // a `heldDump` owed, right behind the instrument's own name
        bool aRest = false;               // a `heldDump` that may be the rest of an answer whose name was
                                          // read: here, or by the other instance that asked
        bool paidOwedDump = false;        // a `heldDump` that paid the dump an answer's name owed
        bool behindNameAfterRest = false; // an `answerDump` right behind a name that opened an answer
                                          // after a held rest (`behindHeldDump`)

        bool isAListsNameOf (int b, int s) const
        {
            return bank == b && slot == s && ((what == otherName && ofAList) || what == strayName || what == listName);
        }
        bool isANameOf (int b, int s) const
        {
            return bank == b && slot == s && what != ownDump && what != heldDump && what != answerDump;
        }
    };
};

/** Whose a Wendra or synth 2.0 patch dump or patch name is. The instrument reports the patch it
    plays as its dump, which names its place, and then its name; an answer to a fetch always opens
    with its name, then the dump: a dump alone is no answer. The ledger tells most answers by what
    was asked; where it cannot, the order of the patch's own messages does (`PatchExchange`):
    - A name after the instrument's own dump of its place is the current patch's, even while a
      page awaits that bank's names or just did (their copy or late list would look the same, but a
      copy never follows a dump the instrument sent of its own).
    - A dump meets only a fetch its name began: the musician's pick of the very slot a page (here
      or in another instance) asks for is the musician's. Right behind a fetch's name of its place
      it is that answer's, whatever the ledger still knows of its question (another instance may
      have dropped a late answer read there first): the instrument's own report begins with its
      dump. One after a list name of that place (a list asked here or by another instance, its copy
      or its late rest) is held until the next dump or name: its name after it shows it the
      musician's pick (`onHeldDumpIsOwn`), anything else an answer to a fetch put elsewhere.
    - A name of that place right behind a fetch's dump, no copy of that fetch's name, shows the
      musician's pick of the slot between the fetch's name and its dump: that dump and the name are
      the current patch (the dump is kept, `holdsDump`), and the fetch still owes its dump. (Another
      program's fetch of the slot, changed meanwhile, reads the same: the pick is not lost.) A
      lone name right behind such a dump opens another answer (a copy, or another program's fetch
      of the slot): the dump behind it goes with it.
    - An answer its name opened owes the dump of its place within `lateWithinMs` of that name:
      where two names of a place came (this page's fetch and another program's) and one dump, a
      later dump of that place behind no new name of its place is held like the one after a list
      name, its own name after it showing it the musician's pick (the answer still owes its dump,
      which may come behind that name), anything else that answer's rest.
      So is one whose place another instance on the instrument still awaits: this instance may
      have opened after that answer's name. A name after a held rest right behind the
      instrument's own name, which a fetch of the place awaits, waits for the next message: its
      dump makes it that fetch's, another name of the place shows the held dump and it a second
      pick. So does a name after any held rest, owed here or by an answer another instance began
      (its name read there), where a fetch of the place (here or in another instance) still awaits
      its name (the ledger knows): two fetches of one slot, the first one's dump late and the
      second one's answer right behind it, read as the pick of the slot otherwise, also in an
      instance opened since the first one's name. A copy of the name that opened the answer owing
      a held rest, while a fetch of any place (here, or by another instance, which reads it so
      too) still awaits its opening, opens that fetch's answer, which the instrument gave for this
      slot: the current patch stays. (The musician's pick of the slot between the answer's name and
      its rest reads the same; the asker's reading is the one every instance can share.) A name
      right behind the instrument's own name and a held rest that repeats the opening of a fetch
      of the place ended here (its copy or late answer) waits for the next message too. Behind the
      dump that made such a name an answer, the same name again is no copy: the held rest, the
      name, the dump and this name are the musician's pick of the slot reported twice (dump, name,
      dump, name), and the awaited answer is yet to come.
    - Else a dump that follows no name of its place is the instrument's own report, even where a
      page fetched that place lately: a copy or late answer of that fetch would begin with its name.

    Message thread only, like the state object that holds it. */
class WendraPatchReports final : public PatchExchange<WendraPatchRead::Step>
{
public:
    explicit WendraPatchReports (AnswerGate& gateToUse)
        : PatchExchange (gateToUse)
    {
    }

    /** A page's answer runs `handOver` (marked as an answer); a closed page's or a stray dump is
        dropped. Returns true when the dump reports the patch the instrument plays. */
    template <typename HandOver>
    bool isCurrentPatchDump (int bank, int slot, int messageType, HandOver&& handOver)
    {
        step();
        const auto owedByAnAnswer = paysOwedDump (bank, slot);
        // Only a fetch here that read its name takes the dump behind a name of its place: behind
        // another instance's name it may be the musician's pick.
        auto own = false;
        if (justBefore.is (What::otherName, bank, slot) && aFetchHereBegan (bank, slot) &&
            gate.settled ({ OwedAnswers::Kind::patch, bank, slot }, true, messageType,
                          std::forward<HandOver> (handOver)))
            now = { What::answerDump, bank, slot };
        else
            own = tookOwnDump (bank, slot, messageType, owedByAnAnswer);
        now.behindNameAfterRest = now.what == What::answerDump && justBefore.behindHeldDump;
        return own;
    }

    /** A fetched patch's name or one of a list a page asked for runs `handOver` (marked as an
        answer); a closed page's or a stray name is dropped. Returns true when the name, whose
        message is `bytes`, is the current patch's. `lastOfList` ends a list question. */
    template <typename HandOver>
    bool isCurrentPatchName (int bank, int slot, bool lastOfList, int messageType, const juce::uint8* bytes, int size,
                             HandOver&& handOver)
    {
        step();
        const auto readings = nameReadings (bank, slot, lastOfList);
        auto opened = false;
        if (justBefore.is (What::otherName, bank, slot) && justBefore.behindHeldDump)
        {
            // A second name of its place: the held dump and the name a fetch awaited were the
            // musician's pick after all, and this name opens the fetch's answer.
            if (onHeldDumpIsOwn)
                onHeldDumpIsOwn();
            formerName = std::exchange (currentName, answersName);
            if (onAnswerForElsewhere)
                onAnswerForElsewhere (currentName);
        }
        else if (justBefore.is (What::answerDump, bank, slot) &&
                 (justBefore.behindNameAfterRest || !(OwedAnswers::BytesView (bytes, (size_t) size) == answersName)))
        {
            // Another name of its place right behind an answer's dump, and no copy of that answer's
            // name: the musician picked the fetched slot between the answer's name and its dump, so
            // that dump and this name are the instrument's own report, and the answer still owes its
            // dump. (Another program's fetch of the slot, changed meanwhile, reads the same; the pick
            // is the one not to lose.)
            // Where that answer's name came right behind a held rest, a copy of it is no copy either:
            // the rest, the name, the dump and this name are the instrument's own reports of one slot
            // picked twice (dump, name, dump, name), and the fetch's answer is yet to come.
            heldDumpIsOwn();
            owesDump (bank, slot);
        }
        else if (justBefore.is (What::heldDump, bank, slot))
        {
            // Its own name after it: the musician's pick. But where the dump came right behind the
            // instrument's own name of its place, an answer's rest still owed, and a fetch of the
            // place awaits (here or in another instance), the next message tells: its dump shows this
            // name that fetch's opening and the held dump the rest; another name of the place shows
            // the held dump and this name a second pick, before the fetch's answer. Anything else
            // leaves the held dump an answer.
            // So does a name a fetch of the place (here or in another instance) still awaits from
            // its opening, where that held dump may be a rest: an earlier fetch's, right before
            // that answer. So does one that repeats the opening of a fetch of the place ended
            // here: its copy or late answer, whose dump may follow.
            // A copy of the name that opened the answer owing that rest here, while a fetch of any
            // place (here or in another instance) still awaits its opening, opens that fetch's
            // answer: the instrument answered it for this slot.
            const OwedAnswers::BytesView name { bytes, (size_t) size };
            if ((justBefore.restBehindOwnName || (justBefore.aRest && awaitsItsName (readings[0], name))) &&
                (opensAFetchsAnswer (readings[0], messageType, handOver) ||
                 gate.isCopyOrLate (readings[0].answer, messageType, readings[0].endsTheAnswer)))
                opened = true;
            else if (justBefore.paidOwedDump && name == answersName && aFetchOfAnyPlaceAwaitsItsName (name))
                opened = true;
            else
            {
                heldDumpIsOwn();
                // The musician's pick paid nothing: the answer still owes its dump, which may come
                // later still, behind this name.
                if (justBefore.paidOwedDump)
                    owesDump (bank, slot);
            }
        }

        now = { justBefore.is (What::ownDump, bank, slot) ? What::currentName
                : opened                                  ? What::otherName
                                                          : readName (readings, bank, slot, messageType, handOver),
                bank, slot };
        now.ofAList = isAListsName();
        now.behindHeldDump = opened;
        if (now.what == What::otherName && !now.ofAList)
        {
            owesDump (bank, slot);
            answersName.assign (bytes, bytes + size);
        }
        noteWhereAListStands();
        // A name right behind a fetch's dump of its place opens another answer (a copy, or another
        // program's fetch of the slot): the dump behind it goes with it.
        if (now.what == What::loneName && justBefore.is (What::answerDump, bank, slot))
            now.what = What::strayName;
        return takesAsCurrent (bytes, size);
    }

    /** True right after a dump that was held: the caller keeps it for `onHeldDumpIsOwn`, and the
        last kept is the one it runs for. The name that follows it may also prove the name read as
        an answer's the musician's pick (`onAnswerForElsewhere` then runs with it). */
    bool holdsDump() const { return now.what == What::heldDump || now.what == What::answerDump; }

private:
    bool tookOwnDump (int bank, int slot, int messageType, bool owedByAnAnswer);
    /** A name of `bank` and `slot` read as an answer's opening: the dump of its place is owed. */
    void owesDump (int bank, int slot);
    /** True when a dump of `bank` and `slot` is one an answer's name still owed: it is paid. */
    bool paysOwedDump (int bank, int slot);
    /** A dump right behind a fetch's name of its place is that answer's, though a name of the
        place may still show it the musician's pick. False. */
    bool isTheFetchsDump (int bank, int slot);

    /** True when a fetch of `bank` and `slot` asked here (by a page, or one closed since) has read
        its name and awaits the rest. */
    bool aFetchHereBegan (int bank, int slot) const
    {
        const auto& entries = gate.ledger().openEntries();
        return std::any_of (entries.begin(), entries.end(),
                            [&] (const OwedAnswers::Entry& e)
                            {
                                const auto& q = e.question;
                                return q.kind == OwedAnswers::Kind::patch && !e.answered && !e.answer.empty() &&
                                       (q.bank == OwedAnswers::any || q.bank == bank) &&
                                       (q.slot == OwedAnswers::any || q.slot == slot);
                            });
    }

    /** True when a fetch that `fetched` fits, here or by another instance on this instrument, is
        open and had read nothing of its answer before `name`, the name being read (another
        instance may have read it first). */
    bool awaitsItsName (const OwedAnswers::Reading& fetched, OwedAnswers::BytesView name)
    {
        return gate.ledger().awaitsItsOpening (fetched.answer, OwedAnswers::Where::anywhere, name);
    }

    /** True when a fetch of any place, asked here or by another instance on this instrument, is open
        and had read nothing of its answer before `name`: the instrument may answer it for another slot. */
    bool aFetchOfAnyPlaceAwaitsItsName (OwedAnswers::BytesView name)
    {
        return gate.ledger().awaitsItsOpening ({ OwedAnswers::Kind::patch, OwedAnswers::any, OwedAnswers::any },
                                               OwedAnswers::Where::anywhere, name);
    }

    /** True when a name opens the answer of a fetch asked here (handed over to its page) or by
        another instance on this instrument. */
    template <typename HandOver>
    bool opensAFetchsAnswer (const OwedAnswers::Reading& fetched, int messageType, HandOver&& handOver)
    {
        readAListsName = false;
        return gate.settled (gate.ownerOf (fetched.answer, fetched.endsTheAnswer, messageType), handOver) ||
               gate.isAskedElsewhere (fetched.answer, messageType);
    }

    /** The dumps still owed by the answers their names opened, at each place (each name opens
        one, each dump of the place pays one), until `lateWithinMs` after the last of its names. */
    struct OwedDumps
    {
        int bank = -1, slot = -1, count = 0;
        double sinceMs = 0;
    };
    std::vector<OwedDumps> owedDumps;
    /** The dumps still owed at `bank` and `slot`, once those paid or past their time are forgotten. */
    std::vector<OwedDumps>::iterator owedDumpsAt (int bank, int slot);
    /** The message of the last name read as an answer's opening: its copy is no own report. */
    OwedAnswers::Bytes answersName;
};
