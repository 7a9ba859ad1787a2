// The sample page's two layouts and its looks: the slot marks and colours, the blink after an
// upload, the lock veil and the slot-selection mode for deleting.

#include "rhythm/TovinRhythmFileSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "instruments/tovin/state/TovinRhythm.h"

namespace
{
// Places the page's controls in a full or a compact arrangement and keeps the looks of the slot
// buttons, the veil and the progress bar. resized() runs one of the two layouts and then puts the
// delete controls back to rest; the transfers call the other methods as their work moves on. A
// slot carries separate marks: filled for a stored sample, highlighted for the slot being worked
// on, a plus for where queued files would land. The page's own work locks through
// setTransferLock(), which ends in showVeil(), and blinkTimer drives the blink through blinkSlot
// and blinkCount.
constexpr int layoutSlotCount = RhythmSample::slotCount;
constexpr int layoutBankCount = 8;
// 64 slots in 8 banks give 8 per bank, so slot 19 is place 3 of bank 2, both counted from 0.
constexpr int layoutSlotsPerBank = layoutSlotCount / layoutBankCount;
constexpr int twoLineCaptionWidth = 950;
constexpr int percentSuffixWidth = 850;
constexpr float volumeCaptionShare = 0.3f;

/** Bounds from fractional edges, each rounded to whole pixels. */
juce::Rectangle<int> between (double left, double top, double right, double bottom)
{
    // The edges are rounded, not the sizes, so neighbours that share an edge meet without gap or
    // overlap: edges 0, 10.4 and 20.8 become 0, 10 and 21, giving widths of 10 and 11.
    const auto l = juce::roundToInt (left), t = juce::roundToInt (top);
    return { l, t, juce::roundToInt (right) - l, juce::roundToInt (bottom) - t };
}

/** The look of a slot that holds a sample, once its blink ends. */
void showStored (TovinDragAndDropTextButton& slot)
{
    slot.setHighlighted (false);
    slot.setFilled (true);
}
} // namespace

juce::String TovinRhythmFileSection::deleteSlotsCaption() const
{
    // In the compact layout OPTIONS is reachable only through the slot-selection mode, so this one
    // button stands for both.
    if (isSmallLayout())
        return "DEL/OPT";
    return getWidth() < twoLineCaptionWidth ? "DELETE SLOTS" : "DELETE\r\nSLOTS";
}

void TovinRhythmFileSection::resized()
{
    if (isSmallLayout())
        layOutCompact();
    else
        layOutFull();

    exitButton.setVisible (false);
    deleteButton.setVisible (false);
    deleteSlotsButton.setVisible (true);
    // A resize during a delete keeps "DELETING..."; the end of the delete or its time-out puts the
    // normal caption back.
    if (!locked || deleteSlotsButton.getButtonText() != "DELETING...")
        deleteSlotsButton.setButtonText (deleteSlotsCaption());
    overlay.setBounds (getLocalBounds());
}

void TovinRhythmFileSection::layOutFull()
{
    const double w = getWidth(), h = getHeight();
    // The page is 12 units wide and 49 high, the lowest 7 being the control strip: at a height of
    // 490 the strip starts at 420.
    const double u = w / 12.0, v = h / 49.0;
    const double barTop = 42.0 * v;

    browser.setBounds (between (0, 0, 4 * u, 38.5 * v));
    volumeSlider.setBounds (between (0, 38.5 * v, 4 * u, barTop));
    volumeLabel.setBounds (volumeSlider.getBounds());
    volumeLabel.setFont ((float) volumeLabel.getHeight() * volumeCaptionShare);
    minusButton.setBounds (between (0, barTop, 0.5 * u, h));
    slotSelector.setBounds (between (0.5 * u, barTop, 1.5 * u, h));
    plusButton.setBounds (between (1.5 * u, barTop, 2 * u, h));
    sendButton.setBounds (between (2 * u, barTop, 4 * u, h));

    const int gridLeft = juce::roundToInt (4 * u);
    // Truncated so that all slots of the grid are equally wide. At a width of 1000, 625 / 8 gives
    // columns of 78; the grid runs from 333 to 957 and the memory bar takes the remaining 43
    // pixels.
    const int column = (int) (7.5 * u / 8.0), row = (int) (barTop / 8.0);
    for (int slot = 0; slot < layoutSlotCount; ++slot)
    {
        const int r = slot / layoutSlotsPerBank, c = slot % layoutSlotsPerBank;
        const int top = r * row;
        // The last row takes up what truncation left over: with barTop at 420 a row is 52 high,
        // and the last one runs from 364 to 420, which is 56.
        const int bottom = r == layoutBankCount - 1 ? juce::roundToInt (barTop) : top + row;
        slotButtons[slot]->setBounds (gridLeft + c * column, top, column, bottom - top);
        slotButtons[slot]->setVisible (true);
    }
    const int gridRight = gridLeft + layoutSlotsPerBank * column;
    memoryBar.setBounds (gridRight, 0, getWidth() - gridRight, juce::roundToInt (barTop));
    memoryBar.setTextValueSuffix (getWidth() >= percentSuffixWidth ? "%" : "");

    // These three share one rectangle; visibility and the stacking order set in showVeil() decide
    // which of them is seen.
    for (auto* shared : std::initializer_list<juce::Component*> { &waveform, &progressBar, &blankPanel })
        shared->setBounds (between (4 * u, barTop, 10 * u, h));
    deleteSlotsButton.setBounds (between (10 * u, barTop, 11 * u, h));
    // EXIT and DELETE lie exactly over DELETE SLOTS and OPTIONS, so only one pair may be visible;
    // setSlotSelectionMode() swaps them.
    exitButton.setBounds (deleteSlotsButton.getBounds());
    optionsButton.setBounds (between (11 * u, barTop, w, h));
    deleteButton.setBounds (optionsButton.getBounds());

    volumeSlider.setVisible (true);
    volumeLabel.setVisible (true);
    optionsButton.setVisible (true);
    memoryBar.setVisible (true);
    for (auto* bank : bankButtons)
        bank->setVisible (false);
}

