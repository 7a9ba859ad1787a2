#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** Building the banks of a library document: a bank that a manager creates is tagged "bank_" and
    its index and named "BANK " and the same index. */
namespace LocalLibraryBanks
{
/** Gives the bank at position `index` its tag and name. */
void nameBank (juce::XmlElement& bank, int index);

/** Appends a named bank to the root and returns it. */
juce::XmlElement& appendBank (juce::XmlElement& root);

/** Appends named banks until the root holds `total`, each of `items` items that `makeItem` makes
    from their index. */
void appendBanksUpTo (juce::XmlElement& root, int total, int items,
                      const std::function<std::unique_ptr<juce::XmlElement> (int item)>& makeItem);
} // namespace LocalLibraryBanks
