/*
 * Asks the ledger of owed answers whom an incoming answer belongs to, and logs the ones that are
 * dropped or left to another instance. `ownerOf` and `matchOf` come first and keep their result as
 * the latest match; `isAskedElsewhere` and `isCopyOrLate` are for an answer that met no question
 * there. All of them pass on `bytesRead`, so the result of `reading` has to be alive during these
 * calls for the bytes to count.
 */
#include "instruments/state/AnswerGate.h"

AnswerGate::AnswerGate (const QVT_Clock& clockToUse, QVT_Timer_Source& timers, juce::String logNameToUse)
    : clockUsed (clockToUse)
    , owed (clockToUse, &timers)
    , logName (std::move (logNameToUse))
{
}

OwedAnswers::Owner AnswerGate::ownerOf (OwedAnswers::Question answer, bool ends, int messageType)
{
    return logged (owed.take (answer, ends, bytesRead), messageType).owner;
}

OwedAnswers::Match AnswerGate::matchOf (const Readings& readings, int messageType, First first)
{
    if (first == First::question)
        return logged (owed.take (readings, bytesRead), messageType);
    // The readings in their order: the first that meets an open question is the answer's.
    OwedAnswers::Match match;
    // Stops at the first match, because a further `take` could settle a second question with the
    // same answer.
    for (const auto& reading : readings)
        if ((match = owed.take (reading.answer, reading.endsTheAnswer, bytesRead)).owner != OwedAnswers::Owner::nobody)
            break;
    return logged (match, messageType);
}

OwedAnswers::Match AnswerGate::logged (OwedAnswers::Match match, int messageType)
{
    // Stored for every outcome, so an answer that met no question replaces the match of the one
    // before.
    latest = match;
    if (match.owner == OwedAnswers::Owner::orphan)
        juce::Logger::writeToLog ("[" + logName + "] dropped the answer of type " +
                                  juce::String::toHexString (messageType) + " a closed page asked for");
    return match;
}

bool AnswerGate::isAskedElsewhere (OwedAnswers::Question answer, int messageType)
{
    if (!owed.isAskedElsewhere (answer, bytesRead))
        return false;
    juce::Logger::writeToLog ("[" + logName + "] left the answer of type " + juce::String::toHexString (messageType) +
                              " to the instance on this instrument that asked for it");
    return true;
}

bool AnswerGate::isCopyOrLate (OwedAnswers::Question answer, int messageType, bool ends, OwedAnswers::Ended of)
{
    if (!owed.takeCopyOrLate (answer, ends, bytesRead, of))
        return false;
    juce::Logger::writeToLog ("[" + logName + "] dropped the answer of type " +
                              juce::String::toHexString (messageType) + " given before or past its wait");
    return true;
}

AnswerGate::Readings AnswerGate::nameReadings (OwedAnswers::Kind item, OwedAnswers::Kind list, int bank, int slot,
                                               bool lastOfList)
{
    return { { { item, bank, slot }, false }, { { list, bank, slot }, lastOfList } };
}
