/*
 * Builds SysEx files in memory, writes them to a temporary folder and compares what the Zelka and
 * Dravik import makes of them with the expected result. A message builder feeds the patch, fx and
 * sequence builders, and small editing helpers then plant single faults in their output. The
 * fixture writes the bytes through the export function and reads them back through the import
 * check, whose result holds either a failure text or the accepted messages and the preset name.
 * The type numbers 0, 1 and 2 stand for patch, sequence and fx preset and select the file size
 * that is required. The rules for names in both directions are tested without touching the disk.
 */
#include "presets/zelka_dravik/device/PresetFiles.h"
#include "presets/PresetItem.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "support/TemporaryRoot.h"

#include <gtest/gtest.h>

namespace
{
// Used in two roles that must agree: as the model byte at index 4 of a built message and as the
// key given to PresetFileModel::forModel.
constexpr int zelka8 = 0x18, dravik8 = 0x19, dravik5S = 0x1A, zelka5S = 0x1B;

/** One well-formed message: F0, maker, model, type, `body` data bytes, F7. */
juce::MemoryBlock sysex (int model, juce::uint8 type, int dataBytes, juce::uint8 fill = 0x11)
{
    // The body takes the four header bytes, the type and the data; F0 and F7 are put around it
    // below. A message is therefore dataBytes + 7 long: 130 give the 137 bytes of a patch file and
    // 23 give the 30 of an fx file.
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, model);
    body.add (type);
    for (int i = 0; i < dataBytes; ++i)
        body.add (fill);
    juce::MemoryBlock block;
    const juce::uint8 f0 = 0xF0, f7 = 0xF7;
    block.append (&f0, 1);
    block.append (body.getRawDataPointer(), (size_t) body.size());
    block.append (&f7, 1);
    return block;
}

juce::MemoryBlock patchFile (int model) { return sysex (model, 0x02, 130); } // bank, number, 128 data
juce::MemoryBlock fxFile (int model) { return sysex (model, 0x32, 23); }     // number, 22 data

/** A 4318-byte sequence file of `messages` messages: 22 carry 4120 data bytes (the part and number
    bytes counted as framing), other counts share out what the size leaves. */
juce::MemoryBlock sequenceFile (int model, int messages = PresetFiles::sequenceMessages)
{
    juce::MemoryBlock file;
    // Each message has 9 bytes of framing, so 22 messages leave 4318 - 198 = 4120 data bytes. The
    // division gives 187 for each of the first 21, and the last one takes the remaining 193. With
    // 21 or 23 messages the total is still 4318, so such files pass the size check and can only
    // fail on their message count.
    const int dataBytes = PresetFiles::fileSizes[1] - 9 * messages, perMessage = dataBytes / messages;
    for (int i = 0; i < messages; ++i)
    {
        const int data = i == messages - 1 ? dataBytes - perMessage * (messages - 1) : perMessage;
        // The 2 extra bytes are the part and number, so the message is (data + 2) + 7 = data + 9
        // long. The length passed to append must match this, or it would cut the message or read
        // past its end.
        file.append (sysex (model, 0x10, data + 2).getData(), (size_t) data + 9);
    }
    return file;
}

// Works on a copy and returns it, so calls can be nested to plant several faults. A negative index
// counts from the end: -1 is the closing F7.
juce::MemoryBlock with (juce::MemoryBlock block, int index, juce::uint8 value)
{
    static_cast<juce::uint8*> (block.getData())[index < 0 ? (int) block.getSize() + index : index] = value;
    return block;
}

// Growing adds zero bytes and shrinking drops the end, so either way the file no longer ends in
// F7. The rows of 136 and 138 bytes thus carry a second fault and show that the size is checked
// before the framing.
juce::MemoryBlock resized (juce::MemoryBlock block, int size)
{
    block.setSize ((size_t) size, true);
    return block;
}

// GoogleTest creates a new fixture object for each test, so every test has its own root member.
struct FilesFixture : ::testing::Test
{
    TemporaryRoot root;

    juce::File write (const juce::String& name, const juce::MemoryBlock& data)
    {
        const auto file = root.folder.getChildFile (name);
        // Uses the non-fatal EXPECT because GoogleTest's ASSERT macros return without a value and
        // do not compile in a function that returns a file.
        EXPECT_TRUE (PresetFiles::writeFile (file, data).isEmpty());
        return file;
    }

    PresetFiles::Checked check (const juce::File& file, int type, int model)
    {
        return PresetFiles::checkFile (file, type, PresetFileModel::forModel (model), isValidPresetName);
    }
};
} // namespace

