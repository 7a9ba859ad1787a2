#pragma once

// The plug-in as a host runs it, on virtual ports and a driven clock: the processor, its device
// manager, the instrument's device and state object stay while the editor is opened, closed and
// opened again, as a host does when the user closes the plug-in's window. One simulated instrument,
// chosen in the device selector; the librarians' local libraries live in a folder of the rig's own.

#include "app/VaziruraV3AudioProcessor.h"
#include "app/VaziruraV3AudioProcessorEditor.h"
#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "app/tabs/Velto_Tab.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "presets/tovin_wendra/TovinWendraPresetView.h"
#include "support/InstrumentBench.h"
#include "support/ScopedCreationHook.h"
#include "support/TemporaryRoot.h"

#include <gtest/gtest.h>

struct PluginEditorRig : InstrumentBench
{
    /** `teach` adds the instrument's answers before those every instrument of the model gives. */
    explicit PluginEditorRig (int modelId, const std::function<void (SimulatedInstrument&)>& teach = {})
        : InstrumentBench ("vaz_plugin_editor_")
    {
        instrument =
            std::make_unique<SimulatedInstrument> (rig.ports, SimulatedModels::forModel (modelId).portName, rig.clock);
        if (teach)
            teach (*instrument);
        SimulatedModels::teach (*instrument, SimulatedModels::forModel (modelId),
                                SimulatedModels::Firmware::application);
        SimulatedModels::acceptCommands (*instrument, modelId);
        instrument->acceptSilently ([] (const juce::MidiMessage&) { return true; });

        processor = std::make_unique<VaziruraV3AudioProcessor> (
            VaziruraV3AudioProcessor::Environment { rig.context(), folder, {} });
        auto& manager = dynamic_cast<QVT_Velto_Device_Plugin_Manager&> (processor->getDeviceManager());
        scan();
        const auto stubs = manager.getStubs();
        EXPECT_TRUE (pumpMessagesUntil ([&] { return stubs.getNumChildren() > 0; }, 20000));
        stubs.getChild (0).setProperty ("Selected", "True", nullptr);
        const auto list = devicesOf (manager);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return allRunning (list, 1); }, 20000));
        open();
    }

    ~PluginEditorRig()
    {
        close();
        processor.reset();
    }

    /** The host opens the editor in its window; the instrument's tab shows its editor frame. */
    void open()
    {
        editor.reset (processor->createEditorIfNeeded());
        host = std::make_unique<juce::DocumentWindow> ("Host", juce::Colours::black, 0);
        host->setUsingNativeTitleBar (true);
        host->setContentNonOwned (editor.get(), true);
        EXPECT_TRUE (pumpMessagesUntil ([this] { return frameOrNull() != nullptr; }));
    }

    /** The host closes the editor: the tab, its frame and pages go, everything else stays. */
    void close()
    {
        if (editor == nullptr)
            return;
        host->clearContentComponent();
        processor->editorBeingDeleted (editor.get());
        editor.reset();
        host.reset();
    }

    void reopen()
    {
        close();
        open();
    }

    /** The shown tab's editor frame, as `Frame`. */
    template <typename Frame>
    Frame& frame()
    {
        auto* shown = dynamic_cast<Frame*> (frameOrNull());
        EXPECT_NE (shown, nullptr);
        return *shown;
    }

    juce::Component* frameOrNull()
    {
        if (editor == nullptr)
            return nullptr;
        auto& bar = dynamic_cast<VaziruraV3AudioProcessorEditor&> (*editor).getTabManager().getTabBar();
        auto* tab = bar.getNumTabs() > 0 ? bar.getTab (0) : nullptr;
        return tab != nullptr ? tab->getContent() : nullptr;
    }

    /** The instrument's device handle, which outlives every editor. */
    MidiDevice& handle()
    {
        auto& manager = processor->getDeviceManager();
        QVT_Midi_Device* device = nullptr;
        EXPECT_TRUE (manager.getDeviceForTree (devicesOf (manager).getChild (0), device));
        return *Velto_Device_Legacy::findMidiDevice (*dynamic_cast<QVT_Velto_Device*> (device));
    }

    template <typename State>
    State& state()
    {
        return *dynamic_cast<State*> (handle().getState());
    }

    ManualClock& clock() { return rig.clock; }

    void fromInstrument (const std::vector<juce::MidiMessage>& messages)
    {
        for (const auto& message : messages)
            instrument->sendToHost (message);
    }

    /** Whether the instrument has received a message that `matches`. */
    bool received (const std::function<bool (const juce::MidiMessage&)>& matches) const
    {
        for (const auto& r : instrument->getReceived())
            if (matches (r.message))
                return true;
        return false;
    }

    ScopedCreationHook pluginBuild { false };
    TemporaryRoot libraryRoot;
    PresetLibraryLocation::Scope libraries { libraryRoot };
    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<VaziruraV3AudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> host;
};
