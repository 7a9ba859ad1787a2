// The sample page against the simulated rhythm machine: single and batch uploads, overwrite
// questions, error replies, deletes, the optimisation, the memory bar, the lock and the blink.

#include "SamplePageRig.h"

#include "support/LogCapture.h"
#include "support/gui/OnScreen.h"

namespace
{
using Alert = TovinRhythmFileSection::Alert;
using Bytes = std::vector<int>;

// Builds a slot table from zero-based indices, so 0 stands for the slot the page calls 1. An empty
// list gives 64 free slots. The indices are not checked and must lie in 0 to 63.
std::vector<bool> usedSlots (std::initializer_list<int> slots)
{
    std::vector<bool> used (64, false);
    for (const auto slot : slots)
        used[(size_t) slot] = true;
    return used;
}

// The zero-based slots in the order the instrument got the uploads, so that one comparison checks
// the number of uploads, their targets and their order.
std::vector<int> uploadedSlots (const SimulatedRhythmSamples& samples)
{
    std::vector<int> slots;
    for (const auto& upload : samples.uploads())
        slots.push_back (upload.slot);
    return slots;
}
} // namespace

TEST (TovinRhythmFileSection, UploadingToAFreeSlotAsksNothingAndBlinksTheSlotWhenDone)
{
    // The upload's clock is held so that a fast machine cannot finish it within the click.
    SamplePageRig rig (true);
    rig.choose ({ "kick.wav" });
    // The selector counts from 1 and the instrument from 0: 5 here is slot 4 in the upload and in
    // the state's slot marks.
    rig.page->getSlotSelector().setValue (5.0);

    clickOn (rig.page->getSendButton());
    EXPECT_TRUE (rig.page->isLocked());
    // The lock is reported exactly once, at the click, before anything has been answered.
    EXPECT_EQ (rig.lockReports, std::vector<bool> { true });
    EXPECT_FALSE (rig.frame->getPlayButton().isEnabled());
    EXPECT_TRUE (rig.page->getOverlay().isVisible());

    rig.uploadClock.letFlow();
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.sendText() == "COMPLETE!"; }));
    EXPECT_TRUE (rig.openAlerts().empty());
    EXPECT_EQ (uploadedSlots (rig.samples), std::vector<int> { 4 });
    EXPECT_FALSE (rig.page->isLocked());
    EXPECT_TRUE (rig.frame->getPlayButton().isEnabled());
    // The slot is marked as used when the upload completes and not when the blink ends: the clock
    // that drives the blink has not been moved yet.
    EXPECT_TRUE (rig.rhythm->sampleSlots[4]);
    EXPECT_EQ (rig.page->getProgressBar().getValue(), 100.0);

    // The blink: 17 ticks of 60 ms, then the slot shows used and SEND is back.
    rig.midi.clock.advance (16 * TovinRhythmFileSection::blinkMs);
    EXPECT_EQ (rig.sendText(), "COMPLETE!");
    rig.midi.clock.advance (TovinRhythmFileSection::blinkMs);
    EXPECT_EQ (rig.sendText(), "SEND");
    pumpPendingMessages();
    EXPECT_EQ (rig.page->getProgressBar().getValue(), 0.0);
    // A blink or upload timer left running would raise this count, even where the page already
    // looks idle.
    EXPECT_EQ (rig.midi.clock.countRunningTimers(), 1) << "only the browser's foreground check runs";
}

