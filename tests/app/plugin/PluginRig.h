#pragma once

#include "app/VaziruraV3AudioProcessor.h"
#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "support/InstrumentBench.h"

#include <gtest/gtest.h>

namespace plugin_test
{
/** Ports that can be made busy: while `busy`, nothing opens, as when another program holds them. */
struct BusyablePorts final : QVT_Midi_Port_Layer
{
    explicit BusyablePorts (QVT_Midi_Port_Layer& portsToUse)
        : ports (portsToUse)
    {
    }

    juce::Array<juce::MidiDeviceInfo> getInputs() override { return ports.getInputs(); }
    juce::Array<juce::MidiDeviceInfo> getOutputs() override { return ports.getOutputs(); }

    std::unique_ptr<Input> openInput (const juce::String& identifier, InputCallback& callback) override
    {
        return busy ? nullptr : ports.openInput (identifier, callback);
    }

    std::unique_ptr<Output> openOutput (const juce::String& identifier) override
    {
        return busy ? nullptr : ports.openOutput (identifier);
    }

    QVT_Midi_Port_Layer& ports;
    bool busy = false;
};

/** The plug-in's processor on virtual ports, a driven clock and a settings folder of its own,
    running the plug-in device manager as it does inside a plug-in host. */
struct ProcessorOnVirtualPorts final : VaziruraV3AudioProcessor
{
    ProcessorOnVirtualPorts (const QVT_Midi_Context& context, const juce::File& settingsFolder)
        : VaziruraV3AudioProcessor (Environment { context, settingsFolder, {} }, makePluginManager)
        , manager (dynamic_cast<QVT_Velto_Device_Plugin_Manager*> (&getDeviceManager()))
    {
    }

    static std::unique_ptr<QVT_Velto_Device_Manager> makePluginManager (VaziruraV3AudioProcessor& processor,
                                                                        Environment environment)
    {
        QVT_Velto_Device_Manager::Options options;
        options.processor = &processor;
        return std::make_unique<QVT_Velto_Device_Plugin_Manager> (options, std::move (environment));
    }

    QVT_Velto_Device_Plugin_Manager* const manager;
};

/** What the host hears from the processor: parameter changes and change gestures, in order. */
struct HostLog final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ("value " + juce::String (index) + " " + juce::String (value, 4));
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + juce::String (index));
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + juce::String (index));
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.parameterInfoChanged)
            events.push_back ("info");
    }

    /** The events about one parameter (and "info"), in order. */
    std::vector<juce::String> about (int index) const
    {
        std::vector<juce::String> result;
        for (const auto& event : events)
            if (event == "info" ||
                event.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false) ==
                    juce::String (index))
                result.push_back (event);
        return result;
    }

    std::vector<juce::String> events;
};

/** A plug-in instance on virtual ports (which a test can make busy) and a driven clock, with
    instruments to plug in. */
struct PluginRig : testing::Test, InstrumentBench
{
    PluginRig()
        : InstrumentBench ("vaz_plugin_test_")
    {
    }

    std::unique_ptr<ProcessorOnVirtualPorts> makeProcessor()
    {
        return std::make_unique<ProcessorOnVirtualPorts> (QVT_Midi_Context { ports, rig.clock, rig.clock }, folder);
    }

    static juce::ValueTree stubs (ProcessorOnVirtualPorts& processor) { return processor.manager->getStubs(); }

    static juce::ValueTree devices (ProcessorOnVirtualPorts& processor) { return devicesOf (*processor.manager); }

    static juce::ValueTree parameter (const juce::ValueTree& deviceTree, const char* id)
    {
        return deviceTree.getChildWithName ("Properties").getChildWithName (id);
    }

    static juce::ValueTree filters (ProcessorOnVirtualPorts& processor)
    {
        return processor.manager->getStateTree().getChildWithName ("Filter");
    }

    /** Chooses the stub as the device selector does and waits until its instrument runs. */
    static bool choose (ProcessorOnVirtualPorts& processor, juce::ValueTree stub)
    {
        stub.setProperty ("Selected", "True", nullptr);
        return waitUntilRunning (processor);
    }

    static bool waitUntilRunning (ProcessorOnVirtualPorts& processor)
    {
        const auto list = devices (processor);
        return pumpMessagesUntil ([&] { return allRunning (list, 1); });
    }

    BusyablePorts ports { rig.ports };
};
} // namespace plugin_test
