#pragma once

#include "core/handle/OwedAnswers.h"
#include "core/time/QVT_Timer_Source.h"
#include "library/device/FileSender.h"

#include <functional>
#include <memory>

/** Carries a sample upload whose page went (the plug-in editor closed mid-upload) to its end, so
    that the instrument, which takes one upload at a time, is neither left waiting for the rest of
    a sample nor given it later inside another one.

    It asks the instrument's ledger again what the page awaited (the go-ahead for its start, with
    what was left of the page's wait, or the instrument's word while the data comes): only the
    answers the ledger matches to its own questions move this upload on. The go-ahead leaves the
    start's question open while the data goes out, its wait kept up meanwhile, so that a refusal
    on the way meets it; after the end message it asks for "stored" instead. It ends on "stored",
    on an error answer, when what it waits for times out, or when the data stops (the device went).
    The rest of a batch is not sent. Message thread. */
class UploadFinisher final : private FileSender::Listener
{
public:
    enum class Outcome
    {
        stored,
        refused,
        timedOut,
        stopped
    };

    /** Told once, as the last thing the upload does: how it ended and, when refused, the error code. */
    using EndCallback = std::function<void (Outcome, int code)>;

    /** `waitLeftMs`: what was left of the page's wait for the go-ahead or "stored"; the data
        phase keeps its own. */
    UploadFinisher (std::unique_ptr<FileSender> upload, int slot, OwedAnswers& ledger, double waitLeftMs,
                    QVT_Timer_Source& timers, EndCallback onEnd);
    ~UploadFinisher() override;

    /** Whether an answer the ledger matched is this upload's. */
    bool owns (const OwedAnswers::Match& match) const;

    /** Its go-ahead: the data starts. */
    void goAhead();

    /** The instrument stored the sample. */
    void stored();

    /** The instrument refused the upload (an error answer). */
    void refused (int code);

    bool hasEnded() const { return phase == Phase::ended; }
    bool awaitsGoAhead() const { return phase == Phase::awaitingGoAhead; }
    int getSlot() const { return slot; }

    /** A page that shows this upload's progress while it runs. */
    void watch (FileSender::Listener* watcher) { upload->addListener (watcher); }
    void unwatch (FileSender::Listener* watcher) { upload->removeListener (watcher); }

private:
    enum class Phase
    {
        awaitingGoAhead,
        streaming,
        awaitingStored,
        ended
    };

    void progressChanged (int) override {}
    void transferEnded (bool complete) override;
    /** Puts the one question this upload awaits now, in place of the one before. */
    void ask (OwedAnswers::Kind kind, double waitMs);
    void waitUntilDeadline();
    void deadlineReached();
    void end (Outcome outcome, int code = 0);

    std::unique_ptr<FileSender> upload;
    const int slot;
    OwedAnswers& ledger;
    OwedAnswers::Asker asker;
    int awaited = 0;
    Phase phase;
    std::unique_ptr<QVT_Timer_Source::Timer> deadline;
    EndCallback onEnd;

    JUCE_DECLARE_NON_COPYABLE (UploadFinisher)
};
