// The plug-in state: the manager tree saved in the framework's binary tree format, restored into a
// fresh plug-in (filters at once, the first instrument's values when a device of its model joins,
// through the value mapping to the instrument), and refused without any change when the data is
// garbage, truncated or foreign.

#include <gtest/gtest.h>

#include "core/filter/QVT_Midi_Filter.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "core/state/QVT_State_Handler.h"
#include "core/state/QVT_Tree_Blob.h"
#include "core/trees/QVT_Synth_Tree_Factory.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "core/values/QVTV2_Value_IO.h"
#include "support/MessagePump.h"
#include "support/TreeProbe.h"

#include <thread>

namespace
{
using TreeProbe::parameter;

// clang-format off
const QVT_Parameter_Row testRows[] = {
    // id              name              tag      min  max  host
    { "FilterCutoff",  "Filter Cutoff",  "C:34",  0,   127, 0 },
    { "FilterType",    "Filter Type",    "C:42",  0,   7,   1 },
    { "Transpose",     "Transpose",      "C:9",   0,   24,  2 },
};
// clang-format on

/** A device tree of the catalogue's model, built the way the model factories build theirs. */
class TestTreeFactory final : public QVT_Synth_Tree_Factory
{
public:
    explicit TestTreeFactory (int modelIdToUse)
        : modelId (modelIdToUse)
    {
    }

    int getModelId() const override { return modelId; }
    void build (juce::ValueTree& tree) override
    {
        // The full template is in place before build runs, so there is a Discovery child to mark
        // here. Each row then becomes one parameter node under "Properties".
        markDiscovery (tree);
        appendProperties (tree, testRows);
    }

private:
    int modelId;
};

constexpr int dravik8 = 25; // tree type "D8", port name "DRAVIK8"
constexpr int zelka8 = 24;  // tree type "Z8"
constexpr int zelka5S = 27; // no catalogue row: tree type "UNKNOWN"

// Passing false asks for the full tree instead of the minimal one, which would lack Discovery and
// the other template children.
juce::ValueTree makeDeviceTree (int modelId)
{
    juce::ValueTree tree;
    TestTreeFactory (modelId).createTree (tree, false);
    return tree;
}

/** What the plug-in build's manager tree holds: the template, the Plugin child and two filters. */
struct PluginState
{
    // The order of these members matters: filters and devices are looked up in manager, and filter
    // is built on filters, so manager has to come first. A ValueTree is a handle to a shared node,
    // so a property set through filters is also seen through manager.
    juce::ValueTree manager = QVT_Tree_Templates::createManagerTree();
    juce::ValueTree filters = manager.getChildWithName ("Filter");
    juce::ValueTree devices = manager.getChildWithName ("Device");
    juce::ValueTree stubs;
    QVT_Midi_Filter filter { filters };

    PluginState()
    {
        // The manager template does not bring the Plugin child with it. It has to be appended
        // before stubs can be looked up, which is why stubs is assigned here and not in its
        // declaration.
        manager.appendChild (QVT_Tree_Templates::createPluginTree(), nullptr);
        stubs = manager.getChildWithName ("Plugin").getChildWithName ("Stubs");
        // Clock starts on and Notes starts off, so a restore that turns Notes to "True" is visible
        // in a fresh target.
        filter.addFilter ({ "Clock", true, [] (const juce::MidiMessage& m) { return m.getRawData()[0] == 0xf8; } });
        filter.addFilter ({ "Notes", false, [] (const juce::MidiMessage& m) { return m.isNoteOnOrOff(); } });
    }
};

/** A device tree on the manager with its value mapping, whose messages an instrument port records. */
struct LiveDevice
{
    explicit LiveDevice (int modelId)
        : tree (makeDeviceTree (modelId))
    {
        valueIO.setNetwork (bus);
        // The callback captures this, so a LiveDevice has to stay where it was built and must not
        // be copied or moved. Only the value of each message is kept, not its controller number,
        // so the tests tell parameters apart by their order in sent.
        instrument.callback = [this] (const juce::MidiMessage& m) { sent.add (m.getControllerValue()); };
        bus.addPort (instrument);
    }

    // tree is declared before valueIO because valueIO is constructed from it.
    juce::ValueTree tree;
    QVT_Midi_Network bus;
    QVTV2_Value_IO valueIO { tree, nullptr };
    QVT_Midi_Network::Port instrument;
    juce::Array<int> sent; // controller values, in order
};

struct StateHandlerTest : testing::Test
{
    QVT_Virtual_Midi_Port_Layer ports;

