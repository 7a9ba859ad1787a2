#include "instruments/state/PatchReports.h"

PatchReports::PatchReports (AnswerGate& gateToUse, OwnDumps ownDumpsToUse)
    : gate (gateToUse)
    , ownDumps (ownDumpsToUse)
{
}

void PatchReports::messageArrives() { justBefore = std::exchange (now, {}); }

bool PatchReports::tookOwnDump (int bank, int slot, int messageType)
{
    // Behind an answer's name (a list's last one, a copy's, a wrong one) it may be that answer's
    // dump: the ledger's stray rule tells. A dump that opens a report is the instrument's own.
    if (justBefore.is (Last::otherName, bank, slot) &&
        gate.isStray ({ OwedAnswers::Kind::patch, bank, slot }, true, messageType))
        return false;

    // Name first, then its dump: an answer, though no one here asked for it.
    if (justBefore.is (Last::loneName, bank, slot))
    {
        juce::Logger::writeToLog ("[PatchReports] left the patch of bank " + juce::String (bank) + " slot " +
                                  juce::String (slot) + " to whoever asked for it elsewhere");
        currentName = std::exchange (formerName, {});
        if (onAnswerForElsewhere)
            onAnswerForElsewhere (currentName);
        return false;
    }

    if (ownDumps == OwnDumps::nameNoPlace)
    {
        const OwedAnswers::Question patch { OwedAnswers::Kind::patch, bank, slot };
        if (gate.isCopyOrLate (patch, messageType))
            return false;
        if (gate.ledger().isWrongAnswer (patch))
        {
            now = { Last::heldDump, bank, slot };
            return false;
        }
    }

    now = { Last::ownDump, bank, slot };
    return true;
}
