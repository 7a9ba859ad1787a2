#include "instruments/legacy/Velto_Device_Legacy.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
/** The identifier of the input port the device reads from now; empty for a device without ports. */
juce::String inputPortOf (const QVT_Velto_Device& device)
{
    const auto identifier =
        device.getState().getChildWithName (QVT_Tree_Ids::discovery)[QVT_Tree_Ids::inputUUID].toString();
    return identifier != "-" ? identifier : juce::String();
}
} // namespace

Velto_Device_Legacy::Velto_Device_Legacy (QVT_Velto_Device& deviceToServe, juce::ValueTree treeToHand,
                                          const QVT_Midi_Context& contextToUse)
    : device (deviceToServe)
    , handedTree (treeToHand)
    , deviceContext (contextToUse)
    , midiDevice (makeMidiDevice())
{
    device.getNetwork().addPort (midiDevice->getPort());
}

std::unique_ptr<MidiDevice> Velto_Device_Legacy::makeMidiDevice() const
{
    const auto name = device.getState()[QVT_Tree_Ids::name].toString();
    const auto discovery = device.getState().getChildWithName (QVT_Tree_Ids::discovery);
    // Editors share an instrument by its input port, which the port's name alone does not tell.
    return std::make_unique<MidiDevice> ((int) discovery[QVT_Tree_Ids::modelId], name, name, device.getValueIO(),
                                         handedTree, deviceContext, inputPortOf (device));
}

void Velto_Device_Legacy::followInputPort() { midiDevice->readsFrom (inputPortOf (device)); }

void Velto_Device_Legacy::renewMidiDevice()
{
    device.getNetwork().removePort (&midiDevice->getPort());
    midiDevice.reset();
    midiDevice = makeMidiDevice();
    device.getNetwork().addPort (midiDevice->getPort());
}

MidiDevice* Velto_Device_Legacy::findMidiDevice (QVT_Velto_Device& device)
{
    auto* legacy = dynamic_cast<Velto_Device_Legacy*> (&device);
    return legacy != nullptr ? &legacy->getMidiDevice() : nullptr;
}
