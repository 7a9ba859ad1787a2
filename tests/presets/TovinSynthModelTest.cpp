// Seeded random runs of the first Tovin synthesizer's librarian in the plug-in: banks fetched and
// sent, sounds stored and compared, the editor closed and reopened, the instrument answering in
// every style and reporting its own preset (now and then its channel between the preset's dump and
// name), the musician storing edits into its slots whatever is asked meanwhile; after each run the
// state object holds the preset the instrument plays, nothing is left running, a bank fetched whole
// holds what the instrument held, and the editor shows what a fresh one shows.

#include "editor/controls/TovinPWSlider.h"
#include "frames/TovinSynthFrame.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "library/device/LocalPatchManager.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "presets/tovin_wendra/TovinWendraPresetView.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/LibrarianModelRig.h"
#include "support/models/SimulatedTovinSynthPresets.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

namespace TovinSynthModelRuns
{
namespace
{
namespace Dumps = SimulatedWendraTovinDumps;
constexpr int presets = 16;

/** A program change (the instrument answers with the preset it now plays), a names request or a store. */
bool isQuestion (const juce::MidiMessage& m)
{
    if (m.isProgramChange())
        return true;
    return m.isSysEx() && m.getRawDataSize() > 6 && m.getRawData()[4] == Dumps::tovinSynthModel &&
           (m.getRawData()[5] == 0x07 || m.getRawData()[5] == 0x08);
}

bool isNamesRequest (const juce::MidiMessage& m)
{
    return m.isSysEx() && m.getRawDataSize() > 7 && m.getRawData()[4] == Dumps::tovinSynthModel &&
           m.getRawData()[5] == 0x07 && m.getRawData()[6] == 0x7F;
}

juce::MidiMessage aboutNextPreset (const juce::MidiMessage& m)
{
    return m.isProgramChange()
               ? juce::MidiMessage::programChange (m.getChannel(), (m.getProgramChangeNumber() + 1) % presets)
               : m;
}

/** Counts the bank transfers that ended as the instrument stopped answering, passing every line on. */
struct TransferTimeOuts final : juce::Logger
{
    TransferTimeOuts()
        : previous (juce::Logger::getCurrentLogger())
    {
        juce::Logger::setCurrentLogger (this);
    }
    ~TransferTimeOuts() override { juce::Logger::setCurrentLogger (previous); }

    void logMessage (const juce::String& message) override
    {
        if (message.contains ("The instrument stopped answering; the bank transfer ends"))
            ++count;
        if (previous != nullptr)
            previous->writeToLog (message);
        else
            juce::Logger::outputDebugString (message);
    }

    juce::Logger* const previous;
    std::atomic<int> count { 0 };
};

class TovinSynthFamily : public LibrarianModelRig
{
public:
    TovinSynthFamily()
        : LibrarianModelRig (Dumps::tovinSynthModel, { isQuestion, aboutNextPreset, {} },
                             [this] (SimulatedInstrument& instrument)
                             {
                                 teachOwnPreset (instrument);
                                 teachSilenceMidSend (instrument);
                                 teachLostProgramChanges (instrument);
                                 teachStoredPresets (instrument);
                                 SimulatedTovinSynthPresets::teach (instrument);
                             })
    {
    }

    /** The preset the instrument reported as its own is the one stored in its slot: its name
        list and its answer to that preset's program change say so, as its report did. Taught
        before the factory presets, whose rows it overrides. */
    void teachOwnPreset (SimulatedInstrument& instrument)
    {
        instrument.addReply (isNamesRequest,
                             [this] (const juce::MidiMessage&)
                             {
                                 const auto own = ownNow.load();
                                 std::vector<juce::MidiMessage> names;
                                 for (int slot = 0; slot < presets; ++slot)
                                     names.push_back (Dumps::tovinName (slot, nameOf (slot, own)));
                                 return names;
                             });
        instrument.addReply ([this] (const juce::MidiMessage& m)
                             { return m.isProgramChange() && m.getProgramChangeNumber() == ownNow.load().preset; },
                             [this] (const juce::MidiMessage&) { return report (ownNow.load()); });
    }

