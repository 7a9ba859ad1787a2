/*
 * Reads and writes fixed-size byte records held as items of a banked XML document, and gives banks
 * identities that outlast renumbering. Writing goes through `makeItem`, which puts the name first
 * and the encoded bytes second, and `readRecord` relies on that order. Identities live in a list
 * parallel to the banks, which is brought up to date on demand, so `deleteBank`, `idOf` and
 * `indexOf` each match it before using it.
 */
#include "library/device/LocalRecordBanks.h"

#include "library/device/LocalLibraryBanks.h"
#include "library/device/LocalLibraryBytes.h"

LocalRecordBanks::LocalRecordBanks (const LocalRecordFormat& formatToUse, const QVT_App_Data_Location& location,
                                    juce::Array<juce::uint8> initRecordToUse)
    : format (formatToUse)
    , initRecord (std::move (initRecordToUse))
    , file (formatToUse.file, location)
{
}

void LocalRecordBanks::getRecord (int bank, int slot, juce::Array<juce::uint8>& output) const
{
    // The mask applies on reading; `makeItem` stores the bytes as given.
    readRecord (file.getItem (bank, slot), format.recordSize, format.readMask, output);
}

void LocalRecordBanks::readRecord (const juce::XmlElement* item, int recordSize, juce::uint8 readMask,
                                   juce::Array<juce::uint8>& output)
{
    // The output gets its full size in zeros first, so the early return below and a short block
    // both leave a complete record.
    output.clearQuick();
    output.insertMultiple (0, 0, recordSize);

    if (item == nullptr || item->getNumAttributes() < 2)
        return;

    const auto block =
        LocalLibraryBytes::read (item->getAttributeValue (1), recordSize); // by position, whatever its name

    for (int i = 0; i < juce::jmin ((int) block.getSize(), recordSize); ++i)
        output.set (i, (juce::uint8) (block[(size_t) i] & readMask));
}

void LocalRecordBanks::setRecord (int bank, int slot, const juce::Array<juce::uint8>& data, const juce::String& name)
{
    file.replaceItem (bank, slot, makeItem (slot, { name, data }));
}

void LocalRecordBanks::deleteBank (int bank)
{
    // Must run before the removal: matching trims from the end, so afterwards it would drop the
    // last bank's identity instead of this one's.
    matchIdsToBanks();
    auto* removed = file.getBank (bank);
    if (removed != nullptr)
    {
        bankIds.erase (bankIds.begin() + bank);
        auto* root = file.getDocument();
        root->removeChildElement (removed, true);

        // The later banks have moved up by one, so naming starts at the freed index.
        for (int k = bank; k < root->getNumChildElements(); ++k)
            LocalLibraryBanks::nameBank (*root->getChildElement (k), k);
    }

    file.save();
    // Listeners are called last, when the identities, the bank names and the save are done, so
    // they may query the new layout.
    if (removed != nullptr)
        listeners.call ([bank] (Listener& listener) { listener.bankDeleted (bank); });
}

void LocalRecordBanks::addBank()
{
    // The count plus one asks for a single further bank. Its identity is made at the next match.
    if (auto* root = file.getDocument())
        LocalLibraryBanks::appendBanksUpTo (*root, root->getNumChildElements() + 1, format.itemsPerBank,
                                            [this] (int slot) { return makeItem (slot, initRecordFor (slot)); });

    file.save();
}

LocalRecordBanks::BankId LocalRecordBanks::idOf (int bank)
{
    matchIdsToBanks();
    return juce::isPositiveAndBelow (bank, (int) bankIds.size()) ? bankIds[(size_t) bank] : 0;
}

int LocalRecordBanks::indexOf (BankId id)
{
    matchIdsToBanks();
    const auto found = std::find (bankIds.begin(), bankIds.end(), id);
    // 0 is never issued, because `lastId` is incremented before use, so it is rejected as "no
    // bank".
    return id != 0 && found != bankIds.end() ? (int) (found - bankIds.begin()) : -1;
}

void LocalRecordBanks::matchIdsToBanks()
{
    // A negative count would turn into a huge unsigned one, hence the lower limit of 0.
    const auto count = (size_t) juce::jmax (0, getNumBanks());
    if (bankIds.size() > count)
        bankIds.resize (count);
    // Numbers are not reused. With identities 1, 2, 3, deleting bank 1 leaves 1, 3, and an added
    // bank gets 4, so 2 finds nothing.
    while (bankIds.size() < count)
        bankIds.push_back (++lastId);
}

LocalLibraryRecipe LocalRecordBanks::recipe() const
{
    // The recipe captures `this`, so it must not outlive this object.
    return { [this] (const LocalLibraryRecipe::ItemDone& itemDone) { return buildFactoryDocument (itemDone); } };
}

std::unique_ptr<juce::XmlElement>
LocalRecordBanks::buildFactoryDocument (const LocalLibraryRecipe::ItemDone& itemDone) const
{
    auto root = std::make_unique<juce::XmlElement> (format.createdRootName);

    for (int b = 0; b < format.factoryBanks; ++b)
    {
        auto& bank = LocalLibraryBanks::appendBank (*root);

        for (int slot = 0; slot < format.itemsPerBank; ++slot)
        {
            // The index runs through all banks: with 16 items per bank, bank 2, slot 3 asks for
            // record 35.
            const auto record = format.factoryRecord != nullptr ? format.factoryRecord (b * format.itemsPerBank + slot)
                                                                : initRecordFor (slot);
            bank.addChildElement (makeItem (slot, record).release());
            itemDone (*root);
        }
    }

    return root;
}

LocalRecord LocalRecordBanks::initRecordFor (int slot) const
{
    // With three digits, slot 7 becomes "007" after the prefix; a longer number is not cut.
    return { format.initNamePrefix + juce::String (slot).paddedLeft ('0', format.initNameDigits), initRecord };
}

std::unique_ptr<juce::XmlElement> LocalRecordBanks::makeItem (int slot, const LocalRecord& record) const
{
    // Always the whole record: a short one is completed with zeros, a long one cut.
    juce::MemoryBlock block ((size_t) format.recordSize, true);
    block.copyFrom (record.bytes.getRawDataPointer(), 0, (size_t) juce::jmin (record.bytes.size(), format.recordSize));

    auto item = std::make_unique<juce::XmlElement> (file.itemTag (slot));
    // The name has to be set first, since attributes keep their order and the record is read back
    // as the second one.
    item->setAttribute ("name", record.name);
    item->setAttribute (format.recordAttribute, block.toBase64Encoding());
    return item;
}
