#pragma once

#include "core/shared/QVT_Text_Helpers.h"
#include "library/device/LocalLibraryFormats.h"

#include <memory>

/** One library file: its path, its document in memory and the reads and writes that every manager
    does on it.

    Banks and items are found by position. Reads never fail: a missing document, bank or item reads
    as no element and as the name "NAME ERROR". A write into a missing bank logs and writes nothing;
    a file is written whole, and a write is confirmed only when the file was written.
    Message thread only. */
class LocalLibraryFile
{
public:
    static inline const juce::String missingName { "NAME ERROR" };

    /** The file `format` names in the program's data folder under `location`. Where the location
        has no user data root, the path stays empty and nothing is ever read or written, so no
        library lands at the root of the file system. */
    LocalLibraryFile (const LocalLibraryFormat& format, const QVT_App_Data_Location& location);

    /** The path of the file `format` names under `location`; empty where there is no data root. */
    static juce::String pathFor (const LocalLibraryFormat& format, const QVT_App_Data_Location& location);

    const LocalLibraryFormat& getFormat() const { return format; }
    const LocalLibraryTexts& getTexts() const { return format.texts; }
    const juce::String& getPath() const { return path; }
    bool exists() const;

    juce::XmlElement* getDocument() const { return document.get(); }
    void setDocument (std::unique_ptr<juce::XmlElement> newDocument) { document = std::move (newDocument); }

    /** Replaces the document with the parsed file; when the file yields no element, the document
        is dropped and the parser's message logged. Returns whether a document was read. A file that
        was not read is never written over until it has been moved aside. */
    bool load();

    /** False while the file on disk holds something that was not read and is still in its place:
        the library then works from memory and every write is refused. */
    bool mayWriteFile() const { return !holdsUnreadFile; }

    /** The same for a file's text: replaces the document with the parsed text. */
    bool read (const juce::String& text);

    /** Writes the document to the file; a failure (or a refusal, see `mayWriteFile`) is a debug
        line. Returns whether it was written. */
    bool save();

    /** Writes `root` to the file, first creating the folders on the way when asked to. Logs nothing. */
    bool write (const juce::XmlElement& root, bool createFolders) const;

    /** Renames the file to a backup beside it that nothing overwrites later, and logs where it went
        or that it stayed. Returns whether the file was moved. */
    bool moveAside();

    int getNumBanks() const;
    juce::XmlElement* getBank (int bank) const;
    juce::XmlElement* getItem (int bank, int item) const;
    juce::String getBankName (int bank) const;
    juce::String getItemName (int bank, int item) const;
    juce::StringArray getItemNames (int bank, int count) const;

    /** The tag of item `index`: the format's prefix and the index. */
    juce::String itemTag (int index) const;

    /** Puts `item` into the bank in place of its first child of the same tag (letter case ignored)
        or, where the bank lacks one, at position `index`; saves, and confirms a saved write with a
        debug line. Returns whether the file was written. */
    bool replaceItem (int bank, int index, std::unique_ptr<juce::XmlElement> item);

    /** Sets a bank's "name" and saves. */
    bool setBankName (int bank, const juce::String& name);

    /** Sets an item's "name" and saves; a saved rename is confirmed with the format's item word,
        "name: ", the name and " saved to file!". */
    bool setItemName (int bank, int item, const juce::String& name);

private:
    void logMissingElement (const juce::String& tag) const;

    const LocalLibraryFormat& format;
    const juce::String path;
    std::unique_ptr<juce::XmlElement> document;
    bool holdsUnreadFile = false;
};