TEST_F (FilesFixture, ChecksRunInOrderAndTheFirstFaultIsNamed)
{
    struct Case
    {
        const char* what;
        int type, page;
        juce::MemoryBlock bytes;
        const char* fileName;
        const char* text; // empty: accepted; null: the invalid-name text
    };
    // The order is size, framing, maker, model, message type, name. The model must match exactly,
    // not just its family: a Dravik 5S patch is refused on the Dravik 8, although the text names
    // only DRAVIK. The row with an inner F7 keeps F0 and F7 at the ends, so looking at those two
    // bytes alone would miss that the message stops early and a command follows.
    const Case cases[] = {
        { "patch", 0, zelka8, patchFile (zelka8), "105-Warm Pad.syx", "" },
        { "fx preset", 2, dravik8, fxFile (dravik8), "004-Hall.syx", "" },
        { "sequence", 1, zelka5S, sequenceFile (zelka5S), "Groove.syx", "" },
        { "136 bytes", 0, zelka8, resized (patchFile (zelka8), 136), "a.syx", "'a.syx' has an incorrect file size." },
        { "138 bytes", 0, zelka8, resized (patchFile (zelka8), 138), "a.syx", "'a.syx' has an incorrect file size." },
        { "a patch on the sequence view", 1, zelka8, patchFile (zelka8), "a.syx",
          "'a.syx' has an incorrect file size." },
        { "no F0", 0, zelka8, with (patchFile (zelka8), 0, 0x00), "a.syx", "'a.syx' is a malformed SysEx." },
        { "no F7", 2, zelka8, with (fxFile (zelka8), -1, 0x00), "a.syx", "'a.syx' is a malformed SysEx." },
        { "inner F7 then a command", 0, zelka8, with (with (patchFile (zelka8), 60, 0xF7), 61, 0xB0), "a.syx",
          "'a.syx' is a malformed SysEx." },
        { "inner byte above 0x7F", 2, dravik8, with (fxFile (dravik8), 10, 0x80), "a.syx",
          "'a.syx' is a malformed SysEx." },
        { "foreign maker", 0, zelka8, with (patchFile (zelka8), 2, 0x7D), "a.syx",
          "'a.syx' is not a Velto Electronics SysEx Message." },
        { "Zelka 8 patch on the Dravik 8", 0, dravik8, patchFile (zelka8), "a.syx",
          "'a.syx' is not a DRAVIK SysEx message." },
        { "Dravik 5S patch on the Dravik 8", 0, dravik8, patchFile (dravik5S), "a.syx",
          "'a.syx' is not a DRAVIK SysEx message." },
        { "Dravik 8 patch on the Zelka 5S", 0, zelka5S, patchFile (dravik8), "a.syx",
          "'a.syx' is not a ZELKA SysEx message." },
        { "fx type in a patch file", 0, zelka8, with (patchFile (zelka8), 5, 0x32), "a.syx",
          "'a.syx' is not an ZELKA patch." },
        { "patch type in an fx file", 2, zelka5S, with (fxFile (zelka5S), 5, 0x02), "a.syx",
          "'a.syx' is not a ZELKA fx preset." },
        { "wrong sequence type", 1, dravik5S, with (sequenceFile (dravik5S), 5, 0x02), "a.syx",
          "'a.syx' is not a DRAVIK sequence." },
        { "empty name", 0, zelka8, patchFile (zelka8), "123-.syx", nullptr },
        { "name with %", 2, zelka8, fxFile (zelka8), "50%.syx", nullptr },
        { "sequence not starting at F0", 1, zelka8, with (sequenceFile (zelka8), 0, 0x00), "a.syx",
          "'a.syx' is a malformed SysEx." },
        { "sequence of 21 messages", 1, zelka8, sequenceFile (zelka8, 21), "a.syx", "'a.syx' is a malformed SysEx." },
        { "sequence of 23 messages", 1, dravik8, sequenceFile (dravik8, 23), "a.syx", "'a.syx' is a malformed SysEx." },
    };

    for (const auto& c : cases)
    {
        const auto result = check (write (c.fileName, c.bytes), c.type, c.page);
        // The invalid-name text contains the file name, so it cannot stand in the table as a
        // constant; null marks the rows that need it.
        const auto expected = c.text == nullptr ? PresetFiles::invalidNameText (c.fileName) : juce::String (c.text);
        EXPECT_EQ (result.failureText, expected) << c.what;
        // Ties the two outcomes together: messages are present exactly when there is no failure
        // text.
        EXPECT_EQ (result.messages.isEmpty(), expected.isNotEmpty()) << c.what;
    }
}

TEST_F (FilesFixture, AcceptedFilesYieldTheirBytesUnchanged)
{
    // The last value is the number of messages: one for a patch or fx file, 22 for a sequence.
    const std::tuple<int, juce::MemoryBlock, int> cases[] = {
        { 0, patchFile (zelka8), 1 },
        { 2, fxFile (zelka8), 1 },
        { 1, sequenceFile (zelka8), 22 },
    };
    for (const auto& [type, bytes, messages] : cases)
    {
        const auto result = check (write ("001-Lead.syx", bytes), type, zelka8);
        ASSERT_EQ (result.messages.size(), messages) << type;
        EXPECT_EQ (result.presetName, "Lead");
        // The raw data of a SysEx MidiMessage includes its F0 and F7, so joining the messages in
        // order must give back the file byte for byte.
        juce::MemoryBlock joined;
        for (const auto& m : result.messages)
            joined.append (m.getRawData(), (size_t) m.getRawDataSize());
        EXPECT_EQ (joined, bytes) << type;
    }
}

