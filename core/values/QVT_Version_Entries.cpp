/*
 * Finds the version entry of a parameter node that applies to a firmware version, and reads single
 * properties of the Discovery child. The selector keeps the parsed version and can then be asked
 * about many nodes. Entries must be stored in ascending version order, because the search runs
 * from the last one back and takes the first that fits.
 */
#include "core/values/QVT_Version_Entries.h"

#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"

namespace
{
// The search is case-sensitive, so in "M1m4" the marker 'M' leads to 1 and 'm' to 4.
int numberAfter (const juce::String& text, juce::juce_wchar marker)
{
    const auto at = text.indexOfChar (marker);
    return at < 0 ? 0 : QVT_Shared::readLeadingInt (text.getCharPointer() + (at + 1));
}
} // namespace

QVT_Version_Selector::QVT_Version_Selector (const juce::String& firmwareVersion)
    : unset (firmwareVersion == "-")
{
    if (unset)
        return;

    major = QVT_Shared::readLeadingInt (firmwareVersion);
    minor = numberAfter (firmwareVersion, '.');
}

bool QVT_Version_Selector::select (juce::ValueTree& entry, const juce::ValueTree& node) const
{
    const auto entries = node.getChildWithName (QVT_Tree_Ids::versions);

    if (unset)
    {
        applyLatestVersionEntry (entry, node);
        return true;
    }

    for (int i = entries.getNumChildren(); --i >= 0;)
    {
        entry = entries.getChild (i);
        const auto name = entry.getType().toString();
        const auto entryMajor = numberAfter (name, 'M');
        const auto entryMinor = numberAfter (name, 'm');

        // With firmware 1.5 and entries M1m0, M1m4 and M2m0, M2m0 fails on its major and M1m4 is
        // taken. Minors count only between equal majors, so M1m9 fits firmware 2.0.
        if (entryMajor < major || (entryMajor == major && entryMinor <= minor))
            return true;
    }

    entry = entries.getChild (0);
    return false;
}

bool selectVersionEntry (juce::ValueTree& entry, const juce::ValueTree& node, juce::String version)
{
    return QVT_Version_Selector (version).select (entry, node);
}

bool applyLatestVersionEntry (juce::ValueTree& entry, const juce::ValueTree& node)
{
    const auto entries = node.getChildWithName (QVT_Tree_Ids::versions);
    entry = entries.getChild (entries.getNumChildren() - 1);
    return entry.isValid();
}

juce::var getDiscoveryProperty (const juce::ValueTree& deviceTree, const juce::String& name)
{
    return name.isEmpty() ? juce::var ("-") : getDiscoveryValue (deviceTree, juce::Identifier (name));
}

juce::var getDiscoveryValue (const juce::ValueTree& deviceTree, const juce::Identifier& name)
{
    const auto discovery = deviceTree.getChildWithName (QVT_Tree_Ids::discovery);
    // An invalid tree has no properties, so a missing Discovery child gives null here as well.
    const auto* value = discovery.getPropertyPointer (name);
    return value != nullptr ? *value : juce::var ("-");
}
