#pragma once

#include "core/manager/QVT_Velto_Device_Manager.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The processor of both builds. It owns the device manager, through which host MIDI, tempo and
    transport reach the instruments. It produces no sound: host audio passes through untouched and
    only the output channels beyond the inputs are cleared.

    Whatever the host calls on its own threads goes to the message thread before it touches a tree:
    a block's MIDI, tempo and play state through the device manager's lock-free queue, a state load
    through an asynchronous hand-off. Building, saving and deleting wait until the message thread is
    between messages (in a host it may be a thread of the plug-in's own). */
class VaziruraV3AudioProcessor : public juce::AudioProcessor
{
public:
    using Environment = QVT_Velto_Device_Manager::Environment;

    /** Builds the device manager on the environment, for this processor. */
    using ManagerMaker =
        std::function<std::unique_ptr<QVT_Velto_Device_Manager> (VaziruraV3AudioProcessor&, Environment)>;

    /** On the system's MIDI ports, clock and settings folder. */
    VaziruraV3AudioProcessor();
    /** On the environment's ports, clock and folders (tests hand in virtual ones). */
    explicit VaziruraV3AudioProcessor (Environment environment, ManagerMaker makeManager = createDeviceManager);
    ~VaziruraV3AudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    /** Any thread: the trees are read while the message thread is between messages. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    /** Any thread: the data is copied and loaded on the message thread (at once when called there). */
    void setStateInformation (const void* data, int sizeInBytes) override;

    QVT_Velto_Device_Manager& getDeviceManager() noexcept { return *deviceManager; }

    /** True when the process runs our standalone application rather than inside a plug-in host. */
    static bool isStandaloneApplication();

    /** The device manager each build runs: the standalone application's, or the plug-in host's. */
    static std::unique_ptr<QVT_Velto_Device_Manager> createDeviceManager (VaziruraV3AudioProcessor& processor,
                                                                          Environment environment);

private:
    /** Carries a state load from a host thread to the message thread; the newest load wins. */
    class StateLoadHandoff final : private juce::AsyncUpdater
    {
    public:
        explicit StateLoadHandoff (VaziruraV3AudioProcessor& owner)
            : processor (owner)
        {
        }
        ~StateLoadHandoff() override { cancelPendingUpdate(); }

        void load (const void* data, int sizeInBytes);

        /** Drops a load still waiting. */
        void cancel();

    private:
        void handleAsyncUpdate() override;

        VaziruraV3AudioProcessor& processor;
        juce::CriticalSection lock;
        juce::MemoryBlock pending;
        bool hasPending = false;
    };

    std::unique_ptr<QVT_Velto_Device_Manager> deviceManager;
    StateLoadHandoff stateLoadHandoff { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaziruraV3AudioProcessor)
};