void TovinRhythmFileSection::layOutCompact()
{
    const double w = getWidth(), h = getHeight();
    // The 20 height units go to the browser (8), the waveform strip (2), the controls (2), the
    // bank buttons (2) and two slot rows of 3 each.
    const double a = h / 20.0, u = w / 8.0;

    browser.setBounds (between (0, 0, w, 8 * a));
    for (auto* shared : std::initializer_list<juce::Component*> { &waveform, &progressBar, &blankPanel })
        shared->setBounds (between (0, 8 * a, w, 10 * a));
    minusButton.setBounds (between (0, 10 * a, u, 12 * a));
    slotSelector.setBounds (between (u, 10 * a, 3 * u, 12 * a));
    plusButton.setBounds (between (3 * u, 10 * a, 4 * u, 12 * a));
    sendButton.setBounds (between (4 * u, 10 * a, 6 * u, 12 * a));
    deleteSlotsButton.setBounds (between (6 * u, 10 * a, w, 12 * a));
    exitButton.setBounds (between (0, 10 * a, w / 3, 12 * a));
    deleteButton.setBounds (between (w / 3, 10 * a, 2 * w / 3, 12 * a));
    optionsButton.setBounds (between (2 * w / 3, 10 * a, w, 12 * a));

    for (int bank = 0; bank < layoutBankCount; ++bank)
    {
        bankButtons[bank]->setBounds (between (bank * u, 12 * a, (bank + 1) * u, 14 * a));
        bankButtons[bank]->setVisible (true);
    }

    for (int slot = 0; slot < layoutSlotCount; ++slot)
    {
        // The banks lie on top of each other, since only the place within the bank counts. Slot 13
        // has place 5, so it sits in the lower row, column 1, from 2u to 4u; slots 5 and 21 get
        // the same bounds, and showBank() must hide all banks but one.
        const int place = slot % layoutSlotsPerBank;
        const double top = place < 4 ? 14 * a : 17 * a, bottom = place < 4 ? 17 * a : h;
        const int column = place % 4;
        slotButtons[slot]->setBounds (between (2 * column * u, top, column == 3 ? w : 2 * (column + 1) * u, bottom));
    }

    // Keeps the chosen bank over a resize; bank 0 shows when no bank button is on.
    int shownBank = 0;
    for (int bank = 0; bank < layoutBankCount; ++bank)
        if (bankButtons[bank]->getToggleState())
            shownBank = bank;
    showBank (shownBank);

    volumeSlider.setVisible (false);
    volumeLabel.setVisible (false);
    optionsButton.setVisible (false);
    memoryBar.setVisible (false);
}

void TovinRhythmFileSection::showBank (int bank)
{
    for (int slot = 0; slot < layoutSlotCount; ++slot)
        slotButtons[slot]->setVisible (slot / layoutSlotsPerBank == bank);
}

