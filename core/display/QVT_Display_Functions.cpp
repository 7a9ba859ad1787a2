/*
 * Turns raw parameter values into the text or whole number shown for them. A display function
 * reads its first argument as a float, an int or a list index and then applies a name list, a band
 * table, a lookup table or plain arithmetic. Templates make stateless functions from the constant
 * tables, and the constructor of `QVT_Display_Functions` puts them into its members. The two
 * oscillator bank functions also depend on a shared limit, which a tree listener keeps in step
 * with the reported firmware version, so their text changes without the functions being attached
 * again.
 */
#include "core/display/QVT_Display_Functions.h"

#include "core/shared/QVT_Constant_Tables.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace
{
using Args = juce::var::NativeFunctionArgs;

// N has to match the list: too many names do not compile, while too few leave null pointers at the
// end that a lookup would then hand out.
template <size_t N>
using Names = std::array<const char*, N>;

//==============================================================================
// Value tables, indexed by a value 0..127.

constexpr std::array<juce::uint8, 128> semitoneTable {
    0,  0,  0,  0,  1,  1,  2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  //
    5,  6,  6,  7,  7,  7,  8,  8,  9,  9,  9,  10, 10, 11, 11, 12, //
    12, 12, 12, 13, 13, 14, 14, 15, 15, 15, 16, 16, 16, 17, 17, 17, //
    18, 18, 19, 19, 19, 20, 20, 21, 21, 21, 22, 22, 23, 23, 24, 24, //
    24, 24, 25, 25, 26, 26, 27, 27, 27, 28, 28, 28, 29, 29, 29, 30, //
    30, 31, 31, 31, 32, 32, 33, 33, 33, 34, 34, 35, 35, 36, 36, 36, //
    36, 37, 37, 38, 38, 39, 39, 39, 40, 40, 40, 41, 41, 41, 42, 42, //
    43, 43, 43, 44, 44, 45, 45, 45, 46, 46, 47, 47, 48, 48, 48, 48, //
};

// Holds steps 0 to 48, six to an octave. `detuneInterval` splits a step into octave and interval;
// step 24 is the centre, held by the values 63 to 66.
constexpr std::array<juce::uint8, 128> detuneStepTable {
    0,  0,  1,  1,  2,  2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  6,  //
    6,  6,  7,  7,  8,  8,  8,  9,  9,  9,  10, 10, 10, 11, 11, 12, //
    12, 12, 13, 13, 14, 14, 14, 15, 15, 15, 16, 16, 16, 17, 17, 18, //
    18, 18, 19, 19, 20, 20, 20, 21, 21, 21, 22, 22, 22, 23, 23, 24, //
    24, 24, 24, 25, 25, 26, 26, 26, 27, 27, 27, 28, 28, 28, 29, 29, //
    30, 30, 30, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 34, 35, 35, //
    36, 36, 36, 37, 37, 38, 38, 38, 39, 39, 39, 40, 40, 40, 41, 41, //
    42, 42, 42, 43, 43, 44, 44, 44, 45, 45, 45, 46, 46, 47, 47, 48, //
};

//==============================================================================
// Name lists picked by index.

constexpr Names<4> arpOctaveNames { "1 Oct", "2 Oct", "3 Oct", "4 Oct" };

constexpr Names<16> arpDivisionNames { "1/32", "1/24", "1/16", "1/12", "3/32", "1/8", "1/6", "3/16",
                                       "1/4",  "5/16", "1/3",  "3/8",  "1/2",  "2/3", "3/4", "1/1" };

constexpr Names<8> envelopeCurveNames { "Expo", "Snap", "Soft", "Lin", "ExpoL", "SnapL", "SoftL", "LinL" };

constexpr Names<3> delayModeNames { "Colour", "Clean", "Long" };

constexpr Names<37> chordInvertNames {
    "Off",        "Oct 1 : 1",  "Oct 1 : 2",  "Oct 1 : 3",  "Oct 1 : 4",  "Oct 1 : 5",  "Oct 1 : 6",  "Oct 1 : 7",
    "Oct 1 : 8",  "Oct 2 : 1",  "Oct 2 : 2",  "Oct 2 : 3",  "Oct 2 : 4",  "Oct 2 : 5",  "Oct 2 : 6",  "Oct 2 : 7",
    "Oct 2 : 8",  "Even 1 : 1", "Even 1 : 2", "Even 1 : 3", "Even 1 : 4", "Even 2 : 1", "Even 2 : 2", "Even 2 : 3",
    "Even 2 : 4", "Odd 1 : 1",  "Odd 1 : 2",  "Odd 1 : 3",  "Odd 1 : 4",  "Odd 2 : 1",  "Odd 2 : 2",  "Odd 2 : 3",
    "Odd 2 : 4",  "Shuffle 1",  "Shuffle 2",  "Shuffle 3",  "Shuffle 4"
};

constexpr Names<6> tpPatchModeNames { "Global", "PitchB+Mod", "Mod", "Dyn PB+M", "Dyn Mod", "Classic XY" };

constexpr Names<40> oscAlgorithmNames { "VA Sweep",    "VA Crushed",  "Spread Saw",   "Spread Sqr",    "Spread Tri",
                                        "PWM",         "PWM Dual",    "PWM Tri Sqr",  "PWM Saw Erase", "PWM Tri Pinch",
                                        "H-Sync Saw",  "H-Sync Sqr",  "H-Sync Tri",   "Fractal Saw",   "Fractal Sqr",
                                        "Fractal Tri", "Reverse Saw", "Reverse Sqr",  "Reverse Tri",   "Win Amp Sync",
                                        "Metal Saw",   "Metal Sqr",   "Metal Tri",    "RM Saw",        "RM Sqr",
                                        "RM Tri",      "RM Tri Sqr",  "RM Saw Sqr",   "RM Saw Tri",    "FM Saw Squ",
                                        "FM Squ Squ",  "FM Tri Squ",  "Noise AM Saw", "Noise AM Squ",  "Noise AM Tri",
                                        "Chaos Saw",   "Chaos Sqr",   "Chaos Tri",    "Fold Tri",      "Filt Noise" };

constexpr Names<4> dravikFilterTypeNames { "Reso LP", "Balanced LP", "Balanced HP", "Balanced Phase" };
constexpr Names<4> zelkaFilterTypeNames { "Standard", "Standard Notch", "Classic", "Classic Notch" };

constexpr Names<9> ts2Osc2BankNames { "VA",      "Q7Z BANK 1", "MATH",    "POLYGON",       "VELTO 1",
                                      "FORMANT", "Q7Z BANK 2", "VELTO 2", "MOD SINE/NOISE" };

// Indexed by a detune step modulo six, so the order and the count of six are tied to the
// arithmetic in `detuneInterval`.
constexpr Names<6> detuneIntervalNames { "OCT", "MIN3", "MAJ3", "4TH", "5TH", "MAJ6" };

//==============================================================================
// Bands: equal runs of values that share one text. Values below the first band take the first
// text, unless the parameter shows plain numbers there.

struct Bands
{
    int start;
    // Must not be zero, as `bandText` divides by it.
    int width;
    // Not owned: points into a name list, which must have static lifetime.
    const char* const* names;
    int count;
    // When true, a value below `start` is shown as its own number instead of the first name.
    bool numbersBelowStart;
};

// Takes the count from the array type, so a band table cannot disagree with the length of its name
// list.
template <size_t N>
constexpr Bands bands (int start, int width, const Names<N>& names, bool numbersBelowStart = false)
{
    return { start, width, names.data(), (int) N, numbersBelowStart };
}

constexpr Names<2> offOnNames { "Off", "On" };
constexpr Names<2> onOffNames { "On", "Off" };
constexpr Names<3> lfoModeShortNames { "RTRG", "FREE", "SNGL" };
constexpr Names<3> lfoModeNames { "Retrig", "Free", "Single" };
constexpr Names<9> spreadChordNames { "MAJOR",   "MINOR",  "MAJ 6TH", "SUS 4TH", "5TH",
                                      "5TH OCT", "OCT-+5", "OCT+-",   "OCT--" };
constexpr Names<4> arpOctaveQuarterNames { "1 OCT", "2 OCT", "3 OCT", "4 OCT" };
constexpr Names<16> lfoRateNames { "f/128", "f/64", "f/32", "f/16", "f/8",  "3f/16", "f/4", "3f/8",
                                   "f/2",   "3f/4", "Root", "5f/4", "4f/3", "f*1.5", "f*2", "f*2.5" };
constexpr Names<7> lfoShapeNames { "Sine", "Triangle", "Square", "Ramp Up", "Ramp Down", "S&H", "Slewed S&H" };
constexpr Names<2> delayTypeNames { "Ping-Pong", "Stereo" };
constexpr Names<7> voiceModeNames { "Mono", "Poly", "Unison-2", "Unison-4", "Unison-8", "Stack-2", "Stack-4" };
constexpr Names<5> voiceMode5SNames { "Mono", "Poly", "Stack-2", "Unison-2", "Unison-4" };

constexpr Bands onOffBands = bands (0, 64, offOnNames);      // "On" above 63
constexpr Bands offOnBands = bands (0, 64, onOffNames);      // "Off" above 63
constexpr Bands onIfNonZeroBands = bands (0, 1, offOnNames); // "On" from 1
// Three bands of 42 end at 125; 126 and 127 fall past the last band and still show its name.
constexpr Bands lfoModeShortBands = bands (0, 42, lfoModeShortNames);
constexpr Bands lfoModeBands = bands (0, 42, lfoModeNames);
// Plain numbers up to 63, then nine chords: 64 to 70 is "MAJOR", and "OCT--" starts at 120 and
// also takes 127.
constexpr Bands spreadChordBands = bands (64, 7, spreadChordNames, true);
constexpr Bands arpOctaveQuarterBands = bands (0, 32, arpOctaveQuarterNames);
// Sixteen bands of four fill 64 to 127 exactly; "Root", at index 10, covers 104 to 107.
constexpr Bands lfoRateBands = bands (64, 4, lfoRateNames, true);
constexpr Bands lfoShapeBands = bands (0, 18, lfoShapeNames);
constexpr Bands delayTypeBands = bands (0, 3, delayTypeNames); // "Ping-Pong" up to 2
// The seventh band starts at 96 and has no successor, so "Stack-4" covers 96 to 127, twice the
// width of the others.
constexpr Bands voiceModeBands = bands (0, 16, voiceModeNames);
constexpr Bands voiceMode5SBands = bands (0, 25, voiceMode5SNames);

//==============================================================================
// Integer results: an expression rounded, snapped to a step and limited to a range.

struct SnappedScale
{
    // A plain function pointer, so the lambdas given here cannot capture anything; this lets the
    // scales be compile-time constants.
    float (*expression) (float v);
    int start;
    int end;
    // Counted from `start`, not from zero, and must not be zero because `snapped` divides by it.
    int step;
};

// Value 63 gives -0.79, rounds to -1 and snaps to 0; value 64 gives 0.79, rounds to 1 and snaps to
// 2.
constexpr SnappedScale plusMinus100Step2 { [] (float v) { return v * 200.0f / 127.0f - 100.0f; }, -100, 100, 2 };
// Dividing by 126 puts 0 exactly on value 63. Value 126 reaches 100, and 127 would give 102 but is
// limited to 100.
constexpr SnappedScale plusMinus100 { [] (float v) { return v * 200.0f / 126.0f - 100.0f; }, -100, 100, 1 };
// In effect the value minus 63: 14 and below show -49, 63 shows 0, 113 and above show 50.
constexpr SnappedScale minus49To50 { [] (float v) { return (v - 14.0f) * 99.0f / 99.0f - 49.0f; }, -49, 50, 1 };
// The floor leaves a whole number, so the later rounding changes nothing: 64 gives 100.79 and
// shows 100.
constexpr SnappedScale patchGain { [] (float v) { return std::floor (v * 200.0f / 127.0f); }, 0, 200, 1 };

//==============================================================================
// Octaves: whole division, counted from the lowest octave (which value 0 shows), then limited.

struct OctaveScale
{
    int divisor;
    int lowest;
    int highest;
};

// Octave 0 covers 36 to 53. The division gives up to 7 for 127, which would be octave 5, so
// everything from 108 up shows 4.
constexpr OctaveScale octaveBy18 { 18, -2, 4 };
constexpr OctaveScale octaveBy16 { 16, -3, 4 };

//==============================================================================

const juce::var& argument (const Args& args)
{
    // Static because a reference to it is returned; an empty var converts to 0, so a call without
    // arguments reads as value 0.
    static const juce::var none;
    return args.numArguments > 0 ? args.arguments[0] : none;
}

/** The value as the var's floating-point conversion narrowed to float; non-finite reads as 0. */
float readNumber (const Args& args)
{
    // Limited before narrowing, since converting a double outside the float range is undefined.
    const auto value = (double) argument (args);
    return std::isfinite (value) ? (float) juce::jlimit ((double) -FLT_MAX, (double) FLT_MAX, value) : 0.0f;
}

/** The value truncated toward zero, limited to the int range. */
int readInteger (const Args& args)
{
    // The limit comes before the cast for the same reason: a double outside the int range has no
    // defined int result.
    const auto value = (double) argument (args);
    return std::isfinite (value) ? (int) juce::jlimit (-2147483648.0, 2147483647.0, value) : 0;
}

/** The number read as an index: the float truncated toward zero. */
int readIndex (const Args& args) { return (int) juce::jlimit (-1.0f, 1.0e6f, std::trunc (readNumber (args))); }

/** Exact halves go to the even neighbour, as the processor rounds by default. */
double roundHalfEven (float value) { return std::nearbyint ((double) value); }

// Picks by index, repeating the last entry past the end, so index 9 in a list of four gives the
// fourth. A negative index or an empty list gives empty text. The index is cast to the list's own
// size type because both standard arrays and JUCE string arrays come here.
template <typename List>
juce::String lastIfPastEnd (const List& list, int index)
{
    if (index < 0 || list.size() == 0)
        return {};

    return list[(decltype (list.size())) juce::jmin (index, (int) list.size() - 1)];
}

juce::String bandText (const Bands& table, int v)
{
    if (v < table.start)
        return table.numbersBelowStart ? juce::String (v) : juce::String (table.names[0]);

    // Widened to 64 bits so that the subtraction cannot overflow, whatever int the value is.
    const auto band = ((juce::int64) v - table.start) / table.width;
    return table.names[juce::jmin ((juce::int64) table.count - 1, band)];
}

int snapped (const SnappedScale& scale, int v)
{
    const auto n = roundHalfEven (scale.expression ((float) v));
    // Finds the nearest step counted from `start`; a number halfway between two steps goes up. The
    // limit is applied while the result is still a double, so a huge value cannot overflow the
    // cast to int.
    const auto s = scale.start + scale.step * std::floor ((n - scale.start) / scale.step + 0.5);
    return (int) juce::jlimit ((double) scale.start, (double) scale.end, s);
}

// The table is a template argument, so each instance is an ordinary function with nothing
// captured. That requires the tables to be constants with static lifetime.
template <const Bands& table>
juce::var banded (const Args& args)
{
    return bandText (table, readInteger (args));
}

template <const auto& names>
juce::var indexed (const Args& args)
{
    return lastIfPastEnd (names, readIndex (args));
}

// Returns the number itself, not text; `textFor` turns it into a string.
template <const SnappedScale& scale>
juce::var snappedInteger (const Args& args)
{
    return snapped (scale, readInteger (args));
}

template <const OctaveScale& scale>
juce::var octave (const Args& args)
{
    return juce::String (juce::jlimit (scale.lowest, scale.highest, readInteger (args) / scale.divisor + scale.lowest));
}

// Values outside 0 to 127 take the nearest end of the table, so the index is valid for any int.
int tableEntry (const std::array<juce::uint8, 128>& table, int v) { return table[(size_t) juce::jlimit (0, 127, v)]; }

// Subtracts as a float, so a fractional value keeps its fraction instead of being truncated first.
juce::var bipolar63 (const Args& args) { return juce::String (readNumber (args) - 63.0f); }

juce::var percent (const Args& args)
{
    // The factor is 1/128, and adding one makes 127 exactly 100. Value 0 gives 0.78 and so shows
    // as 1, never 0; value 15 gives 12.5, which rounds to the even 12.
    const auto n = (readNumber (args) + 1.0f) * 100.0f * 0.0078125f;
    return juce::String (roundHalfEven (n)) + " %";
}

// The table's 0 to 48 becomes -24 to 24; the values 62 to 65 all show 0.
juce::var semitones (const Args& args) { return juce::String (tableEntry (semitoneTable, readInteger (args)) - 24); }

juce::var detuneInterval (const Args& args)
{
    const auto step = tableEntry (detuneStepTable, readInteger (args));

    // Without this case the centre step would read "0 OCT".
    if (step == 24)
        return juce::String (0);

    // Step 25 gives "0 MIN3" and step 23 gives "-1 MAJ6": the interval counts upward from the
    // octave below, also for negative octaves.
    return juce::String (step / 6 - 4) + " " + detuneIntervalNames[(size_t) (step % 6)];
}

/** Half a semitone per value; exact halves go up, so 1 is -23 and 47 is 0. */
juce::var transpose (const Args& args)
{
    // `roundHalfEven` would not do here: it takes 0.5 to 0, so value 1 would show -24. With the
    // floor, 1 and 2 both show -23. The limit makes everything from 119 up show 36.
    const auto halves = std::floor ((double) readNumber (args) * 0.5 + 0.5);
    return juce::String ((int) juce::jlimit (-24.0, 36.0, halves - 24.0));
}

juce::var arpDirection (const Args& args)
{
    return lastIfPastEnd (QVT_Tables::directionNamesShort(), readIndex (args));
}

juce::var waveMod (const Args& args) { return lastIfPastEnd (QVT_Tables::waveShapingModeNames(), readIndex (args)); }

// Unlike `lastIfPastEnd`, an index past the end gives empty text, so callers that want a repeated
// last name must limit the index first.
juce::String waveName (int index)
{
    const auto& names = QVT_Tables::oscillatorWaveNames();
    return juce::isPositiveAndBelow (index, names.size()) ? names[index] : juce::String();
}
} // namespace

