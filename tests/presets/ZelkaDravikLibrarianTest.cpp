// Each Zelka and Dravik librarian the whole way, through its real frame on the window's input path
// and a simulated instrument of its model: a dragged Replace and Swap, an export into a folder and
// the import of that file, byte for byte; and the postponed name request.

#include "ZelkaDravikPresetListRig.h"
#include "ZelkaDravikScriptedPageRig.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

namespace
{
using Messages = std::vector<ZelkaDravikTabRig::Bytes>;

// Matches a whole message byte for byte wherever it stands in the list, so a check made with it
// says nothing about order or repetition.
bool contains (const Messages& messages, const ZelkaDravikTabRig::Bytes& wanted)
{
    return std::find (messages.begin(), messages.end(), wanted) != messages.end();
}
} // namespace

// Works the preset page by pointer gestures at window positions, for the model given as the test's
// parameter. A drag or a menu choice leaves a question in the transfer's popup; confirmAndRun
// answers it, runs the operation and returns what was sent. That popup is remembered in lastPopup,
// so a test can read the outcome and then dismiss it before the next gesture.
struct ZelkaDravikLibrarians : ZelkaDravikScriptedPageRig, testing::WithParamInterface<int>
{
    int model() const override { return GetParam(); }

    juce::Point<int> centreOf (int slot) const
    {
        // Presses are made in the window's coordinates, so the button's centre is converted from
        // its own.
        auto& button = *list().buttons[slot];
        return window.getLocalPoint (&button, button.getLocalBounds().getCentre());
    }

    void selectOnly (int slot)
    {
        // Sets the selection directly in the list instead of by a click, so the gesture that
        // follows starts with exactly this slot of bank 0 selected.
        list().selection.clear();
        list().selection.add (bank (patchPreset, 0).itemAt (slot));
        list().refreshSelection();
        rig.clock.advance (600); // no second press of a double-click
    }

    /** Drags the selected `from` onto `to`, answers "Yes" and runs the operation; what was sent. */
    Messages dragAndConfirm (int from, int to)
    {
        selectOnly (from);
        screen->press (centreOf (from));
        // The pointer first moves 20 pixels aside and only then to the target. Whether the drop
        // replaces or swaps depends on the mode the page is in, not on this gesture.
        screen->dragTo (centreOf (from) + juce::Point<int> (20, 0));
        screen->dragTo (centreOf (to));
        screen->release (centreOf (to));
        return confirmAndRun();
    }

    /** The slot's menu item on the selected `slot`, then "Yes" and the operation's run. */
    Messages fromMenu (int slot, int item, juce::Array<juce::File> chosen)
    {
        selectOnly (slot);
        screen->press (centreOf (slot), OnScreen::Source::mouse, juce::ModifierKeys::rightButtonModifier);
        screen->release (centreOf (slot));
        // The chooser's answer has to be in place before the item is chosen: a folder for an
        // export, the files for an import.
        script.nextResults = chosen;
        script.chooseItem (item);
        pumpPendingMessages();
        return confirmAndRun();
    }

    Messages confirmAndRun()
    {
        auto* popup = transfer().getProgressPopup();
        // A gesture that prepared nothing gives an empty list, so the caller's check for a sent
        // message fails instead of a null popup being used.
        if (popup == nullptr)
            return {};
        // Kept before the run, as outcome() and the click on Done need the popup afterwards.
        lastPopup = popup;
        clickOn (*popup->getButton (QVT_Loading_Popup::yesButton));
        pumpPendingMessages();
        return runToEnd();
    }

    juce::String outcome() const
    {
        return lastPopup != nullptr ? lastPopup->getMessageLabel().getText() : juce::String();
    }

    QVT_Loading_Popup* lastPopup = nullptr;
};

