#include "core/handle/OwedAnswers.h"

#include <algorithm>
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
OwedAnswers::OwedAnswers (const QVT_Clock& clockToUse)
    : clock (clockToUse)
{
}

OwedAnswers::~OwedAnswers() = default;

int OwedAnswers::nextAskerId() { return ++lastAskerId; }

int OwedAnswers::add (int askerId, Question question, double timeoutMs, std::function<void()> ifUnanswered)
{
    entries.push_back (
        { question, askerId, ++lastTicket, clock.nowMs() + timeoutMs, false, std::move (ifUnanswered), timeoutMs });
    return lastTicket;
}

OwedAnswers::Match OwedAnswers::take (Question answer, bool endsTheAnswer, const Bytes& message)
{
    expire();

    const auto entry =
        std::find_if (entries.begin(), entries.end(), [&] (const Entry& e) { return fits (e.question, answer); });
    if (entry == entries.end())
        return {};

    if (!message.empty())
        entry->answer.push_back (message);

    const auto match = matchOf (*entry);
    if (endsTheAnswer)
    {
        remember (*entry, clock.nowMs(), true);
        entries.erase (entry);
    }
    return match;
}

void OwedAnswers::remember (Entry& entry, double endedAtMs, bool answered)
{
    forgetPastEchoes();
    const auto untilMs = std::max (endedAtMs, entry.deadlineMs) + entry.timeoutMs;
    ended.push_back ({ entry.question, untilMs, answered, answered ? std::move (entry.answer) : std::vector<Bytes>() });
    firstEchoEndsMs = std::min (firstEchoEndsMs, untilMs);
}

void OwedAnswers::forgetPastEchoes()
{
    const auto now = clock.nowMs();
    // A bank's worth of questions may have ended lately; they are looked through only once one is due.
    if (now < firstEchoEndsMs)
        return;
    ended.erase (std::remove_if (ended.begin(), ended.end(), [now] (const Ended& e) { return e.untilMs <= now; }),
                 ended.end());
    firstEchoEndsMs = std::numeric_limits<double>::infinity();
    for (const auto& e : ended)
        firstEchoEndsMs = std::min (firstEchoEndsMs, e.untilMs);
}

bool OwedAnswers::isEcho (Question answer, bool endsTheAnswer, const Bytes& message)
{
    return takeEcho (answer, endsTheAnswer, true, message);
}

bool OwedAnswers::isLateAnswer (Question answer) { return takeEcho (answer, true, false, {}); }

bool OwedAnswers::takeEcho (Question answer, bool endsTheAnswer, bool ofAnAnsweredQuestionToo, const Bytes& message)
{
    expire();
    forgetPastEchoes();
    // Where in the kept answer the message is, from what was copied on: a copy may leave out a
    // message (a name before its dump) but never goes back.
    const auto placeIn = [&] (const Ended& e)
    { return std::find (e.answer.begin() + (std::ptrdiff_t) e.copied, e.answer.end(), message); };
    const auto copies = [&] (const Ended& e)
    { return e.answer.empty() || message.empty() || placeIn (e) != e.answer.end(); };
    const auto echoed =
        std::find_if (ended.begin(), ended.end(),
                      [&] (const Ended& e)
                      { return (ofAnAnsweredQuestionToo || !e.answered) && fits (e.question, answer) && copies (e); });
    if (echoed == ended.end())
        return false;
    const auto keptItsAnswer = !echoed->answer.empty() && !message.empty();
    if (keptItsAnswer)
        echoed->copied = (size_t) (placeIn (*echoed) - echoed->answer.begin()) + 1;
    if (endsTheAnswer || (keptItsAnswer && echoed->copied == echoed->answer.size()))
        ended.erase (echoed);
    return true;
}

bool OwedAnswers::isWrongAnswer (Question answer)
{
    expire();
    const auto ofItsKind = [&] (const Entry& e) { return e.question.kind == answer.kind && !e.orphaned; };
    const auto itFits = [&] (const Entry& e) { return fits (e.question, answer); };
    return std::any_of (entries.begin(), entries.end(), ofItsKind) &&
           std::none_of (entries.begin(), entries.end(), itFits);
}

bool OwedAnswers::isEcho (const std::vector<Reading>& readings, const Bytes& message)
{
    return std::any_of (readings.begin(), readings.end(),
                        [&] (const Reading& reading)
                        { return isEcho (reading.answer, reading.endsTheAnswer, message); });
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
                                       remember (e, e.deadlineMs, false);
                                       if (e.ifUnanswered)
                                           toSend.push_back (std::move (e.ifUnanswered));
                                       return true;
                                   }),
                   entries.end());

    for (auto& send : toSend)
        send();
}

bool OwedAnswers::owes (Kind kind)
{
    expire();
    return std::any_of (entries.begin(), entries.end(), [kind] (const Entry& e) { return e.question.kind == kind; });
}

bool OwedAnswers::owesAnything()
{
    expire();
    return !entries.empty();
}

void OwedAnswers::withdrawAllOf (int askerId)
{
    for (auto& e : entries)
        if (e.askerId == askerId)
            remember (e, clock.nowMs(), false);
    entries.erase (
        std::remove_if (entries.begin(), entries.end(), [askerId] (const Entry& e) { return e.askerId == askerId; }),
        entries.end());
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

OwedAnswers::Match OwedAnswers::takeOldest (const std::vector<Reading>& readings)
{
    expire();

    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
    {
        for (const auto& reading : readings)
        {
            if (!fits (entry->question, reading.answer))
                continue;

            const auto match = matchOf (*entry);
            if (reading.endsTheAnswer)
            {
                remember (*entry, clock.nowMs(), true);
                entries.erase (entry);
            }
            return match;
        }
    }
    return {};
}
