#pragma once

#include "instruments/decoding/QVT_Sequence_Dump_Assembler.h"
#include "instruments/state/PatchExchange.h"
#include "instruments/state/StateSysEx.h"

#include <algorithm>
#include <array>

/* The Zelka/Dravik family's rule: whose each report of the instrument is, the musician's pick or an
   answer to a question (here or another instance's), one small machine per report kind. What the
   state object then takes as current is its own. Message thread only, like the state object. */

/** Whose a sequence's part, an effect preset's dump, or a sequence's or effect preset's name is. */
enum class ZelkaDravikReport
{
    syncReply,    // the instrument's last reply when an editor syncs with it: no report at all
    answer,       // a page's answer, handed over (marked as an answer)
    closedAnswer, // the answer of a page that has gone, dropped
    copyOrLate,   // a copy or late answer of a question that ended
    elsewhere,    // another instance's answer
    own,          // the instrument's own report: what the musician picks
};

/** What a Zelka/Dravik patch dump or name read in the exchange is. */
struct ZelkaDravikPatchRead
{
    enum What
    {
        other,
        ownDump,
        currentName,
        heldDump,      // a dump after a dump, or the first slot's late answer, until the next dump or name tells
        firstSlotDump, // one of the first slot's form while a patch is asked here or elsewhere, until its name
        placedDump,    // one that names its place, until its name
        elsewhereDump, // another instance's answer here
        loneName,      // taken as current, with no dump before it
        otherName,     // a page's or a closed page's answer, or one asked elsewhere
        strayName,     // a list's copy, late or wrong name
        listName,      // the rest of a list that came past its wait
    };
};

/** Whose a Zelka or Dravik patch dump or patch name is. The instrument reports the patch it plays
    as its dump, which names no place (its place bytes are zero, as an answer's for bank 0 slot 0
    are), and then its name; it answers a fetch with the name and then the dump, or with the dump
    alone. The ledger tells most answers by what was asked; where it cannot, the order of the
    patch's own messages does (`PatchExchange`):
    - Any name after a dump that names no place is the current patch's, even while a page awaits
      that bank's names or just did.
    - A dump a question asked here meets is that answer, though no name came before it; the
      ledger's echo rule tells a copy or late answer by its bytes. Behind a name of its place read
      as an answer, a copy or late one of that place, or one that names a place, is that answer's
      too. The first slot's copy or late answer reads as the instrument's own dump: it is held
      (`holdsDump`) and a name after it shows it that. So is the first slot's dump behind any name
      of it read as an answer (another program's fetch: name, then dump).
    - A dump of the first slot's form while a patch is asked here or by another instance on this
      instrument may be the answer of another slot that falls on the first slot: it is held until
      its name (`holdsDumpUntilItsName`), which shows it the musician's pick; none within
      `ownNameWithinMs`, another dump, or the next name of a list asked here or elsewhere shows it the first
      slot's answer (`releaseDumpWithoutItsName`), and a name of its place taken as current
      right before it that answer's too. So a fetch of the first slot answered, and
      another program's fetch of it right after, read as the fetch's name, the musician's pick and
      the fetch's dump: the pick is not lost. With nothing asked, the two read as two fetches.
    - A dump that names a place has an answer's form, whatever is owed: it is held until its name,
      which shows it the musician's pick; another name or dump, or none within `ownNameWithinMs`,
      shows it an answer put elsewhere (or one for another slot than was asked), which changes
      nothing.
    - Two dumps in a row are answers (another instance's export): the first, taken as current, is
      taken back (`onDumpForElsewhere`), and the next is held until the next dump or name: a name
      after it that no list here or elsewhere awaits, and that continues no list's rest, shows it
      the instrument's own (`onHeldDumpIsOwn`), anything else an answer. So is the first slot's
      dump right behind the first slot's name taken with a dump held: it may be the late dump of
      a fetch whose name came before that report.
    - A dump another instance on this instrument asked for is that instance's, and a name taken as
      current just before it goes back with it; a name of its place right after such a dump is
      that instance's too (a name of another place opens another report or answer),
      unless a page here asked for it. A first slot's dump asked elsewhere is held: a name after it
      shows it the musician's pick, unless a list here or elsewhere awaits that name.
    - A name taken as current and the dump after it that names its place are an answer put
      elsewhere: the name and the dump before it are taken back (with none heard before them,
      both stay: nothing else is known the instrument played), and so is a lone name before a
      copy or late answer of its place (another program's fetch of a slot just fetched). A patch
      question asked here or elsewhere after the name came is what that dump answers (for
      another slot): the name and the dump before it stay. A lone name taken back with none
      heard before it leaves no patch's name known: another program's fetch (name, then dump)
      tells nothing of what the instrument plays.
    - A name of another instance's list while no list of its bank is open there is that list's
      copy or late rest, as it is in that instance: a dump behind it is read alike in both.
    - A lone name byte for byte the first one an open list here took, while that list awaits a
      later slot, is that list's answer come again from its first slot (another program's fetch of
      that slot gave the list its first name earlier): it is no report of the current patch. */
