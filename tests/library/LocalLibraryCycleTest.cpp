// The check-or-create cycle of every library file, with the texts it logs: a file found and good,
// found and failing its contents check, missing, not parsable, and a folder that cannot be written.

#include "LibraryRig.h"

#include <map>

namespace
{
using Manager = std::shared_ptr<LocalLibraryManager>;

// One row describes one library file: how to open the manager that owns it, the texts its cycle
// logs, and a probe of what it holds. Rows are filled by position and eight neighbouring fields
// are plain text pointers, so two swapped texts still compile and show up as failing expectations.
struct FileCase
{
    const char* fileName;
    // The returned pointer decides how long the manager lives. While a test keeps it, further
    // calls on the rig reach the same manager; once it is dropped, the next open runs the cycle on
    // the file again.
    std::function<Manager (LibraryRig&)> open;
    // A prefix to which the tests append the file's full path, so its trailing space is part of
    // the expected line.
    const char* found;
    const char* checking;
    const char* good;
    const char* missing;
    const char* created;
    // The path follows directly, with no space between, unlike the texts for a found or created
    // file, which end in a colon and a space.
    const char* creationFailed;
    // Also a prefix, but what follows it is the parser's message rather than the path.
    const char* loadFailed;
    const char* contentsError; // nullptr: a failed check logs nothing
    /** A few things read through the manager, to compare libraries. */
    std::function<juce::String (LibraryRig&)> sample;
};

// Flattens the step flags of one fill, track after track, into a single string, so two libraries
// can be compared with a plain string comparison. The cast to int makes a flag print as a number
// instead of a character.
juce::String stepsOfFill (LocalRhythmFileManager& library, int fill)
{
    TovinRhythm::StepFlags steps;
    library.getFill (fill, steps);
    juce::String text;
    for (auto& track : steps)
        for (auto step : track)
            text << (int) step;
    return text;
}

// Seven files but four managers: three rows open the rhythm manager and two the Wendra one, so
// opening one row's manager can log lines about its other files as well. Several samples reach for
// high positions, such as bank 31 of the first synthesizer or patch 15 of bank 5, which a library
// built too short would not have.
const FileCase files[] {
    { "localRhythmPatterns.xml", [] (LibraryRig& rig) -> Manager { return rig.rhythm(); },
      "Found existing pattern file at: ", "Checking pattern XML contents...", "Pattern XML contents good.",
      "No pattern XML file found, creating a new one...", "Local pattern file created at: ",
      "Local pattern file creation failed.", "ERROR: XML from local pattern file was null: ", nullptr,
      [] (LibraryRig& rig)
      { return rig.rhythm()->getPatternName (0, 0) + "|" + rig.rhythm()->getPatternBankName (7); } },
    { "localRhythmKits.xml", [] (LibraryRig& rig) -> Manager { return rig.rhythm(); },
      "Found existing kit file at: ", "Checking kit XML contents...", "Kit XML contents good.",
      "No kit XML file found, creating a new one...", "Local kit file created at: ", "Local kit file creation failed.",
      "ERROR: XML from local kit file was null: ", nullptr,
      [] (LibraryRig& rig) { return rig.rhythm()->getKitName (0, 0) + "|" + rig.rhythm()->getKitBankName (7); } },
    { "localRhythmFills.xml", [] (LibraryRig& rig) -> Manager { return rig.rhythm(); }, "Found existing fill file at: ",
      "Checking fill XML contents...", "Fill XML contents good.", "No Fill XML file found, creating a new one...",
      "Local fill file created at: ", "Local fill file creation failed.", "ERROR: XML from local fill file was null: ",
      nullptr, [] (LibraryRig& rig) { return stepsOfFill (*rig.rhythm(), 0) + stepsOfFill (*rig.rhythm(), 7); } },
    { "localSynthPatches.xml", [] (LibraryRig& rig) -> Manager { return rig.patches(); },
      "Found existing local patch file at: ", "Checking XML contents...", "XML contents good.",
      "No patch XML file found, creating a new one...",
      "Local patch file created at: ", "Local patch file creation failed.",
      "ERROR: XML from localPatchFile was null: ", "XML CONTENTS ERROR: rebuilding file...",
      [] (LibraryRig& rig) { return rig.patches()->getPatchName (0, 0) + "|" + rig.patches()->getBankName (31); } },
    { "localTovinSynth2Patches.xml", [] (LibraryRig& rig) -> Manager { return rig.synth2(); },
      "Found existing patch file at: ", "Checking patch XML contents...", "Patch XML contents good.",
      "No patch XML file found, creating a new one...", "Local patch file created at: ",
      "Local patch file creation failed.", "ERROR: XML from local patch file was null: ", nullptr,
      [] (LibraryRig& rig)
      { return juce::String (rig.synth2()->getNumBanks()) + "|" + rig.synth2()->getPatchName (7, 6); } },
    { "localWendraPatches.xml", [] (LibraryRig& rig) -> Manager { return rig.wendra(); },
      "Found existing patch file at: ", "Checking patch XML contents...", "Patch XML contents good.",
      "No patch XML file found, creating a new one...", "Local patch file created at: ",
      "Local patch file creation failed.", "ERROR: XML from local patch file was null: ", nullptr,
      [] (LibraryRig& rig)
      { return juce::String (rig.wendra()->getNumPatchBanks()) + "|" + rig.wendra()->getPatchName (5, 15); } },
    { "localWendraSequences.xml", [] (LibraryRig& rig) -> Manager { return rig.wendra(); },
      "Found existing sequence file at: ", "Checking sequence XML contents...", "Sequence XML contents good.",
      "No sequence XML file found, creating a new one...", "Local sequence file created at: ",
      "Local sequence file creation failed.", "ERROR: XML from local patch file was null: ", "XML CONTENTS ERROR",
      [] (LibraryRig& rig)
      { return juce::String (rig.wendra()->getNumSequenceBanks()) + "|" + rig.wendra()->getSequenceName (0, 15); } },
};

// Works on a copy of the log and cuts off its first lines. With a count taken before a second
// opening, what remains is what that opening logged, so texts from the first cannot satisfy an
// expectation.
juce::StringArray linesFrom (const LibraryRig& rig, int first)
{
    auto lines = rig.logLines();
    lines.removeRange (0, first);
    return lines;
}

/** What a library built in an empty data root holds: its file's text and its sample. */
std::pair<juce::String, juce::String> freshlyCreated (const FileCase& c)
{
    // A rig of its own, gone when the function returns, so the factory state is taken apart from
    // the rig under test.
    LibraryRig rig;
    // Held until the sample is taken, because the sample asks the rig for the manager again and
    // would otherwise reopen the library.
    const auto manager = c.open (rig);
    return { rig.file (c.fileName).loadFileAsString(), c.sample (rig) };
}

/** Drops the last item of the first bank, which every contents check notices. */
void dropAnItem (juce::XmlElement& root)
{
    // Needs a first bank with at least one item. With eight items, index 7 goes and the others
    // keep their positions. The second argument, true, deletes the removed element, which its
    // parent no longer owns.
    auto* bank = root.getFirstChildElement();
    bank->removeChildElement (bank->getChildElement (bank->getNumChildElements() - 1), true);
}
} // namespace

