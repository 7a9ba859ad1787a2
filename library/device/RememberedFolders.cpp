/*
 * Keeps two folder paths as attributes of one small XML element on disk. Nothing is cached: a read
 * parses the file afresh, and a save reads it again, changes one attribute and replaces the file.
 * The text-to-element work sits in the static functions, which touch no disk, while `save` does
 * the file handling around them.
 */
#include "library/device/RememberedFolders.h"

namespace
{
const juce::Identifier topLevelDir { "topLevelDir" };
const juce::Identifier lastUsedDir { "lastUsedDir" };
const juce::Identifier elementName { "RhythmFileBrowser" };

juce::String textOf (const juce::File& file) { return file.existsAsFile() ? file.loadFileAsString() : juce::String(); }

/** Parsed from the text, so the parser reaches for no document type or other file. */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // UTF-8 first: the framework's text functions overrun a text whose bytes are not UTF-8.
    const auto readable = QVT_Shared::isWellFormedUtf8 (text) && !QVT_Shared::hasProcessingInstructionInside (text);
    return readable ? juce::parseXML (text) : nullptr;
}
} // namespace

RememberedFolders::RememberedFolders (const QVT_App_Data_Location& location)
    : file (QVT_Shared::getAppDataFolder (location) + "/" + fileName)
{
}

std::optional<juce::String> RememberedFolders::readLastUsed() const { return lastUsedIn (textOf (file)); }

void RememberedFolders::saveLastUsed (const juce::File& folder) const { save (false, folder); }
void RememberedFolders::saveTopLevel (const juce::File& folder) const { save (true, folder); }

// An element without the attribute yields an empty string, not an empty optional; only text that
// does not parse yields no value.
std::optional<juce::String> RememberedFolders::lastUsedIn (const juce::String& fileText)
{
    if (const auto element = parse (fileText))
        return element->getStringAttribute (lastUsedDir);
    return {};
}

std::unique_ptr<juce::XmlElement> RememberedFolders::saved (const juce::String& fileText, bool topLevel,
                                                            const juce::String& folderPath)
{
    auto element = parse (fileText);
    if (element == nullptr)
        element = std::make_unique<juce::XmlElement> (elementName);

    // Read before either attribute is written, so the folder not being saved survives. With "/a"
    // as top level and "/x" as last used, saving "/b" as last used leaves "/a" and "/b".
    const auto otherValue = element->getStringAttribute (topLevel ? lastUsedDir : topLevelDir);
    element->setAttribute (topLevelDir, topLevel ? folderPath : otherValue);
    element->setAttribute (lastUsedDir, topLevel ? otherValue : folderPath);
    return element;
}

void RememberedFolders::save (bool topLevel, const juce::File& folder) const
{
    const auto element = saved (textOf (file), topLevel, folder.getFullPathName());

    // The temporary file is placed beside its target, so the folder must exist before anything is
    // written.
    file.getParentDirectory().createDirectory();
    juce::TemporaryFile temporary (file);
    // The target is replaced only after the temporary file was written in full; if that write
    // fails, the old file stays as it was.
    if (element->writeTo (temporary.getFile()) && !temporary.overwriteTargetFileWithTemporary())
        juce::Logger::writeToLog ("[TovinFileBrowser] Could not save the remembered folders in " +
                                  file.getFullPathName());
}
