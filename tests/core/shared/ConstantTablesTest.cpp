/*
 * Pins the constant name tables by size, ends and a few inner positions, then the language list
 * and the file name replacement characters. Position carries meaning in all of them: an index
 * selects a name, a language's bit or a replacement, so inserting or reordering an entry changes
 * results without any compile error.
 */
#include "core/shared/QVT_Constant_Tables.h"

#include <gtest/gtest.h>

TEST (ConstantTables, ListsHaveTheirSizeAndEnds)
{
    struct Case
    {
        const char* table;
        const juce::StringArray& names;
        int size;
        const char* first;
        const char* last;
    };

    const Case cases[] = {
        { "scales", QVT_Tables::scaleNames(), 28, "Chromatic", "5ths" },
        { "waves", QVT_Tables::oscillatorWaveNames(), 40, "VA", "Square Noise" },
        { "wave shaping", QVT_Tables::waveShapingModeNames(), 33, "Off", "Sign Sub" },
        { "directions short", QVT_Tables::directionNamesShort(), 8, "Fwd", "N-Pend" },
        { "directions long", QVT_Tables::directionNamesLong(), 15, "Fwd", "N-RvPend2" },
        { "clock divisions", QVT_Tables::clockDivisionNames(), 20, "4 Bars", "1/64" },
        { "node properties", QVT_Tables::nodePropertyNames(), 9, "Name", "Version" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.table);
        EXPECT_EQ (c.names.size(), c.size);
        // StringArray gives an empty string for an index out of range, so a table that is too
        // short fails here as a mismatch.
        EXPECT_EQ (c.names[0], c.first);
        EXPECT_EQ (c.names[c.size - 1], c.last);
    }

    // Positions the display texts and pages rely on.
    EXPECT_EQ (QVT_Tables::oscillatorWaveNames()[23], "Chaos");
    EXPECT_EQ (QVT_Tables::oscillatorWaveNames()[30], "FM Organ");
    EXPECT_EQ (QVT_Tables::oscillatorWaveNames()[36], "PWM");
    // Case counts: entry 0 is "4 Bars", entry 1 "2 bars".
    EXPECT_EQ (QVT_Tables::clockDivisionNames()[1], "2 bars");
    EXPECT_EQ (QVT_Tables::directionNamesShort()[3], "Shuffle");
    // The short and long lists differ at the same index, so an index into one must not be used
    // with the other.
    EXPECT_EQ (QVT_Tables::directionNamesLong()[3], "Pend2");
}

TEST (ConstantTables, LanguagesCarryTheirBitByPosition)
{
    const auto& languages = QVT_Tables::languageList();
    const char* codes[] = { "en", "fr", "de", "sp" };

    for (int i = 0; i < 4; ++i)
    {
        // Gives 1, 2, 4 and 8, so the bits never overlap.
        EXPECT_EQ (languages[(size_t) i].bit, 1 << i);
        EXPECT_EQ (languages[(size_t) i].code, codes[i]);
    }
    EXPECT_EQ (languages[3].name, "Spanish");
}

TEST (ConstantTables, FileNameCharactersAreReplacedInPlace)
{
    const auto& illegal = QVT_Tables::fileNameIllegalCharacters();
    const auto& replacement = QVT_Tables::fileNameReplacementCharacters();
    // Characters are paired by index, so both strings need the same length.
    ASSERT_EQ (illegal.length(), 9);
    ASSERT_EQ (replacement.length(), 9);

    const juce::String name ("a\\b/c:d*e?f\"g<h>i|j");
    // Both slashes become "-", so the original name cannot be recovered from the result.
    EXPECT_EQ (name.replaceCharacters (illegal, replacement), "a-b-c;d+e!f'g(h)iIj");
    EXPECT_EQ (juce::String ("Bass 01").replaceCharacters (illegal, replacement), "Bass 01");
}
