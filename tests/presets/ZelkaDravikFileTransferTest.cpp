// A Zelka 8's presets to and from .syx files through the real frame and a simulated instrument:
// the export writes what the instrument dumps, the import checks the files after the answer and
// sends them unchanged, and a faulty file or an unwritable folder ends the operation by name.

#include "ZelkaDravikTransferRig.h"
#include "presets/zelka_dravik/device/PresetFiles.h"
#include "support/TemporaryRoot.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/Pictures.h"

namespace
{
using Messages = std::vector<ZelkaDravikTabRig::Bytes>;
} // namespace

// Exports to and imports from a temporary folder while a simulated instrument answers from a
// memory whose contents the tests can compute for themselves. A test first has the page prepare an
// operation, which puts a question in the popup, then answers it and gets back the messages sent
// during the run. The export tests then look at the files and the import tests at those messages,
// while the text left in the popup tells how the operation ended.
struct ZelkaDravikFileRig : ZelkaDravikTransferRig
{
    TemporaryRoot root;
    SimulatedPresetMemory memory;

    void SetUp() override
    {
        // The override hides the base's SetUp, so it is called here, before the frame is opened on
        // the memory and the preset page on that frame.
        ZelkaDravikTransferRig::SetUp();
        openZelka (&memory);
        openPresetPage();
    }

    // Dereferences the transfer's pointer unchecked, so call it only once exportPresets or
    // importFiles has put up its question.
    QVT_Loading_Popup& popup() { return *transfer().getProgressPopup(); }

    /** Answers "Yes" and runs the operation to its end; everything sent meanwhile. */
    Messages answerYesAndRun()
    {
        clickOn (*popup().getButton (QVT_Loading_Popup::yesButton));
        return runToEnd();
    }

    static juce::MemoryBlock contentOf (const juce::File& file)
    {
        // A file that cannot be loaded leaves the block empty, so a missing export shows as a
        // failed comparison with the dump.
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }
};

TEST_F (ZelkaDravikFileRig, ExportedPatchesImportAgainByteForByte)
{
    auto& bank0 = bank (patchPreset, 0);
    page().exportPresets (patchPreset, { bank0.itemAt (1), bank0.itemAt (2) }, root.folder);
    EXPECT_EQ (popup().getMessageLabel().getText(), "Are you sure you want to export patches 001 to 002?");
    // The pointer is taken before the run because the closing message is read from the same popup
    // that asked the question.
    auto* exportPopup = &popup();
    answerYesAndRun();
    EXPECT_EQ (exportPopup->getMessageLabel().getText(), "All operations complete!");

    // A file is named by the slot in three digits, a dash and the preset's name: slot 1, called
    // P1, gives 001-P1.syx.
    const auto first = root.folder.getChildFile ("001-P1.syx"), second = root.folder.getChildFile ("002-P2.syx");
    const auto dumpOne = SimulatedPresetMemory::patchDump (0, 1), dumpTwo = SimulatedPresetMemory::patchDump (0, 2);
    EXPECT_EQ (contentOf (first), juce::MemoryBlock (dumpOne.getRawData(), (size_t) dumpOne.getRawDataSize()));
    EXPECT_EQ (contentOf (second), juce::MemoryBlock (dumpTwo.getRawData(), (size_t) dumpTwo.getRawDataSize()));

    // Three files on two slots: the third, missing, is never examined.
    page().importFiles (patchPreset, { bank0.itemAt (21), bank0.itemAt (20) },
                        { first, second, root.folder.getChildFile ("missing.syx") });
    // The slots were passed as 21, 20, but the question and the writes take them in ascending
    // order, so the first file lands in slot 20 and the second in slot 21.
    EXPECT_EQ (popup().getMessageLabel().getText(), "Are you sure you want to overwrite patches 020 to 021?");
    auto* importPopup = &popup();
    // The whole list is compared, so order counts: panel mode 3 opens the work, each slot's name
    // goes out before its data, and panel mode 4 closes it.
    EXPECT_EQ (answerYesAndRun(),
               (Messages { panelMode (3), nameWrite (0x08, 0, 20, "P1"), DeviceProbe::bytesOf (dumpOne),
                           nameWrite (0x08, 0, 21, "P2"), DeviceProbe::bytesOf (dumpTwo), panelMode (4) }));
    EXPECT_EQ (importPopup->getMessageLabel().getText(), "All operations complete!");
    EXPECT_EQ (bank0.items[20].name, "P1");
}

