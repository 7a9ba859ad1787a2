// Seeded random runs of the Wendra and Tovin synthesizer 2.0 librarians in the plug-in: names
// asked, patches and banks moved between the instrument and the local library, sequences moved,
// windows answered or cancelled, the editor closed and reopened, the instrument answering in every
// style and reporting its own patch (and on a Wendra its own sequence) at any moment, a pick often
// one slot up or down from the last, another report now and then between its messages, another
// instance's answers passing by; after each run the state object holds the instrument's own patch
// and sequence, no transfer waits, the local library changed only where the user moved something
// into it, and the editor shows what a fresh one shows.

#include "TovinWendraPresetPages.h"
#include "frames/TovinSynthFrame.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/wendra/state/WendraPatchReports.h"
#include "library/device/LocalTovinSynth2FileManager.h"
#include "library/device/LocalWendraFileManager.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/LibrarianModelRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>

namespace TovinWendraModelRuns
{
namespace
{
namespace Dumps = SimulatedWendraTovinDumps;
using Messages = std::vector<juce::MidiMessage>;

/** What differs between the two models: their frame, page, state object and messages. */
struct TovinWendraModel
{
    const char* name;
    int modelId;
    int slotsPerBank, deviceBanks;
    const MoveVocabulary& words;
    Messages (*ownPatch) (int bank, int slot, int shift, const juce::String& name);
    int values;
};

Messages wendraPatch (int bank, int slot, int shift, const juce::String& name)
{
    std::vector<int> values (81);
    for (int i = 0; i < 81; ++i)
        values[(size_t) i] = (i * 3 + shift) % 128;
    return { Dumps::wendraPatchDump (bank, slot, values), Dumps::wendraName (0x03, bank, slot, name.toStdString()) };
}

Messages synth2Patch (int bank, int slot, int shift, const juce::String& name)
{
    return { SimulatedDumps::tovinSynth2PatchDump (bank, slot, [shift] (int i) { return (i * 3 + shift) % 128; }),
             SimulatedDumps::tovinSynth2PatchName (bank, slot, name) };
}

/** A place one up or down from `bank`/`slot` among all of the instrument's, round from the last
    to the first, as the musician steps through them; or, as often, any. */
std::pair<int, int> pickedPlace (ModelRun& run, int bank, int slot, int banks, int slots)
{
    const auto number = run.pickNear (bank * slots + slot, banks * slots);
    return { number / slots, number % slots };
}

bool isSequenceDumpPart (const juce::MidiMessage& m)
{
    return m.isSysEx() && m.getRawDataSize() > 6 && m.getRawData()[5] == 0x10;
}

/** A sequence's dump part or its name. */
bool isSequenceMessage (const juce::MidiMessage& m)
{
    return isSequenceDumpPart (m) || (m.isSysEx() && m.getRawDataSize() > 6 && m.getRawData()[5] == 0x11);
}

/** Patch, sequence and name questions; a patch question names its slot in byte 7. */
SimulatedInstrument::Matcher questionsOf (int modelId)
{
    return [modelId] (const juce::MidiMessage& m)
    {
        if (!m.isSysEx() || m.getRawDataSize() < 8 || m.getRawData()[4] != modelId)
            return false;
        const auto type = m.getRawData()[5];
        return type == 0x17 || type == 0x1B || type == 0x07 || type == 0x12;
    };
}

std::function<juce::MidiMessage (const juce::MidiMessage&)> nextSlotOf (int slots)
{
    return [slots] (const juce::MidiMessage& m)
    {
        auto bytes = juce::MemoryBlock (m.getRawData(), (size_t) m.getRawDataSize());
        if (bytes.getSize() > 8)
            bytes[7] = (char) ((bytes[7] + 1) % slots);
        return juce::MidiMessage (bytes.getData(), (int) bytes.getSize());
    };
}

/** The instrument's last two patch dumps or names, as they left for the host: how a state object
    reads one depends on the one before. Written on the instrument's reply thread. */
class SentPatches
{
public:
    struct Sent
    {
        bool isName = false;
        int bank = -1, slot = -1;
        juce::MidiMessage message;
        double atMs = 0;
        /** How many patch dumps and names the instrument had sent when it sent this one. */
        size_t number = 0;
    };

    SentPatches (int modelIdToUse, int slotsPerBankToUse)
        : modelId (modelIdToUse)
        , slotsPerBank (slotsPerBankToUse)
    {
    }

    /** `instrument` tells `sent` what it sends from now on, and each patch question it is asked, in
        order with what it sent (a row that answers none). */
    static void watch (SimulatedInstrument& instrument, const std::shared_ptr<SentPatches>& sent)
    {
        instrument.watchSent ([sent, &clock = instrument.getClock()] (const juce::MidiMessage& m)
                              { sent->heard (m, clock.nowMs()); });
        instrument.addReply (
            [sent] (const juce::MidiMessage& m)
            {
                sent->asked (m);
                return false;
            },
            {});
    }

