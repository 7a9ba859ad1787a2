#pragma once

#include "core/time/QVT_Timer_Source.h"

#include <juce_audio_basics/juce_audio_basics.h>

class TovinRhythm;
class TovinRhythmSection;

/** What the rhythm pages take from their frame besides its send route. */
namespace TovinRhythmPageServices
{
/** The instrument's timer source, so holds and runs follow the device's clock; the framework's
    timers while no device is attached. */
QVT_Timer_Source& timersOf (TovinRhythmSection& frame);

/** The instrument's state object, or null while no device is attached. */
TovinRhythm* stateOf (TovinRhythmSection& frame);

/** A System Exclusive message of the rhythm machine: its header, then `data`. */
juce::MidiMessage sysEx (std::initializer_list<int> data);

/** The save request of a pattern (0x11) or kit (0x12) slot. */
juce::MidiMessage saveRequest (int type, int slot);

/** The LED animation that confirms a save. */
juce::MidiMessage saveAnimation();
} // namespace TovinRhythmPageServices
