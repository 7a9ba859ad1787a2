// Seeded random runs of the rhythm machine's librarians and sample page in the plug-in: patterns
// and kits requested, sent, stored, fetched and compared, samples sent, the editor closed and
// reopened, the instrument answering in every style (its stores too) and reporting its own pattern
// and kit (now and then its channel between their messages), or only the name of the one the
// musician picks, at any time, a pick often one slot up or down from the last; after
// each run the state object holds what the instrument plays, no transfer waits, the instrument took
// one sample upload at a time and none was left half-way, and the editor shows what a fresh one shows.

#include "RhythmInstrument.h"
#include "SamplePageRig.h"
#include "support/gui/LibrarianModelRig.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>

namespace TovinRhythmModelRuns
{
namespace
{
using Kind = TovinRhythmPresetSection::Kind;
constexpr int rhythmModel = SimulatedDumps::rhythmModel;
constexpr int patterns = 16, kits = 8;

bool isSampleStart (const juce::MidiMessage& m)
{
    return m.isSysEx() && m.getRawDataSize() == 13 && m.getRawData()[5] == 0x64 && m.getRawData()[6] == 0x01;
}

/** A pattern (0x11) or kit (0x12) store: stage 1, the slot, the name. */
bool isStore (const juce::MidiMessage& m)
{
    const auto* bytes = m.getRawData();
    return m.isSysEx() && m.getRawDataSize() > 8 && bytes[4] == rhythmModel && (bytes[5] == 0x11 || bytes[5] == 0x12) &&
           bytes[6] == 1;
}

/** A pattern (CC 0) or kit (program change) selection, a names request, a store, or a sample's start. */
bool isQuestion (const juce::MidiMessage& m)
{
    if (m.isProgramChange() || m.isControllerOfType (0))
        return true;
    return isSampleStart (m) || isStore (m) ||
           (m.isSysEx() && m.getRawDataSize() == 8 && (m.getRawData()[5] == 0x0F || m.getRawData()[5] == 0x10));
}

juce::MidiMessage aboutNextSlot (const juce::MidiMessage& m)
{
    if (m.isProgramChange())
        return juce::MidiMessage::programChange (m.getChannel(), (m.getProgramChangeNumber() + 1) % kits);
    if (m.isControllerOfType (0))
        return juce::MidiMessage::controllerEvent (m.getChannel(), 0, (m.getControllerValue() + 1) % patterns);
    if (isStore (m))
    {
        std::vector<juce::uint8> bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
        bytes[7] = (juce::uint8) ((bytes[7] + 1) % (bytes[5] == 0x11 ? patterns : kits));
        return { bytes.data(), (int) bytes.size() };
    }
    return m;
}

/** A pattern (0x0B) or kit (0x0D) the editor sends for the instrument to play. */
bool isSentPatternOrKit (const juce::MidiMessage& m)
{
    const auto* bytes = m.getRawData();
    return m.isSysEx() && m.getRawDataSize() > 7 && bytes[4] == rhythmModel && (bytes[5] == 0x0B || bytes[5] == 0x0D);
}

/** A musician presses only a button the page shows and lets them press (on its tab, which the run
    takes as shown). */
void press (juce::Button& button)
{
    if (button.isVisible() && button.isEnabled())
        clickOn (button);
}

bool sameBytes (const juce::MidiMessage& a, const juce::MidiMessage& b)
{
    return a.getRawDataSize() == b.getRawDataSize() &&
           std::memcmp (a.getRawData(), b.getRawData(), (size_t) a.getRawDataSize()) == 0;
}

std::vector<juce::MidiMessage> refusal (const juce::MidiMessage& m)
{
    if (isSampleStart (m))
        return { SimulatedRhythmSamples::reply ({ 0x64, 0x06, 0x01 }) };
    return {};
}

class TovinRhythmFamily : public LibrarianModelRig
{
public:
    /** Where, among the questions asked, the instrument reported its own selection or took one from
        the editor (`sent`), or the second instance opened, having heard nothing before. */
    struct Mark
    {
        size_t askedBefore;
        Kind kind;
        bool own;
        juce::MidiMessage sent {};
        bool otherOpens = false;
    };

