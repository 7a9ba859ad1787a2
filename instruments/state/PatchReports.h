#pragma once

#include "instruments/state/AnswerGate.h"

#include <functional>

/** Whose a patch dump or patch name is, for an instrument that reports the patch it plays as its
    dump and then its name, and answers a fetch with the name and then the dump.

    The ledger tells most answers by what was asked; where it cannot, the order on the wire does,
    as a musician hears it: a patch comes with the name that follows its dump.
    - A name right after the instrument's own dump is the current patch's name, even while a page
      awaits that bank's names or just did (their copy or late list would look the same, but a
      copy never follows a dump the instrument sent of its own). Where the instrument's own dump
      names no place (`OwnDumps::nameNoPlace`), any name right after it is; else one of its place.
    - A dump right after an answer's name of its place (a page's, a copy's, a wrong one's) is read
      by the ledger's stray rule: it may be that answer's dump. Where the instrument's own dump
      names its place, one right after a list name of that place (a list asked here or by another
      instance) is held until the next
      message: its name after it shows it the musician's pick (`onHeldDumpIsOwn`), anything else
      an answer to a fetch put elsewhere. A dump behind a fetch's name whose question's wait ran
      out between them is still that answer (`AnswerGate::isRestOfABegunAnswer`).
      One right after a name the ledger dropped from a list, or after one of a list asked for
      elsewhere, is another answer's dump.
    - A dump right after a name of its place that no one here asked for is an answer too, of a
      question put elsewhere (another instance on the same instrument): neither is the current
      patch, and `onAnswerForElsewhere` hands the state object the name current before that one to
      take again. Where the instrument's own dump names no place, a name taken with the dump before
      it goes the same way, and that dump with it (`onDumpForElsewhere`).
    - A name right after the name of the slot before it, of the same bank, that no one here asked
      for continues a list asked for elsewhere (or the rest of one that came past its wait): no
      name of it is current, and the first, taken as current, is taken back.
    - An answer that fits a question another instance on this instrument asked (`AnswerGate::
      isAskedElsewhere`) is that instance's, and so is the name after such a dump: what the
      other rules guess from the order is known there. They still serve an instance of another
      process.
    - A dump that follows no name of its place is the instrument's own report, even where a page
      fetched that place lately: a copy or late answer of that fetch would begin with its name.
      An instrument whose own dump names no place (`OwnDumps::nameNoPlace`) may answer with the
      dump alone, though: there the ledger's echo rule tells a copy or late answer by its bytes,
      and a dump of a kind still owed is held (`holdsDump`) until the next message: a name after
      it that no list here awaits shows it the instrument's own (`onHeldDumpIsOwn`), anything
      else a wrong answer. Two dumps in a row are answers too (another instance's export): the
      first, taken as current, is taken back, and the next is held the same way.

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

    /** Every SysEx message of the instrument passes here before it is read: the order is read from
        the message just before, whatever it was. */
    void messageArrives();

    /** A page's answer runs `handOver` (marked as an answer); a closed page's or a stray dump is
        dropped. Returns true when the dump reports the patch the instrument plays. */
    template <typename HandOver>
    bool isCurrentPatchDump (int bank, int slot, int messageType, HandOver&& handOver)
    {
        if (gate.settled ({ OwedAnswers::Kind::patch, bank, slot }, true, messageType,
                          std::forward<HandOver> (handOver)))
            return false;
        return tookOwnDump (bank, slot, messageType);
    }

    /** A fetched patch's name or one of a list a page asked for runs `handOver` (marked as an
        answer); a closed page's or a stray name is dropped. Returns true when the name, whose
        message is `bytes`, is the current patch's. `lastOfList` ends a list question. */
    template <typename HandOver>
    bool isCurrentPatchName (int bank, int slot, bool lastOfList, int messageType, const juce::uint8* bytes, int size,
                             HandOver&& handOver)
    {
        const auto readings =
            AnswerGate::nameReadings (OwedAnswers::Kind::patch, OwedAnswers::Kind::patchNames, bank, slot, lastOfList);
        if (justBefore.what == Last::heldDump && ownDumps == OwnDumps::nameTheirPlace)
        {
            // Its own name after it: the musician's pick. Anything else leaves it an answer.
            if (justBefore.is (Last::heldDump, bank, slot))
            {
                if (onHeldDumpIsOwn)
                    onHeldDumpIsOwn();
                justBefore.what = Last::ownDump;
            }
        }
        else if (justBefore.what == Last::heldDump)
        {
            // A name of a list a page here awaits: the held dump, of a kind still owed, was a wrong
            // answer. (Any name else after it is the instrument's own report, the musician's pick.)
            if (gate.settled (gate.ownerOf ({ OwedAnswers::Kind::patchNames, bank, slot }, lastOfList, messageType),
                              handOver))
            {
                now = { Last::otherName, bank, slot };
                return false;
            }
            if (onHeldDumpIsOwn)
                onHeldDumpIsOwn();
            justBefore.what = Last::ownDump;
        }

        const auto afterOwnDump = justBefore.what == Last::ownDump &&
                                  (ownDumps == OwnDumps::nameNoPlace || justBefore.is (Last::ownDump, bank, slot));
        now = { afterOwnDump ? Last::currentName : readName (readings, bank, slot, messageType, handOver), bank, slot };
        now.ofAList = now.what == Last::otherName && readAListsName;
        // A dump another instance here asked for brings its name after it too, unless a page here asked for that.
        // Where an answer opens with its name, such a name opens another (a copy, or another program's fetch of the
        // slot): the dump behind it goes with it.
        if (now.what == Last::loneName && justBefore.what == Last::elsewhereDump &&
            (ownDumps == OwnDumps::nameNoPlace || justBefore.is (Last::elsewhereDump, bank, slot)))
            now.what = ownDumps == OwnDumps::nameNoPlace ? Last::otherName : Last::strayName;
        const auto current = now.what == Last::currentName || now.what == Last::loneName;
        if (current)
            formerName = std::exchange (currentName, OwedAnswers::Bytes (bytes, bytes + size));
        else if (justBefore.is (Last::loneName, bank, slot - 1) && now.what != Last::otherName)
            takeBack (false);
        return current;
    }

    /** Runs when the name just taken as the current patch's proves the first half of an answer
        put elsewhere, with the message of the name current before it (empty when there was none)
        for the state object to take again. */
    std::function<void (const OwedAnswers::Bytes& formerName)> onAnswerForElsewhere;

    /** Runs when the dump taken as the current patch proves no report of the instrument's own: the
        state object takes again the one current before it. Only where its own dump names no place. */
    std::function<void()> onDumpForElsewhere;

    /** True right after a dump that was held: the caller keeps it for `onHeldDumpIsOwn`, and the
        last kept is the one it runs for. */
    bool holdsDump() const { return now.what == Last::heldDump; }
    /** Runs when a name follows the held dump: the dump was the instrument's own report. */
    std::function<void()> onHeldDumpIsOwn;

