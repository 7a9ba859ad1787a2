// The Wendra and Tovin synthesizer 2.0 .syx patch files: the checks of an import in their order on
// crafted files, the names files give, and what exports write.

#include "presets/tovin_wendra/PatchFiles.h"
#include "presets/PresetItem.h"

#include "support/TemporaryRoot.h"

#include <gtest/gtest.h>

namespace
{
// Builds a file that passes the checks: eight leading bytes, dataSize data bytes and F7, so
// dataSize + 9 in all. Index 4 holds the model, index 5 the message type, and the data starts at
// index 8. The mask keeps data bytes within seven bits, as SysEx demands, and the seed makes the
// first one predictable: seed 4 gives 4 * 5 + 0 = 20.
std::vector<int> patchFile (const PatchFileModel& model, int seed = 1)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x51, 0x56, model.modelId, 0x02, 3, 9 };
    for (int i = 0; i < model.dataSize; ++i)
        bytes.push_back ((seed * 5 + i) & 0x7F);
    bytes.push_back (0xF7);
    return bytes;
}

// Replaces a file of the same name, which lets many cases reuse "Bass.syx" in one folder without
// seeing each other's bytes.
juce::File put (const juce::File& folder, const juce::String& name, const std::vector<int>& bytes)
{
    juce::MemoryBlock block;
    for (auto b : bytes)
    {
        const auto byte = (juce::uint8) b;
        block.append (&byte, 1);
    }
    auto file = folder.getChildFile (name);
    file.replaceWithData (block.getData(), block.getSize());
    return file;
}

std::vector<int> read (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    // Pointers do not convert to int, so the braces select the iterator-range constructor and
    // widen each byte to an int. The result can then be compared directly with lists such as {
    // 0xF0, 0, 0x51 }.
    return { bytes, bytes + block.getSize() };
}
} // namespace