namespace QVT_Display
{
// Returns the highest bank index to show, not a count: 23 admits 24 banks and 35 admits 36.
int waveBankLimit (const juce::String& firmwareVersion)
{
    return QVT_Shared::compareVersionStrings (firmwareVersion, "2.6") < 0 ? 23 : 35;
}

juce::var displayTS2Osc2Bank (const juce::var::NativeFunctionArgs& args)
{
    const auto v = readInteger (args);
    // Bands of 16, except that 127 is split off the eighth band: 112 to 126 show "VELTO 2" and 127
    // shows the ninth name. From 144 up the index leaves the list and the text is empty.
    const auto index = v == 127 ? 8 : v / 16;
    return juce::isPositiveAndBelow (index, (int) ts2Osc2BankNames.size())
               ? juce::String (ts2Osc2BankNames[(size_t) index])
               : juce::String();
}

void attachDisplayFunction (juce::ValueTree& node, const juce::var::NativeFunction& function)
{
    // The var holds its own copy of the function, and the null undo manager keeps the change out
    // of any undo history.
    node.setProperty (QVT_Tree_Ids::namedValueFunction, juce::var (function), nullptr);
}

juce::String textFor (const juce::var::NativeFunction& function, const juce::var& value)
{
    // Calling an empty function would throw, so the plain value is shown instead.
    if (!function)
        return value.toString();

    // The arguments only point at `value`, so the function must not keep them after it returns.
    return function (juce::var::NativeFunctionArgs ({}, &value, 1)).toString();
}
} // namespace QVT_Display

