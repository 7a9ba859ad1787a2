/*
 * Pins the results of the QVT_Shared text, time, path and tree helpers by calling them with fixed
 * inputs and comparing against literal values. Several tests walk a local table of cases, so a new
 * edge case there is one more row. The two tests about UTF-8 and processing instructions build
 * their input with rawText, because they need strings whose bytes may be malformed.
 */
#include "core/shared/QVT_Text_Helpers.h"
#include "support/TemporaryRoot.h"

#include <gtest/gtest.h>

TEST (TextHelpers, ReadLeadingIntReadsLikeTheCLibraryWithoutOverflow)
{
    // Leading blanks are skipped, one sign is taken, then decimal digits up to the first other
    // character: "  -7x" gives -7, while "- 5" gives 0 because a blank parts the sign from the
    // digit. "0074" is 74, not read as octal. Numbers beyond the int range stop at the nearest
    // limit. The lower limit is written as a subtraction because the literal 2147483648 is already
    // too large for an int.
    const std::pair<const char*, int> cases[] = {
        { "42", 42 },
        { "  -7x", -7 },
        { "+3", 3 },
        { "6b", 6 },
        { "beta", 0 },
        { "", 0 },
        { "0074", 74 },
        { "- 5", 0 },
        { "99999999999", 2147483647 },
        { "-99999999999", -2147483647 - 1 },
    };

    for (const auto& [text, value] : cases)
        EXPECT_EQ (QVT_Shared::readLeadingInt (text), value) << text;
}

