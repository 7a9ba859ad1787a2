#pragma once

#include "instruments/state/AnswerGate.h"
#include "instruments/state/ListNameRun.h"

#include <functional>
#include <vector>

/** Whose a patch dump or patch name is, for an instrument that reports the patch it plays as its
    dump and then its name, and answers a fetch with the name and then the dump.

    The ledger tells most answers by what was asked; where it cannot, the order of the patch's own
    messages does, as a musician hears it: a patch comes with the name that follows its dump. The
    exchange is a small state machine that reads the patch dumps and names alone (`Last`, the one
    read before): a version, channel, settings or any other report between a dump and its name
    leaves the pair whole.
    - A name after the instrument's own dump is the current patch's name, even while a page
      awaits that bank's names or just did (their copy or late list would look the same, but a
      copy never follows a dump the instrument sent of its own). Where the instrument's own dump
      names no place (`OwnDumps::nameNoPlace`), any name after a dump that names none is; else
      one of its place.
    - A dump after an answer's name of its place (a page's, a copy's, a wrong one's) is read by
      the ledger's copy rule: it may be that answer's dump. Where the instrument's own dump names
      its place, one after a list name of that place (a list asked here or by another instance,
      its copy or its late rest) is held until the next dump or name: its name after it shows it the musician's pick
      (`onHeldDumpIsOwn`), anything else an answer to a fetch put elsewhere. A dump behind a
      fetch's name whose question's wait ran out between them is still that answer
      (`AnswerGate::isLateAnswer`). One after a name of a list asked for elsewhere is
      another answer's dump.
    - A dump after a name of its place that no one here asked for is an answer too, of a question
      put elsewhere (another instance or program on the same instrument): neither is the current
      patch, and `onAnswerForElsewhere` hands the state object the name current before that one to
      take again. Where the instrument's own dump names no place, a name taken with the dump before
      it goes the same way, and that dump with it (`onDumpForElsewhere`).
    - A name of the next slot of a list that was asked for, here or by another instance, is the
      rest of that list (`ListNameRun`), however late it comes within its window. Names in slot
      order that no one asked for are the musician's picks: each is current in turn.
    - An answer that fits a question another instance on this instrument asked (`AnswerGate::
      isAskedElsewhere`) is that instance's, and so is the name after such a dump: what the
      other rules guess from the order is known there. They still serve an instance of another
      process.
    - An answer its name opened owes the dump of its place within `lateWithinMs` of that name:
      where two names of a place came (this page's fetch and another program's) and one dump, a
      later dump of that place behind no new name of its place is held like the one after a list
      name, its own name after it showing it the musician's pick, anything else that answer's rest.
      So is one whose place another instance on the instrument still awaits (where the instrument's
      own dump names its place): this instance may have opened after that answer's name.
    - Where the instrument's own dump names its place, a name of that place right behind a fetch's
      dump, no copy of that fetch's name, shows the musician's pick of the slot between the fetch's
      name and its dump: that dump and the name are the current patch (the dump is kept, `holdsDump`),
      and the fetch still owes its dump, which is held even behind the pick's name. (Another
      program's fetch of the slot, changed meanwhile, reads the same: the pick is not lost.) A name
      after that held rest which a fetch of the place awaits waits for the next message: its dump
      makes it that fetch's, another name of the place shows the held dump and it a second pick.
    - Else a dump that follows no name of its place is the instrument's own report, even where a
      page fetched that place lately: a copy or late answer of that fetch would begin with its name.
      An instrument whose own dump names no place (`OwnDumps::nameNoPlace`) may answer with the
      dump alone, though: there the ledger's echo rule tells a copy or late answer by its bytes.
      Two dumps in a row are answers (another instance's export): the first, taken as current, is
      taken back, and the next is held (`holdsDump`) until the next dump or name: a name after it
      that no list here awaits shows it the instrument's own (`onHeldDumpIsOwn`), anything else an
      answer. There a dump that names a place has an answer's form, whatever is owed: it is held
      until its name (`holdsDumpUntilItsName`), which shows it the musician's pick; another name or
      dump, or none within `ownNameWithinMs`, shows it an answer put elsewhere (or one for another
      slot than was asked), which changes nothing.

    Message thread only, like the state object that holds it. */
