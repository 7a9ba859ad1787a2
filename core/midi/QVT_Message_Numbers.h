#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** The numbers of the messages the instruments send. An input port numbers each message once, as
    it hands it to everything that opened the port, so every instance in the process that reads it
    knows it by the same number, and a later message by a higher one. A receiver then tells the
    number of the message it hands over on the message thread (`handedOut`), for the instruments'
    ledgers, which tell by it whether two instances read the same message. */
struct QVT_Message_Numbers
{
    static constexpr long none = 0;

    /** A number no message had before. Any thread. */
    static long next() { return ++lastGiven; }

    /** The number of the message being handed out on the message thread now; none outside a
        hand-over (a message fed straight to a handle). */
    static long handedOut() { return beingHandedOut; }

    /** While it lives, the message being handed out is the one numbered `number`. Message thread. */
    class HandingOut
    {
    public:
        explicit HandingOut (long number)
            : setter (beingHandedOut, number)
        {
        }

    private:
        juce::ScopedValueSetter<long> setter;
    };

private:
    static inline std::atomic<long> lastGiven { none };
    static inline long beingHandedOut = none;
};
