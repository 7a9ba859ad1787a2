// What the libraries do better than their first description: one manager per file shared by all
// its owners, so no owner overwrites what another saved; an item written into a bank that lacks its
// element is kept, and only a save that happened is confirmed; a new file that cannot be written
// leaves its built library in memory. (The first synthesizer's backup before a rebuild and the
// backup of a file that does not parse are tested with their cycles.)

#include "LibraryRig.h"

namespace
{
// One row for each file, with a way to write an item of bank 0 and read it back. Both functions
// ask the rig for the manager on every call, so whether they work on memory or on a reopened file
// depends on the test holding an owner.
struct ItemCase
{
    const char* fileName;
    // The name is ignored by the fills, which have none.
    std::function<void (LibraryRig&, int slot, const juce::String& name)> write;
    std::function<juce::String (LibraryRig&, int slot)> read;
    const char* confirmation; // of writing item 3 of bank 0
};

/** Whether a fill holds step 1 of track 0, which the writes below set and no factory fill does. */
juce::String fillWritten (LibraryRig& rig, int fill)
{
    TovinRhythm::StepFlags steps;
    rig.rhythm()->getFill (fill, steps);
    // The fills are written with a first byte of 0x40, whose second highest bit is read as step 1
    // of track 0. That one step is enough to tell a written fill from a factory one.
    return steps[0][1] != 0 ? "written" : "factory";
}

// Names and bytes are kept minimal, since the tests ask whether an item arrived and not what it
// holds. The first synthesizer confirms with one general text, the others with the bank and item
// number.
const ItemCase items[] {
    { "localRhythmPatterns.xml",
      [] (LibraryRig& rig, int slot, const juce::String& name)
      { rig.rhythm()->setPattern (0, slot, bytesOf ({ 128 }, 16), name, {}); },
      [] (LibraryRig& rig, int slot) { return rig.rhythm()->getPatternName (0, slot); },
      "Pattern 0 : 3 saved to file!" },
    { "localRhythmKits.xml",
      [] (LibraryRig& rig, int slot, const juce::String& name) { rig.rhythm()->setKit (0, slot, {}, name); },
      [] (LibraryRig& rig, int slot) { return rig.rhythm()->getKitName (0, slot); }, "Kit 0 : 3 saved to file!" },
    { "localRhythmFills.xml",
      [] (LibraryRig& rig, int slot, const juce::String&) { rig.rhythm()->setFill (slot, bytesOf ({ 0x40 }, 16)); },
      [] (LibraryRig& rig, int slot) { return fillWritten (rig, slot); }, "Fill 0 : 3 saved to file!" },
    { "localSynthPatches.xml",
      [] (LibraryRig& rig, int slot, const juce::String& name) { rig.patches()->setPatch (0, slot, { 1 }, name); },
      [] (LibraryRig& rig, int slot) { return rig.patches()->getPatchName (0, slot); },
      "Patches successfully saved to disk" },
    { "localTovinSynth2Patches.xml",
      [] (LibraryRig& rig, int slot, const juce::String& name)
      { rig.synth2()->setPatch (0, slot, bytesOf ({}, 71), name); },
      [] (LibraryRig& rig, int slot) { return rig.synth2()->getPatchName (0, slot); }, "Patch 0 : 3 saved to file!" },
    { "localWendraPatches.xml",
      [] (LibraryRig& rig, int slot, const juce::String& name)
      { rig.wendra()->setPatch (0, slot, bytesOf ({}, 81), name); },
      [] (LibraryRig& rig, int slot) { return rig.wendra()->getPatchName (0, slot); }, "Patch 0 : 3 saved to file!" },
    { "localWendraSequences.xml",
      [] (LibraryRig& rig, int slot, const juce::String& name)
      { rig.wendra()->setSequence (0, slot, bytesOf ({}, 1806), name); },
      [] (LibraryRig& rig, int slot) { return rig.wendra()->getSequenceName (0, slot); },
      "Sequence 0 : 3 saved to file!" },
};

/** What reading an item written under `name` gives: fills have no names. */
juce::String readsAs (const ItemCase& c, const char* name)
{
    // A fill reads as "written" whatever name was passed, so the same expectation serves all the
    // rows.
    return juce::String (c.fileName) == "localRhythmFills.xml" ? "written" : name;
}

// Three files share the rhythm manager and are recognised by their prefix. Whatever is not matched
// falls through to the Wendra manager, so a file of a new manager needs its own branch before the
// last return.
std::shared_ptr<LocalLibraryManager> ownerOf (LibraryRig& rig, const juce::String& fileName)
{
    if (fileName.startsWith ("localRhythm"))
        return rig.rhythm();
    if (fileName == "localSynthPatches.xml")
        return rig.patches();
    if (fileName == "localTovinSynth2Patches.xml")
        return rig.synth2();
    return rig.wendra();
}
} // namespace

