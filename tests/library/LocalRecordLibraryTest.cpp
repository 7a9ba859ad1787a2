// The synthesizer 2.0 and Wendra libraries, twins over one implementation: their first start, their
// contents checks, masked and unmasked records, banks added and deleted, and saves that report only
// what was written.

#include "LibraryRig.h"

#include <set>

namespace
{
// The 71 bytes of a newly added patch. None is above 0x7F, so the masking on reading leaves them
// unchanged.
const int synth2Init[] { 0x3F, 0x00, 0x00, 0x24, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x7F, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x3F, 0x3F, 0x3F, 0x00, 0x7F, 0x00, 0x00, 0x7F, 0x00,
                         0x24, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x7F, 0x3F, 0x01, 0x7F, 0x3F, 0x02, 0x7F, 0x3F, 0x03, 0x7F, 0x3F, 0x04,
                         0x7F, 0x3F, 0x05, 0x7F, 0x3F, 0x06, 0x7F, 0x3F, 0x07, 0x7F, 0x3F };

/** The Wendra's default sequence. */
juce::Array<juce::uint8> defaultSequence()
{
    // The length adds up to 1806 bytes: 256 groups of 6 make 1536, four lanes of 67 make 268, and
    // two bytes end it. The last index is therefore 1805.
    juce::Array<juce::uint8> bytes;
    for (int group = 0; group < 256; ++group)
        for (int b : { 0xFF, 0xFF, 0, 0, 0, 0 })
            bytes.add ((juce::uint8) b);
    // A lane is 0xFE, 64 bytes of 0xFF and two ones. The lanes start at 1536, 1603, 1670 and 1737.
    for (int lane = 0; lane < 4; ++lane)
    {
        bytes.add (0xFE);
        for (int i = 0; i < 64; ++i)
            bytes.add (0xFF);
        bytes.add (1);
        bytes.add (1);
    }
    bytes.add (0x20);
    bytes.add (0);
    return bytes;
}

juce::String namesWithNumbers (const juce::String& prefix, int digits, int count)
{
    // Numbers are padded with zeros on the left, so three digits give "Init Patch 000", "Init
    // Patch 001" and so on. Joining the names lets one string comparison cover their text, number
    // and order.
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
        names.add (prefix + juce::String (i).paddedLeft ('0', digits));
    return names.joinIntoString ("|");
}

/** A synthesizer 2.0 file of one bank whose eight patches `item` writes. */
juce::String synth2File (const std::function<juce::String (int slot)>& item)
{
    // What `item` returns is put in as it is, so a case can leave out a slot by returning no
    // element for it.
    juce::String text = "<TovinSynth2Patches><bank_0 name=\"BANK 0\">";
    for (int s = 0; s < 8; ++s)
        text << item (s);
    return text + "</bank_0></TovinSynth2Patches>";
}

juce::String plainPatch (int slot, const juce::String& inside = {}, const juce::String& name = "name=\"P\"")
{
    // `name` is the whole attribute and not just its value, so a case can drop the attribute
    // altogether. `inside` becomes the content of the patch element.
    const auto tag = "patch_" + juce::String (slot);
    return "<" + tag + " " + name + " patch=\"" + zeroBlock (71) + "\">" + inside + "</" + tag + ">";
}
} // namespace

TEST (LocalRecordLibrary, ASynth2FirstStartWithoutTheFolderWritesEachPatchThenTheWholeFile)
{
    LibraryRig rig;
    const auto library = rig.synth2();

    const auto lines = rig.logLines();
    // One such line for each patch: 8 banks of 8 make 64.
    EXPECT_EQ (rig.log.linesStartingWith ("Local Patch element creation failed.").size(), 64);
    EXPECT_EQ (lines[lines.size() - 2],
               "Local patch file created at: " + rig.file ("localTovinSynth2Patches.xml").getFullPathName());

    const auto root = juce::parseXML (rig.file ("localTovinSynth2Patches.xml"));
    EXPECT_EQ (root->getTagName(), "TovinSynth2Patches");
    // The loop below dereferences children by index, so it must not run on a shorter document.
    ASSERT_EQ (root->getNumChildElements(), 8);

    juce::Array<juce::uint8> record;
    for (int bank = 0; bank < 8; ++bank)
    {
        EXPECT_EQ (root->getChildElement (bank)->getTagName(), "bank_" + juce::String (bank));
        EXPECT_EQ (root->getChildElement (bank)->getStringAttribute ("name"), "BANK " + juce::String (bank));

        for (int slot = 0; slot < 8; ++slot)
        {
            const auto name = library->getPatchName (bank, slot);
            EXPECT_TRUE (name.isNotEmpty() && name.length() <= 16) << name;
            EXPECT_EQ (root->getChildElement (bank)->getChildElement (slot)->getTagName(),
                       "patch_" + juce::String (slot));
            library->getPatch (bank, slot, record);
            ASSERT_EQ (record.size(), 71);
            // Two conditions are compared with each other, so this works both ways: the patch at
            // 7:7 must be all zeros, and no other patch may be.
            EXPECT_EQ (std::count (record.begin(), record.end(), 0) == 71, bank == 7 && slot == 7)
                << bank << ":" << slot;
        }
    }

    // Once the folder is there, the file is written only as a whole.
    LibraryRig withFolder;
    // The folder has to exist before the library is opened, since the first start happens during
    // opening.
    withFolder.folder().createDirectory();
    withFolder.synth2();
    EXPECT_TRUE (withFolder.log.linesStartingWith ("Local Patch element creation failed.").isEmpty());
}

