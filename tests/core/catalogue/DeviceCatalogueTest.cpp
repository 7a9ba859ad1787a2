/*
 * Checks how the device catalogue recognises a MIDI port name and looks up its rows, both with the
 * first part of the rows alone and with the second part merged in. The tests build their own
 * catalogue for the state they need and compare it with rows written out by hand. Recognition goes
 * by a key contained in the port name, while the lookups want an exact text or a predicate. Only
 * the merge test also touches the shared catalogue, and it leaves that one merged.
 */
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/midi/QVT_Midi_Device_Entry.h"

#include <gtest/gtest.h>

namespace
{
// The second part adds "Tovin Rhythm" and "Tovin Synth", so names holding one of these are
// recognised differently in the two states.
enum class State
{
    beforeMerge,
    afterMerge
};

QVT_Device_Catalogue catalogueIn (State state)
{
    // A local copy, so the merge below changes no other test's catalogue.
    auto catalogue = QVT_Device_Catalogue::firstPart();

    if (state == State::afterMerge)
        catalogue.addMissingRows (QVT_Device_Catalogue::secondPart());

    return catalogue;
}

// Keeps the order in which the rows are iterated, so comparing two lists checks the order as well
// as the content.
juce::StringArray keysOf (const QVT_Device_Catalogue& catalogue)
{
    juce::StringArray keys;

    for (const auto& [key, entry] : catalogue.getRows())
        keys.add (key);

    return keys;
}
} // namespace

