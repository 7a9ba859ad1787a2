#include "app/VaziruraV3AudioProcessor.h"

#include "app/ApplicationIdentity.h"
#include "app/VaziruraV3AudioProcessorEditor.h"

VaziruraV3AudioProcessor::VaziruraV3AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

VaziruraV3AudioProcessor::~VaziruraV3AudioProcessor() = default;

bool VaziruraV3AudioProcessor::isStandaloneApplication()
{
    // The standalone entry point sets the application-creation hook before anything else runs; a
    // plug-in build never sets it.
    return juce::JUCEApplicationBase::createInstance != nullptr;
}

const juce::String VaziruraV3AudioProcessor::getName() const { return ApplicationIdentity::name; }

void VaziruraV3AudioProcessor::prepareToPlay (double, int) {}
void VaziruraV3AudioProcessor::releaseResources() {}

void VaziruraV3AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

double VaziruraV3AudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VaziruraV3AudioProcessor::acceptsMidi() const { return true; }
bool VaziruraV3AudioProcessor::producesMidi() const { return false; }
bool VaziruraV3AudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* VaziruraV3AudioProcessor::createEditor()
{
    return new VaziruraV3AudioProcessorEditor (*this);
}

bool VaziruraV3AudioProcessor::hasEditor() const { return true; }

int VaziruraV3AudioProcessor::getNumPrograms() { return 1; }
int VaziruraV3AudioProcessor::getCurrentProgram() { return 0; }
void VaziruraV3AudioProcessor::setCurrentProgram (int) {}
const juce::String VaziruraV3AudioProcessor::getProgramName (int) { return {}; }
void VaziruraV3AudioProcessor::changeProgramName (int, const juce::String&) {}

void VaziruraV3AudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void VaziruraV3AudioProcessor::setStateInformation (const void*, int) {}
