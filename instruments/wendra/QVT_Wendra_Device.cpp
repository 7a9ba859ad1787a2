#include "instruments/wendra/QVT_Wendra_Device.h"

#include "core/devices/QVT_Device_Handlers.h"
#include "core/devices/QVT_Identify_Rules.h"
#include "updates/engine/QVT_Model_Updaters.h"

#include <array>

namespace
{
using D = QVT_Wendra_Device;

constexpr int mpeSettingType = 0x27;

const QVT_Model_Display_Rules<D> modelRules {
    { "OscMix", &D::displayBipolar63 },
    { "OscFineTune", &D::displayPlusMinus100Step2 },
    { "OscDetune", &D::displayDetuneInterval },
    { "OscRingMod", &D::displayOnOff },
    { "FEGDepth", &D::displayBipolar63 },
    { "AEGDepth", &D::displayBipolar63 },
    { "MEGDepth", &D::displayBipolar63 },
    { "LFO1Depth", &D::displayBipolar63 },
    { "LFO1Mode", &D::displayLfoModeShort },
    { "LFO1Sync", &D::displayOnOff },
    { "LFO2Rate", &D::displayLfoRate },
    { "LFO2Depth", &D::displayBipolar63 },
    { "LFO2Mode", &D::displayLfoModeShort },
    { "LFO2Sync", &D::displayOnOff },
    { "DelaySync", &D::displayOnOff },
    { "KeyMode", &D::keyModeValueFunction },
    { "OscSpread", &D::displaySpreadChord },
    { "Glide", &D::displayBipolar63 },
    { "ChordMode", &D::displayOnIfNonZero },
    { "Sustain", &D::displayOnOff },
    { "Transpose", &D::transposeValueFunction },
    { "Octave", &D::displayOctaveBy18 },
    { "ArpState", &D::displayOnIfNonZero },
    { "ArpDivision", &D::arpDivisionValueFunction },
    { "ArpDirection", &D::arpDirectionValueFunction },
    { "ArpOctave", &D::displayArpOctaveByQuarter },
    { "ArpSwing", &D::displayBipolar63 },
    { "ModNoteDepth", &D::displayBipolar63 },
    { "ModVeloDepth", &D::displayBipolar63 },
    { "ModModWDepth", &D::displayBipolar63 },
    { "ModExprDepth", &D::displayBipolar63 },
    { "ModAfttDepth", &D::displayBipolar63 },
};

/** A text per range of values: each entry starts where the previous one ends. */
struct Band
{
    int from;
    const char* text;
};

template <size_t N>
juce::var textOfBand (const std::array<Band, N>& bands, const juce::var::NativeFunctionArgs& args)
{
    const auto value = QVT_Model_Display::integerValue (args);
    const char* text = bands[0].text;

    for (const auto& band : bands)
        if (value >= band.from)
            text = band.text;

    return text;
}

constexpr std::array<Band, 3> keyModes { { { 0, "MONO" }, { 43, "DUO" }, { 86, "POLY" } } };

constexpr std::array<Band, 8> arpDivisions { { { 0, "1/32" },
                                               { 16, "1/24" },
                                               { 32, "1/16" },
                                               { 48, "1/12" },
                                               { 64, "1/8" },
                                               { 80, "1/6" },
                                               { 96, "1/4" },
                                               { 112, "1/2" } } };

constexpr std::array<Band, 6> arpDirections {
    { { 0, "FWD" }, { 21, "BACK" }, { 42, "PEND" }, { 64, "FWD NOTE" }, { 85, "BACK NOTE" }, { 106, "PEND NOTE" } }
};

juce::var keyMode (const juce::var::NativeFunctionArgs& args) { return textOfBand (keyModes, args); }

juce::var arpDivision (const juce::var::NativeFunctionArgs& args) { return textOfBand (arpDivisions, args); }

juce::var arpDirection (const juce::var::NativeFunctionArgs& args) { return textOfBand (arpDirections, args); }

// Half steps around 48, truncated toward zero, so 47, 48 and 49 all give 0.
juce::var transpose (const juce::var::NativeFunctionArgs& args)
{
    const auto value = QVT_Model_Display::integerValue (args);
    return value > 120 ? 36 : (value - 48) / 2;
}
} // namespace

QVT_Wendra_Device::QVT_Wendra_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Velto_Device (deviceTree, updaterOf<QVT_Wendra_Updater>(), context)
    , keyModeValueFunction (keyMode)
    , transposeValueFunction (transpose)
    , arpDivisionValueFunction (arpDivision)
    , arpDirectionValueFunction (arpDirection)
{
    auto& mapping = getValueIO();
    mapping.addComplexMessageHandler (QVT_Device_Handlers::midiChannel (getDiscovery(), 1));
    mapping.addComplexMessageHandler (QVT_Device_Handlers::mpeSetting (getDiscovery(), mpeSettingType));
    addModelRules (modelRules);
}

int QVT_Wendra_Device::identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected)
{
    static const QVT_Identify::FirstReplyRule rule { { 9, 10 }, 121, 0x10, true };
    return QVT_Identify::byFirstReply (rule, message, collected);
}
