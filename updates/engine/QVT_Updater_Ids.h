/*
 * Gives each property name of the updater, discovery and device nodes one shared
 * `juce::Identifier`, so code that writes a property and code that listens for it use the same
 * spelling. An `Identifier` keeps its text in a global string pool and compares by pointer, which
 * makes tests in property-change callbacks cheap. The constants are `inline`, so the whole program
 * has one object per name however many sources include the header. The quoted text is the name in
 * the tree: case counts, and reading a property under another spelling silently gives an empty
 * value.
 */
#pragma once

#include <juce_core/juce_core.h>

/** The property names the update engine reads and writes, shared by its source files. */
namespace QVT_Updater_Ids
{
// Updater node
inline const juce::Identifier state ("State");
inline const juce::Identifier loopUpdate ("LoopUpdate");
inline const juce::Identifier type ("Type");
inline const juce::Identifier date ("Date");
inline const juce::Identifier bootloaderVersion ("BootloaderVersion");
inline const juce::Identifier version ("Version");
inline const juce::Identifier requiresConfirmation ("RequiresConfirmation");
inline const juce::Identifier updateConfirmed ("UpdateConfirmed");
inline const juce::Identifier filesDownloaded ("FilesDownloaded");
inline const juce::Identifier instruction ("Instruction");
inline const juce::Identifier receivedMidi ("ReceivedMidi");
inline const juce::Identifier sendProgress ("SendProgress");
inline const juce::Identifier sendInterval ("SendInterval");
inline const juce::Identifier skippedTicks ("SkippedTicks");
inline const juce::Identifier skipTick ("SkipTick");
inline const juce::Identifier error ("Error");
// The hyphen belongs to the property name; `Identifier` accepts it although a C++ name could not.
inline const juce::Identifier reRequests ("Re-requests");
inline const juce::Identifier duration ("Duration");
inline const juce::Identifier installDuration ("InstallDuration");
inline const juce::Identifier timeoutId ("TimeoutId");
inline const juce::Identifier timeoutDuration ("TimeoutDuration");
inline const juce::Identifier reflash ("Reflash");
inline const juce::Identifier force ("Force");
inline const juce::Identifier retry ("Retry");
inline const juce::Identifier retries ("Retries");
inline const juce::Identifier success ("Success");
inline const juce::Identifier successes ("Successes");
inline const juce::Identifier minorRecoveries ("MinorRecoveries");
inline const juce::Identifier majorRecoveries ("MajorRecoveries");
inline const juce::Identifier failures ("Failures");

// Discovery node (`State` and `Version` share the names above)
inline const juce::Identifier connected ("Connected");
inline const juce::Identifier firmwareType ("FirmwareType");
inline const juce::Identifier expectingFirmwareType ("ExpectingFirmwareType");
// Constant and text differ here: in a tree dump or saved state, look for
// `MillisecondSendThrottle`.
inline const juce::Identifier sendThrottle ("MillisecondSendThrottle");
inline const juce::Identifier modelId ("ModelId");

// Device tree
inline const juce::Identifier name ("Name");
} // namespace QVT_Updater_Ids
