// Writing a sequence to a Wendra: the chunks as the instrument receives them over the virtual port,
// byte for byte; one upload at a time; and an instrument that goes away in the middle of one.

#include "core/manager/QVT_Velto_Device_Manager.h"
#include "instruments/wendra/state/Wendra.h"
#include "support/HeldClock.h"
#include "support/StateRig.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

using namespace StateObjectRig;

#include <thread>

using namespace SimulatedWendraTovinDumps;

namespace
{
// Uploads sequences to a simulated Wendra and compares what it received with what was handed in. A
// test starts an upload on the device's state object; a separate thread paces the chunks on a
// clock, and each chunk goes out while the test pumps the message thread. With the held clock an
// upload stays in its first pause until letFlow is called, which is how the tests act in the
// middle of one. The helpers here build the expected data and a device whose pauses run on that
// clock.
Bytes expectedUploadData (const Bytes& source)
{
    // Longer data is cut and shorter data filled with zeros: 2000 bytes keep their first 1806, and
    // 10 bytes are followed by 1796 zeros.
    Bytes data (source.begin(), source.begin() + (long) std::min (source.size(), (size_t) wendraUploadSize));
    data.resize (wendraUploadSize, 0);
    return data;
}

juce::Array<juce::uint8> asArray (const Bytes& bytes) { return { bytes.data(), (int) bytes.size() }; }

// Members are built in the order they are declared and destroyed in reverse. The device needs the
// context and the instrument's port identifiers, so both stand before it, and the clock outlives
// the device that waits on it.
struct UploadRig
{
    UploadRig()
        : instrument (rig.ports, SimulatedModels::forModel (Wendra::modelId).portName, rig.clock)
        , device (Legacy_Velto_Device_Factory (context).createDevice (
              Wendra::modelId, instrument.getHostInput().identifier, instrument.getHostOutput().identifier))
        , state (dynamic_cast<Wendra*> (Velto_Device_Legacy::findMidiDevice (*device)->getState()))
    {
        acceptSequenceUpload (instrument);
    }

    int chunksReceived() const { return receivedUpload (instrument).chunks; }

    VirtualMidiRig rig;
    HeldClock clock;
    QVT_Midi_Context context { rig.ports, clock, rig.clock }; // the device, its handle and upload keep held time
    SimulatedInstrument instrument;
    std::unique_ptr<QVT_Velto_Device> device;
    Wendra* state; // the handle's own
};
} // namespace

TEST (WendraUpload, SendsElevenChunksOf1806BytesWhateverTheDataLength)
{
    const size_t lengths[] = { 1806, 10, 2000 };

    for (const auto length : lengths)
    {
        SCOPED_TRACE (length);
        // A fresh rig for each length, so the chunk count starts at zero again.
        StateRig<Wendra> r (Wendra::modelId);
        acceptSequenceUpload (r.instrument);

        const auto source = patternBytes ((int) length, 5);
        ASSERT_TRUE (r.state->startSequenceUpload (asArray (source), 9));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return receivedUpload (r.instrument).chunks == 11; }));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !r.state->isUploading(); }));

        const auto upload = receivedUpload (r.instrument);
        // Ten chunks carry 175 bytes each and the last one the remaining 56. Seven bytes travel as
        // eight, so 175 become 200 and 56 become 64; eight header bytes and the closing 0xF7 bring
        // that to 209 and 73.
        EXPECT_EQ (upload.chunkSizes, (std::vector<int> { 209, 209, 209, 209, 209, 209, 209, 209, 209, 209, 73 }));
        EXPECT_EQ (upload.slots, std::vector<int> (11, 9));
        EXPECT_TRUE (upload.wellFormed);
        EXPECT_EQ (upload.data, expectedUploadData (source));

        // The first chunk, byte for byte.
        const auto first = DeviceProbe::receivedBytes (r.instrument).front();
        auto expected = std::vector<int> { 0xF0, 0x00, 0x51, 0x56, 0x78, 0x10, 0x02, 0x09 };
        const auto sent = expectedUploadData (source);
        const auto packed = pack (Bytes (sent.begin(), sent.begin() + 175));
        expected.insert (expected.end(), packed.begin(), packed.end());
        expected.push_back (0xF7);
        EXPECT_EQ (first, expected);
    }
}

TEST (WendraUpload, TheWorkedPackingExampleTravelsAsPublished)
{
    const Bytes seven { 0x81, 0x02, 0xFF, 0x00, 0x7F, 0x80, 0x10 };
    const auto chunks = WendraSequenceUpload::buildChunks (asArray (seven), 0);
    ASSERT_EQ (chunks.size(), 11u);

    const auto bytes = DeviceProbe::bytesOf (chunks.front());
    // Past the eight header bytes come the low seven bits of each byte, then one byte with their
    // high bits, the first byte's in bit 6. Here the first, third and sixth have it set: 0x40 +
    // 0x10 + 0x02 = 0x52.
    EXPECT_EQ (std::vector<int> (bytes.begin() + 8, bytes.begin() + 16),
               (std::vector<int> { 0x01, 0x02, 0x7F, 0x00, 0x7F, 0x00, 0x10, 0x52 }));
    // Empty data is padded to the full length too, so the last chunk keeps its size.
    EXPECT_EQ (WendraSequenceUpload::buildChunks ({}, 0).back().getRawDataSize(), 73);
}

