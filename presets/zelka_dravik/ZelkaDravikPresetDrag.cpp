// The preset page's drag of the selection: from a press on a selected slot, over slots and bank
// buttons (which show their bank when hovered), to the release that starts a Replace or Swap.

#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"

#include "frames/ZelkaDravikFrames.h"

// Turns mouse events on the preset page and its slot buttons into a drag of the selected slots,
// and a right click into the drop-down menu. mouseDrag records the pointer in
// lastDragScreenPosition, starts the drag and then calls hover, which marks the slots a drop would
// reach. The auto-scroll reads the same position, and so does dropSelection, which mouseUp calls
// to check the targets and hand source and target pairs to movePresets. dragInProgress ties the
// steps together: startDrag sets it and dropSelection clears it.
const juce::String ZelkaDravikPresetPage::swapRefusedText {
    "Preset management error:\nCannot swap with selected presets"
};

namespace
{
bool isTouch (const juce::MouseEvent& event) { return event.source.isTouch(); }

void sortByPosition (juce::Array<PresetItem>& items)
{
    std::stable_sort (items.begin(), items.end(),
                      [] (const PresetItem& a, const PresetItem& b) { return a.getPosition() < b.getPosition(); });
}
} // namespace

int ZelkaDravikPresetPage::bankIndexOf (juce::Component* component) const
{
    if (component == &seqBankButton || component == &fxBankButton)
        return 0;
    // A component that is no bank button gives -1, which hover takes as "no bank to show".
    return bankButtons.indexOf (dynamic_cast<ZelkaButton*> (component));
}

juce::Component* ZelkaDravikPresetPage::listComponentAt (juce::Point<int> screenPosition)
{
    const auto local = presetListViewport.getLocalPoint (nullptr, screenPosition);
    if (!presetListViewport.getLocalBounds().contains (local))
        return nullptr;
    return presetListViewport.getComponentAt (local);
}

//==============================================================================
void ZelkaDravikPresetPage::mouseDown (const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        return;

    auto* button = dynamic_cast<ZelkaPresetButton*> (listComponentAt (event.getScreenPosition()));
    if (button != nullptr)
    {
        // The menu opens for a selected slot alone; the bank is compared too, since the same
        // buttons serve each patch bank.
        const auto selected = std::any_of (presetList->selection.begin(), presetList->selection.end(),
                                           [&] (const PresetItem& item)
                                           { return item.bank == shownBank && item.number == button->getIndex(); });
        if (!selected)
            return;

        // The slot stays disabled until mouseUp, which finds it again through these two fields.
        buttonDisabledByRightClick = true;
        rightClickedButton = button;
        button->setEnabled (false);
        displayDropDownMenu (event, 0, 0);
    }
    else if (shownPresetType == patchPreset)
    {
        // Reads one digit at index 5: "Bank 3" gives 3. A button name in another form would yield
        // a wrong number.
        const auto name = event.eventComponent != nullptr ? event.eventComponent->getName() : juce::String();
        if (name.contains ("Bank"))
            displayDropDownMenu (event, 1, name.substring (5, 6).getIntValue());
    }
    else
    {
        displayDropDownMenu (event, 1, 0);
    }
}

void ZelkaDravikPresetPage::mouseDrag (const juce::MouseEvent& event)
{
    // Stored before the threshold test, because hover, autoScroll and dropSelection all work from
    // it.
    lastDragScreenPosition = event.getScreenPosition();

    if (!dragInProgress)
    {
        // A drag starts once the pointer is more than 10 pixels away, and never from touch.
        if (event.getDistanceFromDragStart() <= dragThreshold || isTouch (event))
            return;
        // The press position counts, not the current one: after more than 10 pixels the pointer
        // may already be over another slot.
        startDrag (event.getMouseDownScreenPosition());
        if (!dragInProgress)
            return;
    }

    hover();
}

void ZelkaDravikPresetPage::mouseUp (const juce::MouseEvent& event)
{
    if (buttonDisabledByRightClick)
    {
        buttonDisabledByRightClick = false;
        if (rightClickedButton != nullptr)
            rightClickedButton->setEnabled (true);
    }

    if (isTouch (event))
        return;

    // JUCE sends the release to the component that was pressed, so this tests where the drag
    // began, not where it ended.
    if (dynamic_cast<ZelkaPresetButton*> (event.eventComponent) != nullptr && dragInProgress)
        dropSelection();
}

//==============================================================================
juce::Array<juce::Component*> ZelkaDravikPresetPage::shownSelectedButtons()
{
    juce::Array<juce::Component*> shown;
    // A selection can span patch banks, but only the shown bank's items have a button on screen to
    // drag.
    for (const auto& item : presetList->selection)
        if ((shownPresetType != patchPreset || item.bank == shownBank) && item.number < PresetBank::slots)
            shown.add (presetList->buttons[item.number]);
    return shown;
}

void ZelkaDravikPresetPage::startDrag (juce::Point<int> screenPressPosition)
{
    const auto sources = shownSelectedButtons();
    dragSourceButton = dynamic_cast<ZelkaPresetButton*> (listComponentAt (screenPressPosition));
    // A press outside the selection leaves dragInProgress false, so mouseDrag goes no further.
    if (dragSourceButton == nullptr || !sources.contains (dragSourceButton))
        return;

    // With an empty image JUCE drags a snapshot of each button; false keeps the drag inside this
    // window.
    for (auto* source : sources)
        startDragging (source->getName(), source, juce::ScaledImage(), false);
    dragInProgress = true;
}

void ZelkaDravikPresetPage::dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&)
{
    autoScrollTimer->start (autoScrollMs);
    markBankButtons (true);
}

