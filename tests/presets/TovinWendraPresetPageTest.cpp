// The Wendra and Tovin synthesizer 2.0 preset pages inside their frames on simulated instruments:
// what a click on a slot or bank sends, what the instrument's names fill in, local banks and their
// windows, toolbox marking and clearing, the layouts, and pictures of it all.

#include "TovinWendraPresetPages.h"

#include "library/device/LocalTovinSynth2FileManager.h"
#include "library/device/LocalWendraFileManager.h"
#include "presets/tovin_wendra/device/ToolboxContents.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinWendraFrameRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

using namespace TovinWendraFrameRig;

namespace
{
// The number that goes with the bytes in each routed message these tests expect.
constexpr int bit = 256;

// Wraps a body in the model's SysEx frame, which adds six bytes: a body of command, bank, slot and
// 81 data bytes comes to 90.
Bytes sysExBytes (int model, const std::vector<int>& body)
{
    return DeviceProbe::bytesOf (SimulatedModels::frame (model, body));
}

// Gives the numbers on a row's first and last slot, such as "032..047", which shows the bank on
// display in one string. The row must not be empty, as both ends are dereferenced.
template <typename Row>
juce::String numbers (const Row& row)
{
    return row.getFirst()->getNumberText() + ".." + row.getLast()->getNumberText();
}
} // namespace

// Follows the routed messages click by click. takeRouted hands over what has gathered and empties
// it, so each comparison covers just the clicks since the last call, including those that must
// send nothing.
TEST (TovinWendraPresetPage, ClicksOnInstrumentSlotsAndBanksSelectAndAskForNamesOnce)
{
    WendraRig rig;
    auto& page = wendraPage (rig);
    auto& patches = page.area (WendraPresetSection::patches);
    auto& sequences = page.area (WendraPresetSection::sequences);
    rig.frame->takeRouted();

    EXPECT_EQ (numbers (patches.device), "000..015");
    clickOn (patches.deviceBanks[2]->getButton());
    EXPECT_EQ (numbers (patches.device), "032..047");
    clickOn (patches.deviceBanks[2]->getButton()); // the shown bank: nothing
    clickOn (patches.device[5]->innerButton);
    // The request for bank 2's names comes first, then the program change for slot 5, 2 x 16 + 5 =
    // 37. The second click on bank 2 adds nothing between them.
    EXPECT_EQ (rig.frame->takeRouted(),
               (std::vector<Routed> { { bit, sysExBytes (120, { 0x07, 2 }) }, { bit, { 0xC0, 37 } } }));
    EXPECT_TRUE (patches.device[5]->innerButton.getToggleState());

    // Bank 2's names fill its slots; back on bank 2 they are known and nothing is asked.
    std::vector<juce::MidiMessage> names;
    // All sixteen names are needed: the wait for the list ends with the last slot's name, and the
    // bank then counts as known.
    for (int slot = 0; slot < 16; ++slot)
        names.push_back (SimulatedWendraTovinDumps::wendraName (0x03, 2, slot, "Name " + std::to_string (slot)));
    rig.fromInstrument (names);
    EXPECT_EQ (patches.device[15]->getPresetName(), "Name 15");
    EXPECT_FALSE (rig.state().owedAnswers()->owes (OwedAnswers::Kind::patchNames))
        << "the sixteenth name ends the wait";
    clickOn (patches.deviceBanks[0]->getButton());
    clickOn (patches.deviceBanks[2]->getButton());
    // The single request is for bank 0, whose names have not come yet. Going back to bank 2 adds
    // none.
    EXPECT_EQ (rig.frame->takeRouted(), (std::vector<Routed> { { bit, sysExBytes (120, { 0x07, 0 }) } }));
    EXPECT_EQ (patches.device[3]->getPresetName(), "Name 3");

    page.setViewMode (1);
    clickOn (sequences.deviceBanks[3]->getButton());
    EXPECT_EQ (numbers (sequences.device), "48..63");
    clickOn (sequences.device[15]->innerButton);
    // Sequences have their own name request, 0x12, and are chosen with controller 0 rather than a
    // program change: bank 3, slot 15 is 3 x 16 + 15 = 63.
    EXPECT_EQ (rig.frame->takeRouted(),
               (std::vector<Routed> { { bit, sysExBytes (120, { 0x12, 3 }) }, { bit, { 0xB0, 0, 63 } } }));

    // Names of a bank that is not shown: the Wendra drops them and asks again when the bank is
    // chosen; the Tovin synthesizer 2.0 keeps them.
    rig.fromInstrument ({ SimulatedWendraTovinDumps::wendraName (0x03, 6, 0, "Elsewhere") });
    page.setViewMode (0);
    // Clears the list after the change of view, so the request for bank 6 stands alone below.
    rig.frame->takeRouted();
    clickOn (patches.deviceBanks[6]->getButton());
    EXPECT_EQ (rig.frame->takeRouted(), (std::vector<Routed> { { bit, sysExBytes (120, { 0x07, 6 }) } }));

    TovinSynth2Rig synth2;
    auto& tovin = synth2Page (synth2).area (0);
    std::vector<juce::MidiMessage> hidden;
    // This bank has eight slots, and its names arrive while another bank is shown. The later click
    // on bank 4 must find them there and send no request.
    for (int slot = 0; slot < 8; ++slot)
        hidden.push_back (SimulatedDumps::tovinSynth2PatchName (4, slot, "Kept " + std::to_string (slot)));
    synth2.fromInstrument (hidden);
    synth2.frame->takeRouted();
    clickOn (tovin.deviceBanks[4]->getButton());
    EXPECT_TRUE (synth2.frame->takeRouted().empty());
    EXPECT_EQ (tovin.device[7]->getPresetName(), "Kept 7");
    clickOn (tovin.deviceBanks[7]->getButton());
    clickOn (tovin.device[7]->innerButton);
    EXPECT_EQ (numbers (tovin.device), "056..063");
    // With eight slots to a bank, slot 7 of bank 7 is 7 x 8 + 7 = 63.
    EXPECT_EQ (synth2.frame->takeRouted(),
               (std::vector<Routed> { { bit, sysExBytes (104, { 0x07, 7 }) }, { bit, { 0xC0, 63 } } }));
}

