/*
 * Sets up the 5S device by handing its updater and the `fiveS` family to the shared base, then
 * layering its own display rules over the common ones. The family decides which variant letters
 * the base recognises and the order of its handlers.
 */
#include "instruments/zelka_dravik/QVT_Dravik_5S_Device.h"

#include "updates/engine/QVT_Model_Updaters.h"

namespace
{
using Dravik5SDevice = QVT_Dravik_5S_Device;

// VoiceMode also has a common rule; this one runs after it, so the 5S texts stay.
const QVT_Model_Display_Rules<Dravik5SDevice> dravik5SDisplayRules {
    { "Osc1Algorithm", &Dravik5SDevice::displayOscAlgorithm },
    { "Osc2Algorithm", &Dravik5SDevice::displayOscAlgorithm },
    { "Osc1FineTune", &Dravik5SDevice::displayMinus49To50 },
    { "Osc2FineTune", &Dravik5SDevice::displayMinus49To50 },
    { "FilterType", &Dravik5SDevice::displayDravikFilterType },
    { "LFO1Shape", &Dravik5SDevice::displayLfoShape },
    { "LFO2Shape", &Dravik5SDevice::displayLfoShape },
    { "DelayType", &Dravik5SDevice::displayDelayType },
    { "VoiceMode", &Dravik5SDevice::displayVoiceMode5S },
    { "TPPatchMode", &Dravik5SDevice::displayTPPatchMode },
    { "DelaySync", &Dravik5SDevice::displayOnOff },
};
} // namespace

// The base constructor has already registered the SysEx handlers when this body runs; only display
// rules are added here.
QVT_Dravik_5S_Device::QVT_Dravik_5S_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Zelka_Dravik_Device (deviceTree, updaterOf<QVT_Dravik_Updater>(), Family::fiveS, context)
{
    addZelkaDravikCommonRuleBookPages();
    // Must stay after the common pages, since a parameter with a rule in both keeps the text of
    // the later one.
    addModelRules (dravik5SDisplayRules);
}