    TovinRhythmFamily()
        : LibrarianModelRig (
              rhythmModel, { isQuestion, aboutNextSlot, refusal },
              [this] (SimulatedInstrument& instrument)
              {
                  // Each edit the musician stores moves every kit's values and
                  // every pattern's animation on by one: what an answer carries
                  // tells how many edits the instrument held when it was asked.
                  SimulatedDumps::teachRhythmTransfer (
                      instrument, [this] (int kit, int index) { return (kit + index + storedEdits) % 100; },
                      RhythmInstrument::patternSteps,
                      [this] (int pattern, int index) { return (pattern + index + storedEdits) & 0x7F; });
                  RhythmInstrument::teachStores (instrument);
                  samples.teach (instrument);
                  instrument.addReply (isSentPatternOrKit,
                                       [this] (const juce::MidiMessage& m)
                                       {
                                           playsWhatTheEditorSent (m);
                                           return std::vector<juce::MidiMessage> {};
                                       });
                  instrument.acceptSilently ([] (const juce::MidiMessage& m) { return m.isSysEx(); });
              })
    {
        sounds.folder.createDirectory();
        userSettings.add ("TovinRhythmFileSection"); // how the samples are converted
    }

    TovinRhythmSection* frame() const { return plugin->shownFrame<TovinRhythmSection>(); }
    TovinRhythm& state() const { return plugin->state<TovinRhythm>(); }

    static TovinRhythmPresetSection* librarianOf (TovinRhythmSection* shown, Kind kind)
    {
        if (shown == nullptr)
            return nullptr;
        auto& manager = shown->getPages().manager;
        return kind == Kind::patterns ? &manager.getPatternSection() : &manager.getKitSection();
    }

    TovinRhythmPresetSection* librarian (Kind kind) const { return librarianOf (frame(), kind); }

    /** An instance on the instrument: its state object, and its editor's librarians while open. */
    struct Instance
    {
        juce::String whose;
        TovinRhythm* state;
        TovinRhythmSection* frame;
        /** Whether it heard the instrument from the run's start (the second opens during it). */
        bool first;
    };

    /** Every instance on the instrument, the first one first. */
    std::vector<Instance> instances() const
    {
        std::vector<Instance> all { { "the first instance", &state(), frame(), true } };
        if (other == nullptr)
            return all;
        auto* handle = other->findHandle();
        if (auto* otherState = handle != nullptr ? dynamic_cast<TovinRhythm*> (handle->getState()) : nullptr)
            all.push_back ({ "the second instance", otherState, other->shownFrame<TovinRhythmSection>(), false });
        return all;
    }

    QVT_Info_Popup* alert (int tag) const
    {
        if (plugin->host.getEditor() == nullptr)
            return nullptr;
        auto& overlay = plugin->host.getEditor()->getTabManager().getPopupOverlay();
        for (int i = 0; i < overlay.getNumPopups(); ++i)
            if (auto* popup = dynamic_cast<QVT_Info_Popup*> (overlay.getPopup (i));
                popup != nullptr && popup->getTag() == tag)
                return popup;
        return nullptr;
    }

    void begin (ModelRun& run)
    {
        beginRun (run);
        samples.setBehaviour ({});
        styles.forgetAsked();
        takeMarks();
        reportOwnPattern (run);
        reportOwnKit (run);
    }

