// The processor's meeting points with a plug-in host's threads: a block's MIDI and tempo, and a
// state load, reach the device manager on the message thread only; an offline render reaches
// nothing.

#include "ShellRig.h"

#include <cstring>
#include <thread>

namespace
{
/** A host's play head at a fixed tempo, playing. */
struct FixedPlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }
    double bpm = 130.0;
};

/** Runs one block on a thread of its own, as a host's audio thread would. */
void runBlockOnHostThread (VaziruraV3AudioProcessor& processor, const juce::MidiMessage& message)
{
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 64);
            buffer.clear();
            juce::MidiBuffer midi;
            midi.addEvent (message, 3);
            processor.processBlock (buffer, midi);
        });
    audio.join();
}

/** A device manager that records each state load and the thread it ran on. */
struct LoadRecordingManager final : QVT_Velto_Device_Manager
{
    using QVT_Velto_Device_Manager::QVT_Velto_Device_Manager;

    void loadState (const void* data, int size) override
    {
        loads.push_back ({ juce::String::fromUTF8 ((const char*) data, size),
                           juce::MessageManager::getInstance()->isThisTheMessageThread() });
    }

    struct Load
    {
        juce::String text;
        bool onMessageThread;
    };
    std::vector<Load> loads;
};

void setStateOnHostThread (VaziruraV3AudioProcessor& processor, const char* text)
{
    std::thread host ([&] { processor.setStateInformation (text, (int) strlen (text)); });
    host.join();
}
} // namespace

struct HostedProcessor : ShellRig
{
    ScopedCreationHook pluginBuild { false };
};

TEST_F (HostedProcessor, HostMidiAndTempoFromTheAudioThreadReachTheInstrumentThroughTheMessageThread)
{
    VaziruraV3AudioProcessor processor (environment());
    auto& manager = processor.getDeviceManager();
    auto dravik = plugIn (25); // listens on channel 16
    scan();
    ASSERT_TRUE (chooseFirstInstrument (manager));
    ASSERT_TRUE (waitUntilRunning (manager, 1));

    FixedPlayHead playHead;
    processor.setPlayHead (&playHead);
    const auto before = dravik->getReceived().size();

    // An offline render reaches nothing.
    processor.setNonRealtime (true);
    runBlockOnHostThread (processor, juce::MidiMessage::noteOn (16, 60, (juce::uint8) 100));
    rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
    pumpPendingMessages();
    EXPECT_EQ (manager.getHostTempo(), 0.0);
    EXPECT_EQ (dravik->getReceived().size(), before);

    processor.setNonRealtime (false);
    runBlockOnHostThread (processor, juce::MidiMessage::noteOn (16, 61, (juce::uint8) 100));
    EXPECT_EQ (manager.getHostTempo(), 0.0) << "nothing is applied on the audio thread";

    rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
    EXPECT_EQ (manager.getHostTempo(), 130.0);
    EXPECT_TRUE (manager.isHostPlaying());
    ASSERT_TRUE (dravik->waitForReceived (before + 1));
    const auto received = dravik->getReceived();
    EXPECT_TRUE (std::any_of (received.begin() + (long) before, received.end(),
                              [] (const auto& r) { return r.message.isNoteOn() && r.message.getNoteNumber() == 61; }));
    EXPECT_FALSE (std::any_of (received.begin(), received.end(),
                               [] (const auto& r) { return r.message.isNoteOn() && r.message.getNoteNumber() == 60; }))
        << "the offline block's note";
    processor.setPlayHead (nullptr);
}

TEST_F (HostedProcessor, StateLoadsFromAHostThreadRunOnTheMessageThreadAndTheNewestWins)
{
    LoadRecordingManager* manager = nullptr;
    auto processor = std::make_unique<VaziruraV3AudioProcessor> (
        environment(),
        [&] (VaziruraV3AudioProcessor& owner, VaziruraV3AudioProcessor::Environment env)
        {
            QVT_Velto_Device_Manager::Options options;
            options.processor = &owner;
            auto made = std::make_unique<LoadRecordingManager> (options, std::move (env));
            manager = made.get();
            return made;
        });

    setStateOnHostThread (*processor, "first");
    setStateOnHostThread (*processor, "second");
    EXPECT_TRUE (manager->loads.empty()) << "nothing is loaded on the host's thread";
    pumpPendingMessages();
    ASSERT_EQ (manager->loads.size(), 1u);
    EXPECT_EQ (manager->loads[0].text, "second");
    EXPECT_TRUE (manager->loads[0].onMessageThread);

    // A load on the message thread applies at once and outdates one still on its way.
    setStateOnHostThread (*processor, "older");
    processor->setStateInformation ("newer", 5);
    pumpPendingMessages();
    ASSERT_EQ (manager->loads.size(), 2u);
    EXPECT_EQ (manager->loads[1].text, "newer");

    // Empty data is no state; a load still on its way when the processor goes is dropped.
    processor->setStateInformation (nullptr, 0);
    setStateOnHostThread (*processor, "late");
    EXPECT_EQ (manager->loads.size(), 2u);
    processor.reset();
    pumpPendingMessages();
}
