#pragma once

#include "core/handle/OwedAnswers.h"
#include "core/time/QVT_Timer_Source.h"
#include "library/device/FileSender.h"

#include <functional>
#include <memory>

/** Carries a sample upload whose page went (the plug-in editor closed mid-upload) to its end, so
    that the instrument, which takes one upload at a time, is neither left waiting for the rest of
    a sample nor given it later inside another one.

    The page's open question (the go-ahead for its start, or "stored" for its sent sample) stays in
    the instrument's ledger, orphaned: only the answer the ledger matches to it moves this upload
    on. The data goes out on its own go-ahead; after the end message it asks for "stored" itself.
    It ends on "stored", on an error answer, when what it waits for times out, or when the data
    stops (the device went). The rest of a batch is not sent. Message thread. */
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

    /** `waitingFor` is the ticket of the page's orphaned question, 0 while the data runs. */
    UploadFinisher (std::unique_ptr<FileSender> upload, int slot, OwedAnswers& ledger, int waitingFor,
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
    bool isStreaming() const { return phase == Phase::streaming; }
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
    void waitUntilDeadline();
    void deadlineReached();
    void end (Outcome outcome, int code = 0);

    std::unique_ptr<FileSender> upload;
    const int slot;
    OwedAnswers& ledger;
    OwedAnswers::Asker asker;
    int awaited;
    Phase phase;
    std::unique_ptr<QVT_Timer_Source::Timer> deadline;
    EndCallback onEnd;

    JUCE_DECLARE_NON_COPYABLE (UploadFinisher)
};
