#include "instruments/state/AnswerGate.h"

AnswerGate::AnswerGate (const QVT_Clock& clock, juce::String logNameToUse)
    : owed (clock)
    , logName (std::move (logNameToUse))
{
}

OwedAnswers::Owner AnswerGate::ownerOf (OwedAnswers::Question answer, bool ends, int messageType)
{
    const auto owner = owed.take (answer, ends).owner;
    if (owner == OwedAnswers::Owner::orphan)
        juce::Logger::writeToLog ("[" + logName + "] dropped the answer of type " +
                                  juce::String::toHexString (messageType) + " a closed page asked for");
    return owner;
}

bool AnswerGate::isWrongAnswer (OwedAnswers::Question answer, int messageType)
{
    if (!owed.isWrongAnswer (answer))
        return false;
    juce::Logger::writeToLog ("[" + logName + "] dropped the answer of type " +
                              juce::String::toHexString (messageType) + " for bank " + juce::String (answer.bank) +
                              " slot " + juce::String (answer.slot) + ": no open question asked for it");
    return true;
}

bool AnswerGate::isStray (OwedAnswers::Question answer, bool ends, int messageType)
{
    if (!owed.isEcho (answer, ends))
        return isWrongAnswer (answer, messageType);
    if (ends)
        juce::Logger::writeToLog ("[" + logName + "] dropped the answer of type " +
                                  juce::String::toHexString (messageType) + " of a question answered before or gone");
    return true;
}