    /** True when a fetch of `bank` and `slot` was asked before the instrument sent its patch
        message `number`. */
    bool askedBefore (int bank, int slot, size_t number) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::any_of (fetches.begin(), fetches.end(),
                            [&] (const Fetch& f) { return f.bank == bank && f.slot == slot && f.sentBefore < number; });
    }

    /** A run begins: the fetches an earlier run asked name places this run's instrument was never asked for. */
    void forgetFetches()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        fetches.clear();
    }

    std::deque<Sent> lastTwo() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return last;
    }

    /** How many patch dumps and names the instrument has sent. */
    size_t count() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return sentSoFar;
    }

    /** `m` as a patch dump or name sent at `atMs`; none when it is neither. */
    std::optional<Sent> read (const juce::MidiMessage& m, double atMs) const
    {
        const auto* bytes = m.getRawData();
        if (!m.isSysEx() || m.getRawDataSize() < 9 || bytes[4] != modelId || (bytes[5] != 0x02 && bytes[5] != 0x03))
            return {};
        const auto isName = bytes[5] == 0x03;
        return Sent { isName, isName ? bytes[6] / slotsPerBank : bytes[6], isName ? bytes[6] % slotsPerBank : bytes[7],
                      m, atMs };
    }

private:
    void asked (const juce::MidiMessage& m)
    {
        const auto* bytes = m.getRawData();
        if (!m.isSysEx() || m.getRawDataSize() < 9 || bytes[4] != modelId || bytes[5] != 0x17)
            return;
        const std::lock_guard<std::mutex> lock (mutex);
        fetches.push_back ({ bytes[6], bytes[7], sentSoFar });
    }

    void heard (const juce::MidiMessage& m, double atMs)
    {
        auto sent = read (m, atMs);
        if (!sent)
            return;
        const std::lock_guard<std::mutex> lock (mutex);
        sent->number = ++sentSoFar;
        last.push_back (*sent);
        if (last.size() > 2)
            last.pop_front(); // moving a message onto another would leak the bytes that one held
    }

    const int modelId, slotsPerBank;
    mutable std::mutex mutex;
    std::deque<Sent> last;
    size_t sentSoFar = 0;
    /** The patch fetches asked, each with how many patch messages had been sent before it. */
    struct Fetch
    {
        int bank, slot;
        size_t sentBefore;
    };
    std::vector<Fetch> fetches;
};

/** One local bank as the library holds it: its items' names and records. */
struct LocalBank
{
    juce::StringArray names;
    std::vector<juce::Array<juce::uint8>> records;

    bool operator== (const LocalBank& other) const { return names == other.names && records == other.records; }

    static LocalBank read (const LocalRecordBanks& banks, int bank)
    {
        LocalBank contents { banks.getNames (bank), {} };
        for (int slot = 0; slot < contents.names.size(); ++slot)
            banks.getRecord (bank, slot, contents.records.emplace_back());
        return contents;
    }
};

/** The local banks as the run expects them, in order, each with what it held when the run began
    (or when another instance made it) and whether a question the user answered named it. */
struct ExpectedBank
{
    int id;
    LocalBank contents;
    bool named = false;
};

template <typename Section, typename Page, typename State, typename Library>
class TovinWendraFamily : public LibrarianModelRig
{
public:
    explicit TovinWendraFamily (const TovinWendraModel& modelToUse)
        : TovinWendraFamily (modelToUse, std::make_shared<SentPatches> (modelToUse.modelId, modelToUse.slotsPerBank))
    {
    }

    TovinWendraFamily (const TovinWendraModel& modelToUse, std::shared_ptr<SentPatches> sent)
        : LibrarianModelRig (modelToUse.modelId,
                             { questionsOf (modelToUse.modelId), nextSlotOf (modelToUse.slotsPerBank), {} },
                             [id = modelToUse.modelId, sent] (SimulatedInstrument& instrument)
                             {
                                 SentPatches::watch (instrument, sent);
                                 Dumps::teachNameRequests (instrument, id);
                                 Dumps::teachPresetTransfers (instrument, id, Dumps::patternBytes (1536, 4),
                                                              Dumps::patternBytes (270, 9));
                                 if (id == Dumps::wendraModel)
                                     Dumps::acceptSequenceUpload (instrument);
                             })
        , model (modelToUse)
        , sentPatches (std::move (sent))
    {
    }

    Page* page() const { return pageIn (plugin->host); }
    static Page* pageIn (const HostedPluginEditor& host)
    {
        auto* tab = host.shownTab();
        auto* frame = tab != nullptr ? dynamic_cast<Section*> (tab->getContent()) : nullptr;
        return frame != nullptr ? &frame->template get<Page> (TovinWendraFrame::Control::presetPage) : nullptr;
    }
    State& state() const { return plugin->state<State>(); }

