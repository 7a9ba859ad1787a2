#pragma once

// The plug-in as a host runs it: its processor, with the plug-in's device manager, on virtual ports
// and a driven clock; an instrument chosen in its device selector; and its editor, which a test
// closes and opens again as a host does, while the processor, the devices and their state objects
// stay.

#include "app/VaziruraV3AudioProcessor.h"
#include "app/VaziruraV3AudioProcessorEditor.h"
#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "app/tabs/Velto_Tab.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/InstrumentBench.h"
#include "support/ScopedCreationHook.h"

struct PluginEditorOnPorts : InstrumentBench
{
    PluginEditorOnPorts()
        : InstrumentBench ("vaz_plugin_editor_")
    {
    }

    ~PluginEditorOnPorts()
    {
        editor.reset();
        processor.reset();
    }

    /** Lets the detector find the plugged-in instrument, picks it in the device selector and waits
        until its device runs. */
    bool chooseInstrument()
    {
        scan();
        auto stubs = dynamic_cast<QVT_Velto_Device_Plugin_Manager&> (manager()).getStubs();
        if (!pumpMessagesUntil ([&] { return stubs.getNumChildren() > 0; }, 20000))
            return false;

        stubs.getChild (0).setProperty ("Selected", "True", nullptr);
        const auto list = devicesOf (manager());
        return pumpMessagesUntil ([&] { return allRunning (list, 1); }, 20000);
    }

    /** A new editor in a window of its own, as the host opens it: the tabs of the instruments found
        before come once it is on screen, the chosen one's shown. */
    void openEditor()
    {
        editor.reset (processor->createEditor());
        editor->setSize (VaziruraV3AudioProcessorEditor::defaultWidth, VaziruraV3AudioProcessorEditor::defaultHeight);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpPendingMessages();
    }

    /** The host deletes the editor, its tabs, frames and pages with it. */
    void closeEditor() { editor.reset(); }

    /** The editor of the shown tab, when it is a `Frame`. */
    template <typename Frame>
    Frame* shownFrame() const
    {
        auto& tabs = dynamic_cast<VaziruraV3AudioProcessorEditor&> (*editor).getTabManager();
        auto* tab = dynamic_cast<Velto_Tab*> (tabs.getCurrentContent());
        return tab != nullptr ? dynamic_cast<Frame*> (tab->getContent()) : nullptr;
    }

    QVT_Velto_Device_Manager& manager() const { return processor->getDeviceManager(); }
    QVT_Velto_Device& device() const { return *manager().getDevices().front(); }
    MidiDevice& handle() const { return *Velto_Device_Legacy::findMidiDevice (device()); }

    const ScopedCreationHook asPlugin { false };
    std::unique_ptr<VaziruraV3AudioProcessor> processor = std::make_unique<VaziruraV3AudioProcessor> (
        VaziruraV3AudioProcessor::Environment { rig.context(), folder, {} });
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
