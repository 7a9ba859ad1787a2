// The first synthesizer's library: a first start around the factory banks, the rebuild of a file
// that fails its check (moved aside first, the user told a second later), and the lines of its
// saves and resets, which report what really happened.

#include "LibraryRig.h"

namespace
{
// The 32 values expected of a generated INIT patch, listed by position and compared one by one
// with what getPatch returns.
const int defaultPatch[] { 0, 0, 65, 0, 0, 0, 0, 127, 0, 0,   63, 0, 0, 0, 0, 0,
                           0, 2, 1,  3, 2, 0, 0, 127, 0, 127, 66, 0, 0, 0, 0, 0 };

/** A factory document of three banks of one patch "F<bank>" with all 32 values 7, except that
    the patch of bank 1 lacks controller 86 (position 30). */
juce::String threeFactoryBanks()
{
    // The attribute names come from LocalPatchManager::controllers, so the document follows the
    // library's own controller list. With one patch in a bank, slots 1 to 15 are left out of the
    // text.
    juce::String text = "<localPatches>";
    for (int b = 0; b < 3; ++b)
    {
        text << "<bank_" << b << " name=\"FACTORY " << b << "\"><patch_0 name=\"F" << b << "\"";
        // Only one attribute in the document is skipped, so a zero read at its position can only
        // come from its absence; the others hold 7.
        for (auto controller : LocalPatchManager::controllers)
            if (!(b == 1 && controller == 86))
                text << " cc:" << controller << "=\"7\"";
        text << "/></bank_" << b << ">";
    }
    return text + "</localPatches>";
}

juce::Array<juce::int16> thirtyTwoZeros()
{
    juce::Array<juce::int16> zeros;
    zeros.insertMultiple (0, 0, 32);
    return zeros;
}

using Break = std::function<void (juce::XmlElement&)>;

// Each entry pairs a trace label with one edit that spoils a valid file. The first removes and
// deletes child 31, the last of 32, leaving 31. The order matters:
// ALaterRebuildKeepsTheEarlierBackup picks entries 0 and 2 by index.
const std::pair<const char*, Break> failingFiles[] {
    { "31 banks", [] (juce::XmlElement& root) { root.removeChildElement (root.getChildElement (31), true); } },
    { "a patch without a name",
      [] (juce::XmlElement& root) { root.getChildElement (30)->getChildElement (2)->removeAttribute ("name"); } },
    { "a bank named error", [] (juce::XmlElement& root) { root.getChildElement (5)->setAttribute ("name", "error"); } },
};
} // namespace

TEST (LocalPatchLibrary, AFirstStartKeepsTheFactoryBanksAndAddsInitBanksUpToThirtyTwo)
{
    LibraryRig rig;
    const TextFactoryData factory (threeFactoryBanks());
    const auto library = LocalPatchManager::open (rig.root, rig.clock, factory, rig.notice);

    EXPECT_EQ (library->getBankName (2), "FACTORY 2");
    EXPECT_EQ (library->getPatchName (1, 0), "F1");
    const auto factoryPatch = library->getPatch (1, 0);
    // Positions 29 and 30 are neighbours: the first holds its factory 7, the second reads 0
    // because its controller is missing from bank 1.
    EXPECT_EQ (factoryPatch[29], 7);
    EXPECT_EQ (factoryPatch[30], 0);

    // The factory banks occupy 0 to 2, so the generated ones start at 3. Slot 15 is the last of a
    // bank.
    for (int bank = 3; bank < 32; ++bank)
    {
        EXPECT_EQ (library->getBankName (bank), "BANK " + juce::String (bank));
        EXPECT_EQ (library->getPatchNames (bank)[15], "INIT");
    }

    // The last slot of the last bank, so the default values must have been filled in right to the
    // end.
    const auto init = library->getPatch (31, 15);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (init[i], defaultPatch[i]) << "value " << i;

    // The document it built is the one it keeps: the file reads back the same.
    const auto root = juce::parseXML (rig.file ("localSynthPatches.xml"));
    EXPECT_EQ (root->getNumChildElements(), 32);
    EXPECT_EQ (root->getChildElement (3)->getTagName(), "bank_3");
}