    /** The last bank fetch or send asked for since the instrument's own report: how many
        questions and time-outs came before it, on which connection, and whether all before it
        was answered. */
    struct Transfer
    {
        size_t askedBefore;
        int timeOutsBefore;
        const SimulatedInstrument* instrument;
        bool answeredSoFar;
    };
    /** While `storesBeforeSilence` is 0 or more, the instrument acknowledges that many stores more
        and then none (its cable is out): their acknowledgements are lost. */
    void teachSilenceMidSend (SimulatedInstrument& instrument)
    {
        instrument.addReply (
            [this] (const juce::MidiMessage& m)
            {
                return storesBeforeSilence.load() >= 0 && m.isSysEx() && m.getRawDataSize() > 6 &&
                       m.getRawData()[5] == 0x08 && m.getRawData()[6] == 0x01;
            },
            [this] (const juce::MidiMessage&)
            {
                const auto left = storesBeforeSilence.load();
                if (left == 0)
                    return std::vector<juce::MidiMessage>();
                storesBeforeSilence = left - 1;
                const juce::uint8 body[] = { 0x00, 0x51, 0x56, Dumps::tovinSynthModel, 0x08, 0x02 };
                return std::vector<juce::MidiMessage> { juce::MidiMessage::createSysExMessage (body,
                                                                                               (int) sizeof (body)) };
            });
    }
    std::atomic<int> storesBeforeSilence { -1 };

    /** The next `programChangesLost` program changes reach the instrument but not their answers. */
    void teachLostProgramChanges (SimulatedInstrument& instrument)
    {
        instrument.addReply ([this] (const juce::MidiMessage& m)
                             { return m.isProgramChange() && programChangesLost.load() > 0; },
                             [this] (const juce::MidiMessage&)
                             {
                                 --programChangesLost;
                                 return std::vector<juce::MidiMessage>();
                             });
    }
    std::atomic<int> programChangesLost { 0 };

    /** A slot the musician stored an edit into answers its program change with that edit. */
    void teachStoredPresets (SimulatedInstrument& instrument)
    {
        instrument.addReply (
            [this] (const juce::MidiMessage& m)
            {
                return m.isProgramChange() && m.getProgramChangeNumber() < presets &&
                       storedValue[(size_t) m.getProgramChangeNumber()].load() >= 0;
            },
            [this] (const juce::MidiMessage& m)
            {
                const auto slot = m.getProgramChangeNumber();
                const auto value = storedValue[(size_t) slot].load();
                return std::vector<juce::MidiMessage> { Dumps::tovinPatchDump (slot, std::vector<int> (32, value)),
                                                        Dumps::tovinName (slot, storedNameOf (slot, value)) };
            });
    }
    /** By slot, the value of every parameter of the edit the musician stored there; -1: none. */
    std::array<std::atomic<int>, presets> storedValue;
    /** Each change of what a slot holds (an edit stored there, its own preset reported there or
        gone to another slot), with how many messages the instrument had received before it: the
        questions it received from then on are answered with it. `value` -1: the factory preset. */
    struct Stored
    {
        int slot;
        size_t receivedBefore;
        int value;
        std::string name;
    };
    std::vector<Stored> stored;

    /** The slot `slot` holds `value` (-1: its factory preset) named `name` from the instrument's
        next question on. */
    void slotChanges (int slot, int value, const std::string& name)
    {
        stored.push_back ({ slot, plugin->instrument->getReceived().size(), value, name });
    }

    static std::string storedNameOf (int slot, int value)
    {
        return "EDIT " + std::to_string (slot) + "-" + std::to_string (value);
    }

    /** The instrument's own preset and its values, read on the thread that answers. */
    struct Own
    {
        int preset = -1, value = 0;
    };
    std::atomic<Own> ownNow { Own {} };

    static juce::String ownNameOf (const Own& own)
    {
        return "OWN " + juce::String (own.preset) + "-" + juce::String (own.value);
    }
    std::string nameOf (int slot, const Own& own) const
    {
        if (slot == own.preset)
            return ownNameOf (own).toStdString();
        const auto value = storedValue[(size_t) slot].load();
        return value >= 0 ? storedNameOf (slot, value) : SimulatedTovinSynthPresets::nameOf (slot);
    }

    /** The values the instrument answered a program change of `slot` with, had it received
        `received` messages before it. */
    std::vector<int> valuesHeld (int slot, size_t received) const
    {
        auto values = SimulatedTovinSynthPresets::valuesOf (slot);
        for (const auto& change : stored)
            if (change.slot == slot && change.receivedBefore <= received)
                values = change.value >= 0 ? std::vector<int> (32, change.value)
                                           : SimulatedTovinSynthPresets::valuesOf (slot);
        return values;
    }
    /** The name the instrument answered a program change of `slot` with, had it received
        `received` messages before it: an edit stored there later is not in that answer. */
    std::string nameHeld (int slot, size_t received) const
    {
        auto name = SimulatedTovinSynthPresets::nameOf (slot);
        for (const auto& change : stored)
            if (change.slot == slot && change.receivedBefore <= received)
                name = change.name;
        return name;
    }
    static std::vector<juce::MidiMessage> report (const Own& own)
    {
        return { Dumps::tovinPatchDump (own.preset, std::vector<int> (32, own.value)),
                 Dumps::tovinName (own.preset, ownNameOf (own).toStdString()) };
    }