class PatchReports
{
public:
    /** What the family's own dump names, and with it how its answers come. */
    enum class OwnDumps
    {
        nameTheirPlace, // and a fetch's answer always opens with its name: a dump alone is no answer
        nameNoPlace,    // and a fetch may be answered with the dump alone
    };

    explicit PatchReports (AnswerGate& gate, OwnDumps ownDumps = OwnDumps::nameTheirPlace);

    /** How long after one message of a patch's report or answer the next of it may still come:
        twice the wait a page gives a question, within which a late rest of an answer comes. Past
        it, the next dump or name opens a new exchange, and the next slot's name no longer continues
        a list. */
    static constexpr double lateWithinMs = 4000;

    /** Every SysEx message of the instrument passes here before it is read (the ledger numbers
        them, so a neighbour asking twice about one is answered alike); only the patch's dumps and
        names move the exchange on. */
    void messageArrives() { gate.ledger().messageArrives(); }

    /** A page's answer runs `handOver` (marked as an answer); a closed page's or a stray dump is
        dropped. Returns true when the dump reports the patch the instrument plays. */
    template <typename HandOver>
    bool isCurrentPatchDump (int bank, int slot, int messageType, HandOver&& handOver)
    {
        step();
        // Where the instrument's own dump names no place, it reads as the first slot's answer, and
        // an answer for another slot than a page asked may be the first slot's: a name after it
        // shows it the musician's pick, so while a patch is asked here it waits for its name.
        if (ownDumps == OwnDumps::nameNoPlace && bank == 0 && slot == 0 &&
            gate.ledger().owes (OwedAnswers::Kind::patch))
        {
            now = { Last::firstSlotDump, bank, slot };
            return false;
        }
        return readDump (bank, slot, messageType, std::forward<HandOver> (handOver));
    }

    /** True right after a dump held until its name shows it the instrument's own (`holdsDump`
        too): one of the first slot's form while a patch is asked here, or one that names a place
        where the instrument's own dump names none. Unless its name follows, the caller hands it to
        `releaseDumpWithoutItsName` once `ownNameWithinMs` passed, and the first slot's before the
        next dump too (the next dump reads one that names a place as an answer itself). */
    bool holdsDumpUntilItsName() const { return holdsFirstSlotDump() || now.what == Last::placedDump; }
    bool holdsFirstSlotDump() const { return now.what == Last::firstSlotDump; }
    /** How soon the instrument's own dump is followed by its name (and what it reports between). */
    static constexpr int ownNameWithinMs = 150;

    /** The dump held until its name got none after it is an answer: the first slot's for a page
        that asked for it (`handOver` running), else one for another slot or put elsewhere. */
    template <typename HandOver>
    void releaseDumpWithoutItsName (int messageType, HandOver&& handOver)
    {
        const auto held = std::exchange (now, {});
        if (held.what == Last::firstSlotDump &&
            gate.settled ({ OwedAnswers::Kind::patch, 0, 0 }, true, messageType, std::forward<HandOver> (handOver)))
            return;
        if (held.what == Last::firstSlotDump || held.what == Last::placedDump)
            logAnswerWithoutName (held.bank, held.slot);
    }

