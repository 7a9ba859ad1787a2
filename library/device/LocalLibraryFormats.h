#pragma once

/** What the contents check of a library file requires; the first failing test ends
    the check. */
struct LocalLibraryContentsRule
{
    int banks;                 // banks the root must hold ...
    bool exactly;              // ... exactly that many, else at least that many
    int items;                 // items each bank must hold at least; the first `items` are tested
    bool named;                // banks and tested items carry a "name" other than "error"
    const char* firstChildTag; // an item with child elements must begin with one of this tag
                               // (letter case ignored); nullptr: no such test
};

/** The texts one library file writes to the diagnostic channels. A null text is never written. */
struct LocalLibraryTexts
{
    const char* found; // followed by the path
    const char* checking;
    const char* good;
    const char* missing;
    const char* created;        // followed by the path
    const char* creationFailed; // followed directly by the path
    const char* loadFailed;     // followed by the parser's message
    const char* saveFailed;     // debug line
    const char* saved;          // debug line after every successful save
    const char* contentsError;  // logged when the contents check fails
    const char* factoryError;   // followed by the factory document's error
    const char* elementFailed;  // a write while the document is being built failed
};

/** Everything fixed about one kind of library file: its name, its layout and its texts. */
struct LocalLibraryFormat
{
    const char* fileName;
    const char* emptyRootName; // the document before the first load
    const char* itemPrefix;    // followed by the item's index in its bank
    const char* itemWord;      // starts the confirmation of an item write; nullptr: none
    LocalLibraryContentsRule rule;
    LocalLibraryTexts texts;
};

/** The seven library files, one row each in the order the file kinds are listed. */
namespace LocalLibraryFormats
{
extern const LocalLibraryFormat rhythmPatterns;
extern const LocalLibraryFormat rhythmKits;
extern const LocalLibraryFormat rhythmFills;
extern const LocalLibraryFormat synthPatches;
extern const LocalLibraryFormat synth2Patches;
extern const LocalLibraryFormat wendraPatches;
extern const LocalLibraryFormat wendraSequences;
} // namespace LocalLibraryFormats
