#pragma once

#include "app/popups/QVT_Loading_Popup.h"
#include "core/handle/InstrumentQuestions.h"
#include "core/time/QVT_Timer_Source.h"
#include "presets/PresetItem.h"
#include "presets/zelka_dravik/ZelkaDravikPresetModels.h"

#include <array>
#include <deque>
#include <optional>

class ZelkaDravikFrame;

/** What a preset page's transfer does; the values are those the page's operations carry. */
enum class PresetOperation
{
    replace = 0,
    swap = 1,
    exportPresets = 2,
    importPresets = 3,
    idle = 4
};

/** The preset page's timers by their ids. The transfer runs 4, 5, 6, 7, 9 and 11; the page runs
    the others (the name request's postponement, a drag's auto-scroll, the drop notice). */
enum class PresetTimer
{
    autoScroll = 0,
    timeout = 4,
    patchData = 5,
    sequenceData = 6,
    fxData = 7,
    errorLabel = 8,
    nextWrite = 9,
    nameRequest = 10,
    closePopup = 11
};

/** The transfer engine of a Zelka or Dravik preset page: it fetches presets from the instrument
    (requests and dumps), writes them into slots (a name write, the data, the instrument's
    acknowledgement), paces every step on the frame's timer source and ends each step that gets no
    answer within 2000 ms with "Operation timed out". Progress and the end show in the operation's
    `QVT_Loading_Popup`; the editor frame is disabled from the confirmation to the end, and the
    instrument is held in panel mode (controller 127 = 3 ... 4) while the operation runs.

    Replace and Swap are prepared from a drop, Export and Import from the page's menu; every
    operation ends in `finishOperation`, which leaves everything idle; a transfer that goes while an
    operation runs (its page gone with a closed editor) ends it there, as failed. Each preset
    requested, and each slot's write from its name write on (so another instance's write waits
    until this one is acknowledged), is put to the state object's ledger: the dump reaches this
    transfer and never the sound being edited, the acknowledgement only when it meets this write's
    question (a closed page's write of the slot, still owed, takes its own first), and what is
    still on its way when the operation ends is dropped there; the ledger also ends each wait, on
    the device's timers. Only a reply for the preset the read waits for advances it: a dump or
    sequence part of another one only restarts the time-out. Items are sent by the bank and slot
    they carry, so only items taken by position from a bank record may be handed in (the default
    item is refused).

    Message thread only. */
class PresetTransfer : private QVT_Popup::Listener
{
public:
    /** What the transfer tells its page. */
    class Page
    {
    public:
        virtual ~Page() = default;
        /** A name write put `name` into the destination slot: the list shows and keeps it. */
        virtual void showWrittenName (int type, const PresetItem& destination, const juce::String& name) = 0;
    };

    /** How the writing of one exported preset went. */
    enum class Written
    {
        yes,
        failed, // after recording why with `setFailureText`
        later   // the writer asks the user first and calls `continueExport` once it is done
    };

    /** Writes one fetched preset (its messages as stored) somewhere. */
    using Exporter = std::function<Written (const PresetItem& preset, const juce::Array<juce::MidiMessage>& messages)>;
    /** Asks where a confirmed export goes; the export waits for `beginExport` or is ended. */
    using ExportStart = std::function<void()>;

    PresetTransfer (ZelkaDravikFrame& frame, Page& page);
    ~PresetTransfer() override;

    /** Replace or Swap of `sources` onto `destinations` (pairs by position) of one preset type;
        false, with nothing changed, when an operation runs, the lists do not pair up or an item
        has no address on the instrument. */
    bool prepareMove (PresetOperation kind, int type, const juce::Array<PresetItem>& sources,
                      const juce::Array<PresetItem>& destinations);
    /** Export of `presets`, each handed to `exporter` once fetched. With `askFirst` the confirmed
        export runs it and waits; without, it requests the first preset at once. */
    bool prepareExport (int type, const juce::Array<PresetItem>& presets, Exporter exporter, ExportStart askFirst = {});
    /** Replaces the waiting export's writer (the folder is known now) and requests its first preset. */
    void beginExport (Exporter exporter);
    /** After a file that was written later: the next preset, or the end. The time-out runs again. */
    void continueExport();
    /** Checks an import's files once it is confirmed: it feeds `addImportedPreset`, or records a
        failure and ends the operation. */
    using ImportCheck = std::function<void()>;

    /** Import into `destinations`; the files' presets follow with `addImportedPreset`, at once or
        from `check` after the confirmation. */
    bool prepareImport (int type, const juce::Array<PresetItem>& destinations, ImportCheck check = {});
    /** One accepted file: its preset's name and its messages, written in this order. */
    void addImportedPreset (const PresetItem& source, const juce::Array<juce::MidiMessage>& messages);

    /** The confirmation popup becomes the operation's progress popup; the frame is disabled until
        the end. The page answers for it (`start` or `finishOperation`). */
    void attachPopup (QVT_Loading_Popup* popup);
    /** The confirmed start: panel mode on, then the operation's first step. */
    void start();

