/*
 * Converts oscillator control values to controller values and back, and supplies the texts and
 * model names shown with them. Nothing here changes after start-up: each result follows from the
 * argument, the constant tables and, for banks, the threshold of the BankRange. The conversions
 * come in outgoing and incoming halves that share these numbers, so a change to one half must be
 * matched in the other.
 */
#include "pages/oscillator/device/OscillatorTables.h"

#include <array>

namespace OscillatorTables
{
namespace
{
// Indexed by step and strictly ascending, which the search in tuneFromController relies on; the
// centre step 24 holds 62.
constexpr std::array<int, tuneSteps> tuneControllers {
    0,  4,  6,  8,  11, 14, 17, 19, 22, 24, 27, 29, 31, 35, 37,  39,  42,  45,  48,  50,  53,  55,  58,  60,  62,
    66, 68, 70, 73, 76, 79, 81, 84, 86, 89, 91, 93, 97, 99, 101, 104, 107, 110, 112, 115, 117, 120, 122, 124,
};

constexpr int firstExtraSourceController = 123;
constexpr int modeCount = 8;
constexpr int modeControllerStep = 18;

// clang-format off
constexpr DravikModel dravikModels[dravikModelCount] {
    { "VA Sweep", "Shape", "Spread" },         { "VA Crushed", "Shape", "Crush" },
    { "Spread Saw", "Weight", "Spread" },      { "Spread Sqr", "Weight", "Spread" },
    { "Spread Tri", "Weight", "Spread" },      { "PWM", "Width", "Spread" },
    { "PWM Dual", "Width", "Spread" },         { "PWM Tri Sqr", "Width", "Asym" },
    { "PWM Saw Erase", "Width", "Asym" },      { "PWM Tri Pinch", "Width", "Asym" },
    { "H-Sync Saw", "Sync", "Sub" },           { "H-Sync Sqr", "Sync", "Sub" },
    { "H-Sync Tri", "Sync", "Sub" },           { "Fractal Saw", "Sync", "Asym" },
    { "Fractal Sqr", "Sync", "Asym" },         { "Fractal Tri", "Sync", "Asym" },
    { "Reverse Saw", "Ratio", "Asym" },        { "Reverse Sqr", "Ratio", "Asym" },
    { "Reverse Tri", "Ratio", "Asym" },        { "Win Amp Sync", "Sync", "Wind Shape" },
    { "Metal Saw", "Sync", "Carrier" },        { "Metal Sqr", "Sync", "Carrier" },
    { "Metal Tri", "Sync", "Carrier" },        { "RM Saw", "RM Coarse", "RM Fine" },
    { "RM Sqr", "RM Coarse", "RM Fine" },      { "RM Tri", "RM Coarse", "RM Fine" },
    { "RM Tri Sqr", "RM Coarse", "RM Fine" },  { "RM Saw Sqr", "RM Coarse", "RM Fine" },
    { "RM Saw Tri", "RM Coarse", "RM Fine" },  { "FM Saw Squ", "FM Depth", "Mod Freq" },
    { "FM Squ Squ", "FM Depth", "Mod Freq" },  { "FM Tri Squ", "FM Depth", "Mod Freq" },
    { "Noise AM Saw", "AM Depth", "Filter" },  { "Noise AM Squ", "AM Depth", "Filter" },
    { "Noise AM Tri", "AM Depth", "Filter" },  { "Chaos Saw", "Ratio", "Rand" },
    { "Chaos Sqr", "Ratio", "Rand" },          { "Chaos Tri", "Ratio", "Rand" },
    { "Fold Tri", "Fold", "DC Offset" },       { "Filt Noise", "Cutoff", "Morph" },
};
// clang-format on
} // namespace

int tuneToController (int step) { return tuneControllers[(size_t) juce::jlimit (0, tuneSteps - 1, step)]; }

int tuneFromController (int value)
{
    // Climbs while the next entry still fits: 64 reaches step 24 (62) and stops before 66. The
    // bound on step keeps 124 to 127 at step 48.
    int step = 0;
    while (step + 1 < tuneSteps && tuneControllers[(size_t) step + 1] <= value)
        ++step;
    return step;
}

// The offset is added before the cast, so within the knob's range truncation rounds down: 0 gives
// 63, and 1 gives 63.63, also 63.
int fineToController (double value) { return (int) (((float) value + 100.0f) * 126.0f / 200.0f); }

int fineFromController (int value) { return (int) ((float) value * 200.0f / 126.0f - 100.0f); }

int fiveSFineToController (double value) { return (int) ((float) value + 63.0f); }

int fiveSFineFromController (int value) { return value - 63; }

const juce::StringArray& zelkaModeNames()
{
    static const juce::StringArray names { "Phase Mod", "Ring Mod", "Amp Mod",  "Hard Sync",
                                           "Wind Sync", "Shaper",   "Inverter", "Sync RM" };
    return names;
}

int modeToController (int mode) { return juce::jlimit (0, 127, mode * modeControllerStep); }

// Bands are narrower than the outgoing step of 18, yet each mode returns to itself: 1 leaves as 18
// and gives 1.13, 7 leaves as 126 and gives 7.93.
int modeFromController (int value) { return juce::jmin (modeCount - 1, (int) ((float) value / 15.875f)); }

juce::String spreadText (int value)
{
    static const char* const chords[] { "Maj 3rd", "4th", "5th", "Oct", "Oct 5th", "5th-", "Oct-", "Oct--" };
    if (value < 64)
        return juce::String (value);
    // 64 to 71 give the first chord; 127 gives 63 / 8 = 7, the last.
    return chords[juce::jlimit (0, 7, (value - 64) / 8)];
}

int BankRange::nameIndexOfBank2 (int position) const
{
    // The further sources' names start at 36 whatever the threshold, so with 24 banks position 24
    // skips to name 36.
    return position < threshold ? position : firstExtraSourceName + position - threshold;
}

int BankRange::bank2ToController (int position) const
{
    return position < threshold ? position : firstExtraSourceController + position - threshold;
}

int BankRange::bank2FromController (int value) const
{
    const auto last = lastBank2();
    // Handled first, because the formula below would give one past the last entry.
    if (value == 127)
        return last;
    // 126 lands on the last entry and 123 three before it: 39 and 36 for threshold 36, 27 and 24
    // for threshold 24.
    if (value >= firstExtraSourceController)
        return value - 126 + last;
    return juce::jmin (value, last - extraSources);
}

BankRange::Display BankRange::displayOf (int position) const
{
    if (position < threshold)
        return { position, 0 };
    // With threshold 36, position 36 gives mode 2 and position 39 mode 5.
    return { 0, juce::jlimit (2, 6, position - threshold + 2) };
}

const DravikModel* dravikModel (int index)
{
    return juce::isPositiveAndBelow (index, dravikModelCount) ? &dravikModels[index] : nullptr;
}

juce::StringArray dravikModelNames()
{
    // Table order is kept, so a name's position here is the index dravikModel takes.
    juce::StringArray names;
    for (const auto& model : dravikModels)
        names.add (model.name);
    return names;
}
} // namespace OscillatorTables
