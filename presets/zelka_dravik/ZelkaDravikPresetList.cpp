/*
 * Keeps the preset names of each bank and shows one bank at a time on a single set of slot
 * buttons. Name replies enter through setUiVal, which either fills the bank record being requested
 * or takes the message as a report of the current preset. Presses enter through buttonStateChanged
 * and slotPressed, which change the selection, load a preset or open its name for editing.
 * Selection, current presets and drop marks are kept as addresses or slot numbers and painted onto
 * the shared buttons, so the marks must be refreshed whenever the shown bank or these lists
 * change.
 */
#include "presets/zelka_dravik/ZelkaDravikPresetList.h"

#include "core/devices/QVT_Velto_Messages.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/ButtonLooks.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "frames/device/ZelkaDravikSysexTypes.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"

namespace
{
namespace Command = ZelkaDravikSysexType;

constexpr int nameOffset = 9;
constexpr int finalSlot = PresetBank::slots - 1;

int typeOfCommand (int command)
{
    // Any command other than the two named here counts as a patch name.
    return command == Command::sequenceName   ? sequencePreset
           : command == Command::fxPresetName ? fxPreset
                                              : patchPreset;
}

/** The characters from byte 9 up to the message's F7, without the zero bytes. */
juce::String nameIn (const juce::uint8* bytes, int size)
{
    juce::String name;
    // The size is tested before the byte is read, so a message without F7 ends at its last byte.
    for (int i = nameOffset; i < size && bytes[i] != 0xF7; ++i)
        if (bytes[i] != 0)
            name += (juce::juce_wchar) bytes[i];
    return name;
}
} // namespace

//==============================================================================
PresetBank::PresetBank (int presetType, int bankNumber)
    : type (presetType)
    , bank (bankNumber)
{
    // Fills every slot at once, so that the other methods can index the array without checking
    // whether a name has arrived.
    items.insertMultiple (0, PresetItem(), slots);
}

PresetItem PresetBank::itemAt (int slot) const
{
    if (!juce::isPositiveAndBelow (slot, slots))
        return {};
    // The address comes from the record and the slot, not from the stored item, so it is valid
    // even before the slot's name is loaded. A slot out of range gives the default item instead.
    return { items.getReference (slot).name, bank, slot };
}

void PresetBank::setName (int slot, const juce::String& name)
{
    if (juce::isPositiveAndBelow (slot, slots))
        items.getReference (slot) = { name, bank, slot };
}

//==============================================================================
ZelkaDravikPresetList::ZelkaDravikPresetList (ZelkaDravikFrame& owningFrame, ZelkaDravikPresetPage& page)
    : frame (owningFrame)
    , presetPage (page)
    , model (ZelkaDravikPresetModel::forModel (owningFrame.getFrameModel().modelId))
    , clickTimer (owningFrame.getTimers().createTimer ([this] { clickTick(); }))
{
    for (int slot = 0; slot < PresetBank::slots; ++slot)
    {
        auto* button = buttons.add (std::make_unique<ZelkaPresetButton> (slot, juce::String()));
        addAndMakeVisible (button);
        // The page's hover looks for exactly this name before it marks a slot as a drop target.
        button->setName ("Preset");
        button->setTriggeredOnMouseDown (true);
        if (model.nameHighlightColourId != 0)
            button->getNameLabel().setColour (juce::TextEditor::highlightColourId,
                                              ButtonLooks::colourOf (*this, model.nameHighlightColourId));
        button->addListener (this);
        // Passes the mouse events of the button and its children to the page, which runs the drag
        // and the right-click menu from them.
        button->addMouseListener (&presetPage, true);
        button->renameListener = &presetPage;
    }

    for (int bank = 0; bank < model.patchBanks; ++bank)
        banks.add (std::make_unique<PresetBank> (patchPreset, bank));
    banks.add (std::make_unique<PresetBank> (sequencePreset, 0));
    banks.add (std::make_unique<PresetBank> (fxPreset, 0));
}

ZelkaDravikPresetList::~ZelkaDravikPresetList()
{
    // The timer's callback captures this, so it is stopped before the members go.
    clickTimer->stop();
    for (auto* button : buttons)
        button->removeMouseListener (&presetPage);
}

//==============================================================================
PresetBank* ZelkaDravikPresetList::getBank (int type, int bank) const
{
    for (auto* record : banks)
        if (record->type == type && (type != patchPreset || record->bank == bank))
            return record;
    return nullptr;
}

PresetBank* ZelkaDravikPresetList::getShownBank() const
{
    return getBank (presetPage.getShownPresetType(), presetPage.getShownBankNumber());
}

const PresetItem& ZelkaDravikPresetList::getCurrent (int type) const
{
    // Clamps the type into the array: -1 reads entry 0 and 7 reads entry 2.
    return current[(size_t) juce::jlimit (0, 2, type)];
}

