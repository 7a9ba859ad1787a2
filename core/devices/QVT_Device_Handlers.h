#pragma once

#include "core/values/QVTV2_Value_IO.h"

#include <utility>
#include <vector>

/** The SysEx handlers by which the instrument devices keep their trees in step with what the
    instruments report. Each handler looks at the message type first and ignores every other type;
    a message of its type that is too short for the bytes it reads is ignored as well (not
    consumed). The handlers hold the trees they write, not the device. */
namespace QVT_Device_Handlers
{
using Handler = QVTV2_Value_IO::ComplexMessageHandler;

/** Type 0x0A: `MidiChannel` := byte 6 + `offset`, as an integer. Consumes the message. */
Handler midiChannel (juce::ValueTree discovery, int offset);

/** `messageType`: `MPE` := "True" when byte 6 is not 0, else "False". Passes the message on. */
Handler mpeSetting (juce::ValueTree discovery, int messageType);

/** Type 0x2E: `MidiChannel` := byte 6 + 1, then `MPE` from byte 24. Consumes the message. */
Handler settingsDump (juce::ValueTree discovery);

/** How the variant byte (byte 8) of an identity reply names the model variant. */
struct VariantLetters
{
    std::vector<std::pair<int, const char*>> letters;

    /** Written for any other variant byte; null leaves `Suffix` as it is. */
    const char* otherwise;
};

/** Identity reply (type 0x01, byte 6 0x02 or 0x7D): the root's `Suffix` from byte 8. Passes the
    message on. */
Handler variant (juce::ValueTree deviceTree, VariantLetters letters);
} // namespace QVT_Device_Handlers