    /** The state of a plug-in whose first instrument is a Dravik 8 with the given values. */
    juce::MemoryBlock savedState (std::initializer_list<std::pair<const char*, juce::var>> values,
                                  bool withSecondInstrument = false)
    {
        PluginState source;
        QVT_State_Handler handler (source.manager, ports);
        // Every state made here has Notes switched on, while a fresh PluginState has it off.
        // Reading "True" in a target therefore shows that a load was applied.
        source.filters.setProperty ("Notes", "True", nullptr);

        auto device = makeDeviceTree (dravik8);
        // A value whose id the device has is written to that node. An id it lacks, such as
        // "Portamento", is added as a bare node holding just a Value, which imitates a state saved
        // with a parameter the live model does not know.
        for (const auto& [id, value] : values)
            if (auto node = parameter (device, id); node.isValid())
                node.setProperty ("Value", value, nullptr);
            else
                device.getChildWithName ("Properties")
                    .appendChild (juce::ValueTree (id).setProperty ("Value", value, nullptr), nullptr);

        source.devices.appendChild (device, nullptr);

        if (withSecondInstrument)
        {
            // The second instrument has the same model as the first but a cutoff of 99, so
            // restoring the wrong one would show as 99.
            auto second = makeDeviceTree (dravik8);
            parameter (second, "FilterCutoff").setProperty ("Value", 99, nullptr);
            source.devices.appendChild (second, nullptr);
        }

        juce::MemoryBlock block;
        handler.save (block);
        return block;
    }
};
} // namespace

TEST_F (StateHandlerTest, ARestoreBringsBackFiltersAtOnceAndValuesWhenTheModelConnects)
{
    const auto block = savedState ({ { "FilterCutoff", 100 }, { "FilterType", 3 }, { "Transpose", 20 } });

    PluginState target;
    QVT_State_Handler handler (target.manager, ports);
    // This load runs on the test's own thread and has been applied when it returns, so the checks
    // that follow need no message pump. ALoadFromAHostThreadIsAppliedOnTheMessageThread covers the
    // other path.
    ASSERT_TRUE (handler.load (block.getData(), (int) block.getSize()));

    EXPECT_EQ (target.filters["Notes"].toString(), "True");
    EXPECT_TRUE (target.filter.shouldDrop (juce::MidiMessage::noteOn (1, 60, 1.0f))) << "the filter follows at once";

    ASSERT_EQ (target.stubs.getNumChildren(), 1);
    // The saved instrument comes back as a stub named by its port name "DRAVIK8", not by its tree
    // type "D8". With nothing connected it is not available, yet it is already selected and counts
    // as loading while the values wait.
    const auto stub = target.stubs.getChild (0);
    EXPECT_EQ (stub["Name"].toString(), "DRAVIK8");
    EXPECT_EQ (stub["InputUUID"].toString(), "-");
    EXPECT_EQ (stub["OutputUUID"].toString(), "-");
    EXPECT_EQ (stub["Available"].toString(), "False");
    EXPECT_EQ (stub["Loading"].toString(), "True");
    EXPECT_EQ (stub["Selected"].toString(), "True");

    // This device is built from the same three rows as the saved one, so only its model id keeps
    // the values away from it.
    LiveDevice other (zelka8);
    target.devices.appendChild (other.tree, nullptr);
    EXPECT_TRUE (other.sent.isEmpty()) << "another model does not take the saved values";
    EXPECT_TRUE (handler.isWaitingForDevice());

    LiveDevice dravik (dravik8);
    // Appending the device under "Device" is what triggers the restore. The waiting values are
    // written into its tree, and the value mapping turns each changed Value into a message for the
    // instrument port.
    target.devices.appendChild (dravik.tree, nullptr);
    EXPECT_EQ (parameter (dravik.tree, "FilterCutoff")["Value"], juce::var (100));
    EXPECT_EQ (parameter (dravik.tree, "FilterType")["Value"], juce::var (3));
    EXPECT_EQ (parameter (dravik.tree, "Transpose")["Value"], juce::var (20));
    EXPECT_EQ (dravik.sent, juce::Array<int> ({ 100, 3, 20 })) << "the value mapping sends each restored value";
    EXPECT_FALSE (handler.isWaitingForDevice());

    // A second device of the right model shows that the first match used the values up.
    LiveDevice later (dravik8);
    target.devices.appendChild (later.tree, nullptr);
    EXPECT_TRUE (later.sent.isEmpty()) << "the values are restored once";
}

