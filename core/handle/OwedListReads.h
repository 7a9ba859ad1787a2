#pragma once

#include "core/midi/QVT_Message_Numbers.h"

#include <juce_core/juce_core.h>

#include <algorithm>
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

    /** The list's first slot came with `message`, taken by the list or read ahead of it: its copy
        opens with the same name, and another name of that slot is the instrument's own report. */
    template <typename View>
    void firstCameIn (const View& message)
    {
        if (firstName.empty())
            firstName = message.copy();
    }
    const Bytes& first() const { return firstName; }

    /** The list ended: its copy, should it come, begins from its first slot again, and only a
        reader ahead in the copy is still ahead. Ended unanswered, its late answer brings its own
        first name. */
    void ended (bool answered)
    {
        ahead.erase (std::remove_if (ahead.begin(), ahead.end(), [] (const Ahead& a) { return !a.inCopy; }),
                     ahead.end());
        if (!answered)
            firstName.clear();
    }

    /** What the message a reader reads now is to the list: none of it, the name the list took
        with it, one the reader read already as this message, the next name read ahead of the list,
        or the first of the list's copy read ahead. */
    enum class Read
    {
        no,
        taken,
        again,
        next,
        copyBegins,
    };

    /** What the message `reader` reads now (its `messageNumber`, `message` its bytes) is to this
        list as its name of `slot`; nothing is noted (`noteRead`). `next` is the slot the list (or
        its copy) awaits (none once it ended), `first` and `last` its first and last ones. */
    template <typename View>
    Read judge (const void* reader, long messageNumber, int slot, const View& message, int next, int first,
                int last) const
    {
        if (readsTakenName (messageNumber, slot))
            return Read::taken;
        if (next < 0)
            return Read::no;
        auto a = std::find_if (ahead.begin(), ahead.end(), [&] (const Ahead& r) { return r.reader == reader; });
        if (a != ahead.end() && a->messageNumber == messageNumber)
            return a->slot == slot ? Read::again : Read::no;
        // Past its last slot, the list's copy begins again from its first, with the same first name.
        const auto copyBegins = a != ahead.end() && !a->inCopy && a->slot == last && slot == first &&
                                (firstName.empty() || message.empty() || message == firstName);
        // Ahead in the copy, the list's own next slot is no more the reader's: the copy's is.
        const auto expected = a == ahead.end() ? next : a->inCopy ? a->slot + 1 : std::max (next, a->slot + 1);
        if (!copyBegins && (slot != expected || slot > last))
            return Read::no;
        return copyBegins ? Read::copyBegins : Read::next;
    }

    /** Notes that `reader` read, as `judge` told, this list's name of `slot`: a name read ahead of
        the list moves the reader on. */
    template <typename View>
    void noteRead (const void* reader, long messageNumber, int slot, const View& message, int first, Read read)
    {
        if (read != Read::next && read != Read::copyBegins)
            return;
        if (slot == first)
            firstCameIn (message);
        auto a = std::find_if (ahead.begin(), ahead.end(), [&] (const Ahead& r) { return r.reader == reader; });
        if (a == ahead.end())
            ahead.push_back ({ reader, slot, messageNumber, false });
        else
            *a = { reader, slot, messageNumber, a->inCopy || read == Read::copyBegins };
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
        bool inCopy; // ahead in the list's copy
    };
    std::vector<Slot> slots;
    std::vector<Ahead> ahead;
    Bytes firstName;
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
        answer's end (no copy is due). Nothing is noted (`noteRead`). */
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

    /** Notes that `reader` read, as `reads` told, the kept message `index`, taken `taken` times. */
    void noteRead (const void* reader, long messageNumber, size_t index, int taken)
    {
        auto read = std::find_if (readsSoFar.begin(), readsSoFar.end(),
                                  [&] (const Read& r) { return r.reader == reader && r.index == index; });
        if (read == readsSoFar.end())
            read = readsSoFar.insert (readsSoFar.end(), { reader, index, 0, -1 });
        if (read->lastNumber == messageNumber)
            return;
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
