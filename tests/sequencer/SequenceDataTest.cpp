// The sequence as it travels: the note and settings blocks of a dump, incoming step edits, the
// settings reply, and the byte layouts of everything the sequencer sends.

#include "SequencerTestSupport.h"
#include "sequencer/device/SequenceNotes.h"
#include "sequencer/device/SequenceSettings.h"

#include <gtest/gtest.h>

using namespace SequencerTest;

namespace
{
/** Stands for the grid: writes down what the readers do to it. */
struct NoteLog final : SequenceNotes::Target
{
    // One line per call, such as "set 3/2 64 v90 on" for step 3, slot 2, note 64 and velocity 90,
    // so that a test can compare calls and their order at once.
    void setNote (int step, int note, int velocity, bool on, int slot) override
    {
        calls.push_back ("set " + std::to_string (step) + "/" + std::to_string (slot) + " " + std::to_string (note) +
                         " v" + std::to_string (velocity) + (on ? " on" : " off"));
    }
    void clearAllNotes() override { calls.push_back ("clear all"); }
    void clearStep (int step) override { calls.push_back ("clear " + std::to_string (step)); }

    std::vector<std::string> calls;
};

SequenceBlock::Bytes blockOf (int size, juce::uint8 fill)
{
    SequenceBlock::Bytes block;
    block.insertMultiple (0, fill, size);
    return block;
}

// Writes just the first two of a record's six bytes; the other four keep the block's fill. The
// block must already reach this far, because juce::Array::set appends when the index is past the
// end.
void putRecord (SequenceBlock::Bytes& block, int slotsPerStep, int step, int slot, int note, int velocity)
{
    // Records run slot by slot within a step. With five slots, step 63 and slot 4 give (63 * 5 +
    // 4) * 6 = 1914.
    const auto at = (step * slotsPerStep + slot) * 6;
    block.set (at, (juce::uint8) note);
    block.set (at + 1, (juce::uint8) velocity);
}

// Takes ints so that expected and sent bytes can be written alike. The message keeps its own copy,
// so the local vector may go.
juce::MidiMessage raw (const std::vector<int>& bytes)
{
    std::vector<juce::uint8> data (bytes.begin(), bytes.end());
    return juce::MidiMessage (data.data(), (int) data.size());
}
} // namespace

TEST (NoteBlock, ReadsEveryRecordThatIsNotEmptyByStepAndSlot)
{
    // The same block size serves both models; the slot count alone decides where a record lies.
    // Step 3's last slot is record 19 with five slots and record 31 with eight.
    for (const auto slots : { 5, 8 })
    {
        SCOPED_TRACE (slots);
        // Filled with 255, the empty mark, so that just the three records put in below may be
        // reported.
        auto block = blockOf (3073, 255);
        putRecord (block, slots, 0, 0, 60, 100);
        putRecord (block, slots, 3, slots - 1, 72, 0); // a record with velocity 0 is a note off
        putRecord (block, slots, 63, slots - 1, 127, 127);
        block.set ((63 * slots + slots - 1) * 6 + 2, 99); // bytes 2-5 mean nothing here

        NoteLog log;
        SequenceNotes::readNoteBlock (block, slots, log);
        // The target is cleared before the first note is set, and notes then come in step order.
        // Clearing later would wipe what the block had just brought.
        EXPECT_EQ (log.calls, (std::vector<std::string> { "clear all", "set 0/0 60 v100 on",
                                                          "set 3/" + std::to_string (slots - 1) + " 72 v0 off",
                                                          "set 63/" + std::to_string (slots - 1) + " 127 v127 on" }));
    }
}

TEST (NoteBlock, AnEmptyMarkInEitherByteLeavesTheSlotAlone)
{
    auto block = blockOf (3073, 0);
    // Even records get the mark in the note byte, odd ones in the velocity byte, and the other
    // byte stays 0. A reader that wanted both marks would report 512 notes here.
    for (int record = 0; record < 64 * 8; ++record)
        block.set (record * 6 + (record % 2), 255);

    NoteLog log;
    SequenceNotes::readNoteBlock (block, 8, log);
    EXPECT_EQ (log.calls, (std::vector<std::string> { "clear all" }));
}

