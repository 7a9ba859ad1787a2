#pragma once

#include "core/handle/OwedListReads.h"
#include "core/midi/QVT_Message_Numbers.h"
#include "core/time/QVT_Clock.h"
#include "core/time/QVT_Timer_Source.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

/** The bytes of the message being read, looked at where they are: only an answer that meets a
    question is copied, to be kept with it. */
struct OwedBytesView
{
    OwedBytesView() = default;
    OwedBytesView (const juce::uint8* first, size_t count)
        : data (first)
        , size (count)
    {
    }
    OwedBytesView (const std::vector<juce::uint8>& bytes) // NOLINT: a kept answer reads as a view of itself
        : OwedBytesView (bytes.data(), bytes.size())
    {
    }

    bool empty() const { return size == 0; }
    std::vector<juce::uint8> copy() const { return { data, data + size }; }
    bool operator== (const std::vector<juce::uint8>& kept) const
    {
        return kept.size() == size && std::equal (kept.begin(), kept.end(), data);
    }

    const juce::uint8* data = nullptr;
    size_t size = 0;
};

/** Where a list asked in slot order stands: -1 (any) everywhere for every other question. */
struct OwedListOrder
{
    int first = -1;
    int next = -1;
    int last = -1;

    bool applies() const { return next != -1; }
    bool admits (int slot) const { return !applies() || slot == next; }
};

/** The one ledger of what an instrument still owes: every question a page or transfer put to it
    (a patch, a sequence, a bank's names, an effect preset, a sample upload's go-ahead), with what
    it names, who asked, when the wait ends and what must be sent if it ends unanswered.
    It answers three things, each in its own part below: what was asked (`take`, `owes`,
    `awaitsItsOpening`), how long a late answer or a copy may still be taken (`takeCopyOrLate`), and
    whether another instance on the instrument asked (`isAskedElsewhere`, `writtenElsewhere`,
    `Where::elsewhere`).

    An answer is matched by what was asked, never by kind alone: a patch for bank 2 slot 5 meets
    only a question that named bank 2 slot 5 (or any slot). The match says whose it is:
    - `Owner::asker`: a live asker's; pass it to the pages as before.
    - `Owner::orphan`: the asker went while it was on its way; it ends the entry and changes
      nothing else (not the current sound, not another page's read).
    - `Owner::nobody`: nothing asked for it; the instrument reports its own state (the current
      sound, a program change), unless it is a copy or late answer of an ended question
      (`takeCopyOrLate`) or an answer another instance on the same instrument asked for
      (`isAskedElsewhere`). A message that names a place no open question names is that report
      whatever is owed meanwhile: the musician may pick any slot while a fetch waits, and the
      fetch still waits for its own answer.
    A list of names asked in slot order (`askInOrder`) is met only by its next slot, so a lone
    name before or among it (the instrument reports what the musician picks) is no part of it; a
    copy of it is told the same way, from its first slot on.
    A new page never inherits another's entry: an asker's entries are its own, and its going
    leaves them orphaned until their answer or their time-out. A read (a patch, a list of names)
    meets a live asker's question before an orphaned one's: any answer of the place tells what the
    instrument holds, and a gone page's may have been lost on its way. An acknowledgement, which
    the asker says it awaits when it asks (`awaitAcknowledgement`), meets the oldest question,
    live or orphaned: the instrument acknowledges what it was sent in the order it came.
    Nothing is remembered for ever: an ended question takes its copy or late answer only within its
    wait and as long again.

    Message thread only; owned by the instrument's state object, which outlives every page. */
class OwedAnswers
{
public:
    enum class Kind
    {
        patch,
        patchNames,
        sequence,
        sequenceNames,
        fxPreset,
        fxPresetNames,
        sampleReady,
        sampleStored,
        sampleDeleted, // a slot's delete, or every slot's
        memoryOptimised,
        singleName, // one preset's name, as it follows that preset's dump
        stored,     // a store's acknowledgement: it names nothing, so it meets the oldest store awaited
        storedName, // the name an instrument sends back when a preset was stored
        written,    // a slot's write acknowledged: it names the bank and slot its data went to
        pick,       // a program change a page sent: its answer is the preset the instrument plays now
    };

    static constexpr int any = -1;

    /** A message's bytes, as an answer kept for telling its copy by. */
    using Bytes = std::vector<juce::uint8>;

    using BytesView = OwedBytesView;