// Loads one stored patch on each instrument and checks three effects of the click: the dump sent,
// the label and highlight, and the controllers handed to the editor's pages.
TEST (TovinWendraPresetPage, ALocalPatchGoesToTheInstrumentsCurrentSlotAndIntoTheEditor)
{
    struct Case
    {
        const char* what;
        std::function<std::pair<juce::Button*, juce::String> (WendraRig&, TovinSynth2Rig&)> click;
        int model, size, firstController;
    };

    WendraRig wendra;
    TovinSynth2Rig synth2;
    // The instruments' current slots are set to places other than the local slots clicked, so a
    // dump addressed by the clicked slot would fail.
    wendra.state().patchBank = 5;
    wendra.state().patchSlot = 9;
    synth2.state().patchBank = 3;
    synth2.state().patchSlot = 6;

    juce::Array<juce::uint8> wendraPatch, synth2Patch;
    // The values run from 20 to 100. They fit the seven bits of a MIDI data byte, and as each is
    // different, a value heard later names its place in the patch. The Tovin synthesizer 2.0 gets
    // the first 71 of them.
    for (int i = 0; i < 81; ++i)
        wendraPatch.add ((juce::uint8) (i + 20));
    LocalWendraFileManager::open (wendra.libraryRoot)->setPatch (0, 4, wendraPatch, "Wendra Local");
    synth2Patch.addArray (wendraPatch.getRawDataPointer(), 71);
    LocalTovinSynth2FileManager::open (synth2.libraryRoot)->setPatch (0, 2, synth2Patch, "Synth Local");

    wendraPage (wendra).refreshLocalPatchNames();
    synth2Page (synth2).refreshLocalPatchNames();
    wendra.frame->takeRouted();
    synth2.frame->takeRouted();
    wendra.frame->takeHanded();

    // A device slot was on; the local load takes the highlight.
    auto& wendraPatches = wendraPage (wendra).area (0);
    // The highlight is set without a notification, so the slot's click handling does not run and
    // no program change joins the routed messages.
    wendraPatches.device[1]->innerButton.setToggleState (true, juce::dontSendNotification);
    clickOn (wendraPatches.local[4]->innerButton);
    clickOn (synth2Page (synth2).area (0).local[2]->innerButton);

    // Builds the expected dump: command 0x02, the target bank and slot, then the patch bytes
    // unchanged.
    const auto dump = [] (int model, int bank, int slot, const juce::Array<juce::uint8>& data)
    {
        std::vector<int> body { 0x02, bank, slot };
        body.insert (body.end(), data.begin(), data.end());
        return sysExBytes (model, body);
    };
    const auto wendraSent = wendra.frame->takeRouted();
    ASSERT_EQ (wendraSent.size(), 1u);
    EXPECT_EQ (wendraSent[0].bytes.size(), 90u);
    EXPECT_EQ (wendraSent[0], (Routed { bit, dump (120, 5, 9, wendraPatch) }));
    const auto synth2Sent = synth2.frame->takeRouted();
    ASSERT_EQ (synth2Sent.size(), 1u);
    EXPECT_EQ (synth2Sent[0].bytes.size(), 80u);
    EXPECT_EQ (synth2Sent[0], (Routed { bit, dump (104, 3, 6, synth2Patch) }));

    EXPECT_EQ (text (*wendra.frame, Control::patchName), "Wendra Local");
    EXPECT_EQ (text (*synth2.frame, Control::patchName), "Synth Local");
    EXPECT_FALSE (wendraPatches.device[1]->innerButton.getToggleState());
    EXPECT_TRUE (wendraPatches.local[4]->innerButton.getToggleState());

    // The editor's pages heard the patch as controllers, none sent to the instrument: byte 1 is
    // controller 9, the three bytes without one arrive as controller 127.
    const auto handed = wendra.frame->takeHanded();
    // Looks for a message anywhere among those handed over, since their order does not matter
    // here.
    const auto heard = [&] (Bytes bytes)
    { return std::any_of (handed.begin(), handed.end(), [&] (const Handed& h) { return h.bytes == bytes; }); };
    // Each value is its index plus 20: 21 is byte 1, 31 is byte 11, one of those without a
    // controller of its own, and 100 is byte 80, the last of the patch.
    EXPECT_TRUE (heard (ccBytes (9, 21)));
    EXPECT_TRUE (heard (ccBytes (127, 31)));
    EXPECT_TRUE (heard (ccBytes (95, 100)));
}

