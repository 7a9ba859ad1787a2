#pragma once

#include "core/rules/QVT_Display_Rules.h"

#include <iterator>
#include <vector>

/** A model's own display rules as a table: one row per parameter, naming the display function of
    the device (a base member or one the model declares) that its rule attaches. The device adds
    them with `QVT_Display_Rules::addRules`; each rule reads the device's function when it runs, so
    it holds the device: the rule book belongs to the device and goes with it. */
template <typename Device>
using QVT_Model_Display_Rules = std::vector<QVT_Display_Rules::RowOf<Device>>;

/** Small pieces of the display functions that models declare themselves. */
namespace QVT_Model_Display
{
/** Argument 0 as an integer (truncated toward zero); 0 when there is none. */
inline int integerValue (const juce::var::NativeFunctionArgs& args)
{
    return args.numArguments > 0 ? (int) args.arguments[0] : 0;
}

/** The name at `index`, the empty text outside the list. */
template <typename Names>
juce::var nameAt (const Names& names, int index)
{
    return index >= 0 && index < (int) std::size (names) ? juce::var (names[(size_t) index]) : juce::var ("");
}

/** The name of the band of `bandSize` values that argument 0 falls in; the empty text for a
    negative value or one past the last band. */
template <typename Names>
juce::var nameOfBand (const Names& names, int bandSize, const juce::var::NativeFunctionArgs& args)
{
    const auto value = integerValue (args);
    return value < 0 ? juce::var ("") : nameAt (names, value / bandSize);
}
} // namespace QVT_Model_Display
