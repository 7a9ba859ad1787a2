#include "instruments/tovin/synth1/TovinSynthPresetReports.h"

#include <algorithm>

TovinSynthPresetReports::DumpIs TovinSynthPresetReports::readDump (int preset, int messageType)
{
    const OwedAnswers::Question patch { OwedAnswers::Kind::patch, OwedAnswers::any, preset };
    if (isOwedBeforeTheFetchs (preset))
    {
        lastDump = { Exchange::earlierAskersDump, preset };
        return DumpIs::anEarlierAskers;
    }
    if (isFetchs (gate.matchOf ({ { patch } }, messageType)))
    {
        lastDump = { Exchange::fetchedDump, preset, fetch.asker->id() };
        return DumpIs::theFetchs;
    }
    // One past its wait: not the sound the instrument plays for this editor. A gone fetch's answer
    // is: the instrument plays each preset it is asked for, and answers the program changes sent
    // after it after it. So is another preset's while the fetch waits: the musician picked it.
    // A pick of the preset still owed, here or in another instance, takes it first: were it the
    // late answer, the pick's own comes after it, and the instrument plays that preset either way.
    if (gate.lastMatch().isUnasked() && !tookPick (preset))
    {
        if (gate.isCopyOrLate (patch, messageType, true, OwedAnswers::Ended::unanswered))
            return DumpIs::late;
        gate.ledger().takeCopyOrLate ({ OwedAnswers::Kind::pick, OwedAnswers::any, preset }, true, {},
                                      OwedAnswers::Ended::unanswered);
    }
    lastDump = { Exchange::ownDump, preset };
    return DumpIs::current;
}

TovinSynthPresetReports::NameIs TovinSynthPresetReports::readName (int preset, int messageType)
{
    // A list's first name cannot be told from the name of a preset 0 just picked: while a list
    // waits for its first slot, it takes it.
    const auto opensAnAwaitedList =
        preset == 0 && gate.ledger().awaitsNextInOrder ({ OwedAnswers::Kind::patchNames, OwedAnswers::any, 0 });
    if (dumpBefore.preset != preset || (dumpBefore.state == Exchange::ownDump && opensAnAwaitedList))
        return readLoneName (preset, messageType);
    if (dumpBefore.state != Exchange::fetchedDump)
        return NameIs::current;
    // The rest of an answer a fetch took the dump of and gave up (begun again, or its page closed)
    // comes ahead of the answer a fetch begun since asked for: it fills none of that fetch's slots.
    if (fetch.asker != nullptr && dumpBefore.fetcher != fetch.asker->id())
        return NameIs::nobodys;

    const OwedAnswers::Question single { OwedAnswers::Kind::singleName, OwedAnswers::any, preset };
    const auto match = gate.matchOf ({ { single } }, messageType);
    if (isFetchs (match))
    {
        fetch.asker->withdrawAll(); // a dump that did not come before its name
        return NameIs::theFetchs;
    }
    if (match.belongsToAPage())
        return NameIs::aListsName;
    // A gone fetch's preset is the one the instrument now plays.
    if (match.met (OwedAnswers::Kind::singleName))
        return NameIs::current;
    if (match.owner == OwedAnswers::Owner::orphan ||
        gate.isCopyOrLate ({ OwedAnswers::Kind::patchNames, OwedAnswers::any, preset }, messageType,
                           preset == lastPreset) ||
        gate.isCopyOrLate (single, messageType, true, OwedAnswers::Ended::unanswered))
        return NameIs::nobodys;
    return NameIs::current;
}

