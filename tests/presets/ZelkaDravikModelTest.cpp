// Seeded random runs of the Zelka and Dravik librarian in the plug-in: transfers started, asked
// about and answered, the editor closed and reopened, the instrument answering in every style and
// reporting its own patch, sequence and effect preset at any moment, another instance's answers
// passing by; after each run the state object holds what the instrument last reported as its own,
// nothing waits, and the editor shows what a fresh one shows.

#include "ZelkaDravikTransferRig.h"
#include "instruments/decoding/QVT_Patch_Dump_Walk.h"
#include "presets/zelka_dravik/device/PresetFiles.h"
#include "support/TemporaryRoot.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/LibrarianModelRig.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace ZelkaDravikModelRuns
{
namespace
{
constexpr int zelka8 = 24;

/** The message types that write a preset's name into a slot, by preset type; byte 6 marks the
    name write, bytes 7 and 8 name the bank and slot. */
constexpr int nameWriteTypes[] = { 0x08, 0x13, 0x3D };
constexpr int nameWriteMarker = 1;
constexpr int patchDumpType = 0x02;
constexpr int patchNameType = 0x03;
constexpr int patchRequest = 0x17;
constexpr int sequenceRequest = 0x1B;

juce::MemoryBlock bytesOf (const std::vector<juce::MidiMessage>& messages)
{
    juce::MemoryBlock data;
    for (const auto& m : messages)
        data.append (m.getRawData(), (size_t) m.getRawDataSize());
    return data;
}

/** The instrument's last patch dump or name as it left for the host, and when: how a state
    object reads a name depends on the dump right before it. Written on the instrument's reply
    thread. */
class LastPatchMessage
{
public:
    struct Sent
    {
        juce::MidiMessage message;
        double atMs = 0;
        long count = 0; // how many patch messages the instrument sent up to this one
    };

    /** `instrument` tells `last` what it sends from now on. */
    static void watch (SimulatedInstrument& instrument, const std::shared_ptr<LastPatchMessage>& last)
    {
        instrument.watchSent ([last, &clock = instrument.getClock()] (const juce::MidiMessage& m)
                              { last->heard (m, clock.nowMs()); });
    }

    std::optional<Sent> get() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return last;
    }

private:
    void heard (const juce::MidiMessage& m, double atMs)
    {
        const auto type = m.isSysEx() && m.getRawDataSize() > 7 ? m.getRawData()[5] : -1;
        if (type != patchDumpType && type != patchNameType)
            return;
        const std::lock_guard<std::mutex> lock (mutex);
        last.reset(); // a message moved onto another would leak the bytes that one held
        last.emplace (Sent { m, atMs, ++count });
    }

    mutable std::mutex mutex;
    std::optional<Sent> last;
    long count = 0;
};

class ZelkaDravikFamily : public LibrarianModelRig
{
public:
    /** A preset's place: its type, bank and slot. */
    using Slot = std::tuple<int, int, int>;

    ZelkaDravikFamily()
        : LibrarianModelRig (zelka8, SimulatedPresetMemory::questions(),
                             [this] (SimulatedInstrument& instrument)
                             {
                                 memory.teach (instrument);
                                 LastPatchMessage::watch (instrument, lastPatch);
                             })
    {
    }

    ZelkaDravikFrame* frame() const { return plugin->shownFrame<ZelkaDravikFrame>(); }
    ZelkaDravikPresetPage* page() const { return pageIn (plugin->host); }
    static ZelkaDravikPresetPage* pageIn (const HostedPluginEditor& host)
    {
        auto* tab = host.shownTab();
        auto* f = tab != nullptr ? dynamic_cast<ZelkaDravikFrame*> (tab->getContent()) : nullptr;
        return f != nullptr ? dynamic_cast<ZelkaDravikPresetPage*> (f->getPage (ZelkaDravikFrameTables::Role::preset))
                            : nullptr;
    }
    ZelkaDravikState& state() const { return plugin->state<ZelkaDravikState>(); }
    /** The second instance's state object; null while there is none. */
    ZelkaDravikState* otherState() const
    {
        auto* handle = other != nullptr ? other->findHandle() : nullptr;
        return handle != nullptr ? dynamic_cast<ZelkaDravikState*> (handle->getState()) : nullptr;
    }

    void begin (ModelRun& run)
    {
        beginRun (run);
        reportOwnPatch (run);
        reportOwnSequence (run);
        reportOwnFxPreset (run);
    }

    /** Starts a run with a second instance open on the instrument; false when either did not open. */
    [[nodiscard]] bool beginWithTwoInstances (ModelRun& run)
    {
        if (!start())
            return false;
        begin (run);
        otherInstanceOpens (run);
        return otherState() != nullptr;
    }

    void end (ModelRun& run)
    {
        run.step ("end: the open question answered no, every answer sent, every time-out run");
        answerNo (plugin->host);
        if (other != nullptr)
            answerNo (other->host);
        settleAll();
        followWritesOverTheOwnPatch();
        checkCurrent (run, state(), {}, "");
        if (auto* second = otherState())
            checkCurrent (run, *second, otherHeard, "the second instance: ");
        checkNothingOwed (run);
        checkWritesWereAnsweredYes (run);
        checkExportedFiles (run);
        checkWrittenSlots (run);
        checkTwinUntouched (run);
        checkNoUpdateBegun (run);
        checkReopenedEqualsFresh (run, ownReports());
    }

    /** A question the page left open is answered no. */
    static void answerNo (const HostedPluginEditor& host)
    {
        auto* p = pageIn (host);
        if (auto* popup =
                p != nullptr && !p->getTransfer().isPanelModeOn() ? p->getTransfer().getProgressPopup() : nullptr)
            clickOn (*popup->getButton (QVT_Loading_Popup::noButton));
    }

    /** Which of the instrument's own reports an instance heard: one that opened later heard only
        those sent since. */
    struct Heard
    {
        bool patch = true, sequence = true, fxPreset = true;
    };

    void afterOtherInstanceOpens() override
    {
        otherHeard = { false, false, false };
        const auto last = lastPatch->get();
        patchMessagesBeforeOtherOpened = last ? last->count : 0;
    }

    /** What the instance's state object holds as current is what the instrument last reported as
        its own, or wrote over it; no list is awaited. */
    void checkCurrent (ModelRun& run, ZelkaDravikState& current, Heard heard, const juce::String& whose)
    {
        run.check (!current.awaitsNames(), whose + "no bank's names are left awaited");
        if (heard.patch)
            checkCurrentPatch (run, current, whose);
        else
            run.check (current.patchName == "Patch 0" || current.patchName == ownName,
                       whose + "having heard no report of the instrument's, no patch is taken as current: " +
                           current.patchName);
        const auto sequences = currentSequences();
        run.check (
            !heard.sequence || std::find (sequences.begin(), sequences.end(), current.sequenceNotes) != sequences.end(),
            whose + "the current sequence is the instrument's own (slot " + juce::String (current.sequenceSlot) + ")");
        run.check (!heard.fxPreset || current.fxPresetName == ownFxName,
                   whose + "the current effect preset's name is the instrument's own: " + current.fxPresetName + " / " +
                       ownFxName);
    }

    void checkCurrentPatch (ModelRun& run, ZelkaDravikState& current, const juce::String& whose)
    {
        run.check (current.patchImage == ownImage, whose + "the current patch is the instrument's own (" +
                                                       describeImage (current.patchImage) + " / " +
                                                       describeImage (ownImage) + ")");
        run.check (current.patchName == ownName,
                   whose + "the current patch's name is the instrument's own: " + current.patchName + " / " + ownName);
    }

    /** No update runs: the instrument was sent neither its reboot into the bootloader nor an
        update's start. */
    void checkNoUpdateBegun (ModelRun& run)
    {
        const auto reboot = SimulatedModels::frame (modelId, { 0x7F });
        const auto start = SimulatedModels::frame (modelId, { 0x01, 0x04, 0x01 });
        const auto same = [] (const juce::MidiMessage& a, const juce::MidiMessage& b)
        {
            return a.getRawDataSize() == b.getRawDataSize() &&
                   std::equal (a.getRawData(), a.getRawData() + a.getRawDataSize(), b.getRawData());
        };
        for (const auto& received : plugin->instrument->getReceived())
            if (same (received.message, reboot) || same (received.message, start))
                return run.fail ("the instrument was sent a bootloader message");
    }

    /** The slot the musician picks: any, or one up or down from the current one (round the ends). */
    static int pickFrom (ModelRun& run, int current)
    {
        switch (run.below (3))
        {
            case 0:
                return (current + 1) % 100;
            case 1:
                return (current + 99) % 100;
            default:
                return run.below (100);
        }
    }

    /** What the instrument may report between the messages of its own report: its answers to the
        editor's questions of its version, channel and MPE setting, and its settings dump, as it
        holds them. */
    std::vector<juce::MidiMessage> reportsBetween (ModelRun& run) const
    {
        auto* handle = plugin->findHandle();
        if (handle == nullptr || !run.oneIn (3))
            return {};
        const auto version = juce::StringArray::fromTokens (state().firmwareVersion, ".", "");
        const std::vector<juce::MidiMessage> replies {
            SimulatedModels::version (modelId, version[0].getIntValue(), version[1].getIntValue()),
            SimulatedModels::frame (modelId, { 0x0A, handle->midiChannel - 1 }),
            SimulatedModels::frame (modelId, { 0x25, handle->mpeEnabled ? 1 : 0 }),
            SimulatedDumps::zelkaDravikSettings (modelId, handle->midiChannel - 1, state().omniEnabled ? 1 : 0,
                                                 handle->mpeEnabled ? 1 : 0, handle->mpeMasterChannel == 16 ? 1 : 0,
                                                 handle->mpeChannels),
        };
        std::vector<juce::MidiMessage> between;
        for (const auto& reply : replies)
            if (run.oneIn (2))
                between.push_back (reply);
        run.note (juce::String ((int) between.size()) + " other reports between");
        return between;
    }

    // The instrument's own reports: the musician picks a patch or a sequence on it.
    void reportOwnPatch (ModelRun& run)
    {
        if (instrumentUpdating (run))
            return;
        const auto stepping = run.oneIn (2);
        const auto bank = stepping ? std::get<1> (ownSlot) : run.below (4);
        reportOwnPatchAt (run, bank, stepping ? pickFrom (run, std::get<2> (ownSlot)) : run.below (100));
    }

    /** The host changes program: the instrument plays that slot of the bank it plays and reports
        it as its own, as it does when the musician picks it. */
    void hostChangesProgram (ModelRun& run)
    {
        LibrarianModelRig::hostChangesProgram (
            run, 100, [&] (int program) { reportOwnPatchAt (run, std::get<1> (ownSlot), program); });
    }

    void reportOwnPatchAt (ModelRun& run, int bank, int slot)
    {
        otherHeard.patch = true;
        const auto shift = run.below (128);
        const auto dump =
            SimulatedDumps::zelkaDravikPatchDump (modelId, [shift] (int p) { return (p * 5 + shift) % 128; });
        const auto name = "Own " + juce::String (bank) + "-" + juce::String (slot);
        run.note ("bank " + juce::String (bank) + " slot " + juce::String (slot) + ", values from " +
                  juce::String (shift));
        ownImage = imageOf (dump);
        ownName = name;
        ownSlot = { patchPreset, bank, slot };
        ownPatchReportedAt = plugin->instrument->getReceived().size();
        ownPatchReport = { dump, SimulatedDumps::zelkaDravikName (modelId, 0x03, bank, slot, name) };
        auto report = ownPatchReport;
        const auto between = reportsBetween (run);
        report.insert (report.begin() + 1, between.begin(), between.end());
        plugin->fromInstrument (report);
        settle();
    }

    /** The sequences a state object may hold as current: the instrument's own, or one it sent
        since then for another slot than a question asked, whenever that was asked (that slot's,
        which no one asked for: nothing on the wire tells it from the musician's pick). */
    std::vector<juce::Array<juce::uint8>> currentSequences() const
    {
        auto sequences = currentBeforeAnswerLikeReports;
        sequences.push_back (ownSequence);
        const auto answered = styles.answeredForAnotherSlot();
        for (auto i = answeredBeforeOwnSequence; i < answered.size(); ++i)
        {
            const auto& question = answered[i];
            if (question.getRawData()[5] == sequenceRequest)
            {
                const auto notes = SimulatedPresetMemory::sequenceNotes ((question.getRawData()[7] + 1) % 100);
                sequences.emplace_back (notes.data(), (int) notes.size());
            }
        }
        return sequences;
    }

    /** Whether `question` is asked, or was asked so lately that its answer may still come, in
        either instance. */
    bool isAsked (OwedAnswers::Question question) const
    {
        auto* second = otherState();
        return state().owedAnswers()->asksOrAskedLately (question, OwedAnswers::Where::here) ||
               (second != nullptr && second->owedAnswers()->asksOrAskedLately (question, OwedAnswers::Where::here));
    }

    void reportOwnSequence (ModelRun& run)
    {
        if (!instrumentUpdating (run))
            reportOwnSequenceAt (run, pickFrom (run, ownSequenceSlot));
    }

    void reportOwnSequenceAt (ModelRun& run, int slot)
    {
        ownSequenceSlot = slot;
        const auto shift = run.below (256);
        std::vector<juce::uint8> notes (3073), settings (532);
        for (size_t i = 0; i < notes.size(); ++i)
            notes[i] = (juce::uint8) ((int) i * 3 + shift);
        for (size_t i = 0; i < settings.size(); ++i)
            settings[i] = (juce::uint8) ((int) i + shift);
        run.note ("slot " + juce::String (slot) + ", notes from " + juce::String (shift));
        ownSequenceReport = SimulatedDumps::zelkaDravikSequence (modelId, slot, notes, settings, 11);
        // The very messages of an answer: while its slot is asked, here or elsewhere, the rule reads
        // them as the answer, and the current sequence stays as it was.
        const Slot reported { sequencePreset, 0, slot };
        if (isAsked ({ OwedAnswers::Kind::sequence, OwedAnswers::any, slot }))
        {
            run.note ("its slot is asked: read as the answer");
            reportedWhileAsked[reported].push_back (ownSequenceReport);
            const auto kept = SimulatedPresetMemory::sequenceNotes (slot);
            currentBeforeAnswerLikeReports.push_back (ownSequence);
            currentBeforeAnswerLikeReports.emplace_back (kept.data(), (int) kept.size());
        }
        else
        {
            otherHeard.sequence = true;
            currentBeforeAnswerLikeReports.clear();
            answeredBeforeOwnSequence = styles.answeredForAnotherSlot().size();
        }
        ownSequence = juce::Array<juce::uint8> (notes.data(), (int) notes.size());
        plugin->fromInstrument (ownSequenceReport);
        settle();
    }

    /** Another program on the instrument's port fetches a patch: its answer (the name, then the
        dump) reaches this instance too, which asked nothing. It fetches any slot, the first one
        (whose dump leaves its place bytes zero, as the instrument's own does), or the slot the
        instrument was asked for last, here or by the second instance; now and then twice at once. */
    void otherInstanceFetchesAPatch (ModelRun& run)
    {
        if (instrumentUpdating (run))
            return;
        const auto [bank, slot] = slotAnotherProgramFetches (run);
        const auto times = run.oneIn (3) ? 2 : 1;
        run.note ("bank " + juce::String (bank) + " slot " + juce::String (slot) +
                  (times > 1 ? ", twice at once" : ""));
        const auto firstSlot = bank == 0 && slot == 0;
        auto listsName = false;
        for (int i = 0; i < times; ++i)
        {
            const auto name = SimulatedDumps::zelkaDravikName (modelId, 0x03, bank, slot,
                                                               SimulatedPresetMemory::patchName (bank, slot));
            if (firstSlot)
                readAsPickIfTheDumpBeforeAwaitsItsName (run, name, listsName);
            listsName = firstSlot && aListAwaitsTheFirstSlot();
            const auto asked = aPatchIsAsked();
            plugin->fromInstrument ({ name, SimulatedPresetMemory::patchDump (bank, slot, modelId) });
            settle();
            if (const auto last = lastPatch->get())
                fetchedDump = { last->count, asked };
        }
        firstSlotDumpBehindAListsName = listsName;
    }

    /** The late answers' first patch message may be the first slot's name right behind its dump
        that came behind a name a list took (a list's name late): as a second fetch's name there,
        it reads as the musician's pick of the first slot. */
    void beforeLateAnswersLeave (const std::vector<juce::MidiMessage>& late) override
    {
        const auto next = std::find_if (late.begin(), late.end(), isPatchMessage);
        if (std::exchange (firstSlotDumpBehindAListsName, false) && next != late.end() && isFirstSlotName (*next))
            readAsPickIfTheDumpBeforeAwaitsItsName (runPlayed(), *next, true);
    }

    static bool isPatchMessage (const juce::MidiMessage& m)
    {
        const auto type = m.isSysEx() && m.getRawDataSize() > 7 ? m.getRawData()[5] : -1;
        return type == patchDumpType || type == patchNameType;
    }

    static bool isFirstSlotName (const juce::MidiMessage& m)
    {
        const auto* bytes = m.getRawData();
        return isPatchMessage (m) && bytes[5] == patchNameType && bytes[6] == 0 && bytes[7] == 0;
    }

    /** Whether a list of the first bank's names asked here or by the second instance awaits its
        first name next: a name of the first slot is that list's. */
    bool aListAwaitsTheFirstSlot() const
    {
        const OwedAnswers::Question first { OwedAnswers::Kind::patchNames, 0, 0 };
        auto* second = otherState();
        return state().owedAnswers()->awaitsNextInOrder (first) ||
               (second != nullptr && second->owedAnswers()->awaitsNextInOrder (first));
    }

    std::pair<int, int> slotAnotherProgramFetches (ModelRun& run) const
    {
        switch (run.below (3))
        {
            case 0:
                return { 0, 0 };
            case 1:
            {
                const auto received = plugin->instrument->getReceived();
                for (auto r = received.rbegin(); r != received.rend(); ++r)
                    if (const auto& m = r->message; m.isSysEx() && m.getRawDataSize() > 8 &&
                                                    m.getRawData()[5] == patchRequest && m.getRawData()[6] < 4)
                        return { m.getRawData()[6], m.getRawData()[7] };
                [[fallthrough]];
            }
            default:
                return { run.below (4), run.below (100) };
        }
    }

    /** The first slot's dump with no name after it yet waits for its name where it came within
        `ownNameWithinMs` while a patch is asked here or by the second instance, or right behind a
        name a list took (`behindAListsName`): with the first slot's `name` right after it, it
        reads exactly as the musician's pick of that slot between a fetch's or a list's name and
        that fetch's dump, come late. The pick is the one not to lose: the dump and `name` are the
        instrument's own from now on. */
    void readAsPickIfTheDumpBeforeAwaitsItsName (ModelRun& run, const juce::MidiMessage& name, bool behindAListsName)
    {
        const auto last = lastPatch->get();
        const auto since = last ? plugin->instrument->getClock().nowMs() - last->atMs : -1.0;
        // Whether a patch was asked as the dump came, not since: a question asked after it is none
        // it answers. The dump of another program's fetch is known; an answer's came while asked.
        const auto askedAsItCame = last && last->count == fetchedDump.count ? fetchedDump.asked : aPatchIsAsked();
        const auto waitsForItsName =
            behindAListsName || (since >= 0 && since < ZelkaDravikPatchReports::ownNameWithinMs && askedAsItCame);
        if (!last || !isFirstSlotDump (last->message) || !waitsForItsName)
            return;
        run.note ("read as the musician's pick of the first slot, with the dump before it");
        // A second instance opened since the dump heard the name alone; one that opened before it
        // heard both, however soon after its opening the dump came.
        otherHeard.patch = otherHeard.patch || last->count > patchMessagesBeforeOtherOpened;
        ownImage = imageOf (last->message);
        ownName = SimulatedPresetMemory::patchName (0, 0);
        ownSlot = { patchPreset, 0, 0 };
        ownPatchReportedAt = plugin->instrument->getReceived().size();
        ownPatchReport = { last->message, name };
    }

    /** Whether a patch is asked here or by the second instance. */
    bool aPatchIsAsked() const
    {
        auto* ledger = state().owedAnswers();
        return ledger->owes (OwedAnswers::Kind::patch) || ledger->owesElsewhere (OwedAnswers::Kind::patch);
    }

    static bool isFirstSlotDump (const juce::MidiMessage& m)
    {
        const auto* bytes = m.getRawData();
        return m.getRawDataSize() == QVT_Patch_Dump_Walk::patchDumpSize && bytes[5] == patchDumpType && bytes[6] == 0 &&
               bytes[7] == 0;
    }

    void reportOwnFxPreset (ModelRun& run)
    {
        if (instrumentUpdating (run))
            return;
        otherHeard.fxPreset = true;
        const auto slot = ownFxSlot = pickFrom (run, ownFxSlot);
        ownFxName = "Own fx " + juce::String (slot);
        run.note ("slot " + juce::String (slot));
        plugin->fromInstrument ({ SimulatedDumps::zelkaDravikName (modelId, 0x31, 0, slot, ownFxName) });
        settle();
    }

    juce::Array<juce::uint16> imageOf (const juce::MidiMessage& dump) const
    {
        juce::Array<juce::uint16> image;
        if (const auto patch = QVT_Patch_Dump_Walk::walkPatchDump (state().model.tables, dump.getRawData(),
                                                                   dump.getRawDataSize(), state().midiChannel))
            for (const auto value : patch->image)
                image.add ((juce::uint16) value);
        return image;
    }

    /** A patch written into the slot the instrument plays since its own report is its sound now:
        the last dump written there. The instrument fills the slot the latest name write named, of
        whatever preset type, with every data message until the next name write: another writer's
        name write between a name and its data moves the data, and another writer's data behind
        that name write fills the slot it named. */
    void followWritesOverTheOwnPatch()
    {
        const auto received = plugin->instrument->getReceived();
        bool overTheOwnSlot = false;
        for (auto i = ownPatchReportedAt; i < received.size(); ++i)
        {
            const auto& m = received[i].message;
            if (!m.isSysEx() || m.getRawDataSize() < 10)
                continue;
            const auto* bytes = m.getRawData();
            const auto* type = std::find (std::begin (nameWriteTypes), std::end (nameWriteTypes), bytes[5]);
            if (type != std::end (nameWriteTypes) && bytes[6] == nameWriteMarker)
                overTheOwnSlot = Slot { (int) (type - std::begin (nameWriteTypes)), bytes[7], bytes[8] } == ownSlot;
            else if (overTheOwnSlot && bytes[5] == patchDumpType)
                ownImage = imageOf (m);
        }
    }

    /** The instrument was written only into slots the user said yes to overwriting. */
    void checkWritesWereAnsweredYes (ModelRun& run)
    {
        for (const auto& received : plugin->instrument->getReceived())
        {
            const auto& m = received.message;
            if (!m.isSysEx() || m.getRawDataSize() < 10 || m.getRawData()[6] != nameWriteMarker)
                continue;
            const auto* type = std::find (std::begin (nameWriteTypes), std::end (nameWriteTypes), m.getRawData()[5]);
            if (type == std::end (nameWriteTypes))
                continue;
            const Slot written { (int) (type - std::begin (nameWriteTypes)), m.getRawData()[7], m.getRawData()[8] };
            if (allowedWrites.count (written) == 0)
                return run.fail ("the instrument was written into " + describe (written) +
                                 ", which no answered question named");
        }
    }

    /** Every exported file holds what the instrument keeps in the slot the file is named after. */
    void checkExportedFiles (ModelRun& run)
    {
        for (int type = patchPreset; type <= fxPreset; ++type)
        {
            for (const auto& file : exportFolder (type).findChildFiles (juce::File::findFiles, false, "*.syx"))
            {
                const auto number = file.getFileName().upToFirstOccurrenceOf ("-", false, false).getIntValue();
                juce::MemoryBlock data;
                file.loadFileAsData (data);
                const Slot slot { type, number / 100, number % 100 };
                const auto fetched = mayBeFetched (slot);
                run.check (std::any_of (fetched.begin(), fetched.end(),
                                        [&] (const auto& preset) { return data == bytesOf (asExported (preset)); }),
                           file.getFileName() + " holds the instrument's " + describe (slot));
            }
        }
    }

    /** What a fetch of `slot` may take: what the instrument keeps there, or its own report of the
        slot that came while it was asked. */
    std::vector<std::vector<juce::MidiMessage>> mayBeFetched (const Slot& slot) const
    {
        std::vector<std::vector<juce::MidiMessage>> presets { presetOf (slot) };
        if (const auto reported = reportedWhileAsked.find (slot); reported != reportedWhileAsked.end())
            presets.insert (presets.end(), reported->second.begin(), reported->second.end());
        return presets;
    }

    /** Every slot the instrument acknowledged as written holds the data of a preset the user
        meant for it, whole: another write cut in between its name write and its data would fill
        it with that one's data, or add it behind. A write whose data stopped midway fills no slot
        whole, and a later name write of the slot begins it again. */
    void checkWrittenSlots (ModelRun& run)
    {
        for (const auto& [written, filled] : memory.filledSlots())
        {
            if (!filled.acknowledged)
                continue;
            const auto* kind =
                std::find (std::begin (nameWriteTypes), std::end (nameWriteTypes), std::get<0> (written));
            const auto type = (int) (kind - std::begin (nameWriteTypes));
            const Slot slot { type, std::get<1> (written), std::get<2> (written) };
            const auto holds = dataOf (type, filled.data);
            auto meant = false;
            for (const auto& from : meantFor[slot])
                for (const auto& preset : mayBeFetched (from))
                    meant = meant || holds == dataOf (type, preset);
            run.check (meant, describe (slot) + " holds the preset written into it");
        }
    }

    /** A preset's data, without the type and place each message begins with. */
    static juce::MemoryBlock dataOf (int type, const std::vector<juce::MidiMessage>& messages)
    {
        const auto from = type == fxPreset ? 7 : 8;
        juce::MemoryBlock data;
        for (const auto& m : messages)
            if (m.getRawDataSize() > from)
                data.append (m.getRawData() + from, (size_t) (m.getRawDataSize() - from));
        return data;
    }

    /** A preset's messages as an export writes them: a sequence's parts each say "part 2" in
        byte 6. */
    static std::vector<juce::MidiMessage> asExported (const std::vector<juce::MidiMessage>& messages)
    {
        if (messages.size() == 1)
            return messages;
        std::vector<juce::MidiMessage> parts;
        for (const auto& part : messages)
        {
            juce::MemoryBlock bytes (part.getRawData(), (size_t) part.getRawDataSize());
            bytes[6] = 2;
            parts.emplace_back (bytes.getData(), (int) bytes.getSize());
        }
        return parts;
    }

    /** What the instrument keeps in a slot, as it answers a request for it. */
    std::vector<juce::MidiMessage> presetOf (const Slot& slot) const
    {
        const auto [type, bank, number] = slot;
        if (type == patchPreset)
            return { SimulatedPresetMemory::patchDump (bank, number, modelId) };
        if (type == sequencePreset)
            return SimulatedPresetMemory::sequence (number, modelId);
        return { SimulatedDumps::zelkaDravikFxDump (modelId, number, [] (int p) { return p; }) };
    }

    static juce::String describe (const Slot& slot)
    {
        const char* types[] = { "patch", "sequence", "effect preset" };
        return juce::String (types[std::get<0> (slot)]) + " " + juce::String (std::get<1> (slot)) + "-" +
               juce::String (std::get<2> (slot));
    }

    juce::File exportFolder (int type) const { return exported.folder.getChildFile (juce::String (type)); }

    /** The preset page of `host` exports one preset of bank 0, its question confirmed. */
    void exportOne (const HostedPluginEditor& host, int type, int slot)
    {
        dynamic_cast<ZelkaDravikFrame*> (host.shownTab()->getContent())
            ->showMainPage (ZelkaDravikControls::presetManager);
        auto* p = pageIn (host);
        ASSERT_NE (p, nullptr);
        exportFolder (type).createDirectory();
        p->exportPresets (type, { p->getPresetList().getBank (type, 0)->itemAt (slot) }, exportFolder (type));
        auto* popup = p->getTransfer().getProgressPopup();
        ASSERT_NE (popup, nullptr);
        clickOn (*popup->getButton (QVT_Loading_Popup::yesButton));
    }

    /** The preset page of `host` replaces one preset of bank 0 with another, its question confirmed. */
    void moveOne (const HostedPluginEditor& host, int type, int from, int to)
    {
        dynamic_cast<ZelkaDravikFrame*> (host.shownTab()->getContent())
            ->showMainPage (ZelkaDravikControls::presetManager);
        auto* p = pageIn (host);
        ASSERT_NE (p, nullptr);
        const auto item = [&] (int slot) { return p->getPresetList().getBank (type, 0)->itemAt (slot); };
        p->movePresets (PresetOperation::replace, type, { item (from) }, { item (to) });
        auto* popup = p->getTransfer().getProgressPopup();
        ASSERT_NE (popup, nullptr);
        const Slot into { type, 0, to };
        allowedWrites.insert (into);
        meantFor[into].insert ({ type, 0, from });
        clickOn (*popup->getButton (QVT_Loading_Popup::yesButton));
    }

    /** The .syx files an import may choose, one good one of each preset type and a faulty one;
        false when the page would refuse a good one. */
    /** A family whose import chooses among files written for it. */
    static std::unique_ptr<ZelkaDravikFamily> withImportFiles()
    {
        auto family = std::make_unique<ZelkaDravikFamily>();
        EXPECT_TRUE (family->writeImportFiles()) << "the page takes the files an import chooses";
        return family;
    }

    bool writeImportFiles()
    {
        const auto folder = importable.created();
        const auto fileModel = PresetFileModel::forModel (modelId);
        for (int type = patchPreset; type <= fxPreset; ++type)
        {
            const auto file = folder.getChildFile ("Imported " + juce::String (type) + ".syx");
            const auto data = bytesOf (presetOf ({ type, 1, 7 }));
            if (!file.replaceWithData (data.getData(), data.getSize()) ||
                PresetFiles::checkFile (file, type, fileModel, isValidPresetName, {}).failureText.isNotEmpty())
                return false;
        }
        const auto truncated = bytesOf (presetOf ({ patchPreset, 1, 7 }));
        return faultyFile().replaceWithData (truncated.getData(), truncated.getSize() - 3);
    }

    juce::File importFile (int type) const
    {
        return importable.folder.getChildFile ("Imported " + juce::String (type) + ".syx");
    }
    juce::File faultyFile() const { return importable.folder.getChildFile ("Faulty.syx"); }

    // The user's actions on the preset page.
    void showPresetPage (ModelRun& run)
    {
        if (frame() == nullptr)
            return run.note ("no editor");
        clickOn (*frame()->getControls().mainPageButtons[ZelkaDravikControls::presetManager]);
        settle();
    }

    void askBankNames (ModelRun& run)
    {
        if (page() == nullptr)
            return run.note ("no page");
        frame()->showMainPage (ZelkaDravikControls::presetManager);
        page()->selectCurrentBank();
        settle();
    }

    void prepare (ModelRun& run) { prepareIn (run, plugin->host); }
    void answerQuestion (ModelRun& run) { answerQuestionIn (run, plugin->host); }

    /** The second instance (opened when there is none) runs a transfer of its own: it fetches (an
        export) or moves what it chose, and the user says yes at once. */
    void otherInstanceTransfers (ModelRun& run)
    {
        if (other == nullptr)
            otherInstanceOpens (run);
        if (other == nullptr)
            return;
        prepareIn (run, other->host);
        answerQuestionIn (run, other->host);
    }

    void prepareIn (ModelRun& run, const HostedPluginEditor& host)
    {
        auto* p = pageIn (host);
        if (p == nullptr)
            return run.note ("no page");
        auto& transfer = p->getTransfer();
        if (transfer.getOperation() != PresetOperation::idle)
            return run.note ("an operation runs");
        // The user is on the preset page to start one, of every kind of preset the model keeps.
        dynamic_cast<ZelkaDravikFrame*> (host.shownTab()->getContent())
            ->showMainPage (ZelkaDravikControls::presetManager);
        const auto type = run.below (p->getModel().hasFxPresets ? 3 : 2);
        const auto item = [&] (int slot) { return p->getPresetList().getBank (type, 0)->itemAt (slot); };
        const auto a = run.below (100), b = run.below (100);
        const auto what = run.below (4);
        const char* names[] = { "replace", "swap", "export", "import" };
        const char* types[] = { " patch ", " sequence ", " effect preset " };
        run.note (juce::String (names[what]) + types[type] + juce::String (a) + " onto " + juce::String (b));

        std::vector<Overwrite> overwritten;
        if (what == 0 || what == 1)
        {
            p->movePresets (what == 0 ? PresetOperation::replace : PresetOperation::swap, type, { item (a) },
                            { item (b) });
            overwritten = { { Slot { type, 0, b }, Slot { type, 0, a } } };
            if (what == 1)
                overwritten.push_back ({ Slot { type, 0, a }, Slot { type, 0, b } });
        }
        else if (what == 2)
        {
            exportFolder (type).createDirectory();
            p->exportPresets (type, { item (a), item (b) }, exportFolder (type));
        }
        else
        {
            const auto faulty = run.oneIn (5);
            if (faulty)
                run.note ("a faulty file among them");
            p->importFiles (type, { item (a), item (b) },
                            { importFile (type), faulty ? faultyFile() : importFile (type) });
            overwritten = { { Slot { type, 0, a }, importedSlot (type) },
                            { Slot { type, 0, b }, importedSlot (type) } };
            if (faulty)
                overwritten.back().from.reset();
        }
        if (transfer.getOperation() == PresetOperation::idle)
            return run.note ("refused by the page");
        prepared[&host] = overwritten;
        settle();
    }

    void answerQuestionIn (ModelRun& run, const HostedPluginEditor& host)
    {
        auto* p = pageIn (host);
        auto* popup = p != nullptr ? p->getTransfer().getProgressPopup() : nullptr;
        // Until it is answered the operation is prepared, not started: the panel mode is still off.
        if (popup == nullptr || p->getTransfer().isPanelModeOn())
            return run.note ("no question open");
        const auto yes = !run.oneIn (4);
        run.note (yes ? "yes" : "no");
        for (const auto& overwrite : yes ? prepared[&host] : std::vector<Overwrite> {})
        {
            allowedWrites.insert (overwrite.slot);
            if (overwrite.from)
                meantFor[overwrite.slot].insert (*overwrite.from);
        }
        if (auto* button = popup->getButton (yes ? QVT_Loading_Popup::yesButton : QVT_Loading_Popup::noButton))
            clickOn (*button);
        settle();
    }

    std::vector<juce::MidiMessage> ownReports() const
    {
        auto reports = ownPatchReport;
        reports.insert (reports.end(), ownSequenceReport.begin(), ownSequenceReport.end());
        return reports;
    }

    const ServedModel* servedUpdate() const override { return &ServedUpdates::zelka8; }

    void afterReplug (ModelRun& run) override
    {
        reportOwnPatch (run);
        reportOwnSequence (run);
        reportOwnFxPreset (run);
    }

    SimulatedPresetMemory memory;
    TemporaryRoot importable { "vaz_model_import_" }, exported { "vaz_model_export_" };
    /** A slot an operation overwrites, and the slot whose preset goes there (an import's file
        holds the preset of `importedSlot`); none for a faulty file. */
    struct Overwrite
    {
        Slot slot;
        std::optional<Slot> from;
    };
    static Slot importedSlot (int type) { return { type, 1, 7 }; }
    /** The slots of the prepared operation that it overwrites, and those of every operation the
        user said yes to, with the slots whose presets the user meant for each. */
    std::map<const HostedPluginEditor*, std::vector<Overwrite>> prepared;
    std::set<Slot> allowedWrites;
    std::map<Slot, std::set<Slot>> meantFor;
    /** The instrument's own reports of a slot that came while a question of that slot was asked:
        the same messages in the same order as its answer, and read as one. */
    std::map<Slot, std::vector<std::vector<juce::MidiMessage>>> reportedWhileAsked;
    /** Sequences still current after own reports read as an answer: the one before them, and their
        slot's as the instrument keeps it (its answer come late reads as the pick). */
    std::vector<juce::Array<juce::uint8>> currentBeforeAnswerLikeReports;
    Heard otherHeard;
    /** How many patch messages the instrument had sent when the second instance opened. */
    long patchMessagesBeforeOtherOpened = 0;
    juce::String ownFxName;
    juce::Array<juce::uint16> ownImage;
    juce::String ownName;
    /** The slot of the patch the instrument reported as its own, and how much it had been sent by then;
        a run steps on from the first slots. */
    Slot ownSlot { patchPreset, 0, 0 };
    size_t ownPatchReportedAt = 0;
    juce::Array<juce::uint8> ownSequence;
    int ownSequenceSlot = 0, ownFxSlot = 0;
    /** How many questions the instrument had answered for another slot before its own sequence report. */
    size_t answeredBeforeOwnSequence = 0;
    std::vector<juce::MidiMessage> ownPatchReport, ownSequenceReport;
    std::shared_ptr<LastPatchMessage> lastPatch = std::make_shared<LastPatchMessage>();
    /** The first slot's dump was the last the instrument sent, right behind its name that a list took. */
    bool firstSlotDumpBehindAListsName = false;
    /** The last dump another program's fetch brought (its count among the patch messages sent), and
        whether a patch was asked here or by the second instance as it came. */
    struct FetchedDump
    {
        long count = -1;
        bool asked = false;
    } fetchedDump;

private:
    static juce::String describeImage (const juce::Array<juce::uint16>& image)
    {
        juce::String text;
        for (int i = 0; i < juce::jmin (6, image.size()); ++i)
            text << image[i] << " ";
        return text.trimEnd() + (image.size() > 6 ? " ..." : "");
    }
};

std::vector<ModelAction<ZelkaDravikFamily>> zelkaDravikActions()
{
    auto actions = sharedActions<ZelkaDravikFamily>();
    const std::vector<ModelAction<ZelkaDravikFamily>> own {
        { "show the preset page", 4, [] (auto& f, auto& run) { f.showPresetPage (run); } },
        { "ask a bank's names", 2, [] (auto& f, auto& run) { f.askBankNames (run); } },
        { "prepare a transfer and ask", 8, [] (auto& f, auto& run) { f.prepare (run); } },
        { "answer the open question", 6, [] (auto& f, auto& run) { f.answerQuestion (run); } },
        { "start a transfer, confirmed at once", 6,
          [] (auto& f, auto& run)
          {
              f.prepare (run);
              f.answerQuestion (run);
          } },
        { "the instrument reports its own patch", 2, [] (auto& f, auto& run) { f.reportOwnPatch (run); } },
        { "the host changes program", 2, [] (auto& f, auto& run) { f.hostChangesProgram (run); } },
        { "the instrument reports its own sequence", 1, [] (auto& f, auto& run) { f.reportOwnSequence (run); } },
        { "the instrument reports its own effect preset", 1, [] (auto& f, auto& run) { f.reportOwnFxPreset (run); } },
        { "another instance fetches a patch", 2, [] (auto& f, auto& run) { f.otherInstanceFetchesAPatch (run); } },
        { "the second instance runs a transfer", 4, [] (auto& f, auto& run) { f.otherInstanceTransfers (run); } },
    };
    actions.insert (actions.end(), own.begin(), own.end());
    return actions;
}

TEST (LibrarianModel, APatchEitherInstanceWritesIntoTheSlotTheZelkaPlaysIsItsSoundInBoth)
{
    // Two instances on one instrument: the write and its data go out of one alone, and the
    // instrument acknowledges the slot to both.
    ZelkaDravikFamily family;
    ASSERT_TRUE (family.start());
    for (const auto writtenByTheSecond : { false, true })
    {
        SCOPED_TRACE (writtenByTheSecond ? "the second instance writes" : "the first instance writes");
        ModelRun run (1);
        family.beginRun (run);
        family.otherInstanceOpens (run);
        ASSERT_NE (family.otherState(), nullptr);
        family.reportOwnPatchAt (run, 0, 99);

        const auto& host = writtenByTheSecond ? family.other->host : family.plugin->host;
        dynamic_cast<ZelkaDravikFrame*> (host.shownTab()->getContent())
            ->showMainPage (ZelkaDravikControls::presetManager);
        auto* page = ZelkaDravikFamily::pageIn (host);
        ASSERT_NE (page, nullptr);
        const auto item = [&] (int slot) { return page->getPresetList().getBank (patchPreset, 0)->itemAt (slot); };
        page->movePresets (PresetOperation::replace, patchPreset, { item (92) }, { item (99) });
        auto* popup = page->getTransfer().getProgressPopup();
        ASSERT_NE (popup, nullptr);
        clickOn (*popup->getButton (QVT_Loading_Popup::yesButton));
        family.settleAll();

        const auto written = family.imageOf (SimulatedPresetMemory::patchDump (0, 92));
        EXPECT_EQ (family.state().patchImage, written) << "the first instance";
        EXPECT_EQ (family.otherState()->patchImage, written) << "the second instance";
        family.other.reset();
    }
}

TEST (LibrarianModel, TwoInstancesWritingAtOnceSendEachNameWriteWithItsOwnDataBehindIt)
{
    // The instrument fills the slot its last name write named: another instance's name write
    // between one and its data would put that data into the other's slot. Both imports start in
    // one turn, in either order, of each kind of preset (a sequence's data is 22 parts).
    auto withFiles = ZelkaDravikFamily::withImportFiles();
    auto& family = *withFiles;
    ASSERT_TRUE (family.start());
    const struct
    {
        int type, nameWrite, data, dataMessages;
    } kinds[] = { { patchPreset, 0x08, 0x02, 1 }, { sequencePreset, 0x13, 0x10, 22 }, { fxPreset, 0x3D, 0x32, 1 } };
    for (const auto& kind : kinds)
    {
        for (const auto secondFirst : { false, true })
        {
            SCOPED_TRACE (juce::String ("preset type ") + juce::String (kind.type) +
                          (secondFirst ? ", the second instance starts first" : ", the first instance starts first"));
            ModelRun run (1);
            family.beginRun (run);
            family.otherInstanceOpens (run);
            ASSERT_NE (family.otherState(), nullptr);
            const auto sentBefore = family.plugin->instrument->getReceived().size();

            std::vector<const HostedPluginEditor*> hosts { &family.plugin->host, &family.other->host };
            if (secondFirst)
                std::swap (hosts[0], hosts[1]);
            std::vector<QVT_Loading_Popup*> questions;
            for (const auto* host : hosts)
            {
                dynamic_cast<ZelkaDravikFrame*> (host->shownTab()->getContent())
                    ->showMainPage (ZelkaDravikControls::presetManager);
                auto* page = ZelkaDravikFamily::pageIn (*host);
                ASSERT_NE (page, nullptr);
                const auto first = host == &family.plugin->host ? 10 : 20;
                const auto item = [&] (int slot)
                { return page->getPresetList().getBank (kind.type, 0)->itemAt (slot); };
                page->importFiles (kind.type, { item (first), item (first + 1) },
                                   { family.importFile (kind.type), family.importFile (kind.type) });
                questions.push_back (page->getTransfer().getProgressPopup());
                ASSERT_NE (questions.back(), nullptr);
            }
            for (auto* question : questions)
                clickOn (*question->getButton (QVT_Loading_Popup::yesButton));
            family.settleAll();

            // Each slot's name write with its data right behind it, whatever order the slots go in.
            juce::String writes, expected;
            const auto received = family.plugin->instrument->getReceived();
            for (auto i = sentBefore; i < received.size(); ++i)
            {
                const auto& m = received[i].message;
                if (m.isSysEx() && m.getRawDataSize() > 8 && m.getRawData()[5] == kind.nameWrite &&
                    m.getRawData()[6] == 1)
                    writes << "N";
                else if (m.isSysEx() && m.getRawDataSize() > 8 && m.getRawData()[5] == kind.data)
                    writes << "D";
            }
            for (int slot = 0; slot < 4; ++slot)
                expected << "N" << juce::String::repeatedString ("D", kind.dataMessages);
            EXPECT_EQ (writes, expected);
            family.other.reset();
        }
    }
}

TEST (LibrarianModel, APatchWriteIntoTheSlotTheZelkaPlaysThatAnotherWriteCutsIntoLeavesItsSound)
{
    // Two writers on one instrument: an effect preset's name write comes between a patch's name
    // write into the playing slot and the patch's data, which then fills the effect preset's slot.
    ZelkaDravikFamily family;
    ASSERT_TRUE (family.start());
    ModelRun run (1);
    family.begin (run);
    family.reportOwnPatchAt (run, 0, 46);
    const auto ownImage = family.state().patchImage;

    for (const auto& m :
         { SimulatedModels::frame (zelka8, { 0x08, 1, 0, 46, 'W' }),
           SimulatedModels::frame (zelka8, { 0x3D, 1, 0, 65, 'F' }), SimulatedPresetMemory::patchDump (1, 7),
           SimulatedDumps::zelkaDravikFxDump (zelka8, 65, [] (int p) { return p; }) })
        family.plugin->handle().getPort().send (m);
    family.settleAll();
    family.followWritesOverTheOwnPatch();
    family.checkCurrent (run, family.state(), {}, "");

    EXPECT_EQ (family.state().patchImage, ownImage) << "the instrument acknowledged no write into its slot";
    EXPECT_FALSE (run.failed()) << run.report();
}

TEST (LibrarianModel, ASequenceAnsweredForAnotherSlotAfterTheInstrumentsOwnIsTheCurrentOneWheneverItWasAsked)
{
    // Both instances export a sequence before the musician picks one on the instrument; the
    // answers come after the pick, the second one for the slot after the one it asked.
    ZelkaDravikFamily family;
    ModelRun run (1);
    ASSERT_TRUE (family.beginWithTwoInstances (run));
    family.styles.set (AnswerStyles::Style::late);
    family.exportOne (family.plugin->host, sequencePreset, 97);
    family.settle();
    family.styles.set (AnswerStyles::Style::forAnotherSlot);
    family.exportOne (family.other->host, sequencePreset, 75);
    family.settle();
    family.reportOwnSequence (run);
    family.settleAll();

    const auto slot76 = SimulatedPresetMemory::sequenceNotes (76);
    const juce::Array<juce::uint8> answered (slot76.data(), (int) slot76.size());
    EXPECT_TRUE (family.state().sequenceNotes == answered)
        << "no one asked for slot 76: the musician's pick, not slot " << family.state().sequenceSlot;
    EXPECT_TRUE (family.otherState()->sequenceNotes == answered)
        << "the second instance, not slot " << family.otherState()->sequenceSlot;
    family.end (run);
    EXPECT_FALSE (run.failed()) << run.report();
}

TEST (LibrarianModel, AFetchOfTheLastSlotAnsweredForTheFirstIsNoPatchOfTheInstrumentsInEitherInstance)
{
    // Either instance exports patch 0-99; the instrument answers for the slot after it, bank 0
    // slot 0, whose dump names no place, as the instrument's own does, and sends no name after it.
    for (const auto askedBySecond : { false, true })
    {
        SCOPED_TRACE (askedBySecond ? "the second instance asks" : "the first instance asks");
        ZelkaDravikFamily family;
        ModelRun run (1);
        ASSERT_TRUE (family.beginWithTwoInstances (run));
        family.reportOwnPatchAt (run, 2, 40);

        family.styles.set (AnswerStyles::Style::forAnotherSlot);
        family.exportOne (askedBySecond ? family.other->host : family.plugin->host, patchPreset, 99);
        family.settleAll();

        family.checkCurrent (run, family.state(), {}, "");
        family.checkCurrent (run, *family.otherState(), family.otherHeard, "the second instance: ");
        EXPECT_FALSE (run.failed()) << run.report();
    }
}

TEST (LibrarianModel, AnotherProgramsFetchOfTheFirstSlotRightAfterAnotherInstancesAnswerIsNoPatchOfTheInstruments)
{
    // The second instance exports a patch, answered once or twice; then another program fetches
    // bank 0 slot 0 (its name, then its dump, which names no place, as the instrument's own does).
    // Only the musician's pick after it, a dump and then its name, is the instrument's sound.
    for (const auto style : { AnswerStyles::Style::answers, AnswerStyles::Style::twice })
    {
        SCOPED_TRACE (AnswerStyles::nameOf (style));
        ZelkaDravikFamily family;
        ModelRun run (1);
        ASSERT_TRUE (family.beginWithTwoInstances (run));
        family.reportOwnPatchAt (run, 0, 29);

        family.styles.set (style);
        family.exportOne (family.other->host, patchPreset, 72);
        family.settle();

        const auto fetchOfTheFirstSlot = [&]
        {
            family.plugin->fromInstrument (
                { SimulatedDumps::zelkaDravikName (zelka8, 0x03, 0, 0, SimulatedPresetMemory::patchName (0, 0)),
                  SimulatedPresetMemory::patchDump (0, 0) });
            family.settle();
        };
        fetchOfTheFirstSlot();
        family.checkCurrent (run, family.state(), {}, "");
        family.checkCurrent (run, *family.otherState(), family.otherHeard, "the second instance: ");

        fetchOfTheFirstSlot();
        family.reportOwnPatchAt (run, 0, 0);
        family.checkCurrent (run, family.state(), {}, "after the pick: ");
        family.checkCurrent (run, *family.otherState(), family.otherHeard, "after the pick, the second instance: ");
        EXPECT_FALSE (run.failed()) << run.report();
    }
}

TEST (LibrarianModel, TheBanksNamesAskedRightAfterAFetchAnsweredForTheFirstSlotAreNoPatchOfTheInstruments)
{
    // A swap fetches patch 0-99, answered for the slot after it (bank 0 slot 0, a dump that names
    // no place and no name after it); at once the page asks for the names of the bank the
    // instrument plays, whose first comes right behind that dump.
    ZelkaDravikFamily family;
    ASSERT_TRUE (family.start());
    ModelRun run (1);
    family.begin (run);
    family.reportOwnPatchAt (run, 3, 97);
    family.frame()->showMainPage (ZelkaDravikControls::presetManager);
    auto* page = family.page();
    ASSERT_NE (page, nullptr);
    family.styles.set (AnswerStyles::Style::forAnotherSlot);
    const auto item = [&] (int slot) { return page->getPresetList().getBank (patchPreset, 0)->itemAt (slot); };
    page->movePresets (PresetOperation::swap, patchPreset, { item (99) }, { item (20) });
    clickOn (*page->getTransfer().getProgressPopup()->getButton (QVT_Loading_Popup::yesButton));
    family.settle();
    family.askBankNames (run);
    family.end (run);
    EXPECT_FALSE (run.failed()) << run.report();
}

TEST (LibrarianModel, TheSequenceTheZelkaReportsAfterAnUpdateIsCurrentThoughAFetchOfItsSlotWentUnansweredJustBefore)
{
    // The fetch's answer stops halfway as the instrument reboots into its bootloader; back on its
    // new firmware, it reports its own sequence of that slot before the fetch's late answer could
    // have come.
    ZelkaDravikFamily family;
    ASSERT_TRUE (family.start());
    ModelRun run (1);
    family.begin (run);
    family.styles.set (AnswerStyles::Style::inParts);
    family.exportOne (family.plugin->host, sequencePreset, 24);
    family.settle();

    family.anUpdateBegins (run);
    for (int waited = 0; family.instrumentUpdating (run) && waited < 40000; waited += 50)
        family.passTime (50);
    ASSERT_FALSE (run.failed()) << run.report();

    std::vector<juce::uint8> notes (3073, 7), settings (532, 9);
    family.plugin->fromInstrument (SimulatedDumps::zelkaDravikSequence (zelka8, 24, notes, settings, 11));
    family.settle();
    EXPECT_TRUE (family.state().sequenceNotes == juce::Array<juce::uint8> (notes.data(), (int) notes.size()))
        << "the current sequence is slot " << family.state().sequenceSlot;
}

TEST (LibrarianModel, TheSequenceTheMusicianPicksWhileAFetchAwaitsItsSlotIsTakenAsItsAnswerInEitherInstance)
{
    // Either instance exports or moves sequence 37, the instrument answering late, in parts (the
    // pick then comes between them) or not at all; the musician picks sequence 37 on it meanwhile.
    // Those are the very messages of the answer: the fetch takes them whole, so the file or the
    // slot written holds the pick, and the current sequence stays as it was until the instrument
    // reports another.
    for (const auto style : { AnswerStyles::Style::late, AnswerStyles::Style::inParts, AnswerStyles::Style::refuses })
    {
        for (const auto askedBySecond : { false, true })
        {
            for (const auto moved : { false, true })
            {
                SCOPED_TRACE (juce::String (AnswerStyles::nameOf (style)) +
                              (askedBySecond ? ", the second instance" : ", the first instance") +
                              (moved ? " moves it" : " exports it"));
                ZelkaDravikFamily family;
                ModelRun run (1);
                ASSERT_TRUE (family.beginWithTwoInstances (run));
                family.styles.set (style);
                const auto& host = askedBySecond ? family.other->host : family.plugin->host;
                if (moved)
                    family.moveOne (host, sequencePreset, 37, 52);
                else
                    family.exportOne (host, sequencePreset, 37);
                family.settle();
                family.reportOwnSequenceAt (run, 37);
                family.end (run);
                EXPECT_FALSE (run.failed()) << run.report();
            }
        }
    }
}

TEST (LibrarianModel, ZelkaDravikRunsKeepTheInstrumentsOwnState)
{
    runCampaign<ZelkaDravikFamily> (ZelkaDravikFamily::withImportFiles, "Zelka/Dravik", zelkaDravikActions(), 3, 10);
}

TEST (LibrarianModel, ARunEndsAlikeAfterAnyOtherRunOfZelkaDravik)
{
    expectRunsAlikeInEitherOrder<ZelkaDravikFamily> (ZelkaDravikFamily::withImportFiles, zelkaDravikActions(), 2, 10);
}
} // namespace
} // namespace ZelkaDravikModelRuns
