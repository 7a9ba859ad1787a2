/*
 * Keeps the initial state trees as XML text and turns them into ValueTrees on request. The create
 * functions differ only in the text they give to parse, where element names become node types and
 * attributes become string properties. The spelling used here therefore has to match QVT_Tree_Ids,
 * through which other code looks the nodes up.
 */
#include "core/trees/QVT_Tree_Templates.h"

namespace
{
// Attribute order is property order: readers and the plug-in state rely on the tabled order.
constexpr const char* managerXml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<VeltoDeviceManager Refresh="-" ForcedDevicesToAdd="-" IgnoreDeviceName="-" IgnoreDeviceIdIn="-"
                    IgnoreDeviceIdOut="-" MidiForwarding="True" LegacyPolyMode="False">
  <Device/>
  <Filter/>
</VeltoDeviceManager>
)xml";

// The root type is a placeholder that the tree factory replaces with the model's short name. The
// three nodes have to stay direct children of the root, because getChildWithName does not search
// deeper.
constexpr const char* deviceXml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<UNKNOWN Name="UNKNOWN" Suffix="">
  <Discovery State="Waiting" InputUUID="-" OutputUUID="-" Connected="False" Stable="False" Syncing="False"
             MPE="False" SessionId="-1" MidiChannel="1" VeltoDevice="-" ModelId="-" Version="-" LatestVersion="-"
             FirmwareType="-" ExpectingFirmwareType="-" Disconnect="-" Ignore="-" FactoryReset="-"
             LegacyPolyMaster="False" MillisecondSendThrottle="0" Opened="False" LedAnimCode="0,15"/>
  <Management State="Waiting" Sources="25" Destinations="26" Type="Patch" Mode="Swap" Directory="-" Filenames="-"
              Progress="-" Error="-"/>
  <Updater State="Waiting" LoopUpdate="False" Type="dev" Date="-" BootloaderVersion="-" Version="-"
           RequiresConfirmation="True" UpdateConfirmed="False" FilesDownloaded="0" Instruction="-" Tests="-"
           TestState="-" TestExecuted="-" ReceivedMidi="-" SendProgress="0.0" SendInterval="100" SkippedTicks="0"
           SkipTick="-" Error="-" Re-requests="0" Duration="0s" InstallDuration="0s" TimeoutId="-"
           TimeoutDuration="-" Reflash="False" Force="False" Retry="True" Retries="0" Success="-" Successes="0"
           MinorRecoveries="0" MajorRecoveries="0" Failures="0" LogPath="$Default"/>
</UNKNOWN>
)xml";

constexpr const char* stubXml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Stub Name="-" Listed="True" InputUUID="-" OutputUUID="-" Available="False" Selected="False" Index="1"
      Loading="False"/>
)xml";

// Stubs is there from the start, so stub nodes can be appended without creating it first.
constexpr const char* pluginXml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Plugin>
  <Stubs/>
</Plugin>
)xml";

juce::ValueTree parse (const char* xml)
{
    // Malformed text gives a null element. The ValueTree made from a good one holds its own data,
    // so the element can be freed on return.
    if (auto element = juce::XmlDocument::parse (juce::String::fromUTF8 (xml)))
        return juce::ValueTree::fromXml (*element);

    // The caller then gets an invalid tree, and looking up a child in it gives another invalid
    // tree.
    juce::Logger::writeToLog ("[QVT_Tree_Templates] A template did not parse.");
    return {};
}
} // namespace

namespace QVT_Tree_Templates
{
juce::ValueTree createManagerTree() { return parse (managerXml); }
juce::ValueTree createDeviceTemplate() { return parse (deviceXml); }
juce::ValueTree createStubTree() { return parse (stubXml); }
juce::ValueTree createPluginTree() { return parse (pluginXml); }
} // namespace QVT_Tree_Templates
