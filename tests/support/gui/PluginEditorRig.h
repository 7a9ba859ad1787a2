#pragma once

#include "app/VaziruraV3AudioProcessor.h"
#include "app/VaziruraV3AudioProcessorEditor.h"
#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "app/tabs/Velto_Tab.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/InstrumentBench.h"
#include "support/ScopedCreationHook.h"

#include <gtest/gtest.h>

/** The plug-in's processor as a host holds it, on virtual ports and a driven clock, with one
    instrument chosen in its device selector. The editor opens and closes as a host opens and
    closes the plug-in's window: closing deletes the editor with its tabs, frames and pages, while
    the processor, the device manager, the device and its state object stay. */
struct PluginEditorRig : InstrumentBench
{
    /** `teach` adds the instrument's replies beyond the handshake of its model. */
    explicit PluginEditorRig (int modelId, const std::function<void (SimulatedInstrument&)>& teach = {})
        : InstrumentBench ("vaz_plugin_editor_")
        , instrument (plugIn (modelId, nullptr, teach))
    {
        processor = std::make_unique<VaziruraV3AudioProcessor> (
            VaziruraV3AudioProcessor::Environment { rig.context(), folder, {} });
        chooseInstrument();
        openEditor();
    }

    ~PluginEditorRig()
    {
        editor.reset();
        processor.reset();
    }

    void openEditor()
    {
        editor.reset (processor->createEditor());
        editor->setSize (VaziruraV3AudioProcessorEditor::defaultWidth, VaziruraV3AudioProcessorEditor::defaultHeight);
        // In the host's window: a tab builds its editor when it first shows on the screen.
        editor->addToDesktop (0);
        editor->setVisible (true);
        // Building an editor takes seconds on a loaded machine running sanitized builds.
        EXPECT_TRUE (pumpMessagesUntil ([this] { return shownContent() != nullptr; }, 20000))
            << "the tab shows its editor";
    }

    void closeEditor() { editor.reset(); }

    void reopenEditor()
    {
        closeEditor();
        openEditor();
    }

    /** The shown tab's editor frame, once the instrument runs. */
    template <typename Frame>
    Frame& frame()
    {
        auto* shown = dynamic_cast<Frame*> (shownContent());
        jassert (shown != nullptr);
        return *shown;
    }

    juce::ValueTree deviceTree() const { return devicesOf (processor->getDeviceManager()).getChild (0); }

    MidiDevice& handle()
    {
        QVT_Midi_Device* device = nullptr;
        processor->getDeviceManager().getDeviceForTree (deviceTree(), device);
        auto* found = Velto_Device_Legacy::findMidiDevice (*dynamic_cast<QVT_Velto_Device*> (device));
        jassert (found != nullptr);
        return *found;
    }

    ScopedCreationHook plugin { false };
    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<VaziruraV3AudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

private:
    void chooseInstrument()
    {
        auto& manager = dynamic_cast<QVT_Velto_Device_Plugin_Manager&> (processor->getDeviceManager());
        const auto stubs = manager.getStubs();
        scan();
        ASSERT_TRUE (pumpMessagesUntil ([&] { return stubs.getNumChildren() > 0; }, 20000));
        stubs.getChild (0).setProperty ("Selected", "True", nullptr);
        const auto list = devicesOf (manager);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return allRunning (list, 1); }, 20000)) << "the instrument runs";
    }

    juce::Component* shownContent() const
    {
        auto* tab = dynamic_cast<VaziruraV3AudioProcessorEditor&> (*editor).getTabManager().getTabBar().getCurrentTab();
        return tab != nullptr && tab->getDisplay() == Velto_Tab::Display::editor ? tab->getContent() : nullptr;
    }
};