TEST_F (FilesFixture, TheFirstFaultOfASequenceWinsAndEachGoodMessageIsLogged)
{
    // The 5th message loses its F7, the 9th names another model: the malformed text is shown.
    auto bytes = sequenceFile (zelka8);
    // Collects where each message starts. The fill byte 0x11 can't be mistaken for F0, so 22
    // entries are set.
    int offsets[23] = {};
    const auto* raw = static_cast<const juce::uint8*> (bytes.getData());
    for (int i = 0, m = 0; i < (int) bytes.getSize(); ++i)
        if (raw[i] == 0xF0)
            offsets[m++] = i;
    // Indexes count from 0: the byte before offsets[5] is the last of the 5th message, and
    // offsets[8] + 4 is the model byte of the 9th.
    bytes = with (with (bytes, offsets[5] - 1, 0x00), offsets[8] + 4, 0x19);

    juce::StringArray lines;
    const auto result =
        PresetFiles::checkFile (write ("s.syx", bytes), 1, PresetFileModel::forModel (zelka8), isValidPresetName,
                                [&] (const juce::String& line) { lines.add (line); });
    EXPECT_EQ (result.failureText, "'s.syx' is a malformed SysEx.");
    EXPECT_TRUE (result.messages.isEmpty());
    // 22 messages less the 2 faulty ones. Checking goes on to the end after the first fault, but a
    // later fault does not replace the text.
    EXPECT_EQ (lines.size(), 20);
    EXPECT_EQ (lines[0], "Valid Zelka seq data Sysex");
}

TEST_F (FilesFixture, AMissingFileHasTheWrongSize)
{
    // JUCE reports size 0 for a file that does not exist, so the size check catches it and no
    // separate text is needed.
    EXPECT_EQ (check (root.folder.getChildFile ("gone.syx"), 0, zelka8).failureText,
               "'gone.syx' has an incorrect file size.");
}

TEST (PresetFileNames, NameFromFileName)
{
    // The name ends at the first ".syx", in lower case only, so "Bass.SYX" stays whole and
    // "My.syx.old.syx" gives "My". A prefix is dropped when three digits and a dash lead the name.
    // What remains is cut to 16 characters, and "123-.syx" leaves an empty name, which the import
    // refuses.
    const std::pair<const char*, const char*> cases[] = {
        { "105-Warm Pad.syx", "Warm Pad" },
        { "12-Lead.syx", "12-Lead" },
        { "1234-Bass.syx", "1234-Bass" },
        { "Bass.SYX", "Bass.SYX" },
        { "My.syx.old.syx", "My" },
        { "123-.syx", "" },
        { "A very long name of a pad.syx", "A very long name" },
        { "x1-Pad.syx", "x1-Pad" },
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ (PresetFiles::nameFromFileName (file), juce::String (name)) << file;
}

TEST (PresetFileNames, ExportNamesCarryBankNumberAndAFileSafeName)
{
    // The prefix is the bank digit followed by the number in two digits: bank 2, number 99 gives
    // "299", and bank 0, number 5 gives "005".
    const std::tuple<int, int, const char*, const char*> cases[] = {
        { 0, 5, "Init", "005-Init.syx" },
        { 1, 5, "Warm Pad", "105-Warm Pad.syx" },
        { 2, 99, "A/B:C", "299-A-B;C.syx" },
        { 0, 0, "Blank", "000-Blank.syx" },
    };
    for (const auto& [bank, number, name, file] : cases)
    {
        PresetItem item (name, bank, number);
        // Changes the name in place and has to come before the file name is built, so that "A/B:C"
        // enters it as "A-B;C".
        item.makeNameFileSafe();
        EXPECT_EQ (PresetFiles::exportFileName (bank, number, item.name), juce::String (file)) << name;
    }
}

TEST_F (FilesFixture, AnExportedFileImportsAsTheSameBytesAndName)
{
    const auto bytes = sequenceFile (dravik8);
    // The file is called "042-Walk.syx", so getting "Walk" back shows that import removes the very
    // prefix that export adds.
    const auto file = write (PresetFiles::exportFileName (0, 42, "Walk"), bytes);
    const auto result = check (file, 1, dravik8);
    juce::MemoryBlock joined;
    for (const auto& m : result.messages)
        joined.append (m.getRawData(), (size_t) m.getRawDataSize());
    EXPECT_EQ (joined, bytes);
    EXPECT_EQ (result.presetName, "Walk");
}

TEST_F (FilesFixture, AnUnwritableFileIsReported)
{
    const auto blocker = write ("plain", patchFile (zelka8));
    // A file stands where the folder would have to be created.
    EXPECT_EQ (PresetFiles::writeFile (blocker.getChildFile ("005-Init.syx"), patchFile (zelka8)),
               "'005-Init.syx' could not be written.");
}
