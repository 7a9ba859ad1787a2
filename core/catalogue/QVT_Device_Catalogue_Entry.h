#pragma once

#include "core/shared/QVT_Constant_Tables.h"

#include <juce_core/juce_core.h>

/** One model of the catalogue: how its port is named, how its device tree is named, where its
    manuals are and which variants it comes in. */
struct QVT_Device_Catalogue_Entry
{
    /** Equal to the row's key; lets a matched key find its row again. */
    juce::String portName;

    /** The device tree's type for this model. */
    juce::String shortName;

    /** The device tree's Name for this model. */
    juce::String fullName;

    /** Lower-case stem of the model's manual links. */
    juce::String manualName;

    int modelId = -1;

    /** One character per variant; "_" is the variant without a letter, the others are what the
        identity handler writes into the tree's Suffix. */
    juce::String suffixLetters;

    /** Bit i set: a manual exists in the i-th language of the shared language list. */
    int manualLanguages = 0;

    /** True when a manual exists in the language (an entry of QVT_Tables::languageList()). */
    bool hasManualIn (const QVT_Tables::LanguageEntry& language) const noexcept
    {
        return (manualLanguages & language.bit) != 0;
    }
};
