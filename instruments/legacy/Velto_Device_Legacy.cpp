#include "instruments/legacy/Velto_Device_Legacy.h"

#include "core/trees/QVT_Tree_Ids.h"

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
    auto handle = std::make_unique<MidiDevice> ((int) discovery[QVT_Tree_Ids::modelId], name, name, device.getValueIO(),
                                                handedTree, deviceContext);
    // Editors share an instrument by its input port, which the port's name alone does not tell.
    const auto inputPort = discovery[QVT_Tree_Ids::inputUUID].toString();
    if (inputPort.isNotEmpty() && inputPort != "-")
        handle->readsBesideOthersOn (deviceContext.ports, inputPort);
    return handle;
}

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