TEST_F (ZelkaDravikFileRig, AFaultyFileEndsTheImportWithNothingWritten)
{
    auto good = SimulatedPresetMemory::patchDump (0, 1);
    // The crafted copy keeps the length, the leading F0 and the final F7 of a valid dump, so only
    // a look at the bytes in between can tell that it is malformed.
    juce::MemoryBlock crafted (good.getRawData(), (size_t) good.getRawDataSize());
    static_cast<juce::uint8*> (crafted.getData())[70] = 0xF7; // an inner end, then a "command"
    static_cast<juce::uint8*> (crafted.getData())[71] = 0xC0;
    const auto goodFile = root.folder.getChildFile ("Good.syx"), badFile = root.folder.getChildFile ("Bad.syx");
    ASSERT_TRUE (root.folder.createDirectory().wasOk());
    goodFile.replaceWithData (good.getRawData(), (size_t) good.getRawDataSize());
    badFile.replaceWithData (crafted.getData(), crafted.getSize());

    auto& bank0 = bank (patchPreset, 0);
    page().importFiles (patchPreset, { bank0.itemAt (30), bank0.itemAt (31) }, { goodFile, badFile });
    auto* importPopup = &popup();
    // The good file comes first and would go to slot 30, yet nothing lies between the two panel
    // mode messages: every file must pass before the first one is written.
    EXPECT_EQ (answerYesAndRun(), (Messages { panelMode (3), panelMode (4) }));
    EXPECT_EQ (importPopup->getMessageLabel().getText(), "'Bad.syx' is a malformed SysEx.");
    // A failed import must also leave the frame usable again.
    EXPECT_TRUE (frame().isEnabled());
}

TEST_F (ZelkaDravikFileRig, AnUnwritableFolderEndsTheExportFailed)
{
    // A plain file stands where the export expects a folder, so no file can be created beneath it,
    // whatever rights the user running the test has.
    const auto blocker = root.folder.getChildFile ("a file");
    ASSERT_TRUE (blocker.create().wasOk());
    auto& bank0 = bank (patchPreset, 0);
    page().exportPresets (patchPreset, { bank0.itemAt (5), bank0.itemAt (6) }, blocker);
    auto* exportPopup = &popup();
    answerYesAndRun();
    // Two patches were asked for, and the message names the first, slot 5.
    EXPECT_EQ (exportPopup->getMessageLabel().getText(), "'005-P5.syx' could not be written.");
    EXPECT_EQ (blocker.getSize(), 0);
}