    void begin (ModelRun& run)
    {
        library.reset();
        beginRun (run);
        // The fetches an earlier run asked name places this run's instrument was never asked for.
        styles.forgetAsked();
        sentPatches->forgetFetches();
        windowOpen = 0;
        ownBank = ownSlot = 0;
        ownSequence = {};
        otherHeardOwnSequence = true;
        reportOwnPatch (run);
        expected.clear();
        for (int bank = 0; bank < banks().getNumBanks(); ++bank)
            expected.push_back ({ ++banksSeen, LocalBank::read (banks(), bank) });
    }

    void end (ModelRun& run)
    {
        run.step ("end: open windows cancelled, every answer sent, every time-out run");
        if (auto* p = page(); p != nullptr && windowOpen != 0)
            p->alertWindowResult (windowOpen, 1);
        settleAll();
        finishBankWrites();
        run.check (!state().owedAnswers()->owes (OwedAnswers::Kind::patchNames), "no bank's names are left awaited");
        if (auto* p = page())
            run.check (p->getMoveQueue().isEmpty() && !p->getMoveQueue().isWaiting(), "the page's queue is done");
        checkNothingOwed (run);
        checkCurrent (run, state(), "");
        checkCurrentSequence (run, state(), "");
        auto* otherHandle = other != nullptr ? other->findHandle() : nullptr;
        auto* second = otherHandle != nullptr ? dynamic_cast<State*> (otherHandle->getState()) : nullptr;
        if (second != nullptr)
        {
            if (otherHeardOwnPatch)
                checkCurrent (run, *second, "the second instance: ");
            else
                checkNoneCurrent (run, *second);
            if (otherHeardOwnSequence)
                checkCurrentSequence (run, *second, "the second instance: ");
            else
                checkNoSequenceCurrent (run, *second);
        }
        checkLocalBanks (run);
        checkTwinUntouched (run);
        checkReopenedEqualsFresh (run, ownReport());
    }

    /** The instrument's own report of the patch it plays: its dump, then its name. */
    Messages ownReport() const
    {
        return ownPickedByName.empty() ? model.ownPatch (ownBank, ownSlot, ownShift, ownName) : ownPickedByName;
    }

    void beforeRestart() override { library.reset(); }
    /** One that opened later heard only the reports sent since. */
    void afterOtherInstanceOpens() override
    {
        otherHeardOwnPatch = otherHeardOwnSequence = false;
        sentBeforeOtherOpened = sentPatches->count();
    }

    /** An instance that heard no report of the instrument's patch takes none as current: it holds
        the name it opened with, or the instrument's own where it heard that name alone. */
    void checkNoneCurrent (ModelRun& run, State& second)
    {
        run.check (second.patchName == "Patch 0" || second.patchName == ownName,
                   "the second instance, having heard no report of the instrument's, takes no patch as current: " +
                       second.patchName);
    }

    /** So with sequences: it holds none, or the instrument's own where it heard that name alone. */
    void checkNoSequenceCurrent (ModelRun& run, State& second)
    {
        if constexpr (std::is_same_v<State, Wendra>)
            run.check (second.sequenceName.isEmpty() || second.sequenceName == ownSequence.name,
                       "the second instance, having heard no sequence report of the instrument's, takes none as "
                       "current: " +
                           second.sequenceName);
        else
            juce::ignoreUnused (run, second);
    }

    /** The instance's current sequence is what the instrument last reported as its own, once it
        reported one in the run. */
    void checkCurrentSequence (ModelRun& run, State& current, const juce::String& whose)
    {
        if constexpr (std::is_same_v<State, Wendra>)
        {
            if (ownSequence.name.isEmpty())
                return;
            const auto settings = Dumps::patternBytes (Dumps::wendraSettingsSize, ownSequence.shift);
            run.check (current.sequenceSettings == juce::Array<juce::uint8> (settings.data(), (int) settings.size()),
                       whose + "the current sequence is the instrument's own (settings from " +
                           juce::String (ownSequence.shift) + ")");
            run.check (current.sequenceBank == ownSequence.bank && current.sequenceSlot == ownSequence.slot &&
                           current.sequenceName == ownSequence.name,
                       whose + "the current sequence's place and name are the instrument's own: " +
                           juce::String (current.sequenceBank) + "-" + juce::String (current.sequenceSlot) + " " +
                           current.sequenceName + " / " + ownSequence.name);
        }
        else
            juce::ignoreUnused (run, current, whose);
    }

    /** The instance's current patch is what the instrument last reported as its own. */
    void checkCurrent (ModelRun& run, State& current, const juce::String& whose)
    {
        const auto own = ownReport()[0];
        juce::String image;
        bool same = current.patchImage.size() >= model.values;
        for (int i = 0; i < juce::jmin (model.values, current.patchImage.size()); ++i)
        {
            same = same && (int) current.patchImage[i] == own.getRawData()[patchValuesFrom + i];
            if (i < 4)
                image << (int) current.patchImage[i] << " ";
        }
        run.check (same, whose + "the current patch is the instrument's own (values from " +
                             juce::String (own.getRawData()[patchValuesFrom]) + "), the state holds " + image + "...");
        run.check (current.patchBank == ownBank && current.patchSlot == ownSlot,
                   whose + "the current patch's place is the instrument's own: " + juce::String (current.patchBank) +
                       "-" + juce::String (current.patchSlot));
        run.check (current.patchName == ownName,
                   whose + "the current patch's name is the instrument's own: " + current.patchName + " / " + ownName);
    }

