// The rhythm library: the files of a first start, the completion and check of existing patterns,
// step flags, kits and fills read and written, and what is built when the factory data fails.

#include "LibraryRig.h"

#include "core/shared/QVT_Sysex_Helpers.h"

#include <BinaryData.h>

namespace
{
// The default of one instrument, 19 bytes. A kit repeats it for its eight instruments, so byte i
// of a kit is compared with entry i % 19; byte 40, for instance, is slot 2 of instrument 2.
const juce::uint8 defaultSound[] { 127, 63, 63, 127, 0, 0, 0, 127, 127, 63, 0, 127, 127, 63, 0, 127, 127, 0, 0 };

TovinRhythm::AnimationBlock defaultAnimation()
{
    // The block has 80 bytes: 64 of value 63, then the 16 settings at positions 64 to 79.
    TovinRhythm::AnimationBlock block {};
    for (int i = 0; i < 64; ++i)
        block[(size_t) i] = 63;
    const int settings[] { 0, 0, 0, 0, 0, 1, 2, 3, 1, 1, 1, 1, 0, 0, 0, 0 };
    for (int i = 0; i < 16; ++i)
        block[(size_t) (64 + i)] = (juce::uint8) settings[i];
    return block;
}

juce::StringArray repeated (const juce::String& text, int times)
{
    juce::StringArray texts;
    for (int i = 0; i < times; ++i)
        texts.add (text);
    return texts;
}

std::unique_ptr<juce::XmlElement> factoryChild (int index)
{
    const auto root = juce::parseXML (juce::String::fromUTF8 (BinaryData::rhythmFactoryData_xml));
    // The child belongs to `root`, which is destroyed on return, so the caller gets a copy of its
    // own. Index 0 is the fills part, compared with the fills file below.
    return std::make_unique<juce::XmlElement> (*root->getChildElement (index));
}

juce::Array<juce::uint8> packed (const TovinRhythm::StepFlags& steps)
{
    juce::Array<juce::uint8> bytes;
    // Only the address of the first track is passed; packing runs on through the tracks behind it,
    // which lie one after another in memory. Eight tracks of 16 flags become 16 bytes, two per
    // track.
    QVT_Shared::packFlagBytes (steps[0].data(), bytes);
    return bytes;
}

TovinRhythm::StepFlags randomSteps (juce::Random& random)
{
    TovinRhythm::StepFlags steps {};
    // Flags are exactly 0 or 1, the values that unpacking gives back, so whole arrays can be
    // compared.
    for (auto& track : steps)
        for (auto& step : track)
            step = (juce::uint8) (random.nextBool() ? 1 : 0);
    return steps;
}

/** A patterns file of eight named banks of 16 named patterns, each pattern as `pattern` makes it. */
juce::String patternsFile (const std::function<juce::String (int bank, int pattern)>& pattern)
{
    // Banks and their names are always complete, so whether the file passes depends only on what
    // `pattern` returns.
    juce::String text = "<localRhythmPatterns>";
    for (int b = 0; b < 8; ++b)
    {
        text << "<bank_" << b << " name=\"B" << b << "\">";
        for (int p = 0; p < 16; ++p)
            text << pattern (b, p);
        text << "</bank_" << b << ">";
    }
    return text + "</localRhythmPatterns>";
}
} // namespace

