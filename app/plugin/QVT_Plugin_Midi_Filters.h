#pragma once

#include "core/filter/QVT_Midi_Filter.h"

#include <bitset>

/** The control-change numbers that set an instrument's patch parameters: every `C:` tag of a
    parameter node of the devices under the manager tree's `Device`, and the NRPN controllers
    6, 38, 98 and 99. Re-read whenever a device joins or leaves. Message thread only. */
class QVT_Patch_Controllers final : private juce::ValueTree::Listener
{
public:
    explicit QVT_Patch_Controllers (juce::ValueTree deviceList);
    ~QVT_Patch_Controllers() override;

    bool contains (int controller) const;

private:
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override;
    void collect() const;

    juce::ValueTree deviceList;
    mutable std::bitset<128> controllers;
    mutable bool stale = true;

    JUCE_DECLARE_NON_COPYABLE (QVT_Patch_Controllers)
};

/** The eight host MIDI filters of the plug-in, registered on the manager's filter in this order:
    "Clock", "Transport", "Notes", "PatchCCs", "PerformanceCCs", "Program", "Aftertouch" and
    "Pitchbend". Only "Clock" blocks at first. "PatchCCs" takes the control changes that
    `patchControllers` holds, "PerformanceCCs" every other control change; "Transport" takes no
    message, its flag keeps the host's tempo away from the instruments. */
void addPluginFilters (QVT_Midi_Filter& filter, const QVT_Patch_Controllers& patchControllers);