    /** What was asked, or what an answer says it is. `any` in a question matches every bank or
        slot; an answer always names its own where the message carries them. */
    struct Question
    {
        Kind kind;
        int bank = any;
        int slot = any;
    };

    /** Whoever asks: a page or a transfer holds one for as long as it lives. Its end leaves its
        open entries orphaned. Outlives or is outlived by the ledger, either way. */
    class Asker
    {
    public:
        explicit Asker (OwedAnswers& ledger);
        ~Asker();

        /** Puts a question about what the instrument holds (a read): answered, withdrawn or past
            `timeoutMs`, it ends. `ifUnanswered` runs when its time-out ends it (what the instrument
            must be sent so it is not left waiting). Returns the entry's ticket. */
        int ask (Question question, double timeoutMs, std::function<void()> ifUnanswered = {});

        /** `ask` for the instrument's word on something it was just sent (a store, a write, a
            sample's step): such questions are met in the order they were put, a gone asker's too.
            For a write, `written` is the message written, for the neighbours (`writtenElsewhere`). */
        int awaitAcknowledgement (Question question, double timeoutMs, std::function<void()> ifUnanswered = {},
                                  Bytes written = {});

        /** Puts a question for a list that comes one name per slot, in slot order from
            `first.slot` to `lastSlot`: only the next slot's name meets it, each renews its wait of
            `waitMs`, and the last one ends it. */
        int askInOrder (Question first, int lastSlot, double waitMs, std::function<void()> ifUnanswered = {});

        /** Takes back every question still open (the asker cancelled, or starts over). */
        void withdrawAll();

        /** Gives each question still open `timeoutMs` from now: an answer that comes in many
            messages keeps its question open while they come. */
        void renew (double timeoutMs);

        /** True while a question of this kind from this asker is open. */
        bool awaits (Kind kind) const;

        int id() const { return askerId; }

        /** True while this asker puts its questions to `ledger` (false once that ledger is gone). */
        bool asks (const OwedAnswers& otherLedger) const { return ledger.get() == &otherLedger; }

    private:
        juce::WeakReference<OwedAnswers> ledger;
        const int askerId;

        JUCE_DECLARE_NON_COPYABLE (Asker)
    };

    enum class Owner
    {
        nobody,
        asker,
        orphan,
    };

    struct Match
    {
        Owner owner = Owner::nobody;
        int askerId = 0;
        int ticket = 0;
        /** The kind of the question met (none: `patch`). */
        Kind kind = Kind::patch;

        bool isUnasked() const { return owner == Owner::nobody; }
        bool belongsToAPage() const { return owner == Owner::asker; }
        /** True when the answer met an open question of this kind, live or orphaned. */
        bool met (Kind k) const { return owner != Owner::nobody && kind == k; }
    };

    /** With `timers`, each question ends at its wait even while the instrument stays silent and
        nothing calls: a wake-up at the earliest wait's end runs `expire`. Without, a question ends
        only when the ledger is next called. */
    explicit OwedAnswers (const QVT_Clock& clockToUse, QVT_Timer_Source* timers = nullptr);
    ~OwedAnswers();

    //==============================================================================
    // What was asked: the open questions, a live asker's before an orphan's, and what meets them.
    /** Whose questions a query looks at: this instance's, the other instances' on this
        instrument, or both. */
    enum class Where
    {
        here,
        elsewhere,
        anywhere,
    };

    /** One of the forms an answer may take, and whether meeting it ends the entry. */
    struct Reading
    {
        Question answer;
        bool endsTheAnswer = true;
    };

    /** Matches an answer against the oldest open question that any of its `readings` fits (a
        name report answers one fetched preset's name or one name of a list), a read's live
        asker's before an orphaned one's (a page that asks again what a gone one asked meets its
        answer first). A reading whose `endsTheAnswer` is false leaves the entry open (a bank's
        names come sixteen messages long; the last one ends it). Entries past their time-out are
        ended first. `message`, when given, is kept with the entry as part of its answer: a copy
        of it is told from the instrument's own report by its bytes. */
    Match take (const std::vector<Reading>& readings, BytesView message = {});

    /** `take` for an answer of one form. */
    Match take (Question answer, bool endsTheAnswer = true, BytesView message = {})
    {
        return take (std::vector<Reading> { { answer, endsTheAnswer } }, message);
    }

    /** True while any question of this kind is open, from a live asker or an orphaned one. */
    bool owes (Kind kind);

    /** True while anything at all is open. */
    bool owesAnything();

    /** True while a list asked in slot order (`askInOrder`) waits for `answer`'s slot next. */
    bool awaitsNextInOrder (Question answer);