TEST (LocalLibraryCycle, AMissingFileIsCreatedFromTheFactoryDataBetweenTheBanners)
{
    for (const auto& c : files)
    {
        SCOPED_TRACE (c.fileName);
        LibraryRig rig;
        const auto manager = c.open (rig);
        const auto path = rig.file (c.fileName).getFullPathName();

        // The path in the second text tells the files apart, since the missing text is the same
        // for the TovinSynth2 and the Wendra patches.
        EXPECT_TRUE (appearInOrder (rig.logLines(), { c.missing, c.created + path }));
        EXPECT_TRUE (rig.file (c.fileName).existsAsFile());
        // Building a missing file does not count as a failed check, so the flag stays down.
        EXPECT_FALSE (manager->hasFailedCheck());
        // "NAME ERROR" is what a name getter gives for an item that is absent or has no name.
        EXPECT_FALSE (c.sample (rig).contains ("NAME ERROR"));
    }

    // The first and last log lines of a manager's opening. The closing text differs: one manager
    // ends on the bare rule, the others add a line feed after it.
    struct Banner
    {
        std::function<Manager (LibraryRig&)> open;
        const char* opening;
        const char* closing;
    };

    const juce::String rule = juce::String::repeatedString ("-", 30);
    const Banner banners[] {
        { [] (LibraryRig& rig) -> Manager { return rig.rhythm(); }, "[LocalRhythmFileManager]", "\n" },
        { [] (LibraryRig& rig) -> Manager { return rig.patches(); }, "[LocalPatchManager]", "" },
        { [] (LibraryRig& rig) -> Manager { return rig.synth2(); }, "[LocalTovinSynth2FileManager]", "\n" },
        { [] (LibraryRig& rig) -> Manager { return rig.wendra(); }, "[LocalWendraFileManager]", "\n" },
    };

    for (const auto& b : banners)
    {
        // A new rig for each manager, so the first and last lines of the log belong to this
        // manager's cycle and not to the one before.
        LibraryRig rig;
        const auto manager = b.open (rig);
        const auto lines = rig.logLines();
        // The opening banner is one log entry with line feeds inside it, not three entries, hence
        // the comparison with a single line.
        EXPECT_EQ (lines[0], "\n" + rule + "\n" + b.opening + "\n");
        EXPECT_EQ (lines[lines.size() - 1], rule + b.closing);
    }
}