    void end (ModelRun& run)
    {
        run.step ("end: every answer sent, every time-out run");
        samples.setBehaviour ({});
        settleAll();
        checkBankRead (run);
        endUploads();
        run.check (!plugin->handle().presetTransfer.active, "no preset transfer is left running");
        checkNothingOwed (run);
        const auto allMarks = takeMarks();
        for (const auto& instance : instances())
            checkSelections (run, instance, allMarks);
        checkUploads (run);
        if (auto* f = frame())
            run.check (!f->getPages().manager.getSamplePage().isLocked(), "the sample page is not left locked");
        checkTwinUntouched (run);
        endCompare (run);
        checkReopenedEqualsFresh (run, ownReports());
        run.check (!state().isSecondSet(), "once its page is gone the instrument plays the edited pattern");
    }

    /** A compare left on shows, and plays, the stored set, which a fresh editor does not: the
        musician leaves it, or the editor closes on it and the compare ends with the page. */
    void endCompare (ModelRun& run)
    {
        // Only patterns compare: the kit page has no such button.
        auto* l = librarian (Kind::patterns);
        if (l == nullptr || !l->getButton ("COMPARE").getToggleState())
            return;
        if (run.oneIn (2))
        {
            run.note ("the editor closes on the compare");
            plugin->closeEditor();
            settle();
            run.check (!state().isSecondSet(), "once its page is gone the instrument plays the edited pattern");
            return;
        }
        run.note ("the compare is left");
        clickOn (l->getButton ("COMPARE"));
        settle();
    }

    /** A page's or a gone page's upload runs. */
    bool uploadBusy() const
    {
        auto* f = frame();
        return (f != nullptr && f->getPages().manager.getSamplePage().isLocked()) ||
               state().uploadInFlight() != nullptr;
    }

    /** A sample's data goes out from a thread of its own, from the instrument's go-ahead to the end
        message, whether its page is shown or went. Every step waits for it, so each runs the same
        whatever the machine's load: a stream left running would meet the next step part-way (an
        "overwrite?" asked of slots half-filled) and move the driven clock on under it. */
    bool streamsOnItsOwnThread() const override
    {
        const auto uploads = samples.uploads();
        if (uploads.empty() || uploads.back().ended)
            return false;
        auto* handle = plugin->findHandle();
        auto* rhythm = handle != nullptr ? dynamic_cast<const TovinRhythm*> (handle->getState()) : nullptr;
        const auto* gone = rhythm != nullptr ? rhythm->uploadInFlight() : nullptr;
        auto* f = frame();
        return (gone != nullptr && !gone->awaitsGoAhead()) ||
               (f != nullptr && f->getPages().manager.getSamplePage().getSendButton().getButtonText() == "SENDING...");
    }

    /** Lets every upload end: each sample streams on its own thread, paced by the real clock, and
        an upload waits longer for its answers than any librarian does. */
    void endUploads()
    {
        for (int round = 0; round < 10 && uploadBusy(); ++round)
        {
            pumpMessagesUntil ([this] { return !uploadBusy(); }, 1000);
            settle();
            if (uploadBusy())
                passTime (TovinRhythmFileSection::answerTimeoutMs);
        }
    }