TEST (LocalRecordLibrary, TheSynth2ContentsCheck)
{
    // `holds` says whether the library should accept the file; the label only names the case in a
    // failure message.
    struct Case
    {
        const char* label;
        juce::String file;
        bool holds;
    };

    // A bank needs eight patches, each with a name other than "error". If a patch has children,
    // the first one decides: "Patch" passes whatever its capitals, but "data" fails even with a
    // "patch" behind it. A file without banks fails too.
    const Case cases[] {
        { "eight named patches", synth2File ([] (int s) { return plainPatch (s); }), true },
        { "seven patches", synth2File ([] (int s) { return s < 7 ? plainPatch (s) : juce::String(); }), false },
        { "a patch without a name", synth2File ([] (int s) { return plainPatch (s, {}, s == 3 ? "" : "name=\"P\""); }),
          false },
        { "a patch named error",
          synth2File ([] (int s) { return plainPatch (s, {}, s == 3 ? "name=\"error\"" : "name=\"P\""); }), false },
        { "a first child Patch", synth2File ([] (int s) { return plainPatch (s, s == 5 ? "<Patch/>" : ""); }), true },
        { "a first child data", synth2File ([] (int s) { return plainPatch (s, s == 5 ? "<data/><patch/>" : ""); }),
          false },
        { "no bank", "<TovinSynth2Patches/>", false },
    };

    for (const auto& c : cases)
    {
        LibraryRig rig;
        // Written before opening, so the library finds a file to check and does not build its own.
        rig.writeFile ("localTovinSynth2Patches.xml", c.file);
        const auto library = rig.synth2();

        EXPECT_EQ (library->hasFailedCheck(), !c.holds) << c.label;
        // Good or bad, the file stays as it was. A failed check here only sets a flag, unlike the
        // first synthesizer's library, which moves the file aside and rebuilds it.
        EXPECT_EQ (rig.file ("localTovinSynth2Patches.xml").loadFileAsString(), c.file) << c.label;
        // The lines are joined first because contains on a string array matches whole entries,
        // while this looks for the word inside any line.
        EXPECT_FALSE (rig.logLines().joinIntoString ("\n").contains ("ERROR")) << c.label;
    }
}