    bool showsPartOfTheSound (const juce::Component& control) const override
    {
        // The preset page's boxes show where the musician browses (a bank shown or hidden with the
        // list in view), not the sound.
        if (dynamic_cast<const TovinSynthPresetSection*> (&control) != nullptr)
            return false;

        // The pulse width sounds only while oscillator 1 plays the square wave, whose button holds
        // its control; meanwhile the control keeps the last width the editor heard.
        if (dynamic_cast<const TovinPWSlider*> (&control) == nullptr)
            return true;
        const auto* square = dynamic_cast<const juce::Button*> (control.getParentComponent());
        return square == nullptr || square->getToggleState();
    }

    TovinSynthPresetSection* page() const
    {
        auto* frame = plugin->shownFrame<TovinSynthSection>();
        return frame != nullptr ? &frame->getPresetPage() : nullptr;
    }
    TovinSynth& state() const { return plugin->state<TovinSynth>(); }

    void begin (ModelRun& run)
    {
        // Each run begins on an instrument that holds its factory presets, as a replay's does.
        for (auto& value : storedValue)
            value = -1;
        beginRun (run);
        reportOwnPreset (run);
    }

    void end (ModelRun& run)
    {
        run.step ("end: every answer sent, every time-out run");
        settleAll();
        run.check (!plugin->handle().presetTransfer.active, "no preset transfer is left running");
        checkNothingOwed (run);

        // The preset the instrument plays: its own report, or the last program change it answered,
        // named as it answered it. A preset picked since by its name alone is none the state plays,
        // so an edit the musician stored into the answered slot after it came in no report.
        std::optional<juce::String> expectedName = ownName;
        auto valuesKnown = true;
        const auto lastAnswered = lastProgramChangeReceived();
        for (const auto& asked : styles.asked())
        {
            if (!asked.question.isProgramChange())
                continue;
            using Style = AnswerStyles::Style;
            const auto answered = asked.style == Style::answers || asked.style == Style::twice;
            expectedName =
                answered
                    ? std::optional<juce::String> (nameHeld (asked.question.getProgramChangeNumber(), lastAnswered))
                    : std::nullopt;
            valuesKnown = false;
        }
        // A preset the instrument went to and did not report at once is not known to the editor;
        // everything else is still checked.
        if (!expectedName.has_value())
            run.note ("the instrument last played a preset it did not report: its sound is not checked");
        else
            run.check (state().patchName == *expectedName,
                       "the current preset's name is the instrument's: " + state().patchName + " / " + *expectedName);
        if (valuesKnown)
        {
            auto same = state().imageA.size() >= 32;
            for (int i = 0; i < juce::jmin (32, state().imageA.size()); ++i)
                same = same && state().imageA[i] == ownValue;
            run.check (same, "the current sound is the instrument's own (all " + juce::String (ownValue) + ")");
        }
        checkAnsweredTransferEnded (run, fetch, "fetch");
        checkFetchedSlots (run);
        checkAnsweredTransferEnded (run, send, "send");
        checkTwinUntouched (run);
        checkReopenedEqualsFresh (run, ownReport());
        // A compare the user left on ends with the page.
        run.check (!state().isSecondImageActive(), "once its page is gone the instrument sounds the edited sound");
    }

    std::vector<juce::MidiMessage> ownReport() const { return report ({ ownPreset, ownValue }); }

    /** A bank transfer the instrument answered at once, question by question, on one connection
        and with nothing held back from before, does not end as "Transfer Failed". */
    void checkAnsweredTransferEnded (ModelRun& run, const std::optional<Transfer>& transfer, const char* what)
    {
        if (!transfer.has_value())
            return;
        const auto asked = styles.asked();
        auto answered = transfer->answeredSoFar && transfer->instrument == plugin->instrument.get();
        for (auto i = transfer->askedBefore; i < asked.size(); ++i)
            answered = answered && asked[i].style == AnswerStyles::Style::answers;
        run.check (!answered || timeOuts.count == transfer->timeOutsBefore,
                   "a bank " + juce::String (what) + " the instrument answered in full ended as \"Transfer Failed\"");
    }

