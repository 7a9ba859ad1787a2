#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** A control change as an instrument sends it. */
inline juce::MidiMessage cc (int controller, int value, int channel = 1)
{
    return juce::MidiMessage::controllerEvent (channel, controller, value);
}

/** The four controllers of an NRPN as the instrument sends them: 99, 98, 38, 6. */
inline std::vector<juce::MidiMessage> nrpn (int msb, int lsb, int dataLsb, int dataMsb, int channel = 1)
{
    return { cc (99, msb, channel), cc (98, lsb, channel), cc (38, dataLsb, channel), cc (6, dataMsb, channel) };
}
