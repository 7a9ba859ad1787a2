#pragma once

#include "support/SimulatedInstrument.h"

#include <mutex>

/** How an instrument answers the questions a librarian puts to it: at once, late (held until the
    test lets them go), twice, never, with the answer for the next slot, or with a refusal. Which
    requests are questions and how a question names its slot come from the model.

    Set on the test's thread; the styles act on the thread that delivers requests. */
class AnswerStyles
{
public:
    enum class Style
    {
        answers,
        late,
        twice,
        never,
        forAnotherSlot,
        refuses,
    };
    static constexpr int styleCount = 6;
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

    /** The late answers held so far, in order; they are forgotten here. */
    std::vector<juce::MidiMessage> takeLate();

private:
    std::vector<juce::MidiMessage> filter (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies,
                                           const SimulatedInstrument::Responder& table);

    const Questions questions;
    mutable std::mutex mutex;
    Style style = Style::answers;
    std::vector<juce::MidiMessage> late;
    std::vector<Asked> questionsAsked;
};
