#include "core/handle/OwedAnswers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
bool fits (int asked, int answered)
{
    return asked == OwedAnswers::any || answered == OwedAnswers::any || asked == answered;
}

bool fits (const OwedAnswers::Question& asked, const OwedAnswers::Question& answered)
{
    return asked.kind == answered.kind && fits (asked.bank, answered.bank) && fits (asked.slot, answered.slot);
}

/** A list in slot order is met by its next slot only. */
bool fits (const OwedAnswers::Entry& entry, const OwedAnswers::Question& answered)
{
    return fits (entry.question, answered) && entry.order.admits (answered.slot);
}

/** A list's copy opens with the name its first slot was answered with: another name of that slot
    is the instrument's own report. */
bool opensAListCopy (const OwedAnswers::Entry& list, const OwedAnswers::Question& answer, const OwedBytesView& message)
{
    const auto& first = list.listReads.first();
    return answer.slot != list.order.first || list.order.next != list.order.first || first.empty() || message.empty() ||
           message == first;
}

OwedAnswers::Match matchOf (const OwedAnswers::Entry& entry)
{
    return { entry.orphaned ? OwedAnswers::Owner::orphan : OwedAnswers::Owner::asker, entry.askerId, entry.ticket,
             entry.question.kind };
}
} // namespace

//==============================================================================
OwedAnswers::Asker::Asker (OwedAnswers& ledgerToUse)
    : ledger (&ledgerToUse)
    , askerId (ledgerToUse.nextAskerId())
{
}

OwedAnswers::Asker::~Asker()
{
    if (ledger != nullptr)
        ledger->orphanAllOf (askerId);
}

int OwedAnswers::Asker::ask (Question question, double timeoutMs, std::function<void()> ifUnanswered)
{
    return ledger != nullptr ? ledger->add (askerId, question, timeoutMs, std::move (ifUnanswered)) : 0;
}

int OwedAnswers::Asker::awaitAcknowledgement (Question question, double timeoutMs, std::function<void()> ifUnanswered,
                                              Bytes written)
{
    return ledger != nullptr
               ? ledger->add (askerId, question, timeoutMs, std::move (ifUnanswered), {}, true, std::move (written))
               : 0;
}

int OwedAnswers::Asker::askInOrder (Question first, int lastSlot, double waitMs, std::function<void()> ifUnanswered)
{
    return ledger != nullptr ? ledger->add (askerId, { first.kind, first.bank, any }, waitMs, std::move (ifUnanswered),
                                            { first.slot, first.slot, lastSlot })
                             : 0;
}

void OwedAnswers::Asker::withdrawAll()
{
    if (ledger != nullptr)
        ledger->withdrawAllOf (askerId);
}

void OwedAnswers::Asker::renew (double timeoutMs)
{
    if (ledger != nullptr)
        ledger->renewAllOf (askerId, timeoutMs);
}

bool OwedAnswers::Asker::awaits (Kind kind) const { return ledger != nullptr && ledger->awaits (askerId, kind); }

//==============================================================================
OwedAnswers::OwedAnswers (const QVT_Clock& clockToUse, QVT_Timer_Source* timers)
    : clock (clockToUse)
    , wake (timers != nullptr ? timers->createTimer ([this] { woken(); }) : nullptr)
{
}

OwedAnswers::~OwedAnswers() = default;

int OwedAnswers::nextAskerId() { return ++lastAskerId; }

int OwedAnswers::add (int askerId, Question question, double timeoutMs, std::function<void()> ifUnanswered,
                      InOrder order, bool acknowledges, Bytes written)
{
    entries.push_back ({ question,
                         askerId,
                         ++lastTicket,
                         clock.nowMs() + timeoutMs,
                         false,
                         std::move (ifUnanswered),
                         timeoutMs,
                         {},
                         order });
    entries.back().askedAfter = lastNumbered();
    entries.back().written = std::move (written);
    entries.back().acknowledges = acknowledges;
    wakeBy (entries.back().deadlineMs);
    return lastTicket;
}

void OwedAnswers::wakeBy (double deadlineMs)
{
    if (wake == nullptr || deadlineMs >= wakeAtMs)
        return;
    wakeAtMs = deadlineMs;
    wake->start (juce::jmax (1, (int) std::ceil (deadlineMs - clock.nowMs())));
}