TEST (LocalRecordLibrary, PatchesReadBackMaskedAndSequencesWhole)
{
    LibraryRig rig;
    const auto synth2 = rig.synth2();
    const auto wendra = rig.wendra();
    juce::Array<juce::uint8> record;

    synth2->setPatch (2, 5, bytesOf ({ 0x85, 0x7F, 0xFF }, 80), "Masked"); // only 71 bytes are kept
    // Reading clears the top bit of each byte: 0x85 becomes 0x05, 0xFF becomes 0x7F, and 0x7F
    // stays. The nine bytes beyond 71 are gone.
    synth2->getPatch (2, 5, record);
    EXPECT_EQ (record, bytesOf ({ 0x05, 0x7F, 0x7F }, 71));
    EXPECT_TRUE (rig.debugLines.contains ("Patch 2 : 5 saved to file!"));

    // A Wendra patch is 81 bytes long and is masked the same way. 5:15 is the last slot of its
    // last factory bank.
    wendra->setPatch (5, 15, bytesOf ({ 0x85 }, 81), "Masked");
    wendra->getPatch (5, 15, record);
    EXPECT_EQ (record, bytesOf ({ 0x05 }, 81));

    // The default sequence is full of 0xFF and 0xFE, so masking it as patches are masked would
    // show at once.
    wendra->getSequence (0, 9, record);
    EXPECT_EQ (record, defaultSequence());

    auto sequence = defaultSequence();
    // This is the last byte, and its top bit is set, so the comparison would catch both a sequence
    // cut short and one that was masked.
    sequence.set (1805, 0x99);
    wendra->setSequence (0, 9, sequence, "Kept");
    wendra->getSequence (0, 9, record);
    EXPECT_EQ (record, sequence);
    EXPECT_TRUE (rig.debugLines.contains ("Sequence 0 : 9 saved to file!"));

    // A record that is too short comes back completed with zeros, and so does one that is not there.
    synth2->setPatch (0, 0, bytesOf ({ 9 }, 1), "Short");
    // One byte was stored, so the record read back is that 9 followed by 70 zeros.
    synth2->getPatch (0, 0, record);
    EXPECT_EQ (record, bytesOf ({ 9 }, 71));
    // Banks run from 0 to 7. The array still holds the patch read before, so it must be
    // overwritten with zeros and not left as it was.
    synth2->getPatch (9, 0, record);
    EXPECT_EQ (record, bytesOf ({}, 71));
    // The list for a missing bank keeps its usual length of eight, one "NAME ERROR" per slot.
    EXPECT_EQ (synth2->getPatchNames (9), juce::StringArray::fromTokens ("NAME ERROR|NAME ERROR|NAME ERROR|NAME ERROR|"
                                                                         "NAME ERROR|NAME ERROR|NAME ERROR|NAME ERROR",
                                                                         "|", ""));
}

TEST (LocalRecordLibrary, BanksAreAddedAndDeletedWithRenumberedTagsAndNames)
{
    LibraryRig rig;
    const auto synth2 = rig.synth2();
    // Deleting from the top down keeps the numbers of the banks still to go from shifting. Five
    // deletions leave banks 0, 1 and 2.
    for (int bank = 7; bank >= 3; --bank)
        synth2->deleteBank (bank);
    rig.editFile ("localTovinSynth2Patches.xml",
                  [] (juce::XmlElement& root) { root.getChildElement (2)->setAttribute ("name", "MY OWN"); });
    // The edit went straight into the file, so the library must load it again before it knows the
    // new name.
    synth2->loadPatchFile();
    // Read while the bank is still number 2. After bank 1 is deleted, the same patch has to be
    // found in bank 1.
    const auto thirdFirstPatch = synth2->getPatchName (2, 0);

    // Three banks become two; the next call finds no bank 5; the added bank then takes number 2,
    // making three again.
    synth2->deleteBank (1);
    synth2->deleteBank (5); // beyond the last bank: nothing removed, the file still written
    synth2->addBank();

    const auto root = juce::parseXML (rig.file ("localTovinSynth2Patches.xml"));
    ASSERT_EQ (root->getNumChildElements(), 3);
    // Names are renumbered along with tags, so the bank called "MY OWN" ends up as "BANK 1".
    for (int bank = 0; bank < 3; ++bank)
    {
        EXPECT_EQ (root->getChildElement (bank)->getTagName(), "bank_" + juce::String (bank));
        EXPECT_EQ (root->getChildElement (bank)->getStringAttribute ("name"), "BANK " + juce::String (bank));
    }
    EXPECT_EQ (synth2->getPatchName (1, 0), thirdFirstPatch);
    EXPECT_EQ (synth2->getPatchNames (2).joinIntoString ("|"), namesWithNumbers ("Init Patch ", 3, 8));

    juce::Array<juce::uint8> record;
    // The last slot of the added bank, to show that it was filled to its end with the init record.
    synth2->getPatch (2, 7, record);
    juce::Array<juce::uint8> init;
    for (auto b : synth2Init)
        init.add ((juce::uint8) b);
    EXPECT_EQ (record, init);
}

