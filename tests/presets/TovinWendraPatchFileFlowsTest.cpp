// The .syx flows of the Wendra and Tovin synthesizer 2.0 preset pages inside their frames: right-click
// menus, single and bank exports and imports, their windows, and a patch exported from a simulated
// instrument and imported again.

#include "ScriptedPresetFileDialogs.h"
#include "TovinWendraPresetPages.h"

#include "library/device/LocalTovinSynth2FileManager.h"
#include "library/device/LocalWendraFileManager.h"
#include "support/gui/TovinWendraFrameRig.h"

#include <gtest/gtest.h>

using namespace TovinWendraFrameRig;
using namespace PresetFileFlows;

// Export and import run on one library folder: bank 1 is written out, then five files are imported
// into bank 0, first with a bad one among them and then with that one replaced. Results are read
// by opening the library again on the same root.
TEST (TovinWendraPatchFileFlows, WendraLocalBankExportAndAllOrNothingImport)
{
    WendraRig rig;
    ScriptedDialogs dialogs;
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = wendraPage (rig);
    auto& patches = page.area (0);
    auto files = LocalWendraFileManager::open (rig.libraryRoot);
    patches.newLocalBank.triggerClick();
    pumpPendingMessages();
    // Each slot gets 81 bytes that depend on its number, so a file with the wrong slot's data
    // would be noticed. Slot 4's name holds characters that cannot stand in a file name.
    for (int slot = 0; slot < 16; ++slot)
        files->setPatch (1, slot, patch (slot, 81), slot == 4 ? "A/B:C?" : "Bank1 " + juce::String (slot));
    TemporaryRoot temporary;
    const auto folder = temporary.created();

    // A right press on local bank 1 shows it, and its menu exports sixteen files 016- to 031-.
    dialogs.fileAnswers.push_back ({ folder });
    // The last argument is the number of the menu item to choose, 3 for export and 4 for import.
    // The answer for the file chooser must be queued before the click, because the flow asks for
    // it while it runs.
    rightClickBank (*patches.localBanks->getBank (1), dialogs, 3);
    ASSERT_EQ (dialogs.menus.size(), 1u);
    EXPECT_EQ (dialogs.menus[0].second,
               (PresetFileDialogs::MenuItems { { 3, "Export Patch Bank" }, { 4, "Import Patches" } }));
    EXPECT_EQ (dialogs.choosers.back().title, "Export Patch");
    // 137 is 1 + 8 + 128 in JUCE's file browser flags.
    EXPECT_EQ (dialogs.choosers.back().flags, 137) << "open, folders, warn about overwriting";
    const auto written = folder.findChildFiles (juce::File::findFiles, false, "*.syx");
    EXPECT_EQ (written.size(), 16);
    for (int slot = 0; slot < 16; ++slot)
    {
        // Numbers run on through the local banks, so slot 0 of bank 1 is 16 and slot 15 is 31.
        // Files are found by this prefix, since the name after it may have been changed to suit
        // the file system.
        const auto prefix = juce::String (16 + slot).paddedLeft ('0', 3) + "-";
        const auto match = std::find_if (written.begin(), written.end(),
                                         [&] (const juce::File& f) { return f.getFileName().startsWith (prefix); });
        ASSERT_NE (match, written.end()) << prefix;
        const auto bytes = fileBytes (*match);
        // 90 bytes are five of header, the command, bank and slot, 81 of patch data and the
        // closing F7. That puts the bank at index 6, the slot at 7 and the first patch byte at 8.
        ASSERT_EQ (bytes.size(), 90u);
        EXPECT_EQ (bytes[6], 1);
        EXPECT_EQ (bytes[7], slot);
        EXPECT_EQ (bytes[8], patch (slot, 81)[0]);
    }
    for (const auto& file : written)
        EXPECT_EQ (file.getParentDirectory(), folder) << "an unsafe name stays in the folder";

    // Five files into local bank 0 whose third fails: one popup, nothing written.
    rightClickBank (*patches.localBanks->getBank (0), dialogs, 4);
    juce::Array<juce::File> chosen;
    // The file at index 2 gets a percent sign in its name, which the import refuses. The two
    // before it are valid, so an import that wrote as it went would leave "Import0" in slot 0.
    for (int i = 0; i < 5; ++i)
        chosen.add (writePatchFile (folder, "Import" + juce::String (i) + (i == 2 ? "%.syx" : ".syx"),
                                    PatchFileModel::wendra, 40 + i));
    dialogs.fileAnswers.push_back (chosen);
    page.handlePatchBankSysExImport();
    EXPECT_EQ (dialogs.choosers.back().title, "Import Patches To Bank");
    EXPECT_EQ (dialogs.choosers.back().flags, 21) << "open, files, several";
    EXPECT_EQ (dialogs.choosers.back().start, folder) << "the folder last used";
    ASSERT_EQ (windows (editor).size(), 1u);
    EXPECT_EQ (windows (editor)[0]->getTag(), 9);
    EXPECT_EQ (windows (editor)[0]->getTitleLabel().getText(), "Patch Import Error");
    EXPECT_EQ (windows (editor)[0]->getMessageLabel().getText(), juce::String (PatchFiles::invalidNameText));
    // Answering the window closes it. The next check for exactly one open window depends on that.
    windows (editor)[0]->reportResult (0, true);
    EXPECT_NE (LocalWendraFileManager::open (rig.libraryRoot)->getPatchName (0, 0), "Import0");

    // Valid files ask in window 4 and are written on "OK".
    chosen.set (2, writePatchFile (folder, "Import2.syx", PatchFileModel::wendra, 42));
    dialogs.fileAnswers.push_back (chosen);
    page.handlePatchBankSysExImport();
    ASSERT_EQ (windows (editor).size(), 1u);
    EXPECT_EQ (windows (editor)[0]->getTag(), 4);
    EXPECT_EQ (windows (editor)[0]->getMessageLabel().getText(),
               "This will overwrite patches 0 to 4 on this device\n Do you wish to continue?");
    windows (editor)[0]->reportResult (1, true);
    auto reread = LocalWendraFileManager::open (rig.libraryRoot);
    juce::Array<juce::uint8> stored;
    // Files fill the slots in the order chosen, starting at slot 0, so the file made with 40 + 3
    // is expected in slot 3 and "Import4" in slot 4.
    reread->getPatch (0, 3, stored);
    EXPECT_EQ (stored, patch (43, 81));
    EXPECT_EQ (reread->getPatchName (0, 4), "Import4");
    EXPECT_EQ (patches.local[4]->getPresetName(), "Import4");
    EXPECT_TRUE (rig.frame->isEnabled());
    editor.page.removeChildComponent (rig.frame.get());
}

