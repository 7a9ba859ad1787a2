// The preset list of the four Zelka and Dravik pages: its presses (select, Ctrl, Shift, a quick
// second press that loads the program, a slower one that renames) on the frame's driven clock, the
// program selections it sends, the name replies it keeps, its current-preset marks and its drop
// targets.

#include "ZelkaDravikPresetListRig.h"

#include "editor/controls/UnreportedValue.h"

using Strings = std::vector<juce::String>;

namespace
{
const int models[] = { 24, 25, 26, 27 };

juce::String currentSlots (ZelkaDravikPresetList& list)
{
    juce::StringArray slots;
    for (auto* button : list.buttons)
        if (button->isCurrent)
            slots.add (juce::String (button->getIndex()));
    return slots.joinIntoString (" ");
}
} // namespace

TEST (ZelkaDravikPresetList, ASecondPressLoadsWithin250MsAndRenamesWithin500Ms)
{
    struct Case
    {
        const char* what;
        double pause;
        int secondSlot;
        bool loads, renames;
        int clickStateAfter;
    };

    const Case cases[] = {
        { "quick second press", 100, 5, true, false, 0 },
        { "just before the first tick", 249, 5, true, false, 0 },
        { "after the first tick", 250, 5, false, true, 0 },
        { "slow second press", 400, 5, false, true, 0 },
        { "after the second tick: a new first press", 500, 5, false, false, 1 },
        { "another slot: a new first press", 100, 6, false, false, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ZelkaDravikPresetListRig rig (24);
        rig.press (5);
        EXPECT_EQ (rig.list.getClickState(), 1);
        rig.wait (c.pause);
        rig.press (c.secondSlot);

        const auto loaded = rig.takeSent();
        EXPECT_EQ (loaded, (c.loads ? Strings { "B00000", "C005" } : Strings {}));
        EXPECT_EQ (rig.list.buttons[5]->getNameLabel().isBeingEdited(), c.renames);
        EXPECT_EQ (rig.list.getClickState(), c.clickStateAfter);
        EXPECT_EQ (rig.selected(), c.loads || c.renames ? (c.loads ? "" : "0:5") : "0:" + juce::String (c.secondSlot));
    }
}

TEST (ZelkaDravikPresetList, AnotherSlotRestartsThePeriodButKeepsTheTicks)
{
    ZelkaDravikPresetListRig rig (25);
    rig.press (5);
    rig.wait (200);
    rig.press (6); // the timer starts again: its first tick comes 250 ms from here
    rig.wait (249);
    EXPECT_EQ (rig.list.getClickState(), 1);
    rig.wait (1);
    EXPECT_EQ (rig.list.getClickState(), 2);
    rig.wait (250);
    EXPECT_EQ (rig.list.getClickState(), 0) << "the second tick ends the wait";
    EXPECT_EQ (rig.rig.clock.countRunningTimers(), 0);
}

TEST (ZelkaDravikPresetList, LoadingSendsTheSelectOfTheShownKindOnEveryModel)
{
    for (const auto modelId : models)
    {
        SCOPED_TRACE (modelId);
        ZelkaDravikPresetListRig rig (modelId);
        const std::pair<int, Strings> kinds[] = {
            { patchPreset, { "B00002", "C009" } },
            { sequencePreset, { "B06323", "B06200", "B02609", "B00600" } },
            { fxPreset, { rig.sysExHex ({ 0x30, 9 }) } },
        };

        for (const auto& [type, bytes] : kinds)
        {
            rig.page.showPresetType (type);
            if (type == patchPreset)
                clickOn (rig.page.getBankButton (2));
            rig.takeSent(); // the name requests of the view
            rig.list.buttons[9]->setPresetName ("Nine");

            rig.press (9);
            rig.press (9);
            EXPECT_EQ (rig.takeSent(), bytes) << type;

            const auto& current = rig.list.getCurrent (type);
            EXPECT_EQ (current.name, "Nine");
            EXPECT_EQ (current.number, 9);
            EXPECT_EQ (currentSlots (rig.list), "9");
            EXPECT_TRUE (rig.list.selection.isEmpty());
        }

        // The patch also reaches the patch bar and the page's records.
        EXPECT_EQ (rig.frame->getControls().presetNumberLabel->getText(), "209");
        EXPECT_EQ (rig.list.getBank (patchPreset, 2)->items[9].name, "Nine");
    }
}

TEST (ZelkaDravikPresetList, CtrlTogglesShiftAddsARangeWithinTheBankAndAPlainPressKeepsASelection)
{
    struct Step
    {
        int slot;
        juce::ModifierKeys keys;
        const char* selection;
    };

    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    const Step steps[] = {
        { 3, {}, "0:3" },
        { 7, ctrl, "0:3 0:7" },
        { 3, ctrl, "0:7" },
        { 9, shift, "0:7 0:8 0:9" },
        { 5, shift, "0:7 0:8 0:9 0:5 0:6" }, // from the last added (9) down to the slot after the press
        { 6, shift, "0:7 0:8 0:9 0:5 0:6" }, // on the anchor (the last added) itself: nothing
        { 8, {}, "0:7 0:8 0:9 0:5 0:6" },    // a member: the whole selection stays for a drag
        { 2, {}, "0:2" },
    };

    ZelkaDravikPresetListRig rig (24);
    for (const auto& step : steps)
    {
        rig.press (step.slot, step.keys);
        rig.wait (600); // no second press
        EXPECT_EQ (rig.selected(), step.selection) << step.slot;
    }
    EXPECT_EQ (rig.toggled(), "2");

    // Another bank keeps the selection but shows none of it; a range does not cross banks.
    clickOn (rig.page.getBankButton (1));
    EXPECT_EQ (rig.toggled(), "");
    rig.press (6, shift);
    EXPECT_EQ (rig.selected(), "0:2");
    clickOn (rig.page.getBankButton (0));
    EXPECT_EQ (rig.toggled(), "2");
}

TEST (ZelkaDravikPresetList, ShiftOnAnEmptySelectionAnchorsOnTheCurrentPresetOfTheShownKind)
{
    struct Case
    {
        int type;
        int currentBank; // of the shown kind's current preset
        const char* selection;
    };

    // Beside the shown kind's current preset the instrument's current patch is 1:40: in the
    // sequence and effect views the range must not start there.
    const Case cases[] = {
        { patchPreset, 0, "0:10 0:11 0:12" },
        { patchPreset, 1, "1:10" }, // the current patch lies in another bank: only it
        { sequencePreset, 0, "0:10 0:11 0:12" },
        { fxPreset, 0, "0:10 0:11 0:12" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        ZelkaDravikPresetListRig rig (25);
        rig.nameReply (0x03, 1, 40, "Current patch");
        const int commands[] = { 0x03, 0x11, 0x31 };
        rig.nameReply (commands[c.type], c.currentBank, 10, "Current");
        rig.page.showPresetType (c.type);

        rig.press (12, juce::ModifierKeys::shiftModifier);
        EXPECT_EQ (rig.selected(), c.selection);
    }
}

TEST (ZelkaDravikPresetList, RequestedNamesFillTheirBankAndOthersReportTheCurrentPreset)
{
    ZelkaDravikPresetListRig rig (24);
    auto& state = rig.state();
    auto& bank2 = *rig.list.getBank (patchPreset, 2);

    struct Case
    {
        const char* what;
        bool requested, transfer;
        juce::MidiMessage reply;
        juce::String stored, current;
    };

    const auto raw = [&] (std::initializer_list<int> bytes)
    {
        std::vector<juce::uint8> data (bytes.begin(), bytes.end());
        return juce::MidiMessage (data.data(), (int) data.size());
    };

    const Case cases[] = {
        { "a requested name", true, false, SimulatedDumps::zelkaDravikName (24, 0x03, 2, 5, "Choir"), "Choir", "" },
        { "zeros are dropped, the name ends at F7", true, false,
          raw ({ 0xF0, 0x00, 0x51, 0x56, 0x18, 0x03, 0x02, 0x06, 0x00, 'O', 0x00, 'k', 0xF7, 'x' }), "Ok", "" },
        { "outside a request: the current preset", false, false,
          SimulatedDumps::zelkaDravikName (24, 0x03, 2, 7, "Now"), "Blank", "Now" },
        { "with the patch a transfer fetches: neither", false, true,
          SimulatedDumps::zelkaDravikName (24, 0x03, 2, 8, "Moved"), "Blank", "Now" },
        { "another command counts as a patch name", false, false,
          SimulatedDumps::zelkaDravikName (24, 0x7A, 2, 9, "Odd"), "Blank", "Odd" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (c.requested)
            state.awaitNames (OwedAnswers::Kind::patchNames, 2);
        else
            state.stopAwaitingNames();
        OwedAnswers::Asker transfer (*state.owedAnswers());
        if (c.transfer)
        {
            // The transfer's answer reaches the list through the state object.
            transfer.ask ({ OwedAnswers::Kind::patch, 2, 8 }, 2000.0);
            rig.handle.routeSysExToState (c.reply);
        }
        else
        {
            rig.list.setUiVal (c.reply, 3); // the list reads to F7, whatever index it is given
        }

        const int slot = c.reply.getRawData()[7];
        EXPECT_EQ (bank2.items[slot].name, c.stored);
        EXPECT_EQ (rig.list.getCurrent (patchPreset).name, c.current);
        if (c.requested)
        {
            EXPECT_EQ (rig.list.buttons[slot]->getPresetName(), c.stored);
            EXPECT_EQ (rig.list.buttons[slot]->getNumberLabel().getText(), "20" + juce::String (slot));
        }
    }

    // Slot 99 ends the request and marks the bank as loaded; bank 3 of a 5S does not exist.
    state.awaitNames (OwedAnswers::Kind::patchNames, 2);
    rig.list.setUiVal (SimulatedDumps::zelkaDravikName (24, 0x03, 2, 99, "Last"), 0);
    EXPECT_FALSE (state.awaitsNames());
    EXPECT_TRUE (bank2.namesLoaded);

    ZelkaDravikPresetListRig fiveS (26);
    fiveS.state().awaitNames (OwedAnswers::Kind::patchNames, 3);
    fiveS.list.setUiVal (SimulatedDumps::zelkaDravikName (26, 0x03, 3, 99, "None"), 0);
    EXPECT_TRUE (fiveS.state().awaitsNames());
    EXPECT_EQ (fiveS.list.getBank (patchPreset, 3), nullptr);
    EXPECT_EQ (fiveS.list.buttons[99]->getPresetName(), "");
}

TEST (ZelkaDravikPresetList, TheCurrentPresetIsMarkedOnlyInItsBank)
{
    ZelkaDravikPresetListRig rig (24);
    rig.nameReply (0x03, 2, 4, "Lead");
    EXPECT_EQ (currentSlots (rig.list), "");
    clickOn (rig.page.getBankButton (2));
    EXPECT_EQ (currentSlots (rig.list), "4");
    clickOn (rig.page.getBankButton (1));
    EXPECT_EQ (currentSlots (rig.list), "");

    // The effect preset's mark follows the effects page's "loaded" and "edited".
    // Bank 1's request waited for bank 2's; neither list of names ever comes.
    rig.wait (ZelkaDravikPresetPage::nameRequestDelayMs + ZelkaDravikState::nameListTimeoutMs);
    EXPECT_FALSE (rig.state().awaitsNames());
    rig.page.showPresetType (fxPreset);
    rig.state().stopAwaitingNames();
    rig.nameReply (0x31, 0, 12, "Hall");
    EXPECT_EQ (currentSlots (rig.list), "12");
    rig.list.setFxPresetLoaded (false);
    EXPECT_EQ (currentSlots (rig.list), "");
    rig.list.setFxPresetLoaded (true);
    EXPECT_EQ (currentSlots (rig.list), "12");
}

TEST (ZelkaDravikPresetList, DropTargetsStayInsideTheBankAndSwapRefusesTheSelection)
{
    ZelkaDravikPresetListRig rig (24);
    const auto marks = [&]
    {
        juce::StringArray slots;
        for (auto* button : rig.list.buttons)
            if (button->isHighlighted || !button->isDropAllowed)
                slots.add (juce::String (button->getIndex()) + (button->isDropAllowed ? "" : "x"));
        return slots.joinIntoString (" ");
    };

    const std::tuple<int, int, const char*> cases[] = { { 95, 105, "95 96 97 98 99" }, { -3, 2, "0 1" } };
    for (const auto& [first, end, expected] : cases)
    {
        rig.list.markDropTargets (first, end);
        EXPECT_EQ (marks(), expected);
    }

    rig.press (1);
    clickOn (rig.page.getSwapButton());
    rig.list.markDropTargets (0, 3);
    EXPECT_EQ (marks(), "0 1x 2");
    rig.list.clearDropTargets();
    EXPECT_EQ (marks(), "");
}

TEST (ZelkaDravikPresetList, SlotsShowThreeDigitNumbersAndHandRenamesOnWithTheirSlot)
{
    ZelkaPresetButton slot (7, "Old");
    EXPECT_EQ (slot.getNumberLabel().getText(), "7");
    for (const auto& [number, text] : { std::pair { 7, "007" }, { 105, "105" }, { 1234, "1234" } })
    {
        slot.setNumber (number);
        EXPECT_EQ (slot.getNumberLabel().getText(), text);
    }
    EXPECT_EQ (slot.getIndex(), 7);

    struct Receiver final : juce::Label::Listener
    {
        void labelTextChanged (juce::Label* label) override { heard = label->getText(); }
        juce::String heard;
    } receiver;
    slot.renameListener = &receiver;

    const std::pair<juce::String, juce::String> renames[] = {
        { "Pad", "07Pad" },
        { juce::String (juce::CharPointer_UTF8 ("Sweeping Str\xc3\xadngs 2024")), "07Sweeping Strngs " },
        { "", "07" },
    };
    for (const auto& [typed, heard] : renames)
    {
        slot.getNameLabel().setText (typed, juce::sendNotificationSync);
        EXPECT_EQ (receiver.heard, heard);
        EXPECT_EQ (slot.getPresetName(), heard.substring (2));
    }

    // A slot without a name shows the placeholder; its editor starts empty, and left empty it
    // renames nothing.
    EXPECT_EQ (slot.getNameLabel().getText(), unreportedValueText);
    slot.getNameLabel().showEditor();
    ASSERT_NE (slot.getNameLabel().getCurrentTextEditor(), nullptr);
    EXPECT_EQ (slot.getNameLabel().getCurrentTextEditor()->getText(), "");
    receiver.heard = "nothing";
    slot.getNameLabel().hideEditor (false);
    EXPECT_EQ (receiver.heard, "nothing");
    EXPECT_EQ (slot.getNameLabel().getText(), unreportedValueText);
}

TEST (ZelkaDravikPresetList, ASlowSecondPressRenamesThePresetOnTheInstrument)
{
    ZelkaDravikPresetListRig rig (24);
    clickOn (rig.page.getBankButton (2));
    rig.nameReply (0x03, 2, 7, "Old"); // the requested name of the instrument's current patch
    rig.state().patchBank = 2;
    rig.state().patchSlot = 7;
    rig.takeSent();

    rig.press (7);
    rig.wait (300);
    rig.press (7);
    auto& label = rig.list.buttons[7]->getNameLabel();
    ASSERT_TRUE (label.isBeingEdited());
    label.getCurrentTextEditor()->setText ("Pad", false);
    label.hideEditor (false);

    EXPECT_EQ (rig.takeSent(), Strings { rig.sysExHex ({ 0x15, 0x00, 0x02, 0x07, 'P', 'a', 'd' }) });
    EXPECT_EQ (rig.list.getBank (patchPreset, 2)->items[7].name, "Pad");
    EXPECT_EQ (rig.frame->getControls().presetNameLabel->getText(), "Pad") << "the current patch's bar";
}
