// The library files' text, against expected files written by hand from the formats: the declaration,
// element and attribute order, attributes wrapped past 60 characters, byte blocks in the framework's
// memory-block text form, CR LF line ends; reads by position and writes by tag, letter case ignored.

#include "LibraryRig.h"

namespace
{
/** A byte block that is all ones: "+" stands for six bits set. */
juce::String onesBlock (int bytes)
{
    // Six bits go into one character, rounded up. For 1806 bytes that is 14448 bits and 2408
    // characters with nothing left over. The result is right for counts divisible by 3; otherwise
    // the last character would hold fewer than six bits and not be "+".
    return juce::String (bytes) + "." + juce::String::repeatedString ("+", (bytes * 8 + 5) / 6);
}
} // namespace

TEST (LocalLibraryFormat, RhythmItemsAreWrittenAsThePartLaysThemOut)
{
    LibraryRig rig;
    // One bank with one item keeps the expected text short. Such a file fails its contents check,
    // but the rhythm manager leaves it as it is and still works from it. All three files must be
    // in place before the manager opens.
    rig.writeFile ("localRhythmPatterns.xml", "<localRhythmPatterns><bank_0 name=\"MINE\"><pattern_0 name=\"OLD\"/>"
                                              "</bank_0></localRhythmPatterns>");
    rig.writeFile ("localRhythmKits.xml",
                   "<localRhythmKits><bank_0 name=\"MINE\"><kit_0 name=\"OLD\"/></bank_0></localRhythmKits>");
    juce::String fills = "<localRhythmFills><bank_0>";
    // Eight fills with one attribute each. The colon leads the attribute name because an XML name
    // cannot begin with a digit.
    for (int f = 0; f < 8; ++f)
        fills << "<fill_" << f << " :0=\"0\"/>";
    rig.writeFile ("localRhythmFills.xml", fills + "</bank_0></localRhythmFills>");
    const auto library = rig.rhythm();

    TovinRhythm::AnimationBlock animation {};
    // 63 sets the low six bits, which the block text writes as one "+". The 80 bytes are 640 bits
    // and take 107 characters: that "+" and 106 dots for zeros.
    animation[0] = 63;
    library->setPattern (0, 0, bytesOf ({ 128, 1 }, 16), "BEAT", animation);

    // The whole file is compared, so the bank's name must survive and the old item must be
    // replaced. Wrapped attributes line up under the first one, 15 columns in: four spaces and
    // "<pattern_0 ".
    EXPECT_EQ (textWithCrLfChecked (rig.file ("localRhythmPatterns.xml")),
               xmlDeclaration +
                   "<localRhythmPatterns>\n"
                   "  <bank_0 name=\"MINE\">\n"
                   "    <pattern_0 name=\"BEAT\" :0=\"128\" :1=\"1\" :2=\"0\" :3=\"0\" :4=\"0\" :5=\"0\" :6=\"0\"\n"
                   "               :7=\"0\" :8=\"0\" :9=\"0\" :10=\"0\" :11=\"0\" :12=\"0\" :13=\"0\" :14=\"0\"\n"
                   "               :15=\"0\">\n"
                   "      <anim data=\"80.+" +
                   juce::String::repeatedString (".", 106) +
                   "\"/>\n"
                   "    </pattern_0>\n"
                   "  </bank_0>\n"
                   "</localRhythmPatterns>\n");

    TovinRhythm::Kit kit {};
    // The values run from 10 to 28 and start again after 19, the number of controllers of an
    // instrument. Index 38, the first of instrument 2, therefore gives 10 again, and its last
    // controller gives 28.
    for (size_t i = 0; i < kit.size(); ++i)
        kit[i] = (juce::uint8) (10 + i % 19);
    library->setKit (0, 0, kit, "KICKS");

    const auto kits = textWithCrLfChecked (rig.file ("localRhythmKits.xml"));
    EXPECT_TRUE (kits.contains ("  <bank_0 name=\"MINE\">\n    <kit_0 name=\"KICKS\">\n      <inst_0 cc:9=\"10\""));
    EXPECT_TRUE (
        kits.contains ("      <inst_2 cc:11=\"10\" cc:19=\"11\" cc:27=\"12\" cc:46=\"13\" cc:54=\"14\" cc:70=\"15\"\n"
                       "              cc:71=\"16\" cc:72=\"17\" cc:73=\"18\" cc:74=\"19\" cc:75=\"20\" cc:76=\"21\"\n"
                       "              cc:77=\"22\" cc:78=\"23\" cc:79=\"24\" cc:80=\"25\" cc:81=\"26\" cc:82=\"27\"\n"
                       "              cc:83=\"28\"/>\n"))
        << kits;

    // The seeded fill had one attribute; the write must leave it with all sixteen, the zeros
    // included.
    library->setFill (3, bytesOf ({ 255 }, 16));
    const auto fillText = textWithCrLfChecked (rig.file ("localRhythmFills.xml"));
    EXPECT_TRUE (fillText.contains (
        "    <fill_3 :0=\"255\" :1=\"0\" :2=\"0\" :3=\"0\" :4=\"0\" :5=\"0\" :6=\"0\" :7=\"0\" :8=\"0\"\n"
        "            :9=\"0\" :10=\"0\" :11=\"0\" :12=\"0\" :13=\"0\" :14=\"0\" :15=\"0\"/>\n"))
        << fillText;
}

