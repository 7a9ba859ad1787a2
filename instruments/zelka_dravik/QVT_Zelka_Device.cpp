/*
 * Adds to the shared base two display functions, for oscillator modulation mode and spread, and a
 * replay order for collected messages. The constructor fills the two functions before its body
 * registers the table that points to them. `handleMessages` passes firmware version messages
 * through ahead of the batch, then lets the base handle the whole batch.
 */
#include "instruments/zelka_dravik/QVT_Zelka_Device.h"

#include "core/devices/QVT_Velto_Messages.h"
#include "updates/engine/QVT_Model_Updaters.h"

#include <array>

namespace
{
using Zelka8Device = QVT_Zelka_Device;

const QVT_Model_Display_Rules<Zelka8Device> zelka8DisplayRules {
    { "Osc1Bank", &Zelka8Device::displayOsc1Bank },          { "Osc2Bank", &Zelka8Device::displayOsc2Bank },
    { "Osc1WavMod", &Zelka8Device::displayWaveMod },         { "Osc2WavMod", &Zelka8Device::displayWaveMod },
    { "OscSpread", &Zelka8Device::oscSpreadValueFunction },  { "Osc1FineTune", &Zelka8Device::displayPlusMinus100 },
    { "Osc2FineTune", &Zelka8Device::displayPlusMinus100 },  { "OscModMode", &Zelka8Device::oscModModeValueFunction },
    { "FilterType", &Zelka8Device::displayZelkaFilterType }, { "AEGDepth", &Zelka8Device::displayBipolar63 },
    { "LFO2Rate", &Zelka8Device::displayLfoRate },           { "DelaySync", &Zelka8Device::displayOnOff },
};

// The position is the band number, so the order must not change: value 37 lies in band 37 / 16 =
// 2, "Amp Mod". Eight bands of 16 cover 0 to 127.
constexpr std::array<const char*, 8> zelkaOscModModeNames { "Phase Mod", "Ring Mod", "Amp Mod",  "Hard Sync",
                                                            "Wind Sync", "Shaper",   "Inverter", "Sync RM" };

// From 64 on, eight values per interval; the last one runs to the top of the range.
constexpr std::array<const char*, 8> oscSpreadIntervals { "Maj 3rd", "4th",  "5th",  "Oct",
                                                          "Oct 5th", "5th-", "Oct-", "Oct--" };

juce::var zelkaOscModMode (const juce::var::NativeFunctionArgs& args)
{
    return QVT_Model_Display::nameOfBand (zelkaOscModModeNames, 16, args);
}

// Returns text in both branches: the plain number below 64, an interval name above. For example,
// 95 gives (95 - 64) / 8 = 3, "Oct".
juce::var oscSpread (const juce::var::NativeFunctionArgs& args)
{
    const auto value = QVT_Model_Display::integerValue (args);

    if (value < 64)
        return juce::String (value);

    // 127 gives index 7, the last name; the limit keeps a value of 128 or more from reading past
    // the array. Values below 64 have returned already, so the index is never negative.
    return oscSpreadIntervals[(size_t) juce::jmin ((value - 64) / 8, (int) oscSpreadIntervals.size() - 1)];
}

// Both length and type must match; a message of this type with another length gets no early pass
// and is handled only in its place in the batch.
bool isFirmwareVersion (const juce::MidiMessage& message)
{
    const QVT_Sysex_Reader reader (message);
    return reader.size() == 9 && reader.type() == QVT_Velto_Messages::Type::firmwareVersion;
}
} // namespace

QVT_Zelka_Device::QVT_Zelka_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Zelka_Dravik_Device (deviceTree, updaterOf<QVT_Zelka_Updater>(), Family::eight, context)
    , oscModModeValueFunction (zelkaOscModMode)
    , oscSpreadValueFunction (oscSpread)
{
    addZelkaDravikCommonRuleBookPages();
    addModelRules (zelka8DisplayRules);
}

void QVT_Zelka_Device::handleMessages (juce::Array<juce::MidiMessage>& messages)
{
    // These messages stay in the array, so each is handled twice, and handling a version again
    // must remain harmless.
    for (const auto& message : messages)
        if (isFirmwareVersion (message))
            handleMidiMessage (message);

    QVT_Zelka_Dravik_Device::handleMessages (messages);
}
