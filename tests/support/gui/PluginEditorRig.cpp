/*
 * Drives one plug-in processor against one simulated instrument, and lets a second processor share
 * the same ports and clock. Starting goes in a fixed order: the instrument is created and given
 * its answers, the ports are scanned, the instrument is chosen, its device is awaited, and only
 * then is the editor opened. After that, messages enter from either the instrument or the host,
 * and tests look at what the instrument received. The waits pump the message loop and give up
 * after a time limit.
 */
#include "support/gui/PluginEditorRig.h"

#include "core/host/QVT_Host_Midi_Queue.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/gui/PluginDeviceSelector.h"

PluginEditorRig::PluginEditorRig()
    : InstrumentBench ("vaz_plugin_editor_")
{
}

bool PluginEditorRig::start (int modelId, const std::function<void (SimulatedInstrument&)>& teach)
{
    if (!startClosed (modelId, teach))
        return false;
    // The result speaks for the device only: a frame that does not appear in time fails the test
    // inside openEditor(), and true is still returned.
    openEditor();
    return true;
}

bool PluginEditorRig::startClosed (int modelId, const std::function<void (SimulatedInstrument&)>& teach)
{
    const auto& protocol = SimulatedModels::forModel (modelId);
    instrument = std::make_unique<SimulatedInstrument> (rig.ports, protocol.portName, rig.clock);
    SimulatedModels::teach (*instrument, protocol, SimulatedModels::Firmware::application);
    if (teach)
        teach (*instrument);
    SimulatedModels::acceptCommands (*instrument, modelId);
    instrument->acceptSilently ([] (const juce::MidiMessage&) { return true; });

    scan();
    auto& manager = processor->getDeviceManager();
    if (!chooseFirstInstrument (manager))
        return false;

    const auto list = devicesOf (manager);
    return pumpMessagesUntil ([&] { return allRunning (list, 1); }, 20000);
}

void PluginEditorRig::openEditor()
{
    host.open();
    // Building the frame can take seconds on a loaded machine.
    EXPECT_TRUE (pumpMessagesUntil ([this] { return shownFrame<juce::Component>() != nullptr; }, 20000));
}

void PluginEditorRig::reopen()
{
    closeEditor();
    openEditor();
}

// Call only while the manager has a device; findHandle() is for when there may be none.
MidiDevice& PluginEditorRig::handle() const { return *findHandle(); }

MidiDevice* PluginEditorRig::findHandle() const { return handleOf (*processor); }

MidiDevice* PluginEditorRig::handleOf (VaziruraV3AudioProcessor& processorToSearch)
{
    const auto& devices = processorToSearch.getDeviceManager().getDevices();
    return devices.empty() ? nullptr : Velto_Device_Legacy::findMidiDevice (*devices.front());
}

void PluginEditorRig::fromInstrument (const std::vector<juce::MidiMessage>& messages)
{
    for (const auto& message : messages)
        instrument->sendToHost (message);
}

void PluginEditorRig::fromHost (const std::vector<juce::MidiMessage>& messages)
{
    constexpr int blockSamples = 64;
    // One buffer carries both input and output, so it needs the larger channel count: 0 in and 2
    // out gives 2 channels.
    juce::AudioBuffer<float> audio (
        juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels()), blockSamples);
    juce::MidiBuffer block;
    // Message i sits at sample i, which keeps the order given: three messages land on samples 0, 1
    // and 2. Up to 64 fit inside the block.
    for (size_t i = 0; i < messages.size(); ++i)
        block.addEvent (messages[i], (int) i);
    processor->processBlock (audio, block);
}

void PluginEditorRig::fromHostDrained (const std::vector<juce::MidiMessage>& messages)
{
    fromHost (messages);
    rig.clock.advance (QVT_Host_Midi_Queue::drainIntervalMs);
}

bool PluginEditorRig::received (const std::function<bool (const juce::MidiMessage&)>& matches) const
{
    for (const auto& r : instrument->getReceived())
        if (matches (r.message))
            return true;
    return false;
}

OtherPluginInstance::OtherPluginInstance (PluginEditorRig& rig)
    : processor (std::make_unique<VaziruraV3AudioProcessor> (
          VaziruraV3AudioProcessor::Environment { rig.rig.context(), rig.folder, {} }))
{
}

bool OtherPluginInstance::choose (PluginEditorRig& rig)
{
    rig.scan();
    auto& manager = processor->getDeviceManager();
    // Reads the rig's instrument, so the rig must have been started first.
    if (!chooseInstrumentOn (manager, rig.instrument->getHostInput().identifier))
        return false;
    const auto list = InstrumentBench::devicesOf (manager);
    if (!pumpMessagesUntil ([&] { return InstrumentBench::allRunning (list, 1); }, 20000))
        return false;
    host.open();
    return pumpMessagesUntil ([this] { return shownFrame<juce::Component>() != nullptr; }, 20000);
}
