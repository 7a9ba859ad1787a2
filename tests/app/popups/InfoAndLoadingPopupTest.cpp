// The info popup (title, message, buttons) and the loading popup (question, progress, "Done"):
// their layouts in a 512 x 384 popup, the indices they report and when they close.

#include "PopupTestSupport.h"
#include "app/popups/QVT_Info_Popup.h"
#include "app/popups/QVT_Loading_Popup.h"

#include <gtest/gtest.h>

using namespace popup_test;

namespace
{
using Bounds = juce::Rectangle<int>;
} // namespace

TEST (InfoPopup, LaysOutTitleMessageAndButtonsInItsContentArea)
{
    struct Case
    {
        const char* what;
        juce::StringArray buttons;
        Bounds title, message;
        std::vector<Bounds> buttonBounds;
    };

    // With two buttons the labels keep 34 pixels free on each side (34 + 444 = 478 = 512 - 34),
    // otherwise 108. Title, message and buttons follow one another downwards: 202 + 27 = 229, 229
    // + 81 = 310, and the buttons start 5 lower. Each button lies 5 inside its share of the width:
    // 444 / 2 = 222 gives 212 wide buttons at 39 and 261, and 296 gives one of 286 at 113.
    const std::vector<Case> cases {
        { "two buttons: narrow margins",
          { "OK", "Cancel" },
          { 34, 202, 444, 27 },
          { 34, 229, 444, 81 },
          { { 39, 315, 212, 46 }, { 261, 315, 212, 46 } } },
        { "one button: wide margins",
          { "OK" },
          { 108, 202, 296, 27 },
          { 108, 229, 296, 81 },
          { { 113, 315, 286, 46 } } },
        { "no buttons", {}, { 108, 202, 296, 27 }, { 108, 229, 296, 81 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorStandIn editor;
        auto* popup = new QVT_Info_Popup (&editor.page, 3, "Title", "Message", c.buttons);
        snapshotOf (editor); // painting lays the popups out

        EXPECT_EQ (popup->getBounds().getWidth(), 512);
        EXPECT_EQ (popup->getTitleLabel().getBounds(), c.title);
        EXPECT_EQ (popup->getMessageLabel().getBounds(), c.message);
        // Must hold before the loop, which uses the popup's own count to index the expected bounds
        // and would otherwise read past their end.
        ASSERT_EQ (popup->getNumButtons(), (int) c.buttonBounds.size());
        for (int i = 0; i < popup->getNumButtons(); ++i)
            EXPECT_EQ (popup->getButton (i)->getBounds(), c.buttonBounds[(size_t) i]);
    }
}

TEST (InfoPopup, EmptyTextsLeaveTheirLabelsOutAndTheTitleGetsTheHeaderName)
{
    EditorStandIn editor;
    auto* full = new QVT_Info_Popup (&editor.page, 0, "Update", "A newer version is available.", { "OK" });
    EXPECT_TRUE (full->isParentOf (&full->getTitleLabel()));
    EXPECT_EQ (full->getTitleLabel().getName(), "InfoHeader");
    EXPECT_EQ (full->getTitleLabel().getText(), "Update");
    EXPECT_EQ (full->getMessageLabel().getText(), "A newer version is available.");
    EXPECT_EQ (full->getButton (0)->getButtonText(), "OK");
    EXPECT_EQ (full->getButton (0)->getName(), "");

    auto* bare = new QVT_Info_Popup (&editor.page, 0, "", "", { "OK" });
    // The label can still be asked for when its text is empty; it is just not a child of the
    // popup, so it takes no part in the display.
    EXPECT_FALSE (bare->isParentOf (&bare->getTitleLabel()));
    EXPECT_FALSE (bare->isParentOf (&bare->getMessageLabel()));
}

TEST (InfoPopup, EveryPressReportsTheButtonsIndexAndCloses)
{
    EditorStandIn editor;
    std::vector<std::string> log;
    RecordingListener listener (log, "page");

    // The popup's number (2) differs from the index of the pressed button (1), so the log shows
    // which of them each call passes on.
    auto* popup = new QVT_Info_Popup (&editor.page, 2, "Replace preset?", "", { "Yes", "No", "Cancel" });
    popup->addListener (&listener);
    popup->onResult = [&log] (int index) { log.push_back ("onResult " + std::to_string (index)); };

    // This press deletes the popup, so the checks below ask the log and the overlay and leave the
    // pointer alone.
    click (*popup->getButton (1));

    // The order is fixed: the listener hears the press, then the callback runs, and the close
    // comes last.
    EXPECT_EQ (log, (std::vector<std::string> { "page clicked 1", "onResult 1", "page closed 2" }));
    EXPECT_EQ (editor.overlay.getNumPopups(), 0);
}

TEST (InfoPopup, WithoutButtonsItClosesOnReturnOrTheVeilReportingNothing)
{
    for (const bool byVeil : { false, true })
    {
        SCOPED_TRACE (byVeil ? "veil" : "Return");
        EditorStandIn editor;
        std::vector<std::string> log;
        RecordingListener listener (log, "page");

        auto* popup = new QVT_Info_Popup (&editor.page, 5, "Saved", "", {});
        popup->addListener (&listener);
        auto results = 0;
        popup->onResult = [&results] (int) { ++results; };

        // The popup is centred and far smaller than the default overlay, so a point near the
        // corner hits the veil and not the popup.
        if (byVeil)
            pressOn (editor.overlay, { 2, 2 });
        else
            popup->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

        // Without buttons there is no index to report, so neither the callback nor buttonClicked
        // may run. The close still reaches the listener, with the popup's number.
        EXPECT_EQ (results, 0);
        EXPECT_EQ (log, (std::vector<std::string> { "page closed 5" }));
    }

    // With buttons, Return does nothing.
    EditorStandIn editor;
    auto* asking = new QVT_Info_Popup (&editor.page, 5, "Sure?", "", { "OK" });
    asking->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (editor.overlay.getNumPopups(), 1);
}

TEST (LoadingPopup, LaysOutMessageQuestionBarAndDoneInOneRow)
{
    EditorStandIn editor;
    auto* popup = new QVT_Loading_Popup (&editor.page, "Preset Manager", "", "Request all presets?", false);
    snapshotOf (editor); // painting lays the popups out

    // The message ends at 219 + 91 = 310, where the row begins. The three question buttons share
    // the 444 pixels in slots of 148, each 4 inside its slot: 34 + 4 = 38, then 186 and 334, each
    // 140 wide. "Done" takes half the width, 222, and is centred at (512 - 222) / 2 = 145. The bar
    // and "Done" overlap the question buttons, which works because these groups show at different
    // times; hidden parts are laid out all the same.
    EXPECT_EQ (popup->getMessageLabel().getBounds(), Bounds (34, 219, 444, 91));
    EXPECT_EQ (popup->getButton (QVT_Loading_Popup::alwaysYesButton)->getBounds(), Bounds (38, 310, 140, 47));
    EXPECT_EQ (popup->getButton (QVT_Loading_Popup::yesButton)->getBounds(), Bounds (186, 310, 140, 47));
    EXPECT_EQ (popup->getButton (QVT_Loading_Popup::noButton)->getBounds(), Bounds (334, 310, 140, 47));
    EXPECT_EQ (popup->getProgressBar().getBounds(), Bounds (34, 310, 444, 47));
    EXPECT_EQ (popup->getButton (QVT_Loading_Popup::doneButton)->getBounds(), Bounds (145, 310, 222, 47));
}

namespace
{
/** Which of the row's parts show: the three question buttons, the bar, "Done". */
std::string visibleParts (const QVT_Loading_Popup& popup)
{
    // Reads each part's own visible flag, which does not depend on the popup being on screen, so
    // no painting is needed first. The buttons come in index order and the bar last, which fixes
    // the strings the tests compare with.
    std::string parts;
    for (int i = 0; i < 4; ++i)
        if (popup.getButton (i)->isVisible())
            parts += popup.getButton (i)->getButtonText().toStdString() + ",";
    if (popup.getProgressBar().isVisible())
        parts += "bar,";
    return parts;
}
} // namespace

TEST (LoadingPopup, AsksThenWorksThenOffersDone)
{
    EditorStandIn editor;
    std::vector<std::string> log;
    RecordingListener listener (log, "librarian");

    // The SafePointer turns null when the popup is deleted, so the test can tell an open popup
    // from a closed one without touching freed memory.
    juce::Component::SafePointer<QVT_Loading_Popup> popup (
        new QVT_Loading_Popup (&editor.page, "Preset Manager", "", "Request all presets?", false));
    popup->addListener (&listener);
    EXPECT_EQ (visibleParts (*popup), "Always Yes,Yes,No,");

    // Yes reports its index but keeps the popup open: the question gives way to the bar, and the
    // caller drives the progress from here.
    click (*popup->getButton (QVT_Loading_Popup::yesButton));
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (visibleParts (*popup), "bar,");

    popup->setTotal (4);
    for (int i = 0; i < 3; ++i)
        popup->increment();
    // Three steps of a total of four: 3 / 4 = 0.75.
    EXPECT_DOUBLE_EQ (popup->getProgress(), 0.75);

    // With false the popup waits for "Done" to be pressed; with true it would close at once.
    popup->finish (false);
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (visibleParts (*popup), "Done,");

    click (*popup->getButton (QVT_Loading_Popup::doneButton));
    EXPECT_EQ (popup, nullptr);
    // The Yes and "Done" presses report 1 and 3. The setTotal, increment and finish calls between
    // them tell the listener nothing.
    EXPECT_EQ (log, (std::vector<std::string> { "librarian clicked 1", "librarian clicked 3", "librarian closed 0" }));
}

TEST (LoadingPopup, NoClosesAndAlwaysYesStartsTheWork)
{
    struct Case
    {
        int button;
        bool staysOpen;
    };

    for (const auto& c :
         { Case { QVT_Loading_Popup::alwaysYesButton, true }, Case { QVT_Loading_Popup::noButton, false } })
    {
        SCOPED_TRACE (c.button);
        EditorStandIn editor;
        // No button has the index -2, so a press that reports nothing fails the check below.
        auto reported = -2;
        juce::Component::SafePointer<QVT_Loading_Popup> popup (
            new QVT_Loading_Popup (&editor.page, "", "", "Go?", false));
        popup->onResult = [&reported] (int index) { reported = index; };

        click (*popup->getButton (c.button));
        // The index is kept outside the popup and can be read even when the press has deleted it,
        // as No does.
        EXPECT_EQ (reported, c.button);
        EXPECT_EQ (popup != nullptr, c.staysOpen);
    }
}

TEST (LoadingPopup, WithAutoCloseItOnlyShowsProgressAndFinishCloses)
{
    EditorStandIn editor;
    juce::Component::SafePointer<QVT_Loading_Popup> popup (
        new QVT_Loading_Popup (&editor.page, "", "", "Sending...", true));
    EXPECT_EQ (visibleParts (*popup), "bar,");

    // Auto-close set in the constructor is enough to close here, although the argument is false.
    popup->finish (false);
    EXPECT_EQ (popup, nullptr);

    juce::Component::SafePointer<QVT_Loading_Popup> asked (new QVT_Loading_Popup (&editor.page, "", "", "Go?", false));
    // The reverse case: no auto-close and a question still unanswered, but true closes the popup
    // straight away.
    asked->finish (true);
    EXPECT_EQ (asked, nullptr);
}

TEST (LoadingPopup, AZeroTotalShowsAFullBarInsteadOfDividingByZero)
{
    EditorStandIn editor;
    auto* popup = new QVT_Loading_Popup (&editor.page, "", "", "Nothing to send", true);
    popup->setTotal (0);
    // A step counted against a total of nothing must leave the progress at exactly 1.0, not at
    // infinity or above the full bar.
    popup->increment();
    EXPECT_DOUBLE_EQ (popup->getProgress(), 1.0);
}