    /** The pattern and kit the instrument plays, as `instance`'s state object holds them: its own
        reports, the last selections it answered, or, after the editor sent it one (whenever the
        editor sends it: a click, the end of a bank transfer that puts the musician's user item
        back), one this test does not follow; but a pattern sent with the steps the instrument
        already plays (a compare of an unedited pattern) leaves it as it was. An instance that
        opened during the run knows only what the instrument said after it opened. */
    void checkSelections (ModelRun& run, const Instance& instance, const std::vector<Mark>& allMarks)
    {
        auto pattern = ownPattern, kit = ownKit;
        auto patternKnown = true, kitKnown = true;
        auto steps = ownSteps;
        const auto questions = styles.asked();
        for (size_t index = 0; index <= questions.size(); ++index)
        {
            for (const auto& mark : allMarks)
            {
                if (mark.askedBefore != index)
                    continue;
                if (mark.otherOpens)
                {
                    patternKnown = patternKnown && instance.first;
                    kitKnown = kitKnown && instance.first;
                }
                else if (mark.kind == Kind::kits)
                {
                    kitKnown = mark.own;
                    if (mark.own)
                        kit = ownKit;
                }
                else if (mark.own)
                {
                    patternKnown = true;
                    pattern = ownPattern;
                    steps = ownSteps;
                }
                else
                    patternKnown =
                        patternKnown && sameBytes (mark.sent, SimulatedDumps::rhythmPattern (pattern, steps));
            }
            if (index == questions.size())
                break;

            using Style = AnswerStyles::Style;
            const auto& question = questions[index].question;
            const auto answered = questions[index].style == Style::answers || questions[index].style == Style::twice;
            if (question.isControllerOfType (0))
            {
                pattern = question.getControllerValue();
                steps = RhythmInstrument::patternSteps (pattern);
                patternKnown = answered;
            }
            else if (question.isProgramChange())
            {
                kit = question.getProgramChangeNumber();
                kitKnown = answered;
            }
        }
        const auto& held = *instance.state;
        if (patternKnown)
        {
            run.check (held.currentPattern == pattern, instance.whose + ": the current pattern is the instrument's: " +
                                                           juce::String (held.currentPattern) + " / " +
                                                           juce::String (pattern));
            auto same = true;
            for (size_t track = 0; track < steps.size(); ++track)
                for (size_t step = 0; step < steps[track].size(); ++step)
                    same = same && (held.steps[track][step] != 0) == steps[track][step];
            run.check (same, instance.whose + ": the current pattern's steps are the instrument's");
        }
        else
            run.note (instance.whose + ": the instrument last played a pattern it did not report there");
        if (kitKnown)
            run.check (held.currentKit == kit, instance.whose + ": the current kit is the instrument's: " +
                                                   juce::String (held.currentKit) + " / " + juce::String (kit));
        else
            run.note (instance.whose + ": the instrument last played a kit it did not report there");
    }

    /** One upload at a time, each ended whole or never streamed; but one the pulled cable cut
        (`cableCut`) ends where it was cut. */
    void checkUploads (ModelRun& run, bool cableCut = false)
    {
        const auto uploads = samples.uploads();
        for (auto i = uploadsBefore; i < uploads.size(); ++i)
        {
            const auto& upload = uploads[i];
            const auto label =
                "upload " + juce::String ((int) (i - uploadsBefore) + 1) + " to slot " + juce::String (upload.slot);
            run.check (upload.wellFormed, label + " is well formed");
            if (cableCut)
                continue;
            // A start refused or never answered ends with its answer or its time-out, not with an
            // end message: only a streamed sample must end before the next start.
            if (i + 1 < uploads.size() && !upload.data.empty())
                run.check (upload.ended, label + " ended before the next one started");
            if (!upload.data.empty())
                run.check (upload.ended && upload.data.size() == upload.announcedSize,
                           label + " streamed whole: " + juce::String ((int) upload.data.size()) + " of " +
                               juce::String ((int) upload.announcedSize) + " bytes" +
                               (upload.ended ? "" : ", never ended"));
        }
        uploadsBefore = uploads.size();
    }

    /** The instrument's own pattern, with the animation lanes that follow it, and its name. */
    std::vector<juce::MidiMessage> ownPatternReport() const
    {
        return { SimulatedDumps::rhythmPattern (ownPattern, ownSteps), TovinRhythmMessages::laneBlock (ownLanes),
                 SimulatedDumps::rhythmName (0x0C, ownPattern, "OWN P" + juce::String (ownPattern)) };
    }

    std::vector<juce::MidiMessage> ownReports() const
    {
        auto reports = ownPatternReport();
        const std::vector<juce::MidiMessage> kit {
            SimulatedDumps::rhythmKit (ownKit, [k = ownKitShift] (int i) { return (i * 3 + k) % 100; }),
            SimulatedDumps::rhythmName (0x0E, ownKit, "OWN K" + juce::String (ownKit))
        };
        reports.insert (reports.end(), kit.begin(), kit.end());
        return reports;
    }

