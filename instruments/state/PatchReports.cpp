#include "instruments/state/PatchReports.h"

PatchReports::PatchReports (AnswerGate& gateToUse, juce::String logNameToUse)
    : gate (gateToUse)
    , logName (std::move (logNameToUse))
{
}

void PatchReports::messageArrives() { justBefore = std::exchange (now, {}); }

bool PatchReports::tookOwnDump (int bank, int slot, int messageType)
{
    if (justBefore.is (Last::otherName, bank, slot))
    {
        juce::Logger::writeToLog ("[" + logName + "] dropped the answer of type " +
                                  juce::String::toHexString (messageType) + " for bank " + juce::String (bank) +
                                  " slot " + juce::String (slot) + ": it goes with the answer's name before it");
        return false;
    }
    now = { Last::ownDump, bank, slot };
    return true;
}
