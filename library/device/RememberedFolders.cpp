#include "library/device/RememberedFolders.h"

namespace
{
const juce::Identifier topLevelDir { "topLevelDir" };
const juce::Identifier lastUsedDir { "lastUsedDir" };
const juce::Identifier elementName { "RhythmFileBrowser" };

std::unique_ptr<juce::XmlElement> parse (const juce::File& file)
{
    return file.existsAsFile() ? juce::parseXML (file) : nullptr;
}
} // namespace

RememberedFolders::RememberedFolders (const QVT_App_Data_Location& location)
    : file (QVT_Shared::getAppDataFolder (location) + "/" + fileName)
{
}

std::optional<juce::String> RememberedFolders::readLastUsed() const
{
    if (const auto element = parse (file))
        return element->getStringAttribute (lastUsedDir);
    return {};
}

void RememberedFolders::saveLastUsed (const juce::File& folder) const { save (lastUsedDir, folder); }
void RememberedFolders::saveTopLevel (const juce::File& folder) const { save (topLevelDir, folder); }

void RememberedFolders::save (const juce::Identifier& own, const juce::File& folder) const
{
    auto element = parse (file);
    if (element == nullptr)
        element = std::make_unique<juce::XmlElement> (elementName);

    const auto& other = own == topLevelDir ? lastUsedDir : topLevelDir;
    const auto otherValue = element->getStringAttribute (other);
    element->setAttribute (topLevelDir, own == topLevelDir ? folder.getFullPathName() : otherValue);
    element->setAttribute (lastUsedDir, own == lastUsedDir ? folder.getFullPathName() : otherValue);

    file.getParentDirectory().createDirectory();
    juce::TemporaryFile temporary (file);
    if (element->writeTo (temporary.getFile()) && !temporary.overwriteTargetFileWithTemporary())
        juce::Logger::writeToLog ("[TovinFileBrowser] Could not save the remembered folders in " + file.getFullPathName());
}