TEST (TovinRhythmFileSection, AUsedSlotAsksFirstAndYesToAllStopsTheQuestions)
{
    SamplePageRig rig;
    // Both slots are used, so each of the two uploads below would ask by itself. The selector has
    // not been touched and stands at slot 1.
    rig.fromInstrument (SimulatedRhythmSamples::slotTable (10, usedSlots ({ 0, 1 })));
    rig.choose ({ "snare.wav" });

    clickOn (rig.page->getSendButton());
    ASSERT_NE (rig.alert (Alert::overwriteSlot), nullptr);
    EXPECT_EQ (rig.alert (Alert::overwriteSlot)->getMessageLabel().getText(),
               "Are you sure you want to overwrite slot 1 with\n\"snare.wav\" ?");
    EXPECT_TRUE (rig.samples.uploads().empty());

    rig.answer (Alert::overwriteSlot, "Yes to All");
    // Both conditions are needed: the instrument answers from its own thread, so an upload can
    // have ended there before the page has handled the reply and unlocked.
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.uploadsEnded() == 1 && !rig.page->isLocked(); }));

    // The file is still chosen after its upload, so SEND works again with only the slot changed.
    // Slot 2 is used as well, and the missing question shows that the earlier answer still counts.
    rig.page->getSlotSelector().setValue (2.0);
    clickOn (rig.page->getSendButton());
    EXPECT_EQ (rig.alert (Alert::overwriteSlot), nullptr);
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.uploadsEnded() == 2 && !rig.page->isLocked(); }));
    EXPECT_EQ (uploadedSlots (rig.samples), (std::vector<int> { 0, 1 }));
}

TEST (TovinRhythmFileSection, NoToTheOverwriteQuestionSendsNothingAndUnlocks)
{
    SamplePageRig rig;
    rig.fromInstrument (SimulatedRhythmSamples::slotTable (10, usedSlots ({ 0 })));
    rig.choose ({ "snare.wav" });

    clickOn (rig.page->getSendButton());
    // The page is locked while the question is still open, so "No" has to undo the lock, the
    // button text and the disabled PLAY button by itself.
    EXPECT_TRUE (rig.page->isLocked());
    rig.answer (Alert::overwriteSlot, "No");

    EXPECT_FALSE (rig.page->isLocked());
    EXPECT_EQ (rig.sendText(), "SEND");
    EXPECT_TRUE (rig.frame->getPlayButton().isEnabled());
    // Gives an upload started by mistake the chance to reach the instrument before the list is
    // checked for being empty.
    pumpPendingMessages();
    EXPECT_TRUE (rig.samples.uploads().empty());
}

TEST (TovinRhythmFileSection, ThreeFilesDroppedOnSlot63FillTheLastTwoSlotsAndMarkThemUsed)
{
    SamplePageRig rig;
    rig.fromInstrument (SimulatedRhythmSamples::slotTable (0, usedSlots ({})));
    rig.choose ({ "a.wav", "b.wav", "c.wav" });

    const auto first = rig.page->getQueue()[0].getFullPathName();
    // The drop is played by calling the target directly, with the first file's path as the dragged
    // item. Index 62 is slot 63: three files would need 62 to 64, but the last index is 63, so
    // only two fit.
    rig.page->getSlotButton (62).itemDropped ({ first, rig.page.get(), {} });
    ASSERT_NE (rig.alert (Alert::overwriteSlots), nullptr);
    EXPECT_EQ (rig.alert (Alert::overwriteSlots)->getMessageLabel().getText(),
               "This will overwrite slots: 63 - 64\nDo you wish to continue?");

    // Capturing starts before the answer, because the answer is what sets the batch going. The "of
    // 3" in the lines counts the chosen files and not the two that fit.
    LogCapture log;
    rig.answer (Alert::overwriteSlots, "OK");
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.sendText() == "COMPLETE!" && !rig.page->isLocked(); }));

    EXPECT_EQ (uploadedSlots (rig.samples), (std::vector<int> { 62, 63 }));
    EXPECT_TRUE (log.getLines().contains ("[FileSection] Uploading sample 0 of 3"));
    EXPECT_TRUE (log.getLines().contains ("[FileSection] Uploading sample 1 of 3"));
    // The third file, which found no slot, leaves the queue too and does not wait for a later
    // upload.
    EXPECT_TRUE (rig.page->getQueue().isEmpty());

    // Each "done" marks its slot, so a later upload there asks first.
    EXPECT_TRUE (rig.rhythm->sampleSlots[62]);
    EXPECT_TRUE (rig.rhythm->sampleSlots[63]);
    rig.choose ({ "d.wav" });
    rig.page->getSlotSelector().setValue (64.0);
    clickOn (rig.page->getSendButton());
    EXPECT_NE (rig.alert (Alert::overwriteSlot), nullptr);
}