// 64 steps of 5 slots and 6 bytes end at 64 * 5 * 6 = 1920, although the block goes on as far as
// an eight-slot model needs.
TEST (NoteBlock, AFiveSlotModelReadsNothingFromByte1920On)
{
    auto block = blockOf (3073, 255);
    putRecord (block, 5, 63, 4, 50, 60); // the last record, bytes 1914-1919
    // From there on the block holds what would pass for real records, note 61 at velocity 62, so
    // that reading too far shows up in the log.
    for (int at = 1920; at < 3073; at += 6)
    {
        block.set (at, 61);
        block.set (at + 1, 62);
    }

    NoteLog log;
    SequenceNotes::readNoteBlock (block, 5, log);
    EXPECT_EQ (log.calls, (std::vector<std::string> { "clear all", "set 63/4 50 v60 on" }));
}

// Zero is not the empty mark, so the bytes past the end are not skipped: each such record is
// reported as note 0, switched off.
TEST (NoteBlock, AShortBlockReadsAsZerosPastItsEnd)
{
    auto block = blockOf (6, 255);
    putRecord (block, 8, 0, 0, 64, 90);

    NoteLog log;
    SequenceNotes::readNoteBlock (block, 8, log);
    // One clear and 64 * 8 = 512 records. The check is fatal because the lines below index into
    // the list.
    ASSERT_EQ (log.calls.size(), 1u + 64u * 8u);
    EXPECT_EQ (log.calls[1], "set 0/0 64 v90 on");
    EXPECT_EQ (log.calls[2], "set 0/1 0 v0 off") << "the second record is cut: note 0, velocity 0";
    EXPECT_EQ (log.calls.back(), "set 63/7 0 v0 off");
}

TEST (StepEdit, AppliesOneNoteClearsAStepOrEverythingAndIgnoresTheRest)
{
    // The changed step is set when an edit touched a single step, and empty when everything was
    // cleared or nothing happened. A note off counts as a change too.
    struct Case
    {
        int step, slot, note, velocity;
        std::vector<std::string> calls;
        std::optional<int> changedStep;
    };

    // On an 8-slot model.
    const Case cases[] = {
        { 3, 2, 64, 90, { "set 3/2 64 v90 on" }, 3 },
        { 3, 7, 64, 0, { "set 3/7 64 v0 off" }, 3 },
        { 63, 0, 0, 1, { "set 63/0 0 v1 on" }, 63 },
        { 10, 127, 5, 5, { "clear 10" }, 10 },
        { 127, 3, 60, 100, { "clear all" }, std::nullopt },
        { 127, 127, 0, 0, { "clear all" }, std::nullopt },
        { 3, 8, 64, 90, {}, std::nullopt }, // slot beyond the model's eight
        { 3, 126, 64, 90, {}, std::nullopt },
        { 64, 0, 64, 90, {}, std::nullopt }, // steps 64-126 do not exist
        { 126, 127, 64, 90, {}, std::nullopt },
    };

    // The step is looked at before the slot: 127 as the step clears everything whatever the slot
    // says, and step 126 is ignored even with slot 127, which would clear a valid step. Velocity
    // alone decides on or off, so note 0 at velocity 1 is on.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.step) + "/" + std::to_string (c.slot));
        NoteLog log;
        const auto changed = SequenceNotes::applyStepEdit (stepEdit (c.step, c.slot, c.note, c.velocity), 8, log);
        EXPECT_EQ (log.calls, c.calls);
        EXPECT_EQ (changed, c.changedStep);
    }

    // Slot 5 is valid with eight slots but the first one beyond a five-slot model, so the limit
    // must come from the argument.
    NoteLog fiveSlots;
    EXPECT_FALSE (SequenceNotes::applyStepEdit (stepEdit (3, 5), 5, fiveSlots).has_value());
    EXPECT_TRUE (fiveSlots.calls.empty());
}

