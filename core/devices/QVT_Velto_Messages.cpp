/*
 * Builds the SysEx frames that the handshake and the device commands send, and answers questions
 * about frames that came in. Every outgoing message passes through the array form of `makeFrame`,
 * with a payload whose first entry is the message type. Incoming bytes are looked at through a
 * reader that copies nothing, so the message has to outlive it.
 */
#include "core/devices/QVT_Velto_Messages.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"

namespace QVT_Velto_Messages
{
juce::MidiMessage makeFrame (int modelByte, const juce::Array<int>& payload)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, modelByte & QVT_Sysex::maxDataByte);

    // The model byte is masked but payload values are limited, so 200 goes out as 127 and not as
    // 72.
    for (const auto byte : payload)
        body.add ((juce::uint8) juce::jlimit (0, (int) QVT_Sysex::maxDataByte, byte));

    // JUCE puts F0 and F7 around the body itself, so neither may be in it.
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

juce::MidiMessage makeFrame (int modelByte, std::initializer_list<int> payload)
{
    return makeFrame (modelByte, juce::Array<int> (payload));
}

// Framed once: a handshake sends them again and again.
juce::MidiMessage identityRequest()
{
    static const auto request = makeFrame (requestModel, { Type::identity, Identity::request });
    return request;
}

juce::MidiMessage syncRequest()
{
    static const auto request = makeFrame (requestModel, { Type::identity, Identity::sync });
    return request;
}

juce::MidiMessage factoryReset (int modelId) { return makeFrame (modelId, { Type::factoryReset }); }

juce::MidiMessage ledAnimation (int modelId, const juce::Array<int>& codes)
{
    juce::Array<int> payload { Type::ledAnimation };
    payload.addArray (codes);
    return makeFrame (modelId, payload);
}
} // namespace QVT_Velto_Messages

// Null data or a negative size gives an empty view, in which no index holds a data byte.
QVT_Sysex_Reader::QVT_Sysex_Reader (const juce::uint8* data, int size)
    : bytes (data)
    , numBytes (data != nullptr ? juce::jmax (0, size) : 0)
{
}

QVT_Sysex_Reader::QVT_Sysex_Reader (const juce::MidiMessage& message)
    : QVT_Sysex_Reader (message.getRawData(), message.getRawDataSize())
{
}

bool QVT_Sysex_Reader::isIdentityReply() const
{
    // A frame too short for byte 6 gives -1, which matches neither kind.
    const auto kind = dataByte (6);
    return type() == QVT_Velto_Messages::Type::identity && (kind == QVT_Velto_Messages::Identity::fromApplication ||
                                                            kind == QVT_Velto_Messages::Identity::fromBootloader);
}

bool QVT_Sysex_Reader::isApplicationIdentityReply() const
{
    return type() == QVT_Velto_Messages::Type::identity &&
           dataByte (6) == QVT_Velto_Messages::Identity::fromApplication;
}

bool QVT_Sysex_Reader::isWholeFrame() const
{
    if (numBytes < 2 || bytes[0] != QVT_Sysex::start || bytes[numBytes - 1] != QVT_Sysex::end)
        return false;

    // The search yields the length it was given when it finds no status byte.
    return QVT_Shared::findStatusByte (bytes + 1, numBytes - 2) == numBytes - 2;
}

bool QVT_Sysex_Reader::hasMakerId() const { return QVT_Shared::hasMakerId (bytes, numBytes); }
