// The embedded templates give every tree its tabled shape: types, property order, initial strings.

#include <gtest/gtest.h>

#include "core/trees/QVT_Tree_Templates.h"
#include "support/TreeProbe.h"

namespace
{
using TreeProbe::childTypes;

using Properties = std::vector<std::pair<const char*, const char*>>;

/** Checks names, order and string values of every property, and that there are no others. */
void expectProperties (const juce::ValueTree& tree, const Properties& expected)
{
    // A count mismatch ends this helper at once, so the loop can't index past the end of
    // `expected`. The calling test still goes on, because a fatal assertion leaves only the
    // function it stands in.
    ASSERT_EQ (tree.getNumProperties(), (int) expected.size()) << tree.getType().toString();

    for (int i = 0; i < (int) expected.size(); ++i)
    {
        // Reading by position rather than by name is what makes the order count: two swapped
        // properties fail at both of their indexes.
        const auto name = tree.getPropertyName (i);
        EXPECT_EQ (name.toString(), expected[(size_t) i].first) << tree.getType().toString() << " #" << i;
        // toString() gives the same text for the number 25 and the string "25", so the type needs
        // a check of its own.
        EXPECT_TRUE (tree[name].isString()) << name.toString();
        EXPECT_EQ (tree[name].toString(), expected[(size_t) i].second) << name.toString();
    }
}

// Numbers and flags are text here too ("-1", "False"), because expectProperties accepts string
// values only. Entries must stay in the order in which the template sets them.
const Properties discoveryProperties {
    { "State", "Waiting" },
    { "InputUUID", "-" },
    { "OutputUUID", "-" },
    { "Connected", "False" },
    { "Stable", "False" },
    { "Syncing", "False" },
    { "MPE", "False" },
    { "SessionId", "-1" },
    { "MidiChannel", "1" },
    { "VeltoDevice", "-" },
    { "ModelId", "-" },
    { "Version", "-" },
    { "LatestVersion", "-" },
    { "FirmwareType", "-" },
    { "ExpectingFirmwareType", "-" },
    { "Disconnect", "-" },
    { "Ignore", "-" },
    { "FactoryReset", "-" },
    { "LegacyPolyMaster", "False" },
    { "MillisecondSendThrottle", "0" },
    { "Opened", "False" },
    { "LedAnimCode", "0,15" },
};

const Properties managementProperties {
    { "State", "Waiting" }, { "Sources", "25" },  { "Destinations", "26" }, { "Type", "Patch" }, { "Mode", "Swap" },
    { "Directory", "-" },   { "Filenames", "-" }, { "Progress", "-" },      { "Error", "-" },
};

// The counters, the interval and the progress are strings as well: "0.0" and "0" are different
// values to this comparison, and so are "0s" and "0".
const Properties updaterProperties {
    { "State", "Waiting" },
    { "LoopUpdate", "False" },
    { "Type", "dev" },
    { "Date", "-" },
    { "BootloaderVersion", "-" },
    { "Version", "-" },
    { "RequiresConfirmation", "True" },
    { "UpdateConfirmed", "False" },
    { "FilesDownloaded", "0" },
    { "Instruction", "-" },
    { "Tests", "-" },
    { "TestState", "-" },
    { "TestExecuted", "-" },
    { "ReceivedMidi", "-" },
    { "SendProgress", "0.0" },
    { "SendInterval", "100" },
    { "SkippedTicks", "0" },
    { "SkipTick", "-" },
    { "Error", "-" },
    { "Re-requests", "0" },
    { "Duration", "0s" },
    { "InstallDuration", "0s" },
    { "TimeoutId", "-" },
    { "TimeoutDuration", "-" },
    { "Reflash", "False" },
    { "Force", "False" },
    { "Retry", "True" },
    { "Retries", "0" },
    { "Success", "-" },
    { "Successes", "0" },
    { "MinorRecoveries", "0" },
    { "MajorRecoveries", "0" },
    { "Failures", "0" },
    { "LogPath", "$Default" },
};
} // namespace