TEST (TovinRhythmFileSection, ABatchFromSendUploadsConsecutiveSlotsInOrder)
{
    SamplePageRig rig;
    rig.choose ({ "1.wav", "2.wav", "3.wav", "4.wav", "5.wav" });

    clickOn (rig.page->getSendButton());
    // A batch asks even though no slot is marked as used. The text differs from the one for a
    // drop: no colon after "slots", and a space after the line break.
    ASSERT_NE (rig.alert (Alert::overwriteSlots), nullptr);
    EXPECT_EQ (rig.alert (Alert::overwriteSlots)->getMessageLabel().getText(),
               "This will overwrite slots 1 - 5\n Do you wish to continue?");
    rig.answer (Alert::overwriteSlots, "OK");

    ASSERT_TRUE (rig.waitUntil ([&] { return rig.uploadsEnded() == 5 && !rig.page->isLocked(); }));
    EXPECT_EQ (uploadedSlots (rig.samples), (std::vector<int> { 0, 1, 2, 3, 4 }));
    // The number of bytes received must match the size announced at the start, so a sample cut
    // short in the batch would fail here.
    for (const auto& upload : rig.samples.uploads())
        EXPECT_EQ (upload.data.size(), upload.announcedSize);
}

TEST (TovinRhythmFileSection, EveryStoredSlotOfAQuickBatchShowsFilled)
{
    // Short samples, answered before a slot's blink ends: each new blink takes over from the last.
    SamplePageRig rig;
    rig.choose ({ "1.wav", "2.wav", "3.wav" });
    clickOn (rig.page->getSendButton());
    rig.answer (Alert::overwriteSlots, "OK");
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.sendText() == "COMPLETE!" && !rig.page->isLocked(); }));

    // Runs the last blink to its end: 17 ticks of 60 ms, 1020 ms in all. The blinks of the first
    // two slots were cut short by the one after, so their colour must not depend on a blink
    // running out.
    rig.midi.clock.advance (TovinRhythmFileSection::blinkTicks * TovinRhythmFileSection::blinkMs);
    EXPECT_EQ (rig.sendText(), "SEND");
    // Slot 3 got no file and serves as the counterpart: it has to keep the empty colour, which
    // shows that the filled colour is not simply given to all slots.
    for (int slot = 0; slot < 4; ++slot)
    {
        const auto& button = rig.page->getSlotButton (slot);
        EXPECT_EQ (button.getInnerButton().findColour (juce::TextButton::textColourOffId),
                   juce::Colour (slot < 3 ? TovinDragAndDropTextButton::filledTextColour
                                          : TovinDragAndDropTextButton::emptyTextColour))
            << "slot " << slot;
        EXPECT_FALSE (button.isHighlighted()) << "slot " << slot;
    }
}

TEST (TovinRhythmFileSection, ABatchStoppedOnAnUnreadableFileLeavesSendWorking)
{
    SamplePageRig rig;
    rig.choose ({ "1.wav", "2.wav", "3.wav" });
    // The file goes after it was chosen, so the queue still names it and the fault comes to light
    // only when the batch reaches it, with one upload already done.
    ASSERT_TRUE (rig.sounds.folder.getChildFile ("2.wav").deleteFile());

    clickOn (rig.page->getSendButton());
    rig.answer (Alert::overwriteSlots, "OK");
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.alert (Alert::invalidFile) != nullptr; }));
    EXPECT_EQ (rig.uploadsEnded(), 1u);
    // The page is unlocked while the alert is still open; closing the alert is not what frees it.
    EXPECT_FALSE (rig.page->isLocked());
    rig.answer (Alert::invalidFile, "OK");

    rig.choose ({ "4.wav" });
    rig.page->getSlotSelector().setValue (8.0);
    clickOn (rig.page->getSendButton());
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.uploadsEnded() == 2 && !rig.page->isLocked(); }));
    // Slot 0 is from the stopped batch and 7 from the new upload into slot 8. A leftover of the
    // batch would show as "3.wav" going to a further slot.
    EXPECT_EQ (uploadedSlots (rig.samples), (std::vector<int> { 0, 7 }));
}