    /** A fetched patch's name or one of a list a page asked for runs `handOver` (marked as an
        answer); a closed page's or a stray name is dropped. Returns true when the name, whose
        message is `bytes`, is the current patch's. `lastOfList` ends a list question. */
    template <typename HandOver>
    bool isCurrentPatchName (int bank, int slot, bool lastOfList, int messageType, const juce::uint8* bytes, int size,
                             HandOver&& handOver)
    {
        step();
        const auto readings =
            AnswerGate::nameReadings (OwedAnswers::Kind::patch, OwedAnswers::Kind::patchNames, bank, slot, lastOfList);
        auto opened = false;
        if (justBefore.what == Last::firstSlotDump)
        {
            // Its name: the held dump was the instrument's own report, and the first slot is still owed.
            if (onHeldDumpIsOwn)
                onHeldDumpIsOwn();
            justBefore.what = Last::ownDump;
        }
        else if (justBefore.is (Last::otherName, bank, slot) && justBefore.behindHeldDump)
        {
            // A second name of its place: the held dump and the name a fetch awaited were the
            // musician's pick after all, and this name opens the fetch's answer.
            if (onHeldDumpIsOwn)
                onHeldDumpIsOwn();
            formerName = std::exchange (currentName, answersName);
            if (onAnswerForElsewhere)
                onAnswerForElsewhere (currentName);
        }
        else if (justBefore.is (Last::answerDump, bank, slot) &&
                 !(OwedAnswers::BytesView (bytes, (size_t) size) == answersName))
        {
            // Another name of its place right behind an answer's dump, and no copy of that answer's
            // name: the musician picked the fetched slot between the answer's name and its dump, so
            // that dump and this name are the instrument's own report, and the answer still owes its
            // dump. (Another program's fetch of the slot, changed meanwhile, reads the same; the pick
            // is the one not to lose.)
            if (onHeldDumpIsOwn)
                onHeldDumpIsOwn();
            owesDump (bank, slot);
            justBefore.what = Last::ownDump;
        }
        else if (justBefore.what == Last::heldDump && ownDumps == OwnDumps::nameTheirPlace)
        {
            // Its own name after it: the musician's pick. But where the dump came right behind the
            // instrument's own name of its place, an answer's rest still owed, and a fetch of the
            // place awaits (here or in another instance), the next message tells: its dump shows this
            // name that fetch's opening and the held dump the rest; another name of the place shows
            // the held dump and this name a second pick, before the fetch's answer. Anything else
            // leaves the held dump an answer.
            if (justBefore.is (Last::heldDump, bank, slot) && justBefore.restBehindOwnName &&
                opensAFetchsAnswer (readings[0], messageType, handOver))
                opened = true;
            else if (justBefore.is (Last::heldDump, bank, slot))
            {
                if (onHeldDumpIsOwn)
                    onHeldDumpIsOwn();
                justBefore.what = Last::ownDump;
            }
        }
        else if (justBefore.what == Last::placedDump)
        {
            // A dump that names its place, where the instrument's own names none, goes with a name
            // of that place only: a name of another place after it shows it an answer (a wrong one,
            // or one put elsewhere), and that name goes on as it would have without it.
            if (justBefore.is (Last::placedDump, bank, slot))
            {
                if (onHeldDumpIsOwn)
                    onHeldDumpIsOwn();
                justBefore.what = Last::ownDump;
            }
            else
            {
                logAnswerWithoutName (justBefore.bank, justBefore.slot);
                justBefore = {};
            }
        }
        else if (justBefore.what == Last::heldDump)
        {
            // A name of a list a page here awaits: the held dump was an answer. (Any name else
            // after it is the instrument's own report, the musician's pick.)
            if (gate.settled (gate.ownerOf ({ OwedAnswers::Kind::patchNames, bank, slot }, lastOfList, messageType),
                              handOver))
            {
                now = { Last::otherName, bank, slot };
                listRun.listed ({ OwedAnswers::Kind::patchNames, bank, slot });
                return false;
            }
            if (onHeldDumpIsOwn)
                onHeldDumpIsOwn();
            justBefore.what = Last::ownDump;
        }

        const auto afterOwnDump = justBefore.what == Last::ownDump &&
                                  (ownDumps == OwnDumps::nameNoPlace || justBefore.is (Last::ownDump, bank, slot));
        now = { afterOwnDump ? Last::currentName
                : opened     ? Last::otherName
                             : readName (readings, bank, slot, messageType, handOver),
                bank, slot };
        now.ofAList = now.what == Last::otherName && readAListsName;
        now.behindHeldDump = opened;
        if (now.what == Last::otherName && !now.ofAList)
        {
            owesDump (bank, slot);
            answersName.assign (bytes, bytes + size);
        }
        if (now.ofAList || now.what == Last::strayName || now.what == Last::listName)
            listRun.listed ({ OwedAnswers::Kind::patchNames, bank, slot });
        // A dump another instance here asked for brings its name after it too, unless a page here asked for that.
        // Where an answer opens with its name, such a name opens another (a copy, or another program's fetch of the
        // slot): the dump behind it goes with it.
        if (now.what == Last::loneName &&
            (justBefore.what == Last::elsewhereDump || justBefore.is (Last::answerDump, bank, slot)))
            now.what = ownDumps == OwnDumps::nameNoPlace ? Last::otherName : Last::strayName;
        const auto current = now.what == Last::currentName || now.what == Last::loneName;
        if (current)
            formerName = std::exchange (currentName, OwedAnswers::Bytes (bytes, bytes + size));
        return current;
    }