    /** Banks written to the instrument go at their pace, one patch after each acknowledgement and
        its pause: time runs until the queue has ended, but no longer than its every step could wait. */
    void finishBankWrites()
    {
        auto* p = page();
        if (p == nullptr)
            return;
        const auto longest = (p->getMoveQueue().size() + 1) * PresetMoveQueue::patchAckMs + PresetMoveQueue::timeoutMs;
        for (int waited = 0; waited < longest && page() != nullptr && page()->getMoveQueue().isRunning();
             waited += PresetMoveQueue::patchAckMs)
            passTime (PresetMoveQueue::patchAckMs);
    }

    /** The local library as another plug-in instance of the model shares it. */
    LocalRecordBanks& banks()
    {
        if (library == nullptr)
            library = Library::open (runLibraries());
        return library->getPatchBanks();
    }

    /** Every bank no answered question named holds what it held, wherever it has moved. */
    void checkLocalBanks (ModelRun& run)
    {
        run.check (banks().getNumBanks() == (int) expected.size(),
                   "the local banks are the ones expected: " + juce::String (banks().getNumBanks()) + " / " +
                       juce::String ((int) expected.size()));
        for (int bank = 0; bank < juce::jmin (banks().getNumBanks(), (int) expected.size()); ++bank)
            if (!expected[(size_t) bank].named)
                run.check (LocalBank::read (banks(), bank) == expected[(size_t) bank].contents,
                           "local bank " + juce::String (bank) + ", which no answered question named, is unchanged");
    }

    /** The bank at `index` now may change: a question the user answered named it. */
    void nameLocalBank (int index)
    {
        if (index >= 0 && index < (int) expected.size())
            expected[(size_t) index].named = true;
    }

    void otherInstanceDeletesABank (ModelRun& run)
    {
        if (banks().getNumBanks() < 2)
            return run.note ("one bank left");
        const auto bank = run.below (banks().getNumBanks());
        run.note ("bank " + juce::String (bank));
        banks().deleteBank (bank);
        if (bank < (int) expected.size())
            expected.erase (expected.begin() + bank);
        settle();
    }

    void otherInstanceAddsABank (ModelRun& run)
    {
        banks().addBank();
        expected.push_back ({ ++banksSeen, LocalBank::read (banks(), banks().getNumBanks() - 1) });
        run.note ("now " + juce::String (banks().getNumBanks()));
        settle();
    }

    void reportOwnPatch (ModelRun& run)
    {
        if (instrumentUpdating (run))
            return;
        const auto [bank, slot] = pickedPlace (run, ownBank, ownSlot, model.deviceBanks, model.slotsPerBank);
        reportOwnPatchAt (run, bank, slot);
    }

    void reportOwn (ModelRun& run, const Messages& report)
    {
        plugin->fromInstrument (withAChannelReplyBetween (run, report, 0));
        settle();
    }

    /** The musician picks a sequence on a Wendra: the instrument reports it as its dump, then its
        name, whatever a page awaits. */
    void musicianPicksASequence (ModelRun& run)
    {
        if (!std::is_same_v<State, Wendra>)
            return run.note ("the model keeps no sequences");
        // An answer not yet begun (its name held too) may come after the pick.
        const auto firstHeld = endSequenceDumpUnderWay (run);
        // Often the very slot whose name the instrument holds back, a fetch's or a list's.
        const auto awaited = firstHeld && !isSequenceDumpPart (*firstHeld) && run.oneIn (2);
        const auto [bank, slot] =
            awaited ? std::pair<int, int> { firstHeld->getRawData()[6] >> 4, firstHeld->getRawData()[6] & 15 }
                    : pickedPlace (run, ownSequence.bank, ownSequence.slot, model.deviceBanks, 16);
        if (awaited)
            run.note ("the slot whose name is held back");
        ownSequence = { bank, slot, run.below (128), "Seq " + juce::String (bank) + "-" + juce::String (slot) };
        run.note ("bank " + juce::String (bank) + " slot " + juce::String (slot) + ", settings from " +
                  juce::String (ownSequence.shift));
        reportOwnSequence (run);
    }

    /** A dump's parts name no slot: the instrument ends the sequence dump it is sending before it
        sends another. Returns the first sequence message it still holds back, if any. */
    std::optional<juce::MidiMessage> endSequenceDumpUnderWay (ModelRun& run)
    {
        const auto firstHeld = styles.firstHeldLate (isSequenceMessage);
        if (!firstHeld || !isSequenceDumpPart (*firstHeld))
            return firstHeld;
        run.note ("the dump under way first");
        lateAnswersArrive (run);
        return styles.firstHeldLate (isSequenceMessage);
    }

