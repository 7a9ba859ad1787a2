#pragma once

#include "app/VaziruraV3AudioProcessor.h"
#include "core/handle/MidiDevice.h"
#include "presets/tovin_wendra/TovinWendraPresetView.h"
#include "support/InstrumentBench.h"
#include "support/ScopedCreationHook.h"
#include "support/TemporaryRoot.h"
#include "support/gui/HostedPluginEditor.h"

#include <gtest/gtest.h>

/** The plug-in as a host runs it, on virtual ports and a driven clock: the processor, its device
    manager, the instrument's device and state object stay while the editor is opened, closed and
    opened again, as a host does when the user closes the plug-in's window. One simulated instrument,
    chosen in the device selector; the librarians' local libraries live in a folder of the rig's own. */
struct PluginEditorRig : InstrumentBench
{
    PluginEditorRig();

    /** Plugs in an instrument of the model, chooses it in the device selector and, once its device
        runs, opens the editor; false when the instrument is not listed or does not run in time.
        `teach` adds the instrument's answers after its handshake's, before the rows that take the
        model's other commands silently. */
    bool start (int modelId, const std::function<void (SimulatedInstrument&)>& teach = {});
    /** As `start`, without opening the editor. */
    bool startClosed (int modelId, const std::function<void (SimulatedInstrument&)>& teach = {});

    /** The host opens the editor in its window; the instrument's tab shows its editor frame. */
    void openEditor();

    /** The host closes the editor: the tab, its frame and pages go, everything else stays. */
    void closeEditor() { host.close(); }

    void reopen();

    /** The shown tab's editor frame when it is a `Frame`; null when there is none. */
    template <typename Frame>
    Frame* shownFrame() const
    {
        auto* tab = host.shownTab();
        return tab != nullptr ? dynamic_cast<Frame*> (tab->getContent()) : nullptr;
    }

    /** The shown tab's editor frame, as `Frame`. */
    template <typename Frame>
    Frame& frame() const
    {
        auto* shown = shownFrame<Frame>();
        EXPECT_NE (shown, nullptr);
        return *shown;
    }

    /** The instrument's device handle, which outlives every editor. */
    MidiDevice& handle() const;
    /** The instrument's handle, none while no instrument is plugged in. */
    MidiDevice* findHandle() const;

    template <typename State>
    State& state() const
    {
        return *dynamic_cast<State*> (handle().getState());
    }

    void fromInstrument (const std::vector<juce::MidiMessage>& messages);

    /** The host plays `messages` into the plug-in in one audio block, through the processor as a
        host's audio thread does; they reach the instrument when the manager next drains them. */
    void fromHost (const std::vector<juce::MidiMessage>& messages);
    /** As `fromHost`, then the driven clock passes the manager's next drain, which sends them on. */
    void fromHostDrained (const std::vector<juce::MidiMessage>& messages);

    /** Whether the instrument has received a message that `matches`. */
    bool received (const std::function<bool (const juce::MidiMessage&)>& matches) const;

    /** The device of the first instrument `processorToSearch`'s manager drives; null when none. */
    static MidiDevice* handleOf (VaziruraV3AudioProcessor& processorToSearch);

    const ScopedCreationHook pluginBuild { false };
    TemporaryRoot libraryRoot;
    PresetLibraryLocation::Scope libraries { libraryRoot };
    std::unique_ptr<SimulatedInstrument> instrument;
    const std::unique_ptr<VaziruraV3AudioProcessor> processor = std::make_unique<VaziruraV3AudioProcessor> (
        VaziruraV3AudioProcessor::Environment { rig.context(), folder, {} });
    HostedPluginEditor host { *processor };
};

/** Another instance of the plug-in in the same host, on the rig's ports and clock: its own
    processor, device manager, state object and editor. Every instrument's message reaches both
    instances, as a port shared by two instances delivers it to each. */
struct OtherPluginInstance
{
    explicit OtherPluginInstance (PluginEditorRig& rig);
    ~OtherPluginInstance() { host.close(); }

    /** Chooses the instrument the rig's instance drives, in this instance's device selector, and
        opens the editor once its device runs; false when it does not run in time. */
    bool choose (PluginEditorRig& rig);

    MidiDevice* findHandle() const { return PluginEditorRig::handleOf (*processor); }

    template <typename Frame>
    Frame* shownFrame() const
    {
        auto* tab = host.shownTab();
        return tab != nullptr ? dynamic_cast<Frame*> (tab->getContent()) : nullptr;
    }

    const std::unique_ptr<VaziruraV3AudioProcessor> processor;
    HostedPluginEditor host { *processor };
};
