#include "instruments/state/PatchReports.h"

PatchReports::PatchReports (AnswerGate& gateToUse)
    : gate (gateToUse)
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
    now = { Last::ownDump, bank, slot };
    return true;
}