void ZelkaDravikPresetList::showBankNames()
{
    const auto* shown = getShownBank();
    if (shown == nullptr)
        return;

    for (int slot = 0; slot < PresetBank::slots; ++slot)
    {
        buttons[slot]->setPresetName (shown->items.getReference (slot).name);
        // The number joins bank and slot: bank 2, slot 7 shows as 207.
        buttons[slot]->setNumber (shown->bank * 100 + slot);
    }
}

//==============================================================================
void ZelkaDravikPresetList::setUiVal (const juce::MidiMessage& message, int)
{
    // Byte 5 is the command, 6 the bank, 7 the slot, and the name starts at 9. The test below asks
    // for at least nine bytes, so an empty name passes.
    const auto* bytes = message.getRawData();
    const auto size = message.getRawDataSize();

    // Bank and slot must be data bytes inside the message.
    if (size <= nameOffset - 1 || bytes[6] > 0x7F || bytes[7] > 0x7F)
        return;

    const auto type = typeOfCommand (bytes[5]);
    const int bank = bytes[6];
    const int number = bytes[7];
    const auto name = nameIn (bytes, size);
    auto* state = frame.getModelState();
    if (state == nullptr || !state->isAwaitedName (bytes[5], bank))
    {
        // Outside a request the instrument reports its current preset; a transfer's answers do not,
        // and a model without effect presets has no current one.
        if ((state == nullptr || !state->isPassingOnAnAnswer()) && (type != fxPreset || model.hasFxPresets))
            setCurrentPreset ({ name, bank, number }, type);
        return;
    }

    auto* record = getBank (type, bank);
    // A slot beyond the bank is dropped here, before it is used as an index into the buttons.
    if (record == nullptr || number > finalSlot)
        return;

    record->setName (number, name);
    buttons[number]->setPresetName (name);
    buttons[number]->setNumber (record->bank * 100 + number);

    // The last slot's reply closes the request, whichever slots came before it; until then the
    // bank does not count as loaded.
    if (number == finalSlot)
    {
        state->stopAwaitingNames();
        record->namesLoaded = true;
    }
}

//==============================================================================
void ZelkaDravikPresetList::selectProgram (const juce::String& name, int bank, int number)
{
    const auto type = presetPage.getShownPresetType();
    // The display and the current preset are updated right after sending, without waiting for the
    // instrument to answer.
    sendProgramSelect (type, bank, number);

    if (type == patchPreset)
    {
        frame.setPatchDisplay (name, bank, number);
        presetPage.setPresetName (patchPreset, name, bank, number);
    }

    clearSelection();
    setCurrentPreset ({ name, bank, number }, type);
}

void ZelkaDravikPresetList::sendProgramSelect (int type, int bank, int number)
{
    namespace Source = ZelkaDravikFrameTables::Source;

    switch (type)
    {
        case patchPreset:
            // In MIDI a bank select takes effect with the next program change, so the controller
            // must go first. The masks keep both values within 7 bits.
            frame.sendMidi (Source::preset, juce::MidiMessage::controllerEvent (1, 0, bank & 0x7F));
            frame.sendMidi (Source::preset, juce::MidiMessage::programChange (1, number & 0x7F));
            break;
        case sequencePreset:
            frame.sendNrpn ({ ZelkaDravikFrameTables::pageNrpnChannel,
                              { ZelkaDravikControllers::Nrpn::sequenceSelect, 0, bank, number } },
                            Source::preset);
            break;
        case fxPreset:
            // An effect preset is chosen by its number alone; the bank is not sent.
            frame.sendMidi (Source::preset,
                            QVT_Velto_Messages::makeFrame (model.modelId, { Command::selectFxPreset, number }));
            break;
        default:
            break;
    }
}

void ZelkaDravikPresetList::setCurrentPreset (const PresetItem& item, int type)
{
    // The old marks are cleared before the entry is overwritten, as the old slot number is lost
    // afterwards. All three types are cleared because they share the buttons.
    for (const auto& marked : current)
        if (auto* button = buttonAt (marked.number))
        {
            button->isCurrent = false;
            button->repaint();
        }

    // A type out of range stores nothing, but the marks are still rebuilt.
    if (juce::isPositiveAndBelow (type, (int) current.size()))
        current[(size_t) type] = item;

    refreshSelection();
}

void ZelkaDravikPresetList::refreshCurrentPresetMarkers()
{
    for (const auto& marked : current)
        if (auto* button = buttonAt (marked.number))
        {
            button->isCurrent = false;
            button->repaint();
        }

    const auto type = presetPage.getShownPresetType();
    const auto* shown = getShownBank();
    if (shown == nullptr || !juce::isPositiveAndBelow (type, (int) current.size()))
        return;

    const auto& item = current[(size_t) type];
    // Only the shown type's current preset can be marked, and only in its own bank: with bank 2,
    // slot 7 current, slot 7 of bank 3 stays plain.
    if (item.bank == shown->bank)
        if (auto* button = buttonAt (item.number))
        {
            button->isCurrent = true;
            button->repaint();
        }
}