TEST (LocalLibraryMends, TwoOwnersOfALibraryShareOneManagerAndKeepWhatEachSaved)
{
    for (const auto& c : items)
    {
        SCOPED_TRACE (c.fileName);
        LibraryRig rig;

        {
            const auto firstEditor = ownerOf (rig, c.fileName);
            const auto secondEditor = ownerOf (rig, c.fileName);
            // Compares the pointers: both owners must hold the very same object, not two managers
            // with equal contents.
            ASSERT_EQ (firstEditor, secondEditor);

            // Saved into neighbouring slots. With two separate managers, the second save would
            // write a copy without the first change.
            c.write (rig, 1, "FIRST");
            c.write (rig, 2, "SECOND");
        }

        // Both owners have gone with the block above, so this opening reads the file and shows
        // what was saved rather than what was in memory.
        const auto reopened = ownerOf (rig, c.fileName);
        EXPECT_EQ (c.read (rig, 1), readsAs (c, "FIRST"));
        EXPECT_EQ (c.read (rig, 2), readsAs (c, "SECOND"));
    }
}

TEST (LocalLibraryMends, ALibraryOnAnotherDataLocationHasAnotherManager)
{
    // Each rig has its own data location, so sharing must depend on the location and not just on
    // the kind of library.
    LibraryRig first, second;
    const auto one = first.synth2();
    const auto other = second.synth2();

    EXPECT_NE (one, other);
    one->setPatchName (0, 0, "ONLY HERE");
    EXPECT_NE (other->getPatchName (0, 0), "ONLY HERE");
}

TEST (LocalLibraryMends, AnItemWrittenIntoABankLackingItsElementIsKept)
{
    for (const auto& c : items)
    {
        SCOPED_TRACE (c.fileName);
        LibraryRig rig;
        // Opened and dropped at once, to have the factory file on disk before it is edited.
        ownerOf (rig, c.fileName);
        juce::String tag;
        rig.editFile (c.fileName,
                      [&] (juce::XmlElement& root)
                      {
                          // Renaming the item takes its tag away but keeps the number of items.
                          // The old tag is remembered because it differs from file to file.
                          auto* item = root.getFirstChildElement()->getChildElement (3);
                          tag = item->getTagName();
                          item->setTagName ("spare");
                      });
        const auto owner = ownerOf (rig, c.fileName);
        // Clears what the opening wrote, so the exact comparison below sees the write's own line
        // and nothing else.
        rig.debugLines.clear();

        c.write (rig, 3, "NEW");

        // Reads go by position, so finding the new item at 3 shows that it was inserted at its
        // place and not added at the end.
        EXPECT_EQ (c.read (rig, 3), readsAs (c, "NEW"));
        EXPECT_EQ (rig.debugLines, juce::StringArray (c.confirmation));
        const auto root = juce::parseXML (rig.file (c.fileName));
        EXPECT_EQ (root->getFirstChildElement()->getChildElement (3)->getTagName(), tag);
        // The element without a matching tag is not overwritten; it moves from position 3 to 4.
        EXPECT_EQ (root->getFirstChildElement()->getChildElement (4)->getTagName(), "spare");
    }
}

TEST (LocalLibraryMends, ASaveThatFailedIsNeverConfirmed)
{
    for (const auto& c : items)
    {
        SCOPED_TRACE (c.fileName);
        LibraryRig rig;
        // Opened while the folder can still be written, and held to the end. The library is
        // therefore complete, the save after the block is what fails, and the last read comes from
        // this same manager.
        const auto owner = ownerOf (rig, c.fileName);
        rig.blockFolder();
        rig.debugLines.clear();

        c.write (rig, 3, "NEW");

        // One line and no more, so a confirmation cannot stand beside the failure message; it also
        // guards the index below.
        ASSERT_EQ (rig.debugLines.size(), 1);
        EXPECT_TRUE (rig.debugLines[0].contains ("failed")) << rig.debugLines[0];
        EXPECT_EQ (c.read (rig, 3), readsAs (c, "NEW")) << "the change stays in memory for the next save";
    }
}