    /** A bank fetch that ended with no time-out (its own or the second instance's, asked beside
        it) holds in every slot the preset the instrument holds there, whoever else asked for the
        same presets meanwhile (the second instance, or the page closed before it). */
    void checkFetchedSlots (ModelRun& run)
    {
        if (!fetch.has_value() || fetchedBank < 0 || timeOuts.count != fetch->timeOutsBefore ||
            fetch->instrument != plugin->instrument.get())
            return;
        const auto library = LocalPatchManager::open (PresetLibraryLocation::get());
        const auto received = plugin->instrument->getReceived();
        for (int slot = 0; slot < presets; ++slot)
        {
            // What the slot held as each program change of it since the fetch began reached the
            // instrument: the musician may have stored an edit there in between.
            std::vector<std::vector<int>> held;
            for (auto i = fetchReceivedFrom; i < received.size(); ++i)
                if (received[i].message.isProgramChange() && received[i].message.getProgramChangeNumber() == slot)
                    held.push_back (valuesHeld (slot, i));
            // A lone name the fetch took as its answer of the slot left the slot what the bank held.
            if (std::find (fetchedByNameAlone.begin(), fetchedByNameAlone.end(), slot) != fetchedByNameAlone.end())
                held.push_back (bankBeforeFetch[(size_t) slot]);
            // An own report of the slot's preset the fetch took as its answer.
            for (const auto& [reported, values] : fetchedOwnReports)
                if (reported == slot)
                    held.push_back (values);
            const auto kept = library->getPatch (fetchedBank, slot);
            run.check (std::find (held.begin(), held.end(), std::vector<int> (kept.begin(), kept.end())) != held.end(),
                       "slot " + juce::String (slot) + " of the fetched bank " + juce::String (fetchedBank) +
                           " holds the instrument's preset there");
        }
    }

    /** A transfer begins now: what it meets from here on decides whether it must end well. */
    Transfer transferBegins() const
    {
        return { styles.asked().size(), timeOuts.count.load(), plugin->instrument.get(),
                 styles.get() == AnswerStyles::Style::answers && !styles.holdsLate() };
    }

    /** Whatever runs now may leave the transfers' questions unanswered. */
    void transfersMayFail()
    {
        for (auto* transfer : { &fetch, &send })
            if (transfer->has_value())
                (*transfer)->answeredSoFar = false;
    }

    void reportOwnPreset (ModelRun& run) { reportOwnPreset (run, run.below (presets)); }

    void reportOwnPreset (ModelRun& run, int preset)
    {
        ownPresetBecomes (run, preset);
        // What the instrument still held back it sends before it reports its own preset, and it
        // reports it once the page's waits are over and what it left unanswered can no longer
        // come late: until then a report of such a preset reads as its late answer.
        sendWhatIsHeldBack (TovinSynth::fetchAnswerTimeoutMs);
        // A fetch over by now held what the instrument held before this report.
        checkFetchedSlots (run);
        styles.forgetAsked();
        lonePick.reset();
        fetch.reset();
        send.reset();
        plugin->fromInstrument (withAChannelReplyBetween (run, ownReport(), 1));
        settle();
    }

    /** The musician picks a preset on the instrument, which reports it whole while what either
        instance asked is still open: what it held back comes first, as it answers in order, and
        no wait ends before the report. A fetch awaiting that preset may take the report as its
        answer, so its slot may hold the reported preset. */
    void reportOwnPresetWhileAsked (ModelRun& run)
    {
        sendHeldBackAtOnce();
        const auto preset = run.pickNear (slotPlayed(), presets);
        ownPresetBecomes (run, preset);
        if (fetch.has_value())
            fetchedOwnReports.push_back ({ preset, std::vector<int> (32, ownValue) });
        // What was asked before the report is answered, or never will be: a transfer keeps whether
        // the instrument answered all it asked at once, and what it asks from here on counts.
        const auto asked = styles.asked();
        for (auto* transfer : { &fetch, &send })
            if (transfer->has_value())
            {
                for (auto i = (*transfer)->askedBefore; i < asked.size(); ++i)
                    (*transfer)->answeredSoFar =
                        (*transfer)->answeredSoFar && asked[i].style == AnswerStyles::Style::answers;
                (*transfer)->askedBefore = 0;
            }
        styles.forgetAsked();
        lonePick.reset();
        plugin->fromInstrument (withAChannelReplyBetween (run, ownReport(), 1));
        settle();
    }

