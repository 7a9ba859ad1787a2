/*
 * Sets up this 5S device on the shared base with its own updater, then puts its display rules over
 * the common pages. Oscillator rows use bank and wave modulation texts here, while fine tune,
 * voice mode and delay rows use the 5S display members.
 */
#include "instruments/zelka_dravik/QVT_Zelka_5S_Device.h"

#include "updates/engine/QVT_Model_Updaters.h"

namespace
{
using Zelka5SDevice = QVT_Zelka_5S_Device;

// The bank names follow the firmware version reported later; VoiceMode's rule runs after the
// common one, so the 5S texts stay.
const QVT_Model_Display_Rules<Zelka5SDevice> zelka5SDisplayRules {
    { "Osc1Bank", &Zelka5SDevice::displayOsc1Bank },
    { "Osc2Bank", &Zelka5SDevice::displayOsc2Bank },
    { "Osc1WavMod", &Zelka5SDevice::displayWaveMod },
    { "Osc2WavMod", &Zelka5SDevice::displayWaveMod },
    { "Osc1FineTune", &Zelka5SDevice::displayMinus49To50 },
    { "Osc2FineTune", &Zelka5SDevice::displayMinus49To50 },
    { "FilterType", &Zelka5SDevice::displayZelkaFilterType },
    { "LFO1Shape", &Zelka5SDevice::displayLfoShape },
    { "LFO2Shape", &Zelka5SDevice::displayLfoShape },
    { "DelayType", &Zelka5SDevice::displayDelayType },
    { "VoiceMode", &Zelka5SDevice::displayVoiceMode5S },
    { "TPPatchMode", &Zelka5SDevice::displayTPPatchMode },
    { "DelaySync", &Zelka5SDevice::displayOnOff },
};
} // namespace

// `Family::fiveS` must match the model: with `eight` the base would look for the variants M and X
// instead of S.
QVT_Zelka_5S_Device::QVT_Zelka_5S_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Zelka_Dravik_Device (deviceTree, updaterOf<QVT_Zelka_5S_Updater>(), Family::fiveS, context)
{
    addZelkaDravikCommonRuleBookPages();
    // Added last on purpose; swapping the two calls would let the common voice mode text win.
    addModelRules (zelka5SDisplayRules);
}