class ZelkaDravikPatchReports final : public PatchExchange<PatchStep<ZelkaDravikPatchRead::What>>
{
public:
    explicit ZelkaDravikPatchReports (AnswerGate& gateToUse)
        : PatchExchange (gateToUse)
    {
    }

    /** A page's answer runs `handOver` (marked as an answer); a closed page's or a stray dump is
        dropped. Returns true when the dump reports the patch the instrument plays. */
    template <typename HandOver>
    bool isCurrentPatchDump (int bank, int slot, int messageType, HandOver&& handOver)
    {
        step();
        // The instrument's own dump reads as the first slot's answer, and an answer for another
        // slot than a page asked may be the first slot's: a name after it shows it the musician's
        // pick, so while a patch is asked here or by another instance it waits for its name.
        if (bank == 0 && slot == 0 &&
            (gate.ledger().owes (OwedAnswers::Kind::patch) || gate.ledger().owesElsewhere (OwedAnswers::Kind::patch)))
        {
            now = { What::firstSlotDump, bank, slot };
            return false;
        }
        if (gate.settled ({ OwedAnswers::Kind::patch, bank, slot }, true, messageType,
                          std::forward<HandOver> (handOver)))
            return false;
        return tookOwnDump (bank, slot, messageType);
    }

    /** True right after a dump held until its name shows it the instrument's own (`holdsDump`
        too): one of the first slot's form while a patch is asked here or elsewhere, or one that
        names a place.
        Unless its name follows, the caller hands it to `releaseDumpWithoutItsName` once
        `ownNameWithinMs` passed, and the first slot's before the next dump too (the next dump reads
        one that names a place as an answer itself). */
    bool holdsDumpUntilItsName() const { return holdsFirstSlotDump() || now.what == What::placedDump; }
    bool holdsFirstSlotDump() const { return now.what == What::firstSlotDump; }
    /** True when the name of `bank` and `slot` about to be read right after the first slot's dump
        held until its name is the next one a list asked here or by another instance on this
        instrument takes (`OwedAnswers::takesAsListsNameElsewhere`: a list that ended unanswered
        took nothing, and its asker reads the name as the dump's): the dump came without a name of
        its own, and the caller hands it to `releaseDumpWithoutItsName` before the name is read. */
    bool endsTheFirstSlotDumpUnnamed (int bank, int slot)
    {
        const OwedAnswers::Question name { OwedAnswers::Kind::patchNames, bank, slot };
        return holdsFirstSlotDump() &&
               (gate.ledger().awaitsNextInOrder (name) || gate.ledger().takesAsListsNameElsewhere (name));
    }
    /** How soon the instrument's own dump is followed by its name (and what it reports between). */
    static constexpr int ownNameWithinMs = 150;

    /** The dump held until its name got none after it is an answer: the first slot's for a page
        that asked for it (`handOver` running), else one for another slot or put elsewhere. */
    template <typename HandOver>
    void releaseDumpWithoutItsName (int messageType, HandOver&& handOver)
    {
        const auto held = std::exchange (now, {});
        // Right behind a name of its place taken as current: that name was this answer's too.
        if (held.what == What::firstSlotDump && justBefore.is (What::loneName, held.bank, held.slot))
            followsAnAnswersName (held.bank, held.slot, false);
        if (held.what == What::firstSlotDump &&
            gate.settled ({ OwedAnswers::Kind::patch, 0, 0 }, true, messageType, std::forward<HandOver> (handOver)))
            return;
        if (held.what == What::firstSlotDump || held.what == What::placedDump)
            logAnswerWithoutName (held.bank, held.slot);
    }

