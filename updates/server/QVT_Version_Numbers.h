#pragma once

#include <juce_core/juce_core.h>

/** Reading and comparing the version numbers of firmware and of the application. */
namespace QVT_Version_Numbers
{
/** The version at the very start of a version file: digits, one "." or "-", digits (so "2.1.5\n"
    gives "2.1" and "1-4" stays "1-4"). Empty when the file does not begin that way. */
juce::String readVersionFile (const juce::MemoryBlock& file);

/** Firmware versions compare by major and minor number only ("-" counts as "."; further parts are
    ignored; a part without leading digits, and so the unset "-", counts as 0). True when
    `installed` is below `newest`. */
bool isOlderFirmware (const juce::String& installed, const juce::String& newest);

/** Two firmware versions that compare equal by major and minor number, as `isOlderFirmware` reads them. */
bool isSameFirmware (const juce::String& a, const juce::String& b);

/** Application versions: white space and line ends trimmed, split on ".", every part compared as a
    number, missing parts counting as 0 (so "2.8" equals "2.8.0" and "2.8.10" is above "2.8.7").
    Negative, zero or positive as `a` is below, equal to or above `b`. */
int compareApplicationVersions (const juce::String& a, const juce::String& b);
} // namespace QVT_Version_Numbers
