// The sample page's two layouts, its captions by width, the slot-selection mode, what stays above
// the lock veil, and pictures of it all for review.

#include "SamplePageRig.h"

#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

namespace
{
using Alert = TovinRhythmFileSection::Alert;

// Ten used slots out of 64, as zero-based indices: they take in both ends (0 and 63), and four of
// them fall in the first bank of eight, the one the compact layout shows first.
std::vector<bool> someUsed()
{
    std::vector<bool> used (64, false);
    for (const int slot : { 0, 1, 2, 5, 9, 17, 30, 31, 44, 63 })
        used[(size_t) slot] = true;
    return used;
}

/** Whether `above` is drawn over the page's lock veil. */
bool isAboveVeil (TovinRhythmFileSection& page, juce::Component& above)
{
    // JUCE draws children in index order, so a higher index means drawn later and on top. Both
    // components must be direct children of the page: anything deeper gets index -1 and would
    // count as below the veil.
    return page.getIndexOfChildComponent (&above) > page.getIndexOfChildComponent (&page.getOverlay());
}

// Three chosen files make SEND a batch, which is why the upload picture has to answer the plural
// overwrite question and then waits for three uploads to end. The pump lets pending updates land
// before a snapshot is taken.
void showSomething (SamplePageRig& rig)
{
    rig.fromInstrument (SimulatedRhythmSamples::slotTable (120, someUsed()));
    rig.choose ({ "clap.wav", "kick.wav", "snare.wav" }, { 44100.0, 1, 16, 4410 });
    pumpPendingMessages();
}
} // namespace

TEST (TovinRhythmFileSectionLayout, CaptionsFollowTheWidthInTheFullLayout)
{
    struct Case
    {
        int width;
        const char* deleteSlots;
        const char* suffix;
    };
    // The widths sit on both sides of each threshold: the percent sign appears from 850 on and the
    // caption breaks in two lines from 950 on. All run on one page, so each resize has to set both
    // texts anew.
    const Case cases[] = {
        { 800, "DELETE SLOTS", "" },  { 849, "DELETE SLOTS", "" },     { 850, "DELETE SLOTS", "%" },
        { 949, "DELETE SLOTS", "%" }, { 950, "DELETE\r\nSLOTS", "%" },
    };

    SamplePageRig rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        rig.page->setSize (c.width, 784);
        EXPECT_EQ (rig.page->getDeleteSlotsButton().getButtonText(), c.deleteSlots);
        EXPECT_EQ (rig.page->getMemoryBar().getTextValueSuffix(), c.suffix);
    }

    // u = 800 / 12, v = 784 / 49 = 16.
    rig.page->setSize (800, 784);
    // Edges are rounded, not widths: 4u = 266.7 gives 267 and 2u = 133.3 gives 133, so SEND is 267
    // - 133 = 134 wide and meets the browser's right edge without a gap. Vertically, SEND starts
    // at 42v = 672 and is 7v = 112 high, which ends at 784.
    EXPECT_EQ (rig.page->getBrowser().getBounds(), juce::Rectangle<int> (0, 0, 267, 616));
    EXPECT_EQ (rig.page->getSendButton().getBounds(), juce::Rectangle<int> (133, 672, 134, 112));
    EXPECT_EQ (rig.page->getSlotButton (0).getBounds(), juce::Rectangle<int> (267, 0, 62, 84));
    // Eight rows of 84 make 672, so the slot grid ends level with the top of SEND. Slot 7 closes
    // the first row, and the memory bar starts at its right edge.
    EXPECT_EQ (rig.page->getSlotButton (63).getBounds().getBottom(), 672);
    EXPECT_EQ (rig.page->getMemoryBar().getX(), rig.page->getSlotButton (7).getRight());
    EXPECT_TRUE (rig.page->getSlotButton (40).isVisible());
    EXPECT_FALSE (rig.page->getBankButton (0).isVisible());
    EXPECT_EQ (rig.page->getOverlay().getBounds(), rig.page->getLocalBounds());
}