TEST (TextHelpers, CompareVersionStrings)
{
    struct Case
    {
        const char* first;
        const char* second;
        int result;
    };

    const Case cases[] = {
        { "2.6", "2.5.9", 1 }, { "1.2", "1.2.0.0", 0 }, { "1.a", "1.0", 0 }, { "0.9", "1", -1 },
        { "2.10", "2.9", 1 },  { "2.6", "2.6.0", 0 },   { "", "0", 0 },      { "-", "2.6", -1 },
        { "2.5", "2.6", -1 },  { "2..6", "2.0.6", 0 },  { "3", "2.99", 1 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (QVT_Shared::compareVersionStrings (c.first, c.second), c.result) << c.first << " vs " << c.second;

        // No comparison yields 99, so a result that was never reported cannot pass for a 0.
        int calls = 0, reported = 99;
        QVT_Shared::compareVersionStrings (c.first, c.second, [&] (int r) { ++calls, reported = r; });
        EXPECT_EQ (calls, 1);
        EXPECT_EQ (reported, c.result);
    }

    QVT_Shared::compareVersionStrings ("1", "2", nullptr); // an empty callback is simply not called
}

TEST (TextHelpers, StampsAreZeroPaddedLocalTime)
{
    // Months count from 0 in juce::Time, so 11 is December. The last argument asks for local time,
    // which keeps the expected texts independent of the machine's time zone.
    const juce::Time moment (2026, 11, 12, 9, 5, 3, 7, true); // 12 December 2026, 09:05:03.007 local

    EXPECT_EQ (QVT_Shared::makeTimeStamp (true, moment), "09:05:03:007");
    EXPECT_EQ (QVT_Shared::makeTimeStamp (false, moment), "09:05 12-12-2026");
    EXPECT_EQ (QVT_Shared::makeDateStamp (moment), "2026-12-12");

    const juce::Time late (2027, 0, 1, 23, 59, 59, 999, true);
    EXPECT_EQ (QVT_Shared::makeTimeStamp (true, late), "23:59:59:999");
    EXPECT_EQ (QVT_Shared::makeDateStamp (late), "2027-01-01");
}

TEST (TextHelpers, AppDataFolderLiesUnderTheInjectedRootAndIsNotCreated)
{
    const TemporaryRoot location;

    const auto folder = QVT_Shared::getAppDataFolder (location);
    EXPECT_EQ (folder, location.folder.getFullPathName() + "/TovinApp");
    // The call only names the folder. Neither it nor the injected root exists afterwards, so code
    // that writes there has to create them first.
    EXPECT_FALSE (juce::File (folder).exists());
    EXPECT_FALSE (location.folder.exists());

    EXPECT_TRUE (QVT_Shared::getAppDataFolder().endsWith ("/TovinApp"));
}

TEST (TextHelpers, FindAncestorWithType)
{
    juce::ValueTree manager ("VeltoDeviceManager");
    juce::ValueTree devices ("Device");
    juce::ValueTree device ("Z8");
    manager.appendChild (devices, nullptr);
    devices.appendChild (device, nullptr);

    // The search begins at the node itself, so asking the Z8 tree for "Z8" returns that tree, and
    // it climbs past "Device" to reach the manager. No match and an invalid start both give an
    // invalid tree.
    EXPECT_EQ (QVT_Shared::findAncestorWithType (device, "VeltoDeviceManager"), manager);
    EXPECT_EQ (QVT_Shared::findAncestorWithType (device, "Z8"), device);
    EXPECT_FALSE (QVT_Shared::findAncestorWithType (device, "Stub").isValid());
    EXPECT_FALSE (QVT_Shared::findAncestorWithType ({}, "Z8").isValid());
}

namespace
{
/** A text that holds exactly these bytes, UTF-8 or not, as a file load keeps every text the
    framework takes for UTF-8 (overlong forms and surrogates among them). */
juce::String rawText (const std::string& bytes)
{
    // The string copies the range, so the caller's bytes may go away after this call.
    return juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
}
} // namespace

TEST (TextHelpers, WellFormedUtf8WhereverTheBadByteFallsInARunOfAscii)
{
    struct Case
    {
        std::string bytes;
        bool wellFormed;
    };

    const Case characters[] = {
        { "a", true },
        { "\xC3\xA9", true },          // é
        { "\xE2\x82\xAC", true },      // €
        { "\xF0\x9F\x8E\xB9", true },  // U+1F3B9
        { "\xC0\x80", false },         // an overlong zero
        { "\xC1\xA1", false },         // an overlong "a"
        { "\xE0\x80\xAF", false },     // an overlong "/"
        { "\xED\xA0\x80", false },     // a surrogate
        { "\xF4\x90\x80\x80", false }, // past U+10FFFF
        { "\x80", false },             // a continuation byte alone
        { "\xC3", false },             // cut short at the end
        { "\xE2\x82", false },
        { "\xFF", false },
    };

    // Before, between and after runs of ASCII of every length around the eight bytes taken at once.
    for (const auto& c : characters)
        for (const int before : { 0, 1, 7, 8, 9, 15, 16 })
            for (const int after : { 0, 1, 7, 8, 9 })
            {
                // Seven leading letters put a two-byte character across the end of the first eight
                // bytes, and eight put it at the start of the next eight. A character cut short
                // stays malformed with text behind it, because 'y' is no continuation byte.
                const auto bytes = std::string ((size_t) before, 'x') + c.bytes + std::string ((size_t) after, 'y');
                EXPECT_EQ (QVT_Shared::isWellFormedUtf8 (rawText (bytes)), c.wellFormed)
                    << juce::String::toHexString (bytes.data(), (int) bytes.size());
            }

    EXPECT_TRUE (QVT_Shared::isWellFormedUtf8 ({}));
}

TEST (TextHelpers, ProcessingInstructionsInsideAreFoundPastTheDeclarationAndBrokenBytes)
{
    // The flag is true when a "<?" follows the leading declaration, or stands anywhere if there is
    // none. Blanks and line breaks before the declaration are allowed, and an opening "<?" counts
    // even without its end. Malformed bytes neither count as an instruction nor hide one.
    const std::pair<std::string, bool> cases[] = {
        { "<a/>", false },
        { "<?xml version=\"1.0\"?><a/>", false },
        { "  \r\n<?xml version=\"1.0\"?>\n<a/>", false },
        { "<?xml version=\"1.0\"?><a>x<?p?>y</a>", true },
        { "<a>x<?p?>y</a>", true },
        { "<?p?><a/>", true },                       // not a declaration: an instruction itself
        { "<?xml version=\"1.0\" <a/> <?p", false }, // a declaration never closed hides the rest
        { "<?xml?><a/><?", true },
        { "<?xml version=\"1.0\"?>\r\n<a n=\"B\xC0\x80NK\"/>", false },
        { "<?xml version=\"1.0\"?><a>x<?p?>\xC0\x80</a>", true },
        { "<?xml version=\"1.0\"?><a>\xE2\x82\xAC<?p?></a>", true }, // right after a character of three bytes
        { "<?xml version=\"1.0\"?>\xE2\x82<a/>", false },
    };

    for (const auto& [bytes, inside] : cases)
        EXPECT_EQ (QVT_Shared::hasProcessingInstructionInside (rawText (bytes)), inside) << bytes;
}
