/*
 * Builds the handshake messages of every model into one table and turns a table row into reply
 * rules for a simulated instrument. A test picks a row with `all` or `forModel` and passes it to
 * `teach` with the firmware state to play; `acceptCommands` separately covers traffic that needs
 * no answer. Every message, here and in the dump builders, goes through `frame`, so the byte
 * layout is decided in one place. Requests are recognised by comparing them with a frame built the
 * same way.
 */
#include "SimulatedModels.h"

#include "SimulatedDumps.h"
#include "core/shared/QVT_Sysex_Constants.h"

namespace SimulatedModels
{
namespace
{
// The handshake requests carry this model byte whichever model is being taught, whereas the
// replies carry the model's own.
constexpr int requestModel = 0x64;
constexpr int identityType = 0x01;
constexpr int versionType = 0x09;
constexpr int channelType = 0x0A;

// `kind` is 0x02 in the table's replies and 0x7D in the bootloader's. The frame is 8 bytes plus
// the tail, so a session and a variant byte make it 10.
juce::MidiMessage identityReply (int model, int kind, const std::vector<int>& tail)
{
    std::vector<int> bytes { identityType, kind };
    bytes.insert (bytes.end(), tail.begin(), tail.end());
    return frame (model, bytes);
}

juce::MidiMessage channel (int model, int channelByte) { return frame (model, { channelType, channelByte }); }

/** The Zelka and Dravik application: identity reply with its session and variant bytes; on the
    sync request its version, channel, MPE setting and settings dump, then the 17-byte message of
    type 0x10. */
Protocol zelkaDravik (int model, const char* portName, int session, int variantByte, int major, int minor,
                      int channelByte, int mpe)
{
    return { model,
             portName,
             identityReply (model, 0x02, { session, variantByte }),
             { version (model, major, minor), channel (model, channelByte), frame (model, { 0x25, mpe }),
               SimulatedDumps::zelkaDravikSettings (model, channelByte, 0, mpe, 0, 0),
               sizedFrame (model, 0x10, { 1, 2, 3 }, 17) },
             Bootloader::answersIdentity7D };
}

// Lengths are compared first, so the comparison never reads past the shorter message, and a
// request with extra bytes does not match.
bool hasBytes (const juce::MidiMessage& message, const juce::MidiMessage& expected)
{
    return message.getRawDataSize() == expected.getRawDataSize() &&
           std::memcmp (message.getRawData(), expected.getRawData(), (size_t) expected.getRawDataSize()) == 0;
}
} // namespace

// The finished message is six bytes longer than `bytes`, as `createSysExMessage` adds F0 and F7
// itself; neither belongs in the list. Type is then byte 5 and the first data byte is byte 6,
// which the readers in the other models rely on. The casts keep the low eight bits, so 0x80 stays
// 0x80 while 256 becomes 0.
juce::MidiMessage frame (int modelByte, const std::vector<int>& bytes)
{
    juce::Array<juce::uint8> body;
    body.addArray (QVT_Sysex::manufacturerId.data(), (int) QVT_Sysex::manufacturerId.size());
    body.add ((juce::uint8) modelByte);

    for (const auto byte : bytes)
        body.add ((juce::uint8) byte);

    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

juce::MidiMessage sizedFrame (int modelByte, int type, const std::vector<int>& data, int size)
{
    std::vector<int> bytes { type };
    bytes.insert (bytes.end(), data.begin(), data.end());
    // Resizing pads or cuts: size 17 leaves 11 entries, so a type and three data bytes gain seven
    // zeros, while data too long for `size` loses its end. The lower limit of 1 keeps the type
    // byte and stops a size below 6 from turning into a huge unsigned number.
    bytes.resize ((size_t) juce::jmax (1, size - 6), 0); // F0, identifier, model and F7 make 6
    return frame (modelByte, bytes);
}

juce::MidiMessage version (int model, int major, int minor) { return frame (model, { versionType, major, minor }); }

// The table is built on the first call and lives until the program ends, so references to it and
// to its rows stay valid. The first row is also what `forModel` falls back to.
const std::vector<Protocol>& all()
{
    // clang-format off
    static const std::vector<Protocol> protocols {
        //          model  port       session  variant  version  channel byte  MPE
        zelkaDravik (24, "ZELKA8",   21,      2,       2, 7,    4,            1),
        zelkaDravik (25, "DRAVIK8",  22,      4,       1, 12,   15,           0),
        zelkaDravik (26, "DRAVIK5",  23,      1,       3, 0,    0,            1),
        zelkaDravik (27, "ZELKA5S",  24,      1,       2, 6,    9,            0),

        // The identity reply carries no session (8 bytes); the version identifies the application.
        { 100, "Tovin Synth", identityReply (100, 0x02, {}),
          { channel (100, 7), version (100, 1, 4) }, Bootloader::silent },
        { 102, "Tovin Rhythm", identityReply (102, 0x02, { 25 }),
          { channel (102, 3), version (102, 1, 2) }, Bootloader::silent },

        // A 16-byte message of type 0x25, or a 121-byte one of type 0x10, identifies the application.
        { 104, "Tovin Synth 2.0", identityReply (104, 0x02, { 26 }),
          { version (104, 1, 5), channel (104, 2), sizedFrame (104, 0x25, { 0 }, 16) },
          Bootloader::channelReplyAfterSync },
        { 120, "Wendra Synth", identityReply (120, 0x02, { 27, 0 }),
          { version (120, 1, 9), channel (120, 11), frame (120, { 0x27, 1 }), sizedFrame (120, 0x10, { 0 }, 121) },
          Bootloader::channelReplyAfterSync },
    };
    // clang-format on
    return protocols;
}

// An unknown id stops a debug build at the assertion; in a release build the caller gets the row
// of model 24, so check the id first if it may be foreign.
const Protocol& forModel (int modelId)
{
    for (const auto& protocol : all())
        if (protocol.modelId == modelId)
            return protocol;

    jassertfalse;
    return all().front();
}

bool isIdentityRequest (const juce::MidiMessage& message)
{
    return hasBytes (message, frame (requestModel, { identityType, 0x01 }));
}

bool isSyncRequest (const juce::MidiMessage& message)
{
    return hasBytes (message, frame (requestModel, { identityType, 0x03 }));
}

// The order of the branches matters: the application case returns first, so a row's `Bootloader`
// value has no effect on it. The handlers hold copies of the replies, so `protocol` need not
// outlive the call.
void teach (SimulatedInstrument& instrument, const Protocol& protocol, Firmware firmware)
{
    const auto model = protocol.modelId;
    const auto isHandshakeRequest = [] (const juce::MidiMessage& m)
    { return isIdentityRequest (m) || isSyncRequest (m); };

    if (firmware == Firmware::application)
    {
        instrument.addReply (isIdentityRequest, [reply = protocol.identityReply] (const juce::MidiMessage&)
                             { return std::vector<juce::MidiMessage> { reply }; });
        instrument.addReply (isSyncRequest,
                             [answers = protocol.syncAnswers] (const juce::MidiMessage&) { return answers; });
        return;
    }

    // Both requests are matched and left unanswered, either because silence was asked for or
    // because this model's bootloader says nothing.
    if (firmware == Firmware::silent || protocol.bootloader == Bootloader::silent)
    {
        instrument.acceptSilently (isHandshakeRequest);
        return;
    }

    // Only the identity request gets a row in this case; none is added for the sync request.
    if (protocol.bootloader == Bootloader::answersIdentity7D)
    {
        const auto reply = identityReply (model, 0x7D, { 0, 0 });
        instrument.addReply (isIdentityRequest,
                             [reply] (const juce::MidiMessage&) { return std::vector<juce::MidiMessage> { reply }; });
        return;
    }

    // The bootloader answers the identity request as the application does, and the sync request
    // with a bare channel reply.
    instrument.addReply (isIdentityRequest, [reply = protocol.identityReply] (const juce::MidiMessage&)
                         { return std::vector<juce::MidiMessage> { reply }; });
    instrument.addReply (isSyncRequest, [reply = channel (model, 0)] (const juce::MidiMessage&)
                         { return std::vector<juce::MidiMessage> { reply }; });
}

void acceptCommands (SimulatedInstrument& instrument, int modelId)
{
    instrument.acceptSilently (
        [modelId] (const juce::MidiMessage& m)
        {
            if (!m.isSysEx())
                return true;

            // Everything that is not SysEx has been accepted by now. The length test guards the
            // reads of bytes 4 and 5, and SysEx for another model or of another type is left to
            // the other rows.
            const auto* bytes = m.getRawData();
            return m.getRawDataSize() > 5 && bytes[4] == modelId && (bytes[5] == 0x06 || bytes[5] == 0x7E);
        });
}
} // namespace SimulatedModels
