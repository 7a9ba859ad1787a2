// The display texts each model's rules attach to its parameter nodes: one probe per rule, in the
// order the rules are registered, plus the models' own display functions over their edges.

#include "ModelDevices.h"
#include "core/rules/QVT_Display_Rules.h"
#include "instruments/tovin/QVT_TS2_Device.h"
#include "instruments/wendra/QVT_Wendra_Device.h"
#include "instruments/zelka_dravik/QVT_Zelka_Device.h"
#include "support/VirtualMidiRig.h"

#include <gtest/gtest.h>

namespace
{
// One expectation: once the parameter's node has been written to, its display function must give
// `text` for `value`.
struct Probe
{
    const char* parameter;
    // The value whose text is asked for. It is also the value written, except that 0 is written as
    // 1.
    int value;
    const char* text;
};

// The probes of one model, all run against a single device and tree. A parameter may appear only
// once per model, because the test expects its node to have no display function before its probe
// writes to it.
struct ModelProbes
{
    int modelId;
    std::vector<Probe> probes;
};

// clang-format off
const ModelProbes modelProbes[] = {
    { 24, { { "Osc1Bank", 30, "Chaos" }, { "Osc2Bank", 123, "PWM" }, { "Osc1WavMod", 0, "Off" }, { "Osc2WavMod", 0, "Off" },
            { "OscSpread", 64, "Maj 3rd" }, { "Osc1FineTune", 63, "0" }, { "Osc2FineTune", 126, "100" },
            { "OscModMode", 127, "Sync RM" }, { "FilterType", 1, "Standard Notch" }, { "AEGDepth", 0, "-63" },
            { "LFO2Rate", 104, "Root" }, { "DelaySync", 64, "On" } } },
    { 25, { { "Osc1Algorithm", 0, "VA Sweep" }, { "Osc2Algorithm", 100, "Filt Noise" }, { "Osc1FineTune", 1, "-98" },
            { "Osc2FineTune", 64, "2" }, { "FilterType", 3, "Balanced Phase" }, { "LFO1Shape", 18, "Triangle" },
            { "LFO2Shape", 108, "Slewed S&H" }, { "LFO3Shape", 17, "Sine" }, { "LFO3Mode", 84, "Single" },
            { "LFO3Depth", 127, "64" }, { "DelaySync", 63, "Off" } } },
    { 26, { { "Osc1Algorithm", 39, "Filt Noise" }, { "Osc2Algorithm", 0, "VA Sweep" }, { "Osc1FineTune", 14, "-49" },
            { "Osc2FineTune", 113, "50" }, { "FilterType", 0, "Reso LP" }, { "LFO1Shape", 36, "Square" },
            { "LFO2Shape", 54, "Ramp Up" }, { "DelayType", 2, "Ping-Pong" }, { "VoiceMode", 50, "Stack-2" },
            { "TPPatchMode", 5, "Classic XY" }, { "DelaySync", 64, "On" } } },
    { 27, { { "Osc1Bank", 122, "Chaos" }, { "Osc2Bank", 126, "Square Noise" }, { "Osc1WavMod", 0, "Off" },
            { "Osc2WavMod", 0, "Off" }, { "Osc1FineTune", 63, "0" }, { "Osc2FineTune", 0, "-49" },
            { "FilterType", 3, "Classic Notch" }, { "LFO1Shape", 72, "Ramp Down" }, { "LFO2Shape", 90, "S&H" },
            { "DelayType", 3, "Stereo" }, { "VoiceMode", 100, "Unison-4" }, { "TPPatchMode", 1, "PitchB+Mod" },
            { "DelaySync", 127, "On" } } },
    { 104, { { "Osc1Bank", 16, "Q7Z BANK 1" }, { "Osc2Bank", 127, "MOD SINE/NOISE" }, { "OscMix", 0, "-63" },
             { "OscModMode", 8, "WINDOW SYNC" }, { "OscFineTune", 64, "2" }, { "OscDetune", 0, "-4 OCT" },
             { "FEGDepth", 127, "64" }, { "AEGDepth", 63, "0" }, { "LFO1Mode", 42, "FREE" }, { "LFO1Sync", 64, "On" },
             { "LFO2Rate", 64, "f/128" }, { "LFO2Mode", 84, "SNGL" }, { "LFO2Sync", 0, "Off" }, { "DelaySync", 127, "On" },
             { "OscSpread", 64, "MAJOR" }, { "KeybOctave", 0, "-2" }, { "Glide", 64, "1" }, { "Sustain", 63, "Off" },
             { "KeybScale", 16, "SCALE 1" }, { "KeybRoot", 61, "C#4" }, { "ArpState", 1, "On" },
             { "ModLFO1Depth", 0, "-63" }, { "ModLF02Depth", 1, "-62" }, { "ModEGDepth", 2, "-61" },
             { "ModNoteDepth", 3, "-60" }, { "ModVeloDepth", 4, "-59" }, { "ModModWDepth", 5, "-58" },
             { "ModExprDepth", 6, "-57" }, { "ModAfttDepth", 7, "-56" } } },
    { 120, { { "OscMix", 0, "-63" }, { "OscFineTune", 127, "100" }, { "OscDetune", 127, "4 OCT" }, { "OscRingMod", 64, "On" },
             { "FEGDepth", 1, "-62" }, { "AEGDepth", 2, "-61" }, { "MEGDepth", 3, "-60" }, { "LFO1Depth", 4, "-59" },
             { "LFO1Mode", 0, "RTRG" }, { "LFO1Sync", 0, "Off" }, { "LFO2Rate", 63, "63" }, { "LFO2Depth", 5, "-58" },
             { "LFO2Mode", 42, "FREE" }, { "LFO2Sync", 127, "On" }, { "DelaySync", 64, "On" }, { "KeyMode", 43, "DUO" },
             { "OscSpread", 127, "OCT--" }, { "Glide", 6, "-57" }, { "ChordMode", 1, "On" }, { "Sustain", 64, "On" },
             { "Transpose", 50, "1" }, { "Octave", 108, "4" }, { "ArpState", 0, "Off" }, { "ArpDivision", 112, "1/2" },
             { "ArpDirection", 64, "FWD NOTE" }, { "ArpOctave", 32, "2 OCT" }, { "ArpSwing", 7, "-56" },
             { "ModNoteDepth", 8, "-55" }, { "ModVeloDepth", 9, "-54" }, { "ModModWDepth", 10, "-53" },
             { "ModExprDepth", 11, "-52" }, { "ModAfttDepth", 12, "-51" } } },
};
// clang-format on

juce::ValueTree nodeOf (const juce::ValueTree& tree, const char* parameter)
{
    // Gives an invalid tree when the name is not found, so callers check `isValid` before they use
    // the node. The result refers to the node inside `tree`, and writes to it are seen by the
    // device built on that tree.
    return tree.getChildWithName ("Properties").getChildWithName (parameter);
}

/** Writes a value into the node (which runs its rules) and reads the text its display function
    now gives for `value`. */
juce::String textAfterWriting (juce::ValueTree node, int value)
{
    // ValueTree reports a property change only when the new value differs from the old one, so
    // writing 0 over a 0 would run nothing. The text is still requested for the original value:
    // the probe { "Osc1WavMod", 0, "Off" } writes 1 and then asks what 0 reads as.
    node.setProperty ("Value", value == 0 ? 1 : value, nullptr); // a change, so the rules run
    return QVT_Display::textFor (node["NamedValueFunction"].getNativeFunction(), value);
}

using Function = juce::var::NativeFunction;

// A display function taken straight from the device, without a parameter node or rule in between,
// with the values on both sides of its steps. For the Wendra transposition, 46 gives -1, 47 to 49
// all give 0 and 50 gives 1, while 120 and above stay at 36.
struct OwnFunctionCase
{
    int modelId;
    const char* function;
    // Fetches the function from a device that is known only by its base class; `member` builds
    // these.
    std::function<Function (QVT_Velto_Device&)> get;
    // The expected results are `juce::var` and not strings, so that a case can demand a number as
    // well as a text.
    std::vector<std::pair<int, juce::var>> texts;
};

// Turns a pointer to a device class's function member into a getter that works on the base class,
// so that cases for different device classes fit in one array.
template <typename Device>
std::function<Function (QVT_Velto_Device&)> member (const Function Device::*function)
{
    // The cast is not checked at run time, so the case's `modelId` must name the model whose
    // device class is `Device`; a mismatch would be undefined behaviour.
    return [function] (QVT_Velto_Device& device) { return static_cast<Device&> (device).*function; };
}
} // namespace

