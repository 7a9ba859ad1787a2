#include "instruments/zelka_dravik/QVT_Zelka_5S_Device.h"

#include "updates/engine/QVT_Model_Updaters.h"

namespace
{
using D = QVT_Zelka_5S_Device;

// The bank names follow the firmware version reported later; VoiceMode's rule runs after the
// common one, so the 5S texts stay.
const QVT_Model_Display_Rules<D> modelRules {
    { "Osc1Bank", &D::displayOsc1Bank },
    { "Osc2Bank", &D::displayOsc2Bank },
    { "Osc1WavMod", &D::displayWaveMod },
    { "Osc2WavMod", &D::displayWaveMod },
    { "Osc1FineTune", &D::displayMinus49To50 },
    { "Osc2FineTune", &D::displayMinus49To50 },
    { "FilterType", &D::displayZelkaFilterType },
    { "LFO1Shape", &D::displayLfoShape },
    { "LFO2Shape", &D::displayLfoShape },
    { "DelayType", &D::displayDelayType },
    { "VoiceMode", &D::displayVoiceMode5S },
    { "TPPatchMode", &D::displayTPPatchMode },
    { "DelaySync", &D::displayOnOff },
};
} // namespace

QVT_Zelka_5S_Device::QVT_Zelka_5S_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Zelka_Dravik_Device (deviceTree, updaterOf<QVT_Zelka_5S_Updater>(), Family::fiveS, context)
{
    addZelkaDravikCommonRuleBookPages();
    addModelRules (modelRules);
}