// Unlike the Wendra's, these exported files have no number in front, so two patches called "Bass"
// would meet in one file name. The import differs too: it writes file by file and keeps what it
// wrote before the failure.
TEST (TovinWendraPatchFileFlows, TovinSynth2BankExportKeepsEqualNamesAndImportStopsAtTheFailingFile)
{
    TovinSynth2Rig rig;
    ScriptedDialogs dialogs;
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = synth2Page (rig);
    auto& patches = page.area (0);
    auto files = LocalTovinSynth2FileManager::open (rig.libraryRoot);
    for (int slot = 0; slot < 8; ++slot)
        files->setPatch (0, slot, patch (slot, 71), slot == 1 || slot == 5 ? "Bass" : "Tone " + juce::String (slot));
    // The patches were stored through the test's own manager, behind the page's back, so the page
    // has to read the names again.
    page.refreshLocalPatchNames();
    TemporaryRoot temporary;
    const auto folder = temporary.created();

    dialogs.fileAnswers.push_back ({ folder });
    rightClickBank (*patches.localBanks->getBank (0), dialogs, 3);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.syx").size(), 8);
    // Byte 7 tells the two files apart: the plain name went to slot 1, which came first, and the
    // ".2" to slot 5. The size is 8 + 71 + 1 = 80.
    EXPECT_EQ (fileBytes (folder.getChildFile ("Bass.syx"))[7], 1);
    ASSERT_EQ (fileBytes (folder.getChildFile ("Bass.2.syx")).size(), 80u);
    EXPECT_EQ (fileBytes (folder.getChildFile ("Bass.2.syx"))[7], 5);

    // Both import again as "Bass"; five files failing at the third write two and show one popup.
    juce::Array<juce::File> chosen { folder.getChildFile ("Bass.syx"), folder.getChildFile ("Bass.2.syx") };
    // A Wendra file is 90 bytes where 80 are expected, so the third file fails on its size. The
    // fifth has a bad name, and the message about the size shows that the flow ended before
    // reaching it.
    chosen.add (writePatchFile (folder, "Wrong.syx", PatchFileModel::wendra, 3));
    chosen.add (writePatchFile (folder, "Four.syx", PatchFileModel::tovinSynth2Bank, 4));
    chosen.add (writePatchFile (folder, "Fifth%.syx", PatchFileModel::tovinSynth2Bank, 5));
    dialogs.fileAnswers.push_back (chosen);
    rightClickBank (*patches.localBanks->getBank (0), dialogs, 4);
    ASSERT_EQ (windows (editor).size(), 1u);
    EXPECT_EQ (windows (editor)[0]->getTag(), 8);
    EXPECT_EQ (windows (editor)[0]->getMessageLabel().getText(), "Incorrect file size.");
    auto reread = LocalTovinSynth2FileManager::open (rig.libraryRoot);
    EXPECT_EQ (reread->getPatchName (0, 0), "Bass");
    EXPECT_EQ (reread->getPatchName (0, 1), "Bass");
    EXPECT_EQ (reread->getPatchName (0, 2), "Tone 2") << "nothing after the failing file";
    juce::Array<juce::uint8> stored;
    reread->getPatch (0, 0, stored);
    // Slot 0 now holds the data exported from slot 1, because "Bass.syx" was the first file
    // chosen.
    EXPECT_EQ (stored, patch (1, 71));
    windows (editor)[0]->reportResult (0, true);
    editor.page.removeChildComponent (rig.frame.get());
}