TEST (ModelDisplayRules, EveryRuleAttachesItsTextAfterTheFirstValue)
{
    VirtualMidiRig rig;

    for (const auto& model : modelProbes)
    {
        const auto& models = ModelDevices::forModel (model.modelId);
        SCOPED_TRACE (models.name);
        const auto tree = models.treeFor ("-", "-");
        // Not used again by name, but it has to stay in scope while the probes run: the writes
        // below go to the tree it was built on, and its rules answer them by attaching the display
        // functions.
        auto device = models.createDevice (tree, rig.context());

        for (const auto& probe : model.probes)
        {
            SCOPED_TRACE (probe.parameter);
            const auto node = nodeOf (tree, probe.parameter);
            // Ends the whole test on a misspelt or absent parameter, since writing to an invalid
            // node would only make the later checks fail with less to go on.
            ASSERT_TRUE (node.isValid());
            // Shows that the display function arrives with the first write and is not already part
            // of the tree as created, so the text checked next must come from a rule that ran.
            EXPECT_FALSE (node.hasProperty ("NamedValueFunction"));
            EXPECT_EQ (textAfterWriting (node, probe.value), probe.text);
        }
    }
}

// Compares two routes to the same text for each shared parameter: the function a rule attached to
// the node, and the device member that the common row names. No literal texts are needed, so a
// change of wording in the device does not break this test.
TEST (ModelDisplayRules, ZelkaAndDravikModelsRegisterTheCommonPages)
{
    VirtualMidiRig rig;

    for (const auto modelId : { 24, 25, 26, 27 })
    {
        const auto& models = ModelDevices::forModel (modelId);
        SCOPED_TRACE (models.name);
        const auto tree = models.treeFor ("-", "-");
        auto device = models.createDevice (tree, rig.context());

        // The 5S trees lack a few of the shared parameters; their pages stay unbound.
        int bound = 0;

        // The rows pair a parameter name with a pointer to a device member, which
        // `(*device).*row.function` below resolves on the current model's device.
        for (const auto& row : QVT_Display_Rules::zelkaDravikCommonRows())
        {
            const auto node = nodeOf (tree, row.parameter);

            // On the 5S models a model rule takes VoiceMode over (see the probes above).
            if (!node.isValid() || (juce::String (row.parameter) == "VoiceMode" && (modelId == 26 || modelId == 27)))
                continue;

            SCOPED_TRACE (row.parameter);
            // Counts only the rows that are really compared, after the skips above.
            ++bound;

            // The writes are 1, 40, 64 and 127, because 0 is replaced by 1. Each differs from the
            // one before, so each is a change that runs the rules again.
            for (const auto value : { 0, 40, 64, 127 })
                EXPECT_EQ (textAfterWriting (node, value), QVT_Display::textFor ((*device).*row.function, value))
                    << value;
        }

        // Without a lower bound the test would pass even if no row matched a node. It is a minimum
        // and not an exact count because the number of skipped rows differs between models.
        EXPECT_GE (bound, 43);
    }
}

