/*
 * Names MIDI notes and tells black keys from white ones by pitch class.
 */
#include "sequencer/device/NoteNames.h"

juce::String noteName (int note)
{
    static const char* const pitchClasses[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // The second remainder keeps the index in 0-11 for negative notes; 61 gives "C#4".
    return juce::String (pitchClasses[((note % 12) + 12) % 12]) + juce::String (note / 12 - 1);
}

bool isBlackKey (int pitchClass)
{
    switch (pitchClass)
    {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}