TEST (TovinWendraPatchFileFlows, APatchExportedFromTheInstrumentImportsBackByteForByte)
{
    // The simulated instrument is taught to answer preset and name requests here, while the rig is
    // built. The exports below wait for those answers.
    WendraRig rig (
        [] (SimulatedInstrument& instrument)
        {
            SimulatedWendraTovinDumps::teachPresetTransfers (instrument, 120);
            SimulatedWendraTovinDumps::teachNameRequests (instrument, 120);
        });
    ScriptedDialogs dialogs;
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = wendraPage (rig);
    auto& patches = page.area (0);
    // triggerClick only posts the click, so messages must be pumped before bank 3 is shown and
    // device[6] stands for bank 3, slot 6.
    patches.deviceBanks[3]->getButton().triggerClick();
    pumpPendingMessages();
    TemporaryRoot temporary;
    const auto folder = temporary.created();

    // The single export proposes the preset's file-safe name in the Documents folder.
    patches.device[6]->setPresetName ("Lead/1");
    const auto target = folder.getChildFile ("Out.syx");
    dialogs.fileAnswers.push_back ({ target });
    rightClick (*patches.device[6], dialogs, 1);
    ASSERT_EQ (dialogs.choosers.size(), 1u);
    EXPECT_EQ (dialogs.menus[0].second,
               (PresetFileDialogs::MenuItems { { 1, "Export Patch" }, { 2, "Import Patch" } }));
    EXPECT_EQ (dialogs.choosers[0].title, "Export Patch");
    EXPECT_EQ (dialogs.choosers[0].flags, 130) << "save, warn about overwriting";
    EXPECT_EQ (dialogs.choosers[0].start.getParentDirectory(),
               juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_EQ (dialogs.choosers[0].start.getFileName(), "Lead-1.syx");
    // The file appears only after the instrument has answered with its dump, so the test pumps
    // messages until it exists instead of looking at once.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return target.existsAsFile(); }));
    const auto exported = fileBytes (target);
    ASSERT_EQ (exported.size(), 90u);
    EXPECT_EQ (exported[6], 3);
    EXPECT_EQ (exported[7], 6);
    for (int i = 0; i < 81; ++i)
        ASSERT_EQ (exported[(size_t) (8 + i)], SimulatedWendraTovinDumps::taughtPatchValue (3, 6, i)) << i;
    EXPECT_TRUE (rig.frame->isEnabled());

    // Imported into instrument slot 9 of the shown bank: the data written is the file's.
    rig.markSent();
    // The copy's number prefix is not part of the patch name: "003-Again.syx" is sent as "Again".
    const auto named = folder.getChildFile ("003-Again.syx");
    target.copyFileTo (named);
    dialogs.fileAnswers.push_back ({ named });
    rightClick (*patches.device[9], dialogs, 2);
    EXPECT_EQ (dialogs.choosers.back().title, "Import Patch");
    EXPECT_EQ (dialogs.choosers.back().flags, 5) << "open, files";
    EXPECT_EQ (dialogs.choosers.back().start, folder);
    const auto sent = rig.sent();
    ASSERT_EQ (sent.size(), 2u);
    // The name goes out before the data, addressed by one running number, 3 x 16 + 9 = 57. The
    // data message has slot 9 at index 6 and bank 3 at index 7, the other way round from the file,
    // so the two are compared from index 8 on.
    EXPECT_EQ (sent[0], (Bytes { 0xF0, 0, 0x51, 0x56, 0x78, 0x08, 0x01, 3 * 16 + 9, 'A', 'g', 'a', 'i', 'n', 0xF7 }));
    EXPECT_EQ (Bytes (sent[1].begin() + 8, sent[1].end()), Bytes (exported.begin() + 8, exported.end()));
    EXPECT_EQ (sent[1][6], 9);
    EXPECT_EQ (sent[1][7], 3);

    // A chosen file in no folder ends the flow silently; one that cannot be written is reported.
    patches.local[0]->setPresetName ("Local");
    dialogs.fileAnswers.push_back ({ folder.getChildFile ("missing").getChildFile ("x.syx") });
    rightClick (*patches.local[0], dialogs, 1);
    EXPECT_TRUE (windows (editor).empty());
    const auto taken = folder.getChildFile ("Taken.syx");
    // Creating a file inside "Taken.syx" makes that path a folder, so the export cannot write a
    // file there.
    taken.getChildFile ("inside").create();
    dialogs.fileAnswers.push_back ({ taken });
    rightClick (*patches.local[0], dialogs, 1);
    ASSERT_EQ (windows (editor).size(), 1u);
    EXPECT_EQ (windows (editor)[0]->getTitleLabel().getText(), "Patch Export Error");
    EXPECT_EQ (windows (editor)[0]->getMessageLabel().getText(), "'Taken.syx' could not be written.");
    windows (editor)[0]->reportResult (0, true);
    editor.page.removeChildComponent (rig.frame.get());
}

TEST (TovinWendraPatchFileFlows, WendraInstrumentBankExportAndASingleImportIntoALocalSlot)
{
    WendraRig rig (
        [] (SimulatedInstrument& instrument)
        {
            SimulatedWendraTovinDumps::teachPresetTransfers (instrument, 120);
            SimulatedWendraTovinDumps::teachNameRequests (instrument, 120);
        });
    ScriptedDialogs dialogs;
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = wendraPage (rig);
    auto& patches = page.area (0);
    TemporaryRoot temporary;
    const auto folder = temporary.created();

    // Instrument bank 2: sixteen reads, each written as "NNN-name.syx" with the instrument's bytes.
    dialogs.fileAnswers.push_back ({ folder });
    rightClickBank (*patches.deviceBanks[2], dialogs, 3);
    // Bank 2 covers numbers 32 to 47, so 047 is its last file. Waiting for it lets the count of
    // sixteen be checked once the whole bank has been read.
    const auto last = folder.getChildFile ("047-P2-15.syx");
    ASSERT_TRUE (pumpMessagesUntil ([&] { return last.existsAsFile(); }));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.syx").size(), 16);
    const auto bytes = fileBytes (folder.getChildFile ("037-P2-05.syx"));
    ASSERT_EQ (bytes.size(), 90u);
    EXPECT_EQ (bytes[6], 2);
    EXPECT_EQ (bytes[7], 5);
    EXPECT_EQ (bytes[20], SimulatedWendraTovinDumps::taughtPatchValue (2, 5, 12));
    EXPECT_TRUE (rig.frame->isEnabled());
    EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());

    // One of them into local slot 7: stored, named, and loaded as a click on the slot loads it.
    rig.state().patchBank = 4;
    rig.state().patchSlot = 1;
    // Drops what the export routed, so that the one message found later is the load of the
    // imported patch.
    rig.frame->takeRouted();
    dialogs.fileAnswers.push_back ({ folder.getChildFile ("037-P2-05.syx") });
    rightClick (*patches.local[7], dialogs, 2);
    EXPECT_TRUE (pumpPostedMessages());
    juce::Array<juce::uint8> stored;
    LocalWendraFileManager::open (rig.libraryRoot)->getPatch (0, 7, stored);
    // Index 8 skips the header and the last byte is the F7, which leaves the 81 bytes the library
    // stores.
    EXPECT_EQ (Bytes (stored.begin(), stored.end()), Bytes (bytes.begin() + 8, bytes.end() - 1));
    EXPECT_EQ (patches.local[7]->getPresetName(), "P2-05");
    const auto routed = rig.frame->takeRouted();
    ASSERT_EQ (routed.size(), 1u);
    EXPECT_EQ (Bytes (routed[0].bytes.begin() + 5, routed[0].bytes.begin() + 8), (Bytes { 0x02, 4, 1 }))
        << "the instrument's current slot";
    EXPECT_EQ (text (*rig.frame, Control::patchName), "P2-05");
    editor.page.removeChildComponent (rig.frame.get());
}