//==============================================================================
void TovinRhythmFileSection::markPendingSlots (int start)
{
    // The old marks go first, so a call with another start leaves none behind; a negative start
    // does nothing more than this clearing.
    for (const int slot : pendingSlots)
        slotButtons[slot]->setShowPlus (false);
    pendingSlots.clear();

    if (start < 0)
        return;

    // Files beyond the last slot get no mark: 4 files from slot 62 mark only 62 and 63.
    for (int i = 0; i < queue.size() && start + i < layoutSlotCount; ++i)
    {
        slotButtons[start + i]->setShowPlus (true);
        pendingSlots.add (start + i);
    }
}

// Takes the filled look from the state object's flags, which undoes a look set ahead of the
// instrument's answer. Highlights and plus marks stay as they are.
void TovinRhythmFileSection::showSlotLooks()
{
    for (int slot = 0; slot < layoutSlotCount; ++slot)
        slotButtons[slot]->setFilled (isSlotUsed (slot));
}

void TovinRhythmFileSection::resetSlotButtons()
{
    for (auto* button : slotButtons)
        button->setHighlighted (false);
}

// Leaving the mode does not end the slots' toggling: deleteSelected() leaves it first and reads
// the toggle states afterwards, so dropSlotSelection() or the end of the delete does that.
void TovinRhythmFileSection::setSlotSelectionMode (bool on)
{
    selectingSlots = on;
    deleteSlotsButton.setVisible (!on);
    exitButton.setVisible (on);
    deleteButton.setVisible (on);
    optionsButton.setVisible (on == isSmallLayout());

    if (on)
        for (auto* button : slotButtons)
            button->setToggleable (true);
}

void TovinRhythmFileSection::dropSlotSelection()
{
    for (auto* button : slotButtons)
        button->setToggleable (false);
    deleteAsked = 0;
}

void TovinRhythmFileSection::setTransferLock (bool lock, bool uploadMode)
{
    // Set before the callback, so a host that calls isLocked() from it gets the new state.
    locked = lock;
    getFrame().lockControls (lock);
    if (onLockChanged)
        onLockChanged (lock);
    showVeil (lock, uploadMode);
}

// Lock and unlock must pass the same uploadMode, because each branch takes the always-on-top mark
// only from the controls that it raises itself.
void TovinRhythmFileSection::showVeil (bool lock, bool uploadMode)
{
    player.stopIfPlaying();
    overlay.setVisible (lock);
    overlay.toFront (false);

    if (uploadMode)
    {
        for (auto* above : std::initializer_list<juce::Component*> { &progressBar, &sendButton, &waveform })
        {
            above->setAlwaysOnTop (lock);
            if (lock)
                above->toFront (false);
        }
        deleteSlotsButton.toBack();
    }
    else
    {
        deleteSlotsButton.setAlwaysOnTop (lock);
        if (lock)
            deleteSlotsButton.toFront (false);
        sendButton.toBack();
        progressBar.toBack();
        if (lock)
            waveform.toBack();
        else
            waveform.toFront (false);
    }

    if (!lock)
        browser.setMultiSelectMode (false);
}

void TovinRhythmFileSection::startBlink (int slot)
{
    // A batch of short samples stores the next slot before this blink ends: the slot it leaves
    // takes its stored look now.
    if (blinkSlot >= 0 && blinkSlot < layoutSlotCount)
        showStored (*slotButtons[blinkSlot]);
    blinkSlot = slot;
    blinkCount = 0;
    blinkTimer->start (blinkMs);
}

// Runs every 60 ms for 17 ticks, about one second, with the highlight on at even counts. The last
// tick ends in the stored look.
void TovinRhythmFileSection::blinkTick()
{
    // onError() ends a blink by setting blinkSlot to -1 and leaves the timer running; this check
    // stops it on the next tick.
    if (blinkSlot < 0 || blinkSlot >= layoutSlotCount)
    {
        blinkTimer->stop();
        return;
    }

    auto& button = *slotButtons[blinkSlot];
    button.setHighlighted (blinkCount % 2 == 0);
    if (++blinkCount < blinkTicks)
        return;

    showStored (button);
    // During a batch the button and the bar already belong to the next file, so only a blink
    // outside one clears "COMPLETE!" and the progress.
    if (!batch)
    {
        sendButton.setButtonText ("SEND");
        resetProgress (juce::sendNotificationAsync);
    }
    blinkSlot = -1;
    blinkCount = 0;
    blinkTimer->stop();
}

void TovinRhythmFileSection::resetProgress (juce::NotificationType notification)
{
    cancelPendingUpdate();
    progressPercent = 0;
    progressBar.setValue (0.0, notification);
}

void TovinRhythmFileSection::showWaveform (const juce::File& file)
{
    waveform.setFile (file);
    waveform.setVisible (true);
}