TEST (LocalLibraryCycle, AGoodFileIsCheckedAndLeftAsItIs)
{
    for (const auto& c : files)
    {
        SCOPED_TRACE (c.fileName);
        LibraryRig rig;
        // The returned pointer is dropped at the end of this statement. The files now exist but no
        // manager does, so the opening below has to find and check them.
        c.open (rig);
        const auto file = rig.file (c.fileName);
        const auto text = file.loadFileAsString();
        // Taken after the first opening, to leave out its lines about missing and created files.
        const auto before = rig.logLines().size();

        const auto manager = c.open (rig);

        EXPECT_TRUE (appearInOrder (linesFrom (rig, before), { c.found + file.getFullPathName(), c.checking, c.good }));
        EXPECT_FALSE (manager->hasFailedCheck());
        // A check that passes must not save: the text is the same as before the second opening.
        EXPECT_EQ (file.loadFileAsString(), text);
    }
}

TEST (LocalLibraryCycle, AFailingFileRaisesTheFlagForOneSecond)
{
    for (const auto& c : files)
    {
        SCOPED_TRACE (c.fileName);
        LibraryRig rig;
        c.open (rig);
        const auto file = rig.file (c.fileName);
        // Edited while no manager is alive, so the damage is read by the next opening and not
        // hidden behind a library already in memory.
        rig.editFile (c.fileName, dropAnItem);
        // Read after the edit, because the comparison below is with the damaged file, not with the
        // factory one.
        const auto text = file.loadFileAsString();
        const auto before = rig.logLines().size();

        const auto manager = c.open (rig);
        const auto lines = linesFrom (rig, before);

        EXPECT_TRUE (appearInOrder (lines, { c.found + file.getFullPathName(), c.checking }));
        EXPECT_FALSE (lines.contains (c.good));
        // The absent message is looked for in the joined text, because StringArray::contains
        // matches whole lines and would miss a longer line such as the one that goes on with
        // "rebuilding file...".
        if (c.contentsError != nullptr)
            EXPECT_TRUE (appearInOrder (lines, { c.checking, c.contentsError }));
        else
            EXPECT_FALSE (lines.joinIntoString ("\n").contains ("XML CONTENTS ERROR"));

        if (juce::String (c.fileName) != "localSynthPatches.xml") // which alone is rebuilt (its own test)
        {
            EXPECT_EQ (file.loadFileAsString(), text);
        }

        // The rig's clock stands still unless advanced, so the limit is tested exactly: the flag
        // is up at 0 and 999 milliseconds and down at 1000. This holds for the rebuilt file too.
        EXPECT_TRUE (manager->hasFailedCheck());
        rig.clock.advance (999);
        EXPECT_TRUE (manager->hasFailedCheck());
        rig.clock.advance (1);
        EXPECT_FALSE (manager->hasFailedCheck());
    }
}