TEST_F (StateHandlerTest, SavedValuesAreClampedAndNonNumbersSkipped)
{
    const auto block = savedState ({
        { "FilterCutoff", 200 },      // above Max
        { "FilterType", "5" },        // a number as text
        { "Transpose", juce::var() }, // no value: skipped, never sent as 0
        { "Portamento", 5 }           // a parameter the live tree lacks
    });

    struct Case
    {
        juce::var saved;
        juce::var restored; // void: the live value stays and nothing is sent
    };

    // Each case saves one value for FilterType (range 0 .. 7).
    const Case cases[] = {
        { -5, 0 },
        { 9.0, 7 },
        { 3.6, 4 },
        { "6", 6 },
        { "abc", {} },
        { "", {} },
        { true, {} },
        { juce::var(), {} },
        { std::numeric_limits<double>::quiet_NaN(), {} },
        { juce::var (juce::Array<juce::var> { 1 }), {} },
    };

    {
        PluginState target;
        QVT_State_Handler handler (target.manager, ports);
        ASSERT_TRUE (handler.load (block.getData(), (int) block.getSize()));
        LiveDevice dravik (dravik8);
        // The live value is moved away from its initial 0, so a skipped Transpose (still 12) can
        // be told from one wrongly restored as 0.
        parameter (dravik.tree, "Transpose").setProperty ("Value", 12, nullptr);
        // Setting Transpose was itself sent through the value mapping and recorded. Clearing the
        // list leaves only what the restore sends.
        dravik.sent.clear();
        target.devices.appendChild (dravik.tree, nullptr);

        // The saved 200 is cut to the Max of 127, and the text "5" arrives as the number 5.
        // Transpose and Portamento add no message, so two values are sent in all.
        EXPECT_EQ (parameter (dravik.tree, "FilterCutoff")["Value"], juce::var (127));
        EXPECT_EQ (parameter (dravik.tree, "FilterType")["Value"], juce::var (5));
        EXPECT_EQ (parameter (dravik.tree, "Transpose")["Value"], juce::var (12));
        EXPECT_EQ (dravik.sent, juce::Array<int> ({ 127, 5 }));
    }

    for (const auto& c : cases)
    {
        const auto one = savedState ({ { "FilterType", c.saved } });
        PluginState target;
        QVT_State_Handler handler (target.manager, ports);
        ASSERT_TRUE (handler.load (one.getData(), (int) one.getSize()));
        LiveDevice dravik (dravik8);
        // No expected result in the table equals 1, so every restored value is a real change and
        // gets sent. Starting from the initial 0, the case that ends at 0 would change nothing and
        // send nothing.
        parameter (dravik.tree, "FilterType").setProperty ("Value", 1, nullptr);
        dravik.sent.clear();
        target.devices.appendChild (dravik.tree, nullptr);

        const auto expected = c.restored.isVoid() ? juce::var (1) : c.restored;
        EXPECT_EQ (parameter (dravik.tree, "FilterType")["Value"], expected) << c.saved.toString();
        // FilterCutoff and Transpose are 0 in both the saved and the live tree. Setting a property
        // to the value it already has notifies no listener, so these two cannot add to the count.
        EXPECT_EQ (dravik.sent.size(), c.restored.isVoid() ? 0 : 1) << c.saved.toString();
    }
}