void OwedAnswers::woken()
{
    const juce::WeakReference<OwedAnswers> self (this);
    wake->stop();
    wakeAtMs = std::numeric_limits<double>::infinity();
    expire(); // what an ended question sends may end this ledger's owner
    if (self == nullptr)
        return;
    // A renewed wait, or a list that moved on, ends later than the wake-up it had.
    for (const auto& e : entries)
        wakeBy (e.deadlineMs);
}

void OwedAnswers::restIfNothingIsOwed()
{
    if (wake != nullptr && entries.empty())
    {
        wake->stop();
        wakeAtMs = std::numeric_limits<double>::infinity();
    }
}

bool OwedAnswers::ends (Entry& entry, const Question& answer, bool endsTheAnswer)
{
    if (!entry.order.applies())
        return endsTheAnswer;
    if (answer.slot == entry.order.last)
        return true;
    entry.order.next = answer.slot + 1;
    entry.deadlineMs = clock.nowMs() + entry.timeoutMs; // the wait counts from the list's latest name
    return false;
}

void OwedAnswers::remember (Entry& entry, double endedAtMs, bool answered)
{
    forgetPastEchoes();
    if (!answered && entry.mayHaveBeenAnswered)
        return;
    entry.deadlineMs = std::max (endedAtMs, entry.deadlineMs) + entry.timeoutMs;
    entry.answered = answered;
    if (!answered)
        entry.answer.clear();
    entry.order.next = entry.order.first; // a list's copy comes from its first slot again
    entry.listReads.ended (answered);
    entry.ifUnanswered = nullptr;
    firstEchoEndsMs = std::min (firstEchoEndsMs, entry.deadlineMs);
    ended.push_back (std::move (entry));
}

void OwedAnswers::forgetPastEchoes()
{
    const auto now = clock.nowMs();
    // A bank's worth of questions may have ended lately; they are looked through only once one is due.
    if (now < firstEchoEndsMs)
        return;
    ended.erase (std::remove_if (ended.begin(), ended.end(), [now] (const Entry& e) { return e.deadlineMs <= now; }),
                 ended.end());
    firstEchoEndsMs = std::numeric_limits<double>::infinity();
    for (const auto& e : ended)
        firstEchoEndsMs = std::min (firstEchoEndsMs, e.deadlineMs);
}

bool OwedAnswers::takeCopyOrLate (Question answer, bool endsTheAnswer, BytesView message, Ended of)
{
    expire();
    forgetPastEchoes();
    // Where in the kept answer the message is, from what was copied on: a copy may leave out a
    // message (a name before its dump) but never goes back.
    const auto placeIn = [&] (const Entry& e)
    {
        return std::find_if (e.answer.begin() + (std::ptrdiff_t) e.copied, e.answer.end(),
                             [&] (const Bytes& kept) { return message == kept; });
    };
    const auto copies = [&] (const Entry& e)
    {
        if (e.order.applies())
            return opensAListCopy (e, answer, message);
        // Ended unanswered, anything of its form is its late answer, or the rest of it.
        return !e.answered || e.answer.empty() || message.empty() || placeIn (e) != e.answer.end();
    };
    const auto underWay = [] (const Entry& e) { return e.order.applies() && e.order.next != e.order.first; };
    const auto takes = [&] (const Entry& e)
    {
        return !e.echoed && fits (e.question, answer) && e.order.admits (answer.slot) && copies (e) &&
               (of != Ended::listUnderWay || underWay (e));
    };
    auto echoed = ended.end();
    if (of == Ended::unanswered || of == Ended::unansweredFirst)
        echoed = std::find_if (ended.begin(), ended.end(), [&] (const Entry& e) { return !e.answered && takes (e); });
    if (echoed == ended.end() && of != Ended::unanswered)
        echoed = std::find_if (ended.begin(), ended.end(), takes);
    if (echoed == ended.end())
        return false;
    if (!echoed->answered)
        for (auto& e : entries)
            e.mayHaveBeenAnswered = e.mayHaveBeenAnswered || fits (e, answer);
    if (echoed->order.applies())
    {
        copiedUpTo (*echoed, answer.slot, message);
        return true;
    }
    if (!echoed->answered)
    {
        answeredLate (*echoed, endsTheAnswer, message);
        return true;
    }
    const auto keptItsAnswer = !echoed->answer.empty() && !message.empty();
    if (keptItsAnswer)
        echoed->copied = (size_t) (placeIn (*echoed) - echoed->answer.begin()) + 1;
    // It takes no more, but stays for a neighbour that may read all its messages after this ledger.
    echoed->echoed = endsTheAnswer || (keptItsAnswer && echoed->copied == echoed->answer.size());
    return true;
}

