#pragma once

#include "instruments/decoding/QVT_Sequence_Dump_Assembler.h"
#include "instruments/state/AnswerGate.h"
#include "instruments/state/StateSysEx.h"

/** Whose the parts of a Zelka or Dravik sequence dump are. A sequence comes in 22 parts (type 0x10,
    byte 7 its slot), the instrument's own report of what the musician picks as much as a page's
    answer, so a part is read by the report it belongs to:
    - a page's answer (`Report::answer`) stays owed until its last part, which ends its question;
    - a copy or late answer of a question that ended (`Report::copyOrLate`) is assembled apart
      too, and its last part ends the record of the question it answered late (a copy's record
      ended already with the last part it copied);
    - another instance's answer to its last part (`Report::elsewhere`) changes nothing here;
    - a part of a slot no question names is the instrument's own report (`Report::own`), the
      musician's pick whatever sequence is awaited meanwhile; it is assembled into `current`;
    - the instrument's last reply when an editor syncs with it has a part's type and size of its
      own (`Report::syncReply`): it is no sequence.
    The answers are assembled apart from the instrument's own sequence, only to know their last
    part: a part of one report between another's parts breaks neither.

    Message thread only, like the state object that holds it. */
class ZelkaDravikSequenceReports
{
public:
    using Result = QVT_Sequence_Dump_Assembler::Result;

    /** The report the part being read belongs to. */
    enum class Report
    {
        syncReply,
        answer,
        copyOrLate,
        elsewhere,
        own,
    };

    ZelkaDravikSequenceReports (AnswerGate& gateToUse, const QVT_Clock& clock);

    /** Reads one type-0x10 message: a page's answer runs `handOver` (marked as an answer); for the
        instrument's own report, `lastOwnResult` says what it completed in `current`. */
    template <typename HandOver>
    Report read (const StateSysEx::Message& part, HandOver&& handOver)
    {
        const auto report = whose (part);
        if (report == Report::answer)
            gate.settled (answerOwner, std::forward<HandOver> (handOver));
        return report;
    }

    /** The instrument's own sequence, as its parts came. */
    const QVT_Sequence_Dump_Assembler& current() const { return own; }
    /** What the last part of the instrument's own report did to `current`. */
    Result lastOwnResult() const { return ownResult; }

private:
    /** Tells which report the part is, and moves that report on by it. */
    Report whose (const StateSysEx::Message& part);

    AnswerGate& gate;
    /** A page's sequence or a copy or late answer, assembled apart only to know its last part. */
    QVT_Sequence_Dump_Assembler answered;
    QVT_Sequence_Dump_Assembler own;
    OwedAnswers::Owner answerOwner = OwedAnswers::Owner::nobody;
    Result ownResult = Result::rejected;
};
