#pragma once

#include "core/devices/QVT_Velto_Device.h"

#include <functional>
#include <memory>

/** Every instrument model as the tests build it: its tree from its tree factory (with the port
    identifiers written in) and its device class on that tree. */
struct ModelDevices
{
    const char* name;
    int modelId;
    std::function<juce::ValueTree()> createTree;
    std::function<std::unique_ptr<QVT_Velto_Device> (juce::ValueTree, const QVT_Midi_Context&)> createDevice;

    /** The model's tree with these port identifiers ("-" for a tree without ports). */
    juce::ValueTree treeFor (const juce::String& input, const juce::String& output) const;

    /** The eight models, in model-id order. */
    static const std::vector<ModelDevices>& all();
    static const ModelDevices& forModel (int modelId);
};
