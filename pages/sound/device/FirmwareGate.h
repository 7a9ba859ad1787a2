#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** Follows the firmware version in a device tree's `Discovery` node for a page whose controls
    depend on it: the page hears every change of `Version`, and at construction the version
    already there when the instrument has reported one (an editor built after the handshake, as a
    plug-in host reopening its window, sees no change). "-" and an empty text mean not reported. A
    page without a device tree hears nothing. Message thread. */
class FirmwareGate : private juce::ValueTree::Listener
{
public:
    using Apply = std::function<void (const juce::String& version)>;

    FirmwareGate (const juce::ValueTree& deviceTree, Apply apply);
    ~FirmwareGate() override;

    /** Gives `apply` the comparison of the version with `reference`: -1 older, 0 equal, 1 newer. */
    static void compare (const juce::String& version, const juce::String& reference, std::function<void (int)> result);

private:
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    juce::ValueTree discovery;
    Apply apply;

    JUCE_DECLARE_NON_COPYABLE (FirmwareGate)
};
