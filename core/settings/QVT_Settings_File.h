#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The settings as key/value texts (keys case-sensitive), loaded from and saved to one file in the
    framework's XML properties layout: a "PROPERTIES" root with one "VALUE" element per key (its
    "name" and "val" attributes; a value that is itself XML is kept as the element's child).

    Saving writes a temporary file beside the target and renames it over the target, so a crash in
    the middle leaves the old file or the new one, never a truncated one. A file that could not be
    read is copied to `getUnreadableCopy()` before the first save replaces it: the values a person
    could still recover from it are never lost. */
class QVT_Settings_File final : public juce::PropertySet
{
public:
    enum class LoadResult
    {
        loaded,
        missing,
        unreadable /**< exists but is not a readable properties document; the values are empty */
    };

    explicit QVT_Settings_File (juce::File file);

    /** Replaces the values with the file's; afterwards nothing is unsaved. */
    LoadResult load();

    /** Replaces the values with those of a settings document's bytes (UTF-8, or UTF-16 with its
        byte-order mark), as `load` does with the file's; afterwards nothing is unsaved. */
    LoadResult read (const juce::MemoryBlock& bytes);

    /** Writes every value, creating the folder when needed; false (and the values stay unsaved)
        when the file could not be written. Replacing a file that could not be read first copies it
        to `getUnreadableCopy()` (over an older copy); without that copy nothing is replaced. */
    bool save();

    /** Writes the settings document `save` writes into the file. */
    void write (juce::OutputStream& out);

    /** Stores the value; true when it differs from the stored one (or the key was absent). */
    bool update (const juce::String& key, const juce::String& value);

    /** Stores the element as one line of XML text; true when that changed the stored value. */
    bool update (const juce::String& key, const juce::XmlElement& value);

    bool hasUnsavedChanges() const noexcept { return unsaved; }
    const juce::File& getFile() const noexcept { return file; }

    /** True from loading a file that could not be read until a save replaced it. */
    bool holdsUnreadableFile() const noexcept { return unreadableOnDisk; }

    /** Where an unreadable file is kept: beside it, named like it with ".unreadable" added. */
    juce::File getUnreadableCopy() const { return file.getSiblingFile (file.getFileName() + ".unreadable"); }

private:
    void propertyChanged() override { unsaved = true; }

    juce::File file;
    bool unsaved = false;
    bool unreadableOnDisk = false;
};