TEST_F (StateHandlerTest, GarbageTruncatedAndForeignDataChangeNothing)
{
    const auto valid = savedState ({ { "FilterCutoff", 100 } });
    const auto* bytes = static_cast<const juce::uint8*> (valid.getData());

    PluginState target;
    QVT_State_Handler handler (target.manager, ports);
    // One good restore is left waiting on purpose, so that each refused load can be shown to leave
    // it alone as well.
    const auto earlier = savedState ({ { "FilterCutoff", 11 } });
    ASSERT_TRUE (handler.load (earlier.getData(), (int) earlier.getSize()));
    // The earlier load switched Notes on, and so would the valid block. Switching it off again
    // means that a refused load which still touched the filters would be noticed.
    target.filters.setProperty ("Notes", "False", nullptr);
    // A deep copy is needed here: a plain ValueTree copy would share the live node, follow its
    // changes and compare equal whatever happened.
    const auto filtersBefore = target.filters.createCopy();

    const auto refused = [&] (const void* data, size_t size, const juce::String& what)
    {
        EXPECT_FALSE (handler.load (data, (int) size)) << what;
        EXPECT_TRUE (target.filters.isEquivalentTo (filtersBefore)) << what;
        // The single stub is the one from the earlier restore. A refused load neither adds another
        // nor removes it.
        EXPECT_EQ (target.stubs.getNumChildren(), 1) << what;
        EXPECT_TRUE (handler.isWaitingForDevice()) << what << ": the earlier restore still waits";
    };

    refused (nullptr, 0, "no data");

    // Every proper prefix is tried, from one byte to one less than the whole. The full length is
    // left out because it is a valid state.
    for (size_t length = 1; length < valid.getSize(); ++length)
        refused (bytes, length, "truncated to " + juce::String (length));

    juce::MemoryBlock trailing (valid);
    trailing.append ("x", 1);
    refused (trailing.getData(), trailing.getSize(), "a byte after the tree");

    // The fixed seed gives the same blocks on each run, so the number in a failure message
    // identifies a block that can be made again.
    juce::Random random (7);
    for (int i = 0; i < 200; ++i)
    {
        // The end of a juce::Range is exclusive, so the length runs from 1 to 299 and the block is
        // never empty.
        juce::MemoryBlock garbage ((size_t) random.nextInt ({ 1, 300 }));
        random.fillBitsRandomly (garbage.getData(), garbage.getSize());
        refused (garbage.getData(), garbage.getSize(), "garbage " + juce::String (i));
    }

    // A well-formed start whose counts promise far more than the data holds.
    const juce::uint8 hugeCount[] = { 'V', 'e', 'l', 't', 'o', 'D', 'e', 'v',  'i',  'c',  'e',  'M',
                                      'a', 'n', 'a', 'g', 'e', 'r', 0,   0x04, 0xff, 0xff, 0xff, 0x7f };
    // The data opens with the accepted type name, so it is the count that gets it refused and not
    // the check for foreign trees.
    refused (hugeCount, sizeof (hugeCount), "a huge property count");

    const juce::uint8 hugeArray[] = { 'V', 'e', 'l', 't', 'o',  'D',  'e',  'v',  'i',  'c', 'e',
                                      'M', 'a', 'n', 'a', 'g',  'e',  'r',  0,    1,    1,   'A',
                                      0,   1,   6,   7,   0x04, 0xff, 0xff, 0xff, 0x7f, 0,   0 };
    refused (hugeArray, sizeof (hugeArray), "a huge array length");

    for (const auto& foreign :
         { juce::ValueTree ("OtherPlugin").setProperty ("Gain", 0.5, nullptr), juce::ValueTree() })
    {
        juce::MemoryBlock block;
        // Writing the tree directly, without a handler, gives data in the right format whose only
        // difference is its root: another type, or no valid tree at all.
        QVT_Tree_Blob::write (foreign, block);
        refused (block.getData(), block.getSize(), "a foreign tree");
    }
}

TEST_F (StateHandlerTest, DamagedBytesNeverCrashTheReader)
{
    // The text value puts a string among the bytes that can be hit, beside the numbers.
    const auto valid = savedState ({ { "FilterCutoff", 100 }, { "Transpose", "text" } });
    juce::Random random (11);

    for (int i = 0; i < 500; ++i)
    {
        juce::MemoryBlock damaged (valid);
        // nextInt (3) gives 0 to 2, so one to three bytes are overwritten per round: with flips at
        // 3 the condition sees 2, 1 and 0 before it ends the loop. A random byte may equal the one
        // it replaces, so a round can leave the data intact.
        for (int flips = 1 + random.nextInt (3); --flips >= 0;)
            damaged[random.nextInt ((int) damaged.getSize())] = (char) random.nextInt (256);

        // The result is ignored because damaged data may still form a readable tree. The test asks
        // only that reading returns.
        QVT_Tree_Blob::read (damaged.getData(), damaged.getSize()); // whatever it holds, it reads safely
    }
}