    std::vector<juce::MidiMessage> ownKitReport() const
    {
        const auto reports = ownReports();
        return { reports.end() - 2, reports.end() };
    }

    void reportOwnPattern (ModelRun& run)
    {
        sendHeldBackAtOnce();
        ownPattern = lastPicked[0] = run.pickNear (lastPicked[0], patterns);
        ownSteps = {};
        for (auto& track : ownSteps)
            for (auto&& step : track)
                step = run.oneIn (3);
        // Each lane animates a parameter of an instrument, as the instrument sends its lanes.
        ownLanes = {};
        for (int lane = 0; lane < TovinRhythm::laneCount; ++lane)
        {
            for (int step = 0; step < TovinRhythm::stepCount; ++step)
                ownLanes[(size_t) (TovinRhythm::stepCount * lane + step)] = (juce::uint8) run.below (100);
            const auto settings = TovinRhythm::stepCount * TovinRhythm::laneCount;
            ownLanes[(size_t) (settings + lane)] = (juce::uint8) run.below (17);     // parameter code
            ownLanes[(size_t) (settings + 4 + lane)] = (juce::uint8) run.below (8);  // instrument
            ownLanes[(size_t) (settings + 8 + lane)] = 1;                            // multiplier
            ownLanes[(size_t) (settings + 12 + lane)] = (juce::uint8) run.below (2); // on
        }
        run.note ("pattern " + juce::String (ownPattern));
        copies[0] = {};
        mark ({ styles.asked().size(), Kind::patterns, true });
        plugin->fromInstrument (withAChannelReplyBetween (run, ownPatternReport(), 1));
        settle();
    }

    void reportOwnKit (ModelRun& run)
    {
        sendHeldBackAtOnce();
        ownKit = lastPicked[1] = run.pickNear (lastPicked[1], kits);
        ownKitShift = run.below (100);
        run.note ("kit " + juce::String (ownKit));
        copies[1] = {};
        mark ({ styles.asked().size(), Kind::kits, true });
        plugin->fromInstrument (withAChannelReplyBetween (run, ownKitReport(), 1));
        settle();
    }

    /** The musician picks a pattern or kit on the instrument, which reports only its name: at any
        time, a bank read just ended or a list of names owed among them. The librarian shows it
        picked, unless a list asked for goes on with that very slot, or a whole list's copy may
        begin with it (the first slot at once after a list): the wire cannot tell them apart, and
        its row has the name, picked or not. While a bank send runs the rows show the
        bank sent, and its end puts the musician's selection back on the instrument. */
    void musicianPicksByName (ModelRun& run)
    {
        sendHeldBackAtOnce();
        // At once, or half a second on (a list's copy begins right behind its last name).
        const auto atOnce = run.oneIn (2);
        if (!atOnce)
            passTime (500);
        const auto kind = run.oneIn (2) ? Kind::patterns : Kind::kits;
        auto& last = lastPicked[kind == Kind::patterns ? 0 : 1];
        last = run.pickNear (last, kind == Kind::patterns ? patterns : kits);
        const auto slot = last;
        // Its name on the instrument, as the instrument lists it too.
        const auto name = juce::String (kind == Kind::patterns ? "Pattern " : "Kit ") + juce::String (slot);
        run.note (name);
        const auto listGoesOnWith = listAwaits (kind, slot) || mayGoOnWithACopy (kind, slot, atOnce);
        mark ({ styles.asked().size(), kind, false });
        plugin->fromInstrument (std::vector<juce::MidiMessage> {
            SimulatedDumps::rhythmName (kind == Kind::patterns ? 0x0C : 0x0E, slot, name) });
        settle();

        if (listGoesOnWith)
            run.note ("a list asked for, or its copy, may go on with that slot");
        for (const auto& instance : instances())
        {
            auto* l = librarianOf (instance.frame, kind);
            if (l == nullptr)
            {
                run.note (instance.whose + ": no editor");
                continue;
            }
            if (!l->getButton ("SAVE/MOVE").isEnabled())
            {
                run.note (instance.whose + ": a bank transfer runs");
                continue;
            }
            const auto& rows = l->getInstrumentList();
            run.check (rows.getEntryName (slot) == name,
                       instance.whose + ": the picked slot's row has its name: " + rows.getEntryName (slot));
            if (!listGoesOnWith)
                run.check (rows.getSelectedEntry() == slot && l->getPresetLabel().getText() == name,
                           instance.whose + ": the librarian shows the musician's pick: " +
                               juce::String (rows.getSelectedEntry()) + " " + l->getPresetLabel().getText());
        }
    }

