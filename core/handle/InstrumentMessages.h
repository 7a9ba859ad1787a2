#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <deque>
#include <vector>

/** The messages one instance on an instrument read lately, each with its number on the instrument,
    the same in every instance that reads it. Every instance reads every message in the order it
    came, each in its own turn, but one may miss a message (it opened meanwhile): so a message read
    here takes the number a neighbour gave the same bytes first, past the last one read here, or
    else the number after the last one any instance gave. */
class InstrumentMessages
{
public:
    static constexpr long none = 0;

    long last() const { return lastRead; }

    /** The number this ledger gave the first message after `after` with these bytes; none if none. */
    template <typename View>
    long numberAfter (long after, const View& message) const
    {
        const auto found = std::find_if (kept.begin(), kept.end(),
                                         [&] (const Numbered& m) { return m.number > after && message == m.bytes; });
        return found != kept.end() ? found->number : none;
    }

    /** The message read here now is `number`. It is kept while a neighbour may still read it: past
        `everyNeighbourRead`, the last number each neighbour read, and only while any listen beside. */
    template <typename View>
    void read (long number, const View& message, long everyNeighbourRead, bool neighboursListen)
    {
        lastRead = number;
        while (!kept.empty() && (kept.front().number <= everyNeighbourRead || kept.size() >= keptAtMost))
            kept.pop_front();
        if (neighboursListen)
            kept.push_back ({ number, message.copy() });
    }

private:
    /** A neighbour that stopped reading leaves no more than this behind. */
    static constexpr size_t keptAtMost = 1024;

    struct Numbered
    {
        long number;
        std::vector<juce::uint8> bytes;
    };
    std::deque<Numbered> kept;
    long lastRead = none;
};