void ZelkaDravikPresetList::setFxPresetLoaded (bool loaded)
{
    if (!model.hasFxPresets)
        return;

    // Only the bank changes: without an address the entry no longer matches the shown record, so
    // its mark goes. Name and number stay, and loading brings the mark back on the same slot.
    current[fxPreset].bank = loaded ? 0 : PresetItem::noAddress;
    refreshCurrentPresetMarkers();
}

//==============================================================================
void ZelkaDravikPresetList::modifierKeysChanged (const juce::ModifierKeys& keys) { modifiers = keys; }

void ZelkaDravikPresetList::buttonStateChanged (juce::Button* button)
{
    const auto state = button->getState();
    // Only a step from over to down is a press. One lastButtonState serves all buttons, so it is
    // updated on every change, whichever button it came from.
    if (state == juce::Button::buttonDown && lastButtonState == juce::Button::buttonOver)
        if (auto* slot = dynamic_cast<ZelkaPresetButton*> (button))
            slotPressed (*slot);
    lastButtonState = state;
}

void ZelkaDravikPresetList::slotPressed (ZelkaPresetButton& button)
{
    const auto* shown = getShownBank();
    if (shown == nullptr)
        return;

    const auto slot = button.getIndex();

    // A second press on the same slot is judged by the timer. Within the first clickPeriodMs the
    // state is 1 and the preset is loaded; in the second period it is 2 and the name opens for
    // editing; after that the state is 0 and the press counts as a first one.
    if (clickState != 0 && slot == lastSlot)
    {
        // Read before resetClicks, which sets the state back to 0.
        const auto rename = clickState == 2;
        resetClicks();
        if (rename)
            button.getNameLabel().showEditor();
        else
            selectProgram (button.getPresetName(), shown->bank, slot);
        return;
    }

    lastSlot = slot;
    if (presetPage.isDragInProgress())
        return;

    const PresetItem item { button.getPresetName(), shown->bank, slot };
    if (modifiers.isShiftDown())
    {
        selectRange (item);
    }
    else if (modifiers.isCtrlDown())
    {
        togglePreset (item);
    }
    else
    {
        // Only a press without Shift or Ctrl starts the click timing.
        selectOnly (item);
        clickState = 1;
        clickTimer->start (clickPeriodMs);
    }

    refreshSelection();
}

void ZelkaDravikPresetList::clickTick()
{
    // The first tick moves the state to 2, the second ends the wait.
    if (++clickTicks >= 2)
        resetClicks();
    else
        clickState = 2;
}

void ZelkaDravikPresetList::resetClicks()
{
    clickState = 0;
    clickTicks = 0;
    // No slot has index -1, so the next press cannot pass for a second one.
    lastSlot = -1;
    clickTimer->stop();
}

//==============================================================================
bool ZelkaDravikPresetList::isSelected (int bank, int slot) const
{
    // The probe has an address but no name, so this holds only while isSamePreset leaves names out
    // of the comparison.
    const PresetItem probe ({}, bank, slot);
    return std::any_of (selection.begin(), selection.end(),
                        [&] (const auto& item) { return item.isSamePreset (probe); });
}

void ZelkaDravikPresetList::selectOnly (const PresetItem& item)
{
    // A press on a member of the selection keeps the whole selection, for a drag of all of it.
    if (isSelected (item.bank, item.number))
        return;

    selection.clearQuick();
    selection.minimiseStorageOverheads();
    selection.add (item);
}

void ZelkaDravikPresetList::selectRange (const PresetItem& item)
{
    // Without a selection the range starts from the current preset of the kind on show.
    if (selection.isEmpty())
        selection.add (getCurrent (presetPage.getShownPresetType()));

    // The anchor is the item added last, not the lowest one. An anchor in another bank gives no
    // range.
    const auto anchor = selection.getLast();
    if (anchor.bank != item.bank)
        return;

    // The anchor is selected already and is left out: from 3 to 6 adds 4, 5 and 6; from 6 to 3
    // adds 3, 4 and 5. Slots are added upwards, so 5 is the next anchor in the second case. A
    // press on the anchor itself gives an empty range.
    const auto first = anchor.number < item.number ? anchor.number + 1 : (int) item.number;
    const auto last = anchor.number < item.number ? (int) item.number : anchor.number - 1;
    for (int slot = first; slot <= last; ++slot)
        if (!isSelected (item.bank, slot))
            selection.add ({ buttons[slot]->getPresetName(), item.bank, slot });
}

