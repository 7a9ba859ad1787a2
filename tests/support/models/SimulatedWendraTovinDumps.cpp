/*
 * Builds the messages of several instrument models and registers them as replies on a simulated
 * instrument. Raw sequence bytes are packed, cut into pieces and framed, while names and patch
 * values are computed from bank and slot, so a test can predict them without any stored state. In
 * the other direction, the log of messages the instrument received is searched for sequence
 * writes, which are checked and unpacked into one run of bytes.
 */
#include "SimulatedWendraTovinDumps.h"

#include "SimulatedDumps.h"
#include "SimulatedModels.h"

namespace SimulatedWendraTovinDumps
{
namespace
{
constexpr int sequenceType = 0x10;
constexpr int writeSequence = 0x02;
// The identifier takes three bytes, so the slot is byte 7 and the packed data starts at byte 8.
constexpr int uploadHeaderSize = 8; // F0, identifier, model, 10, 02, slot

bool isSequenceWrite (const juce::MidiMessage& m)
{
    const auto* bytes = m.getRawData();
    return m.isSysEx() && m.getRawDataSize() > 7 && bytes[4] == wendraModel && bytes[5] == sequenceType &&
           bytes[6] == writeSequence;
}
} // namespace

Bytes pack (const Bytes& data)
{
    Bytes packed;
    for (size_t group = 0; group < data.size(); group += 7)
    {
        std::uint8_t top = 0;
        for (size_t j = 0; j < 7; ++j)
        {
            // A last group of fewer than seven bytes is filled up with zeros, so the output is a
            // multiple of eight: 9 bytes pack to 16 and unpack to 14. Nothing marks the padding,
            // so a caller who compares must know the true length.
            const std::uint8_t byte = group + j < data.size() ? data[group + j] : 0;
            packed.push_back (byte & 0x7F);
            // A first byte of 0x81 is stored as 0x01 and sets 0x40 in the group's eighth byte;
            // unpack shifts that bit back to 0x80.
            top = (std::uint8_t) (top | ((byte >> 7) << (6 - j)));
        }
        packed.push_back (top);
    }
    return packed;
}

Bytes unpack (const Bytes& packed)
{
    Bytes data;
    // An incomplete group at the end is dropped without notice; receivedUpload finds one through
    // its own length check.
    for (size_t group = 0; group + 8 <= packed.size(); group += 8)
        for (size_t j = 0; j < 7; ++j)
            data.push_back ((std::uint8_t) (packed[group + j] | (((packed[group + 7] >> (6 - j)) & 1) << 7)));
    return data;
}

Bytes patternBytes (int count, int seed)
{
    Bytes bytes;
    // The i >> 3 term keeps the pattern from repeating every 256 bytes: byte 256 differs from byte
    // 0 by 32. It repeats only after 2048 bytes, more than a note block holds, so a lost or
    // swapped piece shows. With seed 1, byte 8 is 296 + 101 + 1 = 398, kept as 142.
    for (int i = 0; i < count; ++i)
        bytes.push_back ((std::uint8_t) ((i * 37 + seed * 101 + (i >> 3)) & 0xFF));
    return bytes;
}

juce::MidiMessage wendraPatchDump (int bank, int slot, const std::vector<int>& values)
{
    std::vector<int> body { 0x02, bank, slot };
    body.insert (body.end(), values.begin(), values.end());
    return SimulatedModels::frame (wendraModel, body);
}

juce::MidiMessage wendraName (int type, int bank, int slot, const std::string& text)
{
    // Bank and slot share one seven-bit byte: bank 2, slot 5 gives 37, and bank 7, slot 15 gives
    // 127, the highest that fits. A slot above 15 would read as one of the next bank.
    std::vector<int> body { type, bank * 16 + slot, 0 };
    body.insert (body.end(), text.begin(), text.end());
    return SimulatedModels::frame (wendraModel, body);
}

std::vector<juce::MidiMessage> wendraSequenceDump (const Bytes& notes, const Bytes& settings, int packedPerMessage)
{
    std::vector<juce::MidiMessage> messages;
    const Bytes blocks[] = { pack (notes), pack (settings) };

    for (int part = 0; part < 2; ++part)
    {
        const auto& packed = blocks[part];
        // The step must be above zero or the loop never advances. At 250, 1540 note bytes pack to
        // 1760 and make eight messages, the last with 10 packed bytes. As 250 is not a multiple of
        // eight, a group can straddle two messages, so a receiver has to join the pieces of a part
        // before unpacking.
        for (size_t start = 0; start < packed.size(); start += (size_t) packedPerMessage)
        {
            std::vector<int> body { sequenceType, part, 0 };
            const auto end = std::min (packed.size(), start + (size_t) packedPerMessage);
            body.insert (body.end(), packed.begin() + (long) start, packed.begin() + (long) end);
            messages.push_back (SimulatedModels::frame (wendraModel, body));
        }
    }
    return messages;
}

juce::MidiMessage tovinPatchDump (int patchNumber, const std::vector<int>& values)
{
    std::vector<int> body { 0x02, patchNumber };
    body.insert (body.end(), values.begin(), values.end());
    return SimulatedModels::frame (tovinSynthModel, body);
}

juce::MidiMessage tovinName (int patchNumber, const std::string& text)
{
    std::vector<int> body { 0x03, patchNumber };
    body.insert (body.end(), text.begin(), text.end());
    return SimulatedModels::frame (tovinSynthModel, body);
}

std::string taughtName (char kind, int bank, int slot)
{
    return std::string (1, kind) + std::to_string (bank) + "-" + (slot < 10 ? "0" : "") + std::to_string (slot);
}

void teachNameRequests (SimulatedInstrument& instrument, int modelId)
{
    struct Request
    {
        int type, banks, slotsPerBank, replyType;
        char kind;
    };
    // A Wendra has two kinds of request, for patch and for sequence names; any other model id gets
    // the single table of 8 banks with 8 slots.
    const std::vector<Request> requests =
        modelId == wendraModel ? std::vector<Request> { { 0x07, 8, 16, 0x03, 'P' }, { 0x12, 4, 16, 0x11, 'S' } }
                               : std::vector<Request> { { 0x07, 8, 8, 0x03, 'P' } };

    for (const auto& request : requests)
    {
        for (int bank = 0; bank < request.banks; ++bank)
        {
            std::vector<juce::MidiMessage> replies;
            for (int slot = 0; slot < request.slotsPerBank; ++slot)
            {
                const auto name = taughtName (request.kind, bank, slot);
                replies.push_back (modelId == wendraModel
                                       ? wendraName (request.replyType, bank, slot, name)
                                       : SimulatedDumps::tovinSynth2PatchName (bank, slot, juce::String (name)));
            }
            // One registration per bank, with its replies built now and not when the request
            // arrives: 12 for a Wendra, 8 otherwise.
            instrument.addReply (SimulatedModels::frame (modelId, { request.type, bank }), replies);
        }
    }
}

// Bank 1, slot 2 starts at 16 + 6 = 22 and counts up, wrapping from 127 to 0. Within banks 0 to 7
// and slots 0 to 15 no two slots share a starting value, so a patch delivered for the wrong slot
// can be told apart.
int taughtPatchValue (int bank, int slot, int i) { return (bank * 16 + slot * 3 + i) & 0x7F; }

void teachPresetTransfers (SimulatedInstrument& instrument, int modelId, const Bytes& notes, const Bytes& settings)
{
    const auto wendra = modelId == wendraModel;
    const auto command = [modelId] (const juce::MidiMessage& m, int type)
    {
        const auto* bytes = m.getRawData();
        return m.isSysEx() && m.getRawDataSize() > 7 && bytes[4] == modelId && bytes[5] == type;
    };

    // The handlers outlive this call, so they capture by value: each holds its own copy of what it
    // uses, the sequence bytes included.
    instrument.addReply ([=] (const juce::MidiMessage& m) { return command (m, 0x17); },
                         [=] (const juce::MidiMessage& m)
                         {
                             // Bytes 6 and 7 can be read unchecked because command has already
                             // required more than 7 bytes.
                             const int bank = m.getRawData()[6], slot = m.getRawData()[7];
                             const auto name = taughtName ('P', bank, slot);
                             const auto value = [=] (int i) { return taughtPatchValue (bank, slot, i); };
                             if (!wendra)
                                 return std::vector<juce::MidiMessage> {
                                     SimulatedDumps::tovinSynth2PatchName (bank, slot, juce::String (name)),
                                     SimulatedDumps::tovinSynth2PatchDump (bank, slot, value)
                                 };
                             std::vector<int> values;
                             for (int i = 0; i < 81; ++i)
                                 values.push_back (value (i));
                             return std::vector<juce::MidiMessage> { wendraName (0x03, bank, slot, name),
                                                                     wendraPatchDump (bank, slot, values) };
                         });
    if (wendra)
        instrument.addReply ([=] (const juce::MidiMessage& m) { return command (m, 0x1B); },
                             [=] (const juce::MidiMessage& m)
                             {
                                 // The sequence number holds the bank in its upper bits and the
                                 // slot in the lower four: 37 is bank 2, slot 5, named "S2-05".
                                 const int number = m.getRawData()[7];
                                 auto replies = wendraSequenceDump (notes, settings, 250);
                                 replies.insert (replies.begin(),
                                                 wendraName (0x11, number >> 4, number & 15,
                                                             taughtName ('S', number >> 4, number & 15)));
                                 return replies;
                             });

    // The test of byte 6 leaves other messages of these types to other rows. Both types are taught
    // whatever the model.
    for (const auto type : { 0x08, 0x13 })
        instrument.addReply (
            [=] (const juce::MidiMessage& m) { return command (m, type) && m.getRawData()[6] == 1; },
            [=] (const juce::MidiMessage&) {
                return std::vector<juce::MidiMessage> { SimulatedModels::frame (modelId, { type, 2 }) };
            });
    instrument.acceptSilently ([=] (const juce::MidiMessage& m) { return command (m, 0x02); });
}

void acceptSequenceUpload (SimulatedInstrument& instrument) { instrument.acceptSilently (isSequenceWrite); }

ReceivedUpload receivedUpload (const SimulatedInstrument& instrument)
{
    ReceivedUpload upload;
    // Works through the whole log on every call, so the result covers all sequence writes received
    // so far, in order of arrival.
    for (const auto& received : instrument.getReceived())
    {
        const auto& m = received.message;
        if (!isSequenceWrite (m))
            continue;

        const auto* bytes = m.getRawData();
        const int size = m.getRawDataSize();
        ++upload.chunks;
        upload.chunkSizes.push_back (size);
        upload.slots.push_back (bytes[7]);

        const Bytes packed (bytes + uploadHeaderSize, bytes + size - 1);
        // Once false, the flag stays false, whatever the later chunks look like.
        upload.wellFormed = upload.wellFormed && bytes[0] == 0xF0 && bytes[size - 1] == 0xF7 && packed.size() % 8 == 0;
        for (int i = 1; i < size - 1; ++i)
            upload.wellFormed = upload.wellFormed && bytes[i] <= 0x7F;

        // Each chunk is unpacked on its own, so here a group must not straddle two messages. An
        // upload of wendraUploadSize is exactly 258 groups of seven and gains no padding.
        const auto data = unpack (packed);
        upload.data.insert (upload.data.end(), data.begin(), data.end());
    }
    return upload;
}
} // namespace SimulatedWendraTovinDumps
