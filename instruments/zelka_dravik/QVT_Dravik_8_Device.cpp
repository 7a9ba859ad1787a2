#include "instruments/zelka_dravik/QVT_Dravik_8_Device.h"

#include "updates/engine/QVT_Model_Updaters.h"

namespace
{
using D = QVT_Dravik_8_Device;

const QVT_Model_Display_Rules<D> modelRules {
    { "Osc1Algorithm", &D::displayOscAlgorithm },
    { "Osc2Algorithm", &D::displayOscAlgorithm },
    { "Osc1FineTune", &D::displayPlusMinus100 },
    { "Osc2FineTune", &D::displayPlusMinus100 },
    { "FilterType", &D::displayDravikFilterType },
    { "LFO1Shape", &D::displayLfoShape },
    { "LFO2Shape", &D::displayLfoShape },
    { "LFO3Shape", &D::displayLfoShape },
    { "LFO3Mode", &D::displayLfoMode },
    { "LFO3Depth", &D::displayBipolar63 },
    { "DelaySync", &D::displayOnOff },
};
} // namespace

QVT_Dravik_8_Device::QVT_Dravik_8_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Zelka_Dravik_Device (deviceTree, updaterOf<QVT_Dravik_8_Updater>(), Family::eight, context)
{
    addZelkaDravikCommonRuleBookPages();
    addModelRules (modelRules);
}
