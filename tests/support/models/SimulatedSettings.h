#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** How the instruments answer a global setting: with the report that states it. Most settings are
    reported as they were set; the filters (set one bit at a time with 0x0D) come back as the
    direction's whole mask (0x0C, high nibble then low nibble), and thru (set per port with 0x0F)
    as one bit field (0x0E). The instrument keeps those bits between settings. Written from the
    settings pages' message descriptions; a test hands each setting the page sent to `answer` and
    lets the instrument send the reports. */
class SimulatedSettings
{
public:
    explicit SimulatedSettings (int modelId);

    /** The reports for one message the editor sent: none for anything but this model's settings. */
    std::vector<juce::MidiMessage> answer (const juce::MidiMessage& setting);

private:
    const int modelId;
    int masks[2] {};
    int thruBits = 0;
};
