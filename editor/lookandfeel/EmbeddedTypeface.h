#pragma once

#include <juce_graphics/juce_graphics.h>

/** A typeface parsed from font file data held in memory (an embedded font).

    On Linux the framework's own typeface for such data first builds its list of the system's
    fonts, opening every font file installed, which cost a start far more than all else it does;
    this one reads only the data it is given, and draws our faces exactly as the framework's does.
    Elsewhere it is the framework's typeface. Any thread; the data is copied. */
juce::Typeface::Ptr createEmbeddedTypeface (const void* data, size_t size);