// Watches one upload from three sides: the notices the pages hear, the settings kept in the state,
// and the blocks that reach the instrument. The refused click must leave no trace in any of them.
TEST (TovinWendraPresetPage, ALocalSequenceIsUploadedOnceAndASecondClickDuringTheUploadSendsNothing)
{
    WendraRig rig;
    auto& page = wendraPage (rig);
    page.setViewMode (1);
    rig.state().sequenceBank = 2;
    rig.state().sequenceSlot = 3;

    juce::Array<juce::uint8> sequence;
    // The bytes repeat every hundred, which keeps them below 128 and lets the expected value be
    // worked out from the index alone.
    for (int i = 0; i < 1806; ++i)
        sequence.add ((juce::uint8) (i % 100));
    LocalWendraFileManager::open (rig.libraryRoot)->setSequence (0, 1, sequence, "Local Run");
    page.refreshLocalSequenceNames();
    rig.frame->takeHanded();

    // A second local sequence, clicked while the first one's upload runs, is refused: it sends no
    // notice and changes no label.
    auto& sequences = page.area (1);
    // Both clicks are posted before any message is pumped, so the second is handled right after
    // the first, while its upload is still under way.
    sequences.local[1]->innerButton.triggerClick();
    sequences.local[0]->innerButton.triggerClick();
    pumpPendingMessages();

    std::vector<Bytes> notices; // what the pages heard, repeats to several pages counted once
    for (const auto& h : rig.frame->takeHanded())
        if (notices.empty() || notices.back() != h.bytes)
            notices.push_back (h.bytes);
    // Controllers 99 and 98 choose a non-registered parameter in MIDI, and 38 and 6 carry its
    // value. They mean something only in sequence, so the test searches for the whole run and not
    // for single messages.
    const std::vector<Bytes> expected { ccBytes (72, 0), ccBytes (99, 33), ccBytes (98, 127), ccBytes (38, 1),
                                        ccBytes (6, 0) };
    const auto first = std::search (notices.begin(), notices.end(), expected.begin(), expected.end());
    ASSERT_NE (first, notices.end());
    // Searching again from one past the first match would find a second run, had the refused click
    // sent one.
    EXPECT_EQ (std::search (first + 1, notices.end(), expected.begin(), expected.end()), notices.end()) << "once";
    EXPECT_EQ (std::count (notices.begin(), notices.end(), ccBytes (72, 0)), 1);

    ASSERT_EQ (rig.state().sequenceSettings.size(), 271);
    // The settings start at byte 1536 of the sequence, so entry 0 is 1536 % 100 = 36. Entry 269
    // comes from the last byte, 1805, and is 5.
    EXPECT_EQ (rig.state().sequenceSettings[0], 1536 % 100);
    EXPECT_EQ (rig.state().sequenceSettings[269], 1805 % 100);
    EXPECT_EQ (text (*rig.frame, Control::sequenceName), "Local Run");

    // One sequence reached the instrument: eleven blocks for slot 2 x 16 + 3.
    std::vector<Bytes> blocks;
    // Picks out the blocks by command 0x10 at index 5. The length test comes first because index 5
    // is read here and index 7 below. The blocks add up over the calls, as the upload takes a
    // while to go out.
    const auto collect = [&]
    {
        for (const auto& bytes : rig.sent())
            if (bytes.size() > 7 && bytes[5] == 0x10)
                blocks.push_back (bytes);
        return blocks.size() >= 11;
    };
    EXPECT_TRUE (pumpMessagesUntil (collect));
    // Eleven blocks end the wait, so a further pause and one more collection are needed to notice
    // blocks from a second upload.
    juce::Thread::sleep (100);
    collect();
    ASSERT_EQ (blocks.size(), 11u);
    // The target is the state's sequence bank and slot, 2 x 16 + 3 = 35, and not local slot 1,
    // which was clicked.
    EXPECT_EQ (blocks[0][7], 2 * 16 + 3);
}

