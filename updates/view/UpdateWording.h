#pragma once

#include <juce_core/juce_core.h>

/** What the update panel tells the musician for each step of the update engine. The engine names
    its steps in its own words ("Primed", "Awaiting request 2"); the panel shows a sentence about
    the instrument instead. Texts the engine already writes as sentences ("Sending firmware 1 of 3",
    "Update failed, retrying...") are shown as they are. */
namespace UpdateWording
{
/** The sentence for an engine state, `instrument` naming the instrument being updated. */
juce::String sentenceFor (const juce::String& state, const juce::String& instrument);

/** The panel's title: which instrument the update is for. */
juce::String titleFor (const juce::String& instrument);
} // namespace UpdateWording
