#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The processor of both builds. It produces no sound: host audio passes through untouched and
    only the output channels beyond the inputs are cleared. */
class VaziruraV3AudioProcessor : public juce::AudioProcessor
{
public:
    VaziruraV3AudioProcessor();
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

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** True when the process runs our standalone application rather than inside a plug-in host. */
    static bool isStandaloneApplication();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaziruraV3AudioProcessor)
};