// "Tovin Synth 2.0 MIDI 1" contains both "Tovin Synth" and "Tovin Synth 2.0". The longer key sorts
// after its own beginning, so taking the greatest contained key finds the more specific model.
TEST (DeviceCatalogue, MatchesThePortNameByTheGreatestContainedKey)
{
    struct Case
    {
        State state;
        const char* portName;
        // Equals portName when that is itself a key, and also when it contains no key, since an
        // unmatched name comes back unchanged.
        const char* recognisedAs;
    };

    // clang-format off
    const Case cases[] = {
        { State::afterMerge, "Tovin Synth 2.0", "Tovin Synth 2.0" },        // also holds "Tovin Synth"
        { State::afterMerge, "Tovin Synth 2.0 MIDI 1", "Tovin Synth 2.0" },
        { State::afterMerge, "Tovin Synth", "Tovin Synth" },
        { State::afterMerge, "Tovin Rhythm Tovin Synth", "Tovin Synth" },   // "Tovin Synth" sorts last
        { State::afterMerge, "Tovin Rhythm", "Tovin Rhythm" },
        { State::beforeMerge, "Tovin Rhythm", "Tovin Rhythm" },             // no such key yet: untouched
        { State::beforeMerge, "Tovin Synth 2.0", "Tovin Synth 2.0" },
        { State::beforeMerge, "Tovin Synth", "Tovin Synth" },
        { State::beforeMerge, "Tovin Synth x", "Tovin Synth x" },
        { State::afterMerge, "Tovin Synth x", "Tovin Synth" },
        { State::afterMerge, "USB DRAVIK8 Port", "DRAVIK8" },               // anywhere in the name
        { State::afterMerge, "dravik8", "dravik8" },                        // case-sensitive
        { State::afterMerge, "DRAVIK5S", "DRAVIK5" },
        { State::afterMerge, "DRAVIK8 ZELKA8", "ZELKA8" },                  // greatest key, not first in name
        { State::afterMerge, "Wendra Synth", "Wendra Synth" },
        { State::afterMerge, "Wendra", "Wendra" },                          // a key must be contained whole
        { State::afterMerge, "Other Maker Keys", "Other Maker Keys" },
        { State::afterMerge, "", "" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        const auto catalogue = catalogueIn (c.state);
        // Names the failing case, as one expectation serves the whole table and the loop goes on
        // after a mismatch.
        SCOPED_TRACE (c.portName);
        EXPECT_EQ (catalogue.matchKey (c.portName), juce::String (c.recognisedAs));
    }
}

TEST (DeviceCatalogue, MatchCatalogueNameRenamesOnlyThePairsName)
{
    const auto catalogue = catalogueIn (State::afterMerge);
    // The ports keep "Port" in their own names while the pair loses it, so a rename that reached
    // into input or output would show.
    const QVT_Midi_Device_Entry pair ("Tovin Synth 2.0 Port", { "Tovin Synth 2.0 Port", "in-7" },
                                      { "Tovin Synth 2.0 Port", "out-7" });

    const auto recognised = catalogue.matchCatalogueName (pair);

    EXPECT_EQ (recognised.name, juce::String ("Tovin Synth 2.0"));
    EXPECT_EQ (recognised.input, pair.input);
    EXPECT_EQ (recognised.output, pair.output);
    // The recognised name is itself a key, which the raw port name is not; that is what leads from
    // a port to its model id.
    EXPECT_EQ (catalogue.find (recognised.name)->modelId, 104);

    const QVT_Midi_Device_Entry foreign ("Some Keyboard", { "Some Keyboard", "in-1" }, { "Some Keyboard", "out-1" });
    EXPECT_EQ (catalogue.matchCatalogueName (foreign), foreign);
    EXPECT_EQ (catalogue.find (foreign.name), nullptr); // the device manager's cue for another maker's port
}

// Code-point order puts capitals before small letters and a text before its own extensions:
// "DRAVIK8" comes before "Tovin Rhythm", and "Tovin Synth" before "Tovin Synth 2.0". Matching by
// the greatest key rests on this order.
TEST (DeviceCatalogue, HoldsFiveRowsBeforeTheMergeAndSevenAfterInCodePointOrder)
{
    EXPECT_EQ (keysOf (catalogueIn (State::beforeMerge)),
               juce::StringArray ({ "DRAVIK5", "DRAVIK8", "Tovin Synth 2.0", "Wendra Synth", "ZELKA8" }));

    const juce::StringArray merged { "DRAVIK5",         "DRAVIK8",      "Tovin Rhythm", "Tovin Synth",
                                     "Tovin Synth 2.0", "Wendra Synth", "ZELKA8" };
    EXPECT_EQ (keysOf (catalogueIn (State::afterMerge)), merged);

    // Adding the same rows again must neither repeat nor reorder keys.
    auto twice = catalogueIn (State::afterMerge);
    twice.addMissingRows (QVT_Device_Catalogue::secondPart());
    EXPECT_EQ (keysOf (twice), merged);

    // Called twice to show that a repeated merge of the shared catalogue changes nothing either.
    QVT_Device_Catalogue::mergeSecondPartAtStart();
    QVT_Device_Catalogue::mergeSecondPartAtStart();
    EXPECT_EQ (keysOf (QVT_Device_Catalogue::shared()), merged);
}

TEST (DeviceCatalogue, EveryRowCarriesItsModelsNamesIdAndVariants)
{
    const auto catalogue = catalogueIn (State::afterMerge);

    const QVT_Device_Catalogue_Entry expected[] = {
        { "Wendra Synth", "WENDRAsynth", "WENDRAsynth", "wendra", 120, "_", 11 },
        { "Tovin Synth 2.0", "TS2", "TOVINsynth 2.0", "tovin-synth-2", 104, "_", 11 },
        { "ZELKA8", "Z8", "ZELKA8", "zelka8", 24, "_MX", 7 },
        { "DRAVIK8", "D8", "DRAVIK8", "dravik8", 25, "_MX", 7 },
        { "DRAVIK5", "D5", "DRAVIK5", "dravik5", 26, "S", 7 },
        { "Tovin Synth", "TS1", "TOVINsynth", "tovin-synth", 100, "_", 1 },
        { "Tovin Rhythm", "TR1", "TOVINrhythm", "tovin-rhythm", 102, "_", 1 },
    };

    for (const auto& row : expected)
    {
        SCOPED_TRACE (row.portName);
        const auto* found = catalogue.find (row.portName);
        // Ends the test on a missing row, because the lines below dereference the pointer.
        ASSERT_NE (found, nullptr);
        EXPECT_EQ (found->portName, row.portName);
        EXPECT_EQ (found->shortName, row.shortName);
        EXPECT_EQ (found->fullName, row.fullName);
        EXPECT_EQ (found->manualName, row.manualName);
        EXPECT_EQ (found->modelId, row.modelId);
        EXPECT_EQ (found->suffixLetters, row.suffixLetters);
        EXPECT_EQ (found->manualLanguages, row.manualLanguages);

        // Pointers are compared, not contents: whichever column is searched, the result must be
        // the very same row.
        EXPECT_EQ (catalogue.findEntry (QVT_Device_Catalogue::Column::portName, row.portName), found);
        EXPECT_EQ (catalogue.findEntry (QVT_Device_Catalogue::Column::shortName, row.shortName), found);
    }

    for (const auto& row : catalogue.getRows())
        EXPECT_TRUE (row.second.modelId != 27 && row.second.modelId != -1); // Zelka 5S and other makers have no row
}

TEST (DeviceCatalogue, LookupsAreExactAndReportAbsence)
{
    const auto catalogue = catalogueIn (State::beforeMerge);

    EXPECT_EQ (catalogue.find ("dravik8"), nullptr);
    // Only the beginning of two keys; find does not match parts, unlike matchKey, which looks for
    // keys inside a name.
    EXPECT_EQ (catalogue.find ("DRAVIK"), nullptr);
    EXPECT_EQ (catalogue.find ("Tovin Synth"), nullptr); // second part not merged yet
    EXPECT_EQ (catalogue.findEntry (QVT_Device_Catalogue::Column::shortName, "TS1"), nullptr);
    EXPECT_EQ (catalogue.findEntry (QVT_Device_Catalogue::Column::shortName, "ZELKA8"), nullptr); // a fullName

    // The first row in key order that passes wins.
    const auto* firstTwoLetter = catalogue.findEntry (QVT_Device_Catalogue::Column::shortName,
                                                      [] (const juce::String& text) { return text.length() == 2; });
    // "D5", "D8" and "Z8" all have two characters, and DRAVIK5 comes first in key order.
    ASSERT_NE (firstTwoLetter, nullptr);
    EXPECT_EQ (firstTwoLetter->portName, juce::String ("DRAVIK5"));
}

TEST (DeviceCatalogue, ManualLanguagesReadAgainstTheSharedLanguageList)
{
    const auto catalogue = catalogueIn (State::afterMerge);

    const auto languagesOf = [&catalogue] (const char* key)
    {
        juce::StringArray names;

        // The names come out in the order of the shared list, so the expected strings depend on
        // that order too.
        for (const auto& language : QVT_Tables::languageList())
            if (catalogue.find (key)->hasManualIn (language))
                names.add (language.name);

        return names.joinIntoString (" ");
    };

    // The three keys stand for the three manualLanguages values found in the rows: 11, 7 and 1.
    EXPECT_EQ (languagesOf ("Wendra Synth"), juce::String ("English French Spanish"));
    EXPECT_EQ (languagesOf ("ZELKA8"), juce::String ("English French German"));
    EXPECT_EQ (languagesOf ("Tovin Rhythm"), juce::String ("English"));
}
