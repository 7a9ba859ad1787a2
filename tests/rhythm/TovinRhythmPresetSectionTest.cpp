/*
 * Drives the pattern and kit librarians of the rhythm machine's preset page against a simulated
 * instrument, checking the MIDI bytes that clicks send and what the lists, the user library and
 * the rhythm state hold after messages come in. A test builds a rig, clicks or feeds messages,
 * then compares takeReceived() with the bytes it expects. That call also empties the record, so it
 * is made before the step under test to drop the set-up's traffic. Timeouts are reached by moving
 * the rig's clock with advance(), while tests with a taught instrument pump the message loop until
 * its replies are in.
 */
#include "library/device/LocalRhythmFileManager.h"
#include "support/LogCapture.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/TovinRhythmRig.h"

#include <gtest/gtest.h>

namespace
{
using Kind = TovinRhythmPresetSection::Kind;
using Tab = TovinRhythmPresetPageSection::Tab;
using Received = std::vector<std::vector<int>>;

// Expected as the last message after a pattern or kit is selected; RELOAD and INIT are checked to
// go without it.
const std::vector<int> cue = rhythmCommandBytes (0x06, { 0x14, 0x20 });

struct PresetRig : TovinRhythmRig
{
    // The replies are handed to the base rig first, because showing the manager page already asks
    // for names. An instrument taught only afterwards would miss those requests.
    explicit PresetRig (const std::function<void (SimulatedInstrument&)>& teach = {})
        : TovinRhythmRig (teach)
    {
        frame.showSection (TovinRhythmSection::Section::manager);
        // Drops the name requests made by showing the page, so a test starts with an empty record
        // and may compare whole lists of messages.
        takeReceived();
    }

    TovinRhythmPresetPageSection& manager() { return pages().manager; }
    TovinRhythmPresetSection& section (Kind kind)
    {
        return kind == Kind::patterns ? manager().getPatternSection() : manager().getKitSection();
    }
    LocalRhythmFileManager& library() { return frame.getLibrary(); }

    /** Waits for the names the page asked for when it opened, from an instrument that answers. */
    void awaitInstrumentNames()
    {
        // Looks only at the last slot of each list, 15 of the 16 patterns and 7 of the 8 kits,
        // which stands for the whole list as long as names arrive in slot order. The instrument
        // must have been taught names of this form, otherwise the wait runs out and the
        // expectation fails.
        EXPECT_TRUE (pumpMessagesUntil (
            [&]
            {
                return section (Kind::patterns).getInstrumentList().getEntryName (15) == "Pattern 15" &&
                       section (Kind::kits).getInstrumentList().getEntryName (7) == "Kit 7";
            }));
    }

    void clickButton (Kind kind, const char* caption) { clickOn (section (kind).getButton (caption)); }
};

// A rhythm SysEx message is 0xF0, four header bytes, the type at index 5, then the data from index
// 6. Messages too short to hold a type, such as a three-byte controller, give -1.
int typeOf (const std::vector<int>& bytes) { return bytes.size() > 5 ? bytes[5] : -1; }

// Gives one number per message: the type for SysEx, or the negated status byte for the rest, so a
// program change shows as -0xC0 and can't be mistaken for a type. It reads the first byte
// unchecked, so no message may be empty.
std::vector<int> types (const Received& received)
{
    std::vector<int> result;
    for (const auto& bytes : received)
        result.push_back (bytes[0] == 0xF0 ? typeOf (bytes) : -bytes[0]);
    return result;
}
} // namespace

TEST (TovinRhythmPresetPage, RoutesByKindAndSwitchesTabs)
{
    PresetRig rig; // showing the page asked for both lists' names
    auto& manager = rig.manager();
    // The requests were dropped while the rig was built, so one seen here would be a second
    // request for the same names.
    EXPECT_EQ (rig.takeReceived(), Received {});

    // A kit name renames the kit list, a pattern name the pattern list.
    rig.fromInstrument (SimulatedDumps::rhythmName (0x0E, 2, "Kit two"));
    rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, 3, "Pattern three"));
    // The two names go to different slots, so each list can also be checked at the slot named in
    // the other one, which must still show its "USER" text.
    EXPECT_EQ (manager.getKitSection().getInstrumentList().getEntryName (2), "Kit two");
    EXPECT_EQ (manager.getPatternSection().getInstrumentList().getEntryName (2), "USER 2");
    EXPECT_EQ (manager.getPatternSection().getInstrumentList().getEntryName (3), "Pattern three");
    EXPECT_EQ (manager.getKitSection().getInstrumentList().getEntryName (3), "USER 3");

    // CC 0 reaches only the patterns, a program change (as the state object relays a kit) only
    // the kits.
    rig.fromInstrument (rhythmCc (0, 7));
    rig.frame.receiveMidi (juce::MidiMessage::programChange (1, 5), 2);
    // The program change came last, so pattern 7 still being selected shows that it did not move
    // the pattern list.
    EXPECT_EQ (manager.getPatternSection().getInstrumentList().getSelectedEntry(), 7);
    EXPECT_EQ (manager.getKitSection().getInstrumentList().getSelectedEntry(), 5);

    struct Step
    {
        Tab tab;
        bool patterns, kits, samples;
    };
    // The samples tab is visited twice, the second time straight from the kits tab, and must show
    // the kit list beside the sample page both times. The last step checks that both are hidden
    // again for the patterns.
    for (const auto& step : { Step { Tab::samples, false, true, true }, Step { Tab::kits, false, true, false },
                              Step { Tab::samples, false, true, true }, Step { Tab::patterns, true, false, false } })
    {
        clickOn (manager.getTab (step.tab));
        EXPECT_EQ (manager.getPatternSection().isVisible(), step.patterns) << (int) step.tab;
        EXPECT_EQ (manager.getKitSection().isVisible(), step.kits) << (int) step.tab;
        EXPECT_EQ (manager.getSamplePage().isVisible(), step.samples) << (int) step.tab;
    }

    rig.frame.lockControls (true);
    EXPECT_FALSE (manager.getTab (Tab::kits).isEnabled());
    rig.frame.lockControls (false);
    EXPECT_TRUE (manager.getTab (Tab::kits).isEnabled());
}