    void reportOwnSequence (ModelRun& run)
    {
        otherHeardOwnSequence = true;
        auto report =
            Dumps::wendraSequenceDump (Dumps::patternBytes (Dumps::wendraNotesSize, ownSequence.shift),
                                       Dumps::patternBytes (Dumps::wendraSettingsSize, ownSequence.shift), 250);
        report.push_back (Dumps::wendraName (0x11, ownSequence.bank, ownSequence.slot, ownSequence.name.toStdString()));
        reportOwn (run, report);
    }

    /** The musician picks the slot a fetch still awaits the name of (this instance's page's, or
        the second instance's): every instance keeps the pick, whatever of that fetch's answer comes
        after it. Without such a fetch, one of the instances fetches a patch first, the instrument
        holding its answers back from then on; without a page, any pick. */
    void musicianPicksAFetchedSlot (ModelRun& run)
    {
        if (instrumentUpdating (run))
            return;
        if (!placeAwaitingItsName())
        {
            run.note ("a fetch first, its answer held back");
            styles.set (AnswerStyles::Style::late);
            if (other != nullptr && run.oneIn (2))
                patchToLocalIn (run, other->host);
            else
                patchToLocal (run);
        }
        const auto place = placeAwaitingItsName();
        if (!place)
        {
            run.note ("no fetch awaits its name");
            return reportOwnPatch (run);
        }
        run.note ("the slot a fetch awaits");
        reportOwnPatchAt (run, place->first, place->second);
    }

    /** The place of the latest patch question an instance's ledger still awaits the name of. */
    std::optional<std::pair<int, int>> placeAwaitingItsName() const
    {
        const auto asked = styles.asked();
        for (auto a = asked.rbegin(); a != asked.rend(); ++a)
        {
            const auto* q = a->question.getRawData();
            if (q[5] != 0x17)
                continue;
            const OwedAnswers::Question patch { OwedAnswers::Kind::patch, q[6], q[7] };
            for (auto* handle : { plugin->findHandle(), other != nullptr ? other->findHandle() : nullptr })
                if (auto* s = handle != nullptr ? handle->getState() : nullptr;
                    s != nullptr && s->owedAnswers()->awaitsItsOpening (patch, OwedAnswers::Where::here))
                    return std::pair<int, int> { q[6], q[7] };
        }
        return {};
    }

    /** The host changes program: the instrument plays that slot of the bank it plays and reports
        it as its own, as it does when the musician picks it. */
    void hostChangesProgram (ModelRun& run)
    {
        LibrarianModelRig::hostChangesProgram (run, model.slotsPerBank,
                                               [&] (int program) { reportOwnPatchAt (run, ownBank, program); });
    }

    void reportOwnPatchAt (ModelRun& run, int bank, int slot)
    {
        otherHeardOwnPatch = true;
        ownPickedByName.clear();
        ownBank = bank;
        ownSlot = slot;
        ownShift = run.below (128);
        ownName = "Own " + juce::String (ownBank) + "-" + juce::String (ownSlot);
        run.note ("bank " + juce::String (ownBank) + " slot " + juce::String (ownSlot) + ", values from " +
                  juce::String (ownShift));
        reportOwn (run, model.ownPatch (ownBank, ownSlot, ownShift, ownName));
    }

    void afterReplug (ModelRun& run) override
    {
        reportOwnPatch (run);
        // The state object is new: the sequence the instrument plays reaches it once the musician picks it again.
        if (ownSequence.name.isNotEmpty())
        {
            run.note ("the sequence picked again");
            reportOwnSequence (run);
        }
    }
    // The Wendra is put into its bootloader by hand, which the runs do not model.
    const ServedModel* servedUpdate() const override
    {
        return model.modelId == ServedUpdates::tovin2.modelId ? &ServedUpdates::tovin2 : nullptr;
    }

    /** Another plug-in instance on the instrument fetches a patch, or on a Wendra a sequence: its
        answer (the name, then the dump) reaches this instance too, which asked nothing. */
    void otherInstanceFetches (ModelRun& run)
    {
        if (instrumentUpdating (run))
            return;
        const auto bank = run.below (model.deviceBanks), slot = run.below (model.slotsPerBank);
        const auto name = "Other " + juce::String (bank) + "-" + juce::String (slot);
        Messages answer;
        if (std::is_same_v<State, Wendra> && run.oneIn (2))
        {
            run.note ("sequence " + juce::String (bank) + "-" + juce::String (slot));
            endSequenceDumpUnderWay (run);
            answer = Dumps::wendraSequenceDump (Dumps::patternBytes (Dumps::wendraNotesSize, slot),
                                                Dumps::patternBytes (Dumps::wendraSettingsSize, bank), 250);
            answer.insert (answer.begin(), Dumps::wendraName (0x11, bank, slot, name.toStdString()));
        }
        else
        {
            run.note ("patch " + juce::String (bank) + "-" + juce::String (slot));
            answer = model.ownPatch (bank, slot, run.below (128), name);
            std::reverse (answer.begin(), answer.end());
            if (aListAwaitsNext (bank, slot))
                namesAListTook.emplace_back (bank, slot);
            if (const auto picked = dumpReadAsPickWith (answer[0], sentPatches->lastTwo(), nowMs()))
            {
                run.note ("read as the musician's pick of the slot just fetched");
                readAsPick (*picked, answer[0]);
            }
        }
        plugin->fromInstrument (answer);
        settle();
    }

