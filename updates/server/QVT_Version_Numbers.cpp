/*
 * Cuts a version out of a file's raw bytes and compares versions part by part as numbers. The
 * comparisons split their texts on points and share `compareParts`: firmware passes two parts, the
 * application as many as the longer version has.
 */
#include "updates/server/QVT_Version_Numbers.h"

#include <limits>

namespace QVT_Version_Numbers
{
namespace
{
/** The leading decimal digits of a text as a number; 0 when there are none. Saturates instead of
    overflowing, so an absurdly long part still compares as very large. */
int leadingNumber (const juce::String& text)
{
    constexpr auto limit = std::numeric_limits<int>::max();
    juce::int64 value = 0;

    for (auto character : text)
    {
        if (character < '0' || character > '9')
            break;

        // Clamping after each digit keeps the 64-bit product far from overflowing: "99999999999"
        // ends as 2147483647.
        value = juce::jmin ((juce::int64) limit, value * 10 + (character - '0'));
    }

    return (int) value;
}

int compareParts (const juce::StringArray& a, const juce::StringArray& b, int partsToCompare)
{
    for (int i = 0; i < partsToCompare; ++i)
    {
        const auto left = leadingNumber (a[i]); // a missing part reads as the empty text, 0
        const auto right = leadingNumber (b[i]);

        if (left != right)
            return left < right ? -1 : 1;
    }

    return 0;
}

juce::StringArray splitOnPoints (const juce::String& text) { return juce::StringArray::fromTokens (text, ".", {}); }

int countDigits (const char* text, size_t size, size_t start)
{
    auto end = start;

    while (end < size && text[end] >= '0' && text[end] <= '9')
        ++end;

    return (int) (end - start);
}
} // namespace

juce::String readVersionFile (const juce::MemoryBlock& file)
{
    const auto* text = static_cast<const char*> (file.getData());
    const auto size = file.getSize();

    const auto major = (size_t) countDigits (text, size, 0);

    // The size test must come before `text[major]` is read, since the bytes need not end in a
    // terminator; a file holding just "12" stops here.
    if (major == 0 || major >= size || (text[major] != '.' && text[major] != '-'))
        return {};

    const auto minor = (size_t) countDigits (text, size, major + 1);

    if (minor == 0)
        return {};

    // For "2.10.5" the counts are 1 and 2, so 1 + 1 + 2 = 4 characters are kept: "2.10".
    return juce::String (text, major + 1 + minor);
}

bool isOlderFirmware (const juce::String& installed, const juce::String& newest)
{
    // Parts compare as numbers, so "2.9" is older than "2-10" although it sorts after it as text.
    return compareParts (splitOnPoints (installed.replace ("-", ".")), splitOnPoints (newest.replace ("-", ".")), 2) <
           0;
}

bool isSameFirmware (const juce::String& a, const juce::String& b)
{
    return compareParts (splitOnPoints (a.replace ("-", ".")), splitOnPoints (b.replace ("-", ".")), 2) == 0;
}

int compareApplicationVersions (const juce::String& a, const juce::String& b)
{
    const auto left = splitOnPoints (a.trim());
    const auto right = splitOnPoints (b.trim());
    return compareParts (left, right, juce::jmax (left.size(), right.size()));
}
} // namespace QVT_Version_Numbers