TEST (TovinRhythmFileSection, ErrorRepliesEndTheUploadWithTheirAlert)
{
    struct Case
    {
        int code;
        int alert; // -1: none
        const char* sendText;
    };
    // Each code ends the upload and the lock. Code 9 stands for one the page has no alert for: it
    // must still let go of the page, without a word.
    const Case cases[] = {
        { 1, Alert::insufficientMemory, "SEND" },
        { 2, Alert::optimisationNeeded, "SEND" },
        { 3, Alert::transferError, "SENDING..." },
        { 9, -1, "SEND" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        SamplePageRig rig;
        SimulatedRhythmSamples::Behaviour behaviour;
        behaviour.errorCode = c.code;
        rig.samples.setBehaviour (behaviour);
        rig.choose ({ "big.wav" });

        clickOn (rig.page->getSendButton());
        ASSERT_TRUE (rig.waitUntil ([&] { return rig.uploadsEnded() == 1 && !rig.page->isLocked(); }));
        EXPECT_EQ (rig.sendText(), c.sendText);
        // Compares the whole list of open alerts, so a second alert beside the expected one fails
        // too.
        EXPECT_EQ (rig.openAlerts(), c.alert < 0 ? std::vector<int> {} : std::vector<int> { c.alert });
        EXPECT_EQ (rig.page->getProgressBar().getValue(), 0.0);
        // A refused upload must not mark its slot as used, or the next try would ask about
        // overwriting a slot that holds nothing.
        EXPECT_FALSE (rig.rhythm->sampleSlots[0]);
        EXPECT_TRUE (rig.page->getQueue().isEmpty() || rig.page->getBrowser().getChosenFiles().isEmpty());
    }
}

TEST (TovinRhythmFileSection, ARefusalNoQuestionMetEndsNoOtherWaitOfThePage)
{
    // A refusal of an upload this page does not await (another instance's on the instrument, or
    // one whose wait has ended) comes while the page waits for something else: that wait goes on
    // to its own answer.
    struct Case
    {
        const char* waitsFor;
        std::function<void (SamplePageRig&)> start;
        std::function<bool (SamplePageRig&)> asked;
        juce::MidiMessage answer;
    };
    const Case cases[] = {
        { "a delete of every slot",
          [] (auto& rig)
          {
              rig.page->optionsMenuCallback (1);
              rig.answer (Alert::clearAllSlots, "OK");
          },
          [] (auto& rig) { return rig.samples.deleteRequests().size() == 1; },
          SimulatedRhythmSamples::reply ({ 0x1B, 0x02, 0x7F }) },
        { "the optimisation",
          [] (auto& rig)
          {
              rig.page->optionsMenuCallback (2);
              rig.answer (Alert::optimiseMemory, "OK");
          },
          [] (auto& rig) { return rig.samples.optimiseRequests() == 1; },
          SimulatedRhythmSamples::reply ({ 0x19, 0x03 }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.waitsFor);
        SamplePageRig rig;
        SimulatedRhythmSamples::Behaviour behaviour;
        // The simulated machine keeps quiet, so the refusal and the real answer reach the page
        // only when the test sends them, in that order.
        behaviour.answerDelete = behaviour.completeOptimise = false;
        behaviour.optimiseBlocks = {};
        rig.samples.setBehaviour (behaviour);
        c.start (rig);
        // The refusal is sent only after the request has reached the instrument, when the page is
        // certain to be waiting for its answer.
        ASSERT_TRUE (rig.waitUntil ([&] { return c.asked (rig); }));

        // If the page took this refusal as its own, it would unlock and show the
        // insufficient-memory alert. Staying locked with no alert open shows that it was passed
        // over.
        rig.fromInstrument (SimulatedRhythmSamples::reply ({ 0x64, 0x06, 0x01 }));
        EXPECT_TRUE (rig.page->isLocked());
        EXPECT_TRUE (rig.openAlerts().empty());

        rig.fromInstrument (c.answer);
        EXPECT_FALSE (rig.page->isLocked());
        EXPECT_EQ (rig.alert (Alert::insufficientMemory), nullptr);
        // Once the real answer has come, nothing may be left on the list of owed answers, neither
        // from the request nor from the refusal.
        EXPECT_FALSE (rig.rhythm->owedAnswers()->owesAnything());
    }
}

TEST (TovinRhythmFileSection, OptimiseNeededLeadsToTheOptimisationWithItsProgress)
{
    SamplePageRig rig;
    SimulatedRhythmSamples::Behaviour behaviour;
    behaviour.errorCode = 2;
    behaviour.optimiseBlocks = {};
    behaviour.completeOptimise = false; // the test plays the instrument's progress
    rig.samples.setBehaviour (behaviour);
    rig.choose ({ "big.wav" });
    clickOn (rig.page->getSendButton());
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.alert (Alert::optimisationNeeded) != nullptr; }));

    // Choosing "Optimise" sends nothing yet: it leads to a second question, and only the OK to
    // that one sends the request.
    rig.answer (Alert::optimisationNeeded, "Optimise");
    ASSERT_NE (rig.alert (Alert::optimiseMemory), nullptr);
    rig.answer (Alert::optimiseMemory, "OK");
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.samples.optimiseRequests() == 1; }));
    EXPECT_EQ (rig.sendText(), "WORKING...");
    EXPECT_TRUE (rig.page->isLocked());
    EXPECT_EQ (rig.page->getProgressBar().getMaximum(), 240.0);

    const auto highlighted = [&] (int slot) { return rig.page->getSlotButton (slot).isHighlighted(); };
    // The block number comes in two 7-bit halves, high one first: 0x00, 0x78 is 0 * 128 + 120 =
    // 120, and 0x01, 0x70 further down is 128 + 112 = 240. The last byte names the slot to
    // highlight.
    rig.fromInstrument (SimulatedRhythmSamples::reply ({ 0x19, 0x02, 0x00, 0x78, 0x03 }));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return rig.page->getProgressBar().getValue() == 120.0; }));
    EXPECT_TRUE (highlighted (3));
    rig.fromInstrument (SimulatedRhythmSamples::reply ({ 0x19, 0x02, 0x01, 0x70, 0x05 }));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return rig.page->getProgressBar().getValue() == 240.0; }));
    EXPECT_FALSE (highlighted (3));
    EXPECT_FALSE (highlighted (5)) << "block 240 leaves no slot highlighted";

    rig.fromInstrument (SimulatedRhythmSamples::reply ({ 0x19, 0x03 }));
    ASSERT_NE (rig.alert (Alert::optimisationComplete), nullptr);
    EXPECT_FALSE (rig.page->isLocked());
    EXPECT_EQ (rig.sendText(), "SEND");
    // While optimising, the bar counts blocks up to 240. It has to return to 100 afterwards, since
    // uploads show their progress in percent on the same bar.
    EXPECT_EQ (rig.page->getProgressBar().getMaximum(), 100.0);
    EXPECT_EQ (rig.page->getProgressBar().getValue(), 0.0);
    EXPECT_TRUE (rig.page->getWaveform().isVisible());
}

