#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <initializer_list>

/** Device trees built by hand for the value-mapping tests: just the parts the mapping reads. */
namespace TestDeviceTrees
{
struct Entry
{
    const char* name; // "M1m0"
    const char* tag;
    int min = 0;
    int max = 127;
};

/** A parameter node with Name, Value, HostIndex, AppCount, SynthCount and its version entries. */
inline juce::ValueTree makeParameterNode (const juce::String& id, std::initializer_list<Entry> entries)
{
    juce::ValueTree node (id);
    node.setProperty ("Name", id, nullptr)
        .setProperty ("Value", 0, nullptr)
        .setProperty ("HostIndex", -1, nullptr)
        .setProperty ("AppCount", 0, nullptr)
        .setProperty ("SynthCount", 0, nullptr);

    juce::ValueTree versions ("Versions");

    for (const auto& e : entries)
        versions.appendChild (juce::ValueTree (e.name)
                                  .setProperty ("Tag", e.tag, nullptr)
                                  .setProperty ("Min", e.min, nullptr)
                                  .setProperty ("Max", e.max, nullptr),
                              nullptr);

    node.appendChild (versions, nullptr);
    return node;
}

/** A parameter node with the single entry "M1m0" that every model's tree carries. */
inline juce::ValueTree makeParameterNode (const juce::String& id, const char* tag, int min = 0, int max = 127)
{
    return makeParameterNode (id, { Entry { "M1m0", tag, min, max } });
}

/** A device tree of the given type with a Discovery child and an empty Properties child. */
inline juce::ValueTree makeDeviceTree (const juce::String& type = "Z8", int modelId = 24)
{
    juce::ValueTree device (type);
    device.appendChild (juce::ValueTree ("Discovery")
                            .setProperty ("MidiChannel", "1", nullptr)
                            .setProperty ("ModelId", modelId, nullptr)
                            .setProperty ("Version", "-", nullptr),
                        nullptr);
    device.appendChild (juce::ValueTree ("Properties"), nullptr);
    return device;
}

inline juce::ValueTree addNode (juce::ValueTree& device, juce::ValueTree node)
{
    device.getChildWithName ("Properties").appendChild (node, nullptr);
    return node;
}
} // namespace TestDeviceTrees
