#include "instruments/zelka_dravik/state/ZelkaDravikReports.h"

#include "core/devices/QVT_Identify_Rules.h"

bool ZelkaDravikPatchReports::tookOwnDump (int bank, int slot, int messageType)
{
    // Whatever the rules below leave is a dump that opens a report: the instrument's own.
    const OwedAnswers::Question patch { OwedAnswers::Kind::patch, bank, slot };
    const auto namesAPlace = bank != 0 || slot != 0;
    if (gate.isAskedElsewhere (patch, messageType))
    {
        // Its name, taken as current just before, goes with it. A name after the first slot's
        // shows it the musician's pick.
        if (justBefore.is (What::loneName, bank, slot))
            takeBack();
        now = { namesAPlace ? What::elsewhereDump : What::heldDump, bank, slot };
        return false;
    }
    // Behind an answer's name of its place: past the wait, an answer that began stays one; else
    // the ledger's copy rule tells, and one that names the name's place is that answer's.
    if (justBefore.is (What::otherName, bank, slot) &&
        (gate.isCopyOrLate (patch, messageType, true, OwedAnswers::Ended::unansweredFirst) || namesAPlace))
        return false;
    // Name, then the first slot's dump: an answer's order (another program's fetch), though it
    // reads as the instrument's own dump. A name after it shows it the musician's pick.
    if (justBefore.is (What::otherName, bank, slot))
    {
        now = { What::heldDump, bank, slot };
        return false;
    }
    if (gate.isCopyOrLate (patch, messageType))
    {
        // Behind a name of its place taken as current, the two are an answer (name, then dump),
        // another program's fetch of a slot just fetched here. Else the first slot's late answer
        // reads as the instrument's own dump: a name after it shows it that.
        if (justBefore.is (What::loneName, bank, slot))
            followsAnAnswersName (bank, slot, false);
        else if (!namesAPlace)
            now = { What::heldDump, bank, slot };
        return false;
    }

    // A dump that names a place after the name taken with the instrument's own dump opens no
    // report: both go back with that name.
    const auto nameTaken = namesAPlace && opensAnAnswerWithTheNameTaken (bank, slot);
    if (nameTaken && onDumpForElsewhere)
        onDumpForElsewhere();
    if (followsAnAnswersName (bank, slot, nameTaken))
        return false;

    // Its own dump comes with its name: two dumps in a row are answers, asked for elsewhere if
    // not here. So may be the first slot's right behind that slot's name taken with a dump: the
    // late dump of a fetch whose name came before that report.
    const auto afterADump = justBefore.what == What::ownDump || justBefore.what == What::heldDump ||
                            justBefore.what == What::placedDump || justBefore.is (What::currentName, 0, 0);
    if (justBefore.what == What::ownDump && onDumpForElsewhere)
        onDumpForElsewhere();
    if (justBefore.what == What::placedDump)
        logAnswerWithoutName (justBefore.bank, justBefore.slot);
    // One that names a place is an answer's form (to a question here for another slot, or put
    // elsewhere): only its name right after it shows it the musician's pick.
    if (afterADump || namesAPlace)
    {
        now = { namesAPlace ? What::placedDump : What::heldDump, bank, slot };
        return false;
    }

    now = { What::ownDump, bank, slot };
    return true;
}

bool ZelkaDravikPatchReports::opensAnAnswerWithTheNameTaken (int bank, int slot)
{
    // The instrument answers in the order it was asked: a question put after the name came is
    // answered after it, whatever slot its answer names.
    return justBefore.is (What::currentName, bank, slot) &&
           !gate.ledger().asksAfter (OwedAnswers::Kind::patch, nameNumber);
}

void ZelkaDravikPatchReports::logAnswerWithoutName (int bank, int slot)
{
    juce::Logger::writeToLog ("[ZelkaDravikPatchReports] the patch of bank " + juce::String (bank) + " slot " +
                              juce::String (slot) +
                              " came without its name: an answer, for another slot or to a question put elsewhere");
}

ZelkaDravikReport ZelkaDravikPresetReports::ledgerSays (OwedAnswers::Question question, bool ends, int messageType)
{
    const auto owner = gate.ownerOf (question, ends, messageType);
    if (owner != OwedAnswers::Owner::nobody)
        return owner == OwedAnswers::Owner::asker ? ZelkaDravikReport::answer : ZelkaDravikReport::closedAnswer;
    if (gate.isCopyOrLate (question, messageType, false))
        return ZelkaDravikReport::copyOrLate;
    // The same messages as the musician's pick, known as another instance's.
    if (gate.isAskedElsewhere (question, messageType))
        return ZelkaDravikReport::elsewhere;
    return ZelkaDravikReport::own;
}

ZelkaDravikPresetReports::ZelkaDravikPresetReports (AnswerGate& gateToUse, const QVT_Clock& clock, double lateWithinMs)
    : gate (gateToUse)
    , answered (QVT_Sequence_Layout::zelkaDravik(), clock)
    , own (QVT_Sequence_Layout::zelkaDravik(), clock)
    , runs { ListNameRun (clock, lateWithinMs), ListNameRun (clock, lateWithinMs) }
{
}

ZelkaDravikReport ZelkaDravikPresetReports::whoseSequencePart (const StateSysEx::Message& message)
{
    const auto messageType = message.type();
    // The instrument syncing with an editor (another one opening on it) is no sequence it sends.
    if (QVT_Identify::isZelkaDravikSyncAnswer (message.size, messageType))
        return ZelkaDravikReport::syncReply;

    // A page's sequence stays owed until its last part; the last part of a copy or late answer
    // ends the record of the question it answered late.
    const OwedAnswers::Question part { OwedAnswers::Kind::sequence, OwedAnswers::any, message.at (7) };
    const auto report = ledgerSays (part, false, messageType);
    const auto lastPart = [&] { return answered.addMessage (message.bytes, message.size) == Result::settingsComplete; };
    if ((report == ZelkaDravikReport::answer || report == ZelkaDravikReport::closedAnswer) && lastPart())
        gate.ledger().take (part);
    if (report == ZelkaDravikReport::copyOrLate && lastPart())
        gate.isCopyOrLate (part, messageType, true, OwedAnswers::Ended::unanswered);
    if (report != ZelkaDravikReport::own)
        return report;

    ownResult = own.addMessage (message.bytes, message.size);
    return ZelkaDravikReport::own;
}
