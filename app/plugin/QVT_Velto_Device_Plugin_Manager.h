#pragma once

#include "app/plugin/QVT_Plugin_Midi_Filters.h"
#include "app/plugin/QVT_Plugin_Param_Bank.h"
#include "core/manager/QVT_Velto_Device_Manager.h"
#include "core/trees/QVT_Tree_Ids.h"

/** The device manager of a plug-in instance, which drives one instrument at a time.

    Every recognised port pair gets a stub under the manager tree's `Plugin` > `Stubs`; only the
    stub the user selects (its `Selected` "True", written by the device selector) becomes a device,
    and the 300 host parameters follow that device's parameter nodes. A chosen instrument that is
    unplugged and plugged in again is reconnected without the user. While the chosen instrument
    restarts for an update, a port pair of its model that appears gets a device only to hear what
    it answers: the base manager's rule tells whether it is the chosen instrument (which then stays
    chosen on the new ports) or another one (whose device goes again). Host MIDI passes eight named
    filters (their flags under `Filter`), and the host's project keeps the whole manager tree, from
    which the filters, the chosen instrument and its parameter values are restored.

    Message thread, except `saveState` and `loadState`, which run where the host calls them. */
class QVT_Velto_Device_Plugin_Manager : public QVT_Velto_Device_Manager
{
public:
    /** `options.processor` receives the host parameters (none without one). */
    explicit QVT_Velto_Device_Plugin_Manager (Options options, Environment environment = {});
    ~QVT_Velto_Device_Plugin_Manager() override;

    void saveState (juce::MemoryBlock& destination) override;
    void loadState (const void* data, int sizeInBytes) override;
    void afterPropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void devicesRemoved (const juce::Array<QVT_Midi_Device_Entry>& entries) override;
    void devicesAdded (const juce::Array<QVT_Midi_Device_Entry>& entries) override;

    QVT_Plugin_Param_Bank& getParamBank() { return paramBank; }
    juce::ValueTree getPluginTree() const { return pluginTree; }
    juce::ValueTree getStubs() const { return pluginTree.getChildWithName (QVT_Tree_Ids::stubs); }

private:
    /** The stub of the port pair; with `completeRestored`, a restored stub still waiting for its
        ports matches by name and takes the pair's name and identifiers. */
    juce::ValueTree findStub (const QVT_Midi_Device_Entry& entry, bool completeRestored);
    static QVT_Midi_Device_Entry entryFromStub (const juce::ValueTree& stub);
    void markStubListed (juce::ValueTree stub);
    void markStubUnlisted (const QVT_Midi_Device_Entry& entry);
    void selectStub (juce::ValueTree stub);

    /** Makes the stub's device, or finds it, and binds the host parameters to it. On the ports a
        held device had before its update reboot, a fresh device is made that the held device takes
        the ports over from, as the base manager adopts ports. */
    void connectStub (const juce::ValueTree& stub);

    /** Makes a device for a stub that may be the chosen instrument back from an update reboot, so
        that its instrument answers; the base manager's rule then tells. */
    void probe (const juce::ValueTree& stub);

    /** Only the chosen instrument's device stays; a probed one that is another instrument goes. */
    void keepAsOwnDevice (juce::ValueTree discovery) override;
    /** The chosen instrument came back from an update reboot on a stub's ports: that stub becomes
        the chosen one. */
    void portsTakenOver (const juce::ValueTree& heldDevice) override;

    /** The chosen instrument's device while an update holds it through a reboot; invalid otherwise. */
    juce::ValueTree chosenDeviceAwaitingReboot() const;

    static bool isOfModel (const juce::ValueTree& stub, const juce::ValueTree& deviceTree);
    void releaseStub (const juce::ValueTree& stub);
    bool hasDevice (const juce::ValueTree& stub) const;

    /** A restored stub whose instrument's ports were reported before the project was loaded: the
        stub of those ports is chosen in its place. False when no such ports are present. */
    bool handOverToReportedStub (juce::ValueTree restoredStub);

    QVT_Midi_Context midi;
    juce::ValueTree pluginTree;
    juce::ValueTree selectedStub;
    QVT_Patch_Controllers patchControllers;
    QVT_Plugin_Param_Bank paramBank;

    JUCE_DECLARE_NON_COPYABLE (QVT_Velto_Device_Plugin_Manager)
};
