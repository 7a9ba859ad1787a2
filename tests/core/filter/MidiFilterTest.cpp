// The host MIDI filters follow their properties in the manager tree's `Filter` child: registration
// writes the initial flags, a property write switches its filter, and a blocking filter drops what
// its test accepts.

#include <gtest/gtest.h>

#include "core/filter/QVT_Midi_Filter.h"
#include "core/trees/QVT_Tree_Templates.h"

namespace
{
// Masking off the low four bits ignores the channel, so a note-off on channel 3, status 0x82,
// matches 0x80. Pass the nibble in its upper position, 0x90 and not 9. The size check comes first
// so that an empty message has no byte read.
bool statusNibbleIs (const juce::MidiMessage& message, int nibble)
{
    return message.getRawDataSize() > 0 && (message.getRawData()[0] & 0xf0) == nibble;
}

// The plug-in build's eight filters, as its device manager registers them.
std::vector<QVT_Midi_Filter::Filter> pluginFilters()
{
    // Filters with this test still get a flag in the tree, but switching them on drops nothing.
    const auto never = [] (const juce::MidiMessage&) { return false; };
    // The inner lambda captures the value by copy, since it is stored in a filter and called long
    // after this function has returned.
    const auto nibble = [] (int value)
    { return [value] (const juce::MidiMessage& m) { return statusNibbleIs (m, value); }; };

    // The order matters to the registration test, which expects the tree's properties in the same
    // order and Clock, the only filter that starts out blocking, at index 0.
    return {
        { "Clock", true, [] (const juce::MidiMessage& m) { return m.getRawData()[0] == 0xf8; } },
        { "Transport", false, never },
        { "Notes", false,
          [] (const juce::MidiMessage& m) { return statusNibbleIs (m, 0x80) || statusNibbleIs (m, 0x90); } },
        { "PatchCCs", false, never },
        { "PerformanceCCs", false, never },
        { "Program", false, nibble (0xc0) },
        { "Aftertouch", false, nibble (0xa0) },
        { "Pitchbend", false, nibble (0xe0) },
    };
}

/** Records every property change that reaches the tree's other listeners. */
struct ChangeRecorder : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        changed.add (property.toString());
    }

    juce::StringArray changed;
};

// The members are initialised in the order they are declared, and each needs the one before it.
// filterTree is a handle to the manager's own child, so what a test writes through it is what the
// filter listens to. Each test gets a fresh fixture with no filters registered.
struct MidiFilterTest : testing::Test
{
    juce::ValueTree manager = QVT_Tree_Templates::createManagerTree();
    juce::ValueTree filterTree = manager.getChildWithName ("Filter");
    QVT_Midi_Filter filter { filterTree };

    void registerPluginFilters()
    {
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        for (auto& f : pluginFilters())
            ASSERT_TRUE (filter.addFilter (f));
    }
};

const auto noteOn = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
const auto programChange = juce::MidiMessage::programChange (1, 5);
const auto channelPressure = juce::MidiMessage::channelPressureChange (1, 40);
// Polyphonic pressure has status 0xa0 and channel pressure 0xd0, and the Aftertouch filter tests
// for the first.
const auto polyPressure = juce::MidiMessage::aftertouchChange (1, 60, 40);
} // namespace

TEST_F (MidiFilterTest, RegistrationWritesEveryFlagWithoutNotifyingTheFilterItself)
{
    ChangeRecorder others;
    // The recorder must be attached before registration, because the flags are written while the
    // filters are being added.
    filterTree.addListener (&others);
    registerPluginFilters();

    ASSERT_EQ (filterTree.getNumProperties(), 8);
    const char* names[] = { "Clock",          "Transport", "Notes",      "PatchCCs",
                            "PerformanceCCs", "Program",   "Aftertouch", "Pitchbend" };

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (filterTree.getPropertyName (i).toString(), names[i]);
        // The flags are the words "True" and "False", not bool vars, which JUCE would print as "1"
        // and "0".
        EXPECT_EQ (filterTree[names[i]].toString(), i == 0 ? "True" : "False") << names[i];
    }

    EXPECT_EQ (others.changed.size(), 8) << "other listeners hear the flags";
    EXPECT_TRUE (filter.getFilters()[0].blocking);
    // The recorder ends with this test body while the tree lives on in the fixture, so it has to
    // be detached first.
    filterTree.removeListener (&others);
}

TEST_F (MidiFilterTest, OnlyExactlyTrueBlocks)
{
    registerPluginFilters();

    struct Case
    {
        const char* value;
        bool drops;
    };

    // The rows share one filter, so "true" arrives while Notes is blocking and must switch it off:
    // any text other than the exact word counts as off.
    for (const auto& c :
         { Case { "True", true }, Case { "true", false }, Case { "1", false }, Case { "False", false } })
    {
        filterTree.setProperty ("Notes", c.value, nullptr);
        EXPECT_EQ (filter.shouldDrop (noteOn), c.drops) << c.value;
        EXPECT_FALSE (filter.shouldDrop (programChange)) << "other kinds pass whatever Notes holds";
    }
}

TEST_F (MidiFilterTest, EachFilterDropsOnlyItsOwnKind)
{
    registerPluginFilters();
    filterTree.setProperty ("Notes", "True", nullptr);
    filterTree.setProperty ("Aftertouch", "True", nullptr);

    EXPECT_TRUE (filter.shouldDrop (noteOn));
    // Channel 3 here and channel 1 above show that the channel plays no part.
    EXPECT_TRUE (filter.shouldDrop (juce::MidiMessage::noteOff (3, 60)));
    EXPECT_TRUE (filter.shouldDrop (polyPressure));
    EXPECT_FALSE (filter.shouldDrop (channelPressure)) << "channel pressure is not polyphonic aftertouch";
    EXPECT_FALSE (filter.shouldDrop (programChange));
    EXPECT_FALSE (filter.shouldDrop (juce::MidiMessage::pitchWheel (1, 9000)));
}

TEST_F (MidiFilterTest, UnknownPropertiesAndOtherTreesChangeNoFilter)
{
    registerPluginFilters();
    filterTree.setProperty ("Sysex", "True", nullptr);
    // The filter follows only its own tree. This write goes to its parent and the next one to
    // another child, both under a name that a registered filter has.
    manager.setProperty ("Notes", "True", nullptr);
    manager.getChildWithName ("Device").setProperty ("Notes", "True", nullptr);

    EXPECT_EQ (filterTree["Sysex"].toString(), "True") << "the property is kept";

    for (const auto& f : filter.getFilters())
        EXPECT_EQ (f.blocking, f.name.toString() == "Clock") << f.name.toString();
}

TEST_F (MidiFilterTest, WithoutFiltersEverythingPassesAndAFilterWithoutATestIsRefused)
{
    EXPECT_FALSE (filter.shouldDrop (noteOn));

    // A filter with no test would leave shouldDrop nothing to call, so it is refused as a whole:
    // no entry in the list and no flag in the tree, even though it asks to block.
    EXPECT_FALSE (filter.addFilter ({ "Notes", true, nullptr }));
    EXPECT_TRUE (filter.getFilters().isEmpty());
    EXPECT_FALSE (filterTree.hasProperty ("Notes"));
    EXPECT_FALSE (filter.shouldDrop (noteOn));
}
