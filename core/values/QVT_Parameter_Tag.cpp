/*
 * Turns tag text into a kind with up to three numbers, and these with a node value into MIDI
 * messages. For incoming messages it works the other way, making the tag text and decoding
 * seven-bit values. Parsing and building are separate steps, so one parsed tag can serve for many
 * values. The only state kept is the shared tag texts, made on first use.
 */
#include "core/values/QVT_Parameter_Tag.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "core/shared/QVT_Text_Helpers.h"

#include <array>

namespace
{
int sevenBits (int value) { return value & QVT_Sysex::maxDataByte; }

juce::Array<juce::MidiMessage> nrpnMessages (int channel, const int (&numbers)[3], int value)
{
    const auto messages = QVT_Controller_Messages::nrpn (channel, { numbers[0], numbers[1], numbers[2], value });
    return { messages.data(), (int) messages.size() };
}

// A negative `min` marks a signed range, sent as two's complement: -1 goes out as 127. An unsigned
// value is clamped to a data byte instead of masked, so 200 in a range of 0 to 255 becomes 127,
// not 72. A range with `min` above `max` is ignored, because jlimit needs ordered limits.
int sysExDataByte (int value, int min, int max)
{
    const auto inRange = min <= max ? juce::jlimit (min, max, value) : value;
    return min < 0 ? sevenBits (inRange) : juce::jlimit (0, (int) QVT_Sysex::maxDataByte, inRange);
}

juce::MidiMessage sysExMessage (int modelId, int messageType, int dataByte)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, sevenBits (modelId));
    body.add ((juce::uint8) sevenBits (messageType));
    body.add ((juce::uint8) dataByte);
    // createSysExMessage puts F0 and F7 around the body itself.
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}
} // namespace

QVT_Parameter_Tag QVT_Parameter_Tag::parse (const juce::String& text)
{
    QVT_Parameter_Tag tag;

    // An empty text gives the null character here and so stays Kind::none.
    switch (text[0])
    {
        case 'C':
            tag.kind = Kind::controlChange;
            break;
        case 'N':
            tag.kind = Kind::nrpn;
            break;
        case 'S':
            tag.kind = Kind::sysEx;
            break;
        default:
            return tag;
    }

    auto rest = text;

    // Each pass drops the text through the next colon and reads up to the one after it: "N:34:1:0"
    // gives 34, 1 and 0, while "C:74" stops on the second pass and leaves the last two numbers 0.
    for (auto& number : tag.numbers)
    {
        const auto colon = rest.indexOfChar (':');

        if (colon < 0)
            break;

        rest = rest.substring (colon + 1);
        number = QVT_Shared::readLeadingInt (rest.upToFirstOccurrenceOf (":", false, false));
    }

    return tag;
}

namespace
{
/** "<kind>:<number>". The texts for the numbers of one byte are made once and shared: the incoming
    path asks for a control-change or SysEx tag per message, and a shared text costs no allocation. */
template <char kind>
juce::String byteTag (int number)
{
    const auto make = [] (int value) { return juce::String::charToString (kind) + ":" + juce::String (value); };

    // The static belongs to one instantiation, so 'C' and 'S' each have a table of their own.
    static const auto shared = [&make]
    {
        std::array<juce::String, 256> texts;

        for (size_t i = 0; i < texts.size(); ++i)
            texts[i] = make ((int) i);

        return texts;
    }();

    return juce::isPositiveAndBelow (number, (int) shared.size()) ? shared[(size_t) number] : make (number);
}
} // namespace

juce::String QVT_Parameter_Tag::forControlChange (int controller) { return byteTag<'C'> (controller); }

juce::String QVT_Parameter_Tag::forNrpn (int parameterMsb, int parameterLsb, int sub)
{
    return "N:" + juce::String (parameterMsb) + ":" + juce::String (parameterLsb) + ":" + juce::String (sub);
}

juce::String QVT_Parameter_Tag::forSysEx (int messageType) { return byteTag<'S'> (messageType); }

juce::Array<juce::MidiMessage> buildMessagesForTag (const QVT_Parameter_Tag& tag, int value,
                                                    const QVT_Wire_Context& context)
{
    const auto channel = juce::jlimit (1, 16, context.midiChannel);

    switch (tag.kind)
    {
        case QVT_Parameter_Tag::Kind::controlChange:
            return { QVT_Controller_Messages::controlChange (channel, tag.numbers[0], value) };
        case QVT_Parameter_Tag::Kind::nrpn:
            return nrpnMessages (channel, tag.numbers, value);
        case QVT_Parameter_Tag::Kind::sysEx:
            return { sysExMessage (context.modelId, tag.numbers[0], sysExDataByte (value, context.min, context.max)) };
        case QVT_Parameter_Tag::Kind::none:
            break;
    }

    return {};
}

int decodeWireValue (int wireValue, int min, int max)
{
    if (min >= 0)
        return wireValue;

    // Undoes the masking of sysExDataByte: 127 becomes -1 and 64 becomes -64, while 63 stays 63.
    // The clamp then turns that -64 into -24 for a node ranging from -24 to 24.
    const auto signedValue = wireValue >= 64 ? wireValue - 128 : wireValue;
    return min <= max ? juce::jlimit (min, max, signedValue) : signedValue;
}