// Walks the number of banks down to one and up to the limit, checking each time that the buttons
// and the selector agree with the library. The test's own manager sees the banks that the page
// adds and deletes.
TEST (TovinWendraPresetPage, LocalBanksAreAddedUpToTheLimitAndDeletedThroughTheirWindow)
{
    WendraRig rig;
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    rig.frame->setBounds (editor.getLocalBounds());
    auto& page = wendraPage (rig);
    auto& patches = page.area (0);
    auto library = LocalWendraFileManager::open (rig.libraryRoot);

    // Brings the library to a single bank whatever it starts with. The bank list is then set by
    // hand to match, because these deletions do not go through the page.
    while (library->getNumPatchBanks() > 1)
        library->deletePatchBank (0);
    patches.localBanks->setNumBanks (1);
    // One bank added and deleted through the page makes it bring its own buttons up to date, which
    // the direct deletions above did not.
    clickOn (patches.newLocalBank);
    clickOn (patches.deleteLocalBank);
    ASSERT_NE (openWindow (editor), nullptr);
    // In this window, button 1 deletes and button 0 cancels. The click on the delete button alone
    // changes nothing.
    openWindow (editor)->reportResult (1, true);
    ASSERT_EQ (library->getNumPatchBanks(), 1) << "back to one";
    EXPECT_FALSE (patches.deleteLocalBank.isEnabled());
    EXPECT_FALSE (patches.localSelector.isEnabled());
    EXPECT_TRUE (patches.newLocalBank.isEnabled());

    clickOn (patches.newLocalBank);
    EXPECT_TRUE (patches.deleteLocalBank.isEnabled());
    EXPECT_TRUE (patches.localSelector.isEnabled());
    // The selector counts from 0, so its maximum is one less than the number of banks: 1 for two
    // banks, 31 for thirty-two.
    EXPECT_EQ (patches.localSelector.getMaximum(), 1.0);
    EXPECT_EQ (patches.localBanks->getNumBanks(), 2);
    EXPECT_EQ (patches.localBanks->getBank (1)->getName(), "LOCAL PATCH BANK 1");

    // The second bank shown, then deleted: its window names it, "Cancel" keeps it, "Delete" shows
    // the bank before it, renumbered.
    clickOn (patches.localBanks->getBank (1)->getButton());
    EXPECT_EQ (numbers (patches.local), "016..031");
    clickOn (patches.deleteLocalBank);
    auto* window = openWindow (editor);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getTitleLabel().getText(), "Delete Local Patch Bank");
    // The window counts banks from 1, while the list's names count from 0: "LOCAL PATCH BANK 1" is
    // "bank 2" here.
    EXPECT_EQ (window->getMessageLabel().getText(),
               "Are you sure you want to delete bank 2?\nAll patch data in this bank will be permanently deleted. ");
    window->reportResult (0, true);
    EXPECT_EQ (library->getNumPatchBanks(), 2);
    clickOn (patches.deleteLocalBank);
    openWindow (editor)->reportResult (1, true);
    EXPECT_EQ (library->getNumPatchBanks(), 1);
    EXPECT_EQ (numbers (patches.local), "000..015");
    EXPECT_TRUE (patches.localBanks->getBank (0)->getButton().getToggleState());

    // The loop ends only if each click adds a bank, so the button has to stay enabled until the
    // thirty-second exists.
    while (library->getNumPatchBanks() < 32)
        clickOn (patches.newLocalBank);
    EXPECT_FALSE (patches.newLocalBank.isEnabled());
    EXPECT_EQ (patches.localSelector.getMaximum(), 31.0);

    // Sequences stop at 16 and their window is number 1.
    auto& sequences = page.area (1);
    page.setViewMode (1);
    while (library->getNumSequenceBanks() < 16)
        clickOn (sequences.newLocalBank);
    EXPECT_FALSE (sequences.newLocalBank.isEnabled());
    clickOn (sequences.deleteLocalBank);
    ASSERT_NE (openWindow (editor), nullptr);
    EXPECT_EQ (openWindow (editor)->getTag(), 1);
    EXPECT_EQ (openWindow (editor)->getTitleLabel().getText(), "Delete Local Sequence Bank");
    openWindow (editor)->reportResult (1, true);
    EXPECT_EQ (library->getNumSequenceBanks(), 15);
    // Falling from 16 to 15 banks makes room again, so the button must come back on.
    EXPECT_TRUE (sequences.newLocalBank.isEnabled());
    editor.page.removeChildComponent (rig.frame.get());
}

