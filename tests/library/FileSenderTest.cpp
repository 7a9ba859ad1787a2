// Uploading a sample to the simulated rhythm machine over the virtual port: what arrives, the
// progress reports, and an instrument unplugged or a sender destroyed in the middle of a transfer.

#include "library/device/FileSender.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "library/device/SampleFileReading.h"
#include "support/HeldClock.h"
#include "support/LogCapture.h"
#include "support/StateRig.h"
#include "support/gui/AudioFiles.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedRhythmSamples.h"

#include <gtest/gtest.h>

namespace
{
// Sends sample files to a simulated rhythm machine and checks the messages received, the progress
// reports and the ways a transfer can be cut short. A transfer has two steps: sendFile reads the
// file, announces it to the instrument and arms the sender, then startTransfer sends the data from
// a thread that pauses between messages. The listener keeps what it is told; its percentages are
// locked because they may arrive on that thread while the test reads them. Tests that interrupt a
// transfer hold the clock, so the thread waits in a pause while they act.
class RecordingListener final : public FileSender::Listener
{
public:
    void progressChanged (int percent) override
    {
        const std::lock_guard lock (mutex);
        percents.push_back (percent);
    }

    void transferEnded (bool complete) override { ended.push_back (complete); }

    // Returns a copy, so the caller can go through it without holding the lock.
    std::vector<int> getPercents() const
    {
        const std::lock_guard lock (mutex);
        return percents;
    }

    std::vector<bool> ended; // message thread

private:
    mutable std::mutex mutex;
    std::vector<int> percents;
};

// Builds the expected data with the same reader and block maker the upload relies on, then fills
// it with zeros to the padded size, since the instrument receives the padding as well.
std::vector<juce::uint8> paddedBlockOf (const juce::File& file)
{
    juce::AudioBuffer<float> buffer;
    double rate = 0.0;
    SampleFileReading::readTwoChannels (file, buffer, rate);
    const auto block = RhythmSample::makeBlock (buffer, rate);
    std::vector<juce::uint8> bytes (static_cast<const juce::uint8*> (block.getData()),
                                    static_cast<const juce::uint8*> (block.getData()) + block.getSize());
    bytes.resize (RhythmSample::Sizes::of (block.getSize()).padded, 0);
    return bytes;
}

/** A rhythm machine on a device whose handle paces uploads on `clock`. */
struct HeldRig
{
    // The device is created from the instrument's port identifiers, so the instrument is declared
    // before it. The handle is only a weak reference into the device and turns null when the
    // device is reset.
    HeldRig()
        : instrument (rig.ports, SimulatedModels::forModel (SimulatedDumps::rhythmModel).portName, rig.clock)
        , device (Legacy_Velto_Device_Factory (context).createDevice (
              SimulatedDumps::rhythmModel, instrument.getHostInput().identifier, instrument.getHostOutput().identifier))
        , handle (Velto_Device_Legacy::findMidiDevice (*device))
    {
        samples.teach (instrument);
    }

    VirtualMidiRig rig;
    HeldClock clock;
    QVT_Midi_Context context { rig.ports, clock, rig.clock };
    SimulatedInstrument instrument;
    SimulatedRhythmSamples samples;
    std::unique_ptr<QVT_Velto_Device> device;
    juce::WeakReference<MidiDevice> handle;
};

size_t dataMessagesReceived (const SimulatedRhythmSamples& samples)
{
    // One snapshot serves both the empty check and the count, which covers the latest upload only.
    const auto uploads = samples.uploads();
    return uploads.empty() ? 0 : uploads.back().messageSizes.size();
}
} // namespace

