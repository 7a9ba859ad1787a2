/*
 * Drives a file transfer, taken over in whatever state it stands, to one outcome. The constructor
 * reads the starting phase from the sender and puts the matching question to the ledger; goAhead
 * and transferEnded then move the phase on. An answer, a lapsed wait or a broken transfer leads to
 * end, which reports through the callback. One timer serves all phases, set anew from the wait the
 * ledger reports.
 */
#include "library/device/UploadFinisher.h"

#include <cmath>

UploadFinisher::UploadFinisher (std::unique_ptr<FileSender> uploadToFinish, int slotOfUpload, OwedAnswers& owed,
                                double waitLeftMs, QVT_Timer_Source& timers, EndCallback callback)
    : upload (std::move (uploadToFinish))
    , slot (slotOfUpload)
    , ledger (owed)
    , asker (owed)
    , phase (upload->isTransferring() ? Phase::streaming
                                      : (upload->isArmed() ? Phase::awaitingGoAhead : Phase::awaitingStored))
    , deadline (timers.createTimer ([this] { deadlineReached(); }))
    , onEnd (std::move (callback))
{
    upload->addListener (this);
    const auto stored = phase == Phase::awaitingStored;
    ask (stored ? OwedAnswers::Kind::sampleStored : OwedAnswers::Kind::sampleReady,
         phase == Phase::streaming ? RhythmSample::answerTimeoutMs : waitLeftMs);
}

UploadFinisher::~UploadFinisher()
{
    upload->removeListener (this);
    upload->stop();
}

bool UploadFinisher::owns (const OwedAnswers::Match& match) const
{
    return phase != Phase::ended && match.belongsToAPage() && match.askerId == asker.id();
}

void UploadFinisher::goAhead()
{
    if (phase != Phase::awaitingGoAhead)
        return;

    // The phase changes before the transfer starts: transferEnded ignores calls in any other
    // phase, and waitUntilDeadline halves the wait only while streaming.
    phase = Phase::streaming;
    asker.renew (RhythmSample::answerTimeoutMs);
    waitUntilDeadline();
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
    ask (OwedAnswers::Kind::sampleStored, RhythmSample::answerTimeoutMs);
}

void UploadFinisher::ask (OwedAnswers::Kind kind, double waitMs)
{
    // owns compares the asker but not the question, so the earlier question must go before the
    // next is put.
    asker.withdrawAll();
    awaited = asker.awaitAcknowledgement ({ kind, OwedAnswers::any, slot }, juce::jmax (1.0, waitMs));
    waitUntilDeadline();
}

void UploadFinisher::waitUntilDeadline()
{
    // The data is not timed: while it goes out, its question's wait is kept up well before it ends.
    const auto left = ledger.msLeft (awaited);
    // With 5000 ms left the timer runs 2500 ms while streaming, otherwise the full 5000. Fractions
    // round up, and a spent wait still gives 1 ms.
    deadline->start (juce::jmax (1, (int) std::ceil (phase == Phase::streaming ? left / 2 : left)));
}

// Outside streaming the ledger, not the timer, decides that a wait has lapsed: if the question is
// still open, the timer is just set again.
void UploadFinisher::deadlineReached()
{
    if (phase == Phase::streaming)
    {
        asker.renew (RhythmSample::answerTimeoutMs);
        waitUntilDeadline();
    }
    else if (ledger.isOpen (awaited))
        waitUntilDeadline();
    else
        end (Outcome::timedOut);
}

void UploadFinisher::end (Outcome outcome, int code)
{
    // Marking the end first turns later stored, refused or transferEnded calls into no-ops. The
    // listener goes before stop, so stopping cannot report back here.
    phase = Phase::ended;
    deadline->stop();
    asker.withdrawAll();
    upload->removeListener (this);
    upload->stop();
    if (onEnd)
        onEnd (outcome, code); // last: the owner may let this object go
}
