// The preset record every librarian carries, its default, reads outside a list of them, and the two
// name rules: which names the instrument takes and how a name becomes a file name.

#include "presets/PresetItem.h"

#include <gtest/gtest.h>

namespace
{
// The label tells in a failure which kind of read gave the wrong item.
void expectDefault (const PresetItem& item, const char* what)
{
    EXPECT_EQ (item.name, "Blank") << what;
    EXPECT_EQ (item.bank, 255) << what;
    EXPECT_EQ (item.number, 255) << what;
}
} // namespace

TEST (PresetItem, TheDefaultItemStandsForEveryReadOutsideAList)
{
    expectDefault ({}, "built without values");

    // juce::Array answers a read outside its range with a default-built element, so the defaults
    // of PresetItem decide what callers see there.
    const juce::Array<PresetItem> empty;
    expectDefault (empty.getFirst(), "first of an empty list");
    expectDefault (empty.getLast(), "last of an empty list");

    const juce::Array<PresetItem> two { PresetItem { "Pad", 1, 7 }, PresetItem { "Bass", 0, 3 } };
    expectDefault (two[-1], "index -1");
    expectDefault (two[2], "index equal to the size");
    EXPECT_EQ (two[1].name, "Bass");
    // Identity is bank and number; the name does not count.
    EXPECT_TRUE (two[0].isSamePreset ({ "another name", 1, 7 }));
    EXPECT_FALSE (two[0].isSamePreset (two[1]));
    // Bank * 100 + number: 1 * 100 + 7 = 107.
    EXPECT_EQ (two[0].getPosition(), 107);
}

TEST (PresetItem, ANameIsValidWhenEveryCharacterCanBeTyped)
{
    // One refused character spoils the whole name, wherever it stands, and an empty name is
    // invalid too. The accented names go through CharPointer_UTF8 because juce::String expects
    // plain ASCII from a bare char pointer.
    const std::pair<juce::String, bool> cases[] = {
        { "", false },
        { "Lead 01 {x}", true },
        { " !#&'()*+,-.:;<=>?@[]_{}~", true },
        { "AC/DC", false },
        { "Back\\slash", false },
        { "Say \"hi\"", false },
        { "$5", false },
        { "100%", false },
        { "a^b", false },
        { "`tick`", false },
        { "a|b", false },
        { juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")), false },
        { juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")), false },
    };

    for (const auto& [name, valid] : cases)
        EXPECT_EQ (isValidPresetName (name), valid) << name;
}

TEST (PresetItem, AFileSafeNameReplacesTheNineCharactersFilesRefuse)
{
    struct Case
    {
        juce::String name, safe;
        bool changed;
    };

    // The first two rows together cover all nine replaced characters. An accented letter is kept,
    // although the rule for valid names refuses it: the two rules are independent.
    const Case cases[] = {
        { "AC/DC: Live", "AC-DC; Live", true },
        { "a\\b*c?d\"e<f>g|h", "a-b+c!d'e(f)gIh", true },
        { "Plain Pad 7", "Plain Pad 7", false },
        { juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 /")),
          juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 -")), true },
    };

    for (const auto& c : cases)
    {
        PresetItem item { c.name, 2, 9 };
        // The result tells whether the name was altered; bank and number must stay as they were.
        EXPECT_EQ (item.makeNameFileSafe(), c.changed) << c.name;
        EXPECT_EQ (item.name, c.safe);
        EXPECT_EQ (item.bank, 2);
        EXPECT_EQ (item.number, 9);
    }
}