    /** Whether a whole list's copy may go on with `slot`: its first slot at once after a list, and
        each next slot within a list's wait of the one before. */
    bool mayGoOnWithACopy (Kind kind, int slot, bool atOnce)
    {
        auto& copy = copies[kind == Kind::patterns ? 0 : 1];
        const auto now = plugin->rig.clock.nowMs();
        const auto goesOn =
            (slot == 0 && atOnce) || (slot == copy.next && now - copy.atMs <= TovinRhythm::transferStallMs);
        copy = { goesOn ? slot + 1 : -1, now };
        return goesOn;
    }

    /** Whether a list of names of `kind` either instance asked for (a librarian's, or a bank
        read's) is open and takes `slot` next. */
    bool listAwaits (Kind kind, int slot) const
    {
        const auto names = kind == Kind::patterns ? OwedAnswers::Kind::sequenceNames : OwedAnswers::Kind::patchNames;
        for (auto* handle : { &plugin->handle(), other != nullptr ? other->findHandle() : nullptr })
        {
            auto* ledger =
                handle != nullptr && handle->getState() != nullptr ? handle->getState()->owedAnswers() : nullptr;
            if (ledger == nullptr)
                continue;
            const auto& entries = ledger->openEntries();
            if (std::any_of (entries.begin(), entries.end(),
                             [&] (const OwedAnswers::Entry& e)
                             { return e.question.kind == names && (!e.order.applies() || e.order.next == slot); }))
                return true;
        }
        return false;
    }

    void afterOtherInstanceOpens() override { mark ({ styles.asked().size(), Kind::patterns, false, {}, true }); }

    void afterReplug (ModelRun& run) override
    {
        checkUploads (run, true);
        styles.takeLate(); // what it held back went with the pulled cable
        reportOwnPattern (run);
        reportOwnKit (run);
    }

    void showManager (ModelRun& run)
    {
        if (frame() == nullptr)
            return run.note ("no editor");
        frame()->showSection (TovinRhythmSection::Section::manager);
        settle();
    }

    void librarianWork (ModelRun& run)
    {
        const auto kind = run.oneIn (2) ? Kind::patterns : Kind::kits;
        auto* l = librarian (kind);
        if (l == nullptr)
            return run.note ("no editor");
        frame()->showSection (TovinRhythmSection::Section::manager);
        const auto slot = run.below (kind == Kind::patterns ? patterns : kits);
        const juce::String what = kind == Kind::patterns ? "pattern" : "kit";
        switch (run.below (6))
        {
            case 0:
                run.note ("ask the instrument's " + what + " " + juce::String (slot));
                clickOn (*l->getInstrumentList().getEntryButton (slot));
                break;
            case 1:
                run.note ("send the user " + what + " " + juce::String (slot));
                clickOn (*l->getUserList().getEntryButton (slot));
                break;
            case 2:
                run.note ("store the " + what + " in slot " + juce::String (slot));
                press (l->getButton ("SAVE/MOVE"));
                clickOn (*l->getInstrumentList().getEntryButton (slot));
                press (l->getButton ("SAVE"));
                break;
            case 3:
            case 4:
            {
                const auto reads = run.oneIn (2);
                const auto* bank = reads ? "<<BANK" : "BANK>>";
                run.note (juce::String (bank) + " of the " + what + "s");
                const auto wasRunning = plugin->handle().presetTransfer.active;
                press (l->getButton ("SAVE/MOVE"));
                press (l->getButton (bank));
                press (l->getButton ("SAVE"));
                if (reads && !wasRunning && plugin->handle().presetTransfer.active)
                    bankRead = BankRead { kind, storedEdits };
                break;
            }
            default:
                if (kind == Kind::kits)
                    return run.note ("kits have no compare");
                run.note ("compare the stored pattern");
                clickOn (l->getButton ("COMPARE"));
                break;
        }
        settle();
        checkBankRead (run);
    }

