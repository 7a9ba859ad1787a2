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
      by the ledger's stray rule: it may be that answer's dump. (A list's last name followed by the
      instrument's own dump of that place is no pair: the ledger knows no patch question there.)
    - A dump right after a name of its place that no one here asked for is an answer too, of a
      question put elsewhere (another instance on the same instrument): neither is the current
      patch, and `onAnswerForElsewhere` hands the state object the name current before that one to
      take again.
    - A dump that follows no name of its place is the instrument's own report, even where a page
      fetched that place lately: a copy or late answer of that fetch would begin with its name.
      An instrument whose own dump names no place (`OwnDumps::nameNoPlace`) may answer with the
      dump alone, though: there the ledger's echo rule tells a copy or late answer by its bytes,
      and a dump of a kind still owed is held (`holdsDump`) until the next message: a name
      after it shows it the instrument's own (`onHeldDumpIsOwn`), anything else a wrong answer.

    Message thread only, like the state object that holds it. */
class PatchReports
{
public:
    enum class OwnDumps
    {
        nameTheirPlace,
        nameNoPlace,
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
        if (justBefore.what == Last::heldDump && onHeldDumpIsOwn)
        {
            onHeldDumpIsOwn();
            justBefore.what = Last::ownDump;
        }
        const auto afterOwnDump = justBefore.what == Last::ownDump &&
                                  (ownDumps == OwnDumps::nameNoPlace || justBefore.is (Last::ownDump, bank, slot));
        const auto current = afterOwnDump || !gate.answered (AnswerGate::nameReadings (OwedAnswers::Kind::patch,
                                                                                       OwedAnswers::Kind::patchNames,
                                                                                       bank, slot, lastOfList),
                                                             messageType, std::forward<HandOver> (handOver));
        now = { current ? (afterOwnDump ? Last::currentName : Last::loneName) : Last::otherName, bank, slot };
        if (current)
            formerName = std::exchange (currentName, OwedAnswers::Bytes (bytes, bytes + size));
        return current;
    }

    /** Runs when the name just taken as the current patch's proves the first half of an answer
        put elsewhere, with the message of the name current before it (empty when there was none)
        for the state object to take again. */
    std::function<void (const OwedAnswers::Bytes& formerName)> onAnswerForElsewhere;

    /** True right after a dump that was held: the caller keeps it for `onHeldDumpIsOwn`. */
    bool holdsDump() const { return now.what == Last::heldDump; }
    /** Runs when a name follows the held dump: the dump was the instrument's own report. */
    std::function<void()> onHeldDumpIsOwn;

private:
    bool tookOwnDump (int bank, int slot, int messageType);

    struct Last
    {
        enum What
        {
            other,
            ownDump,
            currentName,
            heldDump,  // a dump of a kind still owed, until the next message tells whose it is
            loneName,  // taken as current, with no dump before it
            otherName, // a page's, a closed page's or a stray answer's
        };
        What what = other;
        int bank = -1, slot = -1;

        bool is (What w, int b, int s) const { return what == w && bank == b && slot == s; }
    };

    AnswerGate& gate;
    const OwnDumps ownDumps;
    Last justBefore, now;
    /** The messages of the current patch's name and of the one current before it. */
    OwedAnswers::Bytes currentName, formerName;
};
