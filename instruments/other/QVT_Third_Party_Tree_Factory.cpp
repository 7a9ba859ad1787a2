/*
 * Fills a device tree with one Discovery child parsed from an XML template and marks it connected
 * straight away.
 */
#include "instruments/other/QVT_Third_Party_Tree_Factory.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
// Only what the device manager needs to route another maker's port; no handshake state.
const char* const discoveryTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<Discovery State="Waiting" InputUUID="-" OutputUUID="-" Connected="False" MidiChannel="-"
           VeltoDevice="-" ModelId="-" Version="-" FirmwareType="-" ExpectingFirmwareType="-"/>
)";
} // namespace

QVT_Third_Party_Tree_Factory::QVT_Third_Party_Tree_Factory (const juce::String& portNameToUse)
    : portName (portNameToUse)
{
}

juce::String QVT_Third_Party_Tree_Factory::nameForModel (bool) const { return portName; }

void QVT_Third_Party_Tree_Factory::build (juce::ValueTree& deviceTree)
{
    auto discovery = juce::ValueTree::fromXml (discoveryTemplate);
    deviceTree.appendChild (discovery, nullptr);

    // The appended child and `discovery` are the same shared node, so values set after the append
    // still reach the device tree and replace those of the template.
    discovery.setProperty (QVT_Tree_Ids::modelId, "-", nullptr);
    discovery.setProperty (QVT_Tree_Ids::connected, "True", nullptr);
}