TEST (LocalRhythmLibrary, AFirstStartFillsEightBanksAroundTheFactoryBanks)
{
    LibraryRig rig;
    const auto library = rig.rhythm();

    EXPECT_EQ (library->getPatternBankName (0), "FACTORY GROOVES");
    EXPECT_EQ (library->getKitBankName (0), "FACTORY KITS");

    TovinRhythm::StepFlags steps;
    TovinRhythm::AnimationBlock animation;
    // Bank 0 comes from the factory data, so the banks filled up with defaults are 1 to 7.
    for (int bank = 1; bank < 8; ++bank)
    {
        EXPECT_EQ (library->getPatternBankName (bank), "BANK " + juce::String (bank));
        EXPECT_EQ (library->getKitBankName (bank), "BANK " + juce::String (bank));
        EXPECT_EQ (library->getPatternNames (bank), repeated ("INIT", 16));
        EXPECT_EQ (library->getKitNames (bank), repeated ("INIT", 8));
    }

    // The last pattern of the last bank: no step set, and the default animation.
    library->getPattern (7, 15, steps, animation);
    EXPECT_EQ (steps, TovinRhythm::StepFlags {});
    EXPECT_EQ (animation, defaultAnimation());

    // loadKit returns nothing here; the kit arrives in the shared kitTransferBuffer, which the
    // next load overwrites.
    library->loadKit (7, 7);
    for (size_t i = 0; i < kitTransferBuffer.size(); ++i)
        EXPECT_EQ (kitTransferBuffer[i], defaultSound[i % 19]) << "kit byte " << i;

    const auto root = juce::parseXML (rig.file ("localRhythmPatterns.xml"));
    EXPECT_EQ (root->getTagName(), "localRhythmPatterns");
    EXPECT_EQ (root->getChildElement (3)->getTagName(), "bank_3");
    EXPECT_EQ (root->getChildElement (3)->getChildElement (15)->getTagName(), "pattern_15");
    // Bank, kit and instrument are each the last of eight, so the whole depth of the kits file is
    // there.
    EXPECT_EQ (juce::parseXML (rig.file ("localRhythmKits.xml"))
                   ->getChildElement (7)
                   ->getChildElement (7)
                   ->getChildElement (7)
                   ->getTagName(),
               "inst_7");
    // With false, the order of the attributes counts too, so the fills file must match the factory
    // part in order as well as in content.
    EXPECT_TRUE (juce::parseXML (rig.file ("localRhythmFills.xml"))->isEquivalentTo (factoryChild (0).get(), false));
}

TEST (LocalRhythmLibrary, PatternsWithoutAnAnimationAreCompletedAndWrittenAtOnce)
{
    LibraryRig rig;
    // These patterns have a name and one step byte but no child element, which is the gap the
    // library has to fill.
    rig.writeFile (
        "localRhythmPatterns.xml",
        patternsFile ([] (int, int p) { return "<pattern_" + juce::String (p) + " name=\"P\" :0=\"128\"/>"; }));

    const auto library = rig.rhythm();

    // A missing animation is completed and does not count as a failure; only a wrong first child
    // does, as the next test shows.
    EXPECT_FALSE (library->hasFailedCheck());
    EXPECT_TRUE (rig.logLines().contains ("Pattern XML contents good."));
    // Nothing was saved by the test, so an animation found in the file was written during opening.
    const auto root = juce::parseXML (rig.file ("localRhythmPatterns.xml"));
    const auto* anim = root->getChildElement (7)->getChildElement (15)->getFirstChildElement();
    ASSERT_NE (anim, nullptr);
    EXPECT_EQ (anim->getTagName(), "anim");
    // The animation put in is 80 zero bytes, not the default one that a new pattern gets.
    EXPECT_EQ (anim->getStringAttribute ("data"), zeroBlock (80));
}

TEST (LocalRhythmLibrary, APatternWhoseFirstChildIsNotTheAnimationFailsAndTheFileStays)
{
    LibraryRig rig;
    const auto text = patternsFile (
        [] (int b, int p)
        {
            const juce::String tag = "pattern_" + juce::String (p);
            // Only pattern 9 of bank 4 is wrong: it does have an animation, but as its second
            // child. One such pattern is enough to fail the file.
            const auto child = b == 4 && p == 9 ? "<steps/><anim/>" : "<ANIM data=\"80.\"/>"; // the tag's case is free
            return "<" + tag + " name=\"P\">" + child + "</" + tag + ">";
        });
    rig.writeFile ("localRhythmPatterns.xml", text);

    const auto library = rig.rhythm();

    EXPECT_TRUE (library->hasFailedCheck());
    // The failed file is neither completed nor rebuilt, so its text is still the one written
    // above.
    EXPECT_EQ (rig.file ("localRhythmPatterns.xml").loadFileAsString(), text);
}

