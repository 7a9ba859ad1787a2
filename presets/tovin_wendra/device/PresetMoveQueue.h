#pragma once

#include "core/time/QVT_Timer_Source.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <deque>
#include <memory>

/** Where an item of a move comes from or goes to; the values are those the page's records carry. */
enum class MoveEndpoint
{
    local = 0,
    device = 1,
    toolbox = 2,
    file = 3
};

enum class MoveItemType
{
    patch = 0,
    sequence = 1
};

/** One item to move: where from, where to, and its bytes and name once the source has been read. */
struct MoveOperation
{
    MoveEndpoint sourceKind = MoveEndpoint::local;
    MoveEndpoint destinationKind = MoveEndpoint::local;
    int sourceBank = 0, destinationBank = 0;
    int sourceSlot = 0, destinationSlot = 0;
    MoveItemType itemType = MoveItemType::patch;
    juce::Array<juce::uint8> data;
    juce::String name;
};

/** What sets the two librarian pages' transfers apart. */
struct MoveModel
{
    int modelId;
    int slotsPerBank;
    int patchSize;
    /** The Tovin synthesizer 2.0 needs a short pause between a name write and the data behind it. */
    bool pauseBeforeData;
    bool hasSequences;

    static const MoveModel wendra, tovinSynth2;
};

/** The transfer queue of a Wendra or Tovin synthesizer 2.0 preset page. Operations run one at a
    time from the head: a read from the instrument waits for its data reply, a write to the instrument
    for the acknowledgement of its name (the next operation starts 600 ms after a patch's, 25 ms after
    a sequence's, and never before the sequence upload has handed over its last chunk); moves between
    the computer's places run through at once.

    A sequence write lasts until its upload has handed over its last chunk and the instrument has
    taken its name, also when it is the last operation: a move added meanwhile waits its turn, and
    the slot shows the new name only then.

    Every wait for the instrument ends after 2000 ms with "Operation timed out", and a sequence
    write the instrument's upload refuses ends at once with "Operation Failed": the queue is
    emptied, its questions let go and the editor enabled, so a silent instrument never leaves
    the editor stuck. A sequence write is timed from the end of its upload, not from its start.

    Each item read from the instrument is a question on the instrument's ledger of owed answers,
    asked through the page by its bank and slot: the ledger decides what answers it (and the state
    object hands the page that answer marked as one) and when its wait ends unanswered, on the
    device's timers. The queue takes only such an answer for its read.

    Timers come from the frame's device, so tests drive them. Message thread only. */
class PresetMoveQueue
{
public:
    /** The places the queue reads from and writes to, and what it tells its page. */
    class Places
    {
    public:
        virtual ~Places() = default;
        /** Fills `data` and `name` of a local or toolbox source. */
        virtual void read (MoveOperation& operation) = 0;
        /** Writes a filled operation to its local, toolbox or file destination. */
        virtual void write (const MoveOperation& operation) = 0;
        virtual void send (const juce::MidiMessage& message) = 0;
        /** A name write, which the Wendra sends straight to its device and the Tovin synthesizer
            2.0 through the page's send route. */
        virtual void sendName (const juce::MidiMessage& message) = 0;
        /** The Tovin synthesizer 2.0's pause between name and data, on the device's clock. */
        virtual void pause (int milliseconds) = 0;
        /** False when the instrument's upload did not start (another one runs). */
        virtual bool startSequenceUpload (const juce::Array<juce::uint8>& data, int number) = 0;
        virtual bool isUploading() const = 0;
        /** A name the instrument has been written: its button and name list show it (a sequence's once
        the instrument has taken all of it). */
        virtual void showDeviceName (MoveItemType type, int bank, int slot, const juce::String& name) = 0;
        /** An item of the instrument asked for: its name and data, when they come, are the page's.
            `ifUnanswered` runs when the ledger ends the question unanswered at its wait. False when
            there is no ledger to ask (no instrument). */
        virtual bool owe (MoveItemType type, int bank, int slot, double waitMs, std::function<void()> ifUnanswered) = 0;
        /** The transfer ends: what is still on its way belongs to no one. */
        virtual void letGoOfQuestions() = 0;
        virtual void setEditorEnabled (bool enabled) = 0;
        virtual void transferFailed (const juce::String& text) = 0;
    };

    PresetMoveQueue (const MoveModel& model, Places& places, QVT_Timer_Source& timers);

    void add (std::unique_ptr<MoveOperation> operation);
    /** Adds the operations and starts the head when nothing was running. */
    void addAndStart (std::vector<std::unique_ptr<MoveOperation>> operations);
    /** Takes the head out, for a group that waits for a confirmation. */
    std::unique_ptr<MoveOperation> takeHead();
    /** A confirmed group: `first` goes back to the head and the queue runs. */
    void startConfirmed (std::unique_ptr<MoveOperation> first);
    /** Drops `first` and everything queued after it; operations before it stay. */
    void discardFrom (const MoveOperation* first);
    void clear();

