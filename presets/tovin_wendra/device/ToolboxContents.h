#pragma once

#include <juce_core/juce_core.h>

/** What a cleared toolbox slot of the Wendra and Tovin synthesizer 2.0 preset pages holds: a
    neutral patch (the Tovin synthesizer 2.0 takes its first 71 bytes) or an empty Wendra
    sequence, named after the slot. */
namespace ToolboxContents
{
constexpr int wendraPatchSize = 81;
constexpr int tovinSynth2PatchSize = 71;
constexpr int sequenceSize = 1806;

/** The first `size` bytes of the initial patch. */
juce::Array<juce::uint8> initPatch (int size);
/** Every step off (1536 bytes), then the settings of an empty sequence (270 bytes). */
juce::Array<juce::uint8> initSequence();

/** "Init Patch 007", "Init Seq 07". */
juce::String initPatchName (int slot);
juce::String initSequenceName (int slot);
} // namespace ToolboxContents
