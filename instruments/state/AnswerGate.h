#pragma once

#include "core/handle/OwedAnswers.h"

#include <juce_core/juce_core.h>

/** Where a state object's incoming answers meet its ledger of owed answers. It tells a page's
    answer from the instrument's own report, drops an answer whose page has gone and a copy or late
    answer of an ended question (each with a line), and marks the time a page's answer is handed to
    the editor, which the editor reads to keep that answer out of the sound being edited. */
class AnswerGate
{
public:
    using Readings = std::vector<OwedAnswers::Reading>;

    /** `timers` end each question at its wait while the instrument stays silent (the device's). */
    AnswerGate (const QVT_Clock& clock, QVT_Timer_Source& timers, juce::String logName);

    OwedAnswers& ledger() { return owed; }
    const QVT_Clock& clock() const { return clockUsed; }

    /** Whose `answer` is by the ledger; `ends` false leaves the question open for the rest of its
        answer. An orphaned answer is logged under its message type. */
    OwedAnswers::Owner ownerOf (OwedAnswers::Question answer, bool ends, int messageType);

    /** Which comes first when an answer may take several forms. */
    enum class First
    {
        reading,  ///< the readings in their order: a name is first the one of an item fetched, then one of a list
        question, ///< the ledger's order: the oldest open question any reading fits
    };

    /** `ownerOf` for an answer that may take several forms. */
    OwedAnswers::Match matchOf (const Readings& readings, int messageType, First first = First::reading);

    /** The forms a name takes, in the order they are tried: the name that comes before the dump of
        an item a page fetches (that question stays open for the dump), or one of a bank's names a
        page asked for (the bank's last slot ends the list). */
    static Readings nameReadings (OwedAnswers::Kind item, OwedAnswers::Kind list, int bank, int slot, bool lastOfList);

    /** A page's answer runs `handOver` (marked as an answer), an orphaned one is dropped: both are
        settled and return true. The instrument's own report returns false for the caller to take. */
    template <typename HandOver>
    bool settled (OwedAnswers::Owner owner, HandOver&& handOver)
    {
        if (owner == OwedAnswers::Owner::asker)
        {
            const auto marked = markAnswer();
            handOver();
        }
        return owner != OwedAnswers::Owner::nobody;
    }

    template <typename HandOver>
    bool settled (OwedAnswers::Question answer, bool ends, int messageType, HandOver&& handOver)
    {
        return settled (ownerOf (answer, ends, messageType), std::forward<HandOver> (handOver));
    }

    /** True when `answer`, which met no question here, is another instance's on the same
        instrument, by the bytes being read (`OwedAnswers::isAskedElsewhere`): it changes nothing
        here, and is logged. */
    bool isAskedElsewhere (OwedAnswers::Question answer, int messageType);

    /** True when `answer`, which met no open question, is a copy or late answer of a question
        that ended, of those `of` names (`OwedAnswers::takeCopyOrLate`, by the bytes being read):
        it changes nothing, and is logged. `ends` false leaves the ended question's record for the
        rest of its answer. The rest of an answer its first message began within its wait is a
        late answer, past it. */
    bool isCopyOrLate (OwedAnswers::Question answer, int messageType, bool ends = true,
                       OwedAnswers::Ended of = OwedAnswers::Ended::any);

    /** While the result lives, the ledger keeps the bytes of the message being read with the
        answer it meets, and tells a copy of an answer from the instrument's own report by them
        (`OwedAnswers::takeCopyOrLate`). Unset, answers are matched by their form alone. */
    juce::ScopedValueSetter<OwedAnswers::BytesView> reading (const juce::MidiMessage& message)
    {
        return { bytesRead, { message.getRawData(), (size_t) message.getRawDataSize() } };
    }

    /** The question the latest answer met (`ownerOf`, `matchOf`): whose it was and
        of which kind, for a caller whose hand-over depends on it. */
    const OwedAnswers::Match& lastMatch() const { return latest; }

    /** While the result lives, what goes to the editor is marked as a page's answer (or not). */
    juce::ScopedValueSetter<bool> markAnswer (bool isAnswer = true) { return { answering, isAnswer }; }

    /** Read by the editor's dispatchers through a pointer that outlives no state object. */
    const bool& passingOnAnAnswer() const { return answering; }

private:
    OwedAnswers::Match logged (OwedAnswers::Match match, int messageType);

    const QVT_Clock& clockUsed;
    OwedAnswers owed;
    const juce::String logName;
    OwedAnswers::BytesView bytesRead;
    OwedAnswers::Match latest;
    bool answering = false;
};