TEST (StepEdit, AMessageShorterThanElevenBytesChangesNothing)
{
    const auto whole = bytesOf (stepEdit (3, 2, 64, 90));
    ASSERT_EQ (whole.size(), 11u);

    for (int size = 7; size <= 10; ++size)
    {
        SCOPED_TRACE (size);
        // Keeps size - 1 bytes and closes them with F7, so the message is well formed but short.
        // At size 10 the step, slot and note survive, and the F7 stands where the velocity would
        // be.
        std::vector<int> cut (whole.begin(), whole.begin() + size - 1);
        cut.push_back (0xF7);
        const auto message = raw (cut);
        // Makes sure the cut has the intended length, since the checks below would mean little for
        // another one.
        ASSERT_EQ (message.getRawDataSize(), size);
        ASSERT_TRUE (SequenceMessages::isStepEdit (message)) << "it still counts as a step edit in the queue";

        NoteLog log;
        EXPECT_FALSE (SequenceNotes::applyStepEdit (message, 8, log).has_value());
        EXPECT_TRUE (log.calls.empty());
        EXPECT_FALSE (SequenceMessages::readStepEdit (message).has_value());
    }

    // A controller message is no SysEx at all, and must give no edit either.
    EXPECT_FALSE (SequenceMessages::readStepEdit (juce::MidiMessage::controllerEvent (1, 0x40, 3)).has_value());
}

TEST (SettingsReply, QuantiseIsByte27OfAReplyLongEnoughToHoldIt)
{
    std::vector<int> reply { 0xF0, 0x00, 0x51, 0x56, 0x18, 0x2E };
    // Six header bytes and 43 zeros make 49, so byte 27 lies well inside the body.
    reply.resize (49, 0);
    reply[27] = 42;
    reply.push_back (0xF7);
    EXPECT_EQ (SequenceMessages::quantiseOf (raw (reply)), 42);

    // Keeps bytes 0 to 26, which puts the closing F7 at index 27, exactly where the value is
    // looked for.
    std::vector<int> cut (reply.begin(), reply.begin() + 27);
    cut.push_back (0xF7);
    EXPECT_FALSE (SequenceMessages::quantiseOf (raw (cut)).has_value()) << "its F7 is no value";
    // One byte slipped in before the F7 moves it to index 28 and makes byte 27 a value again: the
    // shortest reply that can be read.
    cut.insert (cut.end() - 1, 5);
    EXPECT_EQ (SequenceMessages::quantiseOf (raw (cut)), 5);

    // Byte 5 tells the kind of message. 0x40 is the one step edits carry, so a long enough body
    // does not help.
    reply[5] = 0x40;
    EXPECT_FALSE (SequenceMessages::quantiseOf (raw (reply)).has_value());
}

// Four lane sections of 131 bytes come first: the parameter id, 128 step values, a byte that is
// not read as a value, and the off flag as byte 130. The sequence's own settings start after them,
// at 4 * 131 = 524.
TEST (SettingsBlock, ReadsTheSequenceSettingsAndTheLaneSections)
{
    auto block = blockOf (532, 0);
    block.set (524, 96); // length
    block.set (525, 0);  // note lane off
    block.set (526, 1);
    block.set (527, 1);  // Step Seq
    block.set (528, 48); // steps
    block.set (529, 1);  // Overdub: Add
    block.set (530, 4);  // Playback: Sync Gate
    block.set (130, 1);  // animation lane 1 off
    block.set (392, 7);  // animation lane 3 off
    block.set (131 * 1, 34);
    block.set (131 * 3, 254);

    // Doubling the step crosses the seven-bit limit halfway: step 63 holds 126, the last valid
    // value here, and step 64 holds 128.
    for (int step = 0; step < 128; ++step)
        block.set (131 * 2 + 1 + step, (juce::uint8) (step * 2));
    // This is the byte right after value 127 of that section, so reading one place too far would
    // turn the expected 0 into 99.
    block.set (131 * 3 + 129, 99); // not a value

    const auto sequence = SequenceSettings::readSettingsBlock (block);
    EXPECT_EQ (sequence.mode, 1);
    EXPECT_EQ (sequence.length, 96);
    EXPECT_EQ (sequence.steps, 48);
    EXPECT_EQ (sequence.overdubMode, 1);
    EXPECT_EQ (sequence.playbackMode, 4);
    // The two kinds of flag run opposite ways: a lane's bit is set when the lane is off, but 0x10
    // is set when the note lane is on. Lane indices 0 and 2 give 0x01 and 0x04.
    EXPECT_EQ (sequence.laneWord, 0x01 | 0x04) << "lanes 1 and 3 off, the note lane off";

    EXPECT_EQ (sequence.lanes[1].parameterId, 34);
    // Parameter ids keep their full byte, unlike step values, which read as 0 from 128 up.
    EXPECT_EQ (sequence.lanes[3].parameterId, 254);
    EXPECT_TRUE (sequence.lanes[0].off);
    EXPECT_FALSE (sequence.lanes[1].off);

    const auto& values = sequence.lanes[2].values;
    EXPECT_EQ (values[10], 20);
    EXPECT_EQ (values[63], 126);
    EXPECT_EQ (values[64], 0) << "a byte of 128 or more reads as 0";
    EXPECT_EQ (values[127], 0);
    EXPECT_EQ (sequence.lanes[3].values[127], 0);
}