    /** The musician stores an edit on the instrument: from now on it answers with other values. */
    void musicianStoresAnEdit (ModelRun& run)
    {
        ++storedEdits;
        run.note ("edit " + juce::String (storedEdits.load()));
    }

    /** Once the bank read the librarian started has ended, each item it kept holds what the
        instrument held when the read asked for it: never an earlier asker's older answer. */
    void checkBankRead (ModelRun& run)
    {
        if (!bankRead.has_value() || plugin->handle().presetTransfer.active)
            return;
        const auto read = *std::exchange (bankRead, std::nullopt);
        // How many edits the instrument held when it answered: what its first value moved by.
        const auto keptFrom = [&] (int slot, int firstValue, int wraps)
        { return ((firstValue - slot) % wraps + wraps) % wraps; };
        const auto check = [&] (const juce::String& item, int slot, int edits)
        {
            run.check (edits >= read.fromEdits, "the bank read kept " + item + " " + juce::String (slot) +
                                                    " as the instrument held it when asked, not older: edit " +
                                                    juce::String (edits) + " / " + juce::String (read.fromEdits));
        };
        if (read.kind == Kind::kits)
            for (const auto& [slot, values] : state().dumpedKits)
                check ("kit", slot, keptFrom (slot, values[0], 100));
        else
            for (const auto& [slot, pattern] : state().dumpedPatterns)
                if (pattern.lanes.has_value())
                    check ("pattern", slot, keptFrom (slot, (*pattern.lanes)[0], 128));
    }

    /** From here on the instrument plays what the editor sent it, until it is asked again. Runs on
        the thread that delivers the instrument's requests, in their order among the questions. */
    void playsWhatTheEditorSent (const juce::MidiMessage& sent)
    {
        mark ({ styles.asked().size(), sent.getRawData()[5] == 0x0B ? Kind::patterns : Kind::kits, false, sent });
    }

    void sendSamples (ModelRun& run)
    {
        auto* f = frame();
        if (f == nullptr)
            return run.note ("no editor");
        f->showSection (TovinRhythmSection::Section::manager);
        auto& page = f->getPages().manager.getSamplePage();
        const auto count = 1 + run.below (3);
        std::vector<juce::String> names;
        for (int i = 0; i < count; ++i)
            names.push_back (juce::String (++samplesMade) + ".wav");
        run.note (juce::String (count) + " samples");
        chooseSamples (page, sounds.folder, names, { 44100.0, 1, 16, 2000 + 500 * run.below (4) });
        clickOn (page.getSendButton());
        settle();
        if (auto* overwrite = alert (TovinRhythmFileSection::Alert::overwriteSlots))
        {
            const auto ok = !run.oneIn (4);
            run.note (ok ? "overwrite: OK" : "overwrite: cancel");
            clickOn (*overwrite->getButton (ok ? 0 : 1));
            settle();
        }
        if (auto* overwrite = alert (TovinRhythmFileSection::Alert::overwriteSlot))
        {
            const auto answer = run.below (3);
            run.note (juce::String ("overwrite the slot: ") + (answer == 0   ? "yes to all"
                                                               : answer == 1 ? "yes"
                                                                             : "no"));
            clickOn (*overwrite->getButton (answer));
            settle();
        }
    }

