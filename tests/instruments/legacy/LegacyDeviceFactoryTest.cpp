// The factory the running program uses: every model's legacy class with its handle on the bus, the
// same trees as the plain factory, and nothing for unknown model ids.

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Legacy_Devices.h"
#include "support/VirtualMidiRig.h"

#include <gtest/gtest.h>

namespace
{
// One expected result per model id. A null `treeType` or `name` means that value is not checked
// for the model.
struct LegacyModelRow
{
    int modelId;
    const char* treeType;
    const char* name;
    std::function<bool (QVT_Velto_Device&)> isLegacyClass;
};

// Makes a predicate that holds when the device is a `Legacy` or derives from it; the cast gives
// null for another class, so a wrong type fails the expectation and does not throw.
template <typename Legacy>
std::function<bool (QVT_Velto_Device&)> is()
{
    return [] (QVT_Velto_Device& device) { return dynamic_cast<Legacy*> (&device) != nullptr; };
}
} // namespace

// `rig` has to stay above `factory`, whose initialiser takes the rig's context. The catalogue
// merge in the constructor body runs after both exist but before a test creates a device, and it
// runs again for each test, since gtest builds a new fixture every time.
struct LegacyDeviceFactoryTest : testing::Test
{
    LegacyDeviceFactoryTest() { QVT_Device_Catalogue::mergeSecondPartAtStart(); }
    VirtualMidiRig rig;
    Legacy_Velto_Device_Factory factory { rig.context() };
};

TEST_F (LegacyDeviceFactoryTest, EveryModelGetsItsLegacyClassWithItsHandleOnTheBus)
{
    // Model 27 has neither text, so its row checks the class, the port ids and the handle; the
    // rows from 100 up check the name but not the tree type.
    const LegacyModelRow rows[] = {
        { 24, "Z8", "ZELKA8", is<Velto_Z8_Device_Legacy>() },
        { 25, "D8", "DRAVIK8", is<Velto_D8_Device_Legacy>() },
        { 26, "D5", "DRAVIK5", is<Velto_D5S_Device_Legacy>() },
        { 27, nullptr, nullptr, is<Velto_Z5S_Device_Legacy>() },
        { 100, nullptr, "TOVINsynth", is<Velto_TS1_Device_Legacy>() },
        { 102, nullptr, "TOVINrhythm", is<Velto_TR1_Device_Legacy>() },
        { 104, nullptr, "TOVINsynth 2.0", is<Velto_TS2_Device_Legacy>() },
        { 120, nullptr, "WENDRAsynth", is<Velto_Wendra_Device_Legacy>() },
    };

    for (const auto& row : rows)
    {
        auto device = factory.createDevice (row.modelId, "in-id", "out-id");
        // Stops the whole test on null, because the lines below dereference the device. The
        // EXPECTs let the remaining rows run, and the streamed id tells which row failed.
        ASSERT_NE (device, nullptr) << row.modelId;
        EXPECT_TRUE (row.isLegacyClass (*device)) << row.modelId;

        const auto tree = device->getState();
        if (row.treeType != nullptr)
        {
            EXPECT_EQ (tree.getType().toString(), row.treeType) << row.modelId;
        }
        if (row.name != nullptr)
        {
            EXPECT_EQ (tree["Name"].toString(), row.name) << row.modelId;
        }
        EXPECT_EQ (device->getState().getChildWithName ("Discovery")["InputUUID"].toString(), "in-id") << row.modelId;
        EXPECT_EQ (device->getState().getChildWithName ("Discovery")["OutputUUID"].toString(), "out-id") << row.modelId;

        auto* handle = Velto_Device_Legacy::findMidiDevice (*device);
        ASSERT_NE (handle, nullptr) << row.modelId;
        // Compared with the device's own tree, not with the row: handle and state must agree. Both
        // port names equal the tree's `Name`, so for model 24 they are "ZELKA8".
        EXPECT_EQ (handle->modelId, (int) device->getState().getChildWithName ("Discovery")["ModelId"]) << row.modelId;
        EXPECT_EQ (handle->inputName, tree["Name"].toString()) << row.modelId;
        EXPECT_EQ (handle->outputName, tree["Name"].toString()) << row.modelId;
        EXPECT_EQ (handle->midiChannel, 1);

        // The handle hears what the device's bus carries.
        struct Tab final : DeviceUiTab
        {
            void receiveMidi (const juce::MidiMessage&, int source) override { sources.add (source); }
            void setMidiDevice (juce::WeakReference<MidiDevice>) override {}
            void storeInPatchImage (const juce::MidiMessage&) override {}
            juce::Array<int> sources;
        } tab;
        handle->setUiListener (&tab);
        device->getNetwork().broadcast (nullptr, juce::MidiMessage::midiStart());
        // The whole array is compared, so the message must arrive exactly once and with source 1:
        // an unheard message leaves it empty, and one heard twice gives two entries.
        EXPECT_EQ (tab.sources, juce::Array<int> ({ 1 })) << row.modelId;
    }
}

TEST_F (LegacyDeviceFactoryTest, TreesMatchThePlainFactoryAndUnknownModelsMakeNothing)
{
    auto dravik5S = factory.createDevice (26);
    const auto properties = dravik5S->getState().getChildWithName ("Properties");
    EXPECT_EQ (properties.getNumChildren(), 108);
    // With the port ids left out of the call, the tree holds "-" as its input id.
    EXPECT_EQ (dravik5S->getState().getChildWithName ("Discovery")["InputUUID"].toString(), "-");

    auto tovin = factory.createDevice (100);
    EXPECT_FALSE (tovin->getState().getChildWithName ("Properties").isValid());
    EXPECT_EQ (tovin->getState().getChildWithName ("Discovery")["LedAnimCode"].toString(), "8,94");

    QVT_Velto_Device_Factory plain (rig.context());
    for (const auto modelId : { 24, 25, 26, 27, 100, 102, 104, 120 })
    {
        auto legacy = factory.createDevice (modelId);
        auto base = plain.createDevice (modelId);
        // Compares the trees in depth, children included. As they are equal, the tree can't tell
        // the two factories' devices apart; the handle does, and the plain device has none.
        EXPECT_TRUE (legacy->getState().isEquivalentTo (base->getState())) << modelId;
        EXPECT_EQ (Velto_Device_Legacy::findMidiDevice (*base), nullptr) << modelId;
    }

    // Ids just outside and between the known ones: 23 and 28 enclose 24 to 27, 101 and 103 are the
    // gaps up to 104, 119 and 121 enclose 120. Both factories answer with a null pointer, even
    // when port ids are given.
    for (const auto modelId : { 0, 23, 28, 101, 103, 119, 121, -1 })
    {
        EXPECT_EQ (factory.createDevice (modelId, "in", "out"), nullptr) << modelId;
        EXPECT_EQ (plain.createDevice (modelId, "in", "out"), nullptr) << modelId;
    }
}
