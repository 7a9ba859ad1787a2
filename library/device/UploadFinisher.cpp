#include "library/device/UploadFinisher.h"

#include <cmath>

UploadFinisher::UploadFinisher (std::unique_ptr<FileSender> uploadToFinish, int slotOfUpload, OwedAnswers& owed,
                                int waitingFor, QVT_Timer_Source& timers, EndCallback callback)
    : upload (std::move (uploadToFinish))
    , slot (slotOfUpload)
    , ledger (owed)
    , asker (owed)
    , awaited (waitingFor)
    , phase (upload->isTransferring() ? Phase::streaming
                                      : (upload->isArmed() ? Phase::awaitingGoAhead : Phase::awaitingStored))
    , deadline (timers.createTimer ([this] { deadlineReached(); }))
    , onEnd (std::move (callback))
{
    upload->addListener (this);
    if (phase != Phase::streaming)
        waitUntilDeadline();
}

UploadFinisher::~UploadFinisher()
{
    upload->removeListener (this);
    upload->stop();
}

bool UploadFinisher::owns (const OwedAnswers::Match& match) const
{
    return phase != Phase::ended && match.ticket != 0 && match.ticket == awaited;
}

void UploadFinisher::goAhead()
{
    if (phase != Phase::awaitingGoAhead)
        return;

    deadline->stop();
    phase = Phase::streaming;
    upload->startTransfer();
    if (!upload->isTransferring())
        end (Outcome::stopped);
}

void UploadFinisher::stored()
{
    if (phase == Phase::awaitingStored)
        end (Outcome::stored);
}

void UploadFinisher::refused (int code)
{
    if (phase != Phase::ended)
        end (Outcome::refused, code);
}

void UploadFinisher::transferEnded (bool complete)
{
    if (phase != Phase::streaming)
        return;

    if (!complete)
    {
        end (Outcome::stopped);
        return;
    }

    phase = Phase::awaitingStored;
    awaited = asker.awaitAcknowledgement ({ OwedAnswers::Kind::sampleStored, OwedAnswers::any, slot },
                                          RhythmSample::answerTimeoutMs);
    waitUntilDeadline();
}

void UploadFinisher::waitUntilDeadline()
{
    // The page's orphaned question keeps the time-out it was asked with.
    deadline->start (juce::jmax (1, (int) std::ceil (ledger.msLeft (awaited))));
}

void UploadFinisher::deadlineReached()
{
    if (ledger.isOpen (awaited))
        waitUntilDeadline();
    else
        end (Outcome::timedOut);
}

void UploadFinisher::end (Outcome outcome, int code)
{
    phase = Phase::ended;
    deadline->stop();
    asker.withdrawAll();
    upload->removeListener (this);
    upload->stop();
    if (onEnd)
        onEnd (outcome, code); // last: the owner may let this object go
}