// The first press of the button starts marking, clicks on toolbox slots then set or take back
// marks, and the second press asks about the marked ones. Both answers of the window are run on a
// new rig.
TEST (TovinWendraPresetPage, ClearSlotsMarksToolboxSlotsAndClearsOnlyThoseOnItsWindowsClear)
{
    struct Case
    {
        const char* what;
        int answer; // the button's index in the window
        bool cleared;
    };
    const Case cases[] = { { "Clear", 0, true }, { "Cancel", 1, false } };

    for (const auto& c : cases)
    {
        WendraRig rig;
        popup_test::EditorStandIn editor;
        editor.page.addAndMakeVisible (*rig.frame);
        auto& patches = wendraPage (rig).area (0);
        // Three bytes can never equal an initial patch of 81, so the comparison below tells a
        // cleared slot from one left alone.
        const juce::Array<juce::uint8> junk { 1, 2, 3 };
        for (int slot : { 1, 2, 4, 9 })
        {
            patches.toolboxData[(size_t) slot] = junk;
            patches.toolboxNames.set (slot, "Kept");
            patches.toolbox[slot]->setEmpty (false);
        }

        clickOn (patches.clearSlots);
        EXPECT_TRUE (patches.clearSlots.getToggleState());
        // Four slots are marked and slot 6 is then unmarked, which leaves the three the window's
        // text must count. Slot 2 is filled but not marked, to show that clearing spares it.
        for (int slot : { 1, 4, 9, 6 })
            clickOn (patches.toolbox[slot]->innerButton);
        clickOn (patches.toolbox[6]->innerButton); // unmarked again
        clickOn (patches.clearSlots);

        auto* window = openWindow (editor);
        ASSERT_NE (window, nullptr) << c.what;
        EXPECT_EQ (window->getTag(), 7);
        EXPECT_EQ (window->getMessageLabel().getText(), "Are you sure you want to clear 3 toolbox patch slots?");
        window->reportResult (c.answer, true);

        const auto init = ToolboxContents::initPatch (81);
        for (int slot : { 1, 4, 9 })
        {
            EXPECT_EQ (patches.toolboxData[(size_t) slot] == init, c.cleared) << c.what << " slot " << slot;
            EXPECT_EQ (patches.toolboxNames[slot], c.cleared ? ToolboxContents::initPatchName (slot) : "Kept");
            EXPECT_EQ (patches.toolbox[slot]->isShownEmpty(), c.cleared);
        }
        EXPECT_EQ (patches.toolboxData[2], junk) << "never marked";
        EXPECT_FALSE (patches.clearSlots.getToggleState());
        // The marks are the slots' toggle states, so none may stay on after either answer.
        for (auto* slot : patches.toolbox)
            EXPECT_FALSE (slot->innerButton.getToggleState());
        clickOn (patches.toolbox[3]->innerButton);
        EXPECT_FALSE (patches.toolbox[3]->innerButton.getToggleState()) << "marking is over";
        editor.page.removeChildComponent (rig.frame.get());
    }

    // Pressed twice without a mark: off, nothing opens. The Tovin synthesizer 2.0 asks in window 6
    // with "Cancel" first.
    TovinSynth2Rig synth2;
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*synth2.frame);
    auto& toolbox = synth2Page (synth2).area (0);
    clickOn (toolbox.clearSlots);
    clickOn (toolbox.clearSlots);
    EXPECT_FALSE (toolbox.clearSlots.getToggleState());
    EXPECT_EQ (openWindow (editor), nullptr);
    clickOn (toolbox.clearSlots);
    clickOn (toolbox.toolbox[7]->innerButton);
    clickOn (toolbox.clearSlots);
    ASSERT_NE (openWindow (editor), nullptr);
    EXPECT_EQ (openWindow (editor)->getTag(), 6);
    EXPECT_EQ (openWindow (editor)->getButton (0)->getButtonText(), "Cancel");
    // The buttons stand the other way round from the Wendra's window, so the answer that clears is
    // 1 here and 0 there.
    openWindow (editor)->reportResult (1, true);
    EXPECT_EQ (toolbox.toolboxData[7], ToolboxContents::initPatch (71));
    editor.page.removeChildComponent (synth2.frame.get());
}

