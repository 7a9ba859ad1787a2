// Feeds the readers of the program's own XML files in its data folder, which a user or another
// program may have changed: the seven local library files and the sample browser's remembered
// folders. The first byte picks the file; the rest is its text, decoded as a file load decodes it.
//
// A library file is read as its manager reads it: parsed, checked for its contents (bare pattern
// items completed as the rhythm manager completes them), then every item read as its library reads
// it, the first banks and items. What a rhythm library reads must reach the instrument as
// well-formed messages, and every library must read the same from the text a save writes. A
// remembered-folders file must remember what a save puts into it and keep the other folder.

#include "FileInputs.h"
#include "FuzzHarness.h"
#include "frames/device/TovinRhythmMessages.h"
#include "library/device/LocalLibraryContents.h"
#include "library/device/LocalLibraryFile.h"
#include "library/device/LocalPatchManager.h"
#include "library/device/LocalRecordBanks.h"
#include "library/device/LocalRhythmElements.h"
#include "library/device/RememberedFolders.h"

namespace
{
/** No data folder: a library file there has no path, so nothing is ever written. */
struct NoDataFolder final : QVT_App_Data_Location
{
    juce::File getUserDataRoot() const override { return {}; }
};

// The first banks and items are read: the same code reads every one, and fewer keep inputs fast.
constexpr int banksRead = 2;
constexpr int itemsRead = 3;
constexpr int longestRecord = 1806; // a Wendra sequence

void requireWellFormed (const juce::MidiMessage& message, const char* promise)
{
    Fuzz::require (Fuzz::isWellFormed (message), promise);
}

/** What a library reads, as bytes to compare. */
using Read = std::vector<std::uint8_t>;

template <typename Values>
void append (Read& read, const Values& values)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (std::data (values));
    read.insert (read.end(), bytes, bytes + sizeof (*std::data (values)) * (size_t) values.size());
}

template <typename Values>
Read bytesOf (const Values& values)
{
    Read read;
    append (read, values);
    return read;
}

Read readPattern (const juce::XmlElement* item, bool checkSending)
{
    TovinRhythm::StepFlags steps {};
    TovinRhythm::AnimationBlock animation {};
    LocalRhythmElements::readSteps (item, steps);
    LocalRhythmElements::readAnimation (item, animation);
    if (checkSending)
    {
        requireWellFormed (TovinRhythmMessages::pattern (0, steps),
                           "a pattern from a library file is sent well formed");
        requireWellFormed (TovinRhythmMessages::laneBlock (animation),
                           "an animation from a library file is sent well formed");
    }

    auto read = bytesOf (animation);
    for (const auto& track : steps)
        append (read, track);
    return read;
}

Read readKit (const juce::XmlElement* item, bool checkSending)
{
    TovinRhythm::Kit kit {};
    LocalRhythmElements::readKit (item, kit);

    if (checkSending)
    {
        requireWellFormed (TovinRhythmMessages::kit (0, kit), "a kit from a library file is sent well formed");

        for (const auto& message : TovinRhythmMessages::kitReplay (kit, 0))
            requireWellFormed (message, "a kit from a library file is replayed in well-formed messages");
    }

    return bytesOf (kit);
}

Read readFill (const juce::XmlElement* item, bool)
{
    TovinRhythm::StepFlags steps {};
    LocalRhythmElements::readSteps (item, steps);
    Read read;
    for (const auto& track : steps)
        append (read, track);
    return read;
}

Read readSynthPatch (const juce::XmlElement* item, bool) { return bytesOf (LocalPatchManager::valuesOf (item)); }

Read readRecord (const juce::XmlElement* item, bool)
{
    juce::Array<juce::uint8> record;
    LocalRecordBanks::readRecord (item, longestRecord, 0xFF, record);
    Fuzz::require (record.size() == longestRecord, "a record reads at its size");
    return bytesOf (record);
}

/** As the rhythm manager completes a pattern without child elements. */
void completeWithAnimation (juce::XmlElement& pattern)
{
    pattern.addChildElement (LocalRhythmElements::makeAnimation ({}).release());
}

