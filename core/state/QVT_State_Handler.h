#pragma once

#include "core/midi/QVT_Midi_Port_Layer.h"

#include <juce_data_structures/juce_data_structures.h>

/** The plug-in's state in the host's project: the whole manager tree in the framework's binary tree
    format. A restore brings back the host MIDI filter switches at once, announces the first saved
    instrument as a plug-in stub (`Loading` and `Selected` "True"), and copies that instrument's
    saved parameter values into the first device tree of the same model to join `Device`, which
    sends them to the instrument.

    Data that is not a saved manager tree (garbage, truncated, another plug-in's) is refused and
    changes nothing. Saved values that are not numbers are skipped, the others are clamped to the
    parameter's `Min` .. `Max`, so a restore never sends a value the instrument cannot take. */
class QVT_State_Handler final : private juce::ValueTree::Listener
{
public:
    /** Listens to the manager tree (which must hold `Device`); `ports` are polled for the stubs. */
    explicit QVT_State_Handler (juce::ValueTree managerTree,
                                QVT_Midi_Port_Layer& ports = QVT_Midi_Port_Layer::system());
    ~QVT_State_Handler() override;

    /** Replaces the block's contents with the saved state. Message thread. */
    void save (juce::MemoryBlock& destination) const;

    /** Restores a state that `save` produced; false when the data is refused. Called off the
        message thread, the checked state is applied on the message thread shortly after. */
    bool load (const void* data, int sizeInBytes);

    /** True while saved parameter values wait for their instrument. */
    bool isWaitingForDevice() const { return pendingDevice.isValid(); }

private:
    void restore (const juce::ValueTree& saved);
    void restoreFilters (const juce::ValueTree& savedFilters);
    void announcePendingDevice();
    void applySavedValues (const juce::ValueTree& savedDevice, juce::ValueTree& liveDevice);
    void forgetPendingDevice();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    juce::ValueTree managerTree;
    juce::ValueTree deviceList;
    QVT_Midi_Port_Layer& ports;

    /** The saved device tree whose values wait for a device of its type; invalid when none. */
    juce::ValueTree pendingDevice;

    /** The stub announced for the pending device; its deselection abandons the restore. */
    juce::ValueTree restoredStub;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QVT_State_Handler)
    JUCE_DECLARE_NON_COPYABLE (QVT_State_Handler)
};