TEST_F (ZelkaDravikFileRig, PicturesOfTheQuestionsAndAFailedImport)
{
    auto& bank0 = bank (patchPreset, 0);
    ContactSheet sheet;

    // The slots have gaps between them, so the question cannot put them as one range the way it
    // does for 001 to 002.
    page().exportPresets (
        patchPreset,
        { bank0.itemAt (1), bank0.itemAt (3), bank0.itemAt (5), bank0.itemAt (7), bank0.itemAt (9), bank0.itemAt (11) },
        root.folder);
    sheet.push_back ({ "export question", snapshotOf (window) });
    // "No" disposes of the export before the import below prepares its own question.
    clickOn (*popup().getButton (QVT_Loading_Popup::noButton));

    // The number and dash are there but no name follows. The content is a valid dump, so the name
    // alone is what gets the file refused, and only after the question has been answered.
    const auto unnamed = root.folder.getChildFile ("123-.syx");
    const auto dump = SimulatedPresetMemory::patchDump (0, 1);
    ASSERT_TRUE (unnamed.create().wasOk() &&
                 unnamed.replaceWithData (dump.getRawData(), (size_t) dump.getRawDataSize()));
    page().importFiles (patchPreset, { bank0.itemAt (40) }, { unnamed });
    sheet.push_back ({ "import question", snapshotOf (window) });
    auto* importPopup = &popup();
    answerYesAndRun();
    EXPECT_EQ (importPopup->getMessageLabel().getText(), PresetFiles::invalidNameText ("123-.syx"));
    sheet.push_back ({ "import refused", snapshotOf (window) });

    writeContactSheet ("zelka8_preset_files", sheet, 1);
}

TEST_F (ZelkaDravikFileRig, ASequenceFileHoldsItsTwentyTwoPartsAndImportsThemUnchanged)
{
    clickOn (page().getSeqButton());
    // The sequence names must have arrived before the export, since the file name checked below is
    // built from one of them.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return bank (sequencePreset, 0).namesLoaded; }));
    takeSent();
    auto& sequences = bank (sequencePreset, 0);

    page().exportPresets (sequencePreset, { sequences.itemAt (4) }, root.folder);
    answerYesAndRun();
    const auto file = root.folder.getChildFile ("004-S4.syx");
    EXPECT_EQ (file.getSize(), PresetFiles::fileSizes[sequencePreset]);

    page().importFiles (sequencePreset, { sequences.itemAt (9) }, { file });
    const auto sent = answerYesAndRun();
    Messages parts;
    for (const auto& part : SimulatedPresetMemory::sequence (4))
    {
        auto stored = DeviceProbe::bytesOf (part);
        // Byte 6, counting the leading F0 as byte 0, is the one place where the expected parts
        // differ from what the memory helper returns; the rest must come back as dumped.
        stored[6] = 2; // as the instrument keeps a stored sequence
        parts.push_back (stored);
    }
    // Stops the test on a wrong count, because the index and the iterator offsets below rely on
    // it: two messages are skipped at the front and one at the back.
    ASSERT_EQ (sent.size(), parts.size() + 3); // panel mode, the name, the parts, panel mode
    EXPECT_EQ (sent[1], nameWrite (0x13, 0, 9, "S4"));
    EXPECT_EQ (Messages (sent.begin() + 2, sent.end() - 1), parts);
    EXPECT_EQ (sequences.items[9].name, "S4");
}

TEST_F (ZelkaDravikFileRig, ANameTheFileSystemRefusesIsChangedInTheFileNameAndTheEndSaysSo)
{
    page().setPresetName (patchPreset, "A/B:C", 0, 6);
    page().exportPresets (patchPreset, { bank (patchPreset, 0).itemAt (6) }, root.folder);
    auto* exportPopup = &popup();
    answerYesAndRun();

    // In the file name the slash has become a dash and the colon a semicolon, so A/B:C is stored
    // as A-B;C.
    EXPECT_TRUE (root.folder.getChildFile ("006-A-B;C.syx").existsAsFile());
    EXPECT_EQ (exportPopup->getMessageLabel().getText(),
               "Export complete - Preset names changed:\nThe following characters are not supported by your OS:\n"
               "\\/:*?\"<>|");
    clickOn (*exportPopup->getButton (QVT_Loading_Popup::doneButton));

    // The next export with plain names ends as usual.
    page().exportPresets (patchPreset, { bank (patchPreset, 0).itemAt (7) }, root.folder);
    // Fetched anew, as this export's question and closing message belong to its own operation.
    exportPopup = &popup();
    answerYesAndRun();
    EXPECT_EQ (exportPopup->getMessageLabel().getText(), "All operations complete!");
}
