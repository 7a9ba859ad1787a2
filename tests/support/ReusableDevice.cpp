#include "ReusableDevice.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
// Clearing the device stirs its tree, and restoring that stirs the device; a few rounds settle
// every device we have, more means the two feed each other.
constexpr int maxResetRounds = 4;
} // namespace

ReusableDevice::ReusableDevice (QVT_Velto_Device_Factory& factoryToUse, int model, const juce::String& input,
                                const juce::String& output)
    : factory (factoryToUse)
    , modelId (model)
    , inputId (input)
    , outputId (output)
{
    build();
}

ReusableDevice::~ReusableDevice()
{
    restorer.reset();
    discovery.removeListener (this);
    device.reset();
}

void ReusableDevice::build()
{
    restorer.reset();

    if (discovery.isValid())
        discovery.removeListener (this);

    device.reset();
    device = factory.createDevice (modelId, inputId, outputId);
    jassert (device != nullptr);
    restorer = std::make_unique<TreeRestorer> (device->getState());
    // Only the restorer listens on the whole tree: with a second listener there, every change
    // anywhere in the tree copied the root's list of listeners, an allocation per change.
    discovery = device->getState().getChildWithName (QVT_Tree_Ids::discovery);
    discovery.addListener (this);
    portsClosed = false;
}

void ReusableDevice::reset()
{
    for (int round = 0; round < maxResetRounds; ++round)
    {
        if (!restorer->restore() || portsClosed)
            break;

        device->resetToBuiltState();

        if (!restorer->hasChanges() && !portsClosed)
            return;
    }

    ++rebuilds;
    build();
}

void ReusableDevice::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (node.hasType (QVT_Tree_Ids::discovery) && property == QVT_Tree_Ids::connected &&
        node[property].toString() == "False")
        portsClosed = true;
}