TEST (TovinRhythmFileSection, DeletingSelectedSlotsAndAllSlots)
{
    SamplePageRig rig;
    rig.fromInstrument (SimulatedRhythmSamples::slotTable (30, usedSlots ({ 2, 5, 40 })));

    // Selected: the chosen slots in ascending order, unlocked after the last reply.
    clickOn (rig.page->getDeleteSlotsButton());
    EXPECT_TRUE (rig.page->getDeleteButton().isVisible());
    EXPECT_FALSE (rig.page->getDeleteSlotsButton().isVisible());
    // Clicked in descending order on purpose: the request must still list 2 before 40, so the
    // order comes from the slots and not from the clicks.
    for (const int slot : { 40, 2 })
    {
        auto& inner = const_cast<juce::TextButton&> (rig.page->getSlotButton (slot).getInnerButton());
        clickOn (inner);
    }
    clickOn (rig.page->getDeleteButton());
    // Comparing the whole history shows one lock and one release for both slots. A release after
    // the first reply and a new lock for the second would leave more entries.
    ASSERT_TRUE (rig.waitUntil ([&] { return rig.lockReports == std::vector<bool> { true, false }; }));
    EXPECT_EQ (rig.samples.deleteRequests(), (std::vector<std::vector<int>> { { 2, 40 } }));
    EXPECT_FALSE (rig.page->getSlotButton (2).getToggleState());
    EXPECT_FALSE (rig.rhythm->sampleSlots[2]);
    EXPECT_FALSE (rig.rhythm->sampleSlots[40]);
    // Slot 5 was used but not selected, so it keeps its mark. It is also what the delete of all
    // slots has left to clear at the end.
    EXPECT_TRUE (rig.rhythm->sampleSlots[5]);

    // Nothing selected: nothing sent, nothing locked.
    clickOn (rig.page->getDeleteSlotsButton());
    clickOn (rig.page->getDeleteButton());
    EXPECT_FALSE (rig.page->isLocked());
    EXPECT_EQ (rig.samples.deleteRequests().size(), 1u);

    // All: 7F, answered by one 7F.
    rig.lockReports.clear();
    rig.page->optionsMenuCallback (1);
    rig.answer (Alert::clearAllSlots, "OK");
    ASSERT_TRUE (rig.waitUntil ([&] { return !rig.page->isLocked(); }));
    EXPECT_EQ (rig.lockReports, (std::vector<bool> { true, false }));
    EXPECT_EQ (rig.samples.deleteRequests().back(), std::vector<int> { 0x7F });
    EXPECT_FALSE (rig.rhythm->sampleSlots[5]);
}