// Follows the request through its states: a lone name while names are missing asks for the list,
// the sixteen replies complete it, a later name asks for nothing, and a 0x01 message makes the
// next name ask again.
TEST (TovinRhythmPresetSection, NamesAreRequestedOnceUntilTheInstrumentIdentifiesAgain)
{
    // Uses the plain rig because PresetRig shows the manager, which would ask for the names before
    // the first message comes in.
    TovinRhythmRig rig; // the manager not shown yet
    auto& patterns = rig.pages().manager.getPatternSection();
    rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, 3, "First"));
    EXPECT_EQ (patterns.getInstrumentList().getSelectedEntry(), 3);
    EXPECT_EQ (patterns.getPresetLabel().getText(), "First");
    EXPECT_EQ (rig.takeReceived(), (Received { rhythmCommandBytes (0x0F, { 0x7F }) }));

    // These sixteen names answer the request just made. They rename slots 0 to 15, including slot
    // 3, but must not be taken for picks, or the selection would end at 15.
    for (int slot = 0; slot < 16; ++slot)
        rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, slot, "Slot " + juce::String (slot)));
    EXPECT_EQ (patterns.getInstrumentList().getEntryName (15), "Slot 15");
    EXPECT_EQ (patterns.getInstrumentList().getSelectedEntry(), 3) << "the list replies only rename";
    rig.takeReceived();

    // Names complete: a later name only moves the selection.
    rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, 6, "Later"));
    EXPECT_EQ (patterns.getInstrumentList().getSelectedEntry(), 6);
    EXPECT_EQ (rig.takeReceived(), Received {});

    rig.pages().manager.setUiVal (TovinRhythmMessages::command (0x01, { 2 }), 7);
    // Slot 6 is already selected, so the new request comes from the 0x01 message before it and not
    // from a change of slot.
    rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, 6, "Again"));
    EXPECT_EQ (rig.takeReceived(), (Received { rhythmCommandBytes (0x0F, { 0x7F }) }));
}

TEST (TovinRhythmPresetSection, StoreToAnInstrumentSlotSendsTheNameCleanedAndCut)
{
    struct Case
    {
        juce::String typed;
        std::vector<int> nameBytes;
    };

    // Builds the fixed 16-byte name field: shorter text is filled up with zeros and longer text
    // stops after 16 characters. "GROOVE" becomes six letters and ten zeros.
    const auto bytesOf = [] (const char* text)
    {
        std::vector<int> bytes (16, 0);
        for (size_t i = 0; i < 16 && text[i] != 0; ++i)
            bytes[i] = text[i];
        return bytes;
    };

    // The order matters: characters are dropped first and the rest is cut afterwards. The second
    // name loses two characters and then keeps "Caf  Beat Sevent", exactly 16. Cutting first would
    // leave only 14 letters and spaces, ending in "Seve".
    const Case cases[] = {
        { "GROOVE", bytesOf ("GROOVE") },
        // A character above 127 is dropped, not cut to its low 8 bits, and the rest is cut to 16.
        { juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x82\xac Beat Seventeen")),
          bytesOf ("Caf  Beat Sevent") },
    };

    for (const auto& c : cases)
    {
        PresetRig rig;
        auto& patterns = rig.section (Kind::patterns);
        rig.clickButton (Kind::patterns, "SAVE/MOVE");
        // In save/move mode this click chooses the slot to store into, which comes back as the 9
        // in the expected store command.
        clickOn (*patterns.getInstrumentList().getEntryButton (9));
        clickOn (patterns.getButton ("RENAME"));
        patterns.getPresetLabel().setText (c.typed, juce::sendNotificationSync);
        rig.takeReceived();
        rig.clickButton (Kind::patterns, "SAVE");

        std::vector<int> expected { 0xF0 };
        const auto header = rhythmCommandBytes (0x11, { 1, 9 });
        // Leaves out the command's closing 0xF7, because the name belongs inside the same SysEx.
        // The header keeps 8 bytes (0xF0, four header bytes, type, 1, 9), and with 16 name bytes
        // and the final 0xF7 that makes 25.
        expected.assign (header.begin(), header.end() - 1);
        expected.insert (expected.end(), c.nameBytes.begin(), c.nameBytes.end());
        expected.push_back (0xF7);
        const auto received = rig.takeReceived();
        ASSERT_EQ (received.size(), 1u);
        EXPECT_EQ (received[0], expected);
        EXPECT_EQ (received[0].size(), 25u);
        // Only the bytes sent are cleaned and cut; the list keeps the name as it was typed,
        // accents and full length included.
        EXPECT_EQ (patterns.getInstrumentList().getEntryName (9), c.typed);
        EXPECT_FALSE (patterns.isSaveMoveMode());
    }
}