TEST (TreeTemplates, ManagerTreeHasItsPropertiesAndTwoEmptyChildren)
{
    const auto tree = QVT_Tree_Templates::createManagerTree();

    EXPECT_EQ (tree.getType().toString(), "VeltoDeviceManager");
    expectProperties (tree, { { "Refresh", "-" },
                              { "ForcedDevicesToAdd", "-" },
                              { "IgnoreDeviceName", "-" },
                              { "IgnoreDeviceIdIn", "-" },
                              { "IgnoreDeviceIdOut", "-" },
                              { "MidiForwarding", "True" },
                              { "LegacyPolyMode", "False" } });
    // StringArray equality compares element by element, so this fixes the order of the children as
    // well as their types.
    EXPECT_EQ (childTypes (tree), juce::StringArray ({ "Device", "Filter" }));
    // Neither count can be negative, so a sum of 0 means that both are 0.
    for (const auto& child : tree)
        EXPECT_EQ (child.getNumProperties() + child.getNumChildren(), 0) << child.getType().toString();
}

TEST (TreeTemplates, DeviceTemplateHasDiscoveryManagementAndUpdaterAsTabled)
{
    const auto tree = QVT_Tree_Templates::createDeviceTemplate();

    EXPECT_EQ (tree.getType().toString(), "UNKNOWN");
    expectProperties (tree, { { "Name", "UNKNOWN" }, { "Suffix", "" } });
    // The checks below pick children by index. Stopping here on a wrong list avoids comparing,
    // say, the Updater properties with the Management table.
    ASSERT_EQ (childTypes (tree), juce::StringArray ({ "Discovery", "Management", "Updater" }));

    expectProperties (tree.getChild (0), discoveryProperties);
    expectProperties (tree.getChild (1), managementProperties);
    expectProperties (tree.getChild (2), updaterProperties);
    for (const auto& child : tree)
        EXPECT_EQ (child.getNumChildren(), 0) << child.getType().toString();
}

TEST (TreeTemplates, StubAndPluginContainer)
{
    const auto stub = QVT_Tree_Templates::createStubTree();
    EXPECT_EQ (stub.getType().toString(), "Stub");
    expectProperties (stub, { { "Name", "-" },
                              { "Listed", "True" },
                              { "InputUUID", "-" },
                              { "OutputUUID", "-" },
                              { "Available", "False" },
                              { "Selected", "False" },
                              { "Index", "1" },
                              { "Loading", "False" } });
    EXPECT_EQ (stub.getNumChildren(), 0);

    const auto plugin = QVT_Tree_Templates::createPluginTree();
    EXPECT_EQ (plugin.getType().toString(), "Plugin");
    EXPECT_EQ (plugin.getNumProperties(), 0);
    // This has to be fatal: getChild (0) on a tree without children returns an invalid tree, which
    // also counts 0 properties and 0 children, so the next check would pass for a missing "Stubs".
    ASSERT_EQ (childTypes (plugin), juce::StringArray ({ "Stubs" }));
    EXPECT_EQ (plugin.getChild (0).getNumProperties() + plugin.getChild (0).getNumChildren(), 0);
}

TEST (TreeTemplates, EachCallGivesATreeOfItsOwn)
{
    // A juce::ValueTree is a handle to shared data, and copying it copies no properties. If the
    // function returned handles to one common tree, the "Running" written through `first` would
    // show up in `second`.
    auto first = QVT_Tree_Templates::createDeviceTemplate();
    first.getChildWithName ("Discovery").setProperty ("State", "Running", nullptr);

    const auto second = QVT_Tree_Templates::createDeviceTemplate();
    EXPECT_EQ (second.getChildWithName ("Discovery")["State"].toString(), "Waiting");
    // ValueTree comparison looks at the identity of the underlying data, not its contents, so this
    // proves that the Discovery nodes are separate objects. Two equal but distinct nodes would
    // pass too.
    EXPECT_NE (first.getChild (0), second.getChild (0));
}