    /** Runs when the name just taken as the current patch's proves the first half of an answer
        put elsewhere, with the message of the name current before it (empty when there was none)
        for the state object to take again; and with the message of a name read as an answer's that
        proves the musician's pick (`onHeldDumpIsOwn` runs first). */
    std::function<void (const OwedAnswers::Bytes& formerName)> onAnswerForElsewhere;

    /** Runs when the dump taken as the current patch proves no report of the instrument's own: the
        state object takes again the one current before it. Only where its own dump names no place. */
    std::function<void()> onDumpForElsewhere;

    /** True right after a dump that was held: the caller keeps it for `onHeldDumpIsOwn`, and the
        last kept is the one it runs for. */
    bool holdsDump() const
    {
        return now.what == Last::heldDump || now.what == Last::answerDump || holdsDumpUntilItsName();
    }
    /** Runs when a name follows the held dump: the dump was the instrument's own report. */
    std::function<void()> onHeldDumpIsOwn;

private:
    /** A dump or name is read: the one read before it stays the exchange's unless it came too long ago. */
    void step();
    template <typename HandOver>
    bool readDump (int bank, int slot, int messageType, HandOver&& handOver)
    {
        const auto owedByAnAnswer = paysOwedDump (bank, slot);
        if (mayAnswer (bank, slot) && gate.settled ({ OwedAnswers::Kind::patch, bank, slot }, true, messageType,
                                                    std::forward<HandOver> (handOver)))
        {
            if (ownDumps == OwnDumps::nameTheirPlace)
                now = { Last::answerDump, bank, slot };
            return false;
        }
        return tookOwnDump (bank, slot, messageType, owedByAnAnswer);
    }
    /** True when a dump of `bank` and `slot` may be an answer's, here or elsewhere. */
    bool mayAnswer (int bank, int slot) const;
    bool tookOwnDump (int bank, int slot, int messageType, bool owedByAnAnswer);
    /** A dump held until its name got none: an answer, for another slot or to a question put elsewhere. */
    static void logAnswerWithoutName (int bank, int slot);
    /** A name of `bank` and `slot` read as an answer's opening: the dump of its place is owed. */
    void owesDump (int bank, int slot);
    /** True when a dump of `bank` and `slot` is one an answer's name still owed: it is paid. */
    bool paysOwedDump (int bank, int slot);
    void forgetPaidOrLateDumps (double nowMs);
    /** A dump right behind a fetch's name of its place is that answer's: where the instrument's own
        dump names its place, a name of the place may still show it the musician's pick. False. */
    bool isTheFetchsDump (int bank, int slot);
    /** The name current before the one just taken is current again, and the dump before it too. */
    void takeBack (bool alsoTheDump);

    /** True when a name opens the answer of a fetch asked here (handed over to its page) or by
        another instance on this instrument. */
    template <typename HandOver>
    bool opensAFetchsAnswer (const OwedAnswers::Reading& fetched, int messageType, HandOver&& handOver)
    {
        readAListsName = false;
        return gate.settled (gate.ownerOf (fetched.answer, fetched.endsTheAnswer, messageType), handOver) ||
               gate.isAskedElsewhere (fetched.answer, messageType);
    }

