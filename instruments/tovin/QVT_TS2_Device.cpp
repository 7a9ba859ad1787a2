/*
 * Turns raw parameter values of this synthesizer into the texts shown for them, and identifies the
 * instrument from its replies. A table ties parameter names to display functions held as members
 * of the device. Some of those members wrap the local functions here, which pick a name from a
 * fixed list or build a note name; the others named in the table are not set in this constructor.
 * The constructor fills its members first and then registers the table.
 */
#include "instruments/tovin/QVT_TS2_Device.h"

#include "core/devices/QVT_Device_Handlers.h"
#include "core/devices/QVT_Identify_Rules.h"
#include "updates/engine/QVT_Model_Updaters.h"

#include <array>

namespace
{
using Synth2Device = QVT_TS2_Device;

// Holds pointers to members, not functions, so one constant table serves every device object and
// is resolved against the object it is applied to. The names must match the tree's spelling
// exactly.
const QVT_Model_Display_Rules<Synth2Device> synth2DisplayRules {
    { "Osc1Bank", &Synth2Device::osc1BankValueFunction },
    { "Osc2Bank", &Synth2Device::osc2BankValueFunction },
    { "OscMix", &Synth2Device::displayBipolar63 },
    { "OscModMode", &Synth2Device::oscModModeValueFunction },
    { "OscFineTune", &Synth2Device::displayPlusMinus100Step2 },
    { "OscDetune", &Synth2Device::displayDetuneInterval },
    { "FEGDepth", &Synth2Device::displayBipolar63 },
    { "AEGDepth", &Synth2Device::displayBipolar63 },
    { "LFO1Mode", &Synth2Device::displayLfoModeShort },
    { "LFO1Sync", &Synth2Device::displayOnOff },
    { "LFO2Rate", &Synth2Device::displayLfoRate },
    { "LFO2Mode", &Synth2Device::displayLfoModeShort },
    { "LFO2Sync", &Synth2Device::displayOnOff },
    { "DelaySync", &Synth2Device::displayOnOff },
    { "OscSpread", &Synth2Device::displaySpreadChord },
    { "KeybOctave", &Synth2Device::displayOctaveBy18 },
    { "Glide", &Synth2Device::displayBipolar63 },
    { "Sustain", &Synth2Device::displayOnOff },
    { "KeybScale", &Synth2Device::keybScaleValueFunction },
    { "KeybRoot", &Synth2Device::keybRootValueFunction },
    { "ArpState", &Synth2Device::displayOnIfNonZero },
    { "ModLFO1Depth", &Synth2Device::displayBipolar63 },
    { "ModLF02Depth", &Synth2Device::displayBipolar63 }, // spelled with a zero, as in the tree
    { "ModEGDepth", &Synth2Device::displayBipolar63 },
    { "ModNoteDepth", &Synth2Device::displayBipolar63 },
    { "ModVeloDepth", &Synth2Device::displayBipolar63 },
    { "ModModWDepth", &Synth2Device::displayBipolar63 },
    { "ModExprDepth", &Synth2Device::displayBipolar63 },
    { "ModAfttDepth", &Synth2Device::displayBipolar63 },
};

// The position is the meaning: eight names in bands of 16 span the values 0 to 127, so 37 falls in
// band 2, MATH. The size is written out, so leaving a name out would still compile and put a null
// pointer at the end.
constexpr std::array<const char*, 8> waveBankNames { "VA",      "Q7Z BANK 1", "MATH",       "POLYGON",
                                                     "VELTO 1", "FORMANT",    "Q7Z BANK 2", "VELTO 2" };

// Sixteen names need bands of 8 to span the same 128 values: 20 falls in band 2, RING MODULATION.
// A change in the number of names needs a matching width below.
constexpr std::array<const char*, 16> synth2OscModModeNames {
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

juce::var synth2OscModMode (const juce::var::NativeFunctionArgs& args)
{
    return QVT_Model_Display::nameOfBand (synth2OscModModeNames, 8, args);
}

juce::var keybScale (const juce::var::NativeFunctionArgs& args)
{
    return QVT_Model_Display::nameOfBand (keybScaleNames, 16, args);
}

// The note name with sharps and octave, middle C (60) as C4.
juce::var keybRoot (const juce::var::NativeFunctionArgs& args)
{
    const auto value = QVT_Model_Display::integerValue (args);
    // Gives C#4 for 61, C-1 for 0 and G9 for 127; a value outside 0 to 127 gives an empty text.
    return juce::isPositiveAndBelow (value, 128) ? juce::MidiMessage::getMidiNoteName (value, true, true, 4)
                                                 : juce::String();
}
} // namespace

QVT_TS2_Device::QVT_TS2_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Velto_Device (deviceTree, updaterOf<QVT_TS2_Updater>(), context)
    , osc1BankValueFunction (osc1Bank)
    , osc2BankValueFunction (QVT_Display::displayTS2Osc2Bank)
    , oscModModeValueFunction (synth2OscModMode)
    , keybScaleValueFunction (keybScale)
    , keybRootValueFunction (keybRoot)
{
    // Passes 1 where the first synthesizer passes 0, because that one already reports its channel
    // as 1 to 16.
    getValueIO().addComplexMessageHandler (QVT_Device_Handlers::midiChannel (getDiscovery(), 1));
    // Stays in the body, after the initialiser list, because the table refers to members that do
    // not exist yet while the base class is being constructed.
    addModelRules (synth2DisplayRules);
}

int QVT_TS2_Device::identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected)
{
    static const QVT_Identify::FirstReplyRule rule { { 9 }, 16, 0x25, true };
    return QVT_Identify::byFirstReply (rule, message, collected);
}
