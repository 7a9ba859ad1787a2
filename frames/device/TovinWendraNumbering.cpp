/*
 * Builds and reads the messages that select, list and rename numbered slots, taking whatever
 * differs between patches and sequences from a Kind record. The SysEx builders share one path:
 * bodyOf starts the body with header and type, the caller appends its data bytes, and frameOf
 * closes it. Apart from the three constant kinds nothing is stored, so the current slot and bank
 * belong to the caller.
 */
#include "frames/device/TovinWendraNumbering.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "instruments/state/StateSysEx.h"
#include "pages/device/TovinWendraSoundCodes.h"

namespace TovinWendraNumbering
{
namespace
{
constexpr int wendraModel = 0x78, tovinSynth2Model = 0x68;
constexpr int nameWriteCommand = 0x41;
constexpr int maxNameLength = 16;
constexpr int nameReplyNumberByte = 6, nameReplyTextByte = 8;

// JUCE adds F0 and F7 around the body, so the body must hold neither.
juce::MidiMessage frameOf (juce::Array<juce::uint8> body)
{
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

juce::Array<juce::uint8> bodyOf (int modelByte, int type)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, modelByte);
    body.add ((juce::uint8) type);
    return body;
}
} // namespace

// clang-format off
const Kind& wendraPatches()
{
    // The values follow the field order of Kind: 128 slots in banks of 16 make 8 banks, and `true`
    // selects by program change.
    static const Kind kind { wendraModel, 128, 16, 3, 0x07, 0x08, 0x03, true, "Init Patch", "User Patch" };
    return kind;
}

const Kind& wendraSequences()
{
    static const Kind kind { wendraModel, 64, 16, 2, 0x12, 0x13, 0x11, false, "Init Seq", "User Seq" };
    return kind;
}

const Kind& tovinSynth2Patches()
{
    static const Kind kind { tovinSynth2Model, 64, 8, 3, 0x07, 0x08, 0x03, true, "Init Patch", "User Patch" };
    return kind;
}
// clang-format on

int stepped (const Kind& kind, int number, int direction)
{
    // The remainder of a negative number is negative in C++, hence the added count: 0 stepped by
    // -1 of 128 gives -1, then 127.
    return ((number + direction) % kind.count + kind.count) % kind.count;
}

juce::String numberText (const Kind& kind, int number) { return juce::String (number).paddedLeft ('0', kind.digits); }

juce::MidiMessage stepMessage (const Kind& kind, int channel, int number)
{
    const auto midiChannel = juce::jlimit (1, 16, channel);
    return kind.stepsByProgramChange
               ? juce::MidiMessage::programChange (midiChannel, number)
               : juce::MidiMessage::controllerEvent (midiChannel, TovinWendraSoundCodes::Cc::sequenceSelect, number);
}

int requestedBank (const Kind& kind, int bank)
{
    // Masking comes first, so -1 becomes 255 and then the last bank.
    const auto lastBank = kind.bankCount() - 1;
    const auto asByte = bank & 0xFF;
    return asByte > lastBank ? lastBank : asByte;
}

juce::MidiMessage nameRequest (const Kind& kind, int bank)
{
    auto body = bodyOf (kind.modelByte, kind.requestType);
    body.add ((juce::uint8) requestedBank (kind, bank));
    return frameOf (body);
}

juce::String storableName (const juce::String& text)
{
    juce::String name;
    for (auto character : text)
    {
        // The length is tested on the kept characters, so dropped ones do not use up the 16
        // places.
        if (name.length() == maxNameLength)
            break;
        // SysEx data bytes have seven bits, so a character above 127 could not be sent as one.
        if (character >= 1 && character <= 127)
            name += character;
    }
    return name;
}

juce::MidiMessage nameWrite (const Kind& kind, int number, const juce::String& name)
{
    auto body = bodyOf (kind.modelByte, kind.saveType);
    body.add ((juce::uint8) nameWriteCommand);
    body.add ((juce::uint8) (number & 0x7F));
    for (auto character : storableName (name))
        body.add ((juce::uint8) character);
    return frameOf (body);
}

juce::String renumberedName (const Kind& kind, const juce::String& name, int number)
{
    if (!name.contains (kind.initMarker) && !name.contains (kind.userMarker))
        return name;

    // With three digits, "Init Patch 000" for slot 5 keeps "Init Patch " including its space and
    // becomes "Init Patch 005".
    const auto lastSpace = name.lastIndexOfChar (' ');
    const auto kept = lastSpace < 0 ? name : name.substring (0, lastSpace + 1);
    return kept + numberText (kind, number);
}

// On false, `number` and `name` are left as they were. The type byte is not compared here, so the
// caller has to match it with the kind's nameType.
bool readNameReply (const juce::MidiMessage& reply, int& number, juce::String& name)
{
    const auto* data = reply.getRawData();
    const auto size = reply.getRawDataSize();

    // F0, identifier, model, type, number, one unused byte, F7 at the least.
    if (!reply.isSysEx() || size <= nameReplyTextByte)
        return false;

    number = data[nameReplyNumberByte];
    name = StateSysEx::Message (reply).textFrom (nameReplyTextByte); // not a character at a time
    return true;
}

// The values are narrowed to bytes without a mask, so each must already be 0 to 127 to be valid
// SysEx data.
juce::MidiMessage command (int modelByte, int type, std::initializer_list<int> data)
{
    auto body = bodyOf (modelByte, type);
    for (const auto byte : data)
        body.add ((juce::uint8) byte);
    return frameOf (body);
}
} // namespace TovinWendraNumbering