TEST (TovinRhythmPresetSection, AUserPatternGoesToItsSlotWithItsLanesThenTheCue)
{
    PresetRig rig;
    auto& patterns = rig.section (Kind::patterns);
    TovinRhythm::StepFlags steps {};
    steps[1][4] = 1;
    TovinRhythm::AnimationBlock lanes {};
    lanes[0] = 33;
    juce::Array<juce::uint8> packed;
    // Gets the pointer to the first row but has to read on through the rows that follow it in
    // memory. The one flag set is in row 1, and the state is later expected to hold it.
    QVT_Shared::packFlagBytes (steps[0].data(), packed);
    rig.library().setPattern (2, 5, packed, "Stored", lanes);

    // The bank has to be set before the click, since the entry clicked stands for a slot of the
    // bank then shown.
    rig.section (Kind::patterns).getBankSelector().setValue (2, juce::sendNotificationSync);
    clickOn (*patterns.getUserList().getEntryButton (5));

    const auto received = rig.takeReceived();
    // Three is the least: pattern, lane block and cue. Kit values for the lanes' targets may come
    // between the last two, so the cue is looked for at the end and not at a fixed index.
    ASSERT_GE (received.size(), 3u);
    EXPECT_EQ (received.front(), DeviceProbe::bytesOf (TovinRhythmMessages::pattern (5, steps)));
    EXPECT_EQ (received[1], DeviceProbe::bytesOf (TovinRhythmMessages::laneBlock (lanes)));
    EXPECT_EQ (received.back(), cue);
    // Playing a user pattern fills both step sets, so the reference that COMPARE sends starts out
    // equal to the pattern being played.
    EXPECT_EQ (rig.rhythm().steps, steps);
    EXPECT_EQ (rig.rhythm().secondSteps, steps);
    EXPECT_EQ (rig.rhythm().animation, lanes);
}

TEST (TovinRhythmPresetSection, AUserItemPlayedMakesItsSlotTheCurrentOneWhereACompareGoes)
{
    // The instrument reported its own pattern 9 and kit 3; the musician then plays user items of
    // index 15 and 5, which go into those slots of the instrument.
    PresetRig rig;
    // Gives the state slots other than 15 and 5, so the later check can't pass on slots left over
    // from the instrument's own report.
    rig.fromInstrument (SimulatedDumps::rhythmPattern (9, {}));
    rig.fromInstrument (SimulatedDumps::rhythmKit (3, [] (int) { return 0; }));
    for (const auto kind : { Kind::patterns, Kind::kits })
    {
        auto& section = rig.section (kind);
        section.getBankSelector().setValue (2, juce::sendNotificationSync);
        clickOn (*section.getUserList().getEntryButton (kind == Kind::patterns ? 15 : 5));
    }
    EXPECT_EQ (rig.rhythm().currentPattern, 15);
    EXPECT_EQ (rig.rhythm().currentKit, 5);
    rig.takeReceived();

    // Puts a mark in the reference set, which is the one COMPARE sends, so the message is checked
    // for its steps as well as for going to slot 15 instead of the reported slot 9.
    rig.rhythm().secondSteps[2][3] = 1;
    rig.clickButton (Kind::patterns, "COMPARE");
    const auto received = rig.takeReceived();
    ASSERT_FALSE (received.empty());
    EXPECT_EQ (received.front(), DeviceProbe::bytesOf (TovinRhythmMessages::pattern (15, rig.rhythm().secondSteps)))
        << "the compare went to another slot than the one played";
}

