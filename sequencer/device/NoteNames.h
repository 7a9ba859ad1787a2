#pragma once

#include <juce_core/juce_core.h>

/** The name of MIDI note `note`: its pitch class and octave, middle C (60) being "C4", so 0 reads
    "C-1" and 127 "G9". */
juce::String noteName (int note);

/** Pitch classes 1, 3, 6, 8 and 10 (C#, D#, F#, G#, A#) are the black keys. */
bool isBlackKey (int pitchClass);
