#pragma once

#include "instruments/state/AnswerGate.h"

#include <functional>
#include <memory>
#include <utility>

/** Whose a first Tovin preset dump or name is. The instrument answers a program change, whoever
    sent it, with the preset it now plays, its dump and then its name: the very messages it reports
    the musician's pick with. The ledger tells most answers by what was asked; where it cannot, the
    order of the preset's own messages does (reports of other kinds between them change nothing):
    - A dump read waits for its name (`Exchange::fetchedDump`, `Exchange::ownDump`,
      `Exchange::earlierAskersDump`): the name right after it is of the same answer or report,
      whatever is owed meanwhile; after the dump of a fetch given up since, nobody's. Only a name
      of the first slot after what may be the instrument's own dump goes to a list that waits for
      its first name: the two cannot be told apart. After an answer owed to an earlier asker it is
      that answer's.
    - A bank fetch asks its presets one at a time (`Fetch`), each name asking for the next. An answer
      of the preset it awaits that earlier askers are still owed (a closed page's fetch here, a
      page's pick here or elsewhere, another instance's fetch: each one counts) fills no slot: the
      fetch asks that preset again (`DumpIs::anEarlierAskers`), so the answer it takes comes after
      its own question.
    - A name with no dump before it is a list's whenever a list claims its slot next: one asked here
      (a closed page's too) or by another instance, or the copy or late rest of one asked here. Only
      a name no list claims is the fetch's, its dump lost, unless the answer of a page's pick
      asked after the fetch's question came first, or a list has taken some of its names and not
      yet its last: the instrument answers in order, so it let the fetch's question go, or has not
      reached it yet. One no one asked for is a store's echo when a store into its slot awaits it, else
      the current preset's.

    Message thread only, like the state object that holds it. */
class TovinSynthPresetReports
{
public:
    static constexpr int lastPreset = 15;
    static constexpr int noPreset = -1;

    explicit TovinSynthPresetReports (AnswerGate& gateToUse)
        : gate (gateToUse)
    {
    }

    /** What a preset dump is. */
    enum class DumpIs
    {
        theFetchs,       // its slot's values
        current,         // the preset the instrument plays
        anEarlierAskers, // the preset it plays, owed before the fetch's own: ask that preset again
        late,            // an answer past its wait: changes nothing
    };

    /** What a preset name is. */
    enum class NameIs
    {
        theFetchs,  // its preset's name: the fetch asks for the next one (`askNext`) unless it was the last
        aListsName, // its slot's name, also when a closed page's list took it: it picks nothing
        aStoresEcho,
        current, // the name of the preset the instrument plays
        nobodys, // a closed page's fetch or store's, a copy or a late answer: changes nothing
    };

    /** A dump or a name of a preset arrives: the one read before stays the exchange's. */
    void presetMessageArrives() { dumpBefore = std::exchange (lastDump, {}); }

    DumpIs readDump (int preset, int messageType);
    NameIs readName (int preset, int messageType);

    /** A bank fetch begins: its questions are its own, `whenStoppedArriving` runs when the preset
        it awaits did not come in `waitMs`. */
    void fetchBegins (double waitMs, std::function<void()> whenStoppedArriving);
    /** The fetch is over, whole or cut short: what it still awaits is nobody's. */
    void fetchEnds();
    /** The fetch asks for `preset` (the caller sends its program change). */
    void ask (int preset);
    /** A page picks `preset` (the caller sends its program change): the instrument answers with
        that preset, the one it then plays, within `waitMs` and ahead of any question of it put
        after (`DumpIs::current`, `DumpIs::anEarlierAskers`). */
    void pickAsked (int preset, double waitMs);

private:
    /** A dump read while no other dump or name has followed it. */
    struct Exchange
    {
        enum State
        {
            nothing,
            fetchedDump,       // the fetch's, awaiting its name
            ownDump,           // taken as current, awaiting its name
            earlierAskersDump, // an answer owed before the fetch's, taken as current: its name is its own
        };
        State state = nothing;
        int preset = noPreset;
        /** Of `fetchedDump`: the fetch's asker that took it. */
        int fetcher = 0;
    };

    /** The bank fetch's questions: the preset it awaits, and the answers of that preset owed to
        askers before it. */
    struct Fetch
    {
        std::unique_ptr<OwedAnswers::Asker> asker;
        int awaits = noPreset;
        int answersAhead = 0;
        /** The ticket of the last pick asked before the fetch's program change went out. */
        int askedAfterPick = 0;
        /** A pick asked after that program change was answered: the instrument let it go. */
        bool passedOver = false;
    };

    /** How many answers of `preset` are owed to askers before the fetch. */
    int answersOwedBefore (int preset);
    /** Whether a dump of `preset` is an answer owed before the fetch's own (one fewer is now owed). */
    bool isOwedBeforeTheFetchs (int preset);
    bool isFetchs (const OwedAnswers::Match& match) const;
    /** A dump of `preset` that met no question of the fetch's form answers the oldest pick of it
        still owed here, if any, or one another instance still awaits: true when it does. */
    bool tookPick (int preset);
    /** What a name with no dump of its preset right before it is. */
    NameIs readLoneName (int preset, int messageType);

    AnswerGate& gate;
    double fetchWaitMs = 0;
    std::function<void()> stoppedArriving;
    /** The dump just read, and the one read before the message being read. */
    Exchange lastDump, dumpBefore;
    Fetch fetch;
    /** A list here (a closed page's too) took a name short of its last: the rest of its answer comes first. */
    bool listUnderway = false;
    /** The pages' picks: their answers are owed ahead of a fetch's question of the same preset. */
    OwedAnswers::Asker picks { gate.ledger() };
    int lastPickTicket = 0;
};