struct Library
{
    const LocalLibraryFormat& format;
    /** What the library reads from an item; where it sends that to the instrument, checked as sent
        when asked. */
    Read (*readItem) (const juce::XmlElement* item, bool checkSending);
    void (*completeBareItem) (juce::XmlElement& item) = nullptr;
};

// In the order of `Fuzz::LibraryFileKind`.
const Library libraries[] = {
    { LocalLibraryFormats::rhythmPatterns, readPattern, completeWithAnimation },
    { LocalLibraryFormats::rhythmKits, readKit },
    { LocalLibraryFormats::rhythmFills, readFill },
    { LocalLibraryFormats::synthPatches, readSynthPatch },
    { LocalLibraryFormats::synth2Patches, readRecord },
    { LocalLibraryFormats::wendraPatches, readRecord },
    { LocalLibraryFormats::wendraSequences, readRecord },
};
static_assert (std::size (libraries) == Fuzz::rememberedFolders);

/** The names of the first banks and items and of the positions one on either side of them, and
    what the library reads from those items. */
Read readAll (const Library& library, const LocalLibraryFile& file, bool checkSending)
{
    Read read;
    const auto addName = [&read] (const juce::String& name)
    {
        const auto* text = name.toRawUTF8();
        read.insert (read.end(), text, text + name.getNumBytesAsUTF8() + 1);
    };

    for (int bank = -1; bank <= juce::jmin (file.getNumBanks(), banksRead); ++bank)
    {
        addName (file.getBankName (bank));
        const auto* bankElement = file.getBank (bank);
        const auto items = bankElement != nullptr ? bankElement->getNumChildElements() : 0;

        for (int item = -1; item <= juce::jmin (items, itemsRead); ++item)
        {
            addName (file.getItemName (bank, item));

            if (const auto* element = file.getItem (bank, item))
                append (read, library.readItem (element, checkSending));
        }
    }

    return read;
}

void readLibrary (const Library& library, const juce::String& text)
{
    static const NoDataFolder noDataFolder;
    LocalLibraryFile file (library.format, noDataFolder);

    if (!file.read (text))
        return;

    const auto& rule = library.format.rule;
    const auto completer =
        library.completeBareItem != nullptr ? library.completeBareItem : std::function<void (juce::XmlElement&)>();

    if (LocalLibraryContents::holds (rule, file.getDocument(), completer))
        Fuzz::require (LocalLibraryContents::holds (rule, file.getDocument()),
                       "a document that passed its check, its bare items completed, passes again");

    const auto read = readAll (library, file, true);

    // What the library reads must not change when the document is saved and loaded again.
    LocalLibraryFile reloaded (library.format, noDataFolder);
    Fuzz::require (reloaded.read (file.getDocument()->toString()),
                   "a library document reads back from the text a save writes");
    Fuzz::require (readAll (library, reloaded, false) == read, "a library reads the same after a save");
}

void readRememberedFolders (const juce::String& text)
{
    const auto before = RememberedFolders::lastUsedIn (text);
    const juce::String picked ("/home/user/Samples/Kicks & Snares");

    const auto lastUsedSave = RememberedFolders::saved (text, false, picked);
    Fuzz::require (RememberedFolders::lastUsedIn (lastUsedSave->toString()) == picked,
                   "a saved last folder is what the file then remembers");

    const auto topLevelSave = RememberedFolders::saved (text, true, picked);
    Fuzz::require (RememberedFolders::lastUsedIn (topLevelSave->toString()) == before.value_or (juce::String()),
                   "saving the top-level folder keeps the last folder");
}
} // namespace

// The framework pools every attribute name it parses, for the life of the process.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv) { return Fuzz::leaveLeakChecksToTheEnd (argc, argv); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;

    if (size < 1)
        return 0;

    const auto which = data[0] % Fuzz::libraryFileKinds;
    // As a file load decodes a file's bytes: UTF-8, or UTF-16 after its byte-order mark.
    const auto text = juce::String::createStringFromData (data + 1, (int) size - 1);

    if (which != Fuzz::rememberedFolders)
        readLibrary (libraries[which], text);
    else
        readRememberedFolders (text);

    Fuzz::sweepNamePool();
    return 0;
}