TEST (TovinRhythmPresetSection, AUserPatternSendsTheKitValuesOfItsOwnLaneTargets)
{
    // Kit byte i is i % 100: LEVEL of instrument 2 is 38, CUTOFF of instrument 5 is 98.
    const auto kitValue = [] (int sound, int slot) { return (sound * 19 + slot) % 100; };
    // Lane settings: parameter codes at 64-67, instruments at 68-71; code 17 names no parameter.
    const auto lanesOn = [] (int parameterCode, int instrument)
    {
        TovinRhythm::AnimationBlock lanes {};
        // Gives all four lanes the code that names no parameter before lane 0 gets its own. Left
        // at zero, lanes 1 to 3 would point at parameter 0, LEVEL, of instrument 0 and add
        // follow-ups of their own.
        for (int lane = 0; lane < 4; ++lane)
            lanes[(size_t) (64 + lane)] = 17;
        lanes[64] = (juce::uint8) parameterCode;
        lanes[68] = (juce::uint8) instrument;
        return lanes;
    };

    struct Case
    {
        const char* lane;
        int parameterCode, instrument;
        Received followUps; // before the closing track select
    };
    // CUTOFF has a controller for each instrument, so instrument 5 uses controller 49 with value
    // 98. SAMPLE goes through controller 70 for the selected track, so a track select (95, 7) must
    // come first; its value is (7 * 19 + 5) % 100 = 38. The closing track select then returns to
    // the musician's own track.
    const Case cases[] {
        { "CUTOFF of instrument 5", 3, 5, { ccBytes (44 + 5, kitValue (5, 3)) } },
        { "SAMPLE of instrument 7", 5, 7, { ccBytes (95, 7), ccBytes (70, kitValue (7, 5)) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lane);
        PresetRig rig;
        auto& patterns = rig.section (Kind::patterns);
        // The instrument's kit, and the pattern before, whose lane animates LEVEL of instrument 2.
        rig.fromInstrument (SimulatedDumps::rhythmKit (0, [] (int i) { return i % 100; }));
        // This earlier lane's target, LEVEL of instrument 2, must not appear among the follow-ups,
        // which belong to the lanes of the pattern being played.
        rig.fromInstrument (TovinRhythmMessages::laneBlock (lanesOn (0, 2)));
        rig.takeReceived();

        const auto lanes = lanesOn (c.parameterCode, c.instrument);
        juce::Array<juce::uint8> noSteps;
        noSteps.insertMultiple (0, 0, 16);
        rig.library().setPattern (1, 4, noSteps, "Lanes", lanes);
        patterns.getBankSelector().setValue (1, juce::sendNotificationSync);
        clickOn (*patterns.getUserList().getEntryButton (4));

        auto received = rig.takeReceived();
        ASSERT_GE (received.size(), 3u);
        EXPECT_EQ (received[1], DeviceProbe::bytesOf (TovinRhythmMessages::laneBlock (lanes)));
        auto expected = c.followUps;
        expected.push_back (ccBytes (95, rig.rhythm().selectedTrack));
        expected.push_back (cue);
        // Skips the pattern and its lane block and compares everything after them exactly, so a
        // value sent for a lane without a target would fail here.
        EXPECT_EQ (Received (received.begin() + 2, received.end()), expected);
    }
}

TEST (TovinRhythmPresetSection, ReloadReloadsAUserItemOfEveryBankIncludingBankZero)
{
    // Bank 0 is the edge case: code that took a bank number of zero to mean that no user item is
    // selected would reload the instrument's slot instead.
    for (const int bank : { 0, 3 })
    {
        PresetRig rig;
        auto& patterns = rig.section (Kind::patterns);
        patterns.getBankSelector().setValue (bank, juce::sendNotificationSync);
        clickOn (*patterns.getUserList().getEntryButton (4));
        rig.takeReceived();

        rig.clickButton (Kind::patterns, "RELOAD");
        const auto received = rig.takeReceived();
        ASSERT_FALSE (received.empty()) << bank;
        EXPECT_EQ (typeOf (received.front()), 0x0B) << "bank " << bank << " reloads the user pattern";
        EXPECT_EQ (received.front()[6], 4);
    }

    // An instrument selection re-sends the instrument's current slot.
    PresetRig rig;
    // No list entry was clicked in this new rig, so the selection is still on the instrument's
    // side and RELOAD sends just CC 0 with the current pattern, without a cue.
    rig.rhythm().currentPattern = 6;
    rig.clickButton (Kind::patterns, "RELOAD");
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (0, 6) }));
}

TEST (TovinRhythmPresetSection, KitTestPadPlaysEachInstrumentInTurn)
{
    PresetRig rig;
    auto& kits = rig.section (Kind::kits);
    auto& pad = kits.getTestPad();
    const auto press = [&]
    {
        // The section itself receives the mouse events and tells the pad by the event's component,
        // so the press is sent to the section with the pad as its origin.
        kits.mouseDown (mouseEventAt (pad, { 5.0f, 5.0f }));
        kits.mouseUp (mouseEventAt (pad, { 5.0f, 5.0f }));
    };

    Received expected;
    // Nine presses go once round the eight instruments: notes 36 to 43, then 36 again.
    for (int i = 0; i < 9; ++i)
    {
        press();
        expected.push_back ({ 0x90, 36 + i % 8, 127 });
    }
    EXPECT_EQ (rig.takeReceived(), expected);

    // After nine presses the next note would be 37. Selecting a kit starts the round afresh, so it
    // is 36.
    rig.frame.receiveMidi (juce::MidiMessage::programChange (1, 2), 2);
    press();
    EXPECT_EQ (rig.takeReceived(), (Received { { 0x90, 36, 127 } }));

    // The pattern pad starts and stops, and rests while the instrument plays.
    auto& patterns = rig.section (Kind::patterns);
    patterns.mouseDown (mouseEventAt (patterns.getTestPad(), { 5.0f, 5.0f }));
    patterns.mouseUp (mouseEventAt (patterns.getTestPad(), { 5.0f, 5.0f }));
    EXPECT_EQ (rig.takeReceived(), (Received { { 0xFA }, { 0xFC } }));
    // With the instrument reported as playing, the press sends nothing; a start message here would
    // interfere with the running pattern.
    rig.fromInstrument (juce::MidiMessage::midiStart());
    patterns.mouseDown (mouseEventAt (patterns.getTestPad(), { 5.0f, 5.0f }));
    EXPECT_EQ (rig.takeReceived(), Received {});
}

TEST (TovinRhythmPresetSection, BankButtonsStopAtTheEnds)
{
    PresetRig rig;
    auto& kits = rig.section (Kind::kits);
    rig.clickButton (Kind::kits, "-");
    EXPECT_EQ (kits.getBankSelector().getValue(), 0.0);
    // Nine steps from bank 0 would reach 9 if nothing held them, but the selector stops at 7.
    // Changing the bank alone sends nothing to the instrument.
    for (int i = 0; i < 9; ++i)
        rig.clickButton (Kind::kits, "+");
    EXPECT_EQ (kits.getBankSelector().getValue(), 7.0);
    EXPECT_EQ (rig.takeReceived(), Received {});
}