// Checks pixel positions at a size the grid divides evenly, at one where edges are rounded, and on
// a small screen.
TEST (TovinWendraPresetPage, TheLayoutsPlaceTheAreasOnTheirGrids)
{
    WendraRig wendra;
    TovinSynth2Rig synth2;
    auto& page = wendraPage (wendra);
    auto& tovin = synth2Page (synth2);
    page.setSize (1100, 600);
    tovin.setSize (1100, 600);
    auto& patches = page.area (0);
    // Three banks of 40 pixels give the list its height of 120. The page is laid out again by
    // hand, since its own size has not changed.
    patches.localBanks->setNumBanks (3);
    page.resized();

    EXPECT_EQ (patches.device[0]->getBounds(), juce::Rectangle<int> (550, 80, 200, 40));
    EXPECT_EQ (patches.toolbox[5]->getBounds(), juce::Rectangle<int> (350, 480, 200, 40));
    EXPECT_EQ (patches.deviceBanks[0]->getBounds(), juce::Rectangle<int> (950, 80, 150, 40));
    EXPECT_EQ (patches.saveToDevice.getBounds(), juce::Rectangle<int> (950, 440, 150, 40));
    EXPECT_EQ (patches.localBanks->getHeight(), 120);
    // Its eight slots stand in one column, twice as wide as each of the Wendra's two.
    EXPECT_EQ (tovin.area (0).device[0]->getBounds(), juce::Rectangle<int> (550, 80, 400, 40));

    page.setSize (1000, 555);
    EXPECT_EQ (patches.device[0]->getX(), 500);
    // Positions scale with the width and are then rounded: 750 of 1100 becomes 681.8 of 1000, so
    // 682. The bank column's 950 becomes 863.6, so 864. The height gives fifteen rows of 37.
    EXPECT_EQ (patches.device[8]->getX(), 682);
    EXPECT_EQ (patches.device[0]->getWidth(), 182);
    EXPECT_EQ (patches.device[0]->getHeight(), 37);
    EXPECT_EQ (patches.deviceBanks[0]->getBounds().getX(), 864);

    {
        // The small screen lasts as long as this object. The pages choose their layout when the
        // view mode is set or updateLayoutMode is called, so those calls have to come after it.
        SmallScreen small;
        page.setViewMode (0);
        page.setSize (1100, 600);
        tovin.updateLayoutMode();
        tovin.setSize (1100, 600);
        // The height is split into thirteen rows of about 46.15, and the edges are rounded, not
        // the heights. Slot 0 runs from 138 to 185, which is 47, and slot 1 from 185 to 231, which
        // is 46.
        EXPECT_EQ (patches.device[0]->getBounds(), juce::Rectangle<int> (220, 138, 440, 47));
        EXPECT_EQ (patches.device[1]->getY(), 185);
        EXPECT_EQ (patches.device[1]->getHeight(), 46);
        EXPECT_EQ (tovin.area (0).device[0]->getBounds(), juce::Rectangle<int> (220, 138, 880, 47));
        EXPECT_FALSE (patches.local[0]->isVisible());
        EXPECT_FALSE (patches.toolbox[0]->isVisible());
        EXPECT_FALSE (patches.saveToDevice.isVisible());
        EXPECT_TRUE (patches.deviceBanks[0]->isVisible());
    }
    page.setViewMode (1);
    EXPECT_FALSE (patches.deviceBanks[0]->isVisible());
    EXPECT_TRUE (page.area (1).deviceBanks[3]->isVisible());
    // Back in the large layout, four banks of 40 pixels start at 80 and end at 240.
    EXPECT_EQ (page.area (1).deviceBanks[3]->getBottom(), 240) << "rows 4 to 12 at 1100 x 600";
}

TEST (TovinWendraPresetPage, Pictures)
{
    WendraRig wendra;
    TovinSynth2Rig synth2;
    auto& page = wendraPage (wendra);
    auto& tovin = synth2Page (synth2);
    std::vector<juce::MidiMessage> names;
    for (int slot = 0; slot < 16; ++slot)
        names.push_back (SimulatedWendraTovinDumps::wendraName (0x03, 0, slot, "Patch " + std::to_string (slot)));
    wendra.fromInstrument (names);
    page.refreshLocalPatchNames();
    page.refreshLocalSequenceNames();
    tovin.refreshLocalPatchNames();

    ContactSheet sheet;
    // setSize calls resized only when the size really changes. Several pictures share one size, so
    // the layout is run again explicitly before the snapshot.
    const auto shoot = [&] (juce::Component& c, const juce::String& name, int w, int h)
    {
        c.setSize (w, h);
        c.resized();
        sheet.push_back ({ name, snapshotOf (c) });
    };
    page.setViewMode (0);
    shoot (page, "wendra patches", 1100, 600);
    page.setViewMode (1);
    shoot (page, "wendra sequences", 1100, 600);
    page.setViewMode (0);
    tovin.updateLayoutMode();
    shoot (tovin, "tovin 2.0 patches", 1100, 600);

    // A drag over a toolbox slot, and CLEAR SLOTS with two marks.
    juce::Component source;
    source.setName ("WENDRA PATCH 3");
    // The drag is played by calling the slot's drag target method directly, with no mouse
    // involved. The matching exit below ends the highlight before the next pictures are taken.
    page.area (0).toolbox[2]->itemDragEnter ({ "WENDRA PATCH 3", &source, {} });
    clickOn (page.area (0).clearSlots);
    clickOn (page.area (0).toolbox[5]->innerButton);
    clickOn (page.area (0).toolbox[10]->innerButton);
    shoot (page, "drag highlight, marking", 1100, 600);
    page.area (0).toolbox[2]->itemDragExit ({ "WENDRA PATCH 3", &source, {} });
    {
        SmallScreen small;
        page.setViewMode (0);
        shoot (page, "wendra small", 720, 405);
        page.setViewMode (1);
        shoot (page, "wendra small sequences", 720, 405);
        tovin.updateLayoutMode();
        shoot (tovin, "tovin 2.0 small", 720, 405);
    }
    Pictures::expectWritten (writeContactSheet ("tovin_wendra_preset_pages", sheet, 2));
}