    /** The instrument's own preset is now `preset`, with values drawn for it. */
    void ownPresetBecomes (ModelRun& run, int preset)
    {
        // The slot it played holds what it held before its own preset was reported there.
        if (const auto left = ownNow.load().preset; left >= 0 && left != preset)
            slotChanges (left, storedValue[(size_t) left].load(), nameOf (left, Own {}));
        ownPreset = preset;
        ownValue = run.below (128);
        slotChanges (ownPreset, ownValue, ownNameOf ({ ownPreset, ownValue }).toStdString());
        ownNow = { ownPreset, ownValue };
        ownName = ownNameOf ({ ownPreset, ownValue });
        run.note ("preset " + juce::String (ownPreset) + ", values " + juce::String (ownValue));
    }

    void beforeEditorCloses() override
    {
        // A fetch its page's closing cuts short holds only what arrived before: no slot is its to check.
        if (auto* p = page(); p != nullptr && p->isBankFetchPending())
            fetch.reset();
    }

    void afterReplug (ModelRun& run) override
    {
        // The edits stored are in the instrument plugged in again, from its first question on.
        for (auto& edit : stored)
            edit.receivedBefore = 0;
        // What it held back went with the pulled cable.
        styles.takeLate();
        reportOwnPreset (run);
    }

    /** SAVE/MOVE, one of its targets, SAVE: a bank fetched or sent, or the sound stored in a slot. */
    void saveOrMove (ModelRun& run) { saveOrMove (run, run.below (3)); }

    /** `what`: 0 fetches the bank, 1 sends the local bank, 2 stores the sound in a slot. */
    void saveOrMove (ModelRun& run, int what)
    {
        auto* p = page();
        if (p == nullptr)
            return run.note ("no page");
        clickOn (p->getPresetButton());
        clickOn (p->getSaveMoveButton());
        if (what == 0)
        {
            run.note ("fetch the instrument's bank");
            // While a bank send runs, "<<BANK" is off and SAVE goes on with the send.
            clickOn (p->getBankFetchButton());
            if (p->isBankFetchPending())
            {
                fetch = transferBegins();
                fetchedBank = p->getBank();
                fetchReceivedFrom = plugin->instrument->getReceived().size();
                fetchedByNameAlone.clear();
                fetchedOwnReports.clear();
                const auto library = LocalPatchManager::open (PresetLibraryLocation::get());
                for (int slot = 0; slot < presets; ++slot)
                {
                    const auto values = library->getPatch (fetchedBank, slot);
                    bankBeforeFetch[(size_t) slot] = std::vector<int> (values.begin(), values.end());
                }
            }
        }
        else if (what == 1)
        {
            run.note ("send the local bank");
            clickOn (p->getBankSendButton());
            if (p->isBankSendPending() && !p->isBankFetchPending())
                send = transferBegins();
        }
        else
        {
            const auto slot = run.below (presets);
            run.note ("store the sound in slot " + juce::String (slot));
            clickOn (p->getTovinList().getRowButton (slot));
        }
        clickOn (p->getSaveButton());
        settle();
    }

    /** The second instance (opened when there is none) fetches the instrument's bank on its preset
        page: its presets come as the instrument's own reports do, dump and then name. */
    void otherInstanceFetchesTheBank (ModelRun& run)
    {
        if (other == nullptr)
            otherInstanceOpens (run);
        auto* frame = other != nullptr ? other->shownFrame<TovinSynthSection>() : nullptr;
        if (frame == nullptr)
            return run.note ("no page");
        auto& p = frame->getPresetPage();
        clickOn (p.getPresetButton());
        clickOn (p.getSaveMoveButton());
        clickOn (p.getBankFetchButton());
        clickOn (p.getSaveButton());
        // Its time-outs count with this page's.
        transfersMayFail();
        settle();
    }

    /** The editor closes in the middle of whatever it does (a bank fetch the instrument has yet
        to answer) and, opened again at once, fetches the bank. */
    void closeAndFetchAgain (ModelRun& run)
    {
        auto* p = page();
        if (p == nullptr)
            return run.note ("no page");
        // The answer to the fetch's first question is lost on its way, or on its way as the editor
        // closes, or held back until the fetch begun again has asked too.
        const auto way = run.below (3);
        run.note (way == 0   ? "its first answer lost"
                  : way == 1 ? "its first answer on its way"
                             : "its first answer held back until the fetch begins again");
        programChangesLost = way == 0 ? 1 : 0;
        const auto style = styles.get();
        if (way == 2)
            styles.set (AnswerStyles::Style::late);
        transfersMayFail();
        clickOn (p->getPresetButton());
        clickOn (p->getSaveMoveButton());
        clickOn (p->getBankFetchButton());
        clickOn (p->getSaveButton());
        closeEditor (run);
        styles.set (style);
        programChangesLost = 0;
        // Half the time the musician stores an edit into the first slot meanwhile: the closed
        // editor's question for it, its answer held back, is answered with what the slot held before.
        if (run.oneIn (2))
            musicianStoresAnEdit (run, 0, 0);
        openEditor (run);
        saveOrMove (run, 0);
        if (way == 2)
        {
            plugin->fromInstrument (styles.takeLate());
            settle();
        }
    }

