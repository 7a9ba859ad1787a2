/*
 * Checks a library document against a rule for its bank count, items, names and first child tags,
 * stopping at the first mismatch. It can also change the document, because items without children
 * may be completed on the way.
 */
#include "library/device/LocalLibraryContents.h"

namespace
{
// A missing name reads as "error", so it fails just like that literal name.
bool hasErrorName (const juce::XmlElement& element) { return element.getStringAttribute ("name", "error") == "error"; }

bool itemHolds (const LocalLibraryContentsRule& rule, juce::XmlElement& item,
                const std::function<void (juce::XmlElement&)>& completeBareItem)
{
    if (rule.named && hasErrorName (item))
        return false;

    if (rule.firstChildTag == nullptr)
        return true;

    if (auto* first = item.getFirstChildElement())
        return first->getTagName().equalsIgnoreCase (rule.firstChildTag);

    // A bare item passes even without a callback.
    if (completeBareItem)
        completeBareItem (item);

    return true;
}
} // namespace

namespace LocalLibraryContents
{
bool holds (const LocalLibraryContentsRule& rule, juce::XmlElement* root,
            const std::function<void (juce::XmlElement&)>& completeBareItem)
{
    if (root == nullptr)
        return false;

    const int banks = root->getNumChildElements();

    if (rule.exactly ? banks != rule.banks : banks < rule.banks)
        return false;

    for (auto* bank : root->getChildIterator())
    {
        if ((rule.named && hasErrorName (*bank)) || bank->getNumChildElements() < rule.items)
            return false;

        // Items beyond the required count are not examined.
        for (int i = 0; i < rule.items; ++i)
            if (!itemHolds (rule, *bank->getChildElement (i), completeBareItem))
                return false;
    }

    return true;
}
} // namespace LocalLibraryContents
