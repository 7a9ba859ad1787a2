/*
 * Checks how QVT_Synth_Tree_Factory turns a model id and parameter rows into a device tree. A
 * small subclass supplies the id and one row and counts its builds. createTree names the tree from
 * the catalogue, fills in the template unless a minimal tree is asked for, and calls build, which
 * adds the parameter nodes. The results are compared as ordered lists of child types and property
 * names, so an added, renamed or moved entry fails a test. The catalogue's second part is merged
 * before the names of the listed models are looked up.
 */
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/trees/QVT_Synth_Tree_Factory.h"
#include "support/TreeProbe.h"

#include <gtest/gtest.h>

namespace
{
using TreeProbe::childTypes;
using TreeProbe::propertyNames;

// The smallest model: an id and one parameter, so the base's own work shows.
class OneParameterFactory : public QVT_Synth_Tree_Factory
{
public:
    explicit OneParameterFactory (int id)
        : modelId (id)
    {
    }

    int getModelId() const override { return modelId; }

    void build (juce::ValueTree& deviceTree) override
    {
        // Counting the calls lets the tests prove that one createTree runs build once.
        ++builds;
        // This tag has more than one colon, so it shows whether a tag with several parts reaches
        // the node whole.
        static const QVT_Parameter_Row rows[] = { { "FilterCutoff", "Filter Cutoff", "N:32:13:0", 0, 127, 3 } };
        // A minimal tree has no Discovery child. Marking then does nothing, so the same build
        // serves both kinds of tree.
        markDiscovery (deviceTree);
        appendProperties (deviceTree, rows);
    }

    int builds = 0;

private:
    const int modelId;
};
} // namespace

TEST (SynthTreeFactory, AddParameterNodeMakesOneNodeWithOneVersionEntry)
{
    // The tag is passed in two parts, "C" and "37", and stored joined as "C:37". The range goes
    // into the version entry, not onto the node itself.
    const auto node = QVT_Synth_Tree_Factory::addParameterNode ("Osc1Bank", "Osc1 Bank", 0, "C", "37", 0, 127);

    EXPECT_EQ (node.getType().toString(), juce::String ("Osc1Bank"));
    EXPECT_EQ (propertyNames (node), juce::StringArray ({ "Name", "Value", "HostIndex", "AppCount", "SynthCount" }));
    EXPECT_EQ (node["Name"].toString(), juce::String ("Osc1 Bank"));
    for (const auto* numeric : { "Value", "HostIndex", "AppCount", "SynthCount" })
    {
        // The type is checked as well as the value, because a text "0" would also convert to 0 and
        // pass the second check.
        EXPECT_TRUE (node[numeric].isInt()) << numeric;
        EXPECT_EQ ((int) node[numeric], 0) << numeric;
    }
    // The node comes back without a parent, so the caller has to append it to a tree.
    EXPECT_FALSE (node.getParent().isValid());

    ASSERT_EQ (childTypes (node), juce::StringArray ("Versions"));
    const auto versions = node.getChild (0);
    EXPECT_EQ (versions.getNumProperties(), 0);
    ASSERT_EQ (childTypes (versions), juce::StringArray ("M1m0"));

    const auto entry = versions.getChild (0);
    EXPECT_EQ (propertyNames (entry), juce::StringArray ({ "Tag", "Min", "Max" }));
    EXPECT_EQ (entry["Tag"].toString(), juce::String ("C:37"));
    EXPECT_TRUE (entry["Min"].isInt() && entry["Max"].isInt());
    EXPECT_EQ ((int) entry["Min"], 0);
    EXPECT_EQ ((int) entry["Max"], 127);
    EXPECT_EQ (entry.getNumChildren(), 0);

    const auto unbound = QVT_Synth_Tree_Factory::addParameterNode ("ModDest1", "Mod Dest 1", -1, "C", "109", -63, 63);
    // Negative numbers are kept as given: the host index stays -1 and the range still starts at
    // -63.
    EXPECT_EQ ((int) unbound["HostIndex"], -1);
    EXPECT_EQ ((int) unbound.getChild (0).getChild (0)["Min"], -63);
}