TEST (TovinRhythmFileSection, TheMemoryBarShowsUsedBlocksOutOf240)
{
    // The share of 240 is rounded to whole percent and capped: 239 blocks are 99.6 and show 100, 1
    // block is 0.4 and shows 0, 2 blocks are 0.8 and show 1, and 1000 stops at 100.
    const std::pair<int, double> cases[] = { { 0, 0.0 },      { 120, 50.0 }, { 239, 100.0 }, { 240, 100.0 },
                                             { 1000, 100.0 }, { 1, 0.0 },    { 2, 1.0 } };
    SamplePageRig rig;
    for (const auto& [used, shown] : cases)
    {
        rig.fromInstrument (SimulatedRhythmSamples::slotTable (used, usedSlots ({ 7 })));
        // The value is copied into a capture of its own because C++17 does not let a lambda
        // capture a structured binding directly.
        EXPECT_TRUE (pumpMessagesUntil ([&, shown = shown] { return rig.page->getMemoryBar().getValue() == shown; }))
            << used;
    }
    EXPECT_TRUE (rig.page->getSlotButton (7).getInnerButton().findColour (juce::TextButton::textColourOffId) ==
                 juce::Colour (TovinDragAndDropTextButton::filledTextColour));
}

TEST (TovinRhythmFileSection, SlotClicksSendTheSlotToPlayAndTheSelectorMarksTheQueue)
{
    SamplePageRig rig;
    rig.choose ({ "a.wav", "b.wav" });
    // Two files from slot 63 on mark the indices 62 and 63 with a plus. One step down moves the
    // marks to 61 and 62, and index 63 has to get its own caption, 64, back.
    rig.page->getSlotSelector().setValue (63.0, juce::sendNotificationSync);
    EXPECT_EQ (rig.page->getSlotButton (62).getInnerButton().getButtonText(), "+");
    EXPECT_EQ (rig.page->getSlotButton (63).getInnerButton().getButtonText(), "+");
    clickOn (rig.page->getMinusButton());
    EXPECT_EQ (rig.page->getSlotButton (61).getInnerButton().getButtonText(), "+");
    EXPECT_EQ (rig.page->getSlotButton (63).getInnerButton().getButtonText(), "64");

    auto& inner = const_cast<juce::TextButton&> (rig.page->getSlotButton (9).getInnerButton());
    clickOn (inner);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !rig.requests().empty(); }));
    // A control change on MIDI channel 1: controller 117 with the zero-based slot as its value, so
    // the button captioned 10 sends 9.
    EXPECT_EQ (rig.requests().back(), (Bytes { 0xB0, 117, 9 }));
}