    /** True when `message`, a name of `answer`'s slot, is byte for byte the first name a list asked
        here in slot order took, while that list awaits a later slot: the list's answer begun again,
        or its copy. Ends nothing. */
    bool repeatsAListsFirstName (Question answer, BytesView message) const;

    /** True when a question asked `where` is open that `answer` fits and that nothing has met
        yet: it still awaits the first message of its answer (a fetch, its name). Judged as of
        `message`, the one this ledger reads: another instance's question that this very message
        opened (that instance read it first) awaited it still, so both judge the message alike. */
    bool awaitsItsOpening (Question answer, Where where, BytesView message = {}) const;

    /** `owes` for another instance's ledger on this instrument: it has a question open within its
        wait that `answer` fits (a list of a bank: any of that bank's names). Asks nothing of either
        ledger to change. */
    bool owesElsewhere (Question answer) const;
    bool owesElsewhere (Kind kind) const { return owesElsewhere (Question { kind }); }
    /** `owesElsewhere` for a question about to be asked here rather than a message being read: every
        question open there counts, whenever it was asked. */
    bool awaitsElsewhereNow (Kind kind) const;

    /** True when a question asked `where` that `answer` fits is open, or ended so lately that its
        copy or late answer may still come. Asks nothing of any ledger to change. */
    bool asksOrAskedLately (Question answer, Where where) const;

    /** True while a question of `kind`, here or in another instance on this instrument, is open
        that was asked after the message numbered `number` came (`numberRead`): no answer of it
        opened before it was asked. Asks nothing of any ledger to change. */
    bool asksAfter (Kind kind, long number) const;

    /** How many answers that fit one of `forms` the instrument still owes ahead of a question
        `askerId` puts now, as it answers in the order it was asked: each question of those forms
        another asker here has open (a gone page's, a pick), and each one another instance on the
        instrument has open or left unanswered so lately that its late answer may still come.
        Asks nothing of any ledger to change. */
    int answersOwedAhead (const std::vector<Question>& forms, int askerId) const;

    /** True while the entry with this ticket is open (entries past their time-out are ended first). */
    bool isOpen (int ticket);

    /** How long the open entry with this ticket has left before its time-out; 0 for none. */
    double msLeft (int ticket) const;

    /** Ends the entries whose time-out has passed, running what each must send. */
    void expire();

    /** The instrument restarted: it answers nothing asked of it before, late or twice. Every open
        question ends unanswered now (running what each must send), and no record of an ended one
        is kept to take a copy or late answer by. */
    void instrumentRestarted();

    //==============================================================================
    // How long a late answer or a copy may still be taken: within its question's wait and as long
    // again, for every kind.
    /** Which ended questions an answer that met no open one may belong to. */
    enum class Ended
    {
        any,             ///< the first that fits, answered (its copy) or not (its late answer)
        unanswered,      ///< only one left unanswered, for an instrument whose own report reads as a copy
        unansweredFirst, ///< one left unanswered if any fits, else an answered one's copy
        listUnderWay,    ///< only a list in slot order whose copy or late rest has begun and awaits this slot next
    };

    /** How long a late answer or a copy is still a question's: true when `answer`, which met no
        open question, fits one of the `of` ended within twice its wait (its wait, and as long
        again, however soon it ended): answered already (the instrument answers twice) or left
        unanswered at its time-out, withdrawn or orphaned (it answers late). It is that question's
        copy or late answer, not the instrument's report of its own state: it changes nothing. Each
        ended question takes one such answer (`endsTheAnswer` false leaves it for the rest of it).

        A question answered with the bytes of its answer kept takes as its copy only those bytes
        again, in their order (a message may be left out): the instrument's own report of the slot
        just read (the musician picks it, or the slot was written meanwhile) differs from the answer
        and is the instrument's own. A report byte for byte the answer is taken as the copy: the
        librarian's list already holds that preset, and taking a copy for the current sound would
        show one the instrument may not play, while the musician's next pick sets a missed report
        right. A question ended unanswered kept no bytes; anything of its form is its late answer.
        Once that late answer ends, the question is answered by it: its copy (the instrument
        answers twice, late) is told by the late answer's bytes, within its wait from then.
        `message` empty: matched by form alone. */
    bool takeCopyOrLate (Question answer, bool endsTheAnswer = true, BytesView message = {}, Ended of = Ended::any);