TEST (LocalRhythmLibrary, StoredStepBytesUnpackTrackByTrackTopBitFirst)
{
    struct Case
    {
        const char* attributes;
        int track, step; // the one step set
    };

    // Byte n belongs to track n / 2, and an odd n covers steps 8 to 15. In ":1" the value 1 is the
    // lowest bit, so it is step 15 of track 0; in ":2" the value 64 is the second bit from the
    // top, step 1 of track 1. For ":3", 384 - 256 leaves 128, the top bit, which is step 8 of
    // track 1.
    const Case cases[] {
        { ":0=\"128\"", 0, 0 }, { ":1=\"1\"", 0, 15 },  { ":2=\"64\"", 1, 1 },
        { ":15=\"1\"", 7, 15 }, { ":3=\"384\"", 1, 8 }, // cut to a byte: 384 is 128 + 256
    };

    for (const auto& c : cases)
    {
        LibraryRig rig;
        rig.writeFile ("localRhythmPatterns.xml", patternsFile (
                                                      [&] (int b, int p)
                                                      {
                                                          // Only pattern 5 of bank 2 gets the step attribute.
                                                          // The animation is given, so the library has nothing
                                                          // to complete.
                                                          return "<pattern_" + juce::String (p) + " name=\"P\" " +
                                                                 (b == 2 && p == 5 ? c.attributes : "") +
                                                                 "><anim data=\"80.\"/></pattern_" + juce::String (p) +
                                                                 ">";
                                                      }));
        const auto library = rig.rhythm();

        TovinRhythm::StepFlags steps, expected {};
        TovinRhythm::AnimationBlock animation;
        library->getPattern (2, 5, steps, animation);
        // `expected` starts at zero, so comparing the whole array also proves that no other step
        // was set.
        expected[(size_t) c.track][(size_t) c.step] = 1;
        EXPECT_EQ (steps, expected) << c.attributes;
    }
}

TEST (LocalRhythmLibrary, PatternsKitsAndFillsComeBackAsTheyWereStored)
{
    LibraryRig rig;
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    juce::Random random (102);

    {
        const auto library = rig.rhythm();
        for (int round = 0; round < 4; ++round)
        {
            const auto steps = randomSteps (random);
            TovinRhythm::AnimationBlock animation;
            // Animation values use the full byte range but come back without their top bit, so 200
            // would read as 72. Kit values stay below 128 and must come back unchanged.
            for (auto& value : animation)
                value = (juce::uint8) random.nextInt (256);
            TovinRhythm::Kit kit;
            for (auto& value : kit)
                value = (juce::uint8) random.nextInt (128);

            // The places differ from round to round: patterns go to 0:15, 1:14, 2:13 and 3:12,
            // kits to 7:0, 6:1, 5:2 and 4:3, fills to 0, 2, 4 and 6.
            library->setPattern (round, 15 - round, packed (steps), "PAT " + juce::String (round), animation);
            library->setKit (7 - round, round, kit, "KIT " + juce::String (round));
            library->setFill (round * 2, packed (steps));

            TovinRhythm::StepFlags readSteps;
            TovinRhythm::AnimationBlock readAnimation;
            library->getPattern (round, 15 - round, readSteps, readAnimation);
            EXPECT_EQ (readSteps, steps);
            for (size_t i = 0; i < animation.size(); ++i)
                EXPECT_EQ (readAnimation[i], animation[i] & 0x7F);
            EXPECT_EQ (library->getPatternName (round, 15 - round), "PAT " + juce::String (round));

            library->loadKit (7 - round, round);
            EXPECT_EQ (kitTransferBuffer, kit);
            EXPECT_EQ (library->getKitName (7 - round, round), "KIT " + juce::String (round));

            library->getFill (round * 2, readSteps);
            EXPECT_EQ (readSteps, steps);
        }

        EXPECT_TRUE (appearInOrder (rig.debugLines, { "Pattern 0 : 15 saved to file!", "Kit 7 : 0 saved to file!",
                                                      "Fill 0 : 0 saved to file!", "Fill 0 : 6 saved to file!" }));
    }

    // Every fill went into the fills file's one bank, and a fresh start reads the same library.
    const auto fills = juce::parseXML (rig.file ("localRhythmFills.xml"));
    EXPECT_EQ (fills->getNumChildElements(), 1);
    EXPECT_EQ (fills->getFirstChildElement()->getNumChildElements(), 8);

    // The first library went out of scope with its block, so these names can only come from the
    // files. They are those of round 3.
    const auto reopened = rig.rhythm();
    EXPECT_EQ (reopened->getKitName (4, 3), "KIT 3");
    EXPECT_EQ (reopened->getPatternName (3, 12), "PAT 3");
}