TEST (LocalLibraryCycle, AFileThatDoesNotParseIsMovedAsideAndBuiltAnewFromTheFactoryData)
{
    // Cut short; with a processing instruction after text inside an element, from which the
    // framework's parser never returns; with a name in bytes that are not UTF-8 ("name" with its
    // "a" in two bytes), which the framework's pool of names would hand on to the names of files
    // read later; with a declaration before bytes that are not UTF-8, which the framework's text
    // functions overrun when they look past the declaration.
    const std::string brokenFiles[] {
        "<library><bank_0 name=\"MINE\">", "<library><bank_0 name=\"MINE\">text<?x?>more</bank_0></library>",
        "<library><bank_0 n\xC1\xA1me=\"MINE\"/></library>",
        "<?xml version=\"1.0\"?>\r\n<library><bank_0 name=\"B\xC0\x80NK 0\"/></library>"
    };

    for (const auto& c : files)
    {
        for (const auto& broken : brokenFiles)
        {
            SCOPED_TRACE (std::string (c.fileName) + " " + broken);
            // Taken afresh for each broken text, before the rig under test exists, as the state
            // the rebuilt library must match.
            const auto [factoryText, factorySample] = freshlyCreated (c);
            LibraryRig rig;
            // Puts an empty file in place first. The broken bytes then go in raw, since some of
            // them are not valid UTF-8 and should not pass through a juce::String.
            rig.writeFile (c.fileName, {});
            const auto file = rig.file (c.fileName);
            ASSERT_TRUE (file.replaceWithData (broken.data(), broken.size()));
            // The backup lies beside the original: localRhythmKits.xml goes to
            // localRhythmKits-backup.xml.
            const auto backup = file.getSiblingFile (file.getFileNameWithoutExtension() + "-backup.xml");

            const auto manager = c.open (rig);
            const auto lines = rig.logLines();

            // The load error must be the very next line after the found text. indexOf gives -1 for
            // a line that is absent, which the added 1 turns into 0, so the assertion below stops
            // the test before a wrong line is read.
            const auto loadError = lines.indexOf (c.found + file.getFullPathName()) + 1;
            ASSERT_GT (loadError, 0);
            EXPECT_TRUE (lines[loadError].startsWith (c.loadFailed));
            EXPECT_GT (lines[loadError].length(), juce::String (c.loadFailed).length()) << "the parser's message";
            EXPECT_TRUE (appearInOrder (lines, { "Moved the old file aside to: " + backup.getFullPathName(),
                                                 c.created + file.getFullPathName() }));

            // Compared as bytes, because loading text that is not UTF-8 could change it and hide a
            // difference.
            juce::MemoryBlock kept;
            EXPECT_TRUE (backup.loadFileAsData (kept));
            EXPECT_EQ (kept, juce::MemoryBlock (broken.data(), broken.size()));
            EXPECT_EQ (file.loadFileAsString(), factoryText);
            EXPECT_EQ (c.sample (rig), factorySample);
            // A file that was moved aside and replaced does not raise the flag; that is kept for
            // files that parse but fail their contents check.
            EXPECT_FALSE (manager->hasFailedCheck());
        }
    }
}

