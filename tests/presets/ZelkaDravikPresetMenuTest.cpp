// A Zelka page's right-click menu through the real window and a simulated Zelka 8, with the menu
// and the file choosers answered by script: what each right-click offers, a rename, an export that
// asks before it replaces files, a cancelled folder chooser, and an import gathered from a folder.

#include "ZelkaDravikScriptedPageRig.h"
#include "support/gui/Pictures.h"

namespace
{
using Messages = std::vector<ZelkaDravikTabRig::Bytes>;

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

juce::MemoryBlock blockOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), (size_t) message.getRawDataSize() };
}
} // namespace

struct ZelkaDravikMenuRig : ZelkaDravikScriptedPageRig
{
    juce::Point<int> centreOf (juce::Component& component) const
    {
        return window.getLocalPoint (&component, component.getLocalBounds().getCentre());
    }

    /** A right-button press and release at a point of the window; the menu's entries, "" when none
        opened. */
    juce::String rightClickAt (juce::Point<int> position)
    {
        script.menuItems.clear();
        rig.clock.advance (600); // no second press of a double-click
        screen->press (position, OnScreen::Source::mouse, juce::ModifierKeys::rightButtonModifier);
        screen->release (position);
        return script.menuItems.joinIntoString (" ");
    }

    juce::String rightClick (juce::Component& component) { return rightClickAt (centreOf (component)); }

    void choose (int item)
    {
        script.chooseItem (item);
        pumpPendingMessages();
    }

    void select (std::initializer_list<int> slots)
    {
        list().selection.clear();
        for (const auto number : slots)
            list().selection.add (bank (patchPreset, page().getShownBankNumber()).itemAt (number));
        list().refreshSelection();
    }

    QVT_Loading_Popup& question() { return *transfer().getProgressPopup(); }

    void answer (QVT_Loading_Popup::ButtonIndex button)
    {
        clickOn (*question().getButton (button));
        pumpPendingMessages();
    }

    /** Runs the export on the driven clock until it asks about a file or ends. */
    void runUntilAskedOrDone()
    {
        for (int step = 0;
             step < 40 && openInfoPopup() == nullptr && transfer().getOperation() != PresetOperation::idle; ++step)
            after (50);
    }

    void write (const juce::File& file, const juce::String& text) { ASSERT_TRUE (file.replaceWithText (text)); }
};

TEST_F (ZelkaDravikMenuRig, ARightClickOffersWhatItHits)
{
    struct Case
    {
        const char* situation;
        std::function<juce::Point<int>()> where;
        const char* items;
    };
    const auto background = [&]
    { return window.getLocalPoint (&page(), juce::Point<int> (3, page().getHeight() - 3)); };
    const Case cases[] = {
        { "a selected slot", [&] { return centreOf (*list().buttons[5]); }, "Export Import Rename" },
        { "a bank button", [&] { return centreOf (page().getBankButton (2)); }, "Export Import" },
        { "the page's background", background, "" },
    };

    for (const auto& c : cases)
    {
        select ({ 5, 6 });
        EXPECT_EQ (rightClickAt (c.where()), c.items) << c.situation;
        EXPECT_EQ (list().selection.size(), 2) << c.situation;
        for (auto* slot : list().buttons)
            ASSERT_TRUE (slot->isEnabled()) << "the right-clicked slot is enabled again on release";
    }

    // The sequences' view: a right-click anywhere opens the menu of the one sequence bank.
    clickOn (page().getSeqButton());
    EXPECT_EQ (rightClickAt (background()), "Export Import");
}

TEST_F (ZelkaDravikMenuRig, RenameOpensTheSlotsNameEditorAndTheInstrumentGetsTheName)
{
    select ({ 7 });
    ASSERT_EQ (rightClick (*list().buttons[7]), "Export Import Rename");
    choose (renameItem);
    auto& label = list().buttons[7]->getNameLabel();
    ASSERT_TRUE (label.isBeingEdited());
    label.getCurrentTextEditor()->setText ("Pad", false);
    label.hideEditor (false);

    EXPECT_EQ (takeSent(), (Messages { sysEx ({ 0x15, 0, 0, 7, 'P', 'a', 'd' }) }));
    EXPECT_EQ (bank (patchPreset, 0).items[7].name, "Pad");
}

