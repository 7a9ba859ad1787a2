/*
 * Sets up the 8-voice-family device on the shared base with its own updater, then adds display
 * rules for the parameters that need model-specific texts. The `eight` family makes the base
 * register its variant handler ahead of the MPE one.
 */
#include "instruments/zelka_dravik/QVT_Dravik_8_Device.h"

#include "updates/engine/QVT_Model_Updaters.h"

namespace
{
using Dravik8Device = QVT_Dravik_8_Device;

// The rows are pointers to members, so the table itself holds no device and can be shared by all
// instances.
const QVT_Model_Display_Rules<Dravik8Device> dravik8DisplayRules {
    { "Osc1Algorithm", &Dravik8Device::displayOscAlgorithm },
    { "Osc2Algorithm", &Dravik8Device::displayOscAlgorithm },
    { "Osc1FineTune", &Dravik8Device::displayPlusMinus100 },
    { "Osc2FineTune", &Dravik8Device::displayPlusMinus100 },
    { "FilterType", &Dravik8Device::displayDravikFilterType },
    { "LFO1Shape", &Dravik8Device::displayLfoShape },
    { "LFO2Shape", &Dravik8Device::displayLfoShape },
    { "LFO3Shape", &Dravik8Device::displayLfoShape },
    { "LFO3Mode", &Dravik8Device::displayLfoMode },
    { "LFO3Depth", &Dravik8Device::displayBipolar63 },
    { "DelaySync", &Dravik8Device::displayOnOff },
};
} // namespace

QVT_Dravik_8_Device::QVT_Dravik_8_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Zelka_Dravik_Device (deviceTree, updaterOf<QVT_Dravik_8_Updater>(), Family::eight, context)
{
    // Common pages go in first so that a model row for the same parameter has the last word.
    addZelkaDravikCommonRuleBookPages();
    addModelRules (dravik8DisplayRules);
}