TEST (LocalLibraryCycle, AFileThatDoesNotParseAndCannotBeMovedAsideIsNeverWrittenOver)
{
    // A change through the manager that saves the case's file, and what the library then reads.
    struct Change
    {
        // The name is a way to make two changes differ; the fills, which have no names, use its
        // length instead.
        std::function<void (LibraryRig&, const juce::String& name)> make;
        std::function<juce::String (LibraryRig&)> read;
    };
    // Keyed by the file names of the table above. The lookup uses at(), which throws for a missing
    // key, so a new row there needs an entry here.
    const std::map<juce::String, Change> changes {
        { "localRhythmPatterns.xml",
          { [] (LibraryRig& rig, const juce::String& n) { rig.rhythm()->setPatternBankName (2, n); },
            [] (LibraryRig& rig) { return rig.rhythm()->getPatternBankName (2); } } },
        { "localRhythmKits.xml",
          { [] (LibraryRig& rig, const juce::String& n) { rig.rhythm()->setKitBankName (2, n); },
            [] (LibraryRig& rig) { return rig.rhythm()->getKitBankName (2); } } },
        { "localRhythmFills.xml",
          { [] (LibraryRig& rig, const juce::String& n) {
               // "First" gives a first byte of 5 and "Second" one of 6, so the two changes write
               // different steps.
               rig.rhythm()->setFill (3, bytesOf ({ n.length(), 1, 2 }, 3));
           },
            [] (LibraryRig& rig) { return stepsOfFill (*rig.rhythm(), 3); } } },
        { "localSynthPatches.xml",
          { [] (LibraryRig& rig, const juce::String& n) { rig.patches()->setBankName (2, n); },
            [] (LibraryRig& rig) { return rig.patches()->getBankName (2); } } },
        { "localTovinSynth2Patches.xml",
          { [] (LibraryRig& rig, const juce::String& n) { rig.synth2()->setPatchName (2, 3, n); },
            [] (LibraryRig& rig) { return rig.synth2()->getPatchName (2, 3); } } },
        { "localWendraPatches.xml",
          { [] (LibraryRig& rig, const juce::String& n) { rig.wendra()->setPatchName (2, 3, n); },
            [] (LibraryRig& rig) { return rig.wendra()->getPatchName (2, 3); } } },
        { "localWendraSequences.xml",
          { [] (LibraryRig& rig, const juce::String& n) { rig.wendra()->setSequenceName (0, 3, n); },
            [] (LibraryRig& rig) { return rig.wendra()->getSequenceName (0, 3); } } },
    };
    const std::string broken = "<library><bank_0 name=\"MINE\">";

    for (const auto& c : files)
    {
        SCOPED_TRACE (c.fileName);
        const auto factorySample = freshlyCreated (c).second;
        LibraryRig rig;
        const RootTooDeepForABackup deep (c.fileName);
        // Set before any path is asked for and before the manager opens, so the file, its folder
        // and the library all lie under this root.
        rig.location = &deep;
        const auto file = rig.file (c.fileName);
        // Nothing has been opened under this root yet, so the folder must be made before the file
        // can be written.
        ASSERT_TRUE (rig.folder().createDirectory());
        ASSERT_TRUE (file.appendData (broken.data(), broken.size())); // in place: no longer temporary name

        const auto manager = c.open (rig);
        EXPECT_EQ (c.sample (rig), factorySample) << "the library works from the factory data";
        const auto& change = changes.at (c.fileName);
        const auto before = change.read (rig);
        // Two changes, and so two attempts to save, without which the check below that the warning
        // comes once would prove nothing.
        for (const auto* name : { "First", "Second" })
            change.make (rig, name);
        EXPECT_NE (change.read (rig), before) << "the changes live in memory";

        juce::MemoryBlock onDisk;
        EXPECT_TRUE (file.loadFileAsData (onDisk));
        EXPECT_EQ (onDisk, juce::MemoryBlock (broken.data(), broken.size())) << "the unread file stays as it was";
        const auto lines = rig.logLines();
        EXPECT_TRUE (appearInOrder (
            lines, { "Could not move the old file aside, so it stays as it is: " + file.getFullPathName(),
                     "The library works from memory and cannot save its changes to: " + file.getFullPathName() }));
        // First and last position agree when the text occurs once. They would also agree at -1 if
        // it were absent, but the expectation above has already required the line.
        EXPECT_EQ (lines.joinIntoString ("\n").indexOf ("cannot save"),
                   lines.joinIntoString ("\n").lastIndexOf ("cannot save"))
            << "said once, not at every save";
        EXPECT_FALSE (lines.contains (c.created + file.getFullPathName()));
    }
}

TEST (LocalLibraryCycle, AFolderThatCannotBeWrittenLeavesTheFactoryLibraryInMemory)
{
    for (const auto& c : files)
    {
        SCOPED_TRACE (c.fileName);
        const auto factorySample = freshlyCreated (c).second;
        LibraryRig rig;
        // Must come before the opening, so that the first attempt to create the file already
        // fails.
        rig.blockFolder();

        const auto manager = c.open (rig);
        const auto path = rig.file (c.fileName).getFullPathName();

        EXPECT_TRUE (appearInOrder (rig.logLines(), { c.missing, c.creationFailed + path }));
        EXPECT_FALSE (rig.logLines().contains (c.created + path));
        // The failed write costs the file but not the library: the sample equals that of a library
        // whose file was written.
        EXPECT_EQ (c.sample (rig), factorySample);
    }
}

TEST (LocalLibraryCycle, WithoutAUserDataRootNothingIsWrittenAnywhere)
{
    // A default juce::File has an empty path, which here stands for a platform that gives no data
    // folder. The object is declared before the library and so outlives it.
    struct NoRoot final : QVT_App_Data_Location
    {
        juce::File getUserDataRoot() const override { return {}; }
    } noRoot;

    LibraryRig rig;
    const auto library = LocalTovinSynth2FileManager::open (noRoot, rig.clock);

    EXPECT_EQ (library->getFilePath(), "");
    // The path is empty, so the failure text stands with nothing after it.
    EXPECT_TRUE (appearInOrder (
        rig.logLines(), { "No patch XML file found, creating a new one...", "Local patch file creation failed." }));
    // A folder name joined to an empty root would land at the top of the file system, which is
    // where this looks.
    EXPECT_FALSE (juce::File ("/TovinApp").exists());
    EXPECT_EQ (library->getNumBanks(), 8);
}