    /** A SysEx message of the instrument other than a name reply; `size` is the dispatcher's int,
        for a sequence part its full size. */
    void handleReply (const juce::MidiMessage& message, int size);

    void finishOperation (bool completed);
    /** What the running operation shows, once completed, instead of "All operations complete!". */
    void setCompletionText (const juce::String& text) { completionText = text; }
    /** Keeps the first failure of an operation: later texts do not replace it. */
    void setFailureText (const juce::String& text);
    void clearFailureText() { failureText.clear(); }
    void setPanelMode (bool on);

    /** The confirmation's "Always Yes": a completed operation's popup closes 500 ms after the end. */
    bool alwaysYes = false;

    PresetOperation getOperation() const noexcept { return operationKind; }
    int getRequestPhase() const noexcept { return requestPhase; }
    bool isTransferActive() const noexcept { return transferActive; }
    bool isPanelModeOn() const noexcept { return panelModeOn; }
    int getTotalSteps() const noexcept { return totalSteps; }
    QVT_Loading_Popup* getProgressPopup() const noexcept { return progressPopup; }
    /** Whether any of the transfer's timers runs. */
    bool isTiming() const;

    static constexpr int timeoutMs = 2000;
    static constexpr int nameToDataMs = 10;
    static constexpr int sequencePartMs = 50;
    static constexpr int nextWriteMs = 50;
    static constexpr int closePopupMs = 500;
    static constexpr int sequenceParts = 22;
    static const juce::String timedOutText;

private:
    using Items = juce::Array<PresetItem>;
    using Messages = juce::Array<juce::MidiMessage>;
    // First in, first out. Not a juce::Array: taking its head move-assigns the messages behind it,
    // and juce::MidiMessage's move assignment loses the heap data of the message it overwrites.
    using Queue = std::deque<juce::MidiMessage>;

    void popupClosed (QVT_Popup* popup) override;

    bool prepare (PresetOperation kind, int type, int steps);
    void timerFired (PresetTimer id);
    void closeFinishedPopup();
    QVT_Timer_Source::Timer& timer (PresetTimer id);
    /** Puts the step's question to the state object's ledger, whose time-out ends the operation
        with `timedOutText`; without a ledger (no state object) the transfer's own time-out runs.
        `written`, for a write awaiting its acknowledgement: what it wrote (empty for a sequence or
        an effect preset). */
    void await (OwedAnswers::Question asked, std::optional<OwedAnswers::Bytes> written = std::nullopt);
    /** The write's acknowledgement is awaited (from its name write on). */
    void awaitAcknowledgement();
    /** Whether the write's data is still going out: an acknowledgement now is not this write's. */
    bool isSendingData();
    /** The write's data has all gone out: its acknowledgement's wait runs from here. */
    void dataSent();
    /** The step's wait starts again. */
    void restartTimeout();
    void timedOut();
    void send (const juce::MidiMessage& message);
    void step();

    void requestPreset (const PresetItem& item);
    void writeName (const PresetItem& source, const PresetItem& destination);
    void startWriting();
    void exportFetched();

    void handleDump (const juce::MidiMessage& message);
    /** `notes`: the part carried the sequence's notes (the stored copy says "part 2" for each). */
    void handleSequencePart (const juce::MidiMessage& part, bool notes);
    void handleWriteAck (const juce::MidiMessage& message);
    /** True when the message being handled answers this page's request, as the state object's
        ledger passes it on (without a state object, any may). */
    bool isAnAnswer() const;
    bool matchDump (const juce::MidiMessage& message, Items& queue, Queue& into);
    bool matchSequencePart (const juce::MidiMessage& part, bool notes, Items& queue, Queue& into);
    bool matchWriteAck (const juce::MidiMessage& message);
    /** After the request phase's dump or last part: the next request, or the writes. */
    void requestNextOrWrite();

    ZelkaDravikFrame& frame;
    Page& page;
    const ZelkaDravikPresetModel& model;
    std::array<std::unique_ptr<QVT_Timer_Source::Timer>, 12> timers;
    InstrumentQuestions questions;

    PresetOperation operationKind = PresetOperation::idle;
    int operationType = patchPreset;
    int requestPhase = 0;
    bool transferActive = false;
    /** The step whose question waits on the ledger, which ends it unanswered (counted, so an ended
        step's time-out leaves a later one alone); 0 while none does. */
    int openQuestion = 0, lastQuestion = 0;
    int partsReceived = 0;
    /** The packed note bytes among them. */
    int notesBytesReceived = 0;
    int partsSent = 0;
    int totalSteps = 0;
    QVT_Loading_Popup* progressPopup = nullptr;
    juce::String failureText;
    juce::String completionText;
    bool panelModeOn = false;
    Exporter exporter;
    ExportStart exportStart;
    ImportCheck importCheck;

    Items requestQueue, sourceItems, swapRequestQueue, destinationItems;
    Queue sendQueue, swapDumps;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetTransfer)
    JUCE_DECLARE_NON_COPYABLE (PresetTransfer)
};
