#pragma once

#include "instruments/state/AnswerGate.h"

/** Whose a patch dump or patch name is, for an instrument that reports the patch it plays as its
    dump and then its name, and answers a page's fetch with the name and then the dump.

    The ledger tells most answers by what was asked; where it cannot, the order on the wire does,
    as a musician hears it: a patch comes with the name that follows its dump.
    - A name right after the instrument's own dump of its place is the current patch's name, even
      while a page awaits that bank's names or just did (their copy or late list would look the
      same, but a copy never follows a dump the instrument sent of its own).
    - A dump right after an answer's name of its place (a page's, a copy's, a wrong one's) is read
      by the ledger's stray rule: it may be that answer's dump. (A list's last name followed by the
      instrument's own dump of that place is no pair: the ledger knows no patch question there.)
    - A dump that follows no name of its place is the instrument's own report, even where a page
      fetched that place lately: a copy or late answer of that fetch would begin with its name.
    - A dump right after a lone name of its place (one that followed no dump, taken as the current
      patch's since nothing here asked) is an answer's pair all the same: another instance on the
      same instrument asked for it. It is not the patch the instrument plays, and the name current
      before that one is current again.

    Message thread only, like the state object that holds it. */
class PatchReports
{
public:
    explicit PatchReports (AnswerGate& gate);

    /** Every SysEx message of the instrument passes here before it is read: the order is read from
        the message just before, whatever it was. */
    void messageArrives();

    /** A page's answer runs `handOver` (marked as an answer); a closed page's or a stray dump is
        dropped. Returns true when the dump reports the patch the instrument plays. A dump that
        shows the name before it to be an answer's runs `takeBackName` with the bytes of the name
        message current before that one, when there was one, for the state object to take again. */
    template <typename HandOver, typename TakeBackName>
    bool isCurrentPatchDump (int bank, int slot, int messageType, HandOver&& handOver, TakeBackName&& takeBackName)
    {
        if (gate.settled ({ OwedAnswers::Kind::patch, bank, slot }, true, messageType,
                          std::forward<HandOver> (handOver)))
            return false;
        if (!justBefore.is (Last::loneName, bank, slot))
            return tookOwnDump (bank, slot, messageType);

        // Name first, then its dump: an answer's order, though not to a question put here.
        currentName = previousName;
        if (!currentName.empty())
            takeBackName (currentName.data(), (int) currentName.size());
        return false;
    }

    /** A fetched patch's name or one of a list a page asked for runs `handOver` (marked as an
        answer); a closed page's or a stray name is dropped. Returns true when the name, whose
        message is `bytes`, is the current patch's. `lastOfList` ends a list question. */
    template <typename HandOver>
    bool isCurrentPatchName (int bank, int slot, bool lastOfList, int messageType, const juce::uint8* bytes, int size,
                             HandOver&& handOver)
    {
        auto what = Last::currentName;
        if (!justBefore.is (Last::ownDump, bank, slot))
            what = gate.answered (AnswerGate::nameReadings (OwedAnswers::Kind::patch, OwedAnswers::Kind::patchNames,
                                                            bank, slot, lastOfList),
                                  messageType, std::forward<HandOver> (handOver))
                       ? Last::otherName
                       : Last::loneName;
        now = { what, bank, slot };
        if (what == Last::otherName)
            return false;
        previousName.swap (currentName);
        currentName.assign (bytes, bytes + size);
        return true;
    }

private:
    bool tookOwnDump (int bank, int slot, int messageType);

    struct Last
    {
        enum What
        {
            other,
            ownDump,
            currentName, // right after the instrument's own dump
            loneName,    // the current patch's too, though no dump came before it
            otherName,   // a page's, a closed page's or a stray answer's
        };
        What what = other;
        int bank = -1, slot = -1;

        bool is (What w, int b, int s) const { return what == w && bank == b && slot == s; }
    };

    AnswerGate& gate;
    Last justBefore, now;
    /** The messages of the current patch's name and of the one current before it. */
    OwedAnswers::Bytes currentName, previousName;
};
