// Feeds the dump decoders directly, without a device: the Zelka and Dravik patch, effect-preset and
// mute-slot walks, and the sequence assembler of the model's layout. The first byte picks the model;
// the rest is a MIDI stream, whose pauses (see `Fuzz::pauseAfter`) can break off a sequence dump.

#include "FuzzHarness.h"
#include "ManualClock.h"
#include "instruments/decoding/QVT_Patch_Dump_Walk.h"
#include "instruments/decoding/QVT_Sequence_Dump_Assembler.h"

namespace
{
void requireControlChanges (const std::vector<QVT_Editor_Relay>& relays)
{
    for (const auto& relay : relays)
        Fuzz::require (relay.message.isController() && Fuzz::isWellFormed (relay.message),
                       "a dump walk relays whole control changes");
}

// Every message goes to all three walks. A walk that does not recognise the bytes returns an empty
// optional, so the checks apply only to dumps it accepted.
void walkZelkaDravikDumps (const QVT_Zelka_Dravik_Model& model, const juce::uint8* bytes, int size)
{
    if (const auto patch = QVT_Patch_Dump_Walk::walkPatchDump (model, bytes, size, 1))
    {
        Fuzz::require (patch->image.size() == (int) model.patchDumpControllers.size(),
                       "a patch walk yields one value per position");
        requireControlChanges (patch->relays);
    }

    if (const auto relays = QVT_Patch_Dump_Walk::walkFxDump (model, bytes, size, 1))
        requireControlChanges (*relays);

    if (const auto relays = QVT_Patch_Dump_Walk::muteSlotRelays (bytes, size, 1))
        requireControlChanges (*relays);
}

// Eight packed bytes carry seven data bytes, and a started group counts as a whole one: 8 gives 7,
// 9 gives 14. The division must come before the multiplication for that rounding to work.
int unpackedSize (int packedSize) { return (packedSize + 7) / 8 * 7; }

void addToSequence (QVT_Sequence_Dump_Assembler& sequence, const QVT_Sequence_Layout& layout, const juce::uint8* bytes,
                    int size)
{
    using Result = QVT_Sequence_Dump_Assembler::Result;
    const auto result = sequence.addMessage (bytes, size);

    if (result == Result::notesComplete)
        Fuzz::require (sequence.notes().size() == unpackedSize (layout.notesPackedSize),
                       "a complete note block has the layout's size");

    if (result == Result::settingsComplete)
        Fuzz::require (sequence.settings().size() == layout.settingsKept && sequence.completionValue() >= 0 &&
                           sequence.completionValue() <= 0x7F,
                       "a complete settings block has the layout's size and a 7-bit completion value");

    // Checked after every message, whatever its result: a part that has reached its full size must
    // have been completed, not left pending.
    Fuzz::require (sequence.pendingBytes (QVT_Sequence_Dump_Assembler::notesPart) < layout.notesPackedSize &&
                       sequence.pendingBytes (QVT_Sequence_Dump_Assembler::settingsPart) < layout.settingsPackedSize,
                   "an unfinished part holds less than a whole part");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // The process and the clock live on across inputs, so time keeps running from one input to the
    // next, while the assembler below is built anew for each.
    static Fuzz::Process process;
    static ManualClock clock;

    if (size < 1)
        return 0;

    // The first byte is read here, which is why an empty input returns early.
    const auto modelId = Fuzz::choose (data[0], 1).modelId;
    // Stays null for a model without Zelka or Dravik tables. Such a model skips the walks but
    // still feeds the assembler, with the Wendra layout for model 120 and the shared layout
    // otherwise.
    const auto* tables = QVT_Zelka_Dravik_Models::find (modelId);
    const auto& layout = modelId == 120 ? QVT_Sequence_Layout::wendra() : QVT_Sequence_Layout::zelkaDravik();
    QVT_Sequence_Dump_Assembler sequence (layout, clock);

    const auto decode = [&] (const juce::MidiMessage& message)
    {
        const auto* bytes = message.getRawData();
        const auto messageSize = message.getRawDataSize();

        if (tables != nullptr)
            walkZelkaDravikDumps (*tables, bytes, messageSize);

        addToSequence (sequence, layout, bytes, messageSize);
        // The clock moves only after the message has been added, so the pause lies between this
        // message and the next, where it can break off an unfinished dump.
        clock.advance (Fuzz::pauseAfter (message));
    };

    Fuzz::forEachMessage (data + 1, size - 1, decode);
    return 0;
}
