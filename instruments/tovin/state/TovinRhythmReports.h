#pragma once

#include "core/handle/OwedAnswers.h"
#include "library/device/RhythmSampleMessages.h"
#include "library/device/UploadFinisher.h"

#include <memory>
#include <optional>

/** Whose each report of the rhythm machine is: the instrument's own (what the musician did on it),
    a page's answer, the bank read's, or a gone asker's (which changes nothing). It keeps the ledger
    of what the instrument still owes, and each report kind follows its own small rule:
    - A kit or pattern that the running bank read asked for (by its number) is the read's; one an
      ended read asked for is nobody's while another read runs, and else the instrument plays it
      (that read selected it, or the musician picked it: the wire cannot tell). Any other is the
      instrument's report of the slot the musician picked, and the name of that slot is due after it.
      The instrument answers selections in the order they came: of the item the read awaits, the
      answers owed to earlier askers (a page's pick here or in another instance, a gone read's
      question, another instance's read) come first and are nobody's, as their values may be older
      than the read's question (the slot was stored meanwhile), though a pick's answer among them,
      here or in another instance, is what the instrument plays then, as its own report would be.
      A page's pick is answered by the item it selected.
    - A pattern's all-lanes block belongs to whoever the pattern right before it was for (another
      animation message between breaks the pair); one with no pattern before it answers the
      pattern the running bank read awaits (a pattern the instrument sends as its lanes alone).
    - A "stored" reply names its slot: it answers a page's store of that slot alone. A gone page's
      is nobody's; any other is the instrument's (the musician stored on it, a store no page
      awaits, or one whose wait has ended). Either way the stored slot's name is due after it.
    - A name due after a report of its kind (the instrument's own kit, or its pattern and lanes;
      a "stored" reply) is that report's if it names that slot, whatever other messages
      come between, up to the next item of its kind or the names a bank read asks for. An answer to
      a selection brings no name: its slot's next name, should it come, is the instrument's report
      of that slot again.
    - A list asked for in slot order (a librarian's, or a bank read's names) owns only its next
      slot while it is open; a gone page's changes nothing. Another instance's list on the same
      instrument names its slots here too, as a list: it moves no selection. Once it ended, its
      first slot is its own only as the very name it took that this instance has yet to read
      (that instance read the whole list first), or where its copy may begin. A name this
      instance's own list takes is read here as any other list's that took it too.
    - A whole list's copy (the instrument answers twice, or answers two instances' requests)
      begins at its first slot right after the list's last name and goes on in slot order, each
      name within a list's wait of the one before; another instance's list's copy too.
    - Any other name is the instrument's report of the slot the musician picked: a list that ended
      before its last slot takes no more names.
    - A sample upload's go-ahead, "stored" and error carry no slot: each meets the one question of
      its kind that is open, by order (the instrument takes one upload at a time); an error answers
      whichever is open. The go-ahead leaves its question open while the data goes out, for a
      refusal on the way; an answer no question meets is nobody's. A delete's reply meets the
      question that named its slot (or every slot).

    Message thread only; owned by the state object, which outlives every page. */
class TovinRhythmReports
{
public:
    /** The two item kinds, as the instrument numbers them in a store and a bank read. */
    enum class Item
    {
        pattern,
        kit,
    };
    static constexpr int lastKit = 7;
    static constexpr int lastPattern = 15;
    static constexpr int lastSlotOf (Item item) { return item == Item::kit ? lastKit : lastPattern; }
    /** How long a bank read waits for each item, and a list for its next name. */
    static constexpr int answerWaitMs = 2000;

    enum class Whose
    {
        instrument, // its own report of what it plays
        list,       // a name of a librarian's list, here or in another instance
        store,      // a page's store: the "stored" reply it awaits, or the name after it
        bankRead,
        nobodyNow, // a gone asker's
    };

    /** Whose a sample upload's reply is. */
    enum class SampleReplyFor
    {
        page,             // the page's question met it
        handedOverUpload, // the upload a gone page left with the state object
        nobody,           // a gone page's, or one nothing asked for
    };

    explicit TovinRhythmReports (const QVT_Clock& clockToUse);

    OwedAnswers& ledger() { return owed; }

