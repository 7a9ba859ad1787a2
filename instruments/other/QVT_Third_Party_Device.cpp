#include "instruments/other/QVT_Third_Party_Device.h"

QVT_Third_Party_Device::QVT_Third_Party_Device (juce::ValueTree deviceTree, Callback callbackToUse,
                                                const QVT_Midi_Context& context)
    : QVT_Midi_Device (deviceTree, context)
    , discovery (deviceTree.getChildWithName ("Discovery"))
    , callback (std::move (callbackToUse))
{
    discovery.setProperty ("VeltoDevice", "False", nullptr);
}

void QVT_Third_Party_Device::handleMidiMessage (const juce::MidiMessage& message)
{
    if (callback)
        callback (message);
}