TEST (TreeBlob, TextsAreReadOnlyInShortestUtf8SoThatWhatIsReadIsSavedAsRead)
{
    // 'A' as the overlong pair C1 81: the framework reads it as "A", but wrote such a property name
    // back without its terminator, a state the next load refused. Text values keep the same rule.
    const juce::uint8 overlongName[] = { 'T', 0, 1, 1, 'N', 0xC1, 0x81, 0, 0, 0 };
    const juce::uint8 overlongText[] = { 'T', 0, 1, 1, 'N', 0, 1, 4, 5, 0xC1, 0x81, 0, 0 };
    // An invalid tree is how read reports a refusal, for a property name here and for a text value
    // in the next check.
    EXPECT_FALSE (QVT_Tree_Blob::read (overlongName, sizeof (overlongName)).isValid());
    EXPECT_FALSE (QVT_Tree_Blob::read (overlongText, sizeof (overlongText)).isValid());

    // "é" in its shortest form, in both places, reads and is written back byte for byte.
    const juce::uint8 shortest[] = { 'T', 0, 1, 1, 'N', 0xC3, 0xA9, 0, 1, 4, 5, 0xC3, 0xA9, 0, 0 };
    const auto tree = QVT_Tree_Blob::read (shortest, sizeof (shortest));
    ASSERT_TRUE (tree.isValid());
    // The explicit CharPointer_UTF8 is needed because juce::String expects a plain char pointer to
    // hold ASCII.
    const juce::String accented (juce::CharPointer_UTF8 ("\xc3\xa9"));
    EXPECT_EQ (tree[juce::Identifier ("N" + accented)].toString(), accented);

    juce::MemoryBlock written;
    QVT_Tree_Blob::write (tree, written);
    // The bytes themselves are compared, not a tree read back from them, so a missing terminator
    // or a changed encoding shows directly.
    EXPECT_EQ (written, juce::MemoryBlock (shortest, sizeof (shortest)));
}

TEST_F (StateHandlerTest, OnlyTheFirstSavedInstrumentIsRestored)
{
    const auto block = savedState ({ { "FilterCutoff", 10 } }, true);

    PluginState target;
    QVT_State_Handler handler (target.manager, ports);
    ASSERT_TRUE (handler.load (block.getData(), (int) block.getSize()));
    EXPECT_EQ (target.stubs.getNumChildren(), 1);

    LiveDevice dravik (dravik8);
    target.devices.appendChild (dravik.tree, nullptr);
    // A single 10 shows that the second instrument's 99 was restored neither in addition nor
    // instead.
    EXPECT_EQ (dravik.sent, juce::Array<int> ({ 10 }));
}

TEST_F (StateHandlerTest, ASecondLoadReplacesTheWaitingValuesAndAStateWithoutDevicesOnlyRestoresFilters)
{
    PluginState target;
    QVT_State_Handler handler (target.manager, ports);
    const auto first = savedState ({ { "FilterCutoff", 10 } });
    const auto second = savedState ({ { "FilterCutoff", 20 } });
    ASSERT_TRUE (handler.load (first.getData(), (int) first.getSize()));
    // No device has joined yet, so the 10 from the first load is still waiting. The second load
    // replaces it and does not queue behind it: the device receives 20 alone.
    ASSERT_TRUE (handler.load (second.getData(), (int) second.getSize()));

    LiveDevice dravik (dravik8);
    target.devices.appendChild (dravik.tree, nullptr);
    EXPECT_EQ (dravik.sent, juce::Array<int> ({ 20 }));

    PluginState empty;
    empty.filters.setProperty ("Notes", "True", nullptr);
    juce::MemoryBlock noDevices;
    QVT_State_Handler (empty.manager, ports).save (noDevices);

    // The device above has used up the waiting values. Loading the first state again makes
    // something wait, since otherwise the next check would hold without the load of noDevices
    // doing anything.
    ASSERT_TRUE (handler.load (first.getData(), (int) first.getSize()));
    ASSERT_TRUE (handler.load (noDevices.getData(), (int) noDevices.getSize()));
    EXPECT_FALSE (handler.isWaitingForDevice()) << "a state without an instrument drops the waiting values";
    EXPECT_EQ (target.filters["Notes"].toString(), "True");
}