// Byte 527 counts only while byte 526 is set, and a mode of 2 falls back to 0. The note lane's
// flag may have any value but 0: 5 gives the same 0x10 as 1.
TEST (SettingsBlock, ModeAndLaneWordFollowTheirFlags)
{
    struct Case
    {
        int present, mode, noteLane, expectedMode, expectedWord;
    };

    for (const auto& c :
         { Case { 0, 1, 1, 0, 0x10 }, Case { 1, 1, 1, 1, 0x10 }, Case { 1, 2, 0, 0, 0 }, Case { 1, 0, 5, 0, 0x10 } })
    {
        auto block = blockOf (532, 0);
        block.set (526, (juce::uint8) c.present);
        block.set (527, (juce::uint8) c.mode);
        block.set (525, (juce::uint8) c.noteLane);
        const auto sequence = SequenceSettings::readSettingsBlock (block);
        EXPECT_EQ (sequence.mode, c.expectedMode) << c.present << " " << c.mode;
        EXPECT_EQ (sequence.laneWord, c.expectedWord);
    }

    // Only the low five bits are kept, one for each animation lane and one for the note lane: 0x30
    // loses its 0x20 and leaves 0x10.
    EXPECT_EQ (SequenceSettings::LaneWord::fromController (0x7F), 0x1F);
    EXPECT_EQ (SequenceSettings::LaneWord::fromController (0x30), 0x10);
}

TEST (SettingsBlock, AShortBlockReadsAsZerosPastItsEnd)
{
    // 200 bytes cover lane 0 whole, its off flag included, and lane 1 up to value 67, at 131 + 1 +
    // 67 = 199. Lane 1's flag would be byte 261, so it reads as 0 and the lane counts as on.
    auto block = blockOf (200, 9);
    const auto sequence = SequenceSettings::readSettingsBlock (block);
    EXPECT_EQ (sequence.lanes[0].parameterId, 9);
    EXPECT_TRUE (sequence.lanes[0].off);
    EXPECT_EQ (sequence.lanes[1].parameterId, 9);
    EXPECT_EQ (sequence.lanes[1].values[67], 9) << "byte 199";
    EXPECT_EQ (sequence.lanes[1].values[68], 0);
    EXPECT_FALSE (sequence.lanes[1].off);
    EXPECT_EQ (sequence.lanes[2].parameterId, 0);
    EXPECT_EQ (sequence.length, 0);
    EXPECT_EQ (sequence.laneWord, 0x01);

    const auto empty = SequenceSettings::readSettingsBlock ({});
    EXPECT_EQ (empty.laneWord, 0);
    EXPECT_EQ (empty.mode, 0);
}

