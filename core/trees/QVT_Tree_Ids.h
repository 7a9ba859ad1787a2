#pragma once

#include <juce_core/juce_core.h>

/** The names of a device tree's nodes and properties, and of the device manager's tree that holds
    the device trees, one shared identifier each, so that every reader and writer of a property
    agrees on its spelling and the name is pooled once.

    Grouped by node in the order of the device template (QVT_Tree_Templates): a name that several
    nodes carry (`State`, `Type`, `Version`, `Error`) is declared where it first appears. Names that
    a node gets only later, when first written, follow its template names. The manager's tree comes
    last. */
namespace QVT_Tree_Ids
{
// The device tree itself; its type is the model's short name.
inline const juce::Identifier name { "Name" };
inline const juce::Identifier suffix { "Suffix" };

// Discovery: the connection to the instrument and the commands written to it.
inline const juce::Identifier discovery { "Discovery" };
inline const juce::Identifier state { "State" };
inline const juce::Identifier inputUUID { "InputUUID" };
inline const juce::Identifier outputUUID { "OutputUUID" };
inline const juce::Identifier connected { "Connected" };
inline const juce::Identifier stable { "Stable" };
inline const juce::Identifier syncing { "Syncing" };
inline const juce::Identifier mpe { "MPE" };
inline const juce::Identifier sessionId { "SessionId" };
inline const juce::Identifier midiChannel { "MidiChannel" };
inline const juce::Identifier veltoDevice { "VeltoDevice" };
inline const juce::Identifier modelId { "ModelId" };
inline const juce::Identifier version { "Version" };
inline const juce::Identifier latestVersion { "LatestVersion" };
inline const juce::Identifier firmwareType { "FirmwareType" };
inline const juce::Identifier expectingFirmwareType { "ExpectingFirmwareType" };
inline const juce::Identifier disconnect { "Disconnect" };
inline const juce::Identifier ignore { "Ignore" };
inline const juce::Identifier factoryReset { "FactoryReset" };
inline const juce::Identifier legacyPolyMaster { "LegacyPolyMaster" };
inline const juce::Identifier millisecondSendThrottle { "MillisecondSendThrottle" };
inline const juce::Identifier opened { "Opened" };
inline const juce::Identifier ledAnimCode { "LedAnimCode" };
inline const juce::Identifier resync { "Resync" };
inline const juce::Identifier panic { "Panic" };
inline const juce::Identifier midiMessage { "MidiMessage" };
inline const juce::Identifier firmwareVersionFile { "FirmwareVersionFile" };

// Management: patch transfers (State and Error as above).
inline const juce::Identifier management { "Management" };
inline const juce::Identifier sources { "Sources" };
inline const juce::Identifier destinations { "Destinations" };
inline const juce::Identifier type { "Type" };
inline const juce::Identifier mode { "Mode" };
inline const juce::Identifier directory { "Directory" };
inline const juce::Identifier filenames { "Filenames" };
inline const juce::Identifier progress { "Progress" };
inline const juce::Identifier error { "Error" };

// Updater: one firmware update run (State, Type, Version and Error as above).
inline const juce::Identifier updater { "Updater" };
inline const juce::Identifier loopUpdate { "LoopUpdate" };
inline const juce::Identifier date { "Date" };
inline const juce::Identifier bootloaderVersion { "BootloaderVersion" };
inline const juce::Identifier requiresConfirmation { "RequiresConfirmation" };
inline const juce::Identifier updateConfirmed { "UpdateConfirmed" };
inline const juce::Identifier filesDownloaded { "FilesDownloaded" };
inline const juce::Identifier instruction { "Instruction" };
inline const juce::Identifier tests { "Tests" };
inline const juce::Identifier testState { "TestState" };
inline const juce::Identifier testExecuted { "TestExecuted" };
inline const juce::Identifier receivedMidi { "ReceivedMidi" };
inline const juce::Identifier sendProgress { "SendProgress" };
inline const juce::Identifier sendInterval { "SendInterval" };
inline const juce::Identifier skippedTicks { "SkippedTicks" };
inline const juce::Identifier skipTick { "SkipTick" };
inline const juce::Identifier reRequests { "Re-requests" };
inline const juce::Identifier duration { "Duration" };
inline const juce::Identifier installDuration { "InstallDuration" };
inline const juce::Identifier timeoutId { "TimeoutId" };
inline const juce::Identifier timeoutDuration { "TimeoutDuration" };
inline const juce::Identifier reflash { "Reflash" };
inline const juce::Identifier force { "Force" };
inline const juce::Identifier retry { "Retry" };
inline const juce::Identifier retries { "Retries" };
inline const juce::Identifier success { "Success" };
inline const juce::Identifier successes { "Successes" };
inline const juce::Identifier minorRecoveries { "MinorRecoveries" };
inline const juce::Identifier majorRecoveries { "MajorRecoveries" };
inline const juce::Identifier failures { "Failures" };
inline const juce::Identifier logPath { "LogPath" };

// Properties: the parameter nodes the tree factories add after the template (Name as above). Each
// node's type is its parameter id; its Versions child holds one entry per firmware version.
inline const juce::Identifier properties { "Properties" };
inline const juce::Identifier value { "Value" };
inline const juce::Identifier hostIndex { "HostIndex" };
inline const juce::Identifier appCount { "AppCount" };
inline const juce::Identifier synthCount { "SynthCount" };
inline const juce::Identifier namedValueFunction { "NamedValueFunction" };
inline const juce::Identifier versions { "Versions" };
inline const juce::Identifier firstVersion { "M1m0" };
inline const juce::Identifier tag { "Tag" };
inline const juce::Identifier min { "Min" };
inline const juce::Identifier max { "Max" };

// The device manager's tree: its device list, the host MIDI filters and the plug-in's stubs. Its
// root's command and option properties come from the manager template; the settings manager adds
// `MidiTabSwitch`. `Filter` holds one flag per host MIDI filter, named in the filter table.
inline const juce::Identifier veltoDeviceManager { "VeltoDeviceManager" };
inline const juce::Identifier refresh { "Refresh" };
inline const juce::Identifier forcedDevicesToAdd { "ForcedDevicesToAdd" };
inline const juce::Identifier ignoreDeviceName { "IgnoreDeviceName" };
inline const juce::Identifier ignoreDeviceIdIn { "IgnoreDeviceIdIn" };
inline const juce::Identifier ignoreDeviceIdOut { "IgnoreDeviceIdOut" };
inline const juce::Identifier midiForwarding { "MidiForwarding" };
inline const juce::Identifier legacyPolyMode { "LegacyPolyMode" };
inline const juce::Identifier midiTabSwitch { "MidiTabSwitch" };
inline const juce::Identifier device { "Device" };
inline const juce::Identifier filter { "Filter" };

// The plug-in build's `Plugin` child: `Stubs` holds one `Stub` per recognised port pair (Name,
// InputUUID and OutputUUID as above).
inline const juce::Identifier plugin { "Plugin" };
inline const juce::Identifier stubs { "Stubs" };
inline const juce::Identifier stub { "Stub" };
inline const juce::Identifier listed { "Listed" };
inline const juce::Identifier available { "Available" };
inline const juce::Identifier selected { "Selected" };
inline const juce::Identifier index { "Index" };
inline const juce::Identifier loading { "Loading" };
} // namespace QVT_Tree_Ids
