/*
 * Turns the raw parameter values of a Wendra into what its editor displays, and sets up the
 * handling of its channel and MPE reports. Most parameters in the rule table use display functions
 * declared elsewhere in the class hierarchy; four use functions defined here, three of which look
 * up a text by range while the fourth computes a number. The constructor stores those four in
 * members, then registers the two report handlers and the table. Identification hands each reply
 * to a shared rule.
 */
#include "instruments/wendra/QVT_Wendra_Device.h"

#include "core/devices/QVT_Device_Handlers.h"
#include "core/devices/QVT_Identify_Rules.h"
#include "updates/engine/QVT_Model_Updaters.h"

#include <array>

namespace
{
using WendraDevice = QVT_Wendra_Device;

// The message type that `Wendra::findRow` gives to `handleMpeEnabled`; the two must stay equal.
constexpr int wendraMpeSettingType = 0x27;

// Pairs a parameter name with a pointer to member, not with a function, so one table serves every
// instance. The compiler checks the members but not the names: a misspelt one still builds.
const QVT_Model_Display_Rules<WendraDevice> wendraDisplayRules {
    { "OscMix", &WendraDevice::displayBipolar63 },
    { "OscFineTune", &WendraDevice::displayPlusMinus100Step2 },
    { "OscDetune", &WendraDevice::displayDetuneInterval },
    { "OscRingMod", &WendraDevice::displayOnOff },
    { "FEGDepth", &WendraDevice::displayBipolar63 },
    { "AEGDepth", &WendraDevice::displayBipolar63 },
    { "MEGDepth", &WendraDevice::displayBipolar63 },
    { "LFO1Depth", &WendraDevice::displayBipolar63 },
    { "LFO1Mode", &WendraDevice::displayLfoModeShort },
    { "LFO1Sync", &WendraDevice::displayOnOff },
    { "LFO2Rate", &WendraDevice::displayLfoRate },
    { "LFO2Depth", &WendraDevice::displayBipolar63 },
    { "LFO2Mode", &WendraDevice::displayLfoModeShort },
    { "LFO2Sync", &WendraDevice::displayOnOff },
    { "DelaySync", &WendraDevice::displayOnOff },
    { "KeyMode", &WendraDevice::keyModeValueFunction },
    { "OscSpread", &WendraDevice::displaySpreadChord },
    { "Glide", &WendraDevice::displayBipolar63 },
    { "ChordMode", &WendraDevice::displayOnIfNonZero },
    { "Sustain", &WendraDevice::displayOnOff },
    { "Transpose", &WendraDevice::transposeValueFunction },
    { "Octave", &WendraDevice::displayOctaveBy18 },
    { "ArpState", &WendraDevice::displayOnIfNonZero },
    { "ArpDivision", &WendraDevice::arpDivisionValueFunction },
    { "ArpDirection", &WendraDevice::arpDirectionValueFunction },
    { "ArpOctave", &WendraDevice::displayArpOctaveByQuarter },
    { "ArpSwing", &WendraDevice::displayBipolar63 },
    { "ModNoteDepth", &WendraDevice::displayBipolar63 },
    { "ModVeloDepth", &WendraDevice::displayBipolar63 },
    { "ModModWDepth", &WendraDevice::displayBipolar63 },
    { "ModExprDepth", &WendraDevice::displayBipolar63 },
    { "ModAfttDepth", &WendraDevice::displayBipolar63 },
};

/** A text per range of values: each entry starts where the previous one ends. */
struct Band
{
    // The lowest value of the band, itself included.
    int from;
    const char* text;
};

// The bands must be in ascending order and at least one must exist. With `keyModes`, 50 passes 0
// and 43 but not 86, so the text is DUO.
template <size_t N>
juce::var textOfBand (const std::array<Band, N>& bands, const juce::var::NativeFunctionArgs& args)
{
    const auto value = QVT_Model_Display::integerValue (args);
    // A value below the first band's start keeps the first text.
    const char* text = bands[0].text;

    // No early exit: the last band that starts at or below the value wins.
    for (const auto& band : bands)
        if (value >= band.from)
            text = band.text;

    return text;
}

constexpr std::array<Band, 3> keyModes { { { 0, "MONO" }, { 43, "DUO" }, { 86, "POLY" } } };

// Steps of 16: 79 is still 1/8, 80 is 1/6.
constexpr std::array<Band, 8> arpDivisions { { { 0, "1/32" },
                                               { 16, "1/24" },
                                               { 32, "1/16" },
                                               { 48, "1/12" },
                                               { 64, "1/8" },
                                               { 80, "1/6" },
                                               { 96, "1/4" },
                                               { 112, "1/2" } } };

// Bands of 21 or 22 values, up to 127: 63 is PEND, 64 is FWD NOTE.
constexpr std::array<Band, 6> arpDirections {
    { { 0, "FWD" }, { 21, "BACK" }, { 42, "PEND" }, { 64, "FWD NOTE" }, { 85, "BACK NOTE" }, { 106, "PEND NOTE" } }
};

// A native function receives nothing but its arguments, so each table needs a function of its own
// to name it.
juce::var keyMode (const juce::var::NativeFunctionArgs& args) { return textOfBand (keyModes, args); }

juce::var arpDivision (const juce::var::NativeFunctionArgs& args) { return textOfBand (arpDivisions, args); }

juce::var wendraArpDirection (const juce::var::NativeFunctionArgs& args) { return textOfBand (arpDirections, args); }

// Half steps around 48, truncated toward zero, so 47, 48 and 49 all give 0.
juce::var wendraTranspose (const juce::var::NativeFunctionArgs& args)
{
    const auto value = QVT_Model_Display::integerValue (args);
    // 0 gives -24 and 120 gives 36. The cap holds the result there: 122 would otherwise give 37,
    // and 127 would give 39.
    return value > 120 ? 36 : (value - 48) / 2;
}
} // namespace

// The four functions are initialised before the body runs, so the members `wendraDisplayRules`
// points to are filled when the table is added.
QVT_Wendra_Device::QVT_Wendra_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Velto_Device (deviceTree, updaterOf<QVT_Wendra_Updater>(), context)
    , keyModeValueFunction (keyMode)
    , transposeValueFunction (wendraTranspose)
    , arpDivisionValueFunction (arpDivision)
    , arpDirectionValueFunction (wendraArpDirection)
{
    auto& mapping = getValueIO();
    mapping.addComplexMessageHandler (QVT_Device_Handlers::midiChannel (getDiscovery(), 1));
    mapping.addComplexMessageHandler (QVT_Device_Handlers::mpeSetting (getDiscovery(), wendraMpeSettingType));
    addModelRules (wendraDisplayRules);
}

int QVT_Wendra_Device::identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected)
{
    // Built on the first call and constant from then on, so it keeps nothing about a device; the
    // replies gathered so far travel in `collected`.
    static const QVT_Identify::FirstReplyRule rule { { 9, 10 }, 121, 0x10, true };
    return QVT_Identify::byFirstReply (rule, message, collected);
}
