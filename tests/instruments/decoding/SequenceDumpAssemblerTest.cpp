/*
 * Feeds sequence dumps to the assembler in pieces and checks when a part completes, when it is
 * dropped and what it decodes to. A Fixture holds random blocks in plain and packed form; send
 * cuts a piece from the packed form, wraps it in a message and passes it on, and expectDecoded
 * compares the result with the plain form. Notes come first and settings second in a full dump.
 * Pauses are simulated with a manual clock, so no test has to wait.
 */
#include "instruments/decoding/QVT_Sequence_Dump_Assembler.h"
#include "instruments/decoding/QVT_Seven_In_Eight.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;
using Result = QVT_Sequence_Dump_Assembler::Result;

constexpr int notesPart = QVT_Sequence_Dump_Assembler::notesPart;
constexpr int settings = QVT_Sequence_Dump_Assembler::settingsPart;

// Eight bytes come before the packed data, with the part at index 6 and the slot at index 7, so
// packed byte n lands at index 8 + n.
Bytes sequenceMessage (int part, int slot, const juce::uint8* packed, size_t count)
{
    Bytes bytes { 0xF0, 0x00, 0x51, 0x56, 0x18, 0x10, (juce::uint8) part, (juce::uint8) slot };
    bytes.insert (bytes.end(), packed, packed + count);
    bytes.push_back (0xF7);
    return bytes;
}

/** A decoded block of `size` bytes made from `seed`, and its packed form. */
struct Block
{
    Block (int size, unsigned seed)
    {
        std::mt19937 random (seed);
        for (int i = 0; i < size; ++i)
            data.push_back ((juce::uint8) random());
        const auto p = QVT_Seven_In_Eight::pack (data.data(), size);
        packed.assign (p.begin(), p.end());
    }

    Bytes data, packed;
};

struct Family
{
    const char* name;
    const QVT_Sequence_Layout& layout;
    int notesSize, settingsSize;
};

// The tests pick families by index, so the order matters. Packed, the blocks take 3512 and 608
// bytes for the first family and 1760 and 312 for the second: 271 bytes need 39 groups of seven,
// and 39 * 8 = 312.
const Family families[] {
    { "Zelka and Dravik", QVT_Sequence_Layout::zelkaDravik(), 3073, 532 },
    { "Wendra", QVT_Sequence_Layout::wendra(), 1540, 271 },
};

// One assembler with its own clock, and a notes and a settings block to feed it. Members are built
// in declaration order, so clock has to stay above assembler, which receives it in its
// constructor.
struct Fixture
{
    explicit Fixture (const Family& f)
        : family (f)
        , assembler (f.layout, clock)
        , noteBlock (f.notesSize, 1)
        , settingsBlock (f.settingsSize, 2)
    {
    }

    const Bytes& packedOf (int part) const { return part == notesPart ? noteBlock.packed : settingsBlock.packed; }

    Result send (int part, int slot, size_t from, size_t count)
    {
        const auto& packed = packedOf (part);
        const auto m = sequenceMessage (part, slot, packed.data() + from, count);
        return assembler.addMessage (m.data(), (int) m.size());
    }

    /** Sends a whole part in chunks; returns the last result. */
    Result sendPart (int part, int slot, size_t chunk)
    {
        const auto& packed = packedOf (part);
        Result result = Result::rejected;
        for (size_t from = 0; from < packed.size(); from += chunk)
            result = send (part, slot, from, std::min (chunk, packed.size() - from));
        return result;
    }

    // Compares with the data from before packing, so padding must not show: the Wendra's 312
    // packed settings bytes unpack to 273, of which 271 are expected.
    void expectDecoded() const
    {
        EXPECT_EQ (Bytes (assembler.notes().begin(), assembler.notes().end()), noteBlock.data) << family.name;
        EXPECT_EQ (Bytes (assembler.settings().begin(), assembler.settings().end()), settingsBlock.data) << family.name;
    }

    const Family& family;
    ManualClock clock;
    QVT_Sequence_Dump_Assembler assembler;
    Block noteBlock, settingsBlock;
};
} // namespace

TEST (SequenceDumpAssembler, WholeDumpDecodesTheSameInAnyChunking)
{
    // Chunk sizes range from a whole part in one message down to single bytes. Sizes that are not
    // multiples of eight, such as 100, split packed groups, so the bytes of one group arrive in
    // different messages.
    for (const auto& family : families)
        for (const size_t chunk :
             { (size_t) 100000, (size_t) 1756, (size_t) 880, (size_t) 100, (size_t) 8, (size_t) 1 })
        {
            Fixture f (family);
            EXPECT_EQ (f.sendPart (notesPart, 3, chunk), Result::notesComplete) << family.name << " chunk " << chunk;
            EXPECT_TRUE (f.assembler.hasCompleteNotes());
            EXPECT_EQ (f.sendPart (settings, 3, chunk), Result::settingsComplete) << family.name << " chunk " << chunk;
            f.expectDecoded();
            // Completing the settings clears this flag, while notes() still returns the decoded
            // block, as the check above shows.
            EXPECT_FALSE (f.assembler.hasCompleteNotes());
            EXPECT_EQ (f.assembler.pendingBytes (notesPart), 0);
            EXPECT_EQ (f.assembler.pendingBytes (settings), 0);
            EXPECT_EQ (f.assembler.slot(), 3);
        }
}

