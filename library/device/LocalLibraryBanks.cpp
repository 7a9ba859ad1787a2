/*
 * Adds banks to a library document, numbering each by its position under the root.
 */
#include "library/device/LocalLibraryBanks.h"

namespace LocalLibraryBanks
{
void nameBank (juce::XmlElement& bank, int index)
{
    bank.setTagName ("bank_" + juce::String (index));
    bank.setAttribute ("name", "BANK " + juce::String (index));
}

juce::XmlElement& appendBank (juce::XmlElement& root)
{
    auto* bank = root.createNewChildElement ("bank_");
    // The new bank is already counted, so the third child gets index 2.
    nameBank (*bank, root.getNumChildElements() - 1);
    return *bank;
}

void appendBanksUpTo (juce::XmlElement& root, int total, int items,
                      const std::function<std::unique_ptr<juce::XmlElement> (int)>& makeItem)
{
    // Existing banks are kept, and a root already at the total gains nothing.
    while (root.getNumChildElements() < total)
    {
        auto& bank = appendBank (root);

        for (int item = 0; item < items; ++item)
            bank.addChildElement (makeItem (item).release());
    }
}
} // namespace LocalLibraryBanks