TEST (LocalPatchLibrary, AFileFailingItsCheckIsMovedAsideRebuiltEmptyAndTheUserToldASecondLater)
{
    for (const auto& [label, breakFile] : failingFiles)
    {
        SCOPED_TRACE (label);
        LibraryRig rig;
        // Opening writes a complete file, and this patch gives it user content at 4:4. After the
        // rebuild that place must read 32 zeros.
        rig.patches()->setPatch (4, 4, { 1, 2, 3 }, "MINE");
        rig.editFile ("localSynthPatches.xml", breakFile);
        // Taken after the edit but before the library is opened again, because that opening
        // replaces the file. The backup must equal this text exactly.
        const auto userFile = rig.file ("localSynthPatches.xml").loadFileAsString();

        const auto library = rig.patches();

        const auto backup = rig.file ("localSynthPatches-backup.xml");
        EXPECT_EQ (backup.loadFileAsString(), userFile);
        // The order is the point: the old file is moved before the new one is reported, so the
        // user's data is kept before anything is written in its place.
        EXPECT_TRUE (
            appearInOrder (rig.logLines(), { "Checking XML contents...", "XML CONTENTS ERROR: rebuilding file...",
                                             "Moved the old file aside to: " + backup.getFullPathName(),
                                             "Successfully reset XML patch file" }));

        const auto rebuilt = juce::parseXML (rig.file ("localSynthPatches.xml"));
        // An assertion rather than an expectation, since the next line dereferences the first
        // child.
        ASSERT_EQ (rebuilt->getNumChildElements(), 32);
        EXPECT_EQ (rebuilt->getFirstChildElement()->getStringAttribute ("name"), "BANK 0");
        // A rebuild fills its slots with "EMPTY" and zeros, whereas a first start fills them with
        // "INIT" and the default values.
        EXPECT_EQ (library->getPatchNames (31)[15], "EMPTY");
        EXPECT_EQ (library->getPatch (4, 4), thirtyTwoZeros());

        // The clock moves only by hand: nothing is shown at 999 ms, the notice comes at 1000, and
        // 5000 ms more bring no second one.
        rig.clock.advance (999);
        EXPECT_EQ (rig.notice.shown, 0);
        rig.clock.advance (1);
        EXPECT_EQ (rig.notice.shown, 1);
        rig.clock.advance (5000);
        EXPECT_EQ (rig.notice.shown, 1);
    }
}

TEST (LocalPatchLibrary, ALaterRebuildKeepsTheEarlierBackup)
{
    LibraryRig rig;
    rig.patches();
    rig.editFile ("localSynthPatches.xml", failingFiles[0].second);
    const auto first = rig.file ("localSynthPatches.xml").loadFileAsString();
    // This opening moves the first spoiled file aside and rebuilds 32 banks, which gives the
    // second edit a whole file to spoil.
    rig.patches();

    rig.editFile ("localSynthPatches.xml", failingFiles[2].second);
    const auto second = rig.file ("localSynthPatches.xml").loadFileAsString();
    rig.patches();

    // The older backup keeps its name and text; the later one gets the numbered name instead of
    // overwriting it.
    EXPECT_EQ (rig.file ("localSynthPatches-backup.xml").loadFileAsString(), first);
    EXPECT_EQ (rig.file ("localSynthPatches-backup(2).xml").loadFileAsString(), second);
}

TEST (LocalPatchLibrary, SavesAndResetsReportWhatReallyHappened)
{
    LibraryRig rig;
    const auto library = rig.patches();

    library->setPatch (0, 3, { -1 }, "SAVED");
    // The whole list is compared, so opening the library added no line and the one save added
    // exactly one.
    EXPECT_EQ (rig.debugLines, juce::StringArray ("Patches successfully saved to disk"));
    EXPECT_EQ (library->getPatch (0, 3)[0], -1);

    // From here on writes fail. Clearing the lines leaves only those of the next two calls to
    // compare.
    rig.blockFolder();
    rig.debugLines.clear();
    library->setPatch (0, 4, { 5 }, "KEPT");
    library->setBankName (1, "RENAMED");
    EXPECT_EQ (rig.debugLines,
               juce::StringArray ({ "Saving patches to disk failed", "Saving patches to disk failed" }));
    // A failed save does not undo the change: the library in memory keeps the new patch and bank
    // names.
    EXPECT_EQ (library->getPatchName (0, 4), "KEPT");
    EXPECT_EQ (library->getBankName (1), "RENAMED");

    library->resetPatchFile();
    EXPECT_FALSE (rig.logLines().contains ("Successfully reset XML patch file"));
    EXPECT_TRUE (rig.logLines().contains ("Resetting XML patch file failed: " +
                                          rig.file ("localSynthPatches.xml").getFullPathName()));
    // The reset also takes effect in memory although its file could not be written, so "KEPT" is
    // gone.
    EXPECT_EQ (library->getPatchName (0, 4), "EMPTY");
}

TEST (LocalPatchLibrary, AWriteIntoAMissingBankWritesNothing)
{
    LibraryRig rig;
    const auto library = rig.patches();
    const auto text = rig.file ("localSynthPatches.xml").loadFileAsString();

    // Banks run from 0 to 31, so 32 is one past the end and -1 one before the start. The number
    // goes into the tag as it is, hence "bank_-1" in the log.
    library->setPatch (32, 0, { 1 }, "NOWHERE");
    library->setBankName (-1, "NOWHERE");

    EXPECT_TRUE (
        appearInOrder (rig.logLines(), { "No Element found with tag: bank_32", "No Element found with tag: bank_-1" }));
    // No line at all, neither success nor failure, shows that the call ended before any save was
    // tried.
    EXPECT_TRUE (rig.debugLines.isEmpty());
    EXPECT_EQ (rig.file ("localSynthPatches.xml").loadFileAsString(), text);
    // Reads outside the library give fixed fallbacks instead of failing. The last one asks for
    // slot 16 of a bank that exists, one past its last slot.
    EXPECT_EQ (library->getPatchName (32, 0), "NAME ERROR");
    EXPECT_EQ (library->getPatch (32, 0), thirtyTwoZeros());
    EXPECT_EQ (library->getPatch (0, 16), thirtyTwoZeros());
}