TEST_F (ZelkaDravikMenuRig, AnExportAsksForItsFolderAndBeforeReplacingAFile)
{
    const auto first = root.folder.getChildFile ("001-P1.syx"), second = root.folder.getChildFile ("002-P2.syx");
    write (first, "old one");
    write (second, "old two");
    ContactSheet sheet;

    select ({ 1, 2, 3 });
    rightClick (*list().buttons[1]);
    choose (exportItem);
    EXPECT_EQ (question().getMessageLabel().getText(), "Are you sure you want to export patches 001 to 003?");
    auto* progress = &question();
    script.nextResults = { root.folder };
    answer (QVT_Loading_Popup::yesButton);
    runUntilAskedOrDone();

    auto* prompt = openInfoPopup();
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (prompt->getMessageLabel().getText(), "001-P1.syx already exists, would you like to overwrite it?");
    sheet.push_back ({ "overwrite prompt", snapshotOf (window) });
    after (3 * PresetTransfer::timeoutMs);
    EXPECT_EQ (transfer().getOperation(), PresetOperation::exportPresets) << "no time-out while the prompt is open";

    clickOn (*prompt->getButton (0)); // "Yes to all": this file and every later one of the export
    EXPECT_EQ (runToEnd(), (Messages { request (0x17, 0, 2), request (0x17, 0, 3), panelMode (4) }));
    EXPECT_EQ (contentOf (first), blockOf (SimulatedPresetMemory::patchDump (0, 1)));
    EXPECT_EQ (contentOf (second), blockOf (SimulatedPresetMemory::patchDump (0, 2)));
    EXPECT_TRUE (root.folder.getChildFile ("003-P3.syx").existsAsFile());
    EXPECT_EQ (progress->getMessageLabel().getText(), "All operations complete!");
    sheet.push_back ({ "export done", snapshotOf (window) });
    clickOn (*progress->getButton (QVT_Loading_Popup::doneButton));

    // The next export asks again, and "No" keeps the file; its chooser opens where the last one was.
    write (first, "kept");
    select ({ 1 });
    rightClick (*list().buttons[1]);
    choose (exportItem);
    script.nextResults = { root.folder };
    progress = &question();
    answer (QVT_Loading_Popup::yesButton);
    runUntilAskedOrDone();
    ASSERT_NE (openInfoPopup(), nullptr);
    clickOn (*openInfoPopup()->getButton (2));
    runToEnd();
    EXPECT_EQ (first.loadFileAsString(), "kept");
    EXPECT_EQ (progress->getMessageLabel().getText(), "All operations complete!");
    EXPECT_EQ (script.choosers.joinIntoString ("|"), "export from |export from " + root.folder.getFileName());
    writeContactSheet ("zelka8_preset_export_prompt", sheet, 1);
}

TEST_F (ZelkaDravikMenuRig, CancellingTheExportFolderRequestsNothing)
{
    select ({ 4 });
    rightClick (*list().buttons[4]);
    choose (exportItem);
    answer (QVT_Loading_Popup::yesButton); // the chooser gives nothing back

    EXPECT_EQ (transfer().getProgressPopup(), nullptr);
    EXPECT_EQ (transfer().getOperation(), PresetOperation::idle);
    EXPECT_EQ (after (3 * PresetTransfer::timeoutMs), (Messages { panelMode (3), panelMode (4) }));
    EXPECT_TRUE (frame().isEnabled());
}

TEST_F (ZelkaDravikMenuRig, ABankImportTakesAFoldersFilesInPathOrder)
{
    const auto sounds = root.folder.getChildFile ("sounds");
    ASSERT_TRUE (sounds.getChildFile ("deeper").createDirectory().wasOk());
    const auto lower = SimulatedPresetMemory::patchDump (0, 11), upper = SimulatedPresetMemory::patchDump (0, 12);
    ASSERT_TRUE (sounds.getChildFile ("B.syx").replaceWithData (upper.getRawData(), (size_t) upper.getRawDataSize()));
    ASSERT_TRUE (sounds.getChildFile ("a.syx").replaceWithData (lower.getRawData(), (size_t) lower.getRawDataSize()));
    ASSERT_TRUE (
        sounds.getChildFile ("deeper/c.syx").replaceWithData (lower.getRawData(), (size_t) lower.getRawDataSize()));
    ASSERT_TRUE (sounds.getChildFile ("notes.txt").replaceWithText ("not a preset"));

    // A bank's menu may take a folder; its .syx files, not those further down, fill the first slots.
    ASSERT_EQ (rightClick (page().getBankButton (3)), "Export Import");
    script.nextResults = { sounds };
    choose (importItem);
    pumpPendingMessages();
    EXPECT_EQ (question().getMessageLabel().getText(), "Are you sure you want to overwrite patches 300 to 301?");
    takeSent(); // the click on the bank button asked for its names
    auto* progress = &question();
    answer (QVT_Loading_Popup::yesButton);
    EXPECT_EQ (runToEnd(), (Messages { panelMode (3), nameWrite (0x08, 3, 0, "a"), DeviceProbe::bytesOf (lower),
                                       nameWrite (0x08, 3, 1, "B"), DeviceProbe::bytesOf (upper), panelMode (4) }));
    clickOn (*progress->getButton (QVT_Loading_Popup::doneButton));

    // The selection's menu takes files only, and starts where the last files came from; a
    // cancelled chooser leaves everything idle.
    select ({ 9 });
    ASSERT_EQ (rightClick (*list().buttons[9]), "Export Import Rename");
    choose (importItem);
    pumpPendingMessages();
    EXPECT_EQ (transfer().getProgressPopup(), nullptr);
    EXPECT_EQ (transfer().getOperation(), PresetOperation::idle);
    EXPECT_EQ (script.choosers.joinIntoString ("|"), "import from , folders too|import from sounds");
}

TEST_F (ZelkaDravikMenuRig, TheFrameworksMenuOpensAgainstTheSlotAndDismissedDoesNothing)
{
    page().setWindows (PresetPageWindows::makeDefault());
    select ({ 5 });
    rightClick (*list().buttons[5]);

    juce::Component* menu = nullptr;
    ASSERT_TRUE (pumpMessagesUntil (
        [&]
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* shown = desktop.getComponent (i); shown != &window && shown->isShowing())
                    menu = shown;
            return menu != nullptr;
        }));
    EXPECT_GE (menu->getWidth(), list().buttons[5]->getWidth()) << "at least as wide as the slot";
    writeContactSheet ("zelka8_preset_menu", { { "window", snapshotOf (window) }, { "menu", snapshotOf (*menu) } }, 2);

    juce::PopupMenu::dismissAllActiveMenus();
    pumpPendingMessages();
    EXPECT_EQ (transfer().getOperation(), PresetOperation::idle);
    EXPECT_EQ (transfer().getProgressPopup(), nullptr);
    EXPECT_FALSE (list().buttons[5]->getNameLabel().isBeingEdited());
}