TEST (LocalRecordLibrary, ABanksIdentityFollowsItThroughDeletionsAndEndsWithIt)
{
    LibraryRig rig;
    const auto synth2 = rig.synth2();
    auto& banks = synth2->getPatchBanks();
    const auto count = banks.getNumBanks();
    // With four or more banks, bank 1 lies between others, and the last bank is a different one
    // from bank 2, so each check below looks at a separate bank.
    ASSERT_GE (count, 4);
    std::vector<LocalRecordBanks::BankId> ids;
    for (int bank = 0; bank < count; ++bank)
        ids.push_back (banks.idOf (bank));
    // A set drops duplicates, so its size equals the count only if no two banks share an identity.
    EXPECT_EQ (std::set<LocalRecordBanks::BankId> (ids.begin(), ids.end()).size(), (size_t) count) << "each its own";
    // Zero is the identity of no bank: it is the answer for an index past the end, and looking it
    // up gives -1.
    EXPECT_EQ (banks.idOf (count), 0u) << "no such bank";
    EXPECT_EQ (banks.indexOf (0), -1);

    // Of eight banks, for example, number 2 becomes 1 and the last goes from 7 to 6, while bank 0
    // stays. Identities stay with their banks; only indices move.
    banks.deleteBank (1);
    EXPECT_EQ (banks.indexOf (ids[0]), 0);
    EXPECT_EQ (banks.indexOf (ids[1]), -1) << "gone with its bank";
    EXPECT_EQ (banks.indexOf (ids[2]), 1) << "moved up with its bank";
    EXPECT_EQ (banks.indexOf (ids[(size_t) count - 1]), count - 2);

    // A new bank is a bank never named before, even where a deleted one lay.
    banks.addBank();
    // One bank went and one came, so the number of banks is `count` again and the new one is at
    // `count - 1`.
    const auto added = banks.idOf (count - 1);
    // `ids` still contains the identity of the deleted bank, so finding no match also proves that
    // it was not handed out again.
    EXPECT_EQ (std::count (ids.begin(), ids.end(), added), 0);
    EXPECT_EQ (banks.indexOf (added), count - 1);
}

TEST (LocalRecordLibrary, WendraBanksChangeOnlyTheirOwnFile)
{
    LibraryRig rig;
    const auto wendra = rig.wendra();
    // The patch file before any sequence bank changes, compared again after one was added and one
    // deleted.
    const auto patchText = rig.file ("localWendraPatches.xml").loadFileAsString();

    wendra->addSequenceBank();
    EXPECT_EQ (wendra->getNumSequenceBanks(), 2);
    EXPECT_EQ (wendra->getSequenceNames (1).joinIntoString ("|"), namesWithNumbers ("Init Seq ", 2, 16));
    juce::Array<juce::uint8> record;
    wendra->getSequence (1, 15, record);
    EXPECT_EQ (record, defaultSequence());

    // The bank added a moment ago moves from number 1 to 0, and its tag in the file must follow.
    wendra->deleteSequenceBank (0);
    EXPECT_EQ (wendra->getNumSequenceBanks(), 1);
    const auto sequences = juce::parseXML (rig.file ("localWendraSequences.xml"));
    EXPECT_EQ (sequences->getFirstChildElement()->getTagName(), "bank_0");
    EXPECT_EQ (rig.file ("localWendraPatches.xml").loadFileAsString(), patchText);

    // Six factory banks are there from the start, so the new one is the seventh, with index 6.
    wendra->addPatchBank();
    EXPECT_EQ (wendra->getNumPatchBanks(), 7);
    EXPECT_EQ (wendra->getPatchNames (6).joinIntoString ("|"), namesWithNumbers ("Init Patch ", 3, 16));
    EXPECT_EQ (juce::parseXML (rig.file ("localWendraPatches.xml"))->getChildElement (6)->getStringAttribute ("name"),
               "BANK 6");
}

TEST (LocalRecordLibrary, AWendraFirstStartBuildsSixFactoryBanksAndOneOfDefaultSequences)
{
    LibraryRig rig;
    const auto wendra = rig.wendra();

    // Six banks of 16 patches give 96 lines, so building the sequences adds none of this kind.
    EXPECT_EQ (rig.log.linesStartingWith ("Local Patch element creation failed.").size(), 96);
    EXPECT_EQ (wendra->getStatusMessage(),
               "Local sequence file created at: " + rig.file ("localWendraSequences.xml").getFullPathName());

    const auto patches = juce::parseXML (rig.file ("localWendraPatches.xml"));
    EXPECT_EQ (patches->getTagName(), "WendraPatches");
    EXPECT_EQ (patches->getNumChildElements(), 6);
    for (int bank = 0; bank < 6; ++bank)
        for (int slot = 0; slot < 16; ++slot)
        {
            // The limit here is 15 characters, one less than for the synthesizer 2.0 names.
            const auto name = wendra->getPatchName (bank, slot);
            EXPECT_TRUE (name.isNotEmpty() && name.length() <= 15) << name;
        }

    const auto sequences = juce::parseXML (rig.file ("localWendraSequences.xml"));
    EXPECT_EQ (sequences->getTagName(), "WendraSequences");
    // The next line dereferences the first bank, so the test stops here if there is none.
    ASSERT_EQ (sequences->getNumChildElements(), 1);
    EXPECT_EQ (sequences->getFirstChildElement()->getStringAttribute ("name"), "BANK 0");
    EXPECT_EQ (wendra->getSequenceNames (0).joinIntoString ("|"), namesWithNumbers ("Init Seq ", 2, 16));
}