    /** A fetched patch's name or one of a list a page asked for runs `handOver` (marked as an
        answer); a closed page's or a stray name is dropped. Returns true when the name, whose
        message is `bytes`, is the current patch's. `lastOfList` ends a list question. */
    template <typename HandOver>
    bool isCurrentPatchName (int bank, int slot, bool lastOfList, int messageType, const juce::uint8* bytes, int size,
                             HandOver&& handOver)
    {
        step();
        nameNumber = gate.ledger().numberRead();
        if (justBefore.what == What::firstSlotDump)
        {
            // Its name: the held dump was the instrument's own report, and the first slot is still owed.
            heldDumpIsOwn();
        }
        else if (justBefore.what == What::placedDump)
        {
            // A dump that names its place goes with a name of that place only: a name of another
            // place after it shows it an answer (a wrong one, or one put elsewhere), and that name
            // goes on as it would have without it.
            if (justBefore.bank == bank && justBefore.slot == slot)
                heldDumpIsOwn();
            else
            {
                logAnswerWithoutName (justBefore.bank, justBefore.slot);
                justBefore = {};
            }
        }
        else if (justBefore.what == What::heldDump)
        {
            // A name of a list a page here awaits: the held dump was an answer. (Any name else
            // after it is the instrument's own report, the musician's pick.)
            if (gate.settled (gate.ownerOf ({ OwedAnswers::Kind::patchNames, bank, slot }, lastOfList, messageType),
                              handOver))
            {
                now = { What::otherName, bank, slot };
                listRun.listed ({ OwedAnswers::Kind::patchNames, bank, slot });
                return false;
            }
            // So is one another instance's list takes there, or the rest of a list come past its
            // wait: the name goes on as that list's.
            if (!gate.ledger().takesAsListsNameElsewhere ({ OwedAnswers::Kind::patchNames, bank, slot }) &&
                !continuesAList (bank, slot))
                heldDumpIsOwn();
        }

        now = { justBefore.what == What::ownDump
                    ? What::currentName
                    : readName (nameReadings (bank, slot, lastOfList), bank, slot, messageType, handOver),
                bank, slot };
        // A list's first name again while it awaits a later slot is that answer begun again (another
        // program fetched the slot) or its copy: the instrument reports its own patch dump first.
        if (isAListsCopyOrLateElsewhere() ||
            (now.what == What::loneName &&
             gate.ledger().repeatsAListsFirstName ({ OwedAnswers::Kind::patchNames, bank, slot },
                                                   { bytes, (size_t) size })))
            now.what = What::strayName;
        noteWhereAListStands();
        // A dump another instance here asked for may bring its name after it too, unless a page here
        // asked for that; a name of another place is no part of that answer.
        if (now.what == What::loneName && justBefore.is (What::elsewhereDump, bank, slot))
            now.what = What::otherName;
        return takesAsCurrent (bytes, size);
    }

    /** Runs when the dump taken as the current patch proves no report of the instrument's own: the
        state object takes again the one current before it. */
    std::function<void()> onDumpForElsewhere;

    /** True right after a dump that was held: the caller keeps it for `onHeldDumpIsOwn`, and the
        last kept is the one it runs for. */
    bool holdsDump() const { return now.what == What::heldDump || holdsDumpUntilItsName(); }

private:
    /** True when the name read `now` met another instance's list while no list of its bank is open
        there: its copy or late rest, a stray name as in the instance that asked, where a first
        slot's dump behind it is no more held for its name than here. */
    bool isAListsCopyOrLateElsewhere() const
    {
        return isAListsName() && !gate.lastMatch().belongsToAPage() &&
               !gate.ledger().owesElsewhere ({ OwedAnswers::Kind::patchNames, now.bank, now.slot });
    }
    bool tookOwnDump (int bank, int slot, int messageType);
    /** True when the dump of `bank` and `slot` read now, right behind the name of its place taken
        with the instrument's own dump, makes that name the opening of an answer put elsewhere: no
        patch question was asked since the name came, which the dump would answer instead. */
    bool opensAnAnswerWithTheNameTaken (int bank, int slot);

    /** The number of the message the last name read came in (`OwedAnswers::numberRead`). */
    long nameNumber = QVT_Message_Numbers::none;
    /** A dump held until its name got none: an answer, for another slot or to a question put elsewhere. */
    static void logAnswerWithoutName (int bank, int slot);
};

