/*
 * Marks a port's tree as not a Velto device, then forwards its incoming messages to a callback.
 */
#include "instruments/other/QVT_Third_Party_Device.h"

#include "core/trees/QVT_Tree_Ids.h"

QVT_Third_Party_Device::QVT_Third_Party_Device (juce::ValueTree deviceTree, Callback callbackToUse,
                                                const QVT_Midi_Context& context)
    : QVT_Midi_Device (deviceTree, context)
    , discovery (deviceTree.getChildWithName (QVT_Tree_Ids::discovery))
    , callback (std::move (callbackToUse))
{
    // A ValueTree refers to shared data, so the device tree changes too.
    discovery.setProperty (QVT_Tree_Ids::veltoDevice, "False", nullptr);
}

void QVT_Third_Party_Device::handleMidiMessage (const juce::MidiMessage& message)
{
    if (callback)
        callback (message);
}
