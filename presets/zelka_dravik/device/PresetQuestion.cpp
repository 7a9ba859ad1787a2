/*
 * Builds the sentence a confirmation popup shows before presets are replaced, swapped, exported or
 * imported. getText first picks the count that belongs to the operation, which decides singular or
 * plural, then appends the positions as a range or an enumeration. Positions are written with
 * three digits throughout.
 */
#include "presets/zelka_dravik/device/PresetQuestion.h"

namespace
{
// Lists up to this length are written out in full; longer ones keep this many entries and then
// jump to the last.
constexpr int longestFullEnumeration = 4;

juce::String noun (int presetType, bool plural)
{
    static const char* const nouns[] = { "patch", "sequence", "fx preset" };
    const juce::String singular = nouns[juce::jlimit (0, 2, presetType)];
    if (!plural)
        return singular;
    return singular + (presetType == 0 ? "es" : "s");
}

/** The first of `count` positions, or the first " to " the last when there are several. */
juce::String rangeText (const juce::Array<int>& positions, int count)
{
    // A count of 0 also lands here; juce::Array returns 0 for an index outside it, so an empty
    // list reads "000".
    if (count <= 1)
        return presetPositionText (positions[0]);
    return presetPositionText (positions[0]) + " to " + presetPositionText (positions[count - 1]);
}

/** "a", "a and b", "a, b and c", "a, b, c and d"; from five on "a, b, c, d... last". */
juce::String enumerationText (const juce::Array<int>& positions, int count)
{
    juce::StringArray named;
    for (int i = 0; i < juce::jmin (count, longestFullEnumeration); ++i)
        named.add (presetPositionText (positions[i]));

    // 101, 103, 105, 107, 109 and 111 become "101, 103, 105, 107... 111".
    if (count > longestFullEnumeration)
        return named.joinIntoString (", ") + "... " + presetPositionText (positions[count - 1]);

    if (named.size() <= 1)
        return named.joinIntoString ({});
    const auto last = named[named.size() - 1];
    named.remove (named.size() - 1);
    return named.joinIntoString (", ") + " and " + last;
}

/** A range when the whole list tested is consecutive, an enumeration otherwise. */
juce::String presetsText (const juce::Array<int>& positions, int count, const juce::Array<int>& testedList)
{
    // The test covers the whole list although only `count` entries are named: slots 105, 106, 107
    // with two files chosen read "105 to 106".
    return presetsAreConsecutive (testedList) ? rangeText (positions, count) : enumerationText (positions, count);
}
} // namespace

bool presetsAreConsecutive (const juce::Array<int>& positions)
{
    for (int i = 1; i < positions.size(); ++i)
        if (positions[i] != positions[0] + i)
            return false;
    return true;
}

juce::String presetPositionText (int position) { return juce::String (position).paddedLeft ('0', 3); }

juce::String PresetQuestion::getText() const
{
    // Indexed by `kind`, so the order must match the enum's values.
    static const char* const verbs[] = { "replace ", "swap ", "export ", "overwrite " };

    int count = 0;
    switch (kind)
    {
        case replace:
        case swap:
            // A swap is counted by its destinations, and that count also limits how many sources
            // are named.
            count = destinationPositions.size();
            break;
        case exportPresets:
            count = sourcePositions.size();
            break;
        case importPresets:
            count = getImportCount();
            break;
    }
    const bool plural = count > 1;

    juce::String text =
        juce::String ("Are you sure you want to ") + verbs[(int) kind] + noun (presetType, plural) + " ";
    switch (kind)
    {
        case replace:
            text << rangeText (destinationPositions, count);
            break;
        case swap:
            text << presetsText (sourcePositions, count, sourcePositions) << " with " << noun (presetType, plural)
                 << " " << rangeText (destinationPositions, count);
            break;
        case exportPresets:
            text << presetsText (sourcePositions, count, sourcePositions);
            break;
        case importPresets:
            text << presetsText (destinationPositions, count, destinationPositions);
            break;
    }
    return text + "?";
}