    /** True when a list of `bank`'s names, asked in slot order in either instance, waits for
        `slot` next: another program's fetch of the slot, name first, meets it there. */
    bool aListAwaitsNext (int bank, int slot) const
    {
        for (auto* handle : { plugin->findHandle(), other != nullptr ? other->findHandle() : nullptr })
            if (auto* s = handle != nullptr ? handle->getState() : nullptr;
                s != nullptr && s->owedAnswers() != nullptr &&
                s->owedAnswers()->awaitsNextInOrder ({ OwedAnswers::Kind::patchNames, bank, slot }))
                return true;
        return false;
    }

    /** The dump the editor reads as the musician's pick with `name`: where `name`, of a place a
        fetch asked for, or whose name of another program's fetch a waiting list took (the list's
        own late name of the slot then follows), and no copy of the answer's name before it, comes
        lately right behind an answer's name and dump of that place (`last`, the fetch's or another
        program's, whichever came first), those read exactly as the pick of the slot between the
        fetch's or list's name and its dump, that dump coming late. The pick is the one not to lose:
        the dump before `name` and `name` are the instrument's own. None else. */
    std::optional<SentPatches::Sent> dumpReadAsPickWith (const juce::MidiMessage& name,
                                                         const std::deque<SentPatches::Sent>& last, double atMs) const
    {
        const auto sent = sentPatches->read (name, atMs);
        if (!sent || !sent->isName || last.size() < 2 || !last[0].isName || last[1].isName)
            return {};
        const auto ofThePlace = [&] (const SentPatches::Sent& s)
        { return s.bank == sent->bank && s.slot == sent->slot; };
        // A fetch of the place asked before that name came, which it may answer: one asked after
        // it opens an answer of its own. It must be a question asked (the order is noted where the
        // instrument's replies are looked up, which an answer given for another slot does too).
        const auto asked = styles.asked();
        const auto fetched = (sentPatches->askedBefore (sent->bank, sent->slot, last[0].number) &&
                              std::any_of (asked.begin(), asked.end(),
                                           [&] (const AnswerStyles::Asked& a)
                                           {
                                               const auto* q = a.question.getRawData();
                                               return q[5] == 0x17 && q[6] == sent->bank && q[7] == sent->slot;
                                           })) ||
                             std::find (namesAListTook.begin(), namesAListTook.end(),
                                        std::pair { sent->bank, sent->slot }) != namesAListTook.end();
        // An answer's name: the instrument's stored one, or another program's fetch's.
        const auto text =
            juce::String ((const char*) last[0].message.getRawData() + patchValuesFrom,
                          (size_t) juce::jmax (0, last[0].message.getRawDataSize() - patchValuesFrom - 1));
        const auto answersName = text.startsWith ("P") || text.startsWith ("Other");
        const auto copy =
            last[0].message.getRawDataSize() == name.getRawDataSize() &&
            std::memcmp (last[0].message.getRawData(), name.getRawData(), (size_t) name.getRawDataSize()) == 0;
        if (!ofThePlace (last[0]) || !ofThePlace (last[1]) || !fetched || !answersName || copy ||
            atMs - last[1].atMs > WendraPatchReports::lateWithinMs)
            return {};
        return last[1];
    }

    /** The held-back answers leave: a fetch's name among them may make the dump before it the
        musician's pick, as right behind another program's fetch of its slot. */
    void beforeLateAnswersLeave (const Messages& late) override
    {
        auto last = sentPatches->lastTwo();
        auto number = sentPatches->count();
        for (const auto& m : late)
        {
            auto sent = sentPatches->read (m, nowMs());
            if (!sent)
                continue;
            sent->number = ++number;
            if (const auto picked = dumpReadAsPickWith (m, last, nowMs()))
                readAsPick (*picked, m);
            last.push_back (*sent);
            if (last.size() > 2)
                last.pop_front(); // as `SentPatches` keeps them: no message moved onto another
        }
    }

    /** The editor reads `dump` and `name` as the musician's pick: the instrument's own from now on,
        also in a second instance that heard the dump (one opened since heard the name alone). */
    void readAsPick (const SentPatches::Sent& dump, const juce::MidiMessage& name)
    {
        const auto sent = sentPatches->read (name, nowMs());
        otherHeardOwnPatch = otherHeardOwnPatch || dump.number > sentBeforeOtherOpened;
        ownBank = sent->bank;
        ownSlot = sent->slot;
        ownName = juce::String ((const char*) name.getRawData() + patchValuesFrom,
                                (size_t) juce::jmax (0, name.getRawDataSize() - patchValuesFrom - 1));
        ownPickedByName = { dump.message, name };
    }