void ZelkaDravikPresetList::togglePreset (const PresetItem& item)
{
    for (int i = 0; i < selection.size(); ++i)
        if (selection.getReference (i).isSamePreset (item))
        {
            // Returns straight after the removal, which shifts the later items and ends the use of
            // i.
            selection.remove (i);
            return;
        }
    selection.add (item);
}

void ZelkaDravikPresetList::clearSelection()
{
    selection.clear();
    refreshSelection();
}

void ZelkaDravikPresetList::refreshSelection()
{
    // highlighted records which buttons were switched on, so they can be switched off even after
    // the selection or the shown bank has changed.
    for (const auto& item : highlighted)
        if (auto* button = buttonAt (item.number))
            button->setToggleState (false, juce::dontSendNotification);
    highlighted.clear();

    if (const auto* shown = getShownBank())
        for (const auto& item : selection)
            if (item.bank == shown->bank)
                if (auto* button = buttonAt (item.number))
                {
                    highlighted.add (item);
                    // Without a notification, since this list listens to the buttons itself.
                    button->setToggleState (true, juce::dontSendNotification);
                }

    refreshCurrentPresetMarkers();
}

//==============================================================================
void ZelkaDravikPresetList::markDropTargets (int first, int end)
{
    // Old marks go first, because dropTargets is the only record of which buttons carry one.
    clearDropTargets();

    const auto* shown = getShownBank();
    const auto swap = presetPage.isSwapOn();
    // The range is cut to the bank, with end exclusive, so a caller may pass an end past the last
    // slot.
    for (int slot = juce::jmax (first, 0); slot < juce::jmin (end, PresetBank::slots); ++slot)
    {
        auto& button = *buttons[slot];
        // Matches validateDrop, which refuses a swap as soon as one target is selected.
        if (swap && shown != nullptr && isSelected (shown->bank, slot))
            button.isDropAllowed = false;
        else
            button.isHighlighted = true;
        button.repaint();
        dropTargets.add (slot);
    }
}

void ZelkaDravikPresetList::clearDropTargets()
{
    for (const auto slot : dropTargets)
        if (auto* button = buttonAt (slot))
        {
            // Both flags go back to their resting values, as the list does not say which of them
            // was changed.
            button->isHighlighted = false;
            button->isDropAllowed = true;
            button->repaint();
        }
    dropTargets.clear();
    dropTargets.minimiseStorageOverheads();
}

//==============================================================================
void ZelkaDravikPresetList::paint (juce::Graphics& g)
{
    g.fillAll (ButtonLooks::colourOf (*this, AppColourIds::boxColourId));
    g.setColour (ButtonLooks::colourOf (*this, model.listLineColourId));
    // These rectangles come from resized, so the frame lines and the cells share the same edges.
    for (const auto& column : columns)
        g.drawRect (column.toFloat(), 1.0f);
}

void ZelkaDravikPresetList::resized()
{
    constexpr int grid = 10;
    const auto w = (float) getWidth() / grid;
    const auto h = (float) getHeight() / grid;
    // Rounds each edge from the total, not each width, so errors do not add up. At width 104 the
    // unit is 10.4 and the edges are 10, 21, 31, 42 and so on to 104: columns are 10 or 11 wide
    // and fill the list exactly.
    const auto edge = [] (int i, float unit) { return juce::roundToInt ((float) (i + 1) * unit); };

    columns.clearQuick();
    cells.clearQuick();
    for (int c = 0; c < grid; ++c)
    {
        const auto left = c == 0 ? 0 : edge (c - 1, w);
        const juce::Rectangle<int> column (left, 0, juce::jmax (0, edge (c, w) - left), getHeight());
        columns.add (column);

        for (int r = 0; r < grid; ++r)
        {
            const auto top = r == 0 ? 0 : edge (r - 1, h);
            // Cells run down a column before the next one starts, so slot 23 lies in the third
            // column, fourth row.
            cells.add (column.withY (top).withHeight (juce::jmax (0, edge (r, h) - top)));
        }
    }

    // The rows take nine tenths of the page font, but never less than the small layout's smallest
    // text, which the page font itself sits on in a short window.
    juce::Label probe;
    // The cast drops the fraction: a label font 15 high gives 13.5 and so 13, unless
    // smallestSmallText is larger.
    const auto fontHeight =
        (int) juce::jmax (ZelkaDravikPage::smallestSmallText, 0.9f * getLookAndFeel().getLabelFont (probe).getHeight());
    for (int slot = 0; slot < buttons.size(); ++slot)
    {
        buttons[slot]->fontHeight = fontHeight;
        buttons[slot]->setBounds (cells[slot]);
    }

    // The page's autoScroll takes half of this as the distance from the edge at which scrolling
    // begins.
    columnWidth = cells.getReference (0).getWidth();
}