TovinSynthPresetReports::NameIs TovinSynthPresetReports::readLoneName (int preset, int messageType)
{
    // A list comes sixteen names long and ends with its last name. A store's echo takes only a
    // name no fetch or list awaits, so a gone page's store leaves a list its names. A list's name
    // taken for the fetch's would leave its slot without values, and the preset's answer behind
    // the list comes too late for it.
    const OwedAnswers::Question listed { OwedAnswers::Kind::patchNames, OwedAnswers::any, preset };
    const auto listAwaitsIt = gate.ledger().awaitsNextInOrder (listed);
    // Another instance's list's name names its row here too and picks nothing; while a fetch
    // runs it is none of its concern.
    if (!listAwaitsIt && gate.isAskedElsewhere (listed, messageType))
        return fetch.asker != nullptr ? NameIs::nobodys : NameIs::aListsName;
    if (!listAwaitsIt && gate.isCopyOrLate (listed, messageType, preset == lastPreset))
        return NameIs::nobodys;
    const OwedAnswers::Reading fetched { { OwedAnswers::Kind::singleName, OwedAnswers::any, preset } },
        ofAList { listed, preset == lastPreset };
    // The instrument answers in order: while it is part-way through a list's names, the answer of a
    // question put after that list has not begun.
    listUnderway = listUnderway && gate.ledger().owes (OwedAnswers::Kind::patchNames);
    auto match = fetch.passedOver || listUnderway ? gate.matchOf ({ ofAList }, messageType)
                 : listAwaitsIt                   ? gate.matchOf ({ ofAList, fetched }, messageType)
                                : gate.matchOf ({ fetched, ofAList }, messageType, AnswerGate::First::question);
    if (match.met (OwedAnswers::Kind::patchNames))
        listUnderway = preset != lastPreset;
    if (match.isUnasked())
        match = gate.matchOf ({ { { OwedAnswers::Kind::storedName, OwedAnswers::any, preset } } }, messageType);
    if (isFetchs (match))
    {
        fetch.asker->withdrawAll();
        return NameIs::theFetchs;
    }
    if (match.belongsToAPage())
        return match.kind == OwedAnswers::Kind::storedName ? NameIs::aStoresEcho : NameIs::aListsName;
    // A closed page's list took it: whoever asked, it is its slot's name on the instrument, and as
    // any list's name it picks nothing.
    if (match.met (OwedAnswers::Kind::patchNames))
        return NameIs::aListsName;
    // A gone fetch's preset is the one the instrument now plays, and so is another preset's while
    // the fetch waits.
    if (match.met (OwedAnswers::Kind::singleName))
        return NameIs::current;
    if (match.owner == OwedAnswers::Owner::orphan ||
        gate.isCopyOrLate ({ OwedAnswers::Kind::singleName, OwedAnswers::any, preset }, messageType, true,
                           OwedAnswers::Ended::unanswered))
        return NameIs::nobodys;
    return NameIs::current;
}

void TovinSynthPresetReports::fetchBegins (double waitMs, std::function<void()> whenStoppedArriving)
{
    fetch = { std::make_unique<OwedAnswers::Asker> (gate.ledger()) };
    fetchWaitMs = waitMs;
    stoppedArriving = std::move (whenStoppedArriving);
}

void TovinSynthPresetReports::fetchEnds()
{
    fetch = {};
    stoppedArriving = nullptr;
}

void TovinSynthPresetReports::ask (int preset)
{
    fetch.awaits = preset;
    fetch.answersAhead = answersOwedBefore (preset);
    fetch.askedAfterPick = lastPickTicket;
    fetch.passedOver = false;
    fetch.asker->ask ({ OwedAnswers::Kind::patch, OwedAnswers::any, preset }, fetchWaitMs);
    // The name ends each preset's answer, also when its dump was lost. A fetch that ended leaves
    // its question orphaned: its wait's end is no concern of a fetch started since.
    fetch.asker->ask ({ OwedAnswers::Kind::singleName, OwedAnswers::any, preset }, fetchWaitMs,
                      [this, asker = fetch.asker->id()]
                      {
                          if (fetch.asker != nullptr && fetch.asker->id() == asker && stoppedArriving)
                              stoppedArriving();
                      });
}

void TovinSynthPresetReports::pickAsked (int preset, double waitMs)
{
    lastPickTicket = picks.ask ({ OwedAnswers::Kind::pick, OwedAnswers::any, preset }, waitMs);
}

bool TovinSynthPresetReports::tookPick (int preset)
{
    const OwedAnswers::Question pick { OwedAnswers::Kind::pick, OwedAnswers::any, preset };
    auto& ledger = gate.ledger();
    const auto taken = ledger.take (pick);
    if (taken.isUnasked())
        return ledger.owesElsewhere (pick);
    if (fetch.asker != nullptr && taken.ticket > fetch.askedAfterPick)
        fetch.passedOver = true;
    return true;
}

int TovinSynthPresetReports::answersOwedBefore (int preset)
{
    // The instrument answers program changes in the order they came: the same preset's answer
    // owed to whoever asked first comes first, and its values may be older than this fetch's
    // question (the preset was stored meanwhile). A gone page's question waits behind a live
    // one's in the ledger, a page's pick is no question of the fetch's form, and another
    // instance's questions are in that instance's ledger.
    return gate.ledger().answersOwedAhead ({ { OwedAnswers::Kind::patch, OwedAnswers::any, preset },
                                             { OwedAnswers::Kind::pick, OwedAnswers::any, preset } },
                                           fetch.asker->id());
}

bool TovinSynthPresetReports::isOwedBeforeTheFetchs (int preset)
{
    if (fetch.asker == nullptr || preset != fetch.awaits || fetch.answersAhead == 0)
        return false;
    // Should the answer ahead have been lost, this is the fetch's own: asked again, its preset
    // comes again, and a slot is never filled from an answer that may be older than its question.
    --fetch.answersAhead;
    fetch.asker->renew (fetchWaitMs);
    fetch.askedAfterPick = lastPickTicket; // the caller sends its program change again
    return true;
}

bool TovinSynthPresetReports::isFetchs (const OwedAnswers::Match& match) const
{
    return match.belongsToAPage() && fetch.asker != nullptr && match.askerId == fetch.asker->id();
}
