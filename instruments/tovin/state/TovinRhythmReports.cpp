#include "instruments/tovin/state/TovinRhythmReports.h"

TovinRhythmReports::TovinRhythmReports (const QVT_Clock& clockToUse)
    : clock (clockToUse)
    , owed (clockToUse)
{
}

void TovinRhythmReports::bankReadBegins (Item item)
{
    readItem = item;
    bankRead = std::make_unique<OwedAnswers::Asker> (owed);
}

void TovinRhythmReports::bankReadAsksFor (int slot)
{
    auto& names = namesOf (readItem);
    const int last = lastSlotOf (readItem);
    if (slot <= last)
    {
        const OwedAnswers::Question asked { names.item, OwedAnswers::any, slot };
        readAwaits = slot;
        answersAhead = owed.answersOwedAhead ({ asked, pickOf (readItem, slot) }, bankRead->id());
        bankRead->ask (asked, answerWaitMs);
        return;
    }
    // An item's own name came before the names asked for now, if it brought one.
    readAwaits = -1;
    names.due.reset();
    bankRead->askInOrder ({ names.list, OwedAnswers::any, 0 }, last, answerWaitMs);
}

void TovinRhythmReports::bankReadEnds()
{
    bankRead.reset();
    readAwaits = -1;
}

std::optional<OwedAnswers::Match> TovinRhythmReports::answerOwedBeforeTheReads (Item item, int slot)
{
    if (bankRead == nullptr || item != readItem || slot != readAwaits || answersAhead == 0)
        return std::nullopt;
    // Should the answer ahead have been lost, the read's own is passed over too and the read
    // stalls: a slot is never filled from an answer that may be older than the read's question.
    --answersAhead;
    const auto pick = pickOf (item, slot);
    const auto match = owed.take (pick);
    // A pick's answer, here or in another instance, is what the instrument plays from now on: a
    // stalled read puts back no selection over it. Any other (a gone read's, another instance's
    // read's) is nobody's. Another instance may have read the answer first and ended its pick.
    if (match.belongsToAPage() || owed.asksOrAskedLately (pick, OwedAnswers::Where::elsewhere))
        return OwedAnswers::Match {};
    return OwedAnswers::Match { OwedAnswers::Owner::orphan };
}

bool TovinRhythmReports::isBankReads (const OwedAnswers::Match& match) const
{
    return match.belongsToAPage() && bankRead != nullptr && match.askerId == bankRead->id();
}

TovinRhythmReports::Whose TovinRhythmReports::itemsOwner (const OwedAnswers::Match& match) const
{
    // One a read that has ended asked for is what the instrument plays now (the read selected it,
    // or the musician picked it) unless another read runs, whose end puts the selection back.
    if (match.owner == OwedAnswers::Owner::orphan)
        return bankRead == nullptr ? Whose::instrument : Whose::nobodyNow;
    return isBankReads (match) ? Whose::bankRead : Whose::instrument;
}

TovinRhythmReports::Whose TovinRhythmReports::itemOf (Item item, int slot)
{
    auto& names = namesOf (item);
    names.due.reset(); // the next item comes after the name of the one before, if it brings one
    const auto ahead = answerOwedBeforeTheReads (item, slot);
    const auto match = ahead.has_value() ? *ahead : owed.take ({ names.item, OwedAnswers::any, slot });
    if (!ahead.has_value() && match.isUnasked())
        owed.take (pickOf (item, slot));
    if (item == Item::pattern)
        lastPatternMatch = match;
    const auto whose = itemsOwner (match);
    if (whose == Whose::instrument)
        names.due = DueName { slot, Whose::instrument };
    return whose;
}

TovinRhythmReports::Whose TovinRhythmReports::lanesOf (bool allLanes, int readSlot)
{
    const auto pattern = std::exchange (lastPatternMatch, std::nullopt);
    if (!allLanes)
        return Whose::instrument;
    if (pattern.has_value())
        return itemsOwner (*pattern);
    if (bankRead == nullptr)
        return Whose::instrument;
    return itemsOwner (owed.take ({ OwedAnswers::Kind::sequence, OwedAnswers::any, readSlot }));
}