// Parameter changes go out as four control changes: 99 and 98 choose the parameter, then 38 brings
// the low data byte and 6 the high one last. The order is part of the layout, so whole lists are
// compared.
TEST (SequenceMessages, OutgoingByteLayouts)
{
    namespace M = SequenceMessages;
    using MessageBytes = std::vector<std::vector<int>>;

    // Turns a list of messages into lists of bytes; the lambda after it does so for a single
    // message, so that all rows share one type.
    const auto all = [] (const auto& messages)
    {
        MessageBytes bytes;
        for (const auto& message : messages)
            bytes.push_back (bytesOf (message));
        return bytes;
    };
    const auto one = [] (const juce::MidiMessage& message) { return MessageBytes { bytesOf (message) }; };

    struct Row
    {
        const char* what;
        MessageBytes actual, expected;
    };

    // Values above 127 are split over the two data bytes: parameter 254 is 1 * 128 + 126, sent as
    // 0x7E in 38 and 1 in 6. The lane is added to 4 in controller 98, so lane 3 gives 7. For a
    // step value the two data bytes hold the value and the step instead, and for a setting the
    // value and the setting's number.
    const Row rows[] = {
        { "step edit, Zelka 8",
          one (M::stepEdit (24, { 3, 2, 64, 90 })),
          { { 0xF0, 0x00, 0x51, 0x56, 0x18, 0x40, 3, 2, 64, 90, 0xF7 } } },
        { "note off, Dravik 8",
          one (M::stepEdit (25, { 63, 7, 127, 0 })),
          { { 0xF0, 0x00, 0x51, 0x56, 0x19, 0x40, 63, 7, 127, 0, 0xF7 } } },
        { "step edit, Dravik 5S",
          one (M::stepEdit (26, { 0, 4, 0, 1 })),
          { { 0xF0, 0x00, 0x51, 0x56, 0x1A, 0x40, 0, 4, 0, 1, 0xF7 } } },
        { "step edit, Zelka 5S",
          one (M::stepEdit (27, { 1, 0, 1, 127 })),
          { { 0xF0, 0x00, 0x51, 0x56, 0x1B, 0x40, 1, 0, 1, 127, 0xF7 } } },
        { "step value",
          all (M::stepValue (2, 10, 99)),
          { { 0xB0, 99, 0x21 }, { 0xB0, 98, 2 }, { 0xB0, 38, 99 }, { 0xB0, 6, 10 } } },
        { "lane parameter 254",
          all (M::laneParameter (0, 254)),
          { { 0xB0, 99, 0x21 }, { 0xB0, 98, 4 }, { 0xB0, 38, 0x7E }, { 0xB0, 6, 1 } } },
        { "lane parameter FX2-C",
          all (M::laneParameter (3, 138)),
          { { 0xB0, 99, 0x21 }, { 0xB0, 98, 7 }, { 0xB0, 38, 10 }, { 0xB0, 6, 1 } } },
        { "playback mode",
          all (M::setting (M::Setting::playbackMode, 3)),
          { { 0xB0, 99, 0x23 }, { 0xB0, 98, 1 }, { 0xB0, 38, 3 }, { 0xB0, 6, 0 } } },
        { "overdub mode",
          all (M::setting (M::Setting::overdubMode, 1)),
          { { 0xB0, 99, 0x23 }, { 0xB0, 98, 1 }, { 0xB0, 38, 1 }, { 0xB0, 6, 1 } } },
        { "number of steps",
          all (M::setting (M::Setting::steps, 64)),
          { { 0xB0, 99, 0x23 }, { 0xB0, 98, 1 }, { 0xB0, 38, 64 }, { 0xB0, 6, 2 } } },
        { "mode",
          all (M::setting (M::Setting::mode, 1)),
          { { 0xB0, 99, 0x23 }, { 0xB0, 98, 1 }, { 0xB0, 38, 1 }, { 0xB0, 6, 3 } } },
        { "NRPN bytes cut to seven bits",
          all (M::nrpn (0xA1, 0x80, 0xFF, 0x85)),
          { { 0xB0, 99, 0x21 }, { 0xB0, 98, 0 }, { 0xB0, 38, 5 }, { 0xB0, 6, 0x7F } } },
        { "length", one (M::controlChange (M::Controller::length, 96)), { { 0xB0, 67, 96 } } },
        { "lane word", one (M::controlChange (M::Controller::laneWord, 0x1F)), { { 0xB0, 68, 0x1F } } },
        { "clear note lane", one (M::controlChange (M::Controller::clearLane, 0x10)), { { 0xB0, 69, 0x10 } } },
        { "hold", one (M::controlChange (M::Controller::hold, 127)), { { 0xB0, 70, 127 } } },
        { "loop", one (M::controlChange (M::Controller::loop, 0)), { { 0xB0, 71, 0 } } },
        { "quantise", one (M::controlChange (M::Controller::quantise, 12)), { { 0xB0, 79, 12 } } },
        { "bulk start", one (M::bulkBracket (true)), { { 0xB0, 127, 6 } } },
        { "bulk end", one (M::bulkBracket (false)), { { 0xB0, 127, 7 } } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.actual, row.expected) << row.what;
}
