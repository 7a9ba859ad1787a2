#pragma once

#include "core/time/QVT_Clock.h"

#include <juce_core/juce_core.h>

/** Sizes of one model family's packed sequence dump. */
struct QVT_Sequence_Layout
{
    int notesPackedSize;    // packed bytes of the note block
    int settingsPackedSize; // packed bytes of the settings block
    int settingsKept;       // decoded settings bytes kept (the rest of the last group is padding)
    bool slotNamesDump;     // byte 7 names the sequence slot, so a new slot starts a new dump

    static const QVT_Sequence_Layout& zelkaDravik(); // 3512 -> 3073 notes, 608 -> 532 settings
    static const QVT_Sequence_Layout& wendra();      // 1760 -> 1540 notes, 312 -> 271 settings
};

/** Collects the type-0x10 messages of a sequence dump (F0, id, model, 0x10, part, slot, packed
    bytes, F7) and unpacks each part once its packed bytes are all in.

    The messages carry no offset, so a lost message would shift every later byte. An unfinished
    part is therefore discarded, and counting starts anew, when a message arrives for the other
    part, for another slot (where byte 7 names one), or more than `interruptionGapMs` after the
    part's last message; a malformed dump message discards it too. A complete dump decodes as
    if it had arrived in a single message. */
class QVT_Sequence_Dump_Assembler
{
public:
    enum class Result
    {
        rejected,        // not a well-formed sequence dump message; nothing kept from it
        ignored,         // a part value other than notes or settings
        accumulating,    // bytes kept, the part is not complete yet
        notesComplete,   // `notes()` holds the new note block
        settingsComplete // `settings()` holds the new settings block; the dump is complete
    };

    static constexpr int messageType = 0x10;
    static constexpr int notesPart = 0;
    static constexpr int settingsPart = 1;
    static constexpr double interruptionGapMs = 2000.0;

    QVT_Sequence_Dump_Assembler (const QVT_Sequence_Layout& layout, const QVT_Clock& clock);

    /** Takes one complete received message (F0 first). */
    Result addMessage (const juce::uint8* message, int size);

    const juce::Array<juce::uint8>& notes() const { return decodedNotes; }
    const juce::Array<juce::uint8>& settings() const { return decodedSettings; }

    /** The note block of the dump being received is complete; cleared when its settings complete. */
    bool hasCompleteNotes() const { return notesCompleted; }

    /** Byte 7 of the last well-formed message: the slot of the sequence being received. */
    int slot() const { return lastSlot; }

    /** Packed bytes of the part counted so far (0 once the part completes or is discarded). */
    int pendingBytes (int part) const;

    /** What the dump-complete notice carries as CC 6: byte 527 of the settings block when the note
        block was complete too and the block is long enough, else 0. Valid after settingsComplete. */
    int completionValue() const { return lastCompletionValue; }

private:
    using Block = juce::Array<juce::uint8>; // the packed bytes of one part, as they came

    Block& blockOf (int part) { return part == notesPart ? notesBlock : settingsBlock; }
    void discardUnfinished (const char* reason);
    /** Why this message ends the unfinished part, or nullptr when it continues it. */
    const char* interruption (int part, int slotOfMessage, double now) const;
    Result complete (int part);

    const QVT_Sequence_Layout& layout;
    const QVT_Clock& clock;

    Block notesBlock, settingsBlock;
    juce::Array<juce::uint8> decodedNotes, decodedSettings;
    bool notesCompleted = false;
    int lastSlot = 0;
    int lastCompletionValue = 0;

    int unfinishedPart = -1;
    int unfinishedSlot = 0;
    double unfinishedLastMs = 0.0;
};