    /** The musician sends the local bank; the instrument acknowledges some of its stores and then
        falls silent (the cable is out) until the send has ended, unanswered. */
    void fallsSilentMidSend (ModelRun& run)
    {
        const auto acknowledged = run.below (presets);
        run.note ("acknowledges " + juce::String (acknowledged) + " stores");
        transfersMayFail();
        storesBeforeSilence = acknowledged;
        saveOrMove (run, 1);
        transfersMayFail();
        passTime (TovinSynth::fetchAnswerTimeoutMs);
        storesBeforeSilence = -1;
        settle();
    }

    /** How many messages the instrument had received before the last program change it received. */
    size_t lastProgramChangeReceived() const
    {
        const auto received = plugin->instrument->getReceived();
        auto last = received.size();
        for (size_t i = 0; i < received.size(); ++i)
            if (received[i].message.isProgramChange())
                last = i;
        return last;
    }

    /** The musician steps the instrument's preset one up or down: it reports the preset it now plays. */
    void stepsOwnPreset (ModelRun& run)
    {
        const auto up = run.below (2) == 0;
        reportOwnPreset (run, (ownPreset + (up ? 1 : presets - 1)) % presets);
    }

    /** The musician picks a preset on the instrument, which reports only its name: at any time,
        whatever a fetch, a list or a store of either instance still awaits. Where nothing asked
        could take the name, every page shows the pick; where a question could, the rule's
        choice holds: a list awaiting that slot next takes it as its name, and a fetch awaiting its
        name takes it as its answer whose dump was lost (that slot keeps what the local bank held),
        while one given up since may leave it the pick.
        A store into that slot awaiting its echo takes it as that echo, which names its row and
        shows it picked as the pick does. */
    void musicianPicksByName (ModelRun& run)
    {
        sendHeldBackAtOnce();
        const auto slot = run.pickNear (slotPlayed(), presets);
        const juce::String name = nameOf (slot, ownNow.load());
        run.note (name);
        std::vector<std::pair<PageOf, LoneNameIs>> read;
        for (const auto& each : pages())
            read.push_back ({ each, readingOf (*each.page, *each.ledger, slot) });
        lonePick = LonePick { styles.asked().size(), slot };
        plugin->fromInstrument (std::vector<juce::MidiMessage> { Dumps::tovinName (slot, name.toStdString()) });
        settle();

        for (const auto& [each, is] : read)
            checkLoneName (run, each, is, slot, name);
    }

    /** What a page's rule may make of a lone name of `slot`, as the questions open tell. */
    enum class LoneNameIs
    {
        thePick,
        aListsName,
        theFetchs,
        /** Only a fetch given up since (begun again, or its page closed) awaits that preset's name:
            the wire cannot tell its late answer, its dump lost, from the pick, and the rule may read
            it either way. */
        aGivenUpFetchs,
        /** A question of its slot ended lately: its copy or late answer would change nothing. */
        thePickOrLate,
        /** A bank send runs: its rows show the bank sent, and its end picks the page's preset. */
        passedOver,
    };

    struct PageOf
    {
        juce::String whose;
        TovinSynthPresetSection* page;
        OwedAnswers* ledger;
        int presetBefore;
    };

    /** Each instance's preset page with its ledger, as the instances stand now. */
    std::vector<PageOf> pages() const
    {
        std::vector<PageOf> all;
        const auto add = [&] (const juce::String& whose, TovinSynthSection* frame, MidiDevice* handle)
        {
            auto* ledger =
                handle != nullptr && handle->getState() != nullptr ? handle->getState()->owedAnswers() : nullptr;
            if (frame != nullptr && ledger != nullptr)
                all.push_back ({ whose, &frame->getPresetPage(), ledger, frame->getPresetPage().getPreset() });
        };
        add ("the first instance", plugin->shownFrame<TovinSynthSection>(), plugin->findHandle());
        if (other != nullptr)
            add ("the second instance", other->shownFrame<TovinSynthSection>(), other->findHandle());
        return all;
    }