TEST (TovinRhythmPresetSection, BankToInstrumentSendsEachKitAfterTheLastWasStored)
{
    PresetRig rig;
    rig.clickButton (Kind::kits, "SAVE/MOVE");
    rig.clickButton (Kind::kits, "BANK>>");
    rig.clickButton (Kind::kits, "SAVE");

    // SAVE sends kit 0 at once, and each stored reply releases the next kit, so what a round reads
    // was caused by the reply at the end of the round before. Every round must begin with the
    // kit's data (0x0D) and end with its store (0x12), whose slot is at byte 7 because another
    // data byte precedes it.
    for (int kit = 0; kit < 8; ++kit)
    {
        const auto received = rig.takeReceived();
        const auto kinds = types (received);
        ASSERT_FALSE (received.empty()) << kit;
        EXPECT_EQ (kinds.front(), 0x0D) << kit;
        EXPECT_EQ (received.front()[6], kit);
        EXPECT_EQ (typeOf (received.back()), 0x12) << kit;
        EXPECT_EQ (received.back()[7], kit);
        rig.fromInstrument (TovinRhythmMessages::command (0x12, { 3, kit }));
    }

    // The reply after kit 7 ends the transfer and restores the selection.
    const auto after = rig.takeReceived();
    ASSERT_FALSE (after.empty());
    EXPECT_EQ (after.front(), (std::vector<int> { 0xC0, 0 }));
    rig.fromInstrument (TovinRhythmMessages::command (0x12, { 3, 0 }));
    EXPECT_TRUE (types (rig.takeReceived()) != std::vector<int> { 0x0D });
}

