#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** A parameter node keeps one version entry per firmware version from which a mapping applies,
    under its `Versions` child, named "M<major>m<minor>" ("M1m0" stands for 1.0). */

/** Picks, for one firmware version, the entry of a node that applies: the newest entry whose
    version is not above the firmware's. The version text is read once, so a walk over every node
    of a tree parses it only once. */
class QVT_Version_Selector
{
public:
    /** "-" (not reported yet) selects every node's newest entry. Text like 2.10b reads as 2.10. */
    explicit QVT_Version_Selector (const juce::String& firmwareVersion);

    /** With "-" the newest entry is taken and the result is true (even for a node without entries,
        whose entry is then invalid). When no entry qualifies, `entry` is the first one (invalid
        without entries) and the result is false. */
    bool select (juce::ValueTree& entry, const juce::ValueTree& node) const;

private:
    bool unset;
    int major = 0;
    int minor = 0;
};

/** The same selection for one node. */
bool selectVersionEntry (juce::ValueTree& entry, const juce::ValueTree& node, juce::String version);

/** Takes the node's newest (last) entry; false when it has none. */
bool applyLatestVersionEntry (juce::ValueTree& entry, const juce::ValueTree& node);

/** The property of the device tree's Discovery child, or "-" when it has none. */
juce::var getDiscoveryProperty (const juce::ValueTree& deviceTree, const juce::String& name);

/** The same by identifier, for the hot paths that read Discovery once per message. */
juce::var getDiscoveryValue (const juce::ValueTree& deviceTree, const juce::Identifier& name);
