#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Shared vocabulary of the instruments. Every table is built on first use, never changes, and is
    read by position, so the order of the entries is part of the protocol. */
namespace QVT_Tables
{
struct LanguageEntry
{
    int bit; // bit of a model's manual-language mask
    juce::String name;
    juce::String code;
};

const std::array<LanguageEntry, 4>& languageList();

const juce::StringArray& scaleNames();

/** Indexed by the oscillator bank number of the Zelka models. */
const juce::StringArray& oscillatorWaveNames();

/** Indexed by the wave-modulation mode number of the Zelka oscillators. */
const juce::StringArray& waveShapingModeNames();

const juce::StringArray& directionNamesShort();
const juce::StringArray& directionNamesLong();
const juce::StringArray& clockDivisionNames();

/** Characters a file name may not hold, and their replacements at the same positions; for use
    with juce::String::replaceCharacters. */
const juce::String& fileNameIllegalCharacters();
const juce::String& fileNameReplacementCharacters();

/** Properties a first-generation bound parameter node carries. */
const juce::StringArray& nodePropertyNames();
} // namespace QVT_Tables