    //==============================================================================
    // Whether another instance on this instrument asked.
    /** The ledgers of every instance on this ledger's instrument, this one among them. */
    using Neighbours = std::vector<juce::WeakReference<OwedAnswers>>;

    /** Set by the instrument's registry while this ledger's handle lives; null: alone. */
    void listenBeside (std::shared_ptr<const Neighbours> ledgers);

    /** The handle hands its state object the message numbered `number` next, the same number in
        every instance that reads it (`QVT_Message_Numbers`); none: a message no port handed out
        (fed straight to the handle), which no other instance reads. A question records the number
        of the last message any instance had read when it was asked, and the message read here
        answers it only if it came after (another instance may have read it first and asked in
        reaction). A list records the number of each message it took, so a neighbour tells its
        names by their numbers; a neighbour asked twice about one message answers alike. */
    void messageNumbered (long number);
    /** The number of the message read now; none before the first. */
    long numberRead() const { return readingNumber; }

    /** True when `answer`, which met no question of this ledger, is another instance's: it fits a
        question another ledger of the same instrument has open, or one it ended lately, answered
        with `message`'s bytes (it read the message first, or took it again as its copy) or
        unanswered within its echo wait (a late or split answer). A list's name is the very
        message that list took for its slot (`OwedListReads`). Both instances read every
        message, in either order. Such an answer is no report of the instrument's own state. */
    bool isAskedElsewhere (Question answer, BytesView message = {});
    /** True when another instance's list in slot order, open or ended lately, took the message
        read here now as its name of `answer`'s slot: the list's own name, read here after that
        instance read it (and perhaps the whole list). Never a name read ahead of that list. */
    bool isListsNameElsewhere (Question answer) const;
    /** True when `answer` is the name of the slot right after the last one a list in slot order
        (here or another instance's), open or ended lately, took before the message read here now:
        that list's rest, read here though this instance heard none of its names before (it opened
        meanwhile), or heard that rest once already (it came again, as its copy). */
    bool followsAListsNames (Question answer) const;
    /** `isListsNameElsewhere`, or the name another instance's open list in slot order awaits next,
        read here before there: the name that list takes as its own in that instance. */
    bool takesAsListsNameElsewhere (Question answer) const;

    /** The message another instance on this instrument wrote into the bank and slot `written`
        names, whose acknowledgement (which met no question here) is being read: the instrument
        holds it there now, though the message went out of that instance alone. Null when no
        neighbour awaits or just took that acknowledgement with what it wrote. */
    const Bytes* writtenElsewhere (Question written) const;

    //==============================================================================
    // The entries themselves, open or ended lately.
    using InOrder = OwedListOrder;

    /** A question, open (for the diagnostics of the tests: `openEntries`) or ended lately. An ended
        one is kept to tell its copy or late answer by until its wait has passed and as long again,
        however soon it ended (`deadlineMs` then says until when): the same record, never a second. */
    struct Entry
    {
        Question question;
        int askerId;
        int ticket;
        double deadlineMs;
        bool orphaned;
        std::function<void()> ifUnanswered;
        double timeoutMs = 0;
        /** The messages that met it so far, in order (those given to `take`); none for a list in
            slot order, whose order tells its copy. Ended unanswered: none, any message of its
            form is its late answer, whose messages are kept as they come. */
        std::vector<Bytes> answer;
        /** For a list in slot order; once ended, the slot its copy goes on with. */
        InOrder order;
        /** A late answer of its form came while it was open: it may have been this one's, so
            should this one end unanswered, no late answer is owed for it. */
        bool mayHaveBeenAnswered = false;
        /** For a list in slot order: the number of the message each of its slots came in, the
            name its first slot came with, and where each neighbour reading it ahead stands. */
        OwedListReads listReads;
        /** For a write's acknowledgement: the message written. */
        Bytes written;
        /** It awaits an acknowledgement of something sent, not a read (`awaitAcknowledgement`). */
        bool acknowledges = false;
        /** Once ended: whether it was answered, how many messages of `answer` were sent again
            so far, which of them each neighbour read, and whether its copy or late answer came
            (it takes no more, and is kept for a neighbour that reads the same messages after). */
        bool answered = false;
        size_t copied = 0;
        OwedAnswerReads answerReads;
        bool echoed = false;
        /** The number of the message that opened its answer, which a neighbour reads as its opening. */
        long openedWith = QVT_Message_Numbers::none;
        /** The number of the instrument's last message when it was asked, read by any instance:
            that message and every one before it came before the question and answer nothing of it. */
        long askedAfter = QVT_Message_Numbers::none;
    };
    const std::vector<Entry>& openEntries() const { return entries; }

private:
    int nextAskerId();
    int add (int askerId, Question question, double timeoutMs, std::function<void()> ifUnanswered, InOrder order = {},
             bool acknowledges = false, Bytes written = {});
    /** Whether meeting `answer` ends `entry`; a list in slot order moves on to its next slot instead. */
    bool ends (Entry& entry, const Question& answer, bool endsTheAnswer);
    void withdrawAllOf (int askerId);
    void orphanAllOf (int askerId);
    void renewAllOf (int askerId, double timeoutMs);
    bool awaits (int askerId, Kind kind) const;