TEST (LocalLibraryMends, ANewFileThatCannotBeWrittenKeepsItsBuiltBanks)
{
    LibraryRig rig;
    // Blocked before either manager exists, so none of their files can be created and the counts
    // below come from memory.
    rig.blockFolder();

    const auto synth2 = rig.synth2();
    const auto wendra = rig.wendra();

    EXPECT_EQ (synth2->getNumBanks(), 8);
    EXPECT_EQ (wendra->getNumPatchBanks(), 6);
    EXPECT_EQ (wendra->getNumSequenceBanks(), 1);
    EXPECT_EQ (wendra->getSequenceName (0, 15), "Init Seq 15");
    // The first two texts are the same, so the path tells the two patch files apart. The order is
    // that of opening: TovinSynth2, then the Wendra patches, then the sequences.
    EXPECT_TRUE (appearInOrder (
        rig.logLines(),
        { "Local patch file creation failed." + rig.file ("localTovinSynth2Patches.xml").getFullPathName(),
          "Local patch file creation failed." + rig.file ("localWendraPatches.xml").getFullPathName(),
          "Local sequence file creation failed." + rig.file ("localWendraSequences.xml").getFullPathName() }));
}

TEST (LocalLibraryMends, AByteBlockClaimingAnyCountReadsAtMostTheBytesItsItemHolds)
{
    // The framework's decoder sets aside whatever count the text claims: a changed file could make
    // one read take gigabytes, or fail on a negative count.
    struct Reader
    {
        // One kind of item with a byte block: how to write it, which element carries the block,
        // and how to read the bytes back.
        const char* fileName;
        std::function<void (LibraryRig&)> write;
        // Must return the element whose last attribute is the block, because the edit below
        // changes the last attribute without looking at its name.
        std::function<juce::XmlElement*(juce::XmlElement& root)> blockElement;
        std::function<juce::Array<juce::uint8> (LibraryRig&)> read;
        // What a correct read gives; its size is also the length expected when the count is
        // refused.
        juce::Array<juce::uint8> written;
    };
    TovinRhythm::AnimationBlock animation {};
    // The first and the last of the 80 bytes are set, so a block cut short or shifted is noticed.
    animation[0] = 0x11;
    animation[79] = 0x22;
    const Reader readers[] {
        { "localWendraPatches.xml",
          [] (LibraryRig& rig) {
              rig.wendra()->setPatch (0, 1, bytesOf ({ 0x11, 0x22 }, 81), "Bass");
          },
          [] (juce::XmlElement& root) { return root.getChildElement (0)->getChildElement (1); },
          [] (LibraryRig& rig)
          {
              juce::Array<juce::uint8> record;
              rig.wendra()->getPatch (0, 1, record);
              return record;
          },
          bytesOf ({ 0x11, 0x22 }, 81) },
        { "localRhythmPatterns.xml",
          [&] (LibraryRig& rig) { rig.rhythm()->setPattern (0, 1, bytesOf ({}, 16), "Beat", animation); },
          [] (juce::XmlElement& root)
          { return root.getChildElement (0)->getChildElement (1)->getChildByName ("anim"); },
          [] (LibraryRig& rig)
          {
              TovinRhythm::StepFlags steps;
              TovinRhythm::AnimationBlock read;
              rig.rhythm()->getPattern (0, 1, steps, read);
              return juce::Array<juce::uint8> (read.data(), (int) read.size());
          },
          juce::Array<juce::uint8> (animation.data(), (int) animation.size()) },
    };
    // The count the text claims, and whether the item's bytes are read.
    const std::pair<const char*, bool> counts[] { { "4000000000", true },
                                                  { "99999999999999999999", true },
                                                  { "-1", false },
                                                  { "-2147483648", false },
                                                  { "", false } };

    for (const auto& reader : readers)
    {
        // Five claims for each reader: one past a signed 32-bit number, one past 64 bits, two
        // negative ones and none at all.
        for (const auto& [count, read] : counts)
        {
            SCOPED_TRACE (juce::String (reader.fileName) + " claiming " + count);
            LibraryRig rig;
            // No manager is held here or below, so the write is saved and its manager dropped, and
            // the final read opens the edited file.
            reader.write (rig);
            // The count is copied into a capture of its own, because C++17 does not let a lambda
            // capture a structured binding by name.
            rig.editFile (reader.fileName,
                          [&, claimed = count] (juce::XmlElement& root)
                          {
                              auto* element = reader.blockElement (root);
                              const auto last = element->getNumAttributes() - 1;
                              // Swaps the number before the first dot and keeps the dot and the
                              // data: "81.…" becomes "4000000000.…", or just ".…" for the empty
                              // claim.
                              element->setAttribute (
                                  element->getAttributeName (last),
                                  claimed + element->getAttributeValue (last).fromFirstOccurrenceOf (".", true, false));
                          });

            // A count that is too large is cut to the item's own length, so the bytes come back
            // whole. A negative or missing one gives an item of full length filled with zeros.
            EXPECT_EQ (reader.read (rig), read ? reader.written : bytesOf ({}, reader.written.size()));
        }
    }
}