private:
    bool tookOwnDump (int bank, int slot, int messageType);
    /** The name current before the one just taken is current again, and the dump before it too. */
    void takeBack (bool alsoTheDump);

    /** What a name that follows no own dump is: a page's answer (handed over), a stray one, one of
        a list asked for elsewhere, or the current patch's. */
    template <typename HandOver>
    auto readName (const AnswerGate::Readings& readings, int bank, int slot, int messageType, HandOver&& handOver)
    {
        const auto match = gate.matchOf (readings, messageType);
        readAListsName = match.belongsToAPage() && match.met (OwedAnswers::Kind::patchNames);
        if (gate.settled (match.owner, handOver))
            return Last::otherName;
        // What another instance on this instrument asked for is known, not guessed from the order.
        if (gate.isAskedElsewhere (readings[0].answer, messageType, readings[0].endsTheAnswer))
            return Last::otherName;
        if ((readAListsName = gate.isAskedElsewhere (readings[1].answer, messageType, readings[1].endsTheAnswer)))
            return Last::otherName;
        // A fetch's copy or late answer: its dump may follow, for the ledger's stray rule to tell.
        if (gate.isStray (readings[0].answer, readings[0].endsTheAnswer, messageType))
            return Last::otherName;
        if (gate.isStray (readings[1].answer, readings[1].endsTheAnswer, messageType))
            return Last::strayName;
        if (!continuesAList (bank, slot))
            return Last::loneName;
        // The editor may keep a list's names, but none of them is the current patch's.
        const auto marked = gate.markAnswer();
        handOver();
        return Last::listName;
    }

    bool continuesAList (int bank, int slot) const;

    struct Last
    {
        enum What
        {
            other,
            ownDump,
            currentName,
            heldDump,      // a dump of a kind still owed, until the next message tells whose it is
            elsewhereDump, // another instance's answer here
            loneName,      // taken as current, with no dump before it
            otherName,     // a page's or a closed page's answer
            strayName,     // a list's copy, late or wrong name
            listName,      // one of a list asked for elsewhere
        };
        What what = other;
        int bank = -1, slot = -1;
        bool ofAList = false; // an `otherName` of a list a page here or another instance asked for

        bool is (What w, int b, int s) const { return what == w && bank == b && slot == s; }
        bool isANameOf (int b, int s) const
        {
            return bank == b && slot == s && what != ownDump && what != heldDump && what != elsewhereDump;
        }
    };

    AnswerGate& gate;
    const OwnDumps ownDumps;
    Last justBefore, now;
    /** Set by `readName`: the name met a list question, here or elsewhere. */
    bool readAListsName = false;
    /** The messages of the current patch's name and of the one current before it. */
    OwedAnswers::Bytes currentName, formerName;
};