    /** Keeps an ended entry until its wait has passed and as long again, however soon it ended (a
        withdrawn question's late answer comes as late as a timed-out one's); an `answered` one
        with the messages of its answer. It takes the entry: every caller drops it next. */
    void remember (Entry& entry, double endedAtMs, bool answered);
    /** Takes `message` as part of the late answer of `record`, which ended unanswered; the end of
        that answer makes it answered by the messages kept, so that its copy is told by them. */
    void answeredLate (Entry& record, bool endsTheAnswer, BytesView message);
    /** Keeps `message` as the next of `entry`'s answer, the first one with its number. */
    void keep (Entry& entry, BytesView message);
    /** Moves a list's copy on past `slot`, read with `message`: its last slot ends the copy. */
    void copiedUpTo (Entry& record, int slot, BytesView message);
    void forgetPastEchoes();
    /** Wakes the ledger when the earliest open question's wait ends (nothing to do without timers). */
    void wakeBy (double deadlineMs);
    void woken();
    void restIfNothingIsOwed();
    /** True when `says (entry, open)` holds for an entry `ledger` still keeps: an open one until
        its wait has passed and as long again (one past its wait is ended at the ledger's next
        call), an ended one until its copy or late answer may no longer come. */
    template <typename Ledger, typename Says>
    static bool anyKept (Ledger& ledger, Says&& says);
    /** True when `says` holds for another live ledger of the same instrument. */
    template <typename Says>
    bool anyNeighbour (Says&& says) const;
    /** True when `says` holds for a question asked `where` that is open within its wait. */
    template <typename Says>
    bool anyOpen (Where where, Says&& says) const;
    /** Whether `entry` was asked before the message `reader` reads now came, as far as both are
        numbered (a message read past the handle, or a question asked before the first message,
        is judged by the ledger's other rules alone). */
    static bool askedBefore (const Entry& entry, const OwedAnswers& reader);
    /** The number of the instrument's last message, read here or by a neighbour first. */
    long lastNumbered() const;
    /** The record of another instance's ledger that a message read here is found to belong to
        (none: null), and how: as a list's name, or as the message `index` of a kept answer that
        ledger took `taken` times; neither for an open question or a late answer of its form. */
    struct ReadElsewhere
    {
        Entry* record = nullptr;
        OwedListReads::Read name = OwedListReads::Read::no;
        bool ofTheAnswer = false;
        size_t index = 0;
        int taken = 0;
    };
    /** The judgement of `isAskedElsewhere`: whose record `answer`, read here now, belongs to. */
    ReadElsewhere askedElsewhere (Question answer, BytesView message) const;
    /** Notes that this ledger read the message as `read` found, so that the same bytes again are
        judged as the next message. */
    void noteRead (const ReadElsewhere& read, Question answer, BytesView message);
    /** Whether `message` is read here as one of the messages `record` was answered with (each
        copied since taken twice, its copy's next one still due unless it came; none kept: any
        message of its form, once), set in `found`. */
    bool readsAnswer (BytesView message, const Entry& record, ReadElsewhere& found) const;

    const QVT_Clock& clock;
    std::unique_ptr<QVT_Timer_Source::Timer> wake;
    double wakeAtMs = std::numeric_limits<double>::infinity();
    std::vector<Entry> entries;
    /** The questions ended lately, each until its copy or late answer may no longer come. */
    std::vector<Entry> ended;
    /** No later than the first of `ended` to be forgotten (a taken echo may have gone earlier). */
    double firstEchoEndsMs = std::numeric_limits<double>::infinity();
    int lastAskerId = 0;
    int lastTicket = 0;
    std::shared_ptr<const Neighbours> neighbours;
    long readingNumber = QVT_Message_Numbers::none;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OwedAnswers)
    JUCE_DECLARE_NON_COPYABLE (OwedAnswers)
};
