#pragma once

#include "core/midi/QVT_Message_Numbers.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <utility>
#include <vector>

/** For a list of names asked in slot order while other instances on the instrument listen beside
    it: the number of the message each of its slots came in (every message is numbered once for
    all instances, `QVT_Message_Numbers`), and where each neighbour reading the list ahead of it
    stands. Every instance reads every message once and in the same order, but each in its own
    turn (one may read a run of names ahead of another): a neighbour reading a message the list
    took reads that name, and one ahead of the list reads its next name while the list still
    awaits it. A name read again with the same bytes (the musician picks the slot the list just
    named) is another message, no name of the list.

    A reader is told apart by its address and reads one message at a time: a question asked twice
    of one message gets the same reply. */
class OwedListReads
{
public:
    using Bytes = std::vector<juce::uint8>;

    /** The list (or its copy) took its name of `slot` with the message numbered `number`. */
    void took (int slot, long number) { slots.push_back ({ slot, number }); }

    /** The list ended: its copy, should it come, begins from its first slot again, and only a
        reader ahead in the copy is still ahead. */
    void startAgain()
    {
        ahead.erase (std::remove_if (ahead.begin(), ahead.end(), [] (const Ahead& a) { return !a.inCopy; }),
                     ahead.end());
    }

    /** Whether the message `reader` reads now (its `messageNumber`, `message` its bytes) is this
        list's name of `slot`, noted as read by it. `next` is the slot the list (or its copy) awaits
        (none once it ended), `first` and `last` its first and last ones. */
    template <typename View>
    bool readsName (const void* reader, long messageNumber, int slot, const View& message, int next, int first,
                    int last)
    {
        if (readsTakenName (messageNumber, slot))
            return true;
        const auto read = readAhead (reader, messageNumber, slot, message, next, first, last);
        if (read != AheadRead::next && read != AheadRead::copyBegins)
            return read == AheadRead::again;
        auto a = std::find_if (ahead.begin(), ahead.end(), [&] (const Ahead& r) { return r.reader == reader; });
        if (a == ahead.end())
            ahead.push_back ({ reader, slot, messageNumber, slot == first ? Bytes (message.copy()) : Bytes(), false });
        else
            *a = { reader, slot, messageNumber, std::move (a->firstName), a->inCopy || read == AheadRead::copyBegins };
        return true;
    }
    /** `readsName` as a judgement only: nothing is noted as read. */
    template <typename View>
    bool readsName (const void* reader, long messageNumber, int slot, const View& message, int next, int first,
                    int last) const
    {
        return readsTakenName (messageNumber, slot) ||
               readAhead (reader, messageNumber, slot, message, next, first, last) != AheadRead::no;
    }

    /** Whether the last name the list (or its copy) took before the message numbered
        `messageNumber` is that of `slot`, counting those `reader` read ahead of it (the list takes
        them when its asker reads them). */
    bool tookLastBefore (int slot, long messageNumber, const void* reader) const
    {
        Slot last { -1, QVT_Message_Numbers::none };
        for (const auto& s : slots)
            if (s.number != QVT_Message_Numbers::none && s.number < messageNumber && s.number > last.number)
                last = s;
        for (const auto& a : ahead)
            if (a.reader == reader && a.messageNumber < messageNumber && a.messageNumber > last.number)
                last = { a.slot, a.messageNumber };
        return messageNumber != QVT_Message_Numbers::none && last.number != QVT_Message_Numbers::none &&
               last.slot == slot;
    }
    /** Whether the message numbered `messageNumber` is the one the list took as its name of `slot`
        (never a name read ahead of the list). */
    bool readsTakenName (long messageNumber, int slot) const
    {
        return messageNumber != QVT_Message_Numbers::none &&
               std::any_of (slots.begin(), slots.end(),
                            [&] (const Slot& s) { return s.slot == slot && s.number == messageNumber; });
    }

private:
    /** What a name read ahead of the list is: none of it, one read already as this message, the
        next one, or the first of the list's copy. */
    enum class AheadRead
    {
        no,
        again,
        next,
        copyBegins,
    };

