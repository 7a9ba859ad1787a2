// The device tree of every model with parameters, checked from one table of what each model's
// tree must hold: names, model id, LED animation, node counts per tag kind, the unbound nodes,
// the ranges other than 0..127, and a sample of rows at their positions. Every node is also
// checked for the shape the value mapping and the host parameters rely on.

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "instruments/tovin/QVT_TS2_Tree_Factory.h"
#include "instruments/wendra/QVT_Wendra_Tree_Factory.h"
#include "instruments/zelka_dravik/QVT_Dravik_5S_Tree_Factory.h"
#include "instruments/zelka_dravik/QVT_Dravik_Tree_Factory.h"
#include "instruments/zelka_dravik/QVT_Zelka_5S_Tree_Factory.h"
#include "instruments/zelka_dravik/QVT_Zelka_Tree_Factory.h"
#include "support/TreeProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace
{
using TreeProbe::propertyNames;

// One parameter node the test looks up by place: `position` counts all children of Properties,
// while `hostIndex` counts only the nodes with a host parameter. On Zelka8, FX1A sits at position
// 51 but has host index 50, because FX1Type before it is unbound.
struct Row
{
    int position;
    const char* id;
    const char* name;
    const char* tag;
    int min;
    int max;
    // -1 marks a node without a host parameter; such an id must also stand in the model's
    // `unboundIds`.
    int hostIndex;
};

// An exception to the 0..127 range. A node whose id is not listed must have exactly 0 and 127, so
// a new parameter with another range needs an entry here.
struct Range
{
    const char* id;
    int min;
    int max;
};

// What one model's tree must hold, and the parameter of every test below. The counts depend on
// each other: `ccNodes` plus `nrpnNodes` is `nodes`, and `nodes` less the unbound ids is
// `lastHostIndex` plus 1. Adding a parameter to a factory therefore changes several fields, and
// shifts the positions of the sample rows after it.
struct ModelTree
{
    // Also the last part of the test's name, so it must be unique and made of letters and digits.
    const char* label;
    std::function<std::unique_ptr<QVT_Synth_Tree_Factory>()> makeFactory;
    int modelId;
    const char* rootType;
    const char* rootName;
    const char* ledAnimCode;
    int nodes;
    int ccNodes;
    int nrpnNodes;
    // The highest index, not the count: Zelka8 has 131 nodes, of which 3 effect types, 16 sources
    // and destinations and 2 tempo bytes are unbound, which leaves 110 host parameters, 0 to 109.
    int lastHostIndex;
    // Compared as one text, so both the order and the single spaces between ids matter.
    juce::String unboundIds; // the nodes without a host parameter, in tree order
    std::vector<Range> rangesOtherThanFull;
    std::vector<Row> sample;
};

// GoogleTest finds this by the type's namespace, so it must stay beside `ModelTree`; without it a
// failure would show the struct as raw bytes.
void PrintTo (const ModelTree& model, std::ostream* os) { *os << model.label; }

// Wraps a factory type in a function, so that models with different factory classes fit one table.
// No factory exists until a test calls the function, and each call makes a new one.
template <typename Factory>
std::function<std::unique_ptr<QVT_Synth_Tree_Factory>()> make()
{
    return [] { return std::make_unique<Factory>(); };
}

// "ModSource1 ModSource2 ... ModSource8"
juce::String eight (const char* stem)
{
    juce::StringArray ids;

    // Counts from 1, as the ids do. The number must become a `juce::String` before it is added: a
    // plain int would move the `stem` pointer instead.
    for (int i = 1; i <= 8; ++i)
        ids.add (stem + juce::String (i));

    return ids.joinIntoString (" ");
}

// clang-format off
std::vector<ModelTree> modelTrees()
{
    // All eight sources come before the first destination, as in the trees.
    const auto sourcesAndDestinations = eight ("ModSource") + " " + eight ("ModDest");
    // The tempo pair closes every model's tree, so it ends each list of unbound ids and TempoLSB's
    // position is `nodes` less 1.
    const juce::String tempo = "TempoMSB TempoLSB";

    return {
        { "Zelka8", make<QVT_Zelka_Tree_Factory>(), 24, "Z8", "ZELKA8", "0,15", 131, 91, 40, 109,
          "FX1Type FX2Type FX3Type " + sourcesAndDestinations + " " + tempo,
          { { "Transpose", 0, 120 } },
          { { 0, "Osc1Bank", "Osc1 Bank", "C:62", 0, 127, 0 },
            { 2, "Osc1WavMod", "Osc1 WavMod", "C:3", 0, 127, 2 },
            { 45, "LFO2Sync", "LFO2 Sync", "C:54", 0, 127, 45 },
            { 50, "FX1Type", "FX-1 Type", "N:34:1:0", 0, 127, -1 },
            { 51, "FX1A", "FX-1 A", "N:34:1:1", 0, 127, 50 },
            { 70, "FX3F", "FX-3 F", "N:34:3:6", 0, 127, 67 },
            { 74, "Transpose", "Transpose", "C:75", 0, 120, 71 },
            { 114, "ModVeloDepth", "Mod Velo Depth", "N:32:12:4", 0, 127, 95 },
            { 116, "ModNoteDepth", "Mod Note Depth", "N:32:12:3", 0, 127, 97 },
            { 121, "ModYNegDepth", "Mod Y- Depth", "N:32:12:10", 0, 127, 102 },
            { 127, "AudioIntoFX", "Audio In to FX", "N:34:0:0", 0, 127, 108 },
            { 128, "LinkedSequence", "Linked Sequence", "N:36:3:0", 0, 127, 109 },
            { 130, "TempoLSB", "Tempo LSB", "C:77", 0, 127, -1 } } },

        { "Dravik8", make<QVT_Dravik_Tree_Factory>(), 25, "D8", "DRAVIK8", "0,15", 130, 90, 40, 107,
          "LFOSync FX1Type FX2Type FX3Type " + sourcesAndDestinations + " " + tempo,
          { { "Transpose", 0, 120 } },
          { { 0, "Osc1Algorithm", "Osc1 Algorithm", "C:62", 0, 127, 0 },
            { 42, "LFO3Rate", "LFO3 Rate", "C:3", 0, 127, 42 },
            { 45, "LFOSync", "LFO Sync", "C:52", 0, 127, -1 },
            { 46, "FXLevel", "FX Level", "C:73", 0, 127, 45 },
            { 49, "FX1Type", "FX-1 Type", "N:34:1:0", 0, 127, -1 },
            { 69, "FX3F", "FX-3 F", "N:34:3:6", 0, 127, 65 },
            { 73, "Transpose", "Transpose", "C:75", 0, 120, 69 },
            { 113, "ModVeloDepth", "Mod Velo Depth", "N:32:12:5", 0, 127, 93 },
            { 115, "ModNoteDepth", "Mod Note Depth", "N:32:12:4", 0, 127, 95 },
            { 120, "ModYNegDepth", "Mod Y- Depth", "N:32:12:11", 0, 127, 100 },
            { 126, "AudioIntoFX", "Audio In to FX", "N:34:0:0", 0, 127, 106 },
            { 127, "LinkedSequence", "Linked Sequence", "N:36:3:0", 0, 127, 107 },
            { 129, "TempoLSB", "Tempo LSB", "C:77", 0, 127, -1 } } },

        { "Zelka5S", make<QVT_Zelka_5S_Tree_Factory>(), 27, "UNKNOWN", "UNKNOWN", "0,15", 109, 84, 25, 88,
          "LFOSync DelayType " + sourcesAndDestinations + " " + tempo,
          { { "Transpose", 0, 120 } },
          { { 0, "Osc1Bank", "Osc1 Bank", "C:62", 0, 127, 0 },
            { 41, "LFOSync", "LFO Sync", "C:52", 0, 127, -1 },
            { 42, "DelaySync", "Delay Sync", "C:55", 0, 127, 41 },
            { 43, "DelayType", "Delay Type", "N:34:2:0", 0, 127, -1 },
            { 44, "FX1A", "CHR-Depth", "N:34:1:1", 0, 127, 42 },
            { 51, "FX2D", "DLY-Mix", "N:34:2:4", 0, 127, 49 },
            { 54, "Distortion", "Distortion", "C:12", 0, 127, 52 },
            { 56, "Transpose", "Transpose", "C:75", 0, 120, 54 },
            { 97, "ModExprDepth", "Mod Z Depth", "N:32:12:5", 0, 127, 79 },
            { 102, "TPPatchMode", "TP Patch Mode", "N:36:1:0", 0, 127, 84 },
            { 106, "LinkedSequence", "Linked Sequence", "N:36:3:0", 0, 127, 88 },
            { 108, "TempoLSB", "Tempo LSB", "C:77", 0, 127, -1 } } },

        { "Dravik5S", make<QVT_Dravik_5S_Tree_Factory>(), 26, "D5", "DRAVIK5", "0,15", 108, 83, 25, 87,
          "LFOSync DelayType " + sourcesAndDestinations + " " + tempo,
          { { "Transpose", 0, 120 } },
          { { 0, "Osc1Algorithm", "Osc1 Algorithm", "C:62", 0, 127, 0 },
            { 41, "LFOSync", "LFO Sync", "C:52", 0, 127, -1 },
            { 43, "DelayType", "Delay Type", "N:34:2:0", 0, 127, -1 },
            { 44, "FX1A", "CHR-Depth", "N:34:1:1", 0, 127, 42 },
            { 51, "FX2D", "DLY-Mix", "N:34:2:4", 0, 127, 49 },
            { 54, "KeybOctave", "Keyb Octave", "C:40", 0, 127, 52 },
            { 55, "Transpose", "Transpose", "C:75", 0, 120, 53 },
            { 95, "ModNoteDepth", "Mod Note Depth", "N:32:12:3", 0, 127, 77 },
            { 96, "ModExprDepth", "Mod Z Depth", "N:32:12:5", 0, 127, 78 },
            { 101, "TPPatchMode", "TP Patch Mode", "N:36:1:0", 0, 127, 83 },
            { 105, "LinkedSequence", "Linked Sequence", "N:36:3:0", 0, 127, 87 },
            { 107, "TempoLSB", "Tempo LSB", "C:77", 0, 127, -1 } } },

        { "Wendra", make<QVT_Wendra_Tree_Factory>(), 120, "WENDRAsynth", "WENDRAsynth", "4,15", 84, 84, 0, 65,
          sourcesAndDestinations + " " + tempo,
          { { "ModDest1", -63, 63 }, { "ModDest2", -63, 63 }, { "ModDest3", -63, 63 }, { "ModDest4", -63, 63 },
            { "ModDest5", -63, 63 }, { "ModDest6", -63, 63 }, { "ModDest7", -63, 63 }, { "ModDest8", -63, 63 } },
          { { 0, "Osc1Shape", "Osc1 Shape", "C:16", 0, 127, 0 },
            { 12, "FEGSutain", "FEG Sustain", "C:24", 0, 127, 12 },
            { 17, "AEGSutain", "AEG Sustain", "C:28", 0, 127, 17 },
            { 22, "MEGSutain", "MEG Sustain", "C:45", 0, 127, 22 },
            { 25, "LFO1Rate", "LFO1 Rate", "C:36", 0, 127, 25 },
            { 62, "ModModWDepth", "Mod ModW Depth", "C:96", 0, 127, 62 },
            { 64, "ModAfttDepth", "Mod Aftt Depth", "C:65", 0, 127, 64 },
            { 65, "Volume", "Volume", "C:7", 0, 127, 65 },
            { 66, "ModSource1", "Mod Source 1", "C:101", 0, 127, -1 },
            { 74, "ModDest1", "Mod Dest 1", "C:109", -63, 63, -1 },
            { 81, "ModDest8", "Mod Dest 8", "C:116", -63, 63, -1 },
            { 83, "TempoLSB", "Tempo LSB", "C:77", 0, 127, -1 } } },

        { "TovinSynth2", make<QVT_TS2_Tree_Factory>(), 104, "TS2", "TOVINsynth 2.0", "3,15", 65, 65, 0, 54,
          "ModLFO1Dest ModLFO2Dest ModEGDest ModNoteDest ModVeloDest ModModwDest ModExprDest ModAfttDest " + tempo,
          { { "ModLFO1Dest", 0, 36 }, { "ModLFO2Dest", 0, 36 }, { "ModEGDest", 0, 36 }, { "ModNoteDest", 0, 36 },
            { "ModVeloDest", 0, 36 }, { "ModModwDest", 0, 36 }, { "ModExprDest", 0, 36 }, { "ModAfttDest", 0, 36 } },
          { { 0, "Osc1Bank", "Osc1 Bank", "C:37", 0, 127, 0 },
            { 2, "Osc2Bank", "Osc2 Bank", "C:48", 0, 127, 2 },
            { 46, "ModLFO1Depth", "Mod LFO1 Depth", "C:88", 0, 127, 46 },
            { 47, "ModLF02Depth", "Mod LF02 Depth", "C:89", 0, 127, 47 }, // digit zero, unlike ModLFO2Dest
            { 54, "Volume", "Volume", "C:7", 0, 127, 54 },
            { 55, "ModLFO1Dest", "Mod LFO1 Dest", "C:109", 0, 36, -1 },
            { 56, "ModLFO2Dest", "Mod LFO2 Dest", "C:110", 0, 36, -1 },
            { 60, "ModModwDest", "Mod Modw Dest", "C:114", 0, 36, -1 },
            { 62, "ModAfttDest", "Mod Aftt Dest", "C:116", 0, 36, -1 },
            { 64, "TempoLSB", "Tempo LSB", "C:77", 0, 127, -1 } } },
    };
}
// clang-format on

/** A tag's numbers when it is "C:<cc>" or "N:<msb>:<lsb>:<data-entry msb>", each a 7-bit decimal
    without leading zeros; empty otherwise. */
juce::Array<int> tagNumbers (const juce::String& tag)
{
    const auto parts = juce::StringArray::fromTokens (tag, ":", "");
    // An unknown prefix expects 0 parts, which a tag with any text cannot have. An empty tag
    // splits into no parts, passes the size check and still gives an empty result, as the loop has
    // nothing to read.
    const auto expectedParts = parts[0] == "C" ? 2 : parts[0] == "N" ? 4 : 0;

    if (parts.size() != expectedParts)
        return {};

    juce::Array<int> numbers;

    // Starts at 1 to pass over the letter: "N:34:1:0" gives 34, 1 and 0.
    for (int i = 1; i < parts.size(); ++i)
    {
        const auto& text = parts[i];
        // The empty check is needed because `containsOnly` accepts an empty text, as in "C:".
        // Refusing "07" leaves one spelling per number, so the test's search for duplicate tags
        // can compare text. Three digits at most keep the conversion below from overflowing.
        const auto canonical = text.containsOnly ("0123456789") && text.isNotEmpty() && text.length() <= 3 &&
                               (text == "0" || !text.startsWith ("0"));

        if (!canonical || text.getIntValue() > 127)
            return {};

        numbers.add (text.getIntValue());
    }

    return numbers;
}

// The node's first grandchild, which holds the tag and range. A missing level gives an invalid
// tree rather than a crash, and its properties then read as empty.
juce::ValueTree versionEntry (const juce::ValueTree& node) { return node.getChild (0).getChild (0); }
} // namespace