TEST (TovinRhythmFileSection, ChosenFilesDraggedOntoASlotFillTheSlotsFromThere)
{
    for (const bool spoiled : { false, true })
    {
        // A file spoiled after it was chosen drops out when the drag brings the choice back.
        SCOPED_TRACE (spoiled ? "a file spoiled after it was chosen" : "suitable files");
        SamplePageRig rig;
        rig.choose ({ "a.wav", "b.wav" });
        OnScreen screen (rig.window);

        auto& browser = rig.page->getBrowser();
        // Finds a row by its file name, so the test does not rely on the list's order, and gives
        // its centre in window coordinates, which the simulated mouse uses. A row that is not on
        // screen may have no component; that counts as a failure and gives the point (0, 0).
        const auto rowCentre = [&] (const juce::String& name)
        {
            for (int row = 0; row < browser.getContents().getNumFiles(); ++row)
                if (browser.getContents().getFile (row).getFileName() == name)
                    if (auto* component = browser.getList().getComponentForRowNumber (row))
                        return rig.window.getLocalArea (component, component->getLocalBounds()).getCentre();
            ADD_FAILURE() << "no row " << name;
            return juce::Point<int>();
        };

        // In multi-select mode a click adds a row; the press that starts the drag takes its row
        // off again, and the drag preparation brings back the rows chosen before it.
        browser.deselectAllFiles();
        browser.setMultiSelectMode (true);
        for (const auto* name : { "a.wav", "b.wav" })
        {
            screen.press (rowCentre (name));
            screen.release (rowCentre (name));
        }
        ASSERT_EQ (rig.page->getQueue().size(), 2);
        // Spoiled only after the queue was seen to hold both files, so the drop from two to one
        // can come only from the check made when the drag is prepared.
        if (spoiled)
            rig.sounds.folder.getChildFile ("b.wav").replaceWithText ("no longer audio");

        const auto start = rowCentre ("a.wav");
        screen.press (start);
        screen.dragTo (start + juce::Point<int> (0, 40));
        // The browser gets ready for a drag by a timer, so the clock has to move while the button
        // is held down. The small move after that is what starts the drag.
        rig.midi.clock.advance (TovinFileBrowser::dragCheckMs);
        ASSERT_TRUE (browser.isDragReady());
        screen.dragTo (start + juce::Point<int> (5, 45));
        EXPECT_TRUE (rig.page->isDragAndDropActive());
        EXPECT_EQ (rig.page->getQueue().size(), spoiled ? 1 : 2);

        const auto& slot = rig.page->getSlotButton (9);
        const auto target = rig.window.getLocalArea (&slot, slot.getLocalBounds()).getCentre();
        screen.dragTo (target);
        screen.release (target);
        // The drop's lasting outcome, not the page's target slot: a single upload that ends before
        // the first look (the instrument answers from its own thread) has already reset it.
        if (spoiled)
        {
            // One free slot: the upload starts at once.
            ASSERT_TRUE (rig.waitUntil ([&] { return rig.uploadsEnded() == 1; })) << "the drop reaches the page";
            EXPECT_EQ (rig.samples.uploads()[0].slot, 9);
        }
        else
        {
            // The question stays open until it is answered, so the batch cannot start and the
            // target slot can still be read. Index 9 with two files gives slots 10 and 11 in the
            // text.
            ASSERT_TRUE (rig.waitUntil ([&] { return rig.alert (Alert::overwriteSlots) != nullptr; }))
                << "the drop reaches the page";
            EXPECT_EQ (rig.page->getTargetSlot(), 9);
            EXPECT_EQ (rig.alert (Alert::overwriteSlots)->getMessageLabel().getText(),
                       "This will overwrite slots: 10 - 11\nDo you wish to continue?");
        }
    }
}