TovinRhythmReports::Whose TovinRhythmReports::storedOf (Item item, int slot)
{
    const auto match = owed.take (storeOf (item, slot));
    if (match.owner == OwedAnswers::Owner::orphan)
        return Whose::nobodyNow;
    // Whoever stored, the stored slot's name follows: it is no list's, nor a list's copy.
    const auto whose = match.belongsToAPage() ? Whose::store : Whose::instrument;
    namesOf (item).due = DueName { slot, whose };
    return whose;
}

TovinRhythmReports::Whose TovinRhythmReports::nameOf (Item item, int slot, OwedAnswers::BytesView bytes)
{
    auto& names = namesOf (item);
    auto& copy = names.copy;
    const int lastSlot = lastSlotOf (item);
    const auto due = std::exchange (names.due, std::nullopt);
    if (due.has_value() && due->slot == slot)
    {
        copy.next = ListCopy::none;
        return due->owner;
    }

    const auto now = clock.nowMs();
    const auto goesOn = [&] (Whose who)
    {
        // After a list's last name its copy may follow.
        copy = { slot == lastSlot ? 0 : ListCopy::none, now };
        return who;
    };
    const OwedAnswers::Question name { names.list, OwedAnswers::any, slot };
    const auto match = owed.take (name, slot == lastSlot);
    if (match.owner == OwedAnswers::Owner::orphan)
        return goesOn (Whose::nobodyNow);
    if (isBankReads (match))
        return goesOn (Whose::bankRead);
    const auto copies =
        slot == copy.next && now - copy.heardAtMs <= (slot == 0 ? ListCopy::beginsWithinMs : answerWaitMs);
    if (match.belongsToAPage())
        return goesOn (Whose::list);
    if (isAnotherInstancesList (names, name, bytes, copies))
        return goesOn (Whose::list);

    if (!copies)
    {
        copy.next = ListCopy::none;
        return Whose::instrument;
    }
    copy = { slot == lastSlot ? ListCopy::none : slot + 1, now };
    return Whose::list;
}

bool TovinRhythmReports::isAnotherInstancesList (const Names& names, OwedAnswers::Question name,
                                                 OwedAnswers::BytesView bytes, bool copyMayGoOn)
{
    // A name another instance's list took that this instance has yet to read is that list's,
    // before any list's copy read ahead here: two lists there may both have taken that slot.
    if (owed.isListsNameElsewhere (name))
        return true;
    // A list's first name again is its copy only right behind its last name, as here; while
    // another instance's list is open it is that list's first. Once that list ended, only the
    // first name it took, not yet read here, is its own (that instance read it all first).
    if (name.slot == 0 && !copyMayGoOn && !owed.owesElsewhere (names.list))
        return false;
    return owed.isAskedElsewhere (name, bytes);
}

TovinRhythmReports::SampleReplyFor TovinRhythmReports::sampleReplyOf (RhythmSample::Reply::Kind reply,
                                                                      const UploadFinisher* handedOver)
{
    using Reply = RhythmSample::Reply;
    using Kind = OwedAnswers::Kind;
    const auto error = reply == Reply::Kind::error;
    const auto asked = reply == Reply::Kind::ready || (error && owed.owes (Kind::sampleReady)) ? Kind::sampleReady
                                                                                               : Kind::sampleStored;
    // The go-ahead leaves its start's question open while the data goes out: a refusal on the way
    // meets it. The upload takes it back once its data is through.
    const auto match = owed.take ({ asked }, reply != Reply::Kind::ready);
    if (handedOver != nullptr && handedOver->owns (match))
        return SampleReplyFor::handedOverUpload;
    if (match.belongsToAPage())
        return SampleReplyFor::page;
    if (match.isUnasked())
        juce::Logger::writeToLog ("[TovinRhythm] a sample answer that nothing asked for");
    return SampleReplyFor::nobody;
}

TovinRhythmReports::Whose TovinRhythmReports::deletedOf (int slot)
{
    const auto match = owed.take ({ OwedAnswers::Kind::sampleDeleted, OwedAnswers::any, slot });
    return match.owner == OwedAnswers::Owner::orphan ? Whose::nobodyNow : Whose::instrument;
}
