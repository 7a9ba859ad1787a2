#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The one builder of the control changes the editors send: plain controller messages and NRPNs.
    Every instrument family takes an NRPN in the same order, so there is one order and no option:
    CC 99 (parameter MSB), CC 98 (parameter LSB), CC 38 (data LSB), CC 6 (data MSB). The data LSB
    goes before the data MSB so that a receiver completes the 14-bit value on CC 6. */
namespace QVT_Controller_Messages
{
/** The four controllers that carry an NRPN. */
namespace NrpnController
{
inline constexpr int parameterMsb = 99;
inline constexpr int parameterLsb = 98;
inline constexpr int dataLsb = 38;
inline constexpr int dataMsb = 6;
} // namespace NrpnController

/** An NRPN's numbers, each a data byte (only the low seven bits go out). */
struct Nrpn
{
    int parameterMsb = 0;
    int parameterLsb = 0;
    int dataMsb = 0;
    int dataLsb = 0;

    bool operator== (const Nrpn& other) const
    {
        return parameterMsb == other.parameterMsb && parameterLsb == other.parameterLsb && dataMsb == other.dataMsb &&
               dataLsb == other.dataLsb;
    }
    bool operator!= (const Nrpn& other) const { return !(*this == other); }
};

/** The status byte of a control change on channel 1, as the state objects hand patch values to the
    editor (the frame sets the instrument's channel when it sends). */
inline constexpr int controlChangeOnChannelOne = 0xB0;

/** True for CC 99, 98, 38 and 6: the controllers a receiver assembles into an NRPN. */
bool isNrpnController (int controller);

/** A control change on `channel` (1-16; other values are limited to that range), the controller
    and the value cut to seven bits. */
juce::MidiMessage controlChange (int channel, int controller, int value);

/** An NRPN as its four control changes on `channel` (1-16; limited), in the instruments' order:
    CC 99, CC 98, CC 38, CC 6. */
std::array<juce::MidiMessage, 4> nrpn (int channel, const Nrpn& numbers);
} // namespace QVT_Controller_Messages
