#include "instruments/tovin/QVT_TS2_Device.h"

#include "core/devices/QVT_Device_Handlers.h"
#include "core/devices/QVT_Identify_Rules.h"
#include "updates/engine/QVT_Model_Updaters.h"

#include <array>

namespace
{
using D = QVT_TS2_Device;

const QVT_Model_Display_Rules<D> modelRules {
    { "Osc1Bank", &D::osc1BankValueFunction },
    { "Osc2Bank", &D::osc2BankValueFunction },
    { "OscMix", &D::displayBipolar63 },
    { "OscModMode", &D::oscModModeValueFunction },
    { "OscFineTune", &D::displayPlusMinus100Step2 },
    { "OscDetune", &D::displayDetuneInterval },
    { "FEGDepth", &D::displayBipolar63 },
    { "AEGDepth", &D::displayBipolar63 },
    { "LFO1Mode", &D::displayLfoModeShort },
    { "LFO1Sync", &D::displayOnOff },
    { "LFO2Rate", &D::displayLfoRate },
    { "LFO2Mode", &D::displayLfoModeShort },
    { "LFO2Sync", &D::displayOnOff },
    { "DelaySync", &D::displayOnOff },
    { "OscSpread", &D::displaySpreadChord },
    { "KeybOctave", &D::displayOctaveBy18 },
    { "Glide", &D::displayBipolar63 },
    { "Sustain", &D::displayOnOff },
    { "KeybScale", &D::keybScaleValueFunction },
    { "KeybRoot", &D::keybRootValueFunction },
    { "ArpState", &D::displayOnIfNonZero },
    { "ModLFO1Depth", &D::displayBipolar63 },
    { "ModLF02Depth", &D::displayBipolar63 }, // spelled with a zero, as in the tree
    { "ModEGDepth", &D::displayBipolar63 },
    { "ModNoteDepth", &D::displayBipolar63 },
    { "ModVeloDepth", &D::displayBipolar63 },
    { "ModModWDepth", &D::displayBipolar63 },
    { "ModExprDepth", &D::displayBipolar63 },
    { "ModAfttDepth", &D::displayBipolar63 },
};

constexpr std::array<const char*, 8> waveBankNames { "VA",      "Q7Z BANK 1", "MATH",       "POLYGON",
                                                     "VELTO 1", "FORMANT",    "Q7Z BANK 2", "VELTO 2" };

constexpr std::array<const char*, 16> oscModModeNames {
    "PHASE MODULATION",
    "WINDOW SYNC",
    "RING MODULATION",
    "TRIANGLE WAVEFOLDER",
    "DE-REZ",
    "RISE-OVER-RUN PHASESHAPER",
    "GLITCHY SINE WAVESHAPER",
    "WINDOW AMP SYNC",
    "FREQUENCY MODULATION",
    "HARD SYNC",
    "MIN MODULATION",
    "SINE WAVEFOLDER",
    "BIT-CRUSH",
    "SCRUNCH PHASESHAPER",
    "LO-FI PHASESHAPER",
    "VOCALIZED SYNC",
};

constexpr std::array<const char*, 8> keybScaleNames { "CUSTOM SCALE", "SCALE 1", "SCALE 2", "SCALE 3",
                                                      "SCALE 4",      "SCALE 5", "SCALE 6", "SCALE 7" };

juce::var osc1Bank (const juce::var::NativeFunctionArgs& args)
{
    return QVT_Model_Display::nameOfBand (waveBankNames, 16, args);
}

juce::var oscModMode (const juce::var::NativeFunctionArgs& args)
{
    return QVT_Model_Display::nameOfBand (oscModModeNames, 8, args);
}

juce::var keybScale (const juce::var::NativeFunctionArgs& args)
{
    return QVT_Model_Display::nameOfBand (keybScaleNames, 16, args);
}

// The note name with sharps and octave, middle C (60) as C4.
juce::var keybRoot (const juce::var::NativeFunctionArgs& args)
{
    const auto value = QVT_Model_Display::integerValue (args);
    return juce::isPositiveAndBelow (value, 128) ? juce::MidiMessage::getMidiNoteName (value, true, true, 4)
                                                 : juce::String();
}
} // namespace

QVT_TS2_Device::QVT_TS2_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Velto_Device (deviceTree, updaterOf<QVT_TS2_Updater>(), context)
    , osc1BankValueFunction (osc1Bank)
    , osc2BankValueFunction (QVT_Display::displayTS2Osc2Bank)
    , oscModModeValueFunction (oscModMode)
    , keybScaleValueFunction (keybScale)
    , keybRootValueFunction (keybRoot)
{
    getValueIO().addComplexMessageHandler (QVT_Device_Handlers::midiChannel (getDiscovery(), 1));
    addModelRules (modelRules);
}

int QVT_TS2_Device::identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected)
{
    static const QVT_Identify::FirstReplyRule rule { { 9 }, 16, 0x25, true };
    return QVT_Identify::byFirstReply (rule, message, collected);
}