    double nowMs() const { return plugin->instrument->getClock().nowMs(); }

    /** A sequence written to a Wendra goes out in chunks from a thread of its own. */
    bool streamsOnItsOwnThread() const override
    {
        if constexpr (std::is_same_v<State, Wendra>)
        {
            // None while the instrument is unplugged.
            auto* handle = plugin->findHandle();
            auto* wendra = handle != nullptr ? dynamic_cast<const Wendra*> (handle->getState()) : nullptr;
            return wendra != nullptr && wendra->isUploading();
        }
        else
            return false;
    }

    void askBankNames (ModelRun& run)
    {
        auto* p = page();
        if (p == nullptr)
            return run.note ("no page");
        const auto bank = run.below (model.deviceBanks);
        run.note ("bank " + juce::String (bank));
        clickOn (p->area (0).deviceBanks[bank]->getButton());
        settle();
    }

    void patchToLocal (ModelRun& run) { patchToLocalIn (run, plugin->host); }
    void moveSequence (ModelRun& run) { moveSequenceIn (run, plugin->host); }

    /** The second instance (opened when there is none) runs a transfer of its own: it fetches a
        patch into the shared local library or, on a Wendra, moves a sequence within the instrument. */
    void otherInstanceTransfers (ModelRun& run)
    {
        if (other == nullptr)
            otherInstanceOpens (run);
        if (other == nullptr)
            return;
        if (std::is_same_v<Page, WendraPresetSection> && run.oneIn (3))
            return moveSequenceIn (run, other->host);
        patchToLocalIn (run, other->host);
    }

    void patchToLocalIn (ModelRun& run, const HostedPluginEditor& host)
    {
        auto* p = pageIn (host);
        if (p == nullptr)
            return run.note ("no page");
        const auto from = run.below (model.slotsPerBank), to = run.below (model.slotsPerBank);
        run.note ("instrument slot " + juce::String (from) + " to local slot " + juce::String (to) + " of bank " +
                  juce::String (p->area (0).shownLocal));
        nameLocalBank (p->area (0).shownLocal);
        drop (*p->area (0).local[to], *p->area (0).device[from]);
        settle();
    }

    void localBankToInstrument (ModelRun& run)
    {
        auto* p = page();
        if (p == nullptr || p->area (0).localBanks->getBank (0) == nullptr)
            return run.note ("no page or no local bank");
        const auto bank = run.below (model.deviceBanks);
        run.note ("local bank 0 to instrument bank " + juce::String (bank));
        drop (*p->area (0).deviceBanks[bank], *p->area (0).localBanks->getBank (0));
        windowOpen = model.words.deviceAlert;
        settle();
    }

    void instrumentBankToLocal (ModelRun& run)
    {
        auto* p = page();
        if (p == nullptr || p->area (0).localBanks->getBank (0) == nullptr)
            return run.note ("no page or no local bank");
        const auto bank = run.below (model.deviceBanks);
        run.note ("instrument bank " + juce::String (bank) + " to local bank 0");
        drop (*p->area (0).localBanks->getBank (0), *p->area (0).deviceBanks[bank]);
        windowOpen = model.words.localAlert;
        askedAbout = expected.empty() ? 0 : expected.front().id;
        settle();
    }

    void answerWindow (ModelRun& run)
    {
        auto* p = page();
        if (p == nullptr || windowOpen == 0)
            return run.note ("no window open");
        const auto ok = !run.oneIn (3);
        run.note (ok ? "OK" : "cancel");
        // The question named the bank it was asked about, wherever that bank is now.
        if (ok && windowOpen == model.words.localAlert)
            for (auto& bank : expected)
                if (bank.id == askedAbout)
                    bank.named = true;
        p->alertWindowResult (std::exchange (windowOpen, 0), ok ? 2 : 1);
        settle();
    }

    void moveSequenceIn (ModelRun& run, const HostedPluginEditor& host)
    {
        auto* p = pageIn (host);
        if constexpr (std::is_same_v<Page, WendraPresetSection>)
        {
            if (p == nullptr)
                return run.note ("no page");
            const auto from = run.below (16), to = run.below (16);
            run.note ("sequence " + juce::String (from) + " onto " + juce::String (to));
            p->setViewMode (1);
            drop (*p->area (1).device[to], *p->area (1).device[from]);
            p->setViewMode (0);
            settle();
        }
        else
            run.note ("the model keeps no sequences");
    }

    void closeEditorWithWindow (ModelRun& run)
    {
        windowOpen = 0; // the window goes with the editor
        closeEditor (run);
    }

    void reopenEditorWithWindow (ModelRun& run)
    {
        windowOpen = 0;
        reopenEditor (run);
    }

    /** Where a patch dump's values, and a name's text, begin. */
    static constexpr int patchValuesFrom = 8;