TEST (PatchFiles, ImportChecksRunInTheirOrderAndTheFirstFailureSpeaks)
{
    TemporaryRoot temporary;
    const auto root = temporary.created();
    struct Case
    {
        const char* what;
        const PatchFileModel& model;
        const char* fileName;
        // Alters a file that would pass, so a row shows the effect of its own change and not of an
        // otherwise broken file.
        std::function<void (std::vector<int>&)> change;
        const char* failure;
    };
    const auto& wendra = PatchFileModel::wendra;
    const auto& single = PatchFileModel::tovinSynth2Single;
    const auto& bank = PatchFileModel::tovinSynth2Bank;
    // The order is size, then F0, F7 and seven-bit content, then maker, model, message type, and
    // last the name. Rows for the later checks overwrite a byte in place, since an added or
    // removed byte would already fail on size. The 10 zeros go in before the final F7, so the
    // framing stays right and only the length is wrong. The failure texts belong to the model: the
    // same byte 0x78 gives different words for a single and a bank import.
    const Case cases[] = {
        { "one byte short", wendra, "Bass.syx", [] (auto& b) { b.pop_back(); }, "Incorrect file size." },
        { "one byte long", wendra, "Bass.syx", [] (auto& b) { b.push_back (0xF7); }, "Incorrect file size." },
        { "a Wendra file on the 2.0: size first", single, "Bass.syx", [] (auto& b) { b.insert (b.end() - 1, 10, 0); },
          "Incorrect file size." },
        { "no F7 at the end", wendra, "Bass.syx", [] (auto& b) { b.back() = 0x7F; }, "Malformed SysEx." },
        { "no F0", wendra, "Bass.syx", [] (auto& b) { b.front() = 0x00; }, "Malformed SysEx." },
        { "a byte above 0x7F inside", wendra, "Bass.syx", [] (auto& b) { b[40] = 0xF7; }, "Malformed SysEx." },
        { "a foreign maker", single, "Bass.syx", [] (auto& b) { b[2] = 0x41; },
          "Not Velto Electronics SysEx Message." },
        { "the 2.0's model on the Wendra", wendra, "Bass.syx", [] (auto& b) { b[4] = 0x68; },
          "Not a WENDRA synthesiser patch." },
        { "a wrong model, single import", single, "Bass.syx", [] (auto& b) { b[4] = 0x78; },
          "Not a TOVIN synth 2.0 patch." },
        { "a wrong model, bank import", bank, "Bass.syx", [] (auto& b) { b[4] = 0x78; },
          "Not a TOVIN synth 2.0patch." },
        { "a name message", wendra, "Bass.syx", [] (auto& b) { b[5] = 0x03; },
          "Incorrect WENDRA synthesiser sysex message." },
        { "a name message on the 2.0", bank, "Bass.syx", [] (auto& b) { b[5] = 0x03; },
          "Incorrect TOVIN synth 2.0 sysex message." },
        { "a % in the name", wendra, "100%.syx", [] (auto&) {}, PatchFiles::invalidNameText },
        { "nothing left of the name", wendra, "001-.syx", [] (auto&) {}, PatchFiles::invalidNameText },
        { "a foreign maker and a bad name: bytes first", wendra, "100%.syx", [] (auto& b) { b[1] = 0x01; },
          "Not Velto Electronics SysEx Message." },
    };
    for (const auto& c : cases)
    {
        // Built anew for each row, because the change works on the bytes in place.
        auto bytes = patchFile (c.model);
        c.change (bytes);
        juce::StringArray logged;
        const auto checked = PatchFiles::check (put (root, c.fileName, bytes), c.model, isValidPresetName,
                                                [&] (const juce::String& line) { logged.add (line); });
        EXPECT_EQ (checked.failure, c.failure) << c.what;
        // A failed check hands out no data, not even the part that was readable.
        EXPECT_TRUE (checked.data.isEmpty()) << c.what;
    }

    // A passing file gives its data bytes as they stand (bytes 6 and 7 are not read) and logs its line.
    juce::StringArray logged;
    // Seed 4 makes the first data byte 20, which shows that the data begins after the eight
    // leading bytes. The name loses both its "012-" and its extension.
    const auto checked =
        PatchFiles::check (put (root, "012-Bass.syx", patchFile (PatchFileModel::wendra, 4)), PatchFileModel::wendra,
                           isValidPresetName, [&] (const juce::String& line) { logged.add (line); });
    ASSERT_TRUE (checked.passed());
    EXPECT_EQ (checked.name, "Bass");
    EXPECT_EQ (checked.data.size(), 81);
    EXPECT_EQ (checked.data[0], 20);
    // Comparing whole arrays also proves that exactly one line was logged.
    EXPECT_EQ (logged, juce::StringArray ("Valid Wendra patch data Sysex"));
}