TEST (FileSender, OneSecondOfMonoArrivesIntactWithRisingProgress)
{
    StateObjectRig::StateRig<TovinRhythm> r (SimulatedDumps::rhythmModel);
    SimulatedRhythmSamples samples;
    samples.teach (r.instrument);
    AudioFiles::TemporaryAudioFile wav ({ 44100.0, 1, 16, 44100 });

    FileSender sender (SampleFileReading::readTwoChannels);
    RecordingListener listener;
    sender.addListener (&listener);
    // Added a second time to see that it is still told once: one end report and 100 percentages
    // below.
    sender.addListener (&listener);

    ASSERT_TRUE (sender.sendFile (wav.file, r.handle, 9));
    EXPECT_TRUE (sender.isArmed());
    // The announcement arrives before startTransfer is called; the data waits for that call.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return samples.uploads().size() == 1; }));
    sender.startTransfer();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !listener.ended.empty(); }));

    EXPECT_EQ (listener.ended, std::vector<bool> { true });
    EXPECT_FALSE (sender.isTransferring());
    // The sender's end report and the arrival of the end message are awaited separately, as one
    // does not imply the other.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return samples.uploads().back().ended; }));

    const auto upload = samples.uploads().back();
    EXPECT_EQ (upload.slot, 9);
    EXPECT_EQ (upload.announcedSize, 88207u);
    // 88,207 bytes are 12,601 groups of seven, sent as eight each: 100,808 bytes. 525 messages of
    // 192 carry 100,800 of them and one more the last 8, which with 8 bytes around them make 16.
    ASSERT_EQ (upload.messageSizes.size(), 526u);
    EXPECT_EQ (upload.messageSizes.back(), 16);
    EXPECT_TRUE (upload.wellFormed);
    EXPECT_EQ (upload.data, paddedBlockOf (wav.file));

    // Strictly rising to 100, once per listener; the first after the sixth message (1,152 of 100,808).
    const auto percents = listener.getPercents();
    // Five messages are 960 bytes, still under one percent; the sixth brings 1,152 and the first
    // report.
    ASSERT_EQ (percents.size(), 100u);
    for (size_t i = 0; i < percents.size(); ++i)
        EXPECT_EQ (percents[i], (int) i + 1);

    // 2 ms after each data message but the last, on the device's clock; no pause before the end.
    const auto times = DeviceProbe::receivedTimes (r.instrument);
    // The announcement is entry 0, the data messages are 1 to 526 and the end message is 527. The
    // last data message therefore comes after 525 pauses, at least 1050 ms.
    ASSERT_EQ (times.size(), 528u);
    EXPECT_GE (times[526] - times[0], 525 * 2.0);
    EXPECT_LT (times[527] - times[526], 2.0);
}

TEST (FileSender, NothingGoesOutForAFileItCannotOpenOrWithoutADevice)
{
    StateObjectRig::StateRig<TovinRhythm> r (SimulatedDumps::rhythmModel);
    // Takes every message, so anything sent by mistake would be in the received list checked at
    // the end.
    r.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    AudioFiles::TemporaryAudioFile junk ({}, ".wav");
    junk.file.replaceWithText ("not audio");
    AudioFiles::TemporaryAudioFile wav ({ 44100.0, 1, 16, 100 });

    FileSender sender (SampleFileReading::readTwoChannels);
    EXPECT_FALSE (sender.sendFile (junk.file, r.handle, 0));
    EXPECT_FALSE (sender.sendFile (wav.file, nullptr, 0));
    EXPECT_FALSE (sender.isArmed());
    // With nothing armed this must do nothing.
    sender.startTransfer();
    EXPECT_FALSE (sender.isTransferring());
    pumpPendingMessages();
    EXPECT_TRUE (r.instrument.getReceived().empty());
}

TEST (FileSender, AnInstrumentUnpluggedMidUploadGetsNoEndMessageAndTheTransferEnds)
{
    HeldRig rig;
    AudioFiles::TemporaryAudioFile wav ({ 44100.0, 1, 16, 44100 });
    LogCapture log;
    FileSender sender (SampleFileReading::readTwoChannels);
    RecordingListener listener;
    sender.addListener (&listener);

    ASSERT_TRUE (sender.sendFile (wav.file, rig.handle, 3));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.samples.uploads().size() == 1; }));
    sender.startTransfer();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return dataMessagesReceived (rig.samples) >= 1; }));

    // Must come before letFlow: the thread is held in a pause and finds the handle gone when it
    // wakes. With the clock flowing first, the transfer could run on.
    rig.device.reset(); // the handle goes with it
    rig.clock.letFlow();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !listener.ended.empty(); }));

    EXPECT_EQ (listener.ended, std::vector<bool> { false });
    EXPECT_FALSE (rig.samples.uploads().back().ended);
    EXPECT_LT (listener.getPercents().size(), 100u);
    EXPECT_TRUE (log.getLines().contains ("[FILE_SEND] Error: Midi Port dissapeared!"));
}

TEST (FileSender, DestroyingTheSenderMidUploadJoinsItsThread)
{
    HeldRig rig;
    AudioFiles::TemporaryAudioFile wav ({ 44100.0, 1, 16, 44100 });
    // Declared outside the block so that it outlives the sender.
    RecordingListener listener;
    {
        FileSender sender (SampleFileReading::readTwoChannels);
        sender.addListener (&listener);
        ASSERT_TRUE (sender.sendFile (wav.file, rig.handle, 3));
        sender.startTransfer();
        // A counted sleep means the thread has reached a pause, so the sender is destroyed in the
        // middle of the upload.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.clock.countSleeps() > 0; }));
        // Removed before the sender goes, so the check for no end report does not depend on what
        // its destructor announces.
        sender.removeListener (&listener);
    }

    // The thread has been joined by now, so a flowing clock must not bring out the remaining
    // messages.
    rig.clock.letFlow();
    pumpPendingMessages();
    EXPECT_LT (dataMessagesReceived (rig.samples), 526u);
    EXPECT_TRUE (listener.ended.empty());
}
