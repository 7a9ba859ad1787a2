#pragma once

#include "core/shared/QVT_Text_Helpers.h"

#include <optional>

/** The sample file browser's remembered folders: ".rhythmFileBrowserDirectory.xml" in the program's
    data folder, one element (written "RhythmFileBrowser") with the attributes `topLevelDir`, the
    folder last picked with the folder dialog, and `lastUsedDir`, the last folder shown.

    Each save keeps the other attribute, and the element of a file that parses (whatever its name).
    A file that does not parse is replaced by a fresh element. Every save writes a temporary file
    that then replaces the old one, so a save cut short never leaves a half-written file. */
class RememberedFolders
{
public:
    static constexpr const char* fileName = ".rhythmFileBrowserDirectory.xml";

    explicit RememberedFolders (const QVT_App_Data_Location& location = QVT_App_Data_Location::system());

    /** The remembered last folder; nothing when the file is missing or does not parse (an empty
        attribute gives an empty path). */
    std::optional<juce::String> readLastUsed() const;

    void saveLastUsed (const juce::File& folder) const;
    void saveTopLevel (const juce::File& folder) const;

    juce::File getFile() const { return file; }

    /** The last folder a file of this text remembers, as `readLastUsed` reads it. */
    static std::optional<juce::String> lastUsedIn (const juce::String& fileText);

    /** What a save writes over a file of this text: its element (a fresh one where the text does
        not parse) remembering `folderPath` as the top-level folder or, when not `topLevel`, the
        last used one, and keeping the other. */
    static std::unique_ptr<juce::XmlElement> saved (const juce::String& fileText, bool topLevel,
                                                    const juce::String& folderPath);

private:
    void save (bool topLevel, const juce::File& folder) const;

    const juce::File file;
};
