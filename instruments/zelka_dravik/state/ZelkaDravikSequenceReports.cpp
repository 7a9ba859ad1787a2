#include "instruments/zelka_dravik/state/ZelkaDravikSequenceReports.h"

#include "core/devices/QVT_Identify_Rules.h"

ZelkaDravikSequenceReports::ZelkaDravikSequenceReports (AnswerGate& gateToUse, const QVT_Clock& clock)
    : gate (gateToUse)
    , answered (QVT_Sequence_Layout::zelkaDravik(), clock)
    , own (QVT_Sequence_Layout::zelkaDravik(), clock)
{
}

ZelkaDravikSequenceReports::Report ZelkaDravikSequenceReports::whose (const StateSysEx::Message& message)
{
    const auto messageType = message.type();
    // The instrument syncing with an editor (another one opening on it) is no sequence it sends.
    if (QVT_Identify::isZelkaDravikSyncAnswer (message.size, messageType))
        return Report::syncReply;

    // A page's sequence stays owed until its last part.
    const OwedAnswers::Question part { OwedAnswers::Kind::sequence, OwedAnswers::any, message.at (7) };
    answerOwner = gate.ownerOf (part, false, messageType);
    if (answerOwner != OwedAnswers::Owner::nobody)
    {
        if (answered.addMessage (message.bytes, message.size) == Result::settingsComplete)
            gate.ledger().take (part);
        return Report::answer;
    }

    // Its last part ends the record of the question it answered late.
    if (gate.isCopyOrLate (part, messageType, false))
    {
        if (answered.addMessage (message.bytes, message.size) == Result::settingsComplete)
            gate.isCopyOrLate (part, messageType, true, OwedAnswers::Ended::unanswered);
        return Report::copyOrLate;
    }
    // The same messages as the musician's pick, known as another instance's.
    if (gate.isAskedElsewhere (part, messageType))
        return Report::elsewhere;

    ownResult = own.addMessage (message.bytes, message.size);
    return Report::own;
}
