// An edit through a tree-bound control of a real device runs the parameter's rules once: the
// control writes the node, the device's value mapping runs the rules, stores their result and
// sends it.

#include "core/values/QVTV2_Value_IO.h"
#include "editor/controls/QVTV2_Text_Editor.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

using DeviceProbe::bytesOf;

namespace
{
/** The device's own mapping, shared without ownership, as the editors hand it to their controls. */
std::shared_ptr<QVTV2_Value_IO> borrowed (QVTV2_Value_IO& valueIO) { return { std::shared_ptr<void>(), &valueIO }; }
} // namespace

struct RuleBookOnce : testing::Test
{
    RuleBookOnce()
    {
        // The instrument's firmware picks the parameters' version entries, and so their ranges.
        device->getState().getChildWithName ("Discovery").setProperty ("Version", "1.0", nullptr);
        device->getNetwork().addPort (probe);
        probe.callback = [this] (const juce::MidiMessage& message) { sent.push_back (bytesOf (message)); };
    }

    ~RuleBookOnce() override { device->getNetwork().removePort (&probe); }

    std::unique_ptr<QVTV2_Text_Editor> editorFor (const juce::String& parameter)
    {
        QVTV2_Component::Settings settings;
        settings.root = device->getState();
        settings.ruleBookOwner = borrowed (device->getValueIO());
        settings.path = "Properties/" + parameter;
        auto editor = std::make_unique<QVTV2_Text_Editor> (settings);
        editor->setMode (QVTV2_Text_Editor::Mode::integer);
        editor->refreshAll();
        return editor;
    }

    juce::ValueTree node (const juce::String& parameter) const
    {
        return device->getState().getChildWithName ("Properties").getChildWithName (parameter);
    }

    VirtualMidiRig rig;
    std::unique_ptr<QVT_Velto_Device> device = Legacy_Velto_Device_Factory (rig.context()).createDevice (24);
    QVT_Midi_Network::Port probe;
    std::vector<std::vector<int>> sent;
};

TEST_F (RuleBookOnce, AnEditRunsTheRulesOnceAndSendsTheirResult)
{
    juce::Array<juce::var> seen;
    device->getValueIO().getRuleBook()->addRule ("FilterCutoff",
                                                 [&seen] (juce::ValueTree&, juce::var& value)
                                                 {
                                                     seen.add (value);
                                                     value = juce::jmin (100, (int) value) +
                                                             1; // not idempotent: a second run shows
                                                 });

    auto editor = editorFor ("FilterCutoff");
    editor->setText ("120", false);
    editor->commitText();

    EXPECT_EQ (seen, juce::Array<juce::var> ({ 120 }));
    EXPECT_EQ ((int) node ("FilterCutoff")["Value"], 101);
    EXPECT_EQ (editor->getText(), "101");
    EXPECT_EQ (sent, (std::vector<std::vector<int>> { { 0xB0, 34, 101 } }));

    // A second edit: once again.
    seen.clear();
    sent.clear();
    editor->setText ("5", false);
    editor->commitText();
    EXPECT_EQ (seen, juce::Array<juce::var> ({ 5 }));
    EXPECT_EQ (sent, (std::vector<std::vector<int>> { { 0xB0, 34, 6 } }));
}

TEST_F (RuleBookOnce, AParameterWithoutRulesIsStoredAndSentLikeAnyNodeWrite)
{
    // An NRPN parameter to which no rule applies: the write reaches the instrument unchanged.
    auto editor = editorFor ("NotetoCutoff");
    editor->setText ("77", false);
    editor->commitText();

    EXPECT_EQ ((int) node ("NotetoCutoff")["Value"], 77);
    EXPECT_EQ (
        sent, (std::vector<std::vector<int>> { { 0xB0, 99, 32 }, { 0xB0, 98, 13 }, { 0xB0, 38, 77 }, { 0xB0, 6, 0 } }));
}