// Compares the masks' bounds with the cells they belong to, in the large and the small layout,
// then checks that they lie above the controls without catching the mouse.
TEST (TovinWendraPresetPage, MasksRoundEveryCellOfBothLayoutsAndLetClicksThrough)
{
    WendraRig wendra;
    TovinSynth2Rig synth2;
    auto& page = wendraPage (wendra);
    auto& tovin = synth2Page (synth2);
    using Masks = WendraPresetSection::Masks;
    auto& patches = page.area (0);
    patches.localBanks->setNumBanks (3);
    page.setViewMode (0);
    page.setSize (1100, 600);

    using R = juce::Rectangle<int>;
    // The numbered masks go by area: 2 to 17 local slots, 18 to 33 instrument slots, 34 to 49
    // toolbox slots. Those from 50 to 55 lie on the cells below the bank columns, three on each
    // side.
    const std::vector<std::pair<int, R>> large {
        { Masks::localBankList, { 0, 80, 150, 120 } },
        { Masks::firstKindBanks, { 950, 80, 150, 320 } },
        { Masks::lastKindBanks, { 950, 80, 150, 160 } },
        { 2, patches.local[0]->getBounds() },
        { 17, patches.local[15]->getBounds() },
        { 18, { 550, 80, 200, 40 } },
        { 33, patches.device[15]->getBounds() },
        { 34, patches.toolbox[0]->getBounds() },
        { 39, { 350, 480, 200, 40 } },
        { 49, patches.toolbox[15]->getBounds() },
        { 50, { 0, 440, 150, 80 } },
        { 51, { 0, 520, 150, 40 } },
        { 52, { 0, 560, 150, 40 } },
        { 53, { 950, 440, 150, 80 } },
        { 54, { 950, 520, 150, 40 } },
        { 55, { 950, 560, 150, 40 } },
    };
    for (const auto& [index, bounds] : large)
        EXPECT_EQ (page.mask (index).getBounds(), bounds) << "mask " << index;

    // A higher child index lies further in front, so each mask has to come after the second tab
    // button.
    const auto lastControl = page.getIndexOfChildComponent (&page.tabButton (1));
    for (int i = 0; i < Masks::count; ++i)
        EXPECT_GT (page.getIndexOfChildComponent (&page.mask (i)), lastControl) << "mask " << i << " lies above";
    // getComponentAt finds nothing in an invisible component, so the page is shown first. The hit
    // may be the slot itself or the button inside it, and both mean that the mask let the click
    // through.
    page.setVisible (true);
    auto* hit = page.getComponentAt (patches.device[0]->getBounds().getCentre());
    EXPECT_TRUE (hit == patches.device[0] || patches.device[0]->isParentOf (hit)) << "a click reaches the slot below";

    // Which bank column is rounded follows the view.
    const std::vector<std::tuple<int, bool, bool>> banksByView { { 0, true, false }, { 1, false, true } };
    for (const auto& [view, first, last] : banksByView)
    {
        page.setViewMode ((juce::uint8) view);
        EXPECT_EQ (page.mask (Masks::firstKindBanks).isVisible(), first) << "view " << view;
        EXPECT_EQ (page.mask (Masks::lastKindBanks).isVisible(), last) << "view " << view;
        EXPECT_TRUE (page.mask (Masks::localBankList).isVisible());
        EXPECT_TRUE (page.mask (40).isVisible());
    }

    // The Tovin synthesizer 2.0 has one slot column per area: the second column's masks get no cell.
    tovin.setSize (1100, 600);
    tovin.updateLayoutMode();
    EXPECT_EQ (tovin.mask (18).getBounds(), R (550, 80, 400, 40));
    // These are the first and last masks of each area's second column, eight further on than the
    // area's first mask: 2 + 8 = 10, 18 + 8 = 26 and 34 + 8 = 42.
    for (const auto index : { 10, 17, 26, 33, 42, 49 })
        EXPECT_TRUE (tovin.mask (index).getBounds().isEmpty()) << "mask " << index;

    SmallScreen small;
    page.setViewMode (0);
    EXPECT_EQ (page.mask (Masks::tabRow).getBounds(), R (0, 92, 1100, 46));
    // Mask 2 lies on a local slot in the large layout. Here it takes the cell of the first
    // instrument slot, because the small layout shows one slot area.
    EXPECT_EQ (page.mask (2).getBounds(), R (220, 138, 440, 47));
    // Both bank masks start at row 3 of thirteen. Eight banks end at row 11, which is 508 and so
    // 370 high, and four end at row 7, which is 323 and so 185 high.
    EXPECT_EQ (page.mask (Masks::firstKindBanks).getBounds(), R (0, 138, 220, 370));
    EXPECT_EQ (page.mask (Masks::lastKindBanks).getBounds(), R (0, 138, 220, 185));
    EXPECT_FALSE (page.mask (Masks::localBankList).isVisible());
    for (int i = Masks::deviceSlots; i < Masks::tabRow; ++i)
        EXPECT_FALSE (page.mask (i).isVisible()) << "mask " << i;
    EXPECT_TRUE (page.mask (Masks::tabRow).isVisible());
}

