// Feeds arbitrary MIDI streams to every reader of what an instrument sends: each model's device
// (accept rule, handshake, handlers, value mapping), its editors' handle with the model's state
// object, and the dump decoders. The first input byte picks the model and the device's state; the
// rest is read as a MIDI byte stream and split into the messages a port would deliver.

#include "ManualClock.h"
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "instruments/decoding/QVT_Patch_Dump_Walk.h"
#include "instruments/decoding/QVT_Sequence_Dump_Assembler.h"
#include "instruments/decoding/QVT_Zelka_Dravik_Tables.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "updates/server/QVT_Update_Server.h"

#include <array>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::array<int, 8> modelIds { 24, 25, 26, 27, 100, 102, 104, 120 };
constexpr std::array<const char*, 3> deviceStates { "Running", "Connecting", "Identifying" };

std::vector<juce::MidiMessage> splitStream (const std::uint8_t* data, size_t size)
{
    std::vector<juce::MidiMessage> messages;

    for (size_t i = 0; i < size;)
    {
        const auto start = i++;

        while (i < size && data[i] < 0x80)
            ++i;

        if (data[start] == 0xF0)
        {
            // SysEx as a port hands it over: up to F7, or cut short by the next status byte.
            if (i < size && data[i] == 0xF7)
                ++i;

            messages.emplace_back (data + start, (int) (i - start));
        }
        else if (data[start] >= 0x80 && data[start] != 0xF7)
        {
            // Channel and system messages only whole, as a port delivers them; surplus data
            // bytes and a stray end of SysEx are dropped.
            const auto length = (size_t) juce::MidiMessage::getMessageLengthFromFirstByte (data[start]);

            if (i - start >= length)
                messages.emplace_back (data + start, (int) length);
        }
    }

    return messages;
}

// The message manager comes first and goes last: the devices post to it while they live.
struct MessageManagerScope
{
    MessageManagerScope() { juce::MessageManager::getInstance(); }
    ~MessageManagerScope()
    {
        juce::DeletedAtShutdown::deleteAll();
        juce::MessageManager::deleteInstance();
    }
};

struct Harness
{
    Harness()
    {
        QVT_Device_Catalogue::mergeSecondPartAtStart();
        // An update primed by what the fuzzer sends finds no server at once, never the network.
        QVT_Update_Server::setProbeForTesting ([] (const juce::String&) { return false; });
    }

    MessageManagerScope messageManager;
    QVT_Virtual_Midi_Port_Layer ports;
    ManualClock clock;
    QVT_Midi_Context context { ports, clock, clock };
    Legacy_Velto_Device_Factory factory { context };
};

void decodeDumps (int modelId, const juce::MidiMessage& message, QVT_Sequence_Dump_Assembler& sequences)
{
    const auto* bytes = message.getRawData();
    const auto size = message.getRawDataSize();

    sequences.addMessage (bytes, size);

    if (const auto* model = QVT_Zelka_Dravik_Models::find (modelId))
    {
        QVT_Patch_Dump_Walk::walkPatchDump (*model, bytes, size, 1);
        QVT_Patch_Dump_Walk::walkFxDump (*model, bytes, size, 1);
        QVT_Patch_Dump_Walk::muteSlotRelays (bytes, size, 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Harness harness;

    if (size < 1)
        return 0;

    const auto modelId = modelIds[data[0] % modelIds.size()];
    const auto* state = deviceStates[(data[0] / modelIds.size()) % deviceStates.size()];
    const auto messages = splitStream (data + 1, size - 1);

    auto device = harness.factory.createDevice (modelId);
    auto discovery = device->getState().getChildWithName ("Discovery");
    discovery.setProperty ("State", state, nullptr);
    auto* handle = Velto_Device_Legacy::findMidiDevice (*device);

    QVT_Sequence_Dump_Assembler sequences (
        modelId == 120 ? QVT_Sequence_Layout::wendra() : QVT_Sequence_Layout::zelkaDravik(), harness.clock);

    for (const auto& message : messages)
    {
        device->handleMidiMessage (message);

        if (handle != nullptr)
            handle->handleIncoming (message);

        decodeDumps (modelId, message, sequences);
        harness.clock.advance (50.0);
    }

    return 0;
}