TEST (PatchFiles, NamesComeFromTheFileNameCutAtTheFirstDot)
{
    struct Case
    {
        const char* fileName;
        const char* wendra;
        const char* tovinSynth2;
    };
    // For the Wendra a prefix goes only if it is three digits and a dash, so "12-" and "0123-"
    // stay; the 2.0 keeps every prefix. "007-My.Pad.syx" is cut at the first dot to "007-My" and
    // then, for the Wendra, to "My". Names end after 16 characters, as "Twenty Character" shows.
    const Case cases[] = {
        { "012-Bass.syx", "Bass", "012-Bass" },
        { "12-Bass.syx", "12-Bass", "12-Bass" },
        { "0123-Bass.syx", "0123-Bass", "0123-Bass" },
        { "007-My.Pad.syx", "My", "007-My" },
        { "001-.syx", "", "001-" },
        { "Twenty Characters Ab.syx", "Twenty Character", "Twenty Character" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (PatchFiles::nameOf (c.fileName, PatchFileModel::wendra), c.wendra) << c.fileName;
        EXPECT_EQ (PatchFiles::nameOf (c.fileName, PatchFileModel::tovinSynth2Single), c.tovinSynth2) << c.fileName;
    }
}

TEST (PatchFiles, ExportsWriteExactlyOnePatchOverAnyOldFileAndReportAFolderTheyCannotWrite)
{
    TemporaryRoot temporary;
    const auto root = temporary.created();
    for (const auto* model : { &PatchFileModel::wendra, &PatchFileModel::tovinSynth2Single })
    {
        // The old file holds 300 bytes, so a write that only overlaid its start would leave a tail
        // and fail the size comparison below.
        auto target = put (root, "Old.syx", std::vector<int> (300, 0x11));
        juce::Array<juce::uint8> data;
        // The values run from 100 to 189, so index 28 holds 128, the first one that needs an
        // eighth bit. Masked to seven bits it becomes 0, which is checked at 8 + 28. The 90 values
        // also exceed the 81 data bytes of a Wendra patch, so the surplus has to be dropped.
        for (int i = 0; i < 90; ++i)
            data.add ((juce::uint8) (i + 100)); // longer than a patch and above 0x7F
        // An empty string means success; a failure returns the text to show. Bank 1 and number 7
        // are expected at indexes 6 and 7.
        EXPECT_EQ (PatchFiles::write (target, PatchFiles::framed (*model, 1, 7, data)), "");
        const auto written = read (target);
        ASSERT_EQ ((int) written.size(), model->fileSize);
        EXPECT_EQ (std::vector<int> (written.begin(), written.begin() + 8),
                   (std::vector<int> { 0xF0, 0, 0x51, 0x56, model->modelId, 0x02, 1, 7 }));
        EXPECT_EQ (written[8], 100);
        EXPECT_EQ (written[8 + 28], 0) << "seven bits only: 128";
        EXPECT_EQ (written.back(), 0xF7);
        // Runs the import check on the export, so the two sides cannot drift apart unnoticed.
        EXPECT_TRUE (PatchFiles::check (target, *model, isValidPresetName).passed()) << "Old is a valid name";
    }

    // A folder that cannot be created is reported, and so is a target that is a folder in use.
    auto blocker = put (root, "blocker", { 1 });
    EXPECT_EQ (
        PatchFiles::write (blocker.getChildFile ("Bass.syx"), PatchFiles::framed (PatchFileModel::wendra, 0, 0, {})),
        "'Bass.syx' could not be written.");
    // The child keeps "Taken.syx" from being an empty folder, which juce::File::deleteFile could
    // remove like a file to make room for the export.
    root.getChildFile ("Taken.syx").getChildFile ("inside").create();
    EXPECT_EQ (
        PatchFiles::write (root.getChildFile ("Taken.syx"), PatchFiles::framed (PatchFileModel::wendra, 0, 0, {})),
        "'Taken.syx' could not be written.");
}

TEST (PatchFiles, ExportNamesStayInTheirFolderAndEqualNamesKeepEveryPatch)
{
    EXPECT_EQ (PatchFiles::numberedFileName (16, "Bass"), "016-Bass.syx");
    // Separators left in a preset name would lead the export into another folder. Only their
    // absence is checked, together with the padded number, and not which characters replace them.
    const auto unsafe = PatchFiles::numberedFileName (31, "A/B:C?D\\E");
    EXPECT_FALSE (unsafe.containsAnyOf ("/\\:?")) << unsafe;
    EXPECT_TRUE (unsafe.startsWith ("031-"));

    // A repeat gets the next free number before its extension, and the results keep the order of
    // the names. The second "Bass" takes "Bass.2.syx", so the preset really called "Bass.2" finds
    // its file name in use and becomes "Bass.2.2.syx".
    EXPECT_EQ (PatchFiles::uniqueFileNames ({ "Bass", "Lead", "Bass", "Pad", "Bass", "Bass.2" }),
               juce::StringArray ({ "Bass.syx", "Lead.syx", "Bass.2.syx", "Pad.syx", "Bass.3.syx", "Bass.2.2.syx" }));
    // Unique names give the files they always gave; each file imports as its preset's name.
    EXPECT_EQ (PatchFiles::uniqueFileNames ({ "Bass", "Lead" }), juce::StringArray ({ "Bass.syx", "Lead.syx" }));
    // The number follows a dot for this reason: import cuts at the first dot, so "Bass.3.syx"
    // comes back as "Bass".
    for (const auto& file : PatchFiles::uniqueFileNames ({ "Bass", "Bass", "Bass" }))
        EXPECT_EQ (PatchFiles::nameOf (file, PatchFileModel::tovinSynth2Bank), "Bass");
}
