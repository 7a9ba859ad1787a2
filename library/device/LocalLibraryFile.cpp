/*
 * Keeps one library document in memory and moves it to and from its file. A load passes the text
 * through the checks and the parser and remembers in `holdsUnreadFile` whether that failed;
 * `write` tests this flag, so an unreadable file stays untouched until `moveAside` has renamed it.
 * The setters change the document first and then save all of it, so after a failed save the memory
 * is ahead of the disk. Element pointers handed out belong to the document and end with it when it
 * is replaced.
 */
#include "library/device/LocalLibraryFile.h"

#include "library/device/LocalLibraryDiagnostics.h"

using LocalLibraryDiagnostics::debugLine;
using LocalLibraryDiagnostics::logLine;

namespace
{
juce::String bankTag (int bank) { return "bank_" + juce::String (bank); }
} // namespace

juce::String LocalLibraryFile::pathFor (const LocalLibraryFormat& format, const QVT_App_Data_Location& location)
{
    const auto root = location.getUserDataRoot();

    if (root == juce::File() || root.isRoot())
        return {};

    return QVT_Shared::getAppDataFolder (location) + "/" + format.fileName;
}

// Keeps a reference to the format, which must outlive this object. The document starts as an empty
// root, so there are no banks until a load or `setDocument`.
LocalLibraryFile::LocalLibraryFile (const LocalLibraryFormat& formatToUse, const QVT_App_Data_Location& location)
    : format (formatToUse)
    , path (pathFor (formatToUse, location))
    , document (std::make_unique<juce::XmlElement> (formatToUse.emptyRootName))
{
}

bool LocalLibraryFile::exists() const { return path.isNotEmpty() && juce::File (path).exists(); }

// Call this only when the file exists: a missing file reads as empty text, fails to parse and sets
// the flag that blocks writing, and `moveAside` can clear that flag only by renaming a real file.
bool LocalLibraryFile::load()
{
    holdsUnreadFile = !read (path.isNotEmpty() ? juce::File (path).loadFileAsString() : juce::String());
    return !holdsUnreadFile;
}

// Does not touch `holdsUnreadFile`, so text read directly has no influence on whether the file may
// be written; only `load` ties the two together.
bool LocalLibraryFile::read (const juce::String& text)
{
    // UTF-8 first: the framework's text functions overrun a text whose bytes are not UTF-8.
    const auto refusal = !QVT_Shared::isWellFormedUtf8 (text) ? "the text is not UTF-8"
                         : QVT_Shared::hasProcessingInstructionInside (text)
                             ? "processing instruction inside the document"
                             : nullptr;
    if (refusal != nullptr)
    {
        // The previous document goes too, so a later save cannot write old contents as if they had
        // just been read.
        document = nullptr;
        logLine (format.texts.loadFailed + juce::String (refusal));
        return false;
    }

    // Parsed from the text, so the parser reaches for no document type or other file.
    juce::XmlDocument parser (text);
    document = parser.getDocumentElement();

    if (document == nullptr)
        logLine (format.texts.loadFailed + parser.getLastParseError());

    return document != nullptr;
}

bool LocalLibraryFile::save()
{
    // Folders are not created here, so a save fails where the data folder is gone. A dropped
    // document counts as a failed save.
    const bool written = document != nullptr && write (*document, false);

    if (!written)
        debugLine (format.texts.saveFailed);
    else if (format.texts.saved != nullptr)
        debugLine (format.texts.saved);

    return written;
}

bool LocalLibraryFile::write (const juce::XmlElement& root, bool createFolders) const
{
    if (path.isEmpty() || holdsUnreadFile)
        return false;

    const juce::File file (path);

    if (createFolders && !file.getParentDirectory().createDirectory())
        return false;

    // The framework writes a temporary file and then puts it in place of the target, so a write
    // that breaks off leaves the old file intact.
    return root.writeTo (file);
}