    /** A bank read of `item`s begins: what meets the questions `bankReadAsksFor` puts is its. */
    void bankReadBegins (Item item);
    /** The read asks for its item `slot`, or, past the last, for the names. */
    void bankReadAsksFor (int slot);
    /** A page selects item `slot` (the caller sends its selection): the instrument answers with
        it, within a read's wait and ahead of a bank read's question of it put after. */
    void pickAsked (Item item, int slot) { picks.ask (pickOf (item, slot), answerWaitMs); }
    /** The read is over: what it still awaits is nobody's now. */
    void bankReadEnds();
    bool readsBank() const { return bankRead != nullptr; }

    /** A kit or pattern of number `slot`. */
    Whose itemOf (Item item, int slot);
    /** An animation message (`allLanes` for the all-lanes block); `readSlot` is the slot the bank
        read stands at. */
    Whose lanesOf (bool allLanes, int readSlot);
    /** A "stored" reply of `slot`. */
    Whose storedOf (Item item, int slot);
    /** A name of `slot`, whose message is `bytes`: `list` for a librarian's list, `store` for a
        page's store. */
    Whose nameOf (Item item, int slot, OwedAnswers::BytesView bytes);

    /** What a page asks when it stores its item in the instrument's `slot`: only the "stored"
        reply that names that slot answers it. */
    static OwedAnswers::Question storeOf (Item item, int slot)
    {
        return { OwedAnswers::Kind::written, item == Item::kit ? 1 : 0, slot };
    }

    /** A sample upload's go-ahead, "stored" or error; `handedOver` is the upload a gone page left
        with the state object, or null. */
    SampleReplyFor sampleReplyOf (RhythmSample::Reply::Kind reply, const UploadFinisher* handedOver);
    /** A delete's reply of `slot` (or every slot): `nobodyNow` for a gone page's. */
    Whose deletedOf (int slot);

private:
    /** The name due after a report of its kind, until the next name of that kind. */
    struct DueName
    {
        int slot;
        Whose owner;
    };
    /** Where a whole list's copy would go on: its next slot, and when the name before came. */
    struct ListCopy
    {
        static constexpr int none = -1;
        /** A copy begins as the instrument sends a whole list: right behind its last name. */
        static constexpr double beginsWithinMs = 250;
        int next = none;
        double heardAtMs = 0;
    };
    /** The reports of one item kind (kits or patterns), each a small state machine of its own:
        `due`, opened by an own item or an answered store and closed by the next name of the kind
        (or the next item, or a bank read's names); `copy`, opened by a list's last name and moved
        on by each name of the copy in slot order, closed by any other name. */
    struct Names
    {
        OwedAnswers::Kind item, list;
        std::optional<DueName> due;
        ListCopy copy;
    };

    Names& namesOf (Item item) { return item == Item::kit ? kitNames : patternNames; }
    static OwedAnswers::Question pickOf (Item item, int slot)
    {
        return { OwedAnswers::Kind::pick, item == Item::kit ? 1 : 0, slot };
    }
    bool isBankReads (const OwedAnswers::Match& match) const;
    /** When item `slot` is an answer owed to an earlier asker ahead of the read's own question of
        it (one fewer is then owed), whose it is: unasked for a pick's (the instrument's), an
        orphan's for any other (nobody's while the read runs). */
    std::optional<OwedAnswers::Match> answerOwedBeforeTheReads (Item item, int slot);
    /** Whether `name` (of `bytes`) is a name of another instance's list on the instrument, or of
        its copy: `copyMayGoOn` says whether a copy may go on with it here. */
    bool isAnotherInstancesList (const Names& names, OwedAnswers::Question name, OwedAnswers::BytesView bytes,
                                 bool copyMayGoOn);
    /** An item's or its lanes' `match`: the bank read's, a gone asker's, or else the instrument's. */
    Whose itemsOwner (const OwedAnswers::Match& match) const;

    const QVT_Clock& clock;
    OwedAnswers owed;
    std::unique_ptr<OwedAnswers::Asker> bankRead;
    Item readItem = Item::pattern;
    /** The item the read awaits, and how many answers of it are owed to earlier askers first. */
    int readAwaits = -1;
    int answersAhead = 0;
    /** The pages' picks. */
    OwedAnswers::Asker picks { owed };
    Names kitNames { OwedAnswers::Kind::patch, OwedAnswers::Kind::patchNames, {}, {} };
    Names patternNames { OwedAnswers::Kind::sequence, OwedAnswers::Kind::sequenceNames, {}, {} };
    /** Whose the pattern just in was, until the next animation message (its all-lanes block). */
    std::optional<OwedAnswers::Match> lastPatternMatch;
};