TEST (SequenceDumpAssembler, NotesInTwoMessagesCompleteAfterTheSecond)
{
    Fixture f (families[0]);
    EXPECT_EQ (f.send (notesPart, 0, 0, 1756), Result::accumulating);
    EXPECT_EQ (f.assembler.pendingBytes (notesPart), 1756);
    // Nothing is exposed while the part is incomplete. 1756 is half of 3512 and not a whole number
    // of eight-byte groups.
    EXPECT_TRUE (f.assembler.notes().isEmpty());
    EXPECT_EQ (f.send (notesPart, 0, 1756, 1756), Result::notesComplete);
    EXPECT_EQ (f.assembler.notes().size(), 3073);
}

TEST (SequenceDumpAssembler, CompletionValueNeedsTheNoteBlock)
{
    Fixture f (families[0]);
    f.settingsBlock = Block (532, 9);
    f.settingsBlock.data[527] = 0xD5;
    // The packed form has to be rebuilt, as it was made before byte 527 changed.
    const auto packed = QVT_Seven_In_Eight::pack (f.settingsBlock.data.data(), 532);
    f.settingsBlock.packed.assign (packed.begin(), packed.end());

    // Settings alone: the notice carries 0.
    EXPECT_EQ (f.sendPart (settings, 1, 608), Result::settingsComplete);
    EXPECT_EQ (f.assembler.completionValue(), 0);

    // Notes, then settings: byte 527 of the settings block, seven bits of it.
    f.sendPart (notesPart, 1, 500);
    EXPECT_EQ (f.sendPart (settings, 1, 608), Result::settingsComplete);
    EXPECT_EQ (f.assembler.completionValue(), 0x55);

    // The Wendra's settings block is too short to carry it.
    Fixture w (families[1]);
    w.sendPart (notesPart, 0, 500);
    w.sendPart (settings, 0, 500);
    EXPECT_EQ (w.assembler.completionValue(), 0);
}

TEST (SequenceDumpAssembler, InterruptedPartIsDiscardedAndTheNextDumpDecodes)
{
    enum class Trigger
    {
        otherPart,
        otherSlot,
        longPause,
        malformedMessage
    };

    const struct
    {
        Trigger trigger;
        int family;
    } cases[] {
        { Trigger::otherPart, 0 },        { Trigger::otherPart, 1 }, { Trigger::otherSlot, 0 },
        { Trigger::longPause, 0 },        { Trigger::longPause, 1 }, { Trigger::malformedMessage, 0 },
        { Trigger::malformedMessage, 1 },
    };

    for (const auto& c : cases)
    {
        LogCapture log;
        Fixture f (families[c.family]);
        // For otherPart the settings are cut off, since the note part sent later then counts as
        // the other part; the remaining triggers cut off the notes.
        const int interruptedPart = c.trigger == Trigger::otherPart ? settings : notesPart;

        // Half of a part, then the event that shows the rest is lost.
        f.send (interruptedPart, 2, 0, 300);
        // 300 stays below the smallest packed part, the Wendra's 312 settings bytes, so the part
        // is still open in each case.
        ASSERT_EQ (f.assembler.pendingBytes (interruptedPart), 300);

        int slot = 2;
        switch (c.trigger)
        {
            case Trigger::otherPart:
                break; // the note part below starts it
            case Trigger::otherSlot:
                slot = 5;
                break;
            case Trigger::longPause:
                // Just past 2000, the longest pause that still continues a part.
                f.clock.advance (2001.0);
                break;
            case Trigger::malformedMessage:
            {
                auto broken = sequenceMessage (notesPart, 2, f.noteBlock.packed.data(), 20);
                // Index 12 is the fifth packed byte; 0x90 has its top bit set, which packed data
                // cannot have. The header is valid, so the message counts against the open part.
                broken[12] = 0x90;
                EXPECT_EQ (f.assembler.addMessage (broken.data(), (int) broken.size()), Result::rejected);
                break;
            }
        }

        EXPECT_EQ (f.sendPart (notesPart, slot, 700), Result::notesComplete) << (int) c.trigger;
        EXPECT_EQ (f.sendPart (settings, slot, 700), Result::settingsComplete) << (int) c.trigger;
        f.expectDecoded();
        const auto lines = log.getLines();
        // Exactly one line: the loss is logged once, and neither the rejected message nor the
        // complete dump adds another.
        EXPECT_EQ (lines.size(), 1) << (int) c.trigger;
        EXPECT_TRUE (lines[0].startsWith ("[QVT_Sequence_Dump_Assembler] discarded 300 packed bytes")) << lines[0];
    }
}