bool LocalLibraryFile::moveAside()
{
    if (exists())
    {
        const juce::File file (path);
        // For "localRhythmKits.xml" the backup is "localRhythmKits-backup.xml"; if that name is
        // taken, a number is added, so earlier backups survive.
        const auto backup =
            file.getSiblingFile (file.getFileNameWithoutExtension() + "-backup" + file.getFileExtension())
                .getNonexistentSibling();

        if (file.moveFileTo (backup))
        {
            // The path is free now, so writing is allowed again. A failed move leaves the flag as
            // it was.
            holdsUnreadFile = false;
            logLine ("Moved the old file aside to: " + backup.getFullPathName());
            return true;
        }
    }

    logLine ("Could not move the old file aside, so it stays as it is: " + path);
    return false;
}

int LocalLibraryFile::getNumBanks() const { return document != nullptr ? document->getNumChildElements() : 0; }

juce::XmlElement* LocalLibraryFile::getBank (int bank) const
{
    // The framework reads a negative position as the first element.
    return document != nullptr && bank >= 0 ? document->getChildElement (bank) : nullptr;
}

juce::XmlElement* LocalLibraryFile::getItem (int bank, int item) const
{
    auto* bankElement = getBank (bank);
    return bankElement != nullptr && item >= 0 ? bankElement->getChildElement (item) : nullptr;
}

juce::String LocalLibraryFile::getBankName (int bank) const
{
    auto* element = getBank (bank);
    return element != nullptr ? element->getStringAttribute ("name", missingName) : missingName;
}

juce::String LocalLibraryFile::getItemName (int bank, int item) const
{
    auto* element = getItem (bank, item);
    return element != nullptr ? element->getStringAttribute ("name", missingName) : missingName;
}

juce::StringArray LocalLibraryFile::getItemNames (int bank, int count) const
{
    juce::StringArray names;

    // The result has `count` names even if the bank is shorter: with two items and a count of 4,
    // the last two read "NAME ERROR".
    for (int item = 0; item < count; ++item)
        names.add (getItemName (bank, item));

    return names;
}

juce::String LocalLibraryFile::itemTag (int index) const { return format.itemPrefix + juce::String (index); }

// Matches by tag, while `getItem` reads by position, so both reach the same child only as long as
// the tags in a bank run in index order. The replaced element is deleted, and pointers to it
// become invalid.
bool LocalLibraryFile::replaceItem (int bank, int index, std::unique_ptr<juce::XmlElement> item)
{
    auto* bankElement = getBank (bank);

    if (bankElement == nullptr || index < 0)
    {
        logMissingElement (bankElement == nullptr ? bankTag (bank) : item->getTagName());
        return false;
    }

    const auto tag = item->getTagName();
    juce::XmlElement* namesake = nullptr;

    for (auto* child : bankElement->getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
        {
            namesake = child;
            break;
        }

    // The bank takes ownership through `release`. A replacement keeps the old child's place; an
    // insertion past the end is appended, so index 5 in a bank of three lands at position 3.
    if (namesake != nullptr)
        bankElement->replaceChildElement (namesake, item.release());
    else
        bankElement->insertChildElement (item.release(), index); // an item the bank lacked is kept

    if (!save())
        return false;

    // Bank 0 and index 3 of the kits give "Kit 0 : 3 saved to file!".
    if (format.itemWord != nullptr)
        debugLine (format.itemWord + juce::String (bank) + " : " + juce::String (index) + " saved to file!");

    return true;
}

bool LocalLibraryFile::setBankName (int bank, const juce::String& name)
{
    auto* bankElement = getBank (bank);

    if (bankElement == nullptr)
    {
        logMissingElement (bankTag (bank));
        return false;
    }

    bankElement->setAttribute ("name", name);
    return save();
}

bool LocalLibraryFile::setItemName (int bank, int item, const juce::String& name)
{
    auto* itemElement = getItem (bank, item);

    if (itemElement == nullptr)
    {
        // Names the outermost element that is missing: the bank if there is none, otherwise the
        // item.
        logMissingElement (getBank (bank) == nullptr ? bankTag (bank) : itemTag (item));
        return false;
    }

    itemElement->setAttribute ("name", name);

    if (!save())
        return false;

    if (format.itemWord != nullptr)
        debugLine (format.itemWord + juce::String ("name: ") + name + " saved to file!");

    return true;
}

void LocalLibraryFile::logMissingElement (const juce::String& tag) const
{
    logLine ("No Element found with tag: " + tag);
}