TEST_P (ZelkaDravikLibrarians, ReplaceSwapExportAndImportThroughTheirFrames)
{
    const auto model = GetParam();
    const auto& names = bank (patchPreset, 0);

    // No mode button has been clicked yet, so this first drag is a Replace: slot 10 takes the name
    // P1.
    auto sent = dragAndConfirm (1, 10);
    EXPECT_TRUE (contains (sent, nameWrite (0x08, 0, 10, "P1")));
    EXPECT_EQ (outcome(), "All operations complete!");
    EXPECT_EQ (names.items[10].name, "P1");
    clickOn (*lastPopup->getButton (QVT_Loading_Popup::doneButton));

    clickOn (page().getSwapButton());
    sent = dragAndConfirm (2, 20);
    // A swap writes both ways: slot 20 receives P2 and slot 2 receives P20, where a replace would
    // write only the target.
    EXPECT_TRUE (contains (sent, nameWrite (0x08, 0, 20, "P2")));
    EXPECT_TRUE (contains (sent, nameWrite (0x08, 0, 2, "P20")));
    EXPECT_EQ (outcome(), "All operations complete!");
    EXPECT_EQ (names.items[2].name, "P20");
    clickOn (*lastPopup->getButton (QVT_Loading_Popup::doneButton));

    // Out to a file, and the file back into another slot unchanged.
    fromMenu (3, exportItem, { root.folder });
    EXPECT_EQ (outcome(), "All operations complete!");
    const auto file = root.folder.getChildFile ("003-P3.syx");
    // The dump is built for the model under test, so the exported file has to match that model's
    // own bytes.
    const auto dump = SimulatedPresetMemory::patchDump (0, 3, model);
    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, juce::MemoryBlock (dump.getRawData(), (size_t) dump.getRawDataSize()));
    clickOn (*lastPopup->getButton (QVT_Loading_Popup::doneButton));

    sent = fromMenu (30, importItem, { file });
    EXPECT_EQ (outcome(), "All operations complete!");
    EXPECT_TRUE (contains (sent, nameWrite (0x08, 0, 30, "P3")));
    EXPECT_TRUE (contains (sent, DeviceProbe::bytesOf (dump)));
    EXPECT_EQ (names.items[30].name, "P3");
    if (instrument != nullptr)
        expectSevenBitSysEx (*instrument);
}

INSTANTIATE_TEST_SUITE_P (Models, ZelkaDravikLibrarians, testing::Values (24, 25, 26, 27));

TEST (ZelkaDravikLibrarian, ANameRequestWhileOneIsAnsweredWaits400MsAndOnlyTheLatestGoes)
{
    ZelkaDravikPresetListRig rig (27);
    rig.takeSent();
    // Marks bank 0's names as still awaited, with no answer coming, so the clicks below find a
    // request already open.
    rig.state().awaitNames (OwedAnswers::Kind::patchNames, 0);

    clickOn (rig.page.getBankButton (1));
    rig.wait (200);
    clickOn (rig.page.getBankButton (2));
    // The second click starts the wait again. Counted from the first click, that request would
    // have been due at 400 ms, but at 599 ms nothing has gone out; at 600 ms, 400 after the second
    // click, bank 2's request goes alone and bank 1's is never sent.
    rig.wait (399);
    EXPECT_EQ (rig.takeSent(), std::vector<juce::String> {});
    rig.wait (1);
    EXPECT_EQ (rig.takeSent(), std::vector<juce::String> { rig.sysExHex ({ 0x07, 2 }) });
}

TEST (ZelkaDravikLibrarian, TheZelka5SPageInBothLayouts)
{
    ContactSheet sheet;
    for (const auto small : { false, true })
    {
        ZelkaDravikPresetListRig rig (27);
        // Filled only in the second pass. Being declared after the rig, it is destroyed before it
        // when the pass ends.
        std::optional<SmallScreen> screen;
        if (small)
            screen.emplace();
        // The names are set on the page itself, so the picture does not depend on an instrument's
        // answers; showBankNames then puts them on the buttons.
        for (int slot = 0; slot < 100; ++slot)
            rig.page.setPresetName (patchPreset, "Zelka 5S " + juce::String (slot), 0, slot);
        rig.list.showBankNames();
        rig.list.selection.add (rig.list.getBank (patchPreset, 0)->itemAt (4));
        rig.list.refreshSelection();
        // Drop marks are set without a drag, so one picture shows them together with the selected
        // slot 4.
        rig.list.markDropTargets (20, 23);
        rig.page.setBounds (0, 0, small ? 480 : 1200, small ? 780 : 560);
        sheet.push_back ({ small ? "small layout" : "column layout", snapshotOf (rig.page) });
    }
    writeContactSheet ("zelka5s_preset_page", sheet, 2);
}