void ZelkaDravikPresetPage::markBankButtons (bool marked)
{
    for (auto* button : bankButtons)
    {
        button->setHighlightOutline (marked);
        button->repaint();
    }
}

void ZelkaDravikPresetPage::hover()
{
    // Takes the pressed look off the source slot. The list counts only a change from over to down
    // as a press, so this selects nothing.
    if (dragSourceButton != nullptr)
        dragSourceButton->setState (juce::Button::buttonNormal);

    auto* under = getComponentAt (getLocalPoint (nullptr, lastDragScreenPosition));
    const auto selected = presetList->selection.size();

    if (under == nullptr)
    {
        presetList->clearDropTargets();
    }
    else if (under->getName().contains ("Bank"))
    {
        const auto bank = bankIndexOf (under);
        if (bank < 0)
            return;
        // Showing a bank once per hover: a bank shown by a click meanwhile is not clicked again.
        if (bank != lastHoveredBankIndex)
            static_cast<ZelkaButton*> (under)->triggerClick();
        lastHoveredBankIndex = bank;
        // A drop on a bank button goes to the bank's first slots: three selected presets mark
        // slots 0, 1 and 2.
        presetList->markDropTargets (0, selected);
    }
    else if (auto* slot = dynamic_cast<ZelkaPresetButton*> (under); slot != nullptr && under->getName() == "Preset")
    {
        // The end is exclusive: three selected presets over slot 7 mark 7, 8 and 9.
        if (slot->getIndex() != lastHoveredSlot)
            presetList->markDropTargets (slot->getIndex(), slot->getIndex() + selected);
        lastHoveredSlot = slot->getIndex();
    }
    else
    {
        presetList->clearDropTargets();
    }
}

void ZelkaDravikPresetPage::autoScroll()
{
    // Runs from the timer with the stored position, so the list goes on scrolling while the
    // pointer rests near an edge and sends no events.
    const auto local = presetListViewport.getLocalPoint (nullptr, lastDragScreenPosition);
    if (presetListViewport.getLocalBounds().contains (local))
        presetListViewport.autoScroll (local.x, local.y, presetList->columnWidth / 2, autoScrollSpeed);
}

//==============================================================================
void ZelkaDravikPresetPage::dropSelection()
{
    // The drag state is cleared before the drop is judged, so a refused drop ends the drag as
    // well.
    presetList->clearDropTargets();
    dragInProgress = false;
    autoScrollTimer->stop();

    int slot = -1;
    if (auto* button = dynamic_cast<ZelkaPresetButton*> (listComponentAt (lastDragScreenPosition)))
        slot = button->getIndex();
    else if (auto* under = getComponentAt (getLocalPoint (nullptr, lastDragScreenPosition));
             under != nullptr && under->getName().contains ("Bank"))
        slot = 0; // the first slots of the bank the hover has shown

    // validateDrop must run first: it also sorts the selection into the order in which
    // startDropOperation pairs it. A refused drop keeps the selection.
    if (slot >= 0 && validateDrop (slot))
    {
        juce::Array<PresetItem> targets;
        collectDropTargets (targets, slot);
        startDropOperation (presetList->selection, targets);
        presetList->clearSelection();
    }

    markBankButtons (false);
}

void ZelkaDravikPresetPage::collectDropTargets (juce::Array<PresetItem>& targets, int slot)
{
    const auto* shown = presetList->getShownBank();
    if (shown == nullptr)
        return;
    // Targets stop at the bank's last slot: five selected presets dropped on the third slot from
    // the end get three targets.
    for (int s = slot; s < juce::jmin (slot + presetList->selection.size(), PresetBank::slots); ++s)
        targets.add (shown->itemAt (s));
}

bool ZelkaDravikPresetPage::validateDrop (int slot)
{
    auto& selection = presetList->selection;
    if (selection.isEmpty())
        return false;

    // The sorted order stays: it pairs the selection with the targets.
    sortByPosition (selection);
    juce::Array<PresetItem> targets;
    collectDropTargets (targets, slot);

    const auto isSelected = [&] (const PresetItem& target)
    {
        return std::any_of (selection.begin(), selection.end(),
                            [&] (const auto& item) { return item.isSamePreset (target); });
    };
    // With slots 4, 5 and 6 selected, a drop on 5 targets 5, 6 and 7: Replace goes ahead because 7
    // is free, Swap is refused with a message. A Replace dropped on 4 would only hit the selection
    // itself and is refused silently. Without targets anyFree is false too, as all_of holds for an
    // empty list.
    const auto anyFree = !std::all_of (targets.begin(), targets.end(), isSelected);
    const auto anySelected = std::any_of (targets.begin(), targets.end(), isSelected);

    if (swapButton.getToggleState() && anySelected)
    {
        showError (swapRefusedText);
        return false;
    }
    return anyFree;
}

void ZelkaDravikPresetPage::showError (const juce::String& text)
{
    presetErrorLabel.setText (text, juce::dontSendNotification);
    presetErrorLabel.setVisible (true);
    // Showing a child does not make JUCE lay out its parent, so the layout is run by hand.
    resized();
    errorLabelTimer->start (errorLabelMs);
}

void ZelkaDravikPresetPage::startDropOperation (const juce::Array<PresetItem>& selection,
                                                const juce::Array<PresetItem>& targets)
{
    // Selected presets beyond the targets take no part.
    juce::Array<PresetItem> sources;
    // Pairs by index, and the selection is sorted by now, so the presets left out are those with
    // the highest positions.
    for (int i = 0; i < targets.size(); ++i)
        sources.add (selection[i]);

    movePresets (replaceButton.getToggleState() ? PresetOperation::replace : PresetOperation::swap, shownPresetType,
                 sources, targets);
}
