// Feeds the sample page's reply reader the rhythm machine's messages as a port delivers them. A
// reply it reads must come from a rhythm machine SysEx frame and carry only what its kind allows:
// a seven-bit error code, optimise progress within 14 bits, and a slot the page can index.

#include "FuzzHarness.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "library/device/RhythmSampleMessages.h"

namespace
{
using Kind = RhythmSample::Reply::Kind;

bool isSlotOrNone (int slot) { return slot == -1 || (slot >= 0 && slot < RhythmSample::slotCount); }

void requireWithinItsKind (const RhythmSample::Reply& reply)
{
    Fuzz::require (reply.code >= 0 && reply.code <= 0x7F && (reply.kind == Kind::error || reply.code == 0),
                   "only an error reply has a code, and it has seven bits");
    Fuzz::require (reply.blocks >= 0 && reply.blocks <= 16383 &&
                       (reply.kind == Kind::optimiseProgress || reply.blocks == 0),
                   "only optimise progress counts blocks, within 14 bits");

    if (reply.kind == Kind::deleted)
        Fuzz::require (isSlotOrNone (reply.slot) || reply.slot == RhythmSample::allSlots,
                       "a delete reply names a slot, all slots, or none");
    else if (reply.kind == Kind::optimiseProgress)
        Fuzz::require (isSlotOrNone (reply.slot), "optimise progress names a slot or none");
    else
        Fuzz::require (reply.slot == -1, "other replies name no slot");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;

    Fuzz::forEachMessage (data, size,
                          [] (const juce::MidiMessage& message)
                          {
                              const auto reply = RhythmSample::parseReply (message);

                              if (!reply.has_value())
                                  return;

                              Fuzz::require (message.isSysEx() && QVT_Shared::checkSysExHeader (
                                                                      message.getRawData(), message.getRawDataSize(),
                                                                      RhythmSample::modelId) == QVT_Result::ok,
                                             "a reply comes from a rhythm machine SysEx frame");
                              requireWithinItsKind (*reply);
                          });
    return 0;
}