    LoneNameIs readingOf (const TovinSynthPresetSection& p, OwedAnswers& ledger, int slot) const
    {
        using Kind = OwedAnswers::Kind;
        const auto& entries = ledger.openEntries();
        const auto fetchAwaitsIt = [&] (bool givenUp)
        {
            return std::any_of (entries.begin(), entries.end(),
                                [&] (const OwedAnswers::Entry& e)
                                {
                                    return e.question.kind == Kind::singleName && e.question.slot == slot &&
                                           e.orphaned == givenUp && e.deadlineMs > plugin->rig.clock.nowMs();
                                });
        };
        if (p.isBankSendPending() || p.isLocalOnly())
            return LoneNameIs::passedOver;
        if (ledger.awaitsNextInOrder ({ Kind::patchNames, OwedAnswers::any, slot }))
            return LoneNameIs::aListsName;
        if (fetchAwaitsIt (false))
            return LoneNameIs::theFetchs;
        if (fetchAwaitsIt (true))
            return LoneNameIs::aGivenUpFetchs;
        using Where = OwedAnswers::Where;
        if (ledger.asksOrAskedLately ({ Kind::patchNames, OwedAnswers::any, slot }, Where::anywhere) ||
            ledger.asksOrAskedLately ({ Kind::singleName, OwedAnswers::any, slot }, Where::anywhere))
            return LoneNameIs::thePickOrLate;
        return LoneNameIs::thePick;
    }

    void checkLoneName (ModelRun& run, const PageOf& each, LoneNameIs is, int slot, const juce::String& name)
    {
        auto& p = *each.page;
        const auto& rows = p.getTovinList();
        const auto showsPick = p.getPreset() == slot && p.getPresetName() == name && rows.getSelectedIndex() == slot &&
                               rows.getPresetName (slot) == name;
        const auto unmoved = p.getPreset() == each.presetBefore;
        const auto shown = juce::String (p.getPreset()) + " " + p.getPresetName();
        switch (is)
        {
            case LoneNameIs::thePick:
                return run.check (showsPick, each.whose + " shows the musician's pick: " + shown);
            case LoneNameIs::aListsName:
                run.note (each.whose + ": a list awaits that slot next");
                return run.check (unmoved && rows.getPresetName (slot) == name,
                                  each.whose + ": the list's row takes the name and nothing is picked: " + shown);
            case LoneNameIs::theFetchs:
                run.note (each.whose + ": a fetch awaits that preset's name");
                if (each.page == page())
                    fetchedByNameAlone.push_back (slot);
                return run.check (unmoved, each.whose + ": the fetch takes the name and nothing is picked: " + shown);
            case LoneNameIs::aGivenUpFetchs:
                run.note (each.whose + ": a fetch given up awaits that preset's name");
                return run.check (showsPick || unmoved,
                                  each.whose + ": the given-up fetch's name is the pick or changes nothing: " + shown);
            case LoneNameIs::thePickOrLate:
                run.note (each.whose + ": a question of that slot ended lately");
                return run.check (showsPick || unmoved,
                                  each.whose + ": the name is the pick or changes nothing: " + shown);
            case LoneNameIs::passedOver:
                return run.note (each.whose + ": a bank send runs");
        }
    }

    /** The slot the instrument plays: its own preset, the last program change it was sent, or the
        musician's pick after it. */
    int slotPlayed() const
    {
        const auto asked = styles.asked();
        auto played = ownPreset;
        for (size_t i = 0; i < asked.size(); ++i)
        {
            if (lonePick.has_value() && lonePick->askedBefore == i)
                played = lonePick->slot;
            if (asked[i].question.isProgramChange())
                played = asked[i].question.getProgramChangeNumber();
        }
        return lonePick.has_value() && lonePick->askedBefore >= asked.size() ? lonePick->slot : played;
    }

    /** The editor's "+" or "-" steps the preset one up or down. */
    void stepsPresetOnThePage (ModelRun& run)
    {
        auto* p = page();
        if (p == nullptr)
            return run.note ("no page");
        const auto up = run.below (2) == 0;
        run.note (up ? "up" : "down");
        clickOn (up ? p->getPresetUpButton() : p->getPresetDownButton());
        settle();
    }