TEST (LocalLibraryFormat, AFirstSynthesizerPatchIsItsNameAndThirtyTwoControllersInTableOrder)
{
    LibraryRig rig;
    const auto library = rig.patches();

    // Twenty values for 32 controllers: -1 tests the sign, and the twelve left out must be written
    // as 0.
    juce::Array<juce::int16> values { -1 };
    for (int i = 1; i < 20; ++i)
        values.add ((juce::int16) i);
    library->setPatch (0, 1, values, "P");

    const auto text = textWithCrLfChecked (rig.file ("localSynthPatches.xml"));
    EXPECT_TRUE (text.startsWith (xmlDeclaration + "<localPatches>\n  <bank_0 name=\"FACTORY\">\n"));
    // The file holds the 16 bits without a sign, so -1 appears as 65535 and must come back as -1
    // when read.
    EXPECT_TRUE (text.contains (
        "    <patch_1 name=\"P\" cc:16=\"65535\" cc:18=\"1\" cc:30=\"2\" cc:20=\"3\" cc:36=\"4\"\n"
        "             cc:37=\"5\" cc:35=\"6\" cc:34=\"7\" cc:12=\"8\" cc:19=\"9\" cc:31=\"10\"\n"
        "             cc:13=\"11\" cc:39=\"12\" cc:38=\"13\" cc:14=\"14\" cc:15=\"15\" cc:17=\"16\"\n"
        "             cc:26=\"17\" cc:29=\"18\" cc:22=\"19\" cc:25=\"0\" cc:32=\"0\" cc:27=\"0\"\n"
        "             cc:28=\"0\" cc:23=\"0\" cc:24=\"0\" cc:40=\"0\" cc:41=\"0\" cc:5=\"0\" cc:33=\"0\"\n"
        "             cc:86=\"0\" cc:42=\"0\"/>\n"))
        << text;

    const auto read = library->getPatch (0, 1);
    // Has to stop the test when the size is wrong: juce::Array gives 0 for an index past its end,
    // so the zeros expected below would pass on a short array.
    ASSERT_EQ (read.size(), 32);
    EXPECT_EQ (read[0], -1);
    EXPECT_EQ (read[19], 19);
    EXPECT_EQ (read[20], 0);
    EXPECT_EQ (read[31], 0);
}

