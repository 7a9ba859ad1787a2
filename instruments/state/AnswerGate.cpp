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