/** Keeps the bank limit in step with the firmware version the device reports. */
class QVT_Display_Functions::BankLimitFollower final : private juce::ValueTree::Listener
{
public:
    BankLimitFollower (juce::ValueTree discoveryTree, std::shared_ptr<std::atomic<int>> limitToKeep)
        : discovery (std::move (discoveryTree))
        , limit (std::move (limitToKeep))
    {
        // Sets the limit from the version already in the tree, since the listener reports only
        // later changes.
        update();
        discovery.addListener (this);
    }

    ~BankLimitFollower() override { discovery.removeListener (this); }

private:
    void update() { limit->store (QVT_Display::waveBankLimit (discovery[QVT_Tree_Ids::version].toString())); }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
    {
        // JUCE also reports property changes in child trees here, so the tree is checked as well
        // as the property.
        if (tree == discovery && property == QVT_Tree_Ids::version)
            update();
    }

    // Called when `discovery` is made to refer to another tree, whose version may differ without
    // any property change being reported.
    void valueTreeRedirected (juce::ValueTree&) override { update(); }

    // Kept as a member because JUCE ties a listener to this ValueTree object, not to the data it
    // shares with other ValueTree objects.
    juce::ValueTree discovery;
    // Shared with the two bank functions. Their copies, in a tree for example, keep the number
    // alive after this follower is gone; it then just stops changing.
    std::shared_ptr<std::atomic<int>> limit;
};