TEST (LocalLibraryFormat, RecordsAreNameThenAByteBlockOfTheirLength)
{
    LibraryRig rig;
    // One bank of eight patches named A to H, which is enough to pass the contents check, so the
    // single write below is the one change to explain.
    juce::String file = "<TovinSynth2Patches>\n  <bank_0 name=\"BANK 0\">\n";
    for (int s = 0; s < 8; ++s)
        file << "    <patch_" << s << " name=\"" << juce::String::charToString ('A' + s) << "\" patch=\""
             << zeroBlock (71) << "\"/>\n";
    rig.writeFile ("localTovinSynth2Patches.xml", file + "  </bank_0>\n</TovinSynth2Patches>\n");

    {
        const auto library = rig.synth2();
        EXPECT_FALSE (library->hasFailedCheck());
        library->setPatch (0, 2, bytesOf ({ 1 }, 71), "Lead");
    }

    juce::String expected = xmlDeclaration + "<TovinSynth2Patches>\n  <bank_0 name=\"BANK 0\">\n";
    // Patch 2 alone differs. Its first byte, 1, is written as "A", and 71 bytes are 568 bits, so
    // 95 characters: the "A" and 94 dots.
    for (int s = 0; s < 8; ++s)
        expected << "    <patch_" << s << " name=\""
                 << (s == 2 ? juce::String ("Lead") : juce::String::charToString ('A' + s)) << "\" patch=\""
                 << (s == 2 ? "71.A" + juce::String::repeatedString (".", 94) : zeroBlock (71)) << "\"/>\n";
    EXPECT_EQ (textWithCrLfChecked (rig.file ("localTovinSynth2Patches.xml")),
               expected + "  </bank_0>\n</TovinSynth2Patches>\n");

    const auto wendra = rig.wendra();
    // 0x85 is 10000101 in binary. The low six bits make 5, written "E"; the two bits left make 2,
    // written "B". The 81 bytes take 108 characters, so 106 dots follow.
    wendra->setPatch (0, 0, bytesOf ({ 0x85 }, 81), "Hot");
    juce::Array<juce::uint8> sequence;
    sequence.insertMultiple (0, 0xFF, 1806);
    wendra->setSequence (0, 0, sequence, "All");

    EXPECT_TRUE (
        textWithCrLfChecked (rig.file ("localWendraPatches.xml"))
            .contains ("    <patch_0 name=\"Hot\" patch=\"81.EB" + juce::String::repeatedString (".", 106) + "\"/>\n"));
    EXPECT_TRUE (textWithCrLfChecked (rig.file ("localWendraSequences.xml"))
                     .contains ("    <sequence_0 name=\"All\" sequence=\"" + onesBlock (1806) + "\"/>\n"));
}

TEST (LocalLibraryFormat, ReadsGoByPositionAndWritesByTagWithoutLetterCase)
{
    LibraryRig rig;
    // Tags and positions disagree on purpose of the test: the first bank is called bank_9, its
    // second kit KIT_3, and its third kit has no name.
    rig.writeFile ("localRhythmKits.xml", "<anyRoot><bank_9 name=\"FIRST BANK\"><odd name=\"FIRST\"/>"
                                          "<KIT_3 name=\"CAPS\"/><kit_7/></bank_9></anyRoot>");
    const auto library = rig.rhythm();

    EXPECT_EQ (library->getKitBankName (0), "FIRST BANK");
    // Eight names come back whatever the bank holds. The third is an error because the kit has no
    // name, the last five because there is no kit at those positions.
    EXPECT_EQ (library->getKitNames (0), (juce::StringArray { "FIRST", "CAPS", "NAME ERROR", "NAME ERROR", "NAME ERROR",
                                                              "NAME ERROR", "NAME ERROR", "NAME ERROR" }));

    TovinRhythm::Kit kit {};
    kit.fill (9);
    // The bank is the first by position although its tag is bank_9, while the kit is found by its
    // tag, kit_3, which matches KIT_3 at position 1.
    library->setKit (0, 3, kit, "NEW");

    const auto root = juce::parseXML (rig.file ("localRhythmKits.xml"));
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "anyRoot");
    const auto* bank = root->getFirstChildElement();
    // Still three kits: the write replaced the matching element instead of adding one, and its tag
    // is now in lower case.
    ASSERT_EQ (bank->getNumChildElements(), 3);
    EXPECT_EQ (bank->getChildElement (1)->getTagName(), "kit_3");
    // Written as kit 3 but read back as kit 1, the position where that tag stands.
    EXPECT_EQ (library->getKitName (0, 1), "NEW");
    EXPECT_TRUE (rig.debugLines.contains ("Kit 0 : 3 saved to file!"));

    // Loading goes by position as well, so 1 fetches the kit just written, whose values are all 9.
    library->loadKit (0, 1);
    EXPECT_TRUE (std::all_of (kitTransferBuffer.begin(), kitTransferBuffer.end(), [] (auto v) { return v == 9; }));
}