TEST (TovinRhythmFileSectionLayout, TheCompactLayoutShowsOneBankOfEightSlots)
{
    // Declared before the rig, so the small screen is in place while the page is built and is
    // undone only after the page is gone.
    SmallScreen small;
    SamplePageRig rig;
    rig.page->setSize (480, 800);

    EXPECT_EQ (rig.page->getDeleteSlotsButton().getButtonText(), "DEL/OPT");
    EXPECT_FALSE (rig.page->getVolumeSlider().isVisible());
    EXPECT_FALSE (rig.page->getOptionsButton().isVisible());
    EXPECT_EQ (rig.page->getBrowser().getBounds(), juce::Rectangle<int> (0, 0, 480, 320));

    // Looks at all 64 slots and not just the expected eight, so a slot left showing from another
    // bank makes the comparison fail.
    const auto shownSlots = [&]
    {
        std::vector<int> shown;
        for (int slot = 0; slot < 64; ++slot)
            if (rig.page->getSlotButton (slot).isVisible())
                shown.push_back (slot);
        return shown;
    };
    EXPECT_EQ (shownSlots(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    // Bank 3 starts at slot 3 * 8 = 24. Slot 28 is the fifth of that bank, and its top lies at 17
    // * 40 = 680, where 40 is a twentieth of the page's height of 800.
    clickOn (rig.page->getBankButton (3));
    EXPECT_EQ (shownSlots(), (std::vector<int> { 24, 25, 26, 27, 28, 29, 30, 31 }));
    EXPECT_EQ (rig.page->getSlotButton (28).getY(), 17 * 40);
    // One pixel more is enough: JUCE lays a component out again only when its size really changes,
    // so setting 480 x 800 a second time would test nothing.
    rig.page->setSize (480, 801);
    EXPECT_EQ (shownSlots().front(), 24) << "a new layout keeps the bank";

    // The slot-selection mode shows OPTIONS beside EXIT and DELETE in this layout.
    clickOn (rig.page->getDeleteSlotsButton());
    EXPECT_TRUE (rig.page->getOptionsButton().isVisible());
    EXPECT_TRUE (rig.page->getExitButton().isVisible());
}

TEST (TovinRhythmFileSectionLayout, AResizeEndsTheButtonsOfSlotSelectionButKeepsTheSlotsSelectable)
{
    SamplePageRig rig;
    clickOn (rig.page->getDeleteSlotsButton());
    rig.page->setSize (900, 700);

    EXPECT_TRUE (rig.page->getDeleteSlotsButton().isVisible());
    EXPECT_FALSE (rig.page->getExitButton().isVisible());
    EXPECT_FALSE (rig.page->getDeleteButton().isVisible());
    // The slot button hands out its inner button as const, while a simulated click needs one it
    // may change. The click goes to the inner button, and the toggle state is read from the slot
    // button around it.
    auto& inner = const_cast<juce::TextButton&> (rig.page->getSlotButton (3).getInnerButton());
    clickOn (inner);
    EXPECT_TRUE (rig.page->getSlotButton (3).getToggleState());

    // EXIT drops the choice.
    clickOn (rig.page->getDeleteSlotsButton());
    clickOn (rig.page->getExitButton());
    EXPECT_FALSE (rig.page->getSlotButton (3).getToggleState());
}

TEST (TovinRhythmFileSectionLayout, TheVeilCoversThePageButWhatShowsTheTransfer)
{
    // Kept outside the blocks because each rig, and the page with it, is gone at the end of its
    // block, while the contact sheet is put together after the last one.
    juce::Image pictures[4];
    const juce::String names[] = { "full layout", "locked for upload", "locked for delete", "compact layout" };

    {
        // The upload clock is held, so the page stays locked for as long as the checks and the
        // snapshot need.
        SamplePageRig rig (true);
        showSomething (rig);
        pictures[0] = snapshotOf (*rig.page);

        rig.page->getSlotSelector().setValue (4.0, juce::sendNotificationSync);
        clickOn (rig.page->getSendButton());
        rig.answer (Alert::overwriteSlots, "OK");
        ASSERT_TRUE (rig.waitUntil ([&] { return rig.samples.uploads().size() == 1; }));
        ASSERT_TRUE (rig.waitUntil ([&] { return rig.sendText() == "SENDING..."; }));
        pumpPendingMessages();
        EXPECT_TRUE (rig.page->getOverlay().isVisible());
        for (auto* above : std::initializer_list<juce::Component*> {
                 &rig.page->getProgressBar(), &rig.page->getSendButton(), &rig.page->getWaveform() })
            EXPECT_TRUE (isAboveVeil (*rig.page, *above));
        EXPECT_FALSE (isAboveVeil (*rig.page, rig.page->getDeleteSlotsButton()));
        pictures[1] = snapshotOf (*rig.page);
        rig.uploadClock.letFlow();
        // Waits for all three files to end and the lock to go before looking at the veil: between
        // two files of the batch the page is still busy.
        ASSERT_TRUE (rig.waitUntil ([&] { return rig.uploadsEnded() == 3 && !rig.page->isLocked(); }));
        EXPECT_FALSE (rig.page->getOverlay().isVisible());
    }
    {
        SamplePageRig rig;
        SimulatedRhythmSamples::Behaviour silent;
        // With no answer to the delete, the page stays locked and its waiting state can be
        // pictured. The parts swap here: DELETE SLOTS carries the progress text above the veil,
        // and SEND lies beneath it.
        silent.answerDelete = false;
        rig.samples.setBehaviour (silent);
        showSomething (rig);
        clickOn (rig.page->getDeleteSlotsButton());
        for (const int slot : { 1, 9 })
            clickOn (const_cast<juce::TextButton&> (rig.page->getSlotButton (slot).getInnerButton()));
        clickOn (rig.page->getDeleteButton());
        EXPECT_EQ (rig.page->getDeleteSlotsButton().getButtonText(), "DELETING...");
        EXPECT_TRUE (isAboveVeil (*rig.page, rig.page->getDeleteSlotsButton()));
        EXPECT_FALSE (isAboveVeil (*rig.page, rig.page->getSendButton()));
        pictures[2] = snapshotOf (*rig.page);
    }
    {
        SmallScreen small;
        SamplePageRig rig;
        rig.page->setSize (480, 800);
        showSomething (rig);
        rig.page->getSlotSelector().setValue (2.0, juce::sendNotificationSync);
        pictures[3] = snapshotOf (*rig.page);
    }

    ContactSheet sheet;
    for (int i = 0; i < 4; ++i)
        sheet.push_back ({ names[i], pictures[i] });
    writeContactSheet ("rhythm_sample_page", sheet, 2);
}

TEST (TovinRhythmFileSectionLayout, TheBrowserInMultiSelectMode)
{
    SamplePageRig rig;
    showSomething (rig);
    auto& browser = rig.page->getBrowser();
    browser.setMultiSelectMode (true);
    auto& list = browser.getList();
    // The rig's choice is dropped first, so that the rows selected below are the whole choice.
    // Passing false as the last argument of selectRow keeps the rows selected before it; true
    // would leave only the last one.
    list.deselectAllRows();
    for (int i = 0; i < browser.getContents().getNumFiles(); ++i)
        if (browser.getContents().getFile (i).getFileName() != "kick.wav")
            list.selectRow (i, false, false);
    pumpPendingMessages();
    writeContactSheet ("rhythm_sample_browser", { { "multi-select", snapshotOf (browser) } });
    EXPECT_TRUE (browser.getMultiSelectOverlay().isVisible());
    EXPECT_EQ (browser.getChosenFiles().size(), 2);
}