// The bank lambdas copy `bankLimit` while they are built, so the class must declare it before
// them, as members are initialised in declaration order. It holds 0 until the follower, on being
// made, stores the real limit.
QVT_Display_Functions::QVT_Display_Functions (juce::ValueTree discovery)
    : bankLimit (std::make_shared<std::atomic<int>> (0))
    , displayBipolar63 (bipolar63)
    , displayOnOff (banded<onOffBands>)
    , displayOffOn (banded<offOnBands>)
    , displayOnIfNonZero (banded<onIfNonZeroBands>)
    , displayPercent (percent)
    , displayPlusMinus100Step2 (snappedInteger<plusMinus100Step2>)
    , displayPlusMinus100 (snappedInteger<plusMinus100>)
    , displayMinus49To50 (snappedInteger<minus49To50>)
    , displayDetuneInterval (detuneInterval)
    , displaySemitones (semitones)
    , displayOctaveBy18 (octave<octaveBy18>)
    , displayOctaveBy16 (octave<octaveBy16>)
    , displayLfoModeShort (banded<lfoModeShortBands>)
    , displayLfoMode (banded<lfoModeBands>)
    , displaySpreadChord (banded<spreadChordBands>)
    , displayArpOctaveByQuarter (banded<arpOctaveQuarterBands>)
    , displayArpOctave (indexed<arpOctaveNames>)
    , displayArpDivision (indexed<arpDivisionNames>)
    , displayArpDirection (arpDirection)
    , displayLfoRate (banded<lfoRateBands>)
    , displayEnvelopeCurve (indexed<envelopeCurveNames>)
    , displayLfoShape (banded<lfoShapeBands>)
    , displayDelayMode (indexed<delayModeNames>)
    , displayDelayType (banded<delayTypeBands>)
    , displayVoiceMode (banded<voiceModeBands>)
    , displayVoiceMode5S (banded<voiceMode5SBands>)
    , displayTranspose (transpose)
    , displayChordInvert (indexed<chordInvertNames>)
    , displayTPPatchMode (indexed<tpPatchModeNames>)
    , displayPatchGain (snappedInteger<patchGain>)
    , displayOscAlgorithm (indexed<oscAlgorithmNames>)
    , displayDravikFilterType (indexed<dravikFilterTypeNames>)
    , displayZelkaFilterType (indexed<zelkaFilterTypeNames>)
    , displayWaveMod (waveMod)
    , displayOsc1Bank ([limit = bankLimit] (const Args& args) -> juce::var
                       { return waveName (juce::jmin (readInteger (args), limit->load())); })
    , displayOsc2Bank (
          [limit = bankLimit] (const Args& args) -> juce::var
          {
              // The top values pick the last four banks whatever the firmware.
              const auto count = QVT_Tables::oscillatorWaveNames().size();
              const auto v = readInteger (args);

              // Kept apart from the next case, whose sum would give `count` for 127, one past the
              // last name.
              if (v >= 127)
                  return waveName (count - 1);

              // Maps 123 to `count` - 4 and 126 to `count` - 1, so 126 and 127 both show the last
              // name.
              if (v >= 123)
                  return waveName (v - 127 + count);

              // Values between the limit and 122 repeat the name at the limit; a negative value
              // gives empty text.
              return waveName (juce::jmin (v, limit->load()));
          })
    , bankLimitFollower (std::make_unique<BankLimitFollower> (std::move (discovery), bankLimit))
{
}