TEST (LocalRhythmLibrary, AShorterStepArrayWritesOnlyItsBytesAndAMissingControllerReadsZero)
{
    LibraryRig rig;
    const auto library = rig.rhythm();

    // Two bytes describe only track 0: 255 sets its steps 0 to 7, and 1 sets step 15.
    library->setPattern (1, 2, bytesOf ({ 255, 1 }, 2), "SHORT", {});

    // The edit is used only to look at the file; it changes nothing. Three attributes mean that
    // bytes 2 to 15 were not written as zeros but left out.
    rig.editFile ("localRhythmPatterns.xml",
                  [] (juce::XmlElement& root)
                  {
                      const auto* item = root.getChildElement (1)->getChildElement (2);
                      EXPECT_EQ (item->getNumAttributes(), 3); // "name", ":0", ":1"
                      EXPECT_EQ (item->getAttributeName (2), ":1");
                  });

    // Instrument 2 of kit 4 in bank 3 loses one controller. The library must load the file again
    // to notice.
    rig.editFile ("localRhythmKits.xml", [] (juce::XmlElement& root)
                  { root.getChildElement (3)->getChildElement (4)->getChildElement (2)->removeAttribute ("cc:27"); });
    library->loadKitFile();
    library->loadKit (3, 4);

    // Instrument 2 starts at byte 38 of the kit. The missing controller is slot 2, byte 40, which
    // reads 0 and not its default 63; the slots around it keep their values.
    for (int slot = 0; slot < 19; ++slot)
        EXPECT_EQ (kitTransferBuffer[(size_t) (2 * 19 + slot)], slot == 2 ? 0 : defaultSound[slot]) << "slot " << slot;
}

TEST (LocalRhythmLibrary, WithoutFactoryDataEveryFileIsBuiltFromDefaults)
{
    LibraryRig rig;
    // Two elements are opened and neither is closed, so the text cannot be parsed.
    const TextFactoryData broken ("<rhythmFactoryData><localRhythmFills>");
    const auto library = LocalRhythmFileManager::open (rig.root, rig.clock, broken);

    // Patterns, kits and fills each report the broken data once, with the parser's message after
    // the prefix.
    for (auto prefix : { "Factory pattern xml error: ", "Factory kit xml error: ", "Factory fill xml error: " })
    {
        const auto lines = rig.log.linesStartingWith (prefix);
        ASSERT_EQ (lines.size(), 1) << prefix;
        EXPECT_GT (lines[0].length(), juce::String (prefix).length()) << "the parser's message";
    }

    // Bank 0 would hold the factory grooves; without them it is filled and named like the others.
    EXPECT_EQ (library->getPatternBankName (0), "BANK 0");
    EXPECT_EQ (library->getKitName (7, 7), "INIT");

    TovinRhythm::StepFlags steps;
    // The last fill, which without factory data has no step set.
    library->getFill (7, steps);
    EXPECT_EQ (steps, TovinRhythm::StepFlags {});
}

TEST (LocalRhythmLibrary, FilesBuiltWithoutFactoryDataPassTheirChecks)
{
    LibraryRig rig;
    const TextFactoryData broken ("");
    // This opening only builds the three files. The next one finds them and has to check them.
    LocalRhythmFileManager::open (rig.root, rig.clock, broken);

    const auto library = LocalRhythmFileManager::open (rig.root, rig.clock, broken);

    EXPECT_FALSE (library->hasFailedCheck());
    // The checks run in this order: patterns, kits, fills.
    EXPECT_TRUE (appearInOrder (rig.logLines(),
                                { "Pattern XML contents good.", "Kit XML contents good.", "Fill XML contents good." }));
}
