#pragma once

#include <juce_core/juce_core.h>

/** The text's UTF-8 bytes, as a server sends them. */
inline juce::MemoryBlock bytesOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
