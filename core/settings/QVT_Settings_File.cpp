#include "core/settings/QVT_Settings_File.h"

#include "core/shared/QVT_Text_Helpers.h"

namespace
{
constexpr const char* rootTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

juce::XmlElement::TextFormat inlineXml() { return juce::XmlElement::TextFormat().singleLine().withoutHeader(); }

/** The framework's single-line writer breaks on an element that follows text inside another (it
    reaches for line ends it does not have), and no value we store holds such mixed content. */
bool hasElementAfterText (const juce::XmlElement& element)
{
    bool afterText = false;

    for (auto* child : element.getChildIterator())
    {
        if (child->isTextElement())
            afterText = true;
        else if (afterText || hasElementAfterText (*child))
            return true;
    }

    return false;
}

/** Every value of the document can be stored as we store values. */
bool holdsStorableValues (const juce::XmlElement& document)
{
    for (auto* element : document.getChildWithTagNameIterator (valueTag))
        if (auto* xmlValue = element->getFirstChildElement(); xmlValue != nullptr && hasElementAfterText (*xmlValue))
            return false;

    return true;
}
} // namespace

QVT_Settings_File::QVT_Settings_File (juce::File fileToUse)
    : PropertySet (false)
    , file (std::move (fileToUse))
{
}

QVT_Settings_File::LoadResult QVT_Settings_File::load()
{
    // A folder in the file's place, or a file that cannot be opened, reads as no document.
    juce::MemoryBlock bytes;
    const auto exists = file.exists();

    if (exists && file.existsAsFile())
        file.loadFileAsData (bytes);

    const auto result = read (bytes);

    if (exists)
        return result;

    unreadableOnDisk = false; // nothing on disk to keep
    return LoadResult::missing;
}

QVT_Settings_File::LoadResult QVT_Settings_File::read (const juce::MemoryBlock& bytes)
{
    clear();
    unsaved = false;
    unreadableOnDisk = false;

    // Names in bytes that are not UTF-8 would join the framework's name pool as the names they
    // decode to, and be written into every file saved after this one; such a file is damaged. The
    // check comes first: the framework's text functions overrun a text whose bytes are not UTF-8.
    const auto text = juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
    const auto parsable = QVT_Shared::isWellFormedUtf8 (text) && !QVT_Shared::hasProcessingInstructionInside (text);
    const auto document = parsable ? juce::parseXMLIfTagMatches (text, rootTag) : nullptr;

    if (document == nullptr || !holdsStorableValues (*document))
    {
        unreadableOnDisk = true;
        return LoadResult::unreadable;
    }

    auto& values = getAllProperties();

    for (auto* element : document->getChildWithTagNameIterator (valueTag))
    {
        const auto key = element->getStringAttribute (nameAttribute);

        if (key.isEmpty())
            continue;

        if (auto* xmlValue = element->getFirstChildElement())
            values.set (key, xmlValue->toString (inlineXml()));
        else
            values.set (key, element->getStringAttribute (valueAttribute));
    }

    return LoadResult::loaded;
}

bool QVT_Settings_File::update (const juce::String& key, const juce::String& value)
{
    if (containsKey (key) && getValue (key) == value)
        return false;

    setValue (key, value);
    return true;
}

bool QVT_Settings_File::update (const juce::String& key, const juce::XmlElement& value)
{
    return update (key, value.toString (inlineXml()));
}

void QVT_Settings_File::write (juce::OutputStream& out)
{
    juce::XmlElement document (rootTag);
    const auto& values = getAllProperties();

    for (int i = 0; i < values.size(); ++i)
    {
        auto* element = document.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, values.getAllKeys()[i]);
        const auto& value = values.getAllValues()[i];

        // Only what `update` made of an element goes back as one: the parser makes elements of
        // texts that merely look like XML, and such a text would come back as another one.
        if (auto xmlValue = juce::parseXML (value); xmlValue != nullptr && xmlValue->toString (inlineXml()) == value)
            element->addChildElement (xmlValue.release());
        else
            element->setAttribute (valueAttribute, value);
    }

    document.writeTo (out);
}

bool QVT_Settings_File::save()
{
    if (!file.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary (file);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (!out.openedOk())
            return false;

        write (out);
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // A copy, not a rename: until the new file is in place the old one stays where it was.
    if (unreadableOnDisk && file.existsAsFile() && !file.copyFileTo (getUnreadableCopy()))
        return false;

    if (!temporary.getFile().replaceFileIn (file))
        return false;

    unsaved = false;
    unreadableOnDisk = false;
    return true;
}