    void sampleMemoryChanges (ModelRun& run)
    {
        SimulatedRhythmSamples::Behaviour behaviour;
        behaviour.answerEnd = !run.oneIn (4);
        behaviour.errorCode = run.oneIn (4) ? 2 : 0;
        run.note (juce::String (behaviour.answerEnd ? "answers the end" : "never answers the end") +
                  (behaviour.errorCode != 0 ? ", with an error" : ""));
        samples.setBehaviour (behaviour);
    }

    SimulatedRhythmSamples samples;
    TemporaryRoot sounds { "vaz_model_samples_" };
    size_t uploadsBefore = 0;
    void mark (Mark m)
    {
        const std::lock_guard<std::mutex> lock (marksLock);
        marks.push_back (std::move (m));
    }

    /** The marks so far, in the order they were made; they are forgotten here. */
    std::vector<Mark> takeMarks()
    {
        const std::lock_guard<std::mutex> lock (marksLock);
        return std::exchange (marks, {});
    }

    std::mutex marksLock;
    std::vector<Mark> marks;
    /** The edits the musician stored on the instrument; read on the instrument's reply thread. */
    std::atomic<int> storedEdits { 0 };
    /** A bank read the librarian started, until it is checked: its kind, and the edits stored
        when it began. */
    struct BankRead
    {
        Kind kind;
        int fromEdits;
    };
    std::optional<BankRead> bankRead;
    int samplesMade = 0;
    /** Where a copy the lone names may be taken for would go on, patterns and kits. */
    struct CopyGoingOn
    {
        int next = -1;
        double atMs = 0;
    };
    std::array<CopyGoingOn, 2> copies {};
    int ownPattern = 0, ownKit = 0, ownKitShift = 0;
    /** The pattern and kit the musician last picked, from which the next pick often steps. */
    std::array<int, 2> lastPicked {};
    SimulatedDumps::RhythmSteps ownSteps {};
    TovinRhythm::AnimationBlock ownLanes {};
};

std::vector<ModelAction<TovinRhythmFamily>> rhythmActions()
{
    auto actions = sharedActions<TovinRhythmFamily>();
    // Every instance's picks are checked: a second one opens more often here, to be checked longer.
    for (auto& action : actions)
        if (juce::String (action.name) == "a second instance opens on the instrument")
            action.weight = 3;
    const std::vector<ModelAction<TovinRhythmFamily>> own {
        { "show the manager page", 2, [] (auto& f, auto& run) { f.showManager (run); } },
        { "work in a librarian", 8, [] (auto& f, auto& run) { f.librarianWork (run); } },
        { "send samples", 3, [] (auto& f, auto& run) { f.sendSamples (run); } },
        { "the sample memory changes how it answers", 2, [] (auto& f, auto& run) { f.sampleMemoryChanges (run); } },
        { "the instrument reports its own pattern", 2, [] (auto& f, auto& run) { f.reportOwnPattern (run); } },
        { "the instrument reports its own kit", 2, [] (auto& f, auto& run) { f.reportOwnKit (run); } },
        { "the musician picks on the instrument, which sends the name alone", 2,
          [] (auto& f, auto& run) { f.musicianPicksByName (run); } },
        { "the musician stores an edit on the instrument", 2,
          [] (auto& f, auto& run) { f.musicianStoresAnEdit (run); } },
    };
    actions.insert (actions.end(), own.begin(), own.end());
    return actions;
}
} // namespace

TEST (LibrarianModel, TovinRhythmRunsKeepTheInstrumentsOwnStateAndOneUploadAtATime)
{
    runCampaign<TovinRhythmFamily> ([] { return std::make_unique<TovinRhythmFamily>(); }, "rhythm machine",
                                    rhythmActions(), 3, 10);
}

TEST (LibrarianModel, ARunEndsAlikeAfterAnyOtherRunOfTovinRhythm)
{
    expectRunsAlikeInEitherOrder<TovinRhythmFamily> ([] { return std::make_unique<TovinRhythmFamily>(); },
                                                     rhythmActions(), 2, 10);
}
} // namespace TovinRhythmModelRuns