TEST (SequenceDumpAssembler, ContinuationsThatAreNotInterruptions)
{
    for (const auto& family : families)
    {
        Fixture f (family);
        f.send (notesPart, 4, 0, 400);
        f.clock.advance (2000.0); // exactly the limit still continues

        // The Wendra's byte 7 names no slot, so a different value there continues the block.
        const int nextSlot = &family.layout == &QVT_Sequence_Layout::wendra() ? 9 : 4;
        f.send (notesPart, nextSlot, 400, 0); // a message without bytes changes nothing
        EXPECT_EQ (f.send (notesPart, nextSlot, 400, f.noteBlock.packed.size() - 400), Result::notesComplete)
            << family.name;

        const auto other = sequenceMessage (2, 4, f.noteBlock.packed.data(), 10);
        // Part 2 is ignored rather than rejected, and the finished notes survive it.
        EXPECT_EQ (f.assembler.addMessage (other.data(), (int) other.size()), Result::ignored);

        EXPECT_EQ (f.sendPart (settings, 4, 100000), Result::settingsComplete);
        f.expectDecoded();
    }
}

TEST (SequenceDumpAssembler, ForeignAndShortMessagesAreRejectedWithoutReading)
{
    Fixture f (families[0]);
    f.send (notesPart, 1, 0, 64);

    // None of these is recognisable as a sequence dump, so the 64 pending bytes must survive them.
    const Bytes foreign[] {
        {},
        { 0xF0 },
        { 0xF0, 0x00, 0x51, 0x57, 0x18, 0x10, 0x00, 0x01, 0x22, 0xF7 }, // another maker
        { 0xF0, 0x00, 0x51, 0x56, 0x18, 0x02, 0x00, 0x01, 0x22, 0xF7 }, // another type
    };

    for (const auto& bytes : foreign)
        EXPECT_EQ (f.assembler.addMessage (bytes.data(), (int) bytes.size()), Result::rejected);

    EXPECT_EQ (f.assembler.addMessage (nullptr, 0), Result::rejected);
    EXPECT_EQ (f.assembler.pendingBytes (notesPart), 64);

    // Our own dump message without its slot byte: the part can no longer complete in line.
    LogCapture log;
    const Bytes noSlot { 0xF0, 0x00, 0x51, 0x56, 0x18, 0x10, 0x00, 0xF7 };
    EXPECT_EQ (f.assembler.addMessage (noSlot.data(), (int) noSlot.size()), Result::rejected);
    EXPECT_EQ (f.assembler.pendingBytes (notesPart), 0);
}

TEST (SequenceDumpAssembler, StormOfRandomTruncatedAndInterruptedDumps)
{
    LogCapture log;
    std::mt19937 random (2024);

    for (const auto& family : families)
    {
        Fixture f (family);

        for (int round = 0; round < 4000; ++round)
        {
            // About one message in eight carries part 2 or 3: a quarter of the rounds draw from 0
            // to 3, and half of those draws exceed 1.
            const int part = (int) (random() % 4 == 0 ? random() % 4 : random() % 2);
            const auto& packed = f.packedOf (part % 2);
            const size_t from = random() % packed.size();
            const size_t count = std::min ((size_t) (random() % 900), packed.size() - from);
            auto bytes = sequenceMessage (part, (int) (random() % 3), packed.data() + from, count);

            switch (random() % 8)
            {
                case 0:
                    bytes.resize (random() % bytes.size());
                    break; // truncated anywhere
                case 1:
                    bytes[random() % bytes.size()] = (juce::uint8) random();
                    break;
                case 2:
                    f.clock.advance (random() % 4000);
                    break;
                default:
                    break;
            }

            f.assembler.addMessage (bytes.data(), (int) bytes.size());

            // Random fragments can fill a part with the wrong bytes, so only the limits are
            // checked here, not the content. A full part is decoded and its buffer emptied in the
            // same call, so pending stays strictly below the packed size, and a decoded block is
            // either absent or whole.
            ASSERT_LT (f.assembler.pendingBytes (notesPart), family.layout.notesPackedSize);
            ASSERT_LT (f.assembler.pendingBytes (settings), family.layout.settingsPackedSize);
            ASSERT_TRUE (f.assembler.notes().isEmpty() || f.assembler.notes().size() == family.notesSize);
            ASSERT_TRUE (f.assembler.settings().isEmpty() || f.assembler.settings().size() == family.settingsSize);
        }

        // Whatever the storm left behind, a dump after a pause decodes exactly.
        f.clock.advance (2500.0);
        EXPECT_EQ (f.sendPart (notesPart, 1, 1000), Result::notesComplete) << family.name;
        EXPECT_EQ (f.sendPart (settings, 1, 1000), Result::settingsComplete) << family.name;
        f.expectDecoded();
    }
}