TEST (LocalRecordLibrary, AWendraSequenceCheckIsItsOwn)
{
    // `edit` changes the sequence file that a first start wrote, and `holds` says whether the
    // result should still pass.
    struct Case
    {
        const char* label;
        std::function<void (juce::XmlElement&)> edit;
        bool holds;
    };

    // Sixteen sequences are needed, so removing number 15 leaves one too few, and each needs a
    // name. Child elements do not matter here, whereas in a synthesizer 2.0 patch the first child
    // can fail the file.
    const Case cases[] {
        { "fifteen sequences",
          [] (juce::XmlElement& root) {
              root.getFirstChildElement()->removeChildElement (root.getFirstChildElement()->getChildElement (15), true);
          },
          false },
        { "a sequence without a name",
          [] (juce::XmlElement& root) { root.getFirstChildElement()->getChildElement (4)->removeAttribute ("name"); },
          false },
        { "sequences with child elements",
          [] (juce::XmlElement& root)
          { root.getFirstChildElement()->getChildElement (4)->createNewChildElement ("any"); },
          true },
    };

    for (const auto& c : cases)
    {
        LibraryRig rig;
        rig.wendra();
        // Emptying the patch file makes its check fail in every case, so the flag below is set
        // even when the sequences pass.
        rig.editFile ("localWendraPatches.xml", [] (juce::XmlElement& root) { root.deleteAllChildElements(); });
        rig.editFile ("localWendraSequences.xml", c.edit);
        // The log keeps the lines of the first opening. Their number is used to cut them off, or
        // its lines could be taken for those of the second.
        const auto before = rig.logLines().size();

        const auto wendra = rig.wendra();
        auto lines = rig.logLines();
        lines.removeRange (0, before);

        // The patch file fails first, and its failure stops nothing.
        EXPECT_TRUE (wendra->hasFailedCheck()) << c.label;
        EXPECT_TRUE (appearInOrder (lines, { "Checking patch XML contents...", "Checking sequence XML contents...",
                                             c.holds ? "Sequence XML contents good." : "XML CONTENTS ERROR" }))
            << c.label;
        // The flag clears itself after a second, although neither file has been changed in the
        // meantime.
        rig.clock.advance (1000);
        EXPECT_FALSE (wendra->hasFailedCheck()) << c.label;
    }
}

TEST (LocalRecordLibrary, RenamesAndSavesConfirmOnlyWhatWasWritten)
{
    LibraryRig rig;
    const auto wendra = rig.wendra();

    wendra->setPatchName (1, 2, "Bright");
    wendra->setSequenceName (0, 3, "Walk");
    // The full list is compared, so opening the library wrote no debug line and each rename wrote
    // exactly one.
    EXPECT_EQ (rig.debugLines,
               juce::StringArray ({ "Patch name: Bright saved to file!", "Sequence name: Walk saved to file!" }));

    rig.blockFolder();
    rig.debugLines.clear();
    wendra->setPatchName (1, 2, "Dark");
    wendra->setSequence (0, 3, defaultSequence(), "Run");
    wendra->addPatchBank();

    // One failure line per call, and no confirmation among them. The text is compared exactly as
    // the library spells it.
    EXPECT_EQ (rig.debugLines, juce::StringArray ({ "Saving patchs to file failed", "Saving sequences to file failed",
                                                    "Saving patchs to file failed" }));
    // As in the first synthesizer's library, the new names stay in memory when they could not be
    // written.
    EXPECT_EQ (wendra->getPatchName (1, 2), "Dark");
    EXPECT_EQ (wendra->getSequenceName (0, 3), "Run");
    // Called directly, the saves report the failure through their result as well.
    EXPECT_FALSE (wendra->savePatchFile());
    EXPECT_FALSE (wendra->saveSequenceFile());
}