    MoveOperation* head() const { return queue.empty() ? nullptr : queue.front().get(); }
    int size() const { return (int) queue.size(); }
    bool isEmpty() const { return queue.empty(); }
    /** True while a wait for the instrument or a sequence write runs, also with the queue empty. */
    bool isWaiting() const;
    /** True while anything is queued or awaited: the transfer has not ended. */
    bool isRunning() const { return !queue.empty() || isWaiting(); }
    /** True while an item asked of the instrument is on its way. */
    bool isAwaitingItem() const;

    /** Bank `bank` of the local library of `type` is gone and the later banks moved up: every
        queued operation follows its local bank, and one whose bank is gone reads and writes nothing
        there (the item waited for is not written into a bank the user did not choose). */
    void followLocalBankDeletion (MoveItemType type, int bank);

    void startMove (MoveOperation& operation);
    void completeMove (MoveOperation& operation);

    /** A SysEx message of the instrument; true when the queue took it (the data or name of the read
        under way, an acknowledgement). `isAnswer`: the state object handed it on as the answer to
        a question of the page. Everything else, the instrument's own reports and the names of a
        list included, is left to the page. */
    bool handleReply (const juce::MidiMessage& message, bool isAnswer);
    /** A whole sequence dump has arrived as the answer to a question of the page (its step data
        and settings, empty when none): the sequence read under way takes it. */
    void sequenceReceived (const juce::Array<juce::uint8>& notes, const juce::Array<juce::uint8>& settings);

    /** A name as the instrument takes it: characters 1 to 127, at most 16. */
    static juce::String instrumentName (const juce::String& name);
    /** The name write of a patch or sequence `number` (bank x slots + slot): 08 (13), 01, number,
        the characters of `instrumentName (name)`. */
    juce::MidiMessage nameWrite (MoveItemType type, int number, const juce::String& name) const;
    /** Sends `nameWrite`, a move's or a rename's: the instrument acknowledges each in its turn.
        `whole`: nothing more of the write follows (a sequence's upload does). */
    void sendNameWrite (MoveItemType type, int number, const juce::String& name, bool whole = true);

    static constexpr int timeoutMs = 2000;
    static constexpr int patchAckMs = 600;
    static constexpr int sequenceAckMs = 25;
    static constexpr int uploadPollMs = 10;
    static constexpr int pauseMs = 2;
    static constexpr int sequenceNotesSize = 1536;
    static constexpr int sequenceSettingsSize = 270;
    static const juce::String timedOutText, failedText;

private:
    /** The "name taken" acknowledgements the instrument owes for one kind's name writes. They name
        nothing, so they are matched by order: each one the instrument sends takes the oldest write
        still owed one, and one that comes with none owed (a duplicate, another program's) is no
        one's. What is owed is forgotten `timeoutMs` after the latest write has gone out whole (a
        sequence's once its upload has), and when a transfer is abandoned. */
    class OwedAcknowledgements
    {
    public:
        explicit OwedAcknowledgements (QVT_Timer_Source& timers);
        void nameSent();
        void sentWhole();
        void forget();
        /** An acknowledgement came: true when it is the latest write's, every earlier one in. */
        bool acknowledgesTheLatest();

    private:
        int owed = 0;
        std::unique_ptr<QVT_Timer_Source::Timer> window;
    };

    juce::MidiMessage message (std::initializer_list<int> bytes, const juce::Array<juce::uint8>& tail = {}) const;
    void writeToDevice (MoveOperation& operation);
    /** Removes a written operation and starts the next one, or ends the transfer. */
    void finish (MoveOperation& operation, bool startNext);
    static bool lostLocalBank (const MoveOperation& operation);
    void endTransfer();
    /** Ends the transfer unfinished and tells the user why. */
    void abandon (const juce::String& text);
    void uploadPoll();
    void nextFired();
    void sequenceAcknowledged();
    /** The read under way when an item of `type` is awaited, else null. */
    MoveOperation* awaitedRead (MoveItemType type) const;
    void endRead (MoveOperation& read);

    const MoveModel& model;
    Places& places;
    std::deque<std::unique_ptr<MoveOperation>> queue;
    /** The sequence write whose upload or acknowledgement is awaited, out of the queue. */
    std::unique_ptr<MoveOperation> sequenceWrite;
    std::unique_ptr<QVT_Timer_Source::Timer> nextTimer, timeoutTimer, uploadTimer;
    OwedAcknowledgements patchNamesTaken, sequenceNamesTaken;
    /** A patch write with more of the move behind it awaits its acknowledgement: only that one
        starts the next operation, the head's once. */
    bool awaitsPatchAcknowledgement = false;
    bool sequenceAcked = false;
    /** The read whose question is open (counted, so an old question's end leaves a new read alone);
        0 for none. */
    int openRead = 0, lastRead = 0;
    /** False when the read's question found no ledger: then the queue's own timer ends it. The
        timer also awaits a write's acknowledgement, which names no slot: only its order after the
        name write tells whose it is, so it is no question for the ledger. */
    bool readOnLedger = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetMoveQueue)
    JUCE_DECLARE_NON_COPYABLE (PresetMoveQueue)
};
