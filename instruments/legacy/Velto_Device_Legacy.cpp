#include "instruments/legacy/Velto_Device_Legacy.h"

Velto_Device_Legacy::Velto_Device_Legacy (QVT_Velto_Device& device, juce::ValueTree handedTree,
                                          const QVT_Midi_Context& context)
    : midiDevice ((int) device.getState().getChildWithName ("Discovery")["ModelId"],
                  device.getState()["Name"].toString(), device.getState()["Name"].toString(), device.getValueIO(),
                  handedTree, context)
{
    device.getNetwork().addPort (midiDevice.getPort());
}

MidiDevice* Velto_Device_Legacy::findMidiDevice (QVT_Velto_Device& device)
{
    auto* legacy = dynamic_cast<Velto_Device_Legacy*> (&device);
    return legacy != nullptr ? &legacy->getMidiDevice() : nullptr;
}