// Defined here because destroying the follower's unique pointer needs the complete
// `BankLimitFollower` class, which is defined in this source.
QVT_Display_Functions::~QVT_Display_Functions() = default;

// Pairs each display member with its name, so that code can find a member by text or walk through
// them all. The pointers belong to the class and not to an object, so one table, built on the
// first call, serves every instance. A new display member needs its own row, with the string
// spelled like the member; the compiler does not check that they agree.
const std::vector<QVT_Display_Functions::NamedMember>& QVT_Display_Functions::members()
{
    using F = QVT_Display_Functions;
    static const std::vector<NamedMember> table {
        { "displayBipolar63", &F::displayBipolar63 },
        { "displayOnOff", &F::displayOnOff },
        { "displayOffOn", &F::displayOffOn },
        { "displayOnIfNonZero", &F::displayOnIfNonZero },
        { "displayPercent", &F::displayPercent },
        { "displayPlusMinus100Step2", &F::displayPlusMinus100Step2 },
        { "displayPlusMinus100", &F::displayPlusMinus100 },
        { "displayMinus49To50", &F::displayMinus49To50 },
        { "displayDetuneInterval", &F::displayDetuneInterval },
        { "displaySemitones", &F::displaySemitones },
        { "displayOctaveBy18", &F::displayOctaveBy18 },
        { "displayOctaveBy16", &F::displayOctaveBy16 },
        { "displayLfoModeShort", &F::displayLfoModeShort },
        { "displayLfoMode", &F::displayLfoMode },
        { "displaySpreadChord", &F::displaySpreadChord },
        { "displayArpOctaveByQuarter", &F::displayArpOctaveByQuarter },
        { "displayArpOctave", &F::displayArpOctave },
        { "displayArpDivision", &F::displayArpDivision },
        { "displayArpDirection", &F::displayArpDirection },
        { "displayLfoRate", &F::displayLfoRate },
        { "displayEnvelopeCurve", &F::displayEnvelopeCurve },
        { "displayLfoShape", &F::displayLfoShape },
        { "displayDelayMode", &F::displayDelayMode },
        { "displayDelayType", &F::displayDelayType },
        { "displayVoiceMode", &F::displayVoiceMode },
        { "displayVoiceMode5S", &F::displayVoiceMode5S },
        { "displayTranspose", &F::displayTranspose },
        { "displayChordInvert", &F::displayChordInvert },
        { "displayTPPatchMode", &F::displayTPPatchMode },
        { "displayPatchGain", &F::displayPatchGain },
        { "displayOscAlgorithm", &F::displayOscAlgorithm },
        { "displayDravikFilterType", &F::displayDravikFilterType },
        { "displayZelkaFilterType", &F::displayZelkaFilterType },
        { "displayWaveMod", &F::displayWaveMod },
        { "displayOsc1Bank", &F::displayOsc1Bank },
        { "displayOsc2Bank", &F::displayOsc2Bank },
    };
    return table;
}
