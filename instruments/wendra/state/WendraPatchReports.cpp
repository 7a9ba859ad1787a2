#include "instruments/wendra/state/WendraPatchReports.h"

#include <algorithm>

void WendraPatchReports::owesDump (int bank, int slot)
{
    const auto at = gate.clock().nowMs();
    const auto place = owedDumpsAt (bank, slot);
    if (place == owedDumps.end())
        owedDumps.push_back ({ bank, slot, 1, at });
    else
        *place = { bank, slot, place->count + 1, at };
}

bool WendraPatchReports::paysOwedDump (int bank, int slot)
{
    const auto place = owedDumpsAt (bank, slot);
    if (place == owedDumps.end())
        return false;
    --place->count;
    return true;
}

std::vector<WendraPatchReports::OwedDumps>::iterator WendraPatchReports::owedDumpsAt (int bank, int slot)
{
    const auto nowMs = gate.clock().nowMs();
    owedDumps.erase (std::remove_if (owedDumps.begin(), owedDumps.end(),
                                     [&] (const OwedDumps& o)
                                     { return o.count == 0 || nowMs - o.sinceMs > lateWithinMs; }),
                     owedDumps.end());
    return std::find_if (owedDumps.begin(), owedDumps.end(),
                         [&] (const OwedDumps& o) { return o.bank == bank && o.slot == slot; });
}

bool WendraPatchReports::tookOwnDump (int bank, int slot, int messageType, bool owedByAnAnswer)
{
    // Whatever the rules below leave is a dump that opens a report: the instrument's own.
    const OwedAnswers::Question patch { OwedAnswers::Kind::patch, bank, slot };
    if (justBefore.is (What::otherName, bank, slot))
    {
        // Right behind a name of its place it goes as that name went, which may have opened another
        // instance's answer (that instance may read both after this one).
        if (gate.isAskedElsewhere (patch, messageType))
        {
            now = { What::answerDump, bank, slot };
            return false;
        }
        // A fetch's dump behind its name: past the wait, an answer that began stays one; behind a
        // list's last name, a copy's or a wrong one, the ledger's copy rule tells. Behind a fetch's
        // name it is that answer's whatever the ledger still knows of its question (another
        // instance may have dropped a late answer read there first).
        if (gate.isCopyOrLate (patch, messageType, true, OwedAnswers::Ended::unansweredFirst) || !justBefore.ofAList)
            return isTheFetchsDump (bank, slot);
    }
    // Behind a list's name of its place (asked for, or its copy or late rest): the musician's pick
    // if its name follows, else an answer to a fetch put elsewhere (name, then dump). A pick pays
    // no dump a fetch's name still owes.
    if (justBefore.isAListsNameOf (bank, slot))
    {
        now = { What::heldDump, bank, slot };
        now.paidOwedDump = owedByAnAnswer;
        return false;
    }
    if (followsAnAnswersName (bank, slot, false))
        return false;

    // An answer its name opened still owes the dump of its place (two names of a place, one
    // dump: another program's fetch beside this one, or the musician's pick of the slot between
    // the answer's name and its dump). Late and behind no new answer's name of its place, that dump
    // is held: its name after it shows it the musician's pick, anything else the rest.
    if (owedByAnAnswer && (!justBefore.isANameOf (bank, slot) || justBefore.what == What::currentName))
    {
        now = { What::heldDump, bank, slot };
        now.restBehindOwnName = justBefore.is (What::currentName, bank, slot);
        now.aRest = now.paidOwedDump = true;
        return false;
    }
    // So does one another instance on the instrument awaits, whose name this one may never have
    // read (it opened since): that dump, behind no name of its place, is held the same way. It may
    // be that answer's rest once the asker read its name; while the asker still awaits the name,
    // it is no rest of that fetch's.
    if (!justBefore.isANameOf (bank, slot) && gate.isAskedElsewhere (patch, messageType))
    {
        now = { What::heldDump, bank, slot };
        now.aRest = !gate.ledger().awaitsItsOpening (patch, OwedAnswers::Where::elsewhere);
        return false;
    }

    now = { What::ownDump, bank, slot };
    return true;
}

bool WendraPatchReports::isTheFetchsDump (int bank, int slot)
{
    if (!justBefore.ofAList)
        now = { What::answerDump, bank, slot };
    return false;
}
