#include "core/settings/QVT_Settings_File.h"

namespace
{
constexpr const char* rootTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

juce::XmlElement::TextFormat inlineXml() { return juce::XmlElement::TextFormat().singleLine().withoutHeader(); }
} // namespace

QVT_Settings_File::QVT_Settings_File (juce::File fileToUse)
    : PropertySet (false)
    , file (std::move (fileToUse))
{
}

QVT_Settings_File::LoadResult QVT_Settings_File::load()
{
    clear();
    unsaved = false;
    unreadableOnDisk = false;

    if (!file.exists())
        return LoadResult::missing;

    const auto document = file.existsAsFile() ? juce::parseXMLIfTagMatches (file, rootTag) : nullptr;

    if (document == nullptr)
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

bool QVT_Settings_File::save()
{
    juce::XmlElement document (rootTag);
    const auto& values = getAllProperties();

    for (int i = 0; i < values.size(); ++i)
    {
        auto* element = document.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, values.getAllKeys()[i]);
        const auto& value = values.getAllValues()[i];

        if (auto xmlValue = juce::parseXML (value))
            element->addChildElement (xmlValue.release());
        else
            element->setAttribute (valueAttribute, value);
    }

    if (!file.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary (file);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (!out.openedOk())
            return false;

        document.writeTo (out);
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
