/*
 * Recognises the four NRPN controllers and builds control changes, singly or as a complete NRPN
 * sequence.
 */
#include "core/shared/QVT_Controller_Messages.h"

namespace QVT_Controller_Messages
{
bool isNrpnController (int controller)
{
    return controller == NrpnController::parameterMsb || controller == NrpnController::parameterLsb ||
           controller == NrpnController::dataLsb || controller == NrpnController::dataMsb;
}

juce::MidiMessage controlChange (int channel, int controller, int value)
{
    // Out-of-range channels clamp, but numbers wrap to seven bits: channel 0 becomes 1, value 128
    // becomes 0.
    return juce::MidiMessage::controllerEvent (juce::jlimit (1, 16, channel), controller & 0x7F, value & 0x7F);
}

std::array<juce::MidiMessage, 4> nrpn (int channel, const Nrpn& numbers)
{
    // The parameter number goes first because receivers apply data to the parameter last selected.
    return { controlChange (channel, NrpnController::parameterMsb, numbers.parameterMsb),
             controlChange (channel, NrpnController::parameterLsb, numbers.parameterLsb),
             controlChange (channel, NrpnController::dataLsb, numbers.dataLsb),
             controlChange (channel, NrpnController::dataMsb, numbers.dataMsb) };
}
} // namespace QVT_Controller_Messages