void OwedAnswers::answeredLate (Entry& record, bool endsTheAnswer, BytesView message)
{
    // The message being read may be told twice, as a late answer's and as its last.
    if (!message.empty() && (record.answer.empty() || !(message == record.answer.back())))
        keep (record, message);
    if (!endsTheAnswer)
        return;
    // Answered now, with the bytes kept: its copy may follow within its wait from now, told by them
    // as an answered question's is. One that kept none takes no more.
    record.answered = !record.answer.empty();
    record.echoed = !record.answered;
    record.copied = 0;
    record.deadlineMs = std::max (record.deadlineMs, clock.nowMs() + record.timeoutMs);
}

void OwedAnswers::keep (Entry& entry, BytesView message)
{
    if (entry.answer.empty())
        entry.openedWith = readingNumber;
    entry.answer.push_back (message.copy());
}

void OwedAnswers::copiedUpTo (Entry& record, int slot, BytesView message)
{
    record.listReads.took (slot, readingNumber);
    if (slot == record.order.first)
        record.listReads.firstCameIn (message);
    // A neighbour may read an answered list's copy after this ledger: the record stays for it,
    // taking no more copy past its last slot. A list answered late is answered now: its copy may
    // follow from its first slot, as an answered list's may.
    record.order.next = slot + 1;
    record.deadlineMs = clock.nowMs() + record.timeoutMs;
    if (slot == record.order.last && !record.answered)
    {
        record.answered = true;
        record.order.next = record.order.first;
        record.listReads.ended (true);
    }
}

void OwedAnswers::expire()
{
    const auto now = clock.nowMs();
    std::vector<std::function<void()>> toSend;

    // Taken out before anything runs: what an ended entry sends may reach this ledger again.
    entries.erase (std::remove_if (entries.begin(), entries.end(),
                                   [&] (Entry& e)
                                   {
                                       if (e.deadlineMs > now)
                                           return false;
                                       if (e.ifUnanswered)
                                           toSend.push_back (std::move (e.ifUnanswered));
                                       remember (e, e.deadlineMs, false);
                                       return true;
                                   }),
                   entries.end());

    restIfNothingIsOwed();
    for (auto& send : toSend)
        send();
}

bool OwedAnswers::owes (Kind kind)
{
    expire();
    return std::any_of (entries.begin(), entries.end(), [kind] (const Entry& e) { return e.question.kind == kind; });
}

bool OwedAnswers::awaitsNextInOrder (Question answer)
{
    expire();
    return std::any_of (entries.begin(), entries.end(),
                        [&] (const Entry& e) { return e.order.applies() && fits (e, answer); });
}

bool OwedAnswers::repeatsAListsFirstName (Question answer, BytesView message) const
{
    return std::any_of (entries.begin(), entries.end(),
                        [&] (const Entry& e)
                        {
                            return e.order.applies() && fits (e.question, answer) && e.order.first == answer.slot &&
                                   e.order.next != answer.slot && !e.listReads.first().empty() &&
                                   message == e.listReads.first();
                        });
}

bool OwedAnswers::owesAnything()
{
    expire();
    return !entries.empty();
}

void OwedAnswers::instrumentRestarted()
{
    std::vector<std::function<void()>> toSend;
    for (auto& e : std::exchange (entries, {}))
        if (e.ifUnanswered)
            toSend.push_back (std::move (e.ifUnanswered));
    ended.clear();
    firstEchoEndsMs = std::numeric_limits<double>::infinity();
    restIfNothingIsOwed();
    for (auto& send : toSend)
        send();
}

void OwedAnswers::withdrawAllOf (int askerId)
{
    for (auto& e : entries)
        if (e.askerId == askerId)
            remember (e, clock.nowMs(), false);
    entries.erase (
        std::remove_if (entries.begin(), entries.end(), [askerId] (const Entry& e) { return e.askerId == askerId; }),
        entries.end());
    restIfNothingIsOwed();
}

void OwedAnswers::orphanAllOf (int askerId)
{
    for (auto& e : entries)
        if (e.askerId == askerId)
            e.orphaned = true;
}

