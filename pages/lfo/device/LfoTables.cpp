/*
 * Turns a rate knob position into the text shown for it, and trigger modes into controller values
 * and back. A position is first reduced to its rate value; then a frequency ratio, a plain number
 * or a clock division is chosen, in that order. The name lists are built on first use and kept, so
 * the references handed out stay valid.
 */
#include "pages/lfo/device/LfoTables.h"

#include "core/shared/QVT_Constant_Tables.h"

namespace LfoTables
{
namespace
{
const Lfo lfos[] = {
    { "LFO-1", 36, 37, 39, 56, 52, 0 },
    { "LFO-2", 47, 48, 50, 57, 54, 1 },
    { "LFO-3", 3, 13, 21, 54, 0, 2 },
};

/** The sixteen clock divisions, slowest first. */
const juce::StringArray& sixteenDivisions()
{
    static const juce::StringArray names { "4 Bar", "2 Bar", "2T",   "1 Bar", "1T",    "1/2",  "1/2T",  "1/4",
                                           "1/4T",  "1/8",   "1/8T", "1/16",  "1/16T", "1/32", "1/32T", "1/64" };
    return names;
}

/** The Zelka 8's twenty clock divisions (firmware 2.4 on): the shared table's entries, the two
    slowest spelled as its sixteen spell them. */
const juce::StringArray& zelka8TwentyDivisions()
{
    // The `auto` copy is what gets edited, so the shared table keeps its own spelling for other
    // users.
    static const juce::StringArray names = []
    {
        auto twenty = QVT_Tables::clockDivisionNames();
        twenty.set (0, sixteenDivisions()[0]);
        twenty.set (1, sixteenDivisions()[1]);
        return twenty;
    }();
    return names;
}

/** The frequency ratios of rate values 64-127, four values each. */
const juce::StringArray& ratioNames()
{
    static const juce::StringArray names { "f/128", "f/64", "f/32", "f/16", "f/8",  "3f/16", "f/4", "3f/8",
                                           "f/2",   "3f/4", "Root", "5f/4", "4f/3", "f*1.5", "f*2", "f*2.5" };
    return names;
}
} // namespace

// Numbers outside 1 to 3 are clamped, so 0 gives LFO-1 and 9 gives LFO-3.
const Lfo& lfo (int number) { return lfos[juce::jlimit (1, 3, number) - 1]; }

juce::String RateScale::textOf (int position, bool twentyDivisions) const
{
    const auto value = rateValueOf (position);
    // Ratios come before the sync test because they hold in both halves: positions 20 and 235 both
    // give value 107, and (107 - 64) / 4 = 10 reads "Root".
    if (isRatio (position))
        return ratioNames()[(value - 64) / 4];
    if (!isSynced (position))
        return juce::String (value);

    // The clock range spans rate values 0-63 beside the ratios, else 0-127.
    const auto span = frequencyRatios ? 64 : 128;
    if (!twentyDivisions)
        return sixteenDivisions()[value / (span / 16)];

    const auto& twenty = zelka8Names ? zelka8TwentyDivisions() : QVT_Tables::clockDivisionNames();
    // Each name covers 3 values of a span of 64, or 6 of 128. The top values overshoot (63 / 3 =
    // 21), so `jmin` holds them on the last name.
    return twenty[juce::jmin (twenty.size() - 1, value / (span * 3 / 64))];
}

juce::StringArray RateScale::allTexts (bool twentyDivisions) const
{
    juce::StringArray texts;
    for (int position = 0; position < 256; ++position)
        texts.add (textOf (position, twentyDivisions));
    return texts;
}

juce::String RateScale::captionOf (int position) const
{
    if (isRatio (position))
        return "Freq-Div";
    return isSynced (position) ? "Clock-Div" : "Rate";
}

int modeOf (int controllerValue) { return controllerValue <= 41 ? 0 : controllerValue <= 83 ? 1 : 2; }

int zelka8ModeValue (int mode)
{
    const int values[] = { 0, 64, 127 };
    return values[juce::jlimit (0, 2, mode)];
}

int modeValue (int mode)
{
    const auto id = juce::jlimit (0, 2, mode) + 1;
    // The results 0, 42 and 84 are the lower edges of the bands in `modeOf`, so a sent mode reads
    // back as itself.
    return (int) ((id * 127 - 127) / 3.0) & 0x7F;
}
} // namespace LfoTables
