/*
 * Shapes a simulated instrument's replies to questions according to a style that the test can
 * change at any time. After `attach`, the instrument passes each request with its table's replies
 * to `filter`, which has `answerIn` build the styled answer, returns the part to send now and
 * queues the rest in `late`. The test empties that queue with `takeLate`, which hands the messages
 * back and leaves sending them to the caller. The style, the clock, the queue and the two records
 * are shared between threads, so they are touched under `mutex`.
 */
#include "AnswerStyles.h"

#include <algorithm>
#include <cstring>

const char* AnswerStyles::nameOf (Style style)
{
    switch (style)
    {
        case Style::answers:
            return "answers";
        case Style::late:
            return "answers late";
        case Style::inParts:
            return "answers in parts, the rest late";
        case Style::twice:
            return "answers twice";
        case Style::never:
            return "never answers";
        case Style::forAnotherSlot:
            return "answers for another slot";
        case Style::refuses:
            return "refuses";
    }
    return "";
}

AnswerStyles::AnswerStyles (Questions questionsToUse)
    : questions (std::move (questionsToUse))
{
}

void AnswerStyles::attach (SimulatedInstrument& instrument)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        clock = &instrument.getClock();
    }
    // Runs after the lock is released, so the instrument is not called with `mutex` held. The
    // filter keeps `this`, so this object must outlive the instrument's use of it.
    instrument.filterReplies ([this] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies,
                                      const SimulatedInstrument::Responder& table)
                              { return filter (request, std::move (replies), table); });
}

void AnswerStyles::set (Style styleToUse)
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Affects later questions only. Answers already queued stay there, and until `takeLate`
    // empties the queue even `answers` is held back.
    style = styleToUse;
}

AnswerStyles::Style AnswerStyles::get() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return style;
}

std::vector<AnswerStyles::Asked> AnswerStyles::asked() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return questionsAsked;
}

void AnswerStyles::forgetAsked()
{
    const std::lock_guard<std::mutex> lock (mutex);
    questionsAsked.clear();
}

std::vector<juce::MidiMessage> AnswerStyles::answeredForAnotherSlot() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return anotherSlotsAnswersSent;
}

bool AnswerStyles::holdsLate() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return !late.empty();
}

std::optional<juce::MidiMessage> AnswerStyles::firstHeldLate (const SimulatedInstrument::Matcher& matches) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    const auto first =
        std::find_if (late.begin(), late.end(), [&] (const Held& held) { return matches (held.answer); });
    return first != late.end() ? std::optional (first->answer) : std::nullopt;
}

std::vector<juce::MidiMessage> AnswerStyles::takeLate()
{
    const std::lock_guard<std::mutex> lock (mutex);
    std::vector<juce::MidiMessage> due;
    // The exchange empties the queue at once, so entries skipped below as too old are gone as
    // well.
    for (auto& held : std::exchange (late, {}))
    {
        // The limit itself still passes: an answer asked for at 1000 ms is returned at 4000 ms and
        // dropped at 4001 ms.
        if (clock != nullptr && clock->nowMs() - held.askedAtMs > longestLateMs)
            continue;
        due.push_back (held.answer);
        if (held.anotherSlotsAnswerTo)
            anotherSlotsAnswersSent.push_back (*held.anotherSlotsAnswerTo);
    }
    return due;
}

std::vector<juce::MidiMessage> AnswerStyles::filter (const juce::MidiMessage& request,
                                                     std::vector<juce::MidiMessage> replies,
                                                     const SimulatedInstrument::Responder& table)
{
    // These replies pass unchanged and unrecorded, so a question the table has no reply to does
    // not show in `asked`.
    if (replies.empty() || !questions.isQuestion (request))
        return replies;

    const std::lock_guard<std::mutex> lock (mutex);
    // The model's callbacks and the table run with `mutex` held here. They must not call this
    // object's public methods, which would lock it again.
    auto answer = answerIn (style, request, std::move (replies), table);
    // An instrument answers in the order it is asked: while answers wait, later ones wait behind them.
    const auto held = style == Style::late || !late.empty();
    // An empty answer has nothing to wait, so it keeps its own style in the record even while
    // others are queued.
    questionsAsked.push_back ({ request, held && !answer.empty() ? Style::late : style });
    // The part sent now: none while answers wait, else all but what an answer in parts holds back.
    const auto now = held ? 0 : style == Style::inParts ? (answer.size() + 1) / 2 : answer.size();
    const auto anotherSlots = !answer.empty() && answersAnotherSlot (style, request);
    if (anotherSlots && now > 0)
        anotherSlotsAnswersSent.push_back (request);
    const auto askedAtMs = clock != nullptr ? clock->nowMs() : 0.0;
    // Index 0 is queued only when nothing goes now, so the question is attached once per answer,
    // however many messages it has.
    for (auto i = now; i < answer.size(); ++i)
        late.push_back ({ std::move (answer[i]), askedAtMs,
                          anotherSlots && i == 0 ? std::optional<juce::MidiMessage> (request) : std::nullopt });
    answer.resize (now);
    return answer;
}

bool AnswerStyles::answersAnotherSlot (Style answerStyle, const juce::MidiMessage& request) const
{
    if (answerStyle != Style::forAnotherSlot || !questions.aboutAnotherSlot)
        return false;
    // A question that names no slot keeps its answer: asking the table again would take it twice
    // (an upload's start, a store).
    const auto other = questions.aboutAnotherSlot (request);
    // Sizes are compared first, so `memcmp` reads only lengths that both messages have.
    return other.getRawDataSize() != request.getRawDataSize() ||
           std::memcmp (other.getRawData(), request.getRawData(), (size_t) request.getRawDataSize()) != 0;
}

std::vector<juce::MidiMessage> AnswerStyles::answerIn (Style answerStyle, const juce::MidiMessage& request,
                                                       std::vector<juce::MidiMessage> replies,
                                                       const SimulatedInstrument::Responder& table) const
{
    switch (answerStyle)
    {
        case Style::answers:
        case Style::late:
        case Style::inParts:
            return replies;
        case Style::twice:
        {
            // The copy is needed because a vector must not insert a range of its own elements into
            // itself.
            auto again = replies;
            replies.insert (replies.end(), again.begin(), again.end());
            return replies;
        }
        case Style::never:
            return {};
        case Style::forAnotherSlot:
            return answersAnotherSlot (answerStyle, request) ? table (questions.aboutAnotherSlot (request)) : replies;
        case Style::refuses:
            return questions.refusal ? questions.refusal (request) : std::vector<juce::MidiMessage>();
    }
    return replies;
}
