#include "instruments/zelka_dravik/QVT_Dravik_5S_Device.h"

#include "updates/engine/QVT_Model_Updaters.h"

namespace
{
using D = QVT_Dravik_5S_Device;

// VoiceMode also has a common rule; this one runs after it, so the 5S texts stay.
const QVT_Model_Display_Rules<D> modelRules {
    { "Osc1Algorithm", &D::displayOscAlgorithm },
    { "Osc2Algorithm", &D::displayOscAlgorithm },
    { "Osc1FineTune", &D::displayMinus49To50 },
    { "Osc2FineTune", &D::displayMinus49To50 },
    { "FilterType", &D::displayDravikFilterType },
    { "LFO1Shape", &D::displayLfoShape },
    { "LFO2Shape", &D::displayLfoShape },
    { "DelayType", &D::displayDelayType },
    { "VoiceMode", &D::displayVoiceMode5S },
    { "TPPatchMode", &D::displayTPPatchMode },
    { "DelaySync", &D::displayOnOff },
};
} // namespace

QVT_Dravik_5S_Device::QVT_Dravik_5S_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Zelka_Dravik_Device (deviceTree, updaterOf<QVT_Dravik_Updater>(), Family::fiveS, context)
{
    addZelkaDravikCommonRuleBookPages();
    addModelRules (modelRules);
}
