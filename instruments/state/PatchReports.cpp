#include "instruments/state/PatchReports.h"

#include <algorithm>

PatchReports::PatchReports (AnswerGate& gateToUse, OwnDumps ownDumpsToUse)
    : gate (gateToUse)
    , ownDumps (ownDumpsToUse)
{
}

bool PatchReports::mayAnswer (int bank, int slot) const
{
    // Where a fetch's answer opens with its name, a dump meets only a fetch its name began: the
    // musician's pick of the very slot a page (here or in another instance) asks for is the
    // musician's, not that page's answer.
    return ownDumps == OwnDumps::nameNoPlace || justBefore.is (Last::otherName, bank, slot);
}

void PatchReports::step()
{
    const auto at = gate.clock().nowMs();
    justBefore = at - nowReadAtMs <= lateWithinMs ? now : Last {};
    now = {};
    nowReadAtMs = at;
}

void PatchReports::owesDump (int bank, int slot)
{
    const auto at = gate.clock().nowMs();
    forgetPaidOrLateDumps (at);
    const auto place = std::find_if (owedDumps.begin(), owedDumps.end(),
                                     [&] (const OwedDumps& o) { return o.bank == bank && o.slot == slot; });
    if (place == owedDumps.end())
        owedDumps.push_back ({ bank, slot, 1, at });
    else
        *place = { bank, slot, place->count + 1, at };
}

bool PatchReports::paysOwedDump (int bank, int slot)
{
    if (ownDumps != OwnDumps::nameTheirPlace)
        return false;
    forgetPaidOrLateDumps (gate.clock().nowMs());
    const auto place = std::find_if (owedDumps.begin(), owedDumps.end(),
                                     [&] (const OwedDumps& o) { return o.bank == bank && o.slot == slot; });
    if (place == owedDumps.end())
        return false;
    --place->count;
    return true;
}

void PatchReports::forgetPaidOrLateDumps (double nowMs)
{
    owedDumps.erase (std::remove_if (owedDumps.begin(), owedDumps.end(),
                                     [&] (const OwedDumps& o)
                                     { return o.count == 0 || nowMs - o.sinceMs > lateWithinMs; }),
                     owedDumps.end());
}

