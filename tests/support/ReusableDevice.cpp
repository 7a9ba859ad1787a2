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
    tree.removeListener (this);
    device.reset();
}

void ReusableDevice::build()
{
    restorer.reset();

    if (tree.isValid())
        tree.removeListener (this);

    device.reset();
    device = factory.createDevice (modelId, inputId, outputId);
    jassert (device != nullptr);
    tree = device->getState();
    restorer = std::make_unique<TreeRestorer> (tree);
    tree.addListener (this);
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
