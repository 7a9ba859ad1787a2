#pragma once

#include "core/handle/MidiDeviceState.h"
#include "instruments/decoding/QVT_Patch_Dump_Walk.h"
#include "instruments/decoding/QVT_Zelka_Dravik_Tables.h"
#include "instruments/state/AnswerGate.h"
#include "instruments/state/StateSysEx.h"
#include "instruments/zelka_dravik/state/ZelkaDravikReports.h"

#include <memory>
#include <optional>

/** What the four Zelka and Dravik state objects do differently, beyond their patch tables. */
struct ZelkaDravikStateModel
{
    const QVT_Zelka_Dravik_Model& tables;
    const char* logName;              // "Zelka" in "Zelka MidiChannel = " and the version line
    bool keepsMpeFields;              // MPE, master channel and channel count also in the object
    std::vector<int> extraWholeTypes; // message types forwarded whole beyond the shared table
    bool printsPatchNumber;           // "Got current patch num: " on every decoded patch dump
};

/** The state object of a Zelka or Dravik instrument: it keeps the last patch, effect preset,
    sequence and MIDI settings the instrument reported and relays its messages to the editor frame,
    some whole, some as the control changes the pages understand. The twins `Zelka`, `Dravik`,
    `Dravik5S` and `Zelka5S` only choose their row of differences.

    Message thread only; the owning `MidiDevice` outlives it. */
class ZelkaDravikState : public MidiDeviceState
{
public:
    using Rows = std::vector<StateSysEx::Row<ZelkaDravikState>>;

    /** `rows` are the dispatch table of `model` (see rowsFor), made once per model by the twin and
        kept by reference: a state object is made with every new handle. */
    ZelkaDravikState (MidiDevice& owner, const juce::String& modelName, const ZelkaDravikStateModel& model,
                      const Rows& rows);

    void handleSysEx (juce::MidiMessage message) override;

    /** What the preset page's transfers asked and are still owed: a patch (with its name), an
        effect preset or a sequence. Its answer reaches the page, never the current sound; the
        answer of a page that has gone is dropped here. */
    OwedAnswers* owedAnswers() override { return &answers.ledger(); }
    /** True while the message being passed on to the editor answers a page's question: it reports
        no current sound. */
    bool isPassingOnAnAnswer() const { return answers.passingOnAnAnswer(); }

    /** A page asks for the names of `bank` of `kind` (the sequences and the effect presets are
        one list each, whatever `bank`). The ledger awaits them in slot order from 0, until the
        list's last name, or until `nameListTimeoutMs` pass without a name of it, whether the page
        that asked is still there or not (its own wait ends with it). A name out of that order is
        the instrument's own report of what the musician picks. */
    void awaitNames (OwedAnswers::Kind kind, int bank);
    /** Whether a list of names is awaited, a wait past its time-out ended first: for whoever
        decides by it between two of the instrument's messages. */
    bool awaitsNames();

    /** A patch dump the editor wrote into the slot the instrument plays: the instrument's sound is
        now this, whatever the ledger owes (the dump names the slot it was read from). */
    void takeWrittenCurrentPatch (const juce::MidiMessage& dump);

    /** Whether the name report (message type 0x03, 0x11 or 0x31) for `bank` being passed on to
        the editor belongs to the awaited list, as the ledger took it. A name of another bank or
        kind, or out of the list's order, is no part of it: the instrument reports what it plays
        now. So is the name that follows the instrument's own patch dump. Asked while no message
        is read: whether a list of that kind and bank is awaited. */
    bool isAwaitedName (int messageType, int bank);
    /** The page that asked gives up on the names. */
    void stopAwaitingNames();
    static constexpr double nameListTimeoutMs = 2000;
    juce::Array<juce::uint16> patchImage;
    /** The name held while no report of the instrument's patch is known. */
    static inline const juce::String noPatchName { "Patch 0" };
    juce::String patchName { noPatchName };
    int patchBank = 0;
    int patchSlot = 0;
    bool sequenceNotesComplete = false;
    juce::Array<juce::uint8> sequenceNotes;
    juce::Array<juce::uint8> sequenceSettings;
    juce::String sequenceName;
    int sequenceSlot = 0;
    juce::String fxPresetName;
    int fxPresetSlot = -1;
    bool fxPresetNameReceived = false;
    int sequenceByteCount = 0;
    int settingsByteCount = 0;
    const juce::String modelName;
    bool omniEnabled = false;
    int midiChannel = 1;
    bool mpeEnabled = false;
    int mpeMasterChannel = 1;
    int mpeChannelCount = 1;
    juce::String firmwareVersion { "1.0" };

    const ZelkaDravikStateModel& model;

protected:
    /** The shared table with the model's extra types forwarded whole. */
    static Rows rowsFor (const ZelkaDravikStateModel& model);

private:
    using Message = StateSysEx::Message;

    void onPatchDump (const Message&);
    void onPatchName (const Message&);
    void onMuteSlots (const Message&);
    void onAnswer (const Message&);
    void onVersion (const Message&);
    void onChannel (const Message&);
    void onSequencePart (const Message&);
    void onSequenceName (const Message&);
    void onMpe (const Message&);
    void onSettingsDump (const Message&);
    void onFxPresetName (const Message&);
    void onFxPresetDump (const Message&);
    void onMpeMaster (const Message&);
    void onMpeChannels (const Message&);
    void onForward (const Message&);
    void onForwardWhole (const Message&);
    void takeCurrentPatch (const Message&);
    /** The dump held until its name got none after it: it is read as an answer. */
    void releaseDumpWithoutItsName();
    /** The patch dump just taken as current proved no report of the instrument's own: the one
        before it is current again, and the editor is handed it again. */
    void takeBackCurrentPatch();
    /** Takes the dump apart into the image and the editor's control changes, and passes it on. */
    void walkCurrentPatch (const Message&);
    /** Passes on a name that answered a question, marked as the awaited list's when it is one. */
    void passOnAnsweredName (const Message&);
    /** A sequence's or effect preset's name: true when the instrument reports its own. */
    bool isOwnName (const Message&, OwedAnswers::Kind list);
    /** The patch name just taken as current answered a question put elsewhere: the one before is
        current again, and the editor is shown it again (none heard before: no name is known). */
    void takeBackCurrentPatchName (const OwedAnswers::Bytes& formerName);

    void relay (const std::vector<QVT_Editor_Relay>& relays);
    void relayDumpComplete();

    MidiDevice& owner;
    const Rows& rows;
    AnswerGate answers;
    ZelkaDravikPatchReports patchReports { answers };
    ZelkaDravikPresetReports presetReports { answers, owner.getClock(), // timed on the handle's clock
                                             ZelkaDravikPatchReports::lateWithinMs };
    /** The state object's own asker for a list of names: the list outlives the page that asked. */
    OwedAnswers::Asker nameListAsker { answers.ledger() };
    /** True while a message of the instrument is read. */
    bool reading = false;
    /** The list a name being passed on belongs to, while it is passed on. */
    std::optional<OwedAnswers::Question> listNamePassedOn;
    /** A patch dump held until the message after it tells whether it is the instrument's own. */
    std::vector<juce::uint8> heldDump;
    /** The current patch's dump and the one current before it. */
    std::vector<juce::uint8> currentDump, formerDump;
    /** Ends the hold of a dump until its name (`ZelkaDravikPatchReports::holdsDumpUntilItsName`). */
    std::unique_ptr<QVT_Timer_Source::Timer> ownNameWait;
};