bool PatchReports::tookOwnDump (int bank, int slot, int messageType, bool owedByAnAnswer)
{
    // Whatever the rules below leave is a dump that opens a report: the instrument's own.
    const OwedAnswers::Question patch { OwedAnswers::Kind::patch, bank, slot };
    // Right behind a name of its place it goes as that name went, which may have opened another
    // instance's answer (that instance may read both after this one). Else it opens none.
    const auto namesAPlace = bank != 0 || slot != 0;
    if (mayAnswer (bank, slot) && gate.isAskedElsewhere (patch, messageType))
    {
        // Its name, taken as current just before, goes with it.
        if (justBefore.is (Last::loneName, bank, slot))
            takeBack (false);
        // Where the instrument's own dump names no place, a name after the first slot's shows it the musician's pick.
        now = { ownDumps == OwnDumps::nameTheirPlace ? Last::answerDump
                : namesAPlace                        ? Last::elsewhereDump
                                                     : Last::heldDump,
                bank, slot };
        return false;
    }
    // A fetch's dump behind its name, past the wait: an answer that began stays one.
    if (justBefore.is (Last::otherName, bank, slot) && gate.isLateAnswer (patch, messageType))
        return isTheFetchsDump (bank, slot);
    // Behind an answer's name of its place (a list's last one, a copy's, a wrong one), the
    // ledger's copy rule tells whether it is that answer's dump. Where the instrument's own dump names no place (its
    // place bytes are zero, as an answer's for bank 0 slot 0 are), one that names the name's place is that answer's.
    if (justBefore.is (Last::otherName, bank, slot) &&
        (gate.isCopyOrLate (patch, messageType) || (ownDumps == OwnDumps::nameNoPlace && namesAPlace)))
        return isTheFetchsDump (bank, slot);
    if (ownDumps == OwnDumps::nameNoPlace && gate.isCopyOrLate (patch, messageType))
    {
        // The first slot's late answer reads as the instrument's own dump: a name after it shows it that.
        if (!namesAPlace)
            now = { Last::heldDump, bank, slot };
        return false;
    }
    // Where the instrument's own dump names its place, one right behind a fetch's name of its place
    // is that answer's whatever the ledger still knows of its question (another instance may have
    // dropped a late answer read there first): the instrument's own report begins with its dump.
    if (ownDumps == OwnDumps::nameTheirPlace && justBefore.is (Last::otherName, bank, slot) && !justBefore.ofAList)
        return isTheFetchsDump (bank, slot);
    // Behind a list's name of its place (asked for, or its copy or late rest): the musician's pick
    // if its name follows, else an answer to a fetch put elsewhere (name, then dump).
    if (ownDumps == OwnDumps::nameTheirPlace && justBefore.isAListsNameOf (bank, slot))
    {
        now = { Last::heldDump, bank, slot };
        return false;
    }

    // Name first, then its dump: an answer, though no one here asked for it. A dump that names no
    // place after the first slot's name opens the instrument's next report.
    const auto nameTaken =
        justBefore.is (Last::currentName, bank, slot) && ownDumps == OwnDumps::nameNoPlace && namesAPlace;
    if (justBefore.is (Last::loneName, bank, slot) || nameTaken || justBefore.is (Last::strayName, bank, slot) ||
        justBefore.is (Last::listName, bank, slot))
    {
        juce::Logger::writeToLog ("[PatchReports] left the patch of bank " + juce::String (bank) + " slot " +
                                  juce::String (slot) + " to whoever asked for it elsewhere");
        if (justBefore.what != Last::strayName && justBefore.what != Last::listName)
            takeBack (nameTaken);
        return false;
    }

    // An answer its name opened still owes the dump of its place (two names of a place, one
    // dump: another program's fetch beside this one, or the musician's pick of the slot between
    // the answer's name and its dump). Late and behind no new answer's name of its place, that dump
    // is held: its name after it shows it the musician's pick, anything else the rest.
    if (owedByAnAnswer && (!justBefore.isANameOf (bank, slot) || justBefore.what == Last::currentName))
    {
        now = { Last::heldDump, bank, slot };
        now.restBehindOwnName = justBefore.is (Last::currentName, bank, slot);
        return false;
    }
    // So does one another instance on the instrument awaits, whose name this one may never have
    // read (it opened since): that dump, behind no name of its place, is held the same way.
    if (ownDumps == OwnDumps::nameTheirPlace && !justBefore.isANameOf (bank, slot) &&
        gate.isAskedElsewhere (patch, messageType))
    {
        now = { Last::heldDump, bank, slot };
        return false;
    }

    if (ownDumps == OwnDumps::nameNoPlace)
    {
        // Its own dump comes with its name: two dumps in a row are answers, asked for elsewhere if
        // not here.
        const auto afterADump = justBefore.what == Last::ownDump || justBefore.what == Last::heldDump ||
                                justBefore.what == Last::placedDump;
        if (justBefore.what == Last::ownDump && onDumpForElsewhere)
            onDumpForElsewhere();
        if (justBefore.what == Last::placedDump)
            logAnswerWithoutName (justBefore.bank, justBefore.slot);
        // One that names a place is an answer's form (to a question here for another slot, or put
        // elsewhere): only its name right after it shows it the musician's pick.
        if (afterADump || namesAPlace)
        {
            now = { namesAPlace ? Last::placedDump : Last::heldDump, bank, slot };
            return false;
        }
    }

    now = { Last::ownDump, bank, slot };
    return true;
}

void PatchReports::logAnswerWithoutName (int bank, int slot)
{
    juce::Logger::writeToLog ("[PatchReports] the patch of bank " + juce::String (bank) + " slot " +
                              juce::String (slot) +
                              " came without its name: an answer, for another slot or to a question put elsewhere");
}

bool PatchReports::isTheFetchsDump (int bank, int slot)
{
    if (ownDumps == OwnDumps::nameTheirPlace && !justBefore.ofAList)
        now = { Last::answerDump, bank, slot };
    return false;
}

void PatchReports::takeBack (bool alsoTheDump)
{
    if (alsoTheDump && onDumpForElsewhere)
        onDumpForElsewhere();
    currentName = std::exchange (formerName, {});
    if (onAnswerForElsewhere)
        onAnswerForElsewhere (currentName);
}
