#include "core/shared/QVT_Text_Helpers.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
class PlatformAppDataLocation final : public QVT_App_Data_Location
{
public:
    juce::File getUserDataRoot() const override
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }
};

juce::String twoDigits (int value) { return juce::String (value).paddedLeft ('0', 2); }

constexpr size_t asciiRun = sizeof (std::uint64_t);

/** Whether the `asciiRun` bytes from `bytes` on are all below 0x80. */
bool isAsciiRun (const juce::uint8* bytes)
{
    std::uint64_t word;
    std::memcpy (&word, bytes, sizeof (word));
    return (word & 0x8080808080808080u) == 0;
}
} // namespace

const QVT_App_Data_Location& QVT_App_Data_Location::system()
{
    static const PlatformAppDataLocation location;
    return location;
}

namespace QVT_Shared
{
// Searched in place: a copy of the text after the declaration cost an allocation per file, and the
// framework's copy overruns a text whose bytes are not UTF-8. Searched as bytes: "<?" and "?>" are
// ASCII, which UTF-8 never uses inside a longer character, so the bytes find what the characters
// would, without decoding the text again at every place the search tries.
bool hasProcessingInstructionInside (const juce::String& text)
{
    const auto* body = text.getCharPointer().findEndOfWhitespace().getAddress();

    if (std::strncmp (body, "<?xml", 5) == 0)
    {
        const auto* end = std::strstr (body, "?>");

        if (end == nullptr)
            return false;

        body = end + 2;
    }

    return std::strstr (body, "<?") != nullptr;
}

bool isWellFormedUtf8 (const juce::String& text)
{
    const auto* bytes = reinterpret_cast<const juce::uint8*> (text.toRawUTF8());
    const auto size = std::strlen (text.toRawUTF8());

    for (size_t i = 0; i < size;)
    {
        // Plain ASCII, most of any XML file, passes eight bytes at a time: looked at one by one,
        // each byte took several comparisons.
        if (i + asciiRun <= size && isAsciiRun (bytes + i))
        {
            i += asciiRun;
            continue;
        }

        const auto lead = bytes[i];
        const int extra = lead < 0x80                    ? 0
                          : lead >= 0xC2 && lead <= 0xDF ? 1
                          : lead >= 0xE0 && lead <= 0xEF ? 2
                          : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                         : -1;
        if (extra < 0)
            return false;

        // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
        const auto second = bytes[i + 1];
        const auto low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const auto high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;

        if (extra > 0 && (second < low || second > high))
            return false;

        for (int k = 2; k <= extra; ++k)
            if ((bytes[i + (size_t) k] & 0xC0) != 0x80)
                return false;

        i += (size_t) extra + 1;
    }

    return true;
}

int readLeadingInt (const juce::String& text) { return readLeadingInt (text.getCharPointer()); }

int readLeadingInt (juce::String::CharPointerType text)
{
    auto p = text.findEndOfWhitespace();
    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        magnitude = juce::jmin (limit, magnitude * 10 + (c - '0'));

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

int compareVersionStrings (const juce::String& first, const juce::String& second)
{
    const auto firstParts = juce::StringArray::fromTokens (first, ".", "");
    const auto secondParts = juce::StringArray::fromTokens (second, ".", "");

    for (int i = 0; i < juce::jmax (firstParts.size(), secondParts.size()); ++i)
    {
        const auto a = readLeadingInt (firstParts[i]); // a missing part reads as "" and so as 0
        const auto b = readLeadingInt (secondParts[i]);

        if (a != b)
            return a > b ? 1 : -1;
    }

    return 0;
}

bool isKnownVersion (const juce::String& version) { return version.isNotEmpty() && version != "-"; }

void compareVersionStrings (const juce::String& first, const juce::String& second, std::function<void (int)> callback)
{
    const auto result = compareVersionStrings (first, second);

    if (callback)
        callback (result);
}

juce::String makeDateStamp (juce::Time now)
{
    return juce::String (now.getYear()) + "-" + twoDigits (now.getMonth() + 1) + "-" + twoDigits (now.getDayOfMonth());
}

juce::String makeTimeStamp (bool withSeconds, juce::Time now)
{
    const auto hoursAndMinutes = twoDigits (now.getHours()) + ":" + twoDigits (now.getMinutes());

    if (withSeconds)
        return hoursAndMinutes + ":" + twoDigits (now.getSeconds()) + ":" +
               juce::String (now.getMilliseconds()).paddedLeft ('0', 3);

    return hoursAndMinutes + " " + twoDigits (now.getDayOfMonth()) + "-" + twoDigits (now.getMonth() + 1) + "-" +
           juce::String (now.getYear());
}

bool isNumberText (const juce::String& text)
{
    auto p = text.getCharPointer();

    if (*p == '-' || *p == '+')
        ++p;

    int digits = 0;

    for (; juce::CharacterFunctions::isDigit (*p); ++p)
        ++digits;

    if (*p == '.')
        for (++p; juce::CharacterFunctions::isDigit (*p); ++p)
            ++digits;

    return digits > 0 && p.isEmpty();
}

juce::String getAppDataFolder (const QVT_App_Data_Location& location)
{
    return location.getUserDataRoot().getFullPathName() + "/TovinApp";
}

juce::ValueTree findAncestorWithType (juce::ValueTree tree, const juce::Identifier& type)
{
    for (; tree.isValid(); tree = tree.getParent())
        if (tree.hasType (type))
            return tree;

    return {};
}
} // namespace QVT_Shared
