// The Wendra and Tovin synthesizer 2.0 transfer queue on a driven clock: what it sends, how replies
// advance it, its pacing, and that a silent instrument never leaves the editor disabled.

#include "presets/tovin_wendra/device/PresetMoveQueue.h"

#include "core/handle/InstrumentQuestions.h"
#include "support/models/DeviceProbe.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

namespace
{
using DeviceProbe::bytesOf;

// The payload holds only what lies between the system exclusive frame bytes, because
// createSysExMessage puts 0xF0 in front and 0xF7 behind. The fixed three bytes and the model
// number therefore land at indices 1 to 4 of a finished message and the command at index 5, which
// is where the tests look for it.
juce::MidiMessage modelSysEx (int model, std::vector<int> bytes)
{
    juce::Array<juce::uint8> body { 0x00, 0x51, 0x56, (juce::uint8) model };
    for (auto b : bytes)
        body.add ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

// The slot is given as one combined number, not as bank and slot: for the Wendra, bank 2 slot 5 is
// 2 * 16 + 5 = 37.
juce::MidiMessage nameReply (int model, int number, const juce::String& name)
{
    std::vector<int> bytes { 0x03, number, 0 };
    for (auto c : name)
        bytes.push_back ((int) c);
    return modelSysEx (model, bytes);
}

// Carries bank before slot, the reverse of the patch data the queue sends out. Every data byte has
// the value `fill`, so a test can tell which of several replies was stored.
juce::MidiMessage dataReply (const MoveModel& model, int bank, int slot, int fill)
{
    std::vector<int> bytes { 0x02, bank, slot };
    bytes.insert (bytes.end(), (size_t) model.patchSize, fill);
    return modelSysEx (model.modelId, bytes);
}

/** The places of a page, recorded, with the instrument's ledger of owed answers. */
struct RecordingPlaces : PresetMoveQueue::Places
{
    explicit RecordingPlaces (ManualClock& clock)
        : ledger (clock, &clock)
    {
    }

    void read (MoveOperation& o) override
    {
        // Starts with one byte that differs by slot, then puts eighty 7s in front of it. Slot 0
        // thus yields 81 bytes ending in 1, and slot 1 the same ending in 2.
        o.data = juce::Array<juce::uint8> ((juce::uint8) (o.sourceSlot + 1));
        o.data.insertMultiple (0, 7, 80);
        o.name = "Local " + juce::String (o.sourceSlot);
    }
    void write (const MoveOperation& o) override { written.push_back (o); }
    // Shares one list with sendName, so the tests can check that a name goes out before its data.
    void send (const juce::MidiMessage& m) override { sent.push_back (m); }
    void sendName (const juce::MidiMessage& m) override { sent.push_back (m); }
    // Adds up the requested time without moving the clock, so a pause never triggers a timer by
    // itself.
    void pause (int ms) override { pauses += ms; }
    // Refuses a second upload while one runs. Nothing in here ends an upload: a test does so by
    // clearing `uploading`, and the queue has to find out through isUploading.
    bool startSequenceUpload (const juce::Array<juce::uint8>& data, int number) override
    {
        if (uploading)
            return false;
        uploads.push_back ({ data.size(), number });
        uploading = true;
        return true;
    }
    bool isUploading() const override { return uploading; }
    void showDeviceName (MoveItemType, int bank, int slot, const juce::String& name) override
    {
        shown.add (juce::String (bank) + ":" + juce::String (slot) + " " + name);
    }
    bool owe (MoveItemType type, int bank, int slot, double waitMs, std::function<void()> ifUnanswered) override
    {
        owed.add ((type == MoveItemType::patch ? "patch " : "sequence ") + juce::String (bank) + ":" +
                  juce::String (slot));
        asking = true;
        return questions.ask (
            &ledger,
            { type == MoveItemType::patch ? OwedAnswers::Kind::patch : OwedAnswers::Kind::sequence, bank, slot },
            waitMs, std::move (ifUnanswered));
    }
    void letGoOfQuestions() override
    {
        asking = false;
        questions.letGo();
    }
    void setEditorEnabled (bool enabled) override { editorEnabled = enabled; }
    void transferFailed (const juce::String& text) override { failures.add (text); }

    std::vector<MoveOperation> written;
    std::vector<juce::MidiMessage> sent;
    std::vector<std::pair<int, int>> uploads;
    juce::StringArray shown, failures, owed;
    int pauses = 0;
    // The editor starts out disabled, so finding it enabled later proves that the queue enabled
    // it.
    bool uploading = false, asking = false, editorEnabled = false;
    // Declared before `questions`, which asks on it, so that the ledger is destroyed after them.
    OwedAnswers ledger;
    InstrumentQuestions questions;
};

// Bank and slot come in pairs, source first. The data and name stay unset here; they are filled in
// by a read, local or from the instrument.
std::unique_ptr<MoveOperation> makeMove (MoveEndpoint from, int fromBank, int fromSlot, MoveEndpoint to, int toBank,
                                         int toSlot, MoveItemType type = MoveItemType::patch)
{
    auto o = std::make_unique<MoveOperation>();
    o->sourceKind = from;
    o->sourceBank = fromBank;
    o->sourceSlot = fromSlot;
    o->destinationKind = to;
    o->destinationBank = toBank;
    o->destinationSlot = toSlot;
    o->itemType = type;
    return o;
}

struct QueueRig
{
    explicit QueueRig (const MoveModel& m = MoveModel::wendra)
        : model (m)
    {
    }

    void start (std::vector<std::unique_ptr<MoveOperation>> operations) { queue.addAndStart (std::move (operations)); }

    // A braced list cannot hold these moves, since the elements of an initializer_list are const
    // and a unique_ptr cannot be copied out of it. The fold pushes them one by one in argument
    // order, which is the order the queue works through.
    template <typename... Moves>
    static std::vector<std::unique_ptr<MoveOperation>> list (Moves... moves)
    {
        std::vector<std::unique_ptr<MoveOperation>> result;
        (result.push_back (std::move (moves)), ...);
        return result;
    }

    // The order of these members matters: places are built on the clock, and the queue on the
    // model, places and clock, so each must exist before the next. The model is only referred to
    // and has to outlive the rig.
    const MoveModel& model;
    ManualClock clock;
    RecordingPlaces places { clock };
    PresetMoveQueue queue { model, places, clock };
};
} // namespace

TEST (PresetMoveQueue, AnInstrumentPatchReadIntoALocalSlotTakesTheFirstNameAndItsData)
{
    QueueRig rig;
    rig.start (QueueRig::list (makeMove (MoveEndpoint::device, 2, 5, MoveEndpoint::local, 1, 3)));
    ASSERT_EQ (rig.places.sent.size(), 1u);
    EXPECT_EQ (bytesOf (rig.places.sent[0]), (std::vector<int> { 0xF0, 0, 0x51, 0x56, 0x78, 0x17, 2, 5, 0xF7 }));
    EXPECT_EQ (rig.places.owed, juce::StringArray ("patch 2:5"));
    EXPECT_TRUE (rig.places.asking);

    // The ledger tells the answers (the state object hands them on marked); the rest is the page's.
    EXPECT_FALSE (rig.queue.handleReply (dataReply (rig.model, 2, 5, 7), false)) << "the instrument's own report";
    // Number 36 is slot 4, while slot 5 was asked for, so the name is left for others to handle.
    EXPECT_FALSE (rig.queue.handleReply (nameReply (0x78, 2 * 16 + 4, "Listed"), true)) << "a list's name";
    EXPECT_TRUE (rig.queue.handleReply (nameReply (0x78, 2 * 16 + 5, "Bass"), true));
    // The first matching name is kept and a second is not consumed, hence "Bass" below.
    EXPECT_FALSE (rig.queue.handleReply (nameReply (0x78, 2 * 16 + 5, "Later"), true));
    // A name alone does not finish a read; the data does.
    EXPECT_TRUE (rig.places.written.empty());
    rig.places.ledger.take ({ OwedAnswers::Kind::patch, 2, 5 }); // as the state object hands it on
    EXPECT_TRUE (rig.queue.handleReply (dataReply (rig.model, 2, 5, 9), true));

    ASSERT_EQ (rig.places.written.size(), 1u);
    const auto& done = rig.places.written[0];
    EXPECT_EQ (done.name, "Bass");
    // The reply's 81 bytes replace whatever the move held, and index 80 is the last of them.
    EXPECT_EQ (done.data.size(), 81);
    EXPECT_EQ (done.data[80], 9);
    EXPECT_EQ (done.destinationBank, 1);
    EXPECT_TRUE (rig.queue.isEmpty());
    EXPECT_FALSE (rig.places.asking);
    EXPECT_TRUE (rig.places.editorEnabled);
    EXPECT_EQ (rig.clock.countRunningTimers(), 0);
}

TEST (PresetMoveQueue, WritesToTheInstrumentAreNamedThenSentAndPacedByTheAcknowledgement)
{
    // The combined number depends on the model: bank 1 slot 4 is 1 * 16 + 4 = 20 on the Wendra but
    // 1 * 8 + 4 = 12 on the Tovin. Eight bytes precede the data and one follows it, so 90 bytes
    // carry 81 of data and 80 carry 71. The local read supplies 81 in both cases, so the queue has
    // to fit them to the model.
    struct Case
    {
        const MoveModel& model;
        int messageSize, number, pause;
    };
    for (const auto& c :
         { Case { MoveModel::wendra, 90, 1 * 16 + 4, 0 }, Case { MoveModel::tovinSynth2, 80, 1 * 8 + 4, 2 } })
    {
        QueueRig rig (c.model);
        rig.start (QueueRig::list (makeMove (MoveEndpoint::local, 0, 0, MoveEndpoint::device, 1, 4),
                                   makeMove (MoveEndpoint::local, 0, 1, MoveEndpoint::device, 1, 5)));
        ASSERT_EQ (rig.places.sent.size(), 2u);
        EXPECT_EQ (bytesOf (rig.places.sent[0]),
                   (std::vector<int> { 0xF0, 0, 0x51, 0x56, c.model.modelId, 0x08, 1, c.number, 'L', 'o', 'c', 'a', 'l',
                                       ' ', '0', 0xF7 }));
        const auto data = bytesOf (rig.places.sent[1]);
        ASSERT_EQ ((int) data.size(), c.messageSize);
        EXPECT_EQ (data[5], 0x02);
        EXPECT_EQ (data[6], 4) << "slot before bank";
        EXPECT_EQ (data[7], 1);
        EXPECT_EQ (c.pause, rig.places.pauses);
        EXPECT_EQ (rig.places.shown, juce::StringArray ("1:4 Local 0"));

        // One second is still inside the two second limit, so silence neither fails the transfer
        // nor lets the next write go.
        rig.clock.advance (1000);
        EXPECT_EQ (rig.places.sent.size(), 2u) << "the next write waits for the acknowledgement";
        // The acknowledgement is passed with false because it answers a write, which owes nothing
        // on the ledger. It starts a gap of 600 ms, and only at its end do the second name and
        // data follow.
        EXPECT_TRUE (rig.queue.handleReply (modelSysEx (c.model.modelId, { 0x08, 0x02 }), false));
        rig.clock.advance (599);
        EXPECT_EQ (rig.places.sent.size(), 2u);
        rig.clock.advance (1);
        EXPECT_EQ (rig.places.sent.size(), 4u);
        // Empty as soon as the last write has gone out, before any acknowledgement of it.
        EXPECT_TRUE (rig.queue.isEmpty());
        EXPECT_TRUE (rig.places.failures.isEmpty());
    }
}

// Each case queues two moves, so that the timeout is shown to drop the move still waiting as well,
// with a single message for both.
TEST (PresetMoveQueue, ASilentInstrumentEndsTheQueueAfterTwoSeconds)
{
    struct Case
    {
        const char* what;
        // A function rather than a ready list, because the table is const and its moves could not
        // be handed over from it.
        std::vector<std::unique_ptr<MoveOperation>> (*operations)();
    };
    const Case cases[] {
        { "unanswered read",
          []
          {
              return QueueRig::list (makeMove (MoveEndpoint::device, 0, 0, MoveEndpoint::local, 0, 0),
                                     makeMove (MoveEndpoint::device, 0, 1, MoveEndpoint::local, 0, 1));
          } },
        { "unacknowledged write",
          []
          {
              return QueueRig::list (makeMove (MoveEndpoint::toolbox, 0, 0, MoveEndpoint::device, 0, 0),
                                     makeMove (MoveEndpoint::toolbox, 0, 1, MoveEndpoint::device, 0, 1));
          } },
    };
    for (const auto& c : cases)
    {
        QueueRig rig;
        rig.places.setEditorEnabled (false);
        rig.start (c.operations());
        // Stops one millisecond short of the limit, so the next step pins it at exactly 2000 ms.
        rig.clock.advance (1999);
        EXPECT_TRUE (rig.places.failures.isEmpty()) << c.what;
        rig.clock.advance (1);
        EXPECT_EQ (rig.places.failures, juce::StringArray ("Operation timed out")) << c.what;
        EXPECT_TRUE (rig.queue.isEmpty()) << c.what;
        EXPECT_FALSE (rig.places.asking) << c.what;
        EXPECT_TRUE (rig.places.editorEnabled) << c.what;
        EXPECT_EQ (rig.clock.countRunningTimers(), 0) << c.what;
    }
}

TEST (PresetMoveQueue, ASequenceWriteIsTimedFromTheEndOfItsUploadAndTheNextWaitsForIt)
{
    QueueRig rig;
    rig.start (
        QueueRig::list (makeMove (MoveEndpoint::toolbox, 0, 0, MoveEndpoint::device, 2, 3, MoveItemType::sequence),
                        makeMove (MoveEndpoint::toolbox, 0, 1, MoveEndpoint::device, 2, 4, MoveItemType::sequence)));
    ASSERT_EQ (rig.places.uploads.size(), 1u);
    EXPECT_EQ (rig.places.uploads[0].second, 2 * 16 + 3);

    // The acknowledgement of the name comes at once, the upload takes three seconds.
    EXPECT_TRUE (rig.queue.handleReply (modelSysEx (0x78, { 0x13, 0x02 }), false));
    // Longer than the two second limit on purpose: while the upload runs, that limit must not end
    // the transfer.
    rig.clock.advance (3000);
    EXPECT_EQ (rig.places.uploads.size(), 1u) << "no second upload while the first runs";
    EXPECT_TRUE (rig.places.failures.isEmpty());
    EXPECT_TRUE (rig.places.shown.isEmpty()) << "the slot shows the new name once the instrument has all of it";
    rig.places.uploading = false;
    // The queue needs up to 10 ms to notice that the upload has ended, then leaves 25 ms before
    // the next one.
    rig.clock.advance (10 + 25);
    ASSERT_EQ (rig.places.uploads.size(), 2u);
    EXPECT_EQ (rig.places.shown, juce::StringArray ("2:3 Local 0"));

    // The last write's upload is still part of the transfer: a move added meanwhile waits for it.
    rig.start (
        QueueRig::list (makeMove (MoveEndpoint::toolbox, 0, 2, MoveEndpoint::device, 2, 5, MoveItemType::sequence)));
    rig.clock.advance (2500);
    EXPECT_EQ (rig.places.uploads.size(), 2u);
    // The two messages are the names of the first two sequences; the sequence data goes through
    // the uploads instead.
    EXPECT_EQ (rig.places.sent.size(), 2u) << "not even its name goes out";
    EXPECT_TRUE (rig.queue.handleReply (modelSysEx (0x78, { 0x13, 0x02 }), false));
    rig.places.uploading = false;
    // Only 35 ms after the acknowledgement the third upload starts, so the 600 ms gap of patch
    // writes does not apply to sequences.
    rig.clock.advance (10 + 25);
    ASSERT_EQ (rig.places.uploads.size(), 3u);
    EXPECT_EQ (rig.places.uploads[2].second, 2 * 16 + 5);

    // The last upload ends; an acknowledgement that never comes is timed from that moment, and the
    // slot keeps the name it had.
    rig.clock.advance (2500);
    EXPECT_TRUE (rig.places.failures.isEmpty());
    // The last move has been sent, yet the transfer is not over until its acknowledgement or the
    // timeout.
    EXPECT_TRUE (rig.queue.isWaiting());
    rig.places.uploading = false;
    // The 10 ms cover noticing the end of the upload, and the two seconds count from there: 1999
    // ms pass quietly and one more fails.
    rig.clock.advance (10 + 1999);
    EXPECT_TRUE (rig.places.failures.isEmpty());
    rig.clock.advance (1);
    EXPECT_EQ (rig.places.failures, juce::StringArray ("Operation timed out"));
    EXPECT_EQ (rig.places.shown, juce::StringArray ("2:3 Local 0", "2:4 Local 1"));
    EXPECT_FALSE (rig.queue.isWaiting());
    EXPECT_EQ (rig.clock.countRunningTimers(), 0);
}

TEST (PresetMoveQueue, ASequenceWriteTheUploadRefusesWritesNothingAndSaysSo)
{
    QueueRig rig;
    rig.places.uploading = true; // a local sequence sent to the current slot
    rig.start (
        QueueRig::list (makeMove (MoveEndpoint::toolbox, 0, 0, MoveEndpoint::device, 1, 2, MoveItemType::sequence),
                        makeMove (MoveEndpoint::toolbox, 0, 1, MoveEndpoint::device, 1, 3, MoveItemType::sequence)));
    // The queue must learn of the refusal before it sends the name, or the slot would carry a new
    // name over its old sequence.
    EXPECT_TRUE (rig.places.sent.empty()) << "no name without its data";
    EXPECT_TRUE (rig.places.uploads.empty());
    EXPECT_TRUE (rig.places.shown.isEmpty());
    // Reported without the clock moving, and once for both moves.
    EXPECT_EQ (rig.places.failures, juce::StringArray ("Operation Failed"));
    EXPECT_TRUE (rig.queue.isEmpty());
    EXPECT_TRUE (rig.places.editorEnabled);
    EXPECT_EQ (rig.clock.countRunningTimers(), 0);
}

TEST (PresetMoveQueue, ASequenceReadTakesOnlyASequenceAnswerPaddedToItsSizes)
{
    QueueRig rig;
    rig.start (
        QueueRig::list (makeMove (MoveEndpoint::device, 0, 4, MoveEndpoint::toolbox, 0, 6),
                        makeMove (MoveEndpoint::device, 1, 2, MoveEndpoint::toolbox, 0, 7, MoveItemType::sequence)));
    rig.queue.sequenceReceived ({ 9 }, { 9 });
    EXPECT_TRUE (rig.places.written.empty()) << "a sequence is no answer to a patch read";
    // No name reply has come, yet the data completes the read, and the next request leaves without
    // any wait.
    EXPECT_TRUE (rig.queue.handleReply (dataReply (rig.model, 0, 4, 3), true));
    ASSERT_EQ (rig.places.written.size(), 1u);

    // A sequence request carries the combined number, 1 * 16 + 2 = 18, where a patch request
    // carries bank and slot apart.
    EXPECT_EQ (bytesOf (rig.places.sent[1]), (std::vector<int> { 0xF0, 0, 0x51, 0x56, 0x78, 0x1B, 0, 18, 0xF7 }));
    EXPECT_EQ (rig.places.owed, juce::StringArray ("patch 0:4", "sequence 1:2"));
    EXPECT_FALSE (rig.queue.handleReply (dataReply (rig.model, 1, 2, 3), true)) << "a patch is no answer to it";

    // The two parts are padded with zeros separately and then joined: the empty first part fills
    // indices 0 to 1535, and 5 and 6 stand at 1536 and 1537 with zeros up to 1805.
    rig.queue.sequenceReceived ({}, { 5, 6 });
    ASSERT_EQ (rig.places.written.size(), 2u);
    const auto& data = rig.places.written[1].data;
    ASSERT_EQ (data.size(), 1806);
    EXPECT_EQ (data[0], 0);
    EXPECT_EQ (data[1536], 5);
    EXPECT_EQ (data[1805], 0);
}

TEST (PresetMoveQueue, NamesForTheInstrumentKeepSevenBitCharactersUpToSixteen)
{
    struct Case
    {
        juce::String in, out;
    };
    // Characters beyond seven bits are dropped, not replaced, so the accented letter leaves no
    // gap. Twenty letters are cut to the first sixteen, and an empty name stays empty.
    for (const auto& c : { Case { "Bass", "Bass" }, Case { "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP" },
                           Case { juce::String::fromUTF8 ("Caf\xc3\xa9 Pad"), "Caf Pad" }, Case { "", "" } })
        EXPECT_EQ (PresetMoveQueue::instrumentName (c.in), c.out) << c.in;
}

TEST (PresetMoveQueue, ADiscardedGroupLeavesWhatWasQueuedBeforeIt)
{
    QueueRig rig;
    rig.queue.add (makeMove (MoveEndpoint::device, 0, 0, MoveEndpoint::local, 0, 0));
    auto first = makeMove (MoveEndpoint::device, 0, 1, MoveEndpoint::toolbox, 0, 0);
    // Taken before the move is handed over. Passing on the unique_ptr does not relocate the
    // object, so the address still identifies it inside the queue.
    const auto* group = first.get();
    rig.queue.add (std::move (first));
    rig.queue.add (makeMove (MoveEndpoint::device, 0, 2, MoveEndpoint::toolbox, 0, 1));
    // Removes the given move and those queued after it, leaving one of three.
    rig.queue.discardFrom (group);
    ASSERT_EQ (rig.queue.size(), 1);
    EXPECT_EQ (rig.queue.head()->sourceSlot, 0);
    EXPECT_TRUE (rig.places.editorEnabled);
}

// The first question is asked at 0 ms and ends at 2000; the second is asked at 1000 and ends at
// 3000. The first one's end must not fail the read that has taken its place.
TEST (PresetMoveQueue, AReadsWaitIsItsQuestionsAndAnEarlierTransfersQuestionLeavesANewReadAlone)
{
    QueueRig rig;
    rig.start (QueueRig::list (makeMove (MoveEndpoint::device, 0, 0, MoveEndpoint::local, 0, 0)));
    rig.clock.advance (1000);
    rig.queue.clear(); // its question is left orphaned, to end at its own wait
    rig.start (QueueRig::list (makeMove (MoveEndpoint::device, 0, 1, MoveEndpoint::local, 0, 1)));

    // Now at 2000 ms, the orphaned question's end, with the new read only halfway through its
    // wait.
    rig.clock.advance (1000);
    rig.places.ledger.expire();
    EXPECT_TRUE (rig.places.failures.isEmpty());
    EXPECT_TRUE (rig.queue.isAwaitingItem());

    // Whatever looks at the ledger first at the new question's wait ends the transfer.
    rig.clock.advance (999);
    rig.places.ledger.expire();
    EXPECT_TRUE (rig.places.failures.isEmpty());
    rig.clock.advance (1);
    rig.places.ledger.expire();
    EXPECT_EQ (rig.places.failures, juce::StringArray ("Operation timed out"));
    EXPECT_FALSE (rig.queue.isRunning());
    EXPECT_TRUE (rig.places.editorEnabled);
    EXPECT_EQ (rig.clock.countRunningTimers(), 0);
}