TEST_F (StateHandlerTest, OnlyDeselectingTheRestoredStubAbandonsTheRestore)
{
    PluginState target;
    // This stub is selected before the load, so the handler has to tell its own stub from one that
    // was already there.
    auto earlierStub = QVT_Tree_Templates::createStubTree().setProperty ("Selected", "True", nullptr);
    target.stubs.appendChild (earlierStub, nullptr);
    QVT_State_Handler handler (target.manager, ports);
    const auto block = savedState ({ { "FilterCutoff", 10 } });
    ASSERT_TRUE (handler.load (block.getData(), (int) block.getSize()));

    earlierStub.setProperty ("Selected", "False", nullptr); // what selecting the restored stub does
    EXPECT_TRUE (handler.isWaitingForDevice());

    // The restored stub was appended after the earlier one, hence index 1. Switching it off gives
    // up the restore, and a matching device that joins later receives nothing.
    target.stubs.getChild (1).setProperty ("Selected", "False", nullptr); // the user turns it off
    EXPECT_FALSE (handler.isWaitingForDevice());

    LiveDevice dravik (dravik8);
    target.devices.appendChild (dravik.tree, nullptr);
    EXPECT_TRUE (dravik.sent.isEmpty());
}

TEST_F (StateHandlerTest, AModelOutsideTheCatalogueGetsNoStubButItsValuesStillWait)
{
    PluginState source;
    QVT_State_Handler saver (source.manager, ports);
    auto device = makeDeviceTree (zelka5S);
    // This guards the premise: if the catalogue gained a row for this model, the test would no
    // longer cover a model without one.
    ASSERT_EQ (device.getType().toString(), "UNKNOWN");
    parameter (device, "FilterCutoff").setProperty ("Value", 33, nullptr);
    source.devices.appendChild (device, nullptr);
    juce::MemoryBlock block;
    saver.save (block);

    PluginState target;
    QVT_State_Handler handler (target.manager, ports);
    ASSERT_TRUE (handler.load (block.getData(), (int) block.getSize()));
    EXPECT_EQ (target.stubs.getNumChildren(), 0);

    LiveDevice zelka (zelka5S);
    target.devices.appendChild (zelka.tree, nullptr);
    // The values arrive although no stub was made, so waiting for a device does not depend on
    // having a stub.
    EXPECT_EQ (zelka.sent, juce::Array<int> ({ 33 }));
}

TEST_F (StateHandlerTest, FunctionValuesAreLeftOutOfTheSavedState)
{
    PluginState source;
    QVT_State_Handler handler (source.manager, ports);
    auto device = makeDeviceTree (dravik8);
    // A function held in a juce::var has no stored form, so saving has to leave this property out
    // while keeping its neighbours, such as Name.
    parameter (device, "FilterType")
        .setProperty ("NamedValueFunction",
                      juce::var (juce::var::NativeFunction ([] (const juce::var::NativeFunctionArgs&)
                                                            { return juce::var ("x"); })),
                      nullptr);
    source.devices.appendChild (device, nullptr);

    juce::MemoryBlock block;
    handler.save (block);
    // Reading the block directly shows what was written, without a restore in between.
    const auto saved = QVT_Tree_Blob::read (block.getData(), block.getSize());
    ASSERT_TRUE (saved.hasType ("VeltoDeviceManager"));

    const auto savedNode = parameter (saved.getChildWithName ("Device").getChild (0), "FilterType");
    EXPECT_FALSE (savedNode.hasProperty ("NamedValueFunction"));
    EXPECT_EQ (savedNode["Name"].toString(), "Filter Type");
    EXPECT_TRUE (parameter (device, "FilterType").hasProperty ("NamedValueFunction")) << "the live tree keeps it";
}

TEST_F (StateHandlerTest, ALoadFromAHostThreadIsAppliedOnTheMessageThread)
{
    const auto block = savedState ({ { "FilterCutoff", 10 } });
    PluginState target;
    QVT_State_Handler handler (target.manager, ports);

    bool accepted = false;
    std::thread host ([&] { accepted = handler.load (block.getData(), (int) block.getSize()); });
    // Joining first makes it valid to read accepted here, as the other thread has finished writing
    // it. No messages have been pumped yet, so the change handed to the message thread is still
    // pending.
    host.join();

    EXPECT_TRUE (accepted);
    EXPECT_EQ (target.filters["Notes"].toString(), "False") << "nothing is written from the host's thread";
    // The pump lets the pending change run, and the condition ends the wait as soon as the filter
    // property has followed.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return target.filters["Notes"].toString() == "True"; }));
    EXPECT_EQ (target.stubs.getNumChildren(), 1);
}
