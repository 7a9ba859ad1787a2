// The parameters an animation lane can animate, per model.

#include "sequencer/device/AnimatableParameters.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Returns the names of `count` entries, with items numbered from 1 as in a combo box, so item 5 is
// list[4]. The index is not checked: the range must lie inside the list.
std::vector<juce::String> namesOf (const std::vector<AnimatableParameters::Entry>& list, int firstItem, int count)
{
    std::vector<juce::String> names;
    for (int item = firstItem; item < firstItem + count; ++item)
        names.push_back (list[(size_t) item - 1].name);
    return names;
}

// Finds an entry by its exact name, or gives nullptr. The pointer refers into the caller's vector,
// so that list must outlive it and stay unchanged.
const AnimatableParameters::Entry* find (const std::vector<AnimatableParameters::Entry>& list, const char* name)
{
    for (const auto& entry : list)
        if (entry.name == name)
            return &entry;
    return nullptr;
}
} // namespace

TEST (AnimatableParameters, EachModelHasItsListStartingWithNoParameter)
{
    struct Case
    {
        int modelId;
        size_t size;
        const char* last;
    };

    for (const auto& c : { Case { 24, 63, "Y- Depth" }, Case { 25, 65, "Y- Depth" }, Case { 26, 51, "Y- Depth" },
                           Case { 27, 52, "Y- Depth" } })
    {
        SCOPED_TRACE (c.modelId);
        const auto list = AnimatableParameters::forModel (c.modelId);
        // An assertion that ends the test, because front() and back() below are undefined on an
        // empty list.
        ASSERT_EQ (list.size(), c.size);
        EXPECT_EQ (list.front().name, "-");
        EXPECT_EQ (list.front().id, AnimatableParameters::noParameter);
        EXPECT_EQ (list.back().name, c.last);

        // A box item's id identifies the entry: no id twice in one list, no text twice, none empty.
        std::set<int> ids;
        std::set<juce::String> names;
        for (const auto& entry : list)
        {
            // insert reports false in `second` when the value was already in the set, which is how
            // a duplicate shows.
            EXPECT_TRUE (ids.insert (entry.id).second) << entry.name;
            EXPECT_TRUE (names.insert (entry.name).second) << entry.name;
            EXPECT_FALSE (entry.name.isEmpty());
            // 254 is the one id allowed outside 1 to 197, so the leading "-" entry must also keep
            // to this rule.
            EXPECT_TRUE ((entry.id >= 1 && entry.id <= 197) || entry.id == 254) << entry.name;
        }
    }

    // A model without animation parameters gets a list with nothing in it, not even the "-" entry.
    EXPECT_TRUE (AnimatableParameters::forModel (104).empty());
    EXPECT_TRUE (AnimatableParameters::forModel (0).empty());
}

TEST (AnimatableParameters, TheFamiliesNameAndOrderTheirEntriesDifferently)
{
    const auto dravik8 = AnimatableParameters::forModel (25);
    // Indexed directly from 0 here, so this is item 21 in the counting of namesOf.
    EXPECT_EQ (dravik8[20].name, "LFO3-Depth");
    EXPECT_EQ (dravik8[20].id, 13);
    EXPECT_EQ (namesOf (dravik8, 5, 9), (std::vector<juce::String> { "Osc1 A", "Osc1 B", "Tune1", "Fine1", "Osc2 A",
                                                                     "Osc2 B", "Tune2", "Fine2", "OscMix" }));
    EXPECT_EQ (find (dravik8, "Distortion"), nullptr);
    EXPECT_EQ (find (dravik8, "FX Amount")->id, 73);

    const auto zelka8 = AnimatableParameters::forModel (24);
    EXPECT_EQ (namesOf (zelka8, 5, 3), (std::vector<juce::String> { "Wave1", "Wave2", "Mix" }));
    // One id can carry different names: 73 is "FX Level" here and "FX Amount" for model 25, and
    // 138 is "FX2-C" here and "DLY-Filter" for model 27. A name is therefore looked up in the list
    // of its own model.
    EXPECT_EQ (find (zelka8, "FX Level")->id, 73);
    EXPECT_EQ (find (zelka8, "FX2-C")->id, 138);
    EXPECT_EQ (find (zelka8, "Expr Depth")->id, 157);
    EXPECT_EQ (find (zelka8, "LFO3-Rate"), nullptr);

    const auto zelka5S = AnimatableParameters::forModel (27);
    EXPECT_EQ (namesOf (zelka5S, 45, 4),
               (std::vector<juce::String> { "Velo Depth", "AftT Depth", "Note Depth", "Z Depth" }));
    EXPECT_EQ (find (zelka5S, "DLY-Filter")->id, 138);
    EXPECT_EQ (find (zelka5S, "Distortion")->id, 12);

    const auto dravik5S = AnimatableParameters::forModel (26);
    // The same four depths as for model 27, but in another order and one item earlier, so a
    // position from one list does not fit the other.
    EXPECT_EQ (namesOf (dravik5S, 44, 4),
               (std::vector<juce::String> { "Note Depth", "Velo Depth", "Z Depth", "AftT Depth" }));
    EXPECT_EQ (find (dravik5S, "CHR-Depth")->id, 129);
    EXPECT_EQ (find (dravik5S, "FX1-A"), nullptr);
}
