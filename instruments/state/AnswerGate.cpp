#include "instruments/state/AnswerGate.h"

#include <algorithm>

AnswerGate::AnswerGate (const QVT_Clock& clock, juce::String logNameToUse)
    : owed (clock)
    , logName (std::move (logNameToUse))
{
}

OwedAnswers::Owner AnswerGate::ownerOf (OwedAnswers::Question answer, bool ends, int messageType)
{
    return matchOf ({ { answer, ends } }, messageType).owner;
}

OwedAnswers::Match AnswerGate::matchOf (const Readings& readings, int messageType)
{
    // The readings in their order: the first that meets an open question is the answer's.
    OwedAnswers::Match match;
    for (const auto& reading : readings)
        if ((match = owed.take (reading.answer, reading.endsTheAnswer, bytesRead)).owner != OwedAnswers::Owner::nobody)
            break;
    if (match.owner == OwedAnswers::Owner::orphan)
        juce::Logger::writeToLog ("[" + logName + "] dropped the answer of type " +
                                  juce::String::toHexString (messageType) + " a closed page asked for");
    return match;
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

bool AnswerGate::isStray (const Readings& readings, int messageType)
{
    if (owed.isEcho (readings, bytesRead))
    {
        juce::Logger::writeToLog ("[" + logName + "] dropped the answer of type " +
                                  juce::String::toHexString (messageType) + " given before or past its wait");
        return true;
    }
    return std::any_of (readings.begin(), readings.end(),
                        [&] (const OwedAnswers::Reading& reading)
                        { return isWrongAnswer (reading.answer, messageType); });
}

AnswerGate::Readings AnswerGate::nameReadings (OwedAnswers::Kind item, OwedAnswers::Kind list, int bank, int slot,
                                               bool lastOfList)
{
    return { { { item, bank, slot }, false }, { { list, bank, slot }, lastOfList } };
}