// Clicks the tab for the local slots in both layouts on both pages, and expects it to change
// nothing: the tab number, the toggles and the slots shown stay as they were.
TEST (TovinWendraPresetPage, SmallLayoutTabsArePlacedButNeverShownAndKeepTheInstrumentsBanks)
{
    WendraRig wendra;
    TovinSynth2Rig synth2;
    auto& page = wendraPage (wendra);
    auto& tovin = synth2Page (synth2);

    // Holds references into the two pages, so the rigs above must outlive the table. The show and
    // tab functions cover the calls that differ between the page types.
    struct Case
    {
        const char* name;
        juce::Component& page;
        juce::Button& deviceTab;
        juce::Button& localTab;
        std::function<void()> show;
        std::function<int()> tab;
        juce::Component& localSlot;
        juce::Component& deviceSlot;
        const char* caption;
    };
    const std::vector<Case> cases {
        { "wendra", page, page.tabButton (0), page.tabButton (1), [&] { page.setViewMode (0); },
          [&] { return page.getSmallLayoutTab(); }, *page.area (0).local[0], *page.area (0).device[0], "WENDRA" },
        { "tovin 2.0", tovin, tovin.tabButton (0), tovin.tabButton (1), [&] { tovin.updateLayoutMode(); },
          [&] { return tovin.getSmallLayoutTab(); }, *tovin.area (0).local[0], *tovin.area (0).device[0], "SYNTH" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.deviceTab.getButtonText(), c.caption);
        EXPECT_EQ (c.localTab.getButtonText(), "LOCAL");
        for (auto* tab : { &c.deviceTab, &c.localTab })
        {
            EXPECT_EQ (tab->getRadioGroupId(), 4);
            EXPECT_TRUE (tab->getClickingTogglesState());
        }
        EXPECT_TRUE (c.deviceTab.getToggleState());

        for (const auto smallScreen : { false, true })
        {
            SCOPED_TRACE (smallScreen ? "small" : "large");
            // The optional limits the small screen to one pass of the loop. It is gone at the end
            // of the pass, so the next page starts on a large screen again.
            std::optional<SmallScreen> small;
            if (smallScreen)
                small.emplace();
            c.show();
            c.page.setSize (1100, 600);
            if (smallScreen)
            {
                // The tabs share the width, 550 each, and fill row 2 of thirteen, from 92 to 138.
                EXPECT_EQ (c.deviceTab.getBounds(), juce::Rectangle<int> (0, 92, 550, 46));
                EXPECT_EQ (c.localTab.getBounds(), juce::Rectangle<int> (550, 92, 550, 46));
            }
            // Local slots are shown in the large layout and hidden in the small one, so the state
            // before the click is what the state after it is compared with.
            const auto localShown = c.localSlot.isVisible();

            clickOn (c.localTab);
            EXPECT_FALSE (c.deviceTab.isVisible());
            EXPECT_FALSE (c.localTab.isVisible());
            EXPECT_EQ (c.tab(), 0);
            // The tabs form a radio group whose buttons toggle on a click, so a click could by
            // itself move the toggle to the local tab. It has to be on the instrument's tab again
            // afterwards.
            EXPECT_TRUE (c.deviceTab.getToggleState());
            EXPECT_FALSE (c.localTab.getToggleState());
            EXPECT_EQ (c.localSlot.isVisible(), localShown);
            EXPECT_TRUE (c.deviceSlot.isVisible());
        }
    }
}