void OwedAnswers::renewAllOf (int askerId, double timeoutMs)
{
    const auto now = clock.nowMs();
    for (auto& e : entries)
    {
        if (e.askerId == askerId)
        {
            e.deadlineMs = now + timeoutMs;
            e.timeoutMs = timeoutMs;
            wakeBy (e.deadlineMs);
        }
    }
}

bool OwedAnswers::awaits (int askerId, Kind kind) const
{
    return std::any_of (entries.begin(), entries.end(),
                        [=] (const Entry& e) { return e.askerId == askerId && e.question.kind == kind; });
}

bool OwedAnswers::isOpen (int ticket)
{
    expire();
    return std::any_of (entries.begin(), entries.end(), [ticket] (const Entry& e) { return e.ticket == ticket; });
}

double OwedAnswers::msLeft (int ticket) const
{
    const auto entry =
        std::find_if (entries.begin(), entries.end(), [ticket] (const Entry& e) { return e.ticket == ticket; });
    return entry != entries.end() ? juce::jmax (0.0, entry->deadlineMs - clock.nowMs()) : 0.0;
}

OwedAnswers::Match OwedAnswers::take (const std::vector<Reading>& readings, BytesView message)
{
    expire();

    // A read's live asker before an orphan: any answer of the place tells what the instrument
    // holds, a gone page's may have been lost on its way, and the live one waits for it. The
    // instrument acknowledges what it was sent in the order it came: those meet the oldest.
    const auto deferred = [] (const Entry& e) { return e.orphaned && !e.acknowledges; };
    for (const auto orphans : { false, true })
    {
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        {
            if (deferred (*entry) != orphans)
                continue;
            const auto reading = std::find_if (readings.begin(), readings.end(),
                                               [&] (const Reading& r) { return fits (*entry, r.answer); });
            if (reading == readings.end())
                continue;

            if (!message.empty() && !entry->order.applies())
                keep (*entry, message);
            else if (!message.empty() && entry->order.next == entry->order.first)
                entry->listReads.firstCameIn (message);
            const auto match = matchOf (*entry);
            if (entry->order.applies())
                entry->listReads.took (reading->answer.slot, readingNumber);
            if (ends (*entry, reading->answer, reading->endsTheAnswer))
            {
                remember (*entry, clock.nowMs(), true);
                entries.erase (entry);
                restIfNothingIsOwed();
            }
            return match;
        }
    }
    return {};
}

template <typename Says>
bool OwedAnswers::anyNeighbour (Says&& says) const
{
    if (neighbours == nullptr || neighbours->size() < 2)
        return false;
    return std::any_of (neighbours->begin(), neighbours->end(),
                        [&] (const juce::WeakReference<OwedAnswers>& other)
                        { return other != nullptr && other.get() != this && says (*other.get()); });
}

template <typename Ledger, typename Says>
bool OwedAnswers::anyKept (Ledger& ledger, Says&& says)
{
    const auto now = ledger.clock.nowMs();
    return std::any_of (ledger.entries.begin(), ledger.entries.end(),
                        [&] (auto& e) { return e.deadlineMs + e.timeoutMs > now && says (e, true); }) ||
           std::any_of (ledger.ended.begin(), ledger.ended.end(),
                        [&] (auto& e) { return e.deadlineMs > now && says (e, false); });
}

OwedAnswers::ReadElsewhere OwedAnswers::askedElsewhere (Question answer, BytesView message) const
{
    ReadElsewhere found;
    const auto foundIn = [&] (OwedAnswers& other)
    {
        return anyKept (other,
                        [&] (Entry& e, bool open)
                        {
                            if (!fits (e.question, answer) || !askedBefore (e, *this))
                                return false;
                            found = { &e };
                            const auto readsName = [&] (int next)
                            {
                                found.name = e.listReads.judge (this, readingNumber, answer.slot, message, next,
                                                                e.order.first, e.order.last);
                                return found.name != OwedListReads::Read::no;
                            };
                            // Still open: this ledger may read the message after the neighbour. (Past its wait,
                            // not yet ended, it is as one ended unanswered.) A list in slot order owns the names
                            // it took that the neighbour has yet to read, and those read here ahead of it.
                            if (open)
                                return !e.order.applies() || readsName (e.order.next);
                            // Ended lately: unanswered (its answer comes late or split), or answered by this
                            // message's bytes. A list's names are read as it took them, each once; so is a
                            // copy or late answer the neighbour took.
                            if (e.echoed)
                                return readsAnswer (message, e, found);
                            // Its late answer, or the rest of one; a list's in slot order comes from the slot it
                            // awaits, as its copy would.
                            if (!e.answered && !e.order.applies())
                                return true;
                            // A list's copy or late answer: each name as it took it, or the next one it awaits.
                            return e.order.applies()
                                       ? readsName (opensAListCopy (e, answer, message) ? e.order.next : any)
                                       : readsAnswer (message, e, found);
                        });
    };
    return anyNeighbour (foundIn) ? found : ReadElsewhere {};
}