TEST (SynthTreeFactory, NamesTheTreeFromTheCatalogueOrUnknown)
{
    QVT_Device_Catalogue::mergeSecondPartAtStart(); // as the application does before any device exists

    struct Case
    {
        int modelId;
        const char* shortName;
        const char* fullName;
    };

    // Ids 27 and -1 get "UNKNOWN" for both names, so a model that is not in the catalogue still
    // yields a usable tree type. For 120 the short and the full name are the same.
    const Case cases[] = {
        { 24, "Z8", "ZELKA8" },           { 25, "D8", "DRAVIK8" },
        { 26, "D5", "DRAVIK5" },          { 27, "UNKNOWN", "UNKNOWN" },
        { 100, "TS1", "TOVINsynth" },     { 102, "TR1", "TOVINrhythm" },
        { 104, "TS2", "TOVINsynth 2.0" }, { 120, "WENDRAsynth", "WENDRAsynth" },
        { -1, "UNKNOWN", "UNKNOWN" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.modelId);
        OneParameterFactory factory (c.modelId);
        EXPECT_EQ (factory.nameForModel (false), juce::String (c.shortName));
        EXPECT_EQ (factory.nameForModel (true), juce::String (c.fullName));

        juce::ValueTree tree;
        factory.createTree (tree, false);
        // The short name becomes the tree's type and the full name its Name property, so model 25
        // gives a "D8" tree named "DRAVIK8".
        EXPECT_EQ (tree.getType().toString(), juce::String (c.shortName));
        EXPECT_EQ (tree["Name"].toString(), juce::String (c.fullName));
    }
}

TEST (SynthTreeFactory, CreateTreeFillsTheTemplateThenBuildsOnce)
{
    OneParameterFactory factory (25);
    // The tree handed in already has a type and a property, to show that createTree replaces it
    // and does not add to it: neither "Stale" nor "Leftover" survives.
    juce::ValueTree tree ("Stale");
    tree.setProperty ("Leftover", 1, nullptr);

    factory.createTree (tree, false);

    EXPECT_EQ (factory.builds, 1);
    EXPECT_EQ (tree.getType().toString(), juce::String ("D8"));
    EXPECT_EQ (propertyNames (tree), juce::StringArray ({ "Name", "Suffix" }));
    EXPECT_EQ (tree["Name"].toString(), juce::String ("DRAVIK8"));
    EXPECT_EQ (tree["Suffix"].toString(), juce::String());
    EXPECT_EQ (childTypes (tree), juce::StringArray ({ "Discovery", "Management", "Updater", "Properties" }));

    const auto discovery = tree.getChildWithName ("Discovery");
    EXPECT_TRUE (discovery["ModelId"].isInt());
    EXPECT_EQ ((int) discovery["ModelId"], 25);
    EXPECT_EQ (discovery["VeltoDevice"].toString(), juce::String ("True"));
    EXPECT_EQ (discovery["LedAnimCode"].toString(), juce::String ("0,15")); // the template's, untouched
    EXPECT_EQ (discovery["State"].toString(), juce::String ("Waiting"));

    const auto updater = tree.getChildWithName ("Updater");
    EXPECT_EQ (updater["Type"].toString(), juce::String ("release")); // the template says "dev"
    EXPECT_EQ (updater["Force"].toString(), juce::String ("False"));
    EXPECT_EQ (updater["RequiresConfirmation"].toString(), juce::String ("True"));
    EXPECT_EQ (updater["LogPath"].toString(), juce::String ("$Default"));

    // The factory has a single row, so its node is the first child of "Properties".
    const auto node = tree.getChildWithName ("Properties").getChild (0);
    EXPECT_EQ (node.getType().toString(), juce::String ("FilterCutoff"));
    EXPECT_EQ ((int) node["HostIndex"], 3);
    EXPECT_EQ (node.getChild (0).getChild (0)["Tag"].toString(), juce::String ("N:32:13:0")); // split and rejoined
}

TEST (SynthTreeFactory, MinimalTreeHasOnlyTheNameAndWhatBuildAdds)
{
    OneParameterFactory factory (24);
    juce::ValueTree tree;

    factory.createTree (tree, true);

    // Named like a full tree, so a model is found by its tree's type whichever way it was made.
    EXPECT_EQ (tree.getType().toString(), juce::String ("Z8"));
    EXPECT_EQ (propertyNames (tree), juce::StringArray ("Name"));
    EXPECT_EQ (tree["Name"].toString(), juce::String ("ZELKA8"));
    // "Properties" is there although no template was filled in, so appending the rows creates it
    // when it is missing.
    EXPECT_EQ (childTypes (tree), juce::StringArray ("Properties")); // no Discovery to mark, none created
    EXPECT_EQ (factory.builds, 1);
}