TEST (ModelDisplayRules, ModelsOwnFunctionsOverTheirEdges)
{
    // clang-format off
    const OwnFunctionCase cases[] = {
        { 24, "oscSpread", member (&QVT_Zelka_Device::oscSpreadValueFunction),
          { { 0, "0" }, { 63, "63" }, { 64, "Maj 3rd" }, { 72, "4th" }, { 119, "Oct-" }, { 120, "Oct--" }, { 127, "Oct--" } } },
        { 24, "oscModMode", member (&QVT_Zelka_Device::oscModModeValueFunction),
          { { 15, "Phase Mod" }, { 16, "Ring Mod" }, { 127, "Sync RM" }, { 128, "" } } },
        { 104, "osc1Bank", member (&QVT_TS2_Device::osc1BankValueFunction),
          { { 15, "VA" }, { 16, "Q7Z BANK 1" }, { 127, "VELTO 2" }, { 128, "" }, { -1, "" } } },
        { 104, "osc2Bank", member (&QVT_TS2_Device::osc2BankValueFunction),
          { { 111, "Q7Z BANK 2" }, { 112, "VELTO 2" }, { 126, "VELTO 2" }, { 127, "MOD SINE/NOISE" } } },
        { 104, "oscModMode", member (&QVT_TS2_Device::oscModModeValueFunction),
          { { 7, "PHASE MODULATION" }, { 8, "WINDOW SYNC" }, { 127, "VOCALIZED SYNC" }, { 128, "" } } },
        { 104, "keybScale", member (&QVT_TS2_Device::keybScaleValueFunction),
          { { 15, "CUSTOM SCALE" }, { 16, "SCALE 1" }, { 127, "SCALE 7" } } },
        { 104, "keybRoot", member (&QVT_TS2_Device::keybRootValueFunction),
          { { 0, "C-1" }, { 11, "B-1" }, { 12, "C0" }, { 60, "C4" }, { 127, "G9" }, { 128, "" } } },
        { 120, "keyMode", member (&QVT_Wendra_Device::keyModeValueFunction),
          { { 42, "MONO" }, { 43, "DUO" }, { 85, "DUO" }, { 86, "POLY" } } },
        { 120, "transpose", member (&QVT_Wendra_Device::transposeValueFunction),
          { { 0, -24 }, { 46, -1 }, { 47, 0 }, { 48, 0 }, { 49, 0 }, { 50, 1 }, { 120, 36 }, { 121, 36 }, { 127, 36 } } },
        { 120, "arpDivision", member (&QVT_Wendra_Device::arpDivisionValueFunction),
          { { 15, "1/32" }, { 16, "1/24" }, { 111, "1/4" }, { 112, "1/2" }, { 127, "1/2" } } },
        { 120, "arpDirection", member (&QVT_Wendra_Device::arpDirectionValueFunction),
          { { 20, "FWD" }, { 21, "BACK" }, { 63, "PEND" }, { 64, "FWD NOTE" }, { 84, "FWD NOTE" }, { 85, "BACK NOTE" },
            { 105, "BACK NOTE" }, { 106, "PEND NOTE" } } },
    };
    // clang-format on

    VirtualMidiRig rig;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.function);
        const auto& models = ModelDevices::forModel (c.modelId);
        // Each case gets a device of its own, so no case depends on what an earlier one did.
        auto device = models.createDevice (models.treeFor ("-", "-"), rig.context());
        const auto function = c.get (*device);

        for (const auto& [value, expected] : c.texts)
        {
            // The argument list below holds only a pointer to this value, so it needs a named
            // variable that outlives the call.
            const juce::var argument (value);
            const auto result = function (juce::var::NativeFunctionArgs ({}, &argument, 1));
            // Comparing as text lets one check serve both strings and numbers, but it cannot tell
            // the number 1 from the string "1". The check on `isInt` that follows closes that gap:
            // for a transposition of 50, a function returning "1" as a string would pass here and
            // fail there.
            EXPECT_EQ (result.toString(), expected.toString()) << value;
            EXPECT_EQ (result.isInt(), expected.isInt()) << value; // the transposition is a number
        }
    }
}