    const TovinWendraModel& model;
    std::shared_ptr<SentPatches> sentPatches;
    int windowOpen = 0;
    int askedAbout = 0, banksSeen = 0;
    std::vector<ExpectedBank> expected;
    std::shared_ptr<Library> library;
    int ownBank = 0, ownSlot = 0, ownShift = 0;
    bool otherHeardOwnPatch = true, otherHeardOwnSequence = true;
    /** How many patch dumps and names the instrument had sent when the second instance last opened. */
    size_t sentBeforeOtherOpened = 0;
    /** The places whose name of another program's fetch a list waiting for that slot took. */
    std::vector<std::pair<int, int>> namesAListTook;
    juce::String ownName;
    /** The report the instrument's own reads as, where another program's fetch made it: the dump
        before that fetch's name, then the name. Empty while the instrument reported its own. */
    Messages ownPickedByName;
    /** The sequence the instrument last reported as its own; none yet while its name is empty. */
    struct OwnSequence
    {
        int bank = 0, slot = 0, shift = 0;
        juce::String name;
    } ownSequence;
};

template <typename Family>
std::vector<ModelAction<Family>> tovinWendraActions()
{
    auto actions = sharedActions<Family>();
    for (auto& action : actions)
    {
        // A window of the page goes with the editor.
        if (juce::String (action.name) == "close the editor")
            action.act = [] (Family& f, ModelRun& run) { f.closeEditorWithWindow (run); };
        if (juce::String (action.name) == "reopen the editor")
            action.act = [] (Family& f, ModelRun& run) { f.reopenEditorWithWindow (run); };
    }
    const std::vector<ModelAction<Family>> own {
        { "ask an instrument bank's names", 3, [] (Family& f, ModelRun& run) { f.askBankNames (run); } },
        { "move an instrument patch to a local slot", 4, [] (Family& f, ModelRun& run) { f.patchToLocal (run); } },
        { "move a local bank onto an instrument bank", 3,
          [] (Family& f, ModelRun& run) { f.localBankToInstrument (run); } },
        { "move an instrument bank onto a local bank", 3,
          [] (Family& f, ModelRun& run) { f.instrumentBankToLocal (run); } },
        { "answer the open window", 5, [] (Family& f, ModelRun& run) { f.answerWindow (run); } },
        { "move a sequence within the instrument", 2, [] (Family& f, ModelRun& run) { f.moveSequence (run); } },
        { "the instrument reports its own patch", 3, [] (Family& f, ModelRun& run) { f.reportOwnPatch (run); } },
        { "the musician picks the slot a fetch awaits", 2,
          [] (Family& f, ModelRun& run) { f.musicianPicksAFetchedSlot (run); } },
        { "the musician picks a sequence", 2, [] (Family& f, ModelRun& run) { f.musicianPicksASequence (run); } },
        { "the host changes program", 2, [] (Family& f, ModelRun& run) { f.hostChangesProgram (run); } },
        { "another instance fetches from the instrument", 2,
          [] (Family& f, ModelRun& run) { f.otherInstanceFetches (run); } },
        { "the second instance runs a transfer", 4, [] (Family& f, ModelRun& run) { f.otherInstanceTransfers (run); } },
        { "another instance deletes a local bank", 2,
          [] (Family& f, ModelRun& run) { f.otherInstanceDeletesABank (run); } },
        { "another instance adds a local bank", 2, [] (Family& f, ModelRun& run) { f.otherInstanceAddsABank (run); } },
    };
    actions.insert (actions.end(), own.begin(), own.end());
    return actions;
}

const TovinWendraModel wendra { "Wendra", Dumps::wendraModel, 16, 8, MoveVocabulary::wendra, wendraPatch, 81 };
const TovinWendraModel synth2 { "Tovin synthesizer 2.0", 104, 8, 8, MoveVocabulary::tovinSynth2, synth2Patch, 71 };

TEST (LibrarianModel, WendraRunsKeepTheInstrumentsOwnState)
{
    using Family = TovinWendraFamily<WendraSection, WendraPresetSection, Wendra, LocalWendraFileManager>;
    runCampaign<Family> ([] { return std::make_unique<Family> (wendra); }, wendra.name, tovinWendraActions<Family>(), 3,
                         10);
}

TEST (LibrarianModel, TovinSynth2RunsKeepTheInstrumentsOwnState)
{
    using Family =
        TovinWendraFamily<TovinSynth2Section, TovinSynth2PresetSection, TovinSynth2, LocalTovinSynth2FileManager>;
    runCampaign<Family> ([] { return std::make_unique<Family> (synth2); }, synth2.name, tovinWendraActions<Family>(), 3,
                         10);
}

TEST (LibrarianModel, ARunEndsAlikeAfterAnyOtherRunOfTovinSynth2)
{
    using Family =
        TovinWendraFamily<TovinSynth2Section, TovinSynth2PresetSection, TovinSynth2, LocalTovinSynth2FileManager>;
    expectRunsAlikeInEitherOrder<Family> ([] { return std::make_unique<Family> (synth2); },
                                          tovinWendraActions<Family>(), 2, 10);
}
} // namespace
} // namespace TovinWendraModelRuns