    /** What a name that follows no own dump is: a page's answer (handed over), a stray one, one of
        a list asked for elsewhere, or the current patch's. */
    template <typename HandOver>
    auto readName (const AnswerGate::Readings& readings, int bank, int slot, int messageType, HandOver&& handOver)
    {
        // A list asked in slot order that waits for this very slot takes it before a fetch of the
        // slot does: the fetch still meets its dump, and the list would lose the rest of its names.
        const auto listFirst = gate.ledger().awaitsNextInOrder (readings[1].answer);
        const auto match =
            gate.matchOf (listFirst ? AnswerGate::Readings { readings[1], readings[0] } : readings, messageType);
        readAListsName = match.belongsToAPage() && match.met (OwedAnswers::Kind::patchNames);
        if (gate.settled (match.owner, handOver))
            return Last::otherName;
        // What another instance on this instrument asked for is known, not guessed from the order.
        if (gate.isAskedElsewhere (readings[0].answer, messageType))
            return Last::otherName;
        if ((readAListsName = gate.isAskedElsewhere (readings[1].answer, messageType)))
            return Last::otherName;
        // A fetch's copy or late answer: its dump may follow, for the ledger's copy rule to tell.
        if (gate.isCopyOrLate (readings[0].answer, messageType, readings[0].endsTheAnswer))
            return Last::otherName;
        if (gate.isCopyOrLate (readings[1].answer, messageType, readings[1].endsTheAnswer))
            return Last::strayName;
        if (!listRun.continues ({ OwedAnswers::Kind::patchNames, bank, slot }))
            return Last::loneName;
        // The rest of a list past its wait: the editor may keep its names, but none is the current patch's.
        const auto marked = gate.markAnswer();
        handOver();
        return Last::listName;
    }

    struct Last
    {
        enum What
        {
            other,
            ownDump,
            currentName,
            heldDump,      // a dump of a kind still owed, until the next dump or name tells whose it is
            firstSlotDump, // one of the first slot's form while a patch is asked here, until its name
            placedDump,    // one that names its place where the instrument's own names none, until its name
            elsewhereDump, // another instance's answer here
            answerDump,    // one right behind a fetch's name of its place, here or in another instance: that
                           // answer's, unless another name of its place follows
            loneName,      // taken as current, with no dump before it
            otherName,     // a page's or a closed page's answer, or one asked elsewhere
            strayName,     // a list's copy, late or wrong name
            listName,      // the rest of a list that came past its wait
        };
        What what = other;
        int bank = -1, slot = -1;
        bool ofAList = false;           // an `otherName` of a list a page here or another instance asked for
        bool behindHeldDump = false;    // an `otherName` right behind a held dump of its place
        bool restBehindOwnName = false; // a `heldDump` owed, right behind the instrument's own name

        bool is (What w, int b, int s) const { return what == w && bank == b && slot == s; }
        bool isAListsNameOf (int b, int s) const
        {
            return bank == b && slot == s && ((what == otherName && ofAList) || what == strayName || what == listName);
        }
        bool isANameOf (int b, int s) const
        {
            return bank == b && slot == s && what != ownDump && what != heldDump && what != firstSlotDump &&
                   what != placedDump && what != elsewhereDump && what != answerDump;
        }
    };

    AnswerGate& gate;
    const OwnDumps ownDumps;
    /** The patch dump or name read before the one being read, and the one being read (and when). */
    Last justBefore, now;
    double nowReadAtMs = 0;
    /** Where a list of patch names stood at its last name read. */
    ListNameRun listRun { gate.clock(), lateWithinMs };
    /** Set by `readName`: the name met a list question, here or elsewhere. */
    bool readAListsName = false;
    /** The dumps still owed by the answers their names opened, at each place (each name opens
        one, each dump of the place pays one), until `lateWithinMs` after the last of its names. */
    struct OwedDumps
    {
        int bank = -1, slot = -1, count = 0;
        double sinceMs = 0;
    };
    std::vector<OwedDumps> owedDumps;
    /** The messages of the current patch's name and of the one current before it. */
    OwedAnswers::Bytes currentName, formerName;
    /** The message of the last name read as an answer's opening: its copy is no own report. */
    OwedAnswers::Bytes answersName;
};
