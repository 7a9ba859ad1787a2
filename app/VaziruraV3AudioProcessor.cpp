#include "app/VaziruraV3AudioProcessor.h"

#include "app/ApplicationIdentity.h"
#include "app/VaziruraV3AudioProcessorEditor.h"
#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"

VaziruraV3AudioProcessor::VaziruraV3AudioProcessor()
    : VaziruraV3AudioProcessor (Environment {})
{
}

VaziruraV3AudioProcessor::VaziruraV3AudioProcessor (Environment environment, ManagerMaker makeManager)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // In a host the plug-in's message thread is its own and already runs while the host builds us
    // on another thread: the manager's timers and ports must not fire into a half-built manager.
    const juce::MessageManagerLock messageThreadIdle;

    const auto midi = environment.midi;
    deviceManager = makeManager (*this, std::move (environment));

    // Every instrument becomes a legacy device, which carries the handle the editors talk through.
    deviceManager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (midi));
}

VaziruraV3AudioProcessor::~VaziruraV3AudioProcessor()
{
    // In a host the plug-in's message thread is its own: a handed-over state load, a timer or a
    // port callback may be running there while the host deletes us on another thread. Wait until
    // it is between messages, drop what waits and take the manager down while it stays there.
    const juce::MessageManagerLock messageThreadIdle;
    stateLoadHandoff.cancel();
    deviceManager.reset();
}

bool VaziruraV3AudioProcessor::isStandaloneApplication()
{
    // The standalone entry point sets the application-creation hook before anything else runs; a
    // plug-in build never sets it.
    return juce::JUCEApplicationBase::isStandaloneApp();
}

std::unique_ptr<QVT_Velto_Device_Manager>
VaziruraV3AudioProcessor::createDeviceManager (VaziruraV3AudioProcessor& processor, Environment environment)
{
    QVT_Velto_Device_Manager::Options options;
    options.standalone = isStandaloneApplication();
    options.processor = options.standalone ? nullptr : &processor;

    if (options.standalone)
        return std::make_unique<QVT_Velto_Device_Manager> (options, std::move (environment));

    // In a host: stubs per port pair, the host MIDI filters and the 300 host parameters.
    return std::make_unique<QVT_Velto_Device_Plugin_Manager> (options, std::move (environment));
}

const juce::String VaziruraV3AudioProcessor::getName() const { return ApplicationIdentity::name; }

void VaziruraV3AudioProcessor::prepareToPlay (double, int) {}
void VaziruraV3AudioProcessor::releaseResources() {}

void VaziruraV3AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // An offline render neither plays the instruments nor changes their tempo.
    if (isNonRealtime())
        return;

    // Only a copy into a lock-free queue here; the message thread forwards and writes the trees.
    deviceManager->pushHostBlock (midi, getPlayHead());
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

void VaziruraV3AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Hosts save from their own thread; the trees are only read while the message thread rests.
    const juce::MessageManagerLock messageThreadIdle;
    deviceManager->saveState (destData);
}

void VaziruraV3AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    stateLoadHandoff.load (data, sizeInBytes);
}

//==============================================================================
void VaziruraV3AudioProcessor::StateLoadHandoff::load (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        {
            const juce::ScopedLock sl (lock);
            hasPending = false; // an older load from a host thread must not undo this one
            pending.reset();
        }
        cancelPendingUpdate();
        processor.deviceManager->loadState (data, sizeInBytes);
        return;
    }

    {
        const juce::ScopedLock sl (lock);
        pending.replaceAll (data, (size_t) sizeInBytes);
        hasPending = true;
    }
    triggerAsyncUpdate();
}

void VaziruraV3AudioProcessor::StateLoadHandoff::cancel()
{
    {
        const juce::ScopedLock sl (lock);
        hasPending = false;
        pending.reset();
    }
    cancelPendingUpdate();
}

void VaziruraV3AudioProcessor::StateLoadHandoff::handleAsyncUpdate()
{
    juce::MemoryBlock data;
    {
        const juce::ScopedLock sl (lock);
        if (!hasPending)
            return;
        data.swapWith (pending);
        hasPending = false;
    }
    processor.deviceManager->loadState (data.getData(), (int) data.getSize());
}
