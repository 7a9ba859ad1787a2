#include "instruments/zelka_dravik/QVT_Zelka_Device.h"

#include "core/devices/QVT_Velto_Messages.h"
#include "updates/engine/QVT_Model_Updaters.h"

#include <array>

namespace
{
using D = QVT_Zelka_Device;

const QVT_Model_Display_Rules<D> modelRules {
    { "Osc1Bank", &D::displayOsc1Bank },          { "Osc2Bank", &D::displayOsc2Bank },
    { "Osc1WavMod", &D::displayWaveMod },         { "Osc2WavMod", &D::displayWaveMod },
    { "OscSpread", &D::oscSpreadValueFunction },  { "Osc1FineTune", &D::displayPlusMinus100 },
    { "Osc2FineTune", &D::displayPlusMinus100 },  { "OscModMode", &D::oscModModeValueFunction },
    { "FilterType", &D::displayZelkaFilterType }, { "AEGDepth", &D::displayBipolar63 },
    { "LFO2Rate", &D::displayLfoRate },           { "DelaySync", &D::displayOnOff },
};

constexpr std::array<const char*, 8> oscModModeNames { "Phase Mod", "Ring Mod", "Amp Mod",  "Hard Sync",
                                                       "Wind Sync", "Shaper",   "Inverter", "Sync RM" };

// From 64 on, eight values per interval; the last one runs to the top of the range.
constexpr std::array<const char*, 8> oscSpreadIntervals { "Maj 3rd", "4th",  "5th",  "Oct",
                                                          "Oct 5th", "5th-", "Oct-", "Oct--" };

juce::var oscModMode (const juce::var::NativeFunctionArgs& args)
{
    return QVT_Model_Display::nameOfBand (oscModModeNames, 16, args);
}

juce::var oscSpread (const juce::var::NativeFunctionArgs& args)
{
    const auto value = QVT_Model_Display::integerValue (args);

    if (value < 64)
        return juce::String (value);

    return oscSpreadIntervals[(size_t) juce::jmin ((value - 64) / 8, (int) oscSpreadIntervals.size() - 1)];
}

bool isFirmwareVersion (const juce::MidiMessage& message)
{
    const QVT_Sysex_Reader reader (message);
    return reader.size() == 9 && reader.type() == QVT_Velto_Messages::Type::firmwareVersion;
}
} // namespace

QVT_Zelka_Device::QVT_Zelka_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Zelka_Dravik_Device (deviceTree, updaterOf<QVT_Zelka_Updater>(), Family::eight, context)
    , oscModModeValueFunction (oscModMode)
    , oscSpreadValueFunction (oscSpread)
{
    addZelkaDravikCommonRuleBookPages();
    addModelRules (modelRules);
}

void QVT_Zelka_Device::handleMessages (juce::Array<juce::MidiMessage>& messages)
{
    for (const auto& message : messages)
        if (isFirmwareVersion (message))
            handleMidiMessage (message);

    QVT_Zelka_Dravik_Device::handleMessages (messages);
}
