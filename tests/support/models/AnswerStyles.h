#pragma once

#include "support/SimulatedInstrument.h"

#include <mutex>
#include <optional>

/** How an instrument answers the questions a librarian puts to it: at once, late (held until the
    test lets them go), in parts (the first half of an answer's messages at once, the rest late),
    twice, never, with the answer for the next slot, or with a refusal. Which requests are questions
    and how a question names its slot come from the model.

    Answers keep the order of their questions: while one waits, the answers after it wait behind it
    (and are recorded as late). A late answer comes at most `longestLateMs` after its question: the librarians tell an
   answer from the instrument's own report for twice a question's wait, and later than that an answer is the
   instrument's report to them, as it would be to a musician. One held longer is never sent.

    Set on the test's thread; the styles act on the thread that delivers requests. */
class AnswerStyles
{
public:
    enum class Style
    {
        answers,
        late,
        inParts,
        twice,
        never,
        forAnotherSlot,
        refuses,
    };
    static constexpr int styleCount = 7;
    /** Half again the shortest wait a librarian gives a question (2 s): within twice that wait with
        room for the pace of what the editor sends. */
    static constexpr double longestLateMs = 3000;
    static const char* nameOf (Style style);

    struct Questions
    {
        /** Whether a request is a question the style applies to (not the handshake, not a write). */
        SimulatedInstrument::Matcher isQuestion;
        /** The same question about the next slot; null: the model has no slots to mix up. */
        std::function<juce::MidiMessage (const juce::MidiMessage&)> aboutAnotherSlot;
        /** What the instrument answers when it refuses; empty: it says nothing. */
        std::function<std::vector<juce::MidiMessage> (const juce::MidiMessage&)> refusal;
    };

    explicit AnswerStyles (Questions questionsToUse);

    /** Makes the instrument's questions' answers pass through the styles (again after a replug). */
    void attach (SimulatedInstrument& instrument);

    void set (Style style);
    Style get() const;

    /** Each question the instrument was asked, with the style it answered in, in order. */
    struct Asked
    {
        juce::MidiMessage question;
        Style style;
    };
    std::vector<Asked> asked() const;
    void forgetAsked();

    /** The questions answered with another slot's answer, in the order those answers were sent:
        at once, or when `takeLate` took them. */
    std::vector<juce::MidiMessage> answeredForAnotherSlot() const;

    /** Whether answers are held back. */
    bool holdsLate() const;
    /** The first message held back that `matches` takes; none while none is. */
    std::optional<juce::MidiMessage> firstHeldLate (const SimulatedInstrument::Matcher& matches) const;

    /** The late answers held so far and still due, in order; they and those held too long are
        forgotten here. */
    std::vector<juce::MidiMessage> takeLate();

private:
    std::vector<juce::MidiMessage> filter (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies,
                                           const SimulatedInstrument::Responder& table);
    /** Whether the instrument answers `request` in `answerStyle` with another slot's answer. */
    bool answersAnotherSlot (Style answerStyle, const juce::MidiMessage& request) const;
    /** What the instrument answers in `answerStyle`, whenever it sends it. */
    std::vector<juce::MidiMessage> answerIn (Style answerStyle, const juce::MidiMessage& request,
                                             std::vector<juce::MidiMessage> replies,
                                             const SimulatedInstrument::Responder& table) const;

    const Questions questions;
    mutable std::mutex mutex;
    Style style = Style::answers;
    const QVT_Clock* clock = nullptr;
    struct Held
    {
        juce::MidiMessage answer;
        double askedAtMs;
        /** The question, on the first message of another slot's answer. */
        std::optional<juce::MidiMessage> anotherSlotsAnswerTo;
    };
    std::vector<Held> late;
    std::vector<Asked> questionsAsked;
    std::vector<juce::MidiMessage> anotherSlotsAnswersSent;
};
