/*
 * Gathers the packed bytes of a sequence dump spread over several messages and decodes a part once
 * enough of them are in. addMessage checks the frame, asks interruption whether the unfinished
 * part has been broken off, appends the payload and calls complete when the layout's size is
 * reached. One part at most is unfinished at a time, and unfinishedPart names it, with -1 for
 * none. Notes have to complete before settings for a completion value, because the settings step
 * reads the flag the notes set and then clears it.
 */
#include "instruments/decoding/QVT_Sequence_Dump_Assembler.h"

#include "instruments/decoding/QVT_Received_Sysex.h"
#include "instruments/decoding/QVT_Seven_In_Eight.h"

namespace
{
constexpr int partOffset = 6;
constexpr int slotOffset = 7;
constexpr int sequenceDumpDataOffset = 8;
constexpr int minimumSize = sequenceDumpDataOffset + 1; // header, part, slot, F7: a message may carry no bytes
// Exists only in a settings block that keeps at least 528 bytes: zelkaDravik keeps 532, wendra
// 271, so wendra's completion value is 0.
constexpr int completionSettingsIndex = 527;

// Rounds up, so a tail shorter than eight bytes still gets a group; 3512 gives 439 groups, which
// unpack to 3073 bytes.
int groupsFor (int packedSize)
{
    return (packedSize + QVT_Seven_In_Eight::packedPerGroup - 1) / QVT_Seven_In_Eight::packedPerGroup;
}
} // namespace

const QVT_Sequence_Layout& QVT_Sequence_Layout::zelkaDravik()
{
    static const QVT_Sequence_Layout layout { 3512, 608, 532, true };
    return layout;
}

const QVT_Sequence_Layout& QVT_Sequence_Layout::wendra()
{
    static const QVT_Sequence_Layout layout { 1760, 312, 271, false };
    return layout;
}

// Both arguments are held by reference and must outlive the assembler; the two layouts above are
// function statics, so they do.
QVT_Sequence_Dump_Assembler::QVT_Sequence_Dump_Assembler (const QVT_Sequence_Layout& layoutToUse,
                                                          const QVT_Clock& clockToUse)
    : layout (layoutToUse)
    , clock (clockToUse)
{
}

int QVT_Sequence_Dump_Assembler::pendingBytes (int part) const
{
    return part == notesPart ? notesBlock.size() : part == settingsPart ? settingsBlock.size() : 0;
}

QVT_Sequence_Dump_Assembler::Result QVT_Sequence_Dump_Assembler::addMessage (const juce::uint8* message, int size)
{
    if (!QVT_Received_Sysex::isWellFormed (message, size, minimumSize, messageType))
    {
        // Our own header with a broken body: the bytes it carried are lost, so the part cannot
        // be completed in line any more.
        if (size > QVT_Received_Sysex::typeOffset && QVT_Shared::hasMakerId (message, size) &&
            message[QVT_Received_Sysex::typeOffset] == messageType)
            discardUnfinished ("a malformed message");

        return Result::rejected;
    }

    const int part = message[partOffset];
    const int slotOfMessage = message[slotOffset];
    // Set before the part check, so a message that is then ignored still changes slot().
    lastSlot = slotOfMessage;

    if (part != notesPart && part != settingsPart)
        return Result::ignored;

    const double now = clock.nowMs();

    // Has to run before the append, or the new bytes would land behind the remains of a broken
    // dump.
    if (const char* reason = interruption (part, slotOfMessage, now))
        discardUnfinished (reason);

    auto& block = blockOf (part);
    // The count leaves out the eight header bytes and the closing F7; a nine-byte message adds
    // nothing.
    block.addArray (message + sequenceDumpDataOffset, size - 1 - sequenceDumpDataOffset);

    const int packedSize = part == notesPart ? layout.notesPackedSize : layout.settingsPackedSize;

    if (block.size() >= packedSize)
        return complete (part);

    // An empty block means nothing has begun, so a message without payload starts no timeout.
    if (!block.isEmpty())
    {
        unfinishedPart = part;
        unfinishedSlot = slotOfMessage;
        unfinishedLastMs = now;
    }

    return Result::accumulating;
}

const char* QVT_Sequence_Dump_Assembler::interruption (int part, int slotOfMessage, double now) const
{
    if (unfinishedPart < 0)
        return nullptr;

    if (part != unfinishedPart)
        return "a message for the other part";

    if (layout.slotNamesDump && slotOfMessage != unfinishedSlot)
        return "a message for another slot";

    // The gap is measured from the part's latest message, not its first; exactly 2000 ms still
    // continues it.
    if (now - unfinishedLastMs > interruptionGapMs)
        return "a pause of more than 2000 ms";

    return nullptr;
}

void QVT_Sequence_Dump_Assembler::discardUnfinished (const char* reason)
{
    if (unfinishedPart < 0)
        return;

    auto& block = blockOf (unfinishedPart);
    juce::Logger::writeToLog ("[QVT_Sequence_Dump_Assembler] discarded " + juce::String (block.size()) +
                              " packed bytes of part " + juce::String (unfinishedPart) + " after " + reason);
    block.clear();
    unfinishedPart = -1;
}

QVT_Sequence_Dump_Assembler::Result QVT_Sequence_Dump_Assembler::complete (int part)
{
    auto& block = blockOf (part);
    const int packedSize = part == notesPart ? layout.notesPackedSize : layout.settingsPackedSize;
    // Unpacks exactly the layout's size, so surplus bytes are dropped with the block. It reads the
    // block's storage and must come before the clear.
    auto decoded = QVT_Seven_In_Eight::unpack (block.getRawDataPointer(), packedSize, groupsFor (packedSize));

    block.clearQuick(); // keeps its storage for the next dump
    unfinishedPart = -1;

    if (part == notesPart)
    {
        decodedNotes = std::move (decoded);
        notesCompleted = true;
        return Result::notesComplete;
    }

    decodedSettings = std::move (decoded);
    decodedSettings.removeRange (layout.settingsKept, decodedSettings.size());

    // Masked because an unpacked byte can use all eight bits, while a control change value has
    // seven.
    lastCompletionValue = notesCompleted && decodedSettings.size() > completionSettingsIndex
                              ? decodedSettings[completionSettingsIndex] & 0x7F
                              : 0;
    notesCompleted = false;
    return Result::settingsComplete;
}
