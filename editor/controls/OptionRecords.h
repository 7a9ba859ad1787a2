#pragma once

#include <juce_core/juce_core.h>

/** One entry of a page's option list: its name and its number, which the page uses as the combo
    box item id. */
struct ModOption
{
    juce::String name;
    juce::int32 value = 0;
};

/** Fills `destination` with the name and the value and returns it. The modulation pages build
    their source and destination lists with it. */
ModOption& makeNamedParameter (ModOption& destination, juce::String name, int value);

/** One row of an effects page's effect-type table, built from the built-in effect-type table. */
struct FxTypeInfo
{
    static constexpr int numParameters = 6;

    juce::String name;
    juce::uint8 family = 0, type = 0, doubleSlot = 0;
    juce::String parameterNames[numParameters];
    /** The knob values applied when the type is chosen. */
    juce::int32 initialValues[numParameters] {};
};

/** Deletes every row of an effect-type table, the last first, each taken out of the array before
    it is freed; null rows are just removed. The array keeps its storage for the rebuilt table. */
void clearStringTableRows (juce::OwnedArray<FxTypeInfo>& rows);