void OwedAnswers::noteRead (const ReadElsewhere& read, Question answer, BytesView message)
{
    auto& record = *read.record;
    record.listReads.noteRead (this, readingNumber, answer.slot, message, record.order.first, read.name);
    if (read.ofTheAnswer)
        record.answerReads.noteRead (this, readingNumber, read.index, read.taken);
}

bool OwedAnswers::readsAnswer (BytesView message, const Entry& record, ReadElsewhere& found) const
{
    const auto& answer = record.answer;
    const auto reads = [&] (size_t index, int taken, size_t copyAt)
    {
        found.index = index;
        found.taken = taken;
        return found.ofTheAnswer = record.answerReads.reads (this, readingNumber, index, taken, copyAt);
    };
    // Once its copy came, every message was taken twice and no more is due.
    const auto copied = record.echoed ? answer.size() : record.copied;
    // A late answer or an answer's rest kept no bytes: it is any message of its form, once.
    if (answer.empty())
        return reads (0, 1, 1);
    // The messages before where the copy stands were taken twice: as the answer, then as its copy.
    for (size_t index = 0; index < answer.size() && !message.empty(); ++index)
        if (message == answer[index] && reads (index, index < copied ? 2 : 1, copied))
            return true;
    return false;
}

bool OwedAnswers::isAskedElsewhere (Question answer, BytesView message)
{
    const auto read = askedElsewhere (answer, message);
    if (read.record != nullptr)
        noteRead (read, answer, message);
    return read.record != nullptr;
}

bool OwedAnswers::isListsNameElsewhere (Question answer) const
{
    return anyNeighbour (
        [&] (const OwedAnswers& other)
        {
            return anyKept (other,
                            [&] (const Entry& e, bool)
                            {
                                return e.order.applies() && fits (e.question, answer) && askedBefore (e, *this) &&
                                       e.listReads.readsTakenName (readingNumber, answer.slot);
                            });
        });
}

bool OwedAnswers::followsAListsNames (Question answer) const
{
    const auto follows = [&] (const OwedAnswers& ledger)
    {
        return anyKept (ledger,
                        [&] (const Entry& e, bool)
                        {
                            return fits (e.question, answer) && (&ledger == this || askedBefore (e, *this)) &&
                                   e.listReads.tookLastBefore (answer.slot - 1, readingNumber, this);
                        });
    };
    return answer.slot != any && (follows (*this) || anyNeighbour (follows));
}

template <typename Says>
bool OwedAnswers::anyOpen (Where where, Says&& says) const
{
    // One past its wait is ended at its ledger's next call, as `owes` there would end it first.
    const auto openIn = [&] (const OwedAnswers& ledger)
    {
        const auto now = ledger.clock.nowMs();
        return std::any_of (ledger.entries.begin(), ledger.entries.end(),
                            [&] (const Entry& e) { return e.deadlineMs > now && says (e); });
    };
    return (where != Where::elsewhere && openIn (*this)) || (where != Where::here && anyNeighbour (openIn));
}

bool OwedAnswers::takesAsListsNameElsewhere (Question answer) const
{
    return isListsNameElsewhere (answer) ||
           anyOpen (Where::elsewhere,
                    [&] (const Entry& e) { return e.order.applies() && fits (e, answer) && askedBefore (e, *this); });
}

bool OwedAnswers::owesElsewhere (Question answer) const
{
    return anyOpen (Where::elsewhere,
                    [&] (const Entry& e) { return fits (e.question, answer) && askedBefore (e, *this); });
}

bool OwedAnswers::awaitsElsewhereNow (Kind kind) const
{
    return anyOpen (Where::elsewhere, [&] (const Entry& e) { return e.question.kind == kind; });
}

