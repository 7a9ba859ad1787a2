#pragma once

#include "core/handle/OwedAnswers.h"

#include <memory>

/** The questions a page or a transfer puts to its instrument, through the ledger of whichever
    state object the instrument has at the time (a new one after a reconnection). Letting go of
    them leaves what is still open orphaned: its answer, when it comes, ends at the state object,
    changes nothing and reaches no later question. Message thread only. */
class InstrumentQuestions
{
public:
    /** Nothing is asked without a ledger (no instrument, or one without a state object): returns
        whether it was. `ifUnanswered` runs when the ledger ends the question at its time-out. */
    bool ask (OwedAnswers* ledger, OwedAnswers::Question question, double timeoutMs,
              std::function<void()> ifUnanswered = {})
    {
        auto* on = askerOn (ledger);
        return on != nullptr && on->ask (question, timeoutMs, std::move (ifUnanswered)) != 0;
    }

    /** `ask` for a list of names the instrument answers in slot order, from `first` to `lastSlot`
        (`OwedAnswers::Asker::askInOrder`). */
    bool askInOrder (OwedAnswers* ledger, OwedAnswers::Question first, int lastSlot, double waitMs)
    {
        auto* on = askerOn (ledger);
        return on != nullptr && on->askInOrder (first, lastSlot, waitMs) != 0;
    }

    /** `ask` for the instrument's acknowledgement of what it was just sent; `written` is what a
        write wrote (`OwedAnswers::Asker::awaitAcknowledgement`). */
    bool awaitAcknowledgement (OwedAnswers* ledger, OwedAnswers::Question question, double timeoutMs,
                               std::function<void()> ifUnanswered = {}, OwedAnswers::Bytes written = {})
    {
        auto* on = askerOn (ledger);
        return on != nullptr &&
               on->awaitAcknowledgement (question, timeoutMs, std::move (ifUnanswered), std::move (written)) != 0;
    }

    /** Gives what is still open `timeoutMs` from now. */
    void renew (double timeoutMs)
    {
        if (asker != nullptr)
            asker->renew (timeoutMs);
    }

    /** Takes back what is still open: a late answer changes nothing, and what comes after it
        is the instrument's own again. */
    void withdraw()
    {
        if (asker != nullptr)
            asker->withdrawAll();
    }

    /** The work ends, finished or not: an answer still on its way belongs to no one. */
    void letGo() { asker.reset(); }

    bool awaits (OwedAnswers::Kind kind) const { return asker != nullptr && asker->awaits (kind); }

private:
    OwedAnswers::Asker* askerOn (OwedAnswers* ledger)
    {
        if (ledger == nullptr)
            return nullptr;
        if (asker == nullptr || !asker->asks (*ledger))
            asker = std::make_unique<OwedAnswers::Asker> (*ledger);
        return asker.get();
    }

    std::unique_ptr<OwedAnswers::Asker> asker;
};