    /** Ahead of the list: its next name, then one past the last name the reader read ahead. */
    template <typename View>
    AheadRead readAhead (const void* reader, long messageNumber, int slot, const View& message, int next, int first,
                         int last) const
    {
        if (next < 0)
            return AheadRead::no;
        auto a = std::find_if (ahead.begin(), ahead.end(), [&] (const Ahead& r) { return r.reader == reader; });
        if (a != ahead.end() && a->messageNumber == messageNumber)
            return a->slot == slot ? AheadRead::again : AheadRead::no;
        // Past its last slot, the list's copy begins again from its first, with the same first name.
        const auto copyBegins = a != ahead.end() && !a->inCopy && a->slot == last && slot == first &&
                                (a->firstName.empty() || message.empty() || message == a->firstName);
        const auto expected = a != ahead.end() ? std::max (next, a->slot + 1) : next;
        if (!copyBegins && (slot != expected || slot > last))
            return AheadRead::no;
        return copyBegins ? AheadRead::copyBegins : AheadRead::next;
    }

    struct Slot
    {
        int slot;
        long number;
    };
    struct Ahead
    {
        const void* reader;
        int slot;
        long messageNumber;
        Bytes firstName; // the list's first name, read ahead
        bool inCopy;     // ahead in the list's copy
    };
    std::vector<Slot> slots;
    std::vector<Ahead> ahead;
};

/** For an answer a ledger kept (the messages a question was answered with), while other instances
    on the instrument listen beside it: how often each neighbour read each of its messages, against
    how often the ledger took it (as the answer, then as its copy). Every instance reads every
    message once and in the same order, each in its own turn: a neighbour that read a message fewer
    times than the ledger took it reads one the ledger took; as often, the copy's next message in
    order, read ahead of the ledger, which takes it as its copy; else a message of the same bytes
    that is no part of it (the instrument's own report of that slot, its dump before its name).
    No count of messages is compared between ledgers. */
class OwedAnswerReads
{
public:
    /** Whether `reader`, reading its `messageNumber`, reads the kept message `index`, which the
        ledger took `taken` times so far; `copyAt` is where the ledger's copy stands, none past the
        answer's end (no copy is due). */
    bool reads (const void* reader, long messageNumber, size_t index, int taken, size_t copyAt)
    {
        if (!std::as_const (*this).reads (reader, messageNumber, index, taken, copyAt))
            return false;
        auto read = std::find_if (readsSoFar.begin(), readsSoFar.end(),
                                  [&] (const Read& r) { return r.reader == reader && r.index == index; });
        if (read == readsSoFar.end())
            read = readsSoFar.insert (readsSoFar.end(), { reader, index, 0, -1 });
        if (read->lastNumber == messageNumber)
            return true;
        if (read->times >= taken)
        {
            auto ahead = std::find_if (copiesAhead.begin(), copiesAhead.end(),
                                       [&] (const CopyAhead& c) { return c.reader == reader; });
            if (ahead == copiesAhead.end())
                ahead = copiesAhead.insert (copiesAhead.end(), { reader, 0 });
            ahead->next = index + 1;
        }
        ++read->times;
        read->lastNumber = messageNumber;
        return true;
    }
    /** `reads` as a judgement only: nothing is noted as read. */
    bool reads (const void* reader, long messageNumber, size_t index, int taken, size_t copyAt) const
    {
        const auto read = std::find_if (readsSoFar.begin(), readsSoFar.end(),
                                        [&] (const Read& r) { return r.reader == reader && r.index == index; });
        const auto times = read != readsSoFar.end() ? read->times : 0;
        if (read != readsSoFar.end() && read->lastNumber == messageNumber)
            return true;
        const auto ahead = std::find_if (copiesAhead.begin(), copiesAhead.end(),
                                         [&] (const CopyAhead& c) { return c.reader == reader; });
        const auto nextOfTheCopy = std::max (copyAt, ahead != copiesAhead.end() ? ahead->next : 0);
        return times < taken || (times == taken && index == nextOfTheCopy);
    }

private:
    struct Read
    {
        const void* reader;
        size_t index;
        int times;
        long lastNumber;
    };
    std::vector<Read> readsSoFar;
    /** Where a neighbour that reads the copy ahead of the ledger stands in it. */
    struct CopyAhead
    {
        const void* reader;
        size_t next;
    };
    std::vector<CopyAhead> copiesAhead;
};
