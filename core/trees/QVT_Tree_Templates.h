#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The state-tree templates compiled into the program. Each call parses its XML afresh, so every
    caller gets a tree of its own; all values read from a template are strings. */
namespace QVT_Tree_Templates
{
/** The device manager's tree: root `VeltoDeviceManager` with its command and option properties and
    the empty children `Device` and `Filter`. */
juce::ValueTree createManagerTree();

/** The common part of every instrument's tree: root "UNKNOWN" with `Name` and `Suffix`, and the
    children `Discovery`, `Management` and `Updater` with their initial values (`Updater` `Type` is
    the template's "dev"; the tree factory writes the built values). */
juce::ValueTree createDeviceTemplate();

/** One plug-in stub: root `Stub` with `Name`, `Listed`, the port identifiers, `Available`,
    `Selected`, `Index` and `Loading`. */
juce::ValueTree createStubTree();

/** The plug-in build's container: root `Plugin` holding one empty `Stubs` child. */
juce::ValueTree createPluginTree();
} // namespace QVT_Tree_Templates