// Holds no state of its own: each test takes its model from `GetParam()`, and the set-up runs once
// before the first of them, not once per model.
class ParameterTree : public testing::TestWithParam<ModelTree>
{
protected:
    // As the application does at start, before any device exists.
    static void SetUpTestSuite() { QVT_Device_Catalogue::mergeSecondPartAtStart(); }
};

// Walks the Properties nodes once, checking each by itself and gathering ids, tags and host
// indices in tree order, then compares the gathered lists with the model's table. ASSERT is used
// where later lines rely on the result; EXPECT lets one run report every other difference.
TEST_P (ParameterTree, HoldsTheModelsTableNodeByNode)
{
    const auto& model = GetParam();
    juce::ValueTree tree;
    model.makeFactory()->createTree (tree, false);

    EXPECT_EQ (tree.getType().toString(), juce::String (model.rootType));
    EXPECT_EQ (tree["Name"].toString(), juce::String (model.rootName));

    const auto discovery = tree.getChildWithName ("Discovery");
    // Checked before the cast, which would also turn the text "24" into 24.
    EXPECT_TRUE (discovery["ModelId"].isInt());
    EXPECT_EQ ((int) discovery["ModelId"], model.modelId);
    // The value is the text "True"; a boolean would read as "1" and fail.
    EXPECT_EQ (discovery["VeltoDevice"].toString(), juce::String ("True"));
    EXPECT_EQ (discovery["LedAnimCode"].toString(), juce::String (model.ledAnimCode));

    // Properties must be the fourth and last child, since it is fetched by index next.
    ASSERT_EQ (tree.getNumChildren(), 4);
    const auto properties = tree.getChild (3);
    ASSERT_EQ (properties.getType().toString(), juce::String ("Properties"));
    ASSERT_EQ (properties.getNumChildren(), model.nodes);

    std::set<juce::String> ids, tags;
    juce::StringArray unbound;
    juce::StringArray hostIndices;
    int ccNodes = 0, nrpnNodes = 0;

    for (const auto& node : properties)
    {
        const auto id = node.getType().toString();
        SCOPED_TRACE (id);

        // The comparison is ordered, so a missing, extra or moved property fails. It also gives
        // the zero checks below their meaning, as an absent property would cast to 0 too.
        EXPECT_EQ (propertyNames (node),
                   juce::StringArray ({ "Name", "Value", "HostIndex", "AppCount", "SynthCount" }));
        // Display names may hold these characters but ids may not: "Mod Y- Depth" has the id
        // ModYNegDepth.
        EXPECT_FALSE (id.containsAnyOf (" :-+"));
        EXPECT_TRUE (node["HostIndex"].isInt());
        EXPECT_EQ ((int) node["Value"], 0);
        EXPECT_EQ ((int) node["AppCount"], 0);
        EXPECT_EQ ((int) node["SynthCount"], 0);
        ASSERT_EQ (node.getNumChildren(), 1);
        ASSERT_EQ (node.getChild (0).getNumChildren(), 1);

        const auto version = versionEntry (node);
        EXPECT_EQ (version.getType().toString(), juce::String ("M1m0"));

        const auto tag = version["Tag"].toString();
        const auto numbers = tagNumbers (tag);
        // The loop goes on after a malformed tag; reading `numbers[0]` from an empty array then
        // gives 0 instead of failing.
        EXPECT_FALSE (numbers.isEmpty()) << tag;
        if (tag.startsWith ("C:"))
        {
            ++ccNodes;
            // These controllers carry every NRPN; a parameter on one of them would be set by NRPN traffic.
            for (const auto nrpnController : { 6, 38, 98, 99 })
                EXPECT_NE (numbers[0], nrpnController) << tag;
        }
        else
        {
            ++nrpnNodes;
        }

        // `insert` reports false in `second` when the set already holds the text.
        EXPECT_TRUE (ids.insert (id).second) << "duplicate id";
        EXPECT_TRUE (tags.insert (tag).second) << "duplicate tag " << tag;

        // Full range unless the model lists the id: Transpose on Zelka8 becomes 0..120, ModDest1
        // on Wendra -63..63.
        auto range = std::make_pair (0, 127);
        for (const auto& other : model.rangesOtherThanFull)
            if (id == other.id)
                range = { other.min, other.max };
        EXPECT_EQ ((int) version["Min"], range.first);
        EXPECT_EQ ((int) version["Max"], range.second);

        const auto hostIndex = (int) node["HostIndex"];
        if (hostIndex == -1)
            unbound.add (id);
        else
            hostIndices.add (juce::String (hostIndex));
    }

    EXPECT_EQ (ccNodes, model.ccNodes);
    EXPECT_EQ (nrpnNodes, model.nrpnNodes);

    juce::StringArray contiguous; // from 0 in table order, skipping the unbound nodes
    // The limit is included, so a last index of 109 gives 110 numbers.
    for (int i = 0; i <= model.lastHostIndex; ++i)
        contiguous.add (juce::String (i));
    // One comparison catches a gap, a repeated index and a wrong order, and a failure prints both
    // whole lists.
    EXPECT_EQ (hostIndices.joinIntoString (" "), contiguous.joinIntoString (" "));
    EXPECT_EQ (unbound.joinIntoString (" "), model.unboundIds);

    for (const auto& row : model.sample)
    {
        SCOPED_TRACE (row.id);
        // A position past the end gives an invalid node, which fails the id check below.
        const auto node = properties.getChild (row.position);
        EXPECT_EQ (node.getType().toString(), juce::String (row.id));
        EXPECT_EQ (node["Name"].toString(), juce::String (row.name));
        EXPECT_EQ (versionEntry (node)["Tag"].toString(), juce::String (row.tag));
        EXPECT_EQ ((int) versionEntry (node)["Min"], row.min);
        EXPECT_EQ ((int) versionEntry (node)["Max"], row.max);
        EXPECT_EQ ((int) node["HostIndex"], row.hostIndex);
    }
}

// Builds twice on a tree with no children to show that `build` needs nothing already there and
// neither reuses nor replaces an earlier Properties.
TEST_P (ParameterTree, BuildAppendsPropertiesEvenToATreeWithoutDiscovery)
{
    const auto& model = GetParam();
    const auto factory = model.makeFactory();
    juce::ValueTree bare ("Bare");

    factory->build (bare);
    factory->build (bare);

    // Each build appends its own Properties; nothing else is created.
    ASSERT_EQ (bare.getNumChildren(), 2);
    for (const auto& child : bare)
    {
        EXPECT_EQ (child.getType().toString(), juce::String ("Properties"));
        // The second build must be as complete as the first, although both come from the same
        // factory object.
        EXPECT_EQ (child.getNumChildren(), model.nodes);
    }
}

// Runs both tests for each model and names them by label, such as
// Models/ParameterTree.HoldsTheModelsTableNodeByNode/Zelka8, so a filter can pick one model. A row
// added to `modelTrees` is tested without further changes.
INSTANTIATE_TEST_SUITE_P (Models, ParameterTree, testing::ValuesIn (modelTrees()),
                          [] (const testing::TestParamInfo<ModelTree>& model) { return model.param.label; });