    /** The musician stores an edit into a slot on the instrument's panel, whatever a fetch, a
        list or another instance has asked meanwhile: the questions the instrument receives from
        then on are answered with it, those it received before with what the slot held. It reports
        nothing, and plays on the preset it played (neither its own preset nor the slot it plays, a
        preset picked by its name alone included, is overwritten). */
    void musicianStoresAnEdit (ModelRun& run) { musicianStoresAnEdit (run, 0, presets - 1); }

    /** `musicianStoresAnEdit` into one of the slots `first` to `last`. */
    void musicianStoresAnEdit (ModelRun& run, int first, int last)
    {
        const auto played = slotPlayed();
        std::vector<int> slots;
        for (int slot = first; slot <= last; ++slot)
            if (slot != ownPreset && slot != played)
                slots.push_back (slot);
        if (slots.empty())
            return run.note ("it plays the slot");
        const auto slot = run.pick (slots);
        const auto value = run.below (128);
        run.note ("slot " + juce::String (slot) + ", values " + juce::String (value));
        slotChanges (slot, value, storedNameOf (slot, value));
        storedValue[(size_t) slot] = value;
    }

    void compare (ModelRun& run)
    {
        auto* p = page();
        if (p == nullptr)
            return run.note ("no page");
        clickOn (p->getCompareButton());
        settle();
    }

    int ownPreset = 0, ownValue = 0;
    int fetchedBank = -1;
    size_t fetchReceivedFrom = 0;
    /** The slots whose lone name the running fetch took as its answer, and what the fetched bank
        held in each slot as the fetch began. */
    std::vector<int> fetchedByNameAlone;
    std::array<std::vector<int>, presets> bankBeforeFetch;
    /** The instrument's own reports that came while the running fetch ran, by preset. */
    std::vector<std::pair<int, std::vector<int>>> fetchedOwnReports;
    /** The musician's last pick reported by its name alone since the instrument's own report, and
        how many questions it was asked before it. */
    struct LonePick
    {
        size_t askedBefore;
        int slot;
    };
    std::optional<LonePick> lonePick;
    juce::String ownName;
    TransferTimeOuts timeOuts;
    std::optional<Transfer> fetch, send;
};

std::vector<ModelAction<TovinSynthFamily>> tovinSynthActions()
{
    auto actions = sharedActions<TovinSynthFamily>();
    const std::vector<ModelAction<TovinSynthFamily>> own {
        { "save or move on the preset page", 8, [] (auto& f, auto& run) { f.saveOrMove (run); } },
        { "compare the stored sound", 3, [] (auto& f, auto& run) { f.compare (run); } },
        { "the second instance fetches the bank", 3, [] (auto& f, auto& run) { f.otherInstanceFetchesTheBank (run); } },
        { "the instrument reports its own preset", 3, [] (auto& f, auto& run) { f.reportOwnPreset (run); } },
        { "the musician stores an edit on the instrument", 3,
          [] (auto& f, auto& run) { f.musicianStoresAnEdit (run); } },
        { "the instrument reports its own preset while questions are open", 3,
          [] (auto& f, auto& run) { f.reportOwnPresetWhileAsked (run); } },
        { "the musician steps the instrument's preset", 2, [] (auto& f, auto& run) { f.stepsOwnPreset (run); } },
        { "the musician picks on the instrument, which sends the name alone", 3,
          [] (auto& f, auto& run) { f.musicianPicksByName (run); } },
        { "the page steps the preset", 2, [] (auto& f, auto& run) { f.stepsPresetOnThePage (run); } },
        { "the editor closes and fetches again at once", 2, [] (auto& f, auto& run) { f.closeAndFetchAgain (run); } },
        { "the instrument falls silent mid-send", 2, [] (auto& f, auto& run) { f.fallsSilentMidSend (run); } },
        // The instrument answers a program change with the preset it now plays, whoever sent it.
        { "the host changes program", 2, [] (auto& f, auto& run) { f.hostChangesProgram (run, presets); } },
    };
    actions.insert (actions.end(), own.begin(), own.end());
    return actions;
}
} // namespace

TEST (LibrarianModel, TovinSynthRunsKeepTheInstrumentsOwnState)
{
    runCampaign<TovinSynthFamily> ([] { return std::make_unique<TovinSynthFamily>(); }, "first Tovin synthesizer",
                                   tovinSynthActions(), 3, 10);
}

TEST (LibrarianModel, ARunEndsAlikeAfterAnyOtherRunOfTovinSynth)
{
    expectRunsAlikeInEitherOrder<TovinSynthFamily> ([] { return std::make_unique<TovinSynthFamily>(); },
                                                    tovinSynthActions(), 2, 10);
}
} // namespace TovinSynthModelRuns