/** Whose a Zelka or Dravik sequence part, effect preset dump, or sequence or effect preset name is:
    one of a slot no question names is the musician's pick, whatever is awaited meanwhile.
    A sequence comes in 22 parts (type 0x10, byte 7 its slot). A page's answer stays owed until its
    last part; the last part of a copy or late answer ends the record of the question it answered
    late (a copy's ended with the last part it copied). Answers are assembled apart from the
    instrument's own sequence (`currentSequence`), only to know their last part: a part of one
    report between another's parts breaks neither. The instrument's last reply when an editor syncs
    with it has a part's type and size: it is no sequence.
    A name of a list a page asked for, its copy, another instance's list, or the rest of a list come
    past its wait (the next slot of its kind within `lateWithinMs`) is the list's; any other is the
    musician's pick, even one slot past a name no list asked for (the musician stepping on). */
class ZelkaDravikPresetReports
{
public:
    using Result = QVT_Sequence_Dump_Assembler::Result;

    ZelkaDravikPresetReports (AnswerGate& gateToUse, const QVT_Clock& clock, double lateWithinMs);

    /** Reads one type-0x10 message: a page's answer runs `handOver` (marked as an answer); for the
        instrument's own report, `lastOwnResult` says what it completed in `currentSequence`. */
    template <typename HandOver>
    ZelkaDravikReport readSequencePart (const StateSysEx::Message& part, HandOver&& handOver)
    {
        return settled (whoseSequencePart (part), handOver);
    }

    /** The instrument's own sequence, as its parts came. */
    const QVT_Sequence_Dump_Assembler& currentSequence() const { return own; }
    /** What the last part of the instrument's own report did to `currentSequence`. */
    Result lastOwnResult() const { return ownResult; }

    /** Reads an effect preset dump of `slot`: a page's answer runs `handOver` (marked as an answer). */
    template <typename HandOver>
    ZelkaDravikReport readFxPresetDump (int slot, int messageType, HandOver&& handOver)
    {
        const OwedAnswers::Question preset { OwedAnswers::Kind::fxPreset, OwedAnswers::any, slot };
        const auto whose = gate.ownerOf (preset, true, messageType);
        if (whose == OwedAnswers::Owner::orphan)
            return ZelkaDravikReport::closedAnswer;
        if (whose == OwedAnswers::Owner::nobody && gate.isAskedElsewhere (preset, messageType))
            return ZelkaDravikReport::elsewhere;
        if (whose == OwedAnswers::Owner::nobody && gate.isCopyOrLate (preset, messageType))
            return ZelkaDravikReport::copyOrLate;
        return gate.settled (whose, handOver) ? ZelkaDravikReport::answer : ZelkaDravikReport::own;
    }

    /** Reads a sequence's or effect preset's name (`name` its kind and slot; `lastOfList` ends a
        list question): a page's answer runs `handOver`, the rest of a list come past its wait
        `passOn` (both marked as an answer). */
    template <typename HandOver, typename PassOn>
    ZelkaDravikReport readListName (OwedAnswers::Question name, bool lastOfList, int messageType, HandOver&& handOver,
                                    PassOn&& passOn)
    {
        auto& run = runs[name.kind == OwedAnswers::Kind::fxPresetNames];
        // The list's copy comes in the list's order too; a name out of it is the instrument's own.
        auto report = settled (ledgerSays (name, lastOfList, messageType), handOver);
        if (report == ZelkaDravikReport::own && run.continues (name))
        {
            const auto marked = gate.markAnswer();
            passOn();
            report = ZelkaDravikReport::answer;
        }
        if (report != ZelkaDravikReport::own)
            run.listed (name);
        return report;
    }

private:
    /** What the ledger knows of a message of `question` (`ends` false leaves an open or ended
        question's record for the rest of its answer). */
    ZelkaDravikReport ledgerSays (OwedAnswers::Question question, bool ends, int messageType);
    /** A page's answer, or a closed page's, the ledger just told is settled (`AnswerGate::settled`). */
    template <typename HandOver>
    ZelkaDravikReport settled (ZelkaDravikReport report, HandOver& handOver)
    {
        if (report == ZelkaDravikReport::answer || report == ZelkaDravikReport::closedAnswer)
            gate.settled (gate.lastMatch().owner, handOver);
        return report;
    }
    /** Tells which report the part is, and moves that report on by it. */
    ZelkaDravikReport whoseSequencePart (const StateSysEx::Message& part);

    AnswerGate& gate;
    /** A page's sequence or a copy or late answer, assembled apart only to know its last part. */
    QVT_Sequence_Dump_Assembler answered;
    QVT_Sequence_Dump_Assembler own;
    Result ownResult = Result::rejected;
    /** Where the lists of sequence names and of effect preset names stood (in that order). */
    std::array<ListNameRun, 2> runs;
};
