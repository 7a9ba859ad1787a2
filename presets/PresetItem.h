#pragma once

#include <juce_core/juce_core.h>

/** One preset as the instrument knows it: its name, its bank and its slot in the bank.

    The default item ("Blank", bank and slot 255) stands for a slot whose name has not arrived; a
    `juce::Array<PresetItem>` yields it for every read outside the list, so reads never fail. Its
    bank and slot are no address: whoever sends an item addresses it by the bank and position it
    was taken from. */
struct PresetItem
{
    static constexpr juce::uint8 noAddress = 0xFF;

    PresetItem() = default;
    PresetItem (juce::String presetName, int presetBank, int presetNumber)
        : name (std::move (presetName))
        , bank ((juce::uint8) presetBank)
        , number ((juce::uint8) presetNumber)
    {
    }

    /** Whether both denote the same preset: bank and slot decide, the name does not. */
    bool isSamePreset (const PresetItem& other) const noexcept { return bank == other.bank && number == other.number; }

    /** Bank x 100 + slot: the order presets take in a bank-wide list. */
    int getPosition() const noexcept { return bank * 100 + number; }

    /** Rewrites the name into one a file may carry (slashes, colons, ... become look-alikes); true
        when the name changed. */
    bool makeNameFileSafe();

    juce::String name { "Blank" };
    juce::uint8 bank = noAddress;
    juce::uint8 number = noAddress;
};

/** Whether the instrument takes `name` as a preset name: not empty, and only the characters the
    editors let a user type into a preset name. */
bool isValidPresetName (const juce::String& name);