TEST (TovinRhythmPresetSection, ABankSendEndsWhenTheInstrumentStopsStoringAndOneTransferRunsAtATime)
{
    PresetRig rig;
    auto& kits = rig.section (Kind::kits);
    // Marks a row that the send never gets to. While the send runs the rows show the bank being
    // sent, so finding this name again afterwards proves that the row was put back.
    kits.getInstrumentList().setEntryName (5, "On the instrument");
    rig.clickButton (Kind::kits, "SAVE/MOVE");
    rig.clickButton (Kind::kits, "BANK>>");
    rig.clickButton (Kind::kits, "SAVE");
    for (int kit = 0; kit < 2; ++kit)
        rig.fromInstrument (TovinRhythmMessages::command (0x12, { 3, kit }));

    // While the send runs, neither a store nor another bank transfer can start.
    for (const auto* caption : { "SAVE/MOVE", "BANK>>", "<<BANK" })
        EXPECT_FALSE (kits.getButton (caption).isEnabled()) << caption;

    rig.takeReceived();
    // Stops one millisecond short of the limit, counted from the reply to kit 1, and then adds the
    // last one, which pins the limit exactly.
    rig.advance (TovinRhythm::transferStallMs - 1);
    EXPECT_TRUE (rig.takeReceived().empty()) << "the third kit's store is still awaited";
    rig.advance (1);

    // The instrument goes back to the selection; the rows it did not store show what it holds.
    EXPECT_EQ (rig.takeReceived().front(), (std::vector<int> { 0xC0, 0 }));
    EXPECT_EQ (kits.getInstrumentList().getEntryName (5), "On the instrument");
    for (const auto* caption : { "SAVE/MOVE", "BANK>>", "<<BANK" })
        EXPECT_TRUE (kits.getButton (caption).isEnabled()) << caption;

    // The list follows the instrument's own picks again, and a late store answer moves nothing on.
    rig.fromInstrument (TovinRhythmMessages::command (0x12, { 3, 2 }));
    rig.fromInstrument (SimulatedDumps::rhythmKit (4, [] (int) { return 9; }));
    pumpPendingMessages();
    EXPECT_EQ (kits.getSelectedIndex(), 4);
    // Runs well past another stall time to show that no timer of the ended transfer is left to
    // send anything.
    rig.advance (5000);
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (TovinRhythmPresetSection, ABankSendMovesOnOnlyAtTheStoredReplyOfTheItemItWaitsFor)
{
    PresetRig rig;
    auto& kits = rig.section (Kind::kits);
    // Lists the slots of the store commands sent since the last look. It empties the whole record
    // on the way, kit data included, so each call covers only what followed the one before.
    const auto storesSent = [&rig]
    {
        std::vector<int> slots;
        for (const auto& bytes : rig.takeReceived())
            if (typeOf (bytes) == 0x12 && bytes.size() > 7)
                slots.push_back (bytes[7]);
        return slots;
    };
    const auto sendBank = [&rig]
    {
        rig.clickButton (Kind::kits, "SAVE/MOVE");
        rig.clickButton (Kind::kits, "BANK>>");
        rig.clickButton (Kind::kits, "SAVE");
    };
    const auto stores = [&rig] (int slot)
    {
        rig.fromInstrument (TovinRhythmMessages::command (0x12, { 2 }));
        rig.fromInstrument (TovinRhythmMessages::command (0x12, { 3, slot }));
        rig.fromInstrument (SimulatedDumps::rhythmName (0x0E, slot, "STORED " + juce::String (slot)));
    };

    // A send the instrument answers whole, each store with its progress, its reply and its name.
    sendBank();
    for (int kit = 0; kit < 8; ++kit)
        stores (kit);
    // One entry per slot, in order, shows that the progress reply and the name coming with each
    // store do not move the send on as well; either would make it skip ahead or store a kit twice.
    EXPECT_EQ (storesSent(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ (kits.getInstrumentList().getEntryName (7), "STORED 7");

    // Once it has ended, the page is as before it: a click picks the instrument's kit.
    clickOn (*kits.getInstrumentList().getEntryButton (6));
    const auto picked = rig.takeReceived();
    ASSERT_FALSE (picked.empty());
    EXPECT_EQ (picked.front(), (std::vector<int> { 0xC0, 6 }));

    // The next send stops answering at its third kit.
    sendBank();
    stores (0);
    stores (1);
    // Lets the wait for kit 2 run out. Its store was already sent, so slots 0, 1 and 2 are seen,
    // while kits 3 to 7 are never sent.
    rig.advance (TovinRhythm::transferStallMs);
    EXPECT_EQ (storesSent(), (std::vector<int> { 0, 1, 2 }));

    // A later send waits for its own first kit: the late reply to the kit before it moves nothing.
    sendBank();
    EXPECT_EQ (storesSent(), std::vector<int> { 0 });
    // The late answer carries a name too. It must neither release kit 1 nor put "STORED 2" in the
    // row, since the new send has not come to kit 2 yet.
    stores (2);
    EXPECT_EQ (storesSent(), std::vector<int> {});
    EXPECT_EQ (kits.getInstrumentList().getEntryName (2), rig.library().getKitName (0, 2))
        << "the row shows the bank being sent";
    stores (0);
    EXPECT_EQ (storesSent(), std::vector<int> { 1 });
    EXPECT_EQ (kits.getInstrumentList().getEntryName (0), "STORED 0");
    for (int kit = 1; kit < 8; ++kit)
        stores (kit);
    EXPECT_EQ (storesSent(), (std::vector<int> { 2, 3, 4, 5, 6, 7 }));
}

TEST (TovinRhythmPresetSection, BankDumpsAreWrittenIntoTheArmedBank)
{
    // Only pattern 7 carries a step, so its place in the library can be told from its neighbours.
    // The instrument's replies refer to this variable, so it has to be declared before the rig and
    // outlive it.
    SimulatedDumps::RhythmSteps pattern7 {};
    pattern7[3][7] = true;
    PresetRig rig (
        [&] (SimulatedInstrument& instrument)
        {
            SimulatedDumps::teachRhythmTransfer (
                instrument, [] (int kit, int index) { return (kit * 7 + index) % 128; },
                [&] (int p) { return p == 7 ? pattern7 : SimulatedDumps::RhythmSteps {}; });
        });

    // Lets the page's own name requests be answered first, so that the names still to come are
    // those of the bank read.
    rig.awaitInstrumentNames();
    for (const auto kind : { Kind::patterns, Kind::kits })
    {
        auto& section = rig.section (kind);
        section.getBankSelector().setValue (5, juce::sendNotificationSync);
        rig.clickButton (kind, "SAVE/MOVE");
        rig.clickButton (kind, "<<BANK");
        rig.clickButton (kind, "SAVE");
        const int last = section.getSlotCount() - 1;
        // The flag also drops when a read is given up, so its end alone is no success; the last
        // row's name, checked next, shows that the read was completed.
        const bool ended = pumpMessagesUntil ([&] { return !rig.state.handle->presetTransfer.active; }, 10000);
        EXPECT_TRUE (ended) << (int) kind;
        EXPECT_EQ (section.getUserList().getEntryName (last), kind == Kind::patterns ? "Pattern 15" : "Kit 7");
    }

    auto& library = rig.library();
    EXPECT_EQ (library.getPatternName (5, 7), "Pattern 7");
    TovinRhythm::StepFlags steps {};
    TovinRhythm::AnimationBlock lanes {};
    library.getPattern (5, 7, steps, lanes);
    EXPECT_EQ (steps[3][7], 1);
    EXPECT_EQ (lanes[10], (7 + 10) & 0x7F);

    EXPECT_EQ (library.getKitName (5, 3), "Kit 3");
    // Loading copies the stored kit into the shared kitTransferBuffer, where its values can be
    // read. Value 20 of kit 3 is 3 * 7 + 20 = 41.
    library.loadKit (5, 3);
    EXPECT_EQ (kitTransferBuffer[20], (3 * 7 + 20) % 128);
}

// Runs the same bank read against an instrument that is silent or answers with a malformed item.
// In each case the transfer must end by its timeout, the bank must keep its names and one line
// must be logged.
TEST (TovinRhythmPresetSection, AStalledDumpEndsAfterTwoSecondsAndWritesNothingUnreceived)
{
    using Teach = std::function<void (SimulatedInstrument&)>;
    struct Case
    {
        const char* what;
        Kind kind;
        Teach teach;
        const char* logged; // what the state object logged of the reply it could not take
    };

    // Makes a teaching function that gives one fixed reply to each matching request. Request and
    // reply are captured by value, because the function runs long after this helper has returned.
    const auto answer = [] (std::function<bool (const juce::MidiMessage&)> request, juce::MidiMessage reply) -> Teach
    {
        return [=] (SimulatedInstrument& instrument)
        {
            instrument.addReply (request, [reply] (const juce::MidiMessage&)
                                 { return std::vector<juce::MidiMessage> { reply }; });
        };
    };
    juce::Array<int> shortKit { 0 };
    shortKit.insertMultiple (1, 5, 100); // kit 0 with 100 values, not 152
    // A bank read fetches an item by selecting it, a kit by program change and a pattern by CC 0,
    // so these are the requests that the malformed replies answer.
    const auto isProgramChange = [] (const juce::MidiMessage& m) { return m.isProgramChange(); };
    const auto isPatternSelect = [] (const juce::MidiMessage& m) { return m.isControllerOfType (0); };

    const Case cases[] = {
        { "a silent instrument", Kind::kits, {}, nullptr },
        { "a kit of the wrong length", Kind::kits,
          answer (isProgramChange, TovinRhythmMessages::command (0x0D, shortKit)),
          "[MidiDevice] Got incorect KitData" },
        { "a short lane block", Kind::patterns,
          answer (isPatternSelect, TovinRhythmMessages::command (0x1C, { 0x7F, 1, 2, 3 })), "[TovinRhythm] dropped" },
    };

    for (const auto& c : cases)
    {
        LogCapture log;
        PresetRig rig (c.teach);
        auto& section = rig.section (c.kind);
        // Taken before the read is armed, as the measure of what the library and the row must show
        // once it is given up.
        const auto bankNames = c.kind == Kind::kits ? rig.library().getKitNames (4) : rig.library().getPatternNames (4);
        section.getBankSelector().setValue (4, juce::sendNotificationSync);
        section.getInstrumentList().setEntryName (0, "On the instrument");
        rig.clickButton (c.kind, "SAVE/MOVE");
        rig.clickButton (c.kind, "<<BANK");
        // Arming the read already shows the instrument's names in the user rows, although nothing
        // is stored yet. Giving up has to put the bank's own names back.
        EXPECT_EQ (section.getUserList().getEntryName (0), "On the instrument") << c.what;
        rig.clickButton (c.kind, "SAVE");
        ASSERT_TRUE (rig.state.handle->presetTransfer.active) << c.what;
        // Waits until the malformed reply has been handled before the clock moves. It must neither
        // count as the awaited item nor end the transfer early.
        if (c.logged != nullptr)
        {
            EXPECT_TRUE (pumpMessagesUntil ([&] { return log.linesStartingWith (c.logged).size() > 0; })) << c.what;
        }

        // 1999 ms is just short of the two seconds, and the 2 ms added next go just past them.
        rig.advance (1999);
        EXPECT_TRUE (rig.state.handle->presetTransfer.active) << c.what;
        rig.advance (2);
        EXPECT_FALSE (rig.state.handle->presetTransfer.active) << c.what;
        EXPECT_EQ (section.getUserList().getEntryName (0), bankNames[0]) << c.what;
        const auto namesAfter =
            c.kind == Kind::kits ? rig.library().getKitNames (4) : rig.library().getPatternNames (4);
        EXPECT_EQ (namesAfter, bankNames) << c.what;
        EXPECT_EQ (log.linesStartingWith ("[TovinRhythmPresetSection] bank dump given up").size(), 1) << c.what;

        // Afterwards the instrument's kits reach the editor again.
        rig.fromInstrument (SimulatedDumps::rhythmKit (2, [] (int) { return 9; }));
        EXPECT_EQ (rig.rhythm().kit[0], 9) << c.what;
    }
}

TEST (TovinRhythmPresetSection, SelectionsSendTheirItemThenTheCue)
{
    struct Case
    {
        const char* what;
        Kind kind;
        bool user;
        int slot;
        std::vector<int> firstTypes; // SysEx type, or minus the status byte
    };

    const Case cases[] = {
        { "instrument pattern", Kind::patterns, false, 9, { -0xB0 } },
        { "instrument kit", Kind::kits, false, 3, { -0xC0 } },
        { "user kit", Kind::kits, true, 6, { 0x0D } },
    };

    for (const auto& c : cases)
    {
        PresetRig rig;
        auto& section = rig.section (c.kind);
        auto& list = c.user ? section.getUserList() : section.getInstrumentList();
        clickOn (*list.getEntryButton (c.slot));

        const auto received = rig.takeReceived();
        // The first message and the cue must be all that is sent. A user pattern would not fit
        // this count, since its lane block, and possibly kit values, come between.
        ASSERT_EQ (received.size(), c.firstTypes.size() + 1) << c.what;
        EXPECT_EQ (types (received)[0], c.firstTypes[0]) << c.what;
        // The slot: SysEx byte 6, a program change's byte 1, CC 0's value.
        const size_t slotAt = c.firstTypes[0] > 0 ? 6 : (c.firstTypes[0] == -0xB0 ? 2 : 1);
        EXPECT_EQ (received[0][slotAt], c.slot) << c.what;
        EXPECT_EQ (received.back(), cue) << c.what;
    }
}

TEST (TovinRhythmPresetSection, UserKitValuesAboveSevenBitsAreCutOnTheWireAndInTheState)
{
    PresetRig rig;
    TovinRhythm::Kit kit {};
    kit[0] = 200;
    kit[40] = 255;
    kit[41] = 99;
    rig.library().setKit (6, 2, kit, "Loud");
    rig.section (Kind::kits).getBankSelector().setValue (6, juce::sendNotificationSync);
    clickOn (*rig.section (Kind::kits).getUserList().getEntryButton (2));

    const auto received = rig.takeReceived();
    ASSERT_FALSE (received.empty());
    const auto& wire = received.front();
    // 0xF0, four header bytes, the type, the slot, 152 kit values and 0xF7 make 160 bytes, so kit
    // value i is at byte 7 + i.
    ASSERT_EQ (wire.size(), 160u);
    // Values are limited, not masked: 200 becomes 127, where keeping its low seven bits would give
    // 72. A byte above 0x7F inside SysEx would be read as a status byte and break the message.
    EXPECT_EQ (wire[7], 127);
    EXPECT_EQ (wire[7 + 40], 127);
    EXPECT_EQ (wire[7 + 41], 99);
    EXPECT_TRUE (std::all_of (wire.begin() + 1, wire.end() - 1, [] (int b) { return b <= 0x7F; }));
    // The state must hold the limited value as well, or the editor would show something other than
    // what the instrument received.
    EXPECT_EQ (rig.rhythm().kit[0], 127);
    EXPECT_EQ (rig.rhythm().kit[40], 127);
}

TEST (TovinRhythmPresetSection, AnInstrumentStoreHoldsSelectionsBackUntilItHasStored)
{
    PresetRig rig;
    auto& patterns = rig.section (Kind::patterns);
    auto& kits = rig.section (Kind::kits);
    clickOn (*patterns.getInstrumentList().getEntryButton (2));

    // 0x11 goes to the pattern librarian only, 0x12 to the kit librarian.
    rig.fromInstrument (TovinRhythmMessages::command (0x11, { 2 }));
    EXPECT_TRUE (patterns.isSaveMoveMode());
    EXPECT_FALSE (kits.isSaveMoveMode());
    // A selection arriving in the middle of the store is ignored: the list stays at 2 and moves to
    // 5 only when the stored reply names that slot.
    rig.fromInstrument (rhythmCc (0, 5));
    EXPECT_EQ (patterns.getInstrumentList().getSelectedEntry(), 2);

    // The stored reply is followed by the stored slot's selection.
    rig.fromInstrument (TovinRhythmMessages::command (0x11, { 3, 5 }));
    EXPECT_FALSE (patterns.isSaveMoveMode());
    EXPECT_EQ (patterns.getInstrumentList().getSelectedEntry(), 5);

    rig.fromInstrument (TovinRhythmMessages::command (0x12, { 2 }));
    EXPECT_TRUE (kits.isSaveMoveMode());
    EXPECT_FALSE (patterns.isSaveMoveMode());
}

TEST (TovinRhythmPresetSection, CompareSwitchesToTheStoredReferenceAndReloadSwitchesBack)
{
    PresetRig rig;
    auto& patterns = rig.section (Kind::patterns);
    rig.rhythm().currentPattern = 4;
    // Makes the reference differ from the edited steps, so the message shows which of the two sets
    // COMPARE sent. It goes to the current slot, 4.
    rig.rhythm().secondSteps[2][3] = 1;

    rig.clickButton (Kind::patterns, "COMPARE");
    EXPECT_TRUE (rig.rhythm().isSecondSet());
    EXPECT_FALSE (patterns.getButton ("SAVE/MOVE").isVisible());
    const auto received = rig.takeReceived();
    ASSERT_FALSE (received.empty());
    EXPECT_EQ (received.front(), DeviceProbe::bytesOf (TovinRhythmMessages::pattern (4, rig.rhythm().secondSteps)));

    // Leaving the compare selects slot 4 by CC 0, so the instrument goes back to its own stored
    // pattern and no steps are sent.
    rig.clickButton (Kind::patterns, "RELOAD");
    EXPECT_FALSE (rig.rhythm().isSecondSet());
    EXPECT_TRUE (patterns.getButton ("SAVE/MOVE").isVisible());
    EXPECT_EQ (rig.takeReceived(), (Received { ccBytes (0, 4) }));
}

TEST (TovinRhythmPresetSection, InitSendsAnEmptyPatternToTheSelectedSlot)
{
    PresetRig rig;
    // Sets a step so that the clearing can be seen: INIT has to empty the state's steps as well as
    // send the empty pattern.
    rig.rhythm().steps[0][0] = 1;
    clickOn (*rig.section (Kind::patterns).getInstrumentList().getEntryButton (6));
    rig.takeReceived();

    rig.clickButton (Kind::patterns, "INIT");
    EXPECT_EQ (rig.takeReceived(), (Received { DeviceProbe::bytesOf (TovinRhythmMessages::pattern (6, {})) }));
    EXPECT_EQ (rig.rhythm().steps, TovinRhythm::StepFlags {});
}

TEST (TovinRhythmPresetSection, AnItemWhoseDumpDidNotArriveIsLoggedNotWritten)
{
    LogCapture log;
    PresetRig rig (
        [] (SimulatedInstrument& instrument)
        {
            // Pattern 4 answers with its lane block only.
            instrument.addReply ([] (const juce::MidiMessage& m)
                                 { return m.isControllerOfType (0) && m.getControllerValue() == 4; },
                                 [] (const juce::MidiMessage&) -> std::vector<juce::MidiMessage>
                                 { return { SimulatedDumps::rhythmAllLanes ([] (int) { return 1; }) }; });
            // Teaches the rest of the bank after the special reply for pattern 4. The test depends
            // on that earlier reply being the one used for this slot; otherwise a complete pattern
            // 4 would arrive.
            SimulatedDumps::teachRhythmTransfer (
                instrument, [] (int, int) { return 0; }, [] (int) { return SimulatedDumps::RhythmSteps {}; });
        });
    rig.awaitInstrumentNames();
    const auto before = rig.library().getPatternName (3, 4);
    auto& patterns = rig.section (Kind::patterns);
    patterns.getBankSelector().setValue (3, juce::sendNotificationSync);
    rig.clickButton (Kind::patterns, "SAVE/MOVE");
    rig.clickButton (Kind::patterns, "<<BANK");
    rig.clickButton (Kind::patterns, "SAVE");
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !rig.state.handle->presetTransfer.active; }, 10000));

    // The patterns on both sides are written, so one missing item neither ends the read nor shifts
    // later ones into the wrong slot. Slot 4 keeps its old name even though the instrument listed
    // a name for it.
    EXPECT_EQ (rig.library().getPatternName (3, 3), "Pattern 3");
    EXPECT_EQ (rig.library().getPatternName (3, 5), "Pattern 5");
    EXPECT_EQ (rig.library().getPatternName (3, 4), before);
    EXPECT_EQ (log.linesStartingWith ("[TovinRhythmPresetSection] pattern 4 of the bank dump did not arrive").size(),
               1);
}
