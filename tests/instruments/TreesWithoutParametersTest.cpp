/*
 * Builds instrument trees through their factories and compares type, properties and children with
 * fixed expectations. The two Tovin factories run through one case table after the catalogue has
 * been merged, while the third-party factory takes its name from a port string. Each tree starts
 * empty and createTree fills it; the childTypes and propertyNames helpers then turn it into string
 * lists, so the order of children and properties counts too.
 */
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "instruments/other/QVT_Third_Party_Tree_Factory.h"
#include "instruments/tovin/QVT_TR1_Tree_Factory.h"
#include "instruments/tovin/QVT_TS1_Tree_Factory.h"
#include "support/TreeProbe.h"

#include <gtest/gtest.h>

using TreeProbe::childTypes;
using TreeProbe::propertyNames;

TEST (TreesWithoutParameters, TovinSynthAndRhythmMachineMarkDiscoveryOnly)
{
    QVT_Device_Catalogue::mergeSecondPartAtStart(); // their rows come from the second part

    struct Case
    {
        std::unique_ptr<QVT_Synth_Tree_Factory> factory;
        int modelId;
        const char* rootType;
        const char* rootName;
        const char* ledAnimCode;
    };

    Case cases[] = {
        { std::make_unique<QVT_TS1_Tree_Factory>(), 100, "TS1", "TOVINsynth", "8,94" },
        { std::make_unique<QVT_TR1_Tree_Factory>(), 102, "TR1", "TOVINrhythm", "29,27,3" },
    };

    // Taken by reference because the unique_ptr makes a Case impossible to copy.
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.rootType);
        juce::ValueTree tree;
        c.factory->createTree (tree, false);

        EXPECT_EQ (tree.getType().toString(), juce::String (c.rootType));
        EXPECT_EQ (tree["Name"].toString(), juce::String (c.rootName));
        EXPECT_EQ (childTypes (tree), juce::StringArray ({ "Discovery", "Management", "Updater" }));

        const auto discovery = tree.getChildWithName ("Discovery");
        // The type is checked before the value because the cast below would also turn a string
        // such as "100" into 100.
        EXPECT_TRUE (discovery["ModelId"].isInt());
        EXPECT_EQ ((int) discovery["ModelId"], c.modelId);
        EXPECT_EQ (discovery["VeltoDevice"].toString(), juce::String ("True"));
        EXPECT_EQ (discovery["LedAnimCode"].toString(), juce::String (c.ledAnimCode));
    }
}

TEST (TreesWithoutParameters, AnotherMakersPortIsNamedByThePortAndHasItsOwnDiscovery)
{
    const juce::String portName ("Some Keyboard MIDI 1");
    QVT_Third_Party_Tree_Factory factory (portName);

    EXPECT_EQ (factory.nameForModel (true), portName);
    EXPECT_EQ (factory.nameForModel (false), portName);
    EXPECT_EQ (factory.getModelId(), -1);

    juce::ValueTree tree;
    factory.createTree (tree, true);

    EXPECT_EQ (tree.getType().toString(), portName);
    EXPECT_EQ (propertyNames (tree), juce::StringArray ("Name"));
    EXPECT_EQ (tree["Name"].toString(), portName);
    // Fatal on a mismatch, since index 0 used next is meaningful only when Discovery is the one
    // child.
    ASSERT_EQ (childTypes (tree), juce::StringArray ("Discovery"));

    const auto discovery = tree.getChild (0);
    EXPECT_EQ (propertyNames (discovery),
               juce::StringArray ({ "State", "InputUUID", "OutputUUID", "Connected", "MidiChannel", "VeltoDevice",
                                    "ModelId", "Version", "FirmwareType", "ExpectingFirmwareType" }));
    EXPECT_EQ (discovery["State"].toString(), juce::String ("Waiting"));
    EXPECT_EQ (discovery["Connected"].toString(), juce::String ("True"));
    // Here the model id is the text "-", although getModelId gives the number -1; the Tovin trees
    // hold an int in the same property.
    EXPECT_TRUE (discovery["ModelId"].isString());
    EXPECT_EQ (discovery["ModelId"].toString(), juce::String ("-"));
    EXPECT_EQ (discovery["VeltoDevice"].toString(), juce::String ("-"));
    for (const auto* absent : { "LedAnimCode", "SessionId", "MillisecondSendThrottle", "Stable" })
        EXPECT_FALSE (discovery.hasProperty (absent)) << absent;
}
