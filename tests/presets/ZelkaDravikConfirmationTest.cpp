// The question a Zelka page asks before it moves presets, through the real frame and a simulated
// Zelka 8: "No" ends the operation untouched, "Always Yes" runs it and stops every later question.

#include "ZelkaDravikTransferRig.h"
#include "support/gui/ControlGestures.h"

namespace
{
using Messages = std::vector<ZelkaDravikTabRig::Bytes>;
} // namespace

TEST_F (ZelkaDravikTransferRig, TheConfirmationAsksByPositionAndItsAnswersDecide)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    openPresetPage();
    auto& bank0 = bank (patchPreset, 0);
    // Positions count from zero and appear in the question as three digits, so items 10 and 11
    // read "010 to 011".
    const juce::Array<PresetItem> sources { bank0.itemAt (1), bank0.itemAt (2) };
    const juce::Array<PresetItem> destinations { bank0.itemAt (10), bank0.itemAt (11) };

    // "No": nothing goes to the instrument, everything is idle and enabled again.
    page().movePresets (PresetOperation::replace, patchPreset, sources, destinations);
    auto* popup = transfer().getProgressPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getMessageLabel().getText(), "Are you sure you want to replace patches 010 to 011?");
    EXPECT_FALSE (frame().isEnabled());
    clickOn (*popup->getButton (QVT_Loading_Popup::noButton));
    EXPECT_EQ (transfer().getOperation(), PresetOperation::idle);
    EXPECT_TRUE (frame().isEnabled());
    // Checking after a wait, not just at once, also catches a message that goes out late.
    EXPECT_EQ (after (2500), Messages {});

    // "Always Yes" runs this one and answers every later question itself.
    page().movePresets (PresetOperation::swap, patchPreset, sources, destinations);
    // A swap overwrites both ranges, so its question names both, while the replace question names
    // only the destinations.
    EXPECT_EQ (transfer().getProgressPopup()->getMessageLabel().getText(),
               "Are you sure you want to swap patches 001 to 002 with patches 010 to 011?");
    clickOn (*transfer().getProgressPopup()->getButton (QVT_Loading_Popup::alwaysYesButton));
    EXPECT_TRUE (transfer().alwaysYes);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return transfer().getRequestPhase() == 0; }));
    // Gives the swap at most 40 steps of 50 and stops early once it is idle. The bound keeps a
    // stalled transfer from looping forever; the assertion below then reports it.
    for (int step = 0; step < 40 && transfer().getOperation() != PresetOperation::idle; ++step)
        after (50);
    ASSERT_TRUE (waitUntilIdle());
    // Empties the record of sent messages, so the comparison after the next move sees that move's
    // messages alone.
    takeSent();

    page().movePresets (PresetOperation::replace, patchPreset, { bank0.itemAt (3) }, { bank0.itemAt (20) });
    EXPECT_TRUE (transfer().isPanelModeOn()) << "started without a click";
    // The last request argument follows the source position: item 3 here, item 1 in the table of
    // the next test.
    EXPECT_EQ (takeSent(), (Messages { panelMode (3), request (0x17, 0, 3) }));
    ASSERT_NE (transfer().getProgressPopup(), nullptr);
    EXPECT_FALSE (transfer().getProgressPopup()->getButton (QVT_Loading_Popup::yesButton)->isVisible());
}

TEST_F (ZelkaDravikTransferRig, EachAnswerOfTheProgressPopupAndNoOtherActs)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    openPresetPage();
    auto& bank0 = bank (patchPreset, 0);

    struct Case
    {
        int popupId, answer;
        PresetOperation afterwards;
        bool alwaysYes;
        Messages sent;
    };
    // "Always Yes" has to stay last: the flag outlasts its operation, so a row after it would
    // start without waiting for an answer.
    const Case cases[] = {
        { 0, 4, PresetOperation::replace, false, {} },                                      // "Done"
        { 1, 2, PresetOperation::replace, false, {} },                                      // another popup
        { 0, 3, PresetOperation::idle, false, {} },                                         // "No"
        { 0, 2, PresetOperation::replace, false, { panelMode (3), request (0x17, 0, 1) } }, // "Yes"
        { 0, 1, PresetOperation::replace, true, { panelMode (3), request (0x17, 0, 1) } },  // "Always Yes"
    };

    for (const auto& c : cases)
    {
        page().movePresets (PresetOperation::replace, patchPreset, { bank0.itemAt (1) }, { bank0.itemAt (10) });
        // Calling the callback directly allows pairs that no button of this popup yields, such as
        // popup id 1.
        page().tovinAlertWindowCallback (c.popupId, c.answer);
        // Replace alone is ambiguous: with nothing sent the question is still open, with two
        // messages the transfer has begun.
        EXPECT_EQ (transfer().getOperation(), c.afterwards) << c.popupId << "/" << c.answer;
        EXPECT_EQ (transfer().alwaysYes, c.alwaysYes) << c.answer;
        EXPECT_EQ (takeSent(), c.sent) << c.popupId << "/" << c.answer;
        // Ends rows still in replace, then drops anything sent meanwhile, so the next row starts
        // idle with an empty record.
        transfer().finishOperation (false);
        takeSent();
    }
}
