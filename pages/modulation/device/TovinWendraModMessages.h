#pragma once

#include "pages/modulation/device/TovinWendraModTables.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The modulation matrix pages' messages both ways. Outgoing control changes are built on channel
    1, which the device replaces; the slot switch NRPN carries the instrument's channel itself. */
namespace TovinWendraModMessages
{
/** NRPN 32/0 (slot switch) and 32/1 (assignment error). */
inline constexpr int parameterMsb = 32, slotSwitchLsb = 0, errorLsb = 1;

juce::MidiMessage destination (int slot, int number);
/** `depth` from -63 to 63 goes out as 0 to 126. */
juce::MidiMessage slotDepth (int slot, int depth);
juce::MidiMessage sourceDepth (int source, int depth);
/** A source number, or -1 for none. */
juce::MidiMessage slotSource (int slot, int source);
/** NRPN 32/0 with the slot as data MSB and on or off as data LSB, on the channel (1-16; clamped). */
std::array<juce::MidiMessage, 4> slotSwitch (int channel, int slot, bool on);

/** What one of the instrument's control changes tells a page, checked against the model's tables:
    a value that none of them holds means nothing. */
struct Event
{
    enum class Kind
    {
        nothing,
        slotSource,      // index slot, value source number or -1 (none)
        slotDestination, // index slot, value list position or -1 (none)
        slotDepth,       // index slot, value -63..64
        sourceDepth,     // index source number, value -63..64
        slotSwitch,      // index slot, value 1 on or 0 off
        error,           // value the error code
        registeredParameter
    };

    Kind kind = Kind::nothing;
    int index = 0;
    int value = 0;
};

/** Reads the control changes a page hears, assembling NRPNs from CC 99, 98, 38 and 6 with one
    state per channel (`juce::MidiRPNDetector`). */
class Reader
{
public:
    explicit Reader (const TovinWendraModTables::Model& model);

    Event read (const juce::MidiMessage& controlChange);

private:
    Event readSlotController (int controller, int value) const;
    static Event readParameter (const juce::MidiRPNMessage& parameter);

    const TovinWendraModTables::Model& model;
    juce::MidiRPNDetector assembler;
};
} // namespace TovinWendraModMessages