bool OwedAnswers::asksOrAskedLately (Question answer, Where where) const
{
    const auto asksIt = [&] (const OwedAnswers& ledger)
    {
        return anyKept (ledger, [&] (const Entry& e, bool)
                        { return fits (e.question, answer) && (&ledger == this || askedBefore (e, *this)); });
    };
    return (where != Where::elsewhere && asksIt (*this)) || (where != Where::here && anyNeighbour (asksIt));
}

bool OwedAnswers::asksAfter (Kind kind, long number) const
{
    return number != QVT_Message_Numbers::none &&
           anyOpen (Where::anywhere,
                    [&] (const Entry& e) { return e.question.kind == kind && e.askedAfter >= number; });
}

int OwedAnswers::answersOwedAhead (const std::vector<Question>& forms, int askerId) const
{
    const auto fitsAForm = [&] (const Entry& e)
    { return std::any_of (forms.begin(), forms.end(), [&] (const Question& q) { return fits (e.question, q); }); };
    int owed = 0;
    anyKept (*this,
             [&] (const Entry& e, bool open)
             {
                 owed += open && e.askerId != askerId && fitsAForm (e) ? 1 : 0;
                 return false;
             });
    anyNeighbour (
        [&] (const OwedAnswers& other)
        {
            return anyKept (other,
                            [&] (const Entry& e, bool open)
                            {
                                owed += (open || (!e.answered && !e.echoed)) && fitsAForm (e) ? 1 : 0;
                                return false;
                            });
        });
    return owed;
}

bool OwedAnswers::awaitsItsOpening (Question answer, Where where, BytesView message) const
{
    // As in `asked`, one past its wait not yet ended is still open: its late answer opens alike.
    // A neighbour's answer opened by the message read here (it read it first) still awaited it, so
    // is one answered by it and ended since: the very message that opened it, and no other.
    const auto awaitsIt = [&] (const OwedAnswers& ledger)
    {
        const auto reader = &ledger != this ? this : nullptr;
        return anyKept (ledger,
                        [&] (const Entry& e, bool open)
                        {
                            // An ended one only answered, and only for a neighbour.
                            if (e.order.applies() || e.acknowledges || !fits (e.question, answer) ||
                                (!open && (reader == nullptr || !e.answered)) ||
                                (reader != nullptr && !askedBefore (e, *reader)))
                                return false;
                            if (e.answer.empty())
                                return true;
                            return reader != nullptr && !message.empty() &&
                                   reader->readingNumber != QVT_Message_Numbers::none &&
                                   reader->readingNumber == e.openedWith;
                        });
    };
    return (where != Where::elsewhere && awaitsIt (*this)) || (where != Where::here && anyNeighbour (awaitsIt));
}

const OwedAnswers::Bytes* OwedAnswers::writtenElsewhere (Question written) const
{
    const Bytes* found = nullptr;
    anyNeighbour (
        [&] (const OwedAnswers& other)
        {
            const auto now = other.clock.nowMs();
            for (const auto& e : other.entries)
                if (fits (e.question, written) && !e.written.empty())
                    return (found = &e.written) != nullptr;
            // The latest it ended, should it have read the acknowledgement first.
            for (auto e = other.ended.rbegin(); e != other.ended.rend(); ++e)
                if (e->deadlineMs > now && !e->echoed && fits (e->question, written) && !e->written.empty())
                    return (found = &e->written) != nullptr;
            return false;
        });
    return found;
}

void OwedAnswers::listenBeside (std::shared_ptr<const Neighbours> ledgers) { neighbours = std::move (ledgers); }

void OwedAnswers::messageNumbered (long number)
{
    readingNumber = number != QVT_Message_Numbers::none ? number : QVT_Message_Numbers::next();
}

long OwedAnswers::lastNumbered() const
{
    auto last = readingNumber;
    anyNeighbour (
        [&] (const OwedAnswers& other)
        {
            last = std::max (last, other.readingNumber);
            return false;
        });
    return last;
}

bool OwedAnswers::askedBefore (const Entry& entry, const OwedAnswers& reader)
{
    // A question asked once the message being read had come (another instance read it first and
    // asked in reaction) is no question that message answers, open or ended.
    return entry.askedAfter == QVT_Message_Numbers::none || reader.readingNumber == QVT_Message_Numbers::none ||
           entry.askedAfter < reader.readingNumber;
}