TEST (WendraUpload, OneUploadAtATimeAndItsDataStaysItsOwn)
{
    UploadRig r;
    const auto first = patternBytes (wendraUploadSize, 6);

    ASSERT_TRUE (r.state->startSequenceUpload (asArray (first), 3));
    // The held clock keeps the first upload from finishing before this call. The second has
    // another pattern and slot, so any mixing would show in the comparisons below.
    EXPECT_FALSE (r.state->startSequenceUpload (asArray (patternBytes (wendraUploadSize, 7)), 4));
    // A fresh rig, so the refusal comes from the slot and not from an upload under way; 128 does
    // not fit into a seven-bit MIDI data byte.
    EXPECT_FALSE (UploadRig().state->startSequenceUpload (asArray (first), 128)); // no such slot

    r.clock.letFlow();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !r.state->isUploading(); }));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return r.chunksReceived() == 11; }));
    EXPECT_EQ (receivedUpload (r.instrument).data, first);
    EXPECT_EQ (receivedUpload (r.instrument).slots, std::vector<int> (11, 3));

    // Once over, the next upload may start.
    EXPECT_TRUE (r.state->startSequenceUpload (asArray (first), 3));
    // Cannot be over yet: chunks are handed over on this thread, which has not pumped since the
    // start.
    EXPECT_TRUE (r.state->isUploading());
}

TEST (WendraUpload, AnInstrumentUnpluggedMidUploadEndsItCleanly)
{
    // Held between two chunks; the device goes, taking its handle and the handle's state object,
    // which stops and joins the upload thread before anything it uses is gone.
    UploadRig r;
    ASSERT_TRUE (r.state->startSequenceUpload (asArray (patternBytes (wendraUploadSize, 8)), 1));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return r.chunksReceived() == 1; }));

    r.instrument.withdraw();
    // The clock is still held here, so the join has to succeed while the thread is in its pause.
    // From here on r.state dangles; the count is read from the instrument instead.
    r.device.reset();
    r.clock.letFlow();

    pumpPendingMessages();
    EXPECT_EQ (r.chunksReceived(), 1);
}

TEST (WendraUpload, ChunksAreHandedOverOnTheMessageThreadOnly)
{
    // The upload thread never reaches the device, its tree or its bus: every chunk crosses to the
    // message thread first.
    HeldClock clock;
    clock.letFlow();
    std::vector<bool> onMessageThread;
    WendraSequenceUpload upload (
        [&] (const juce::MidiMessage&)
        {
            onMessageThread.push_back (juce::MessageManager::getInstance()->isThisTheMessageThread());
            return true;
        },
        clock);

    ASSERT_TRUE (upload.start (asArray (patternBytes (100, 1)), 2));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !upload.isUploading(); }));
    EXPECT_EQ (onMessageThread, std::vector<bool> (11, true));
    // Eleven chunks have ten gaps, and no pause follows the last one.
    EXPECT_EQ (clock.nowMs(), 10 * WendraSequenceUpload::pauseMs); // 40 ms between chunks
}

TEST (WendraUpload, UnpluggingThroughTheDeviceManagerMidUploadEndsIt)
{
    VirtualMidiRig rig;
    HeldClock held;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("vaz_wendra_upload_" + juce::Uuid().toString());
    SimulatedInstrument instrument (rig.ports, SimulatedModels::forModel (Wendra::modelId).portName, rig.clock);
    SimulatedModels::teach (instrument, SimulatedModels::forModel (Wendra::modelId),
                            SimulatedModels::Firmware::application);
    SimulatedModels::acceptCommands (instrument, Wendra::modelId);
    acceptSequenceUpload (instrument);

    {
        // The device and its handle keep held time, so the upload waits between chunks.
        const QVT_Midi_Context heldContext { rig.ports, held, rig.clock };
        // The manager runs on the rig's clock and the devices it creates pause on the held one, so
        // advancing the rig's clock does not release the upload.
        QVT_Velto_Device_Manager manager ({}, { rig.context(), folder, {} });
        manager.setFactory (std::make_unique<Legacy_Velto_Device_Factory> (heldContext));
        // Drives the manager for at most 50 rounds of 100 ms, 5 seconds of its time, and asks once
        // more after the last round.
        const auto step = [&] (const std::function<bool()>& done)
        {
            for (int i = 0; i < 50 && !done(); ++i)
            {
                rig.clock.advance (100);
                pumpPendingMessages();
            }
            return done();
        };
        ASSERT_TRUE (step ([&] { return manager.getDevices().size() == 1; }));

        auto& handle = *Velto_Device_Legacy::findMidiDevice (*manager.getDevices().front());
        // Becomes null when the handle is deleted, so the test can watch for that without owning
        // it.
        const juce::WeakReference<MidiDevice> alive (&handle);
        auto* state = dynamic_cast<Wendra*> (handle.getState());
        ASSERT_NE (state, nullptr);

        ASSERT_TRUE (state->startSequenceUpload (asArray (patternBytes (wendraUploadSize, 3)), 2));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return receivedUpload (instrument).chunks >= 1; }));

        instrument.withdraw();
        ASSERT_TRUE (step ([&] { return alive == nullptr; })); // the device, its handle and bus are gone
    }

    // The held clock was never let go, so the upload can only have ended through the teardown.
    EXPECT_LT (receivedUpload (instrument).chunks, 11);
    folder.deleteRecursively();
}
