// The body of TovinWendraPresetPage, included by its header.

#include "editor/colours/AppColourIds.h"
#include "editor/layout/EditorWidgets.h"

#define PRESET_PAGE_TEMPLATE template <typename Slot, typename Bank, typename LocalList>
#define PRESET_PAGE TovinWendraPresetPage<Slot, Bank, LocalList>

namespace PresetPageDetail
{
constexpr juce::uint32 actionArgb = 0xff666666;
constexpr juce::uint32 textArgb = 0xff373737;

/** A slot's number, whatever digits its model's button offers by itself. */
template <typename Slot>
void number (Slot& slot, int value, int digits)
{
    static_cast<DragDropPresetButton<Slot>&> (slot).setPresetNumber (value, digits);
}
} // namespace PresetPageDetail

PRESET_PAGE_TEMPLATE
PRESET_PAGE::TovinWendraPresetPage (std::vector<PresetAreaSpec> specs, juce::LookAndFeel& look,
                                    const char* wordmarkData, int wordmarkSize, juce::Colour accent,
                                    const juce::String& deviceTabCaption)
    : deviceTab (deviceTabCaption)
{
    setInterceptsMouseClicks (true, true);
    setLookAndFeel (&look);
    for (auto& spec : specs)
        areas.push_back (std::make_unique<Area> (spec));
    // The drawing's lines are white; on the page they take the model's accent.
    wordmark = juce::Drawable::createFromImageData (wordmarkData, (size_t) wordmarkSize);
    if (wordmark != nullptr)
        wordmark->replaceColour (juce::Colours::white, accent);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::build()
{
    for (auto& area : areas)
        buildArea (*area);
    for (auto* tab : { &deviceTab, &localTab })
    {
        addChildComponent (*tab);
        tab->addListener (this);
        tab->setClickingTogglesState (true);
        tab->setRadioGroupId (4);
    }
    deviceTab.setToggleState (true, juce::dontSendNotification);
    for (int i = 0; i < Masks::count; ++i)
        addAndMakeVisible (masks.add (new WendraRoundRectangleMask()));
    PresetMoveQueue::Places& places = *this;
    moveQueue = std::make_unique<PresetMoveQueue> (moveModel(), places, transferTimers());
    for (int kind = 0; kind < (int) areas.size(); ++kind)
        followers.push_back (std::make_unique<LocalBankFollower> (*this, kind, localBanksOf (kind)));
    showKind (0);
    // A page built while the instrument plays a patch shows it lit, as one that saw it chosen does.
    updateHighlight (*areas[0]);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::buildArea (Area& area)
{
    const auto& spec = area.spec;
    const auto first = &area == areas[0].get();
    const auto add = [this, first] (juce::Component& component)
    {
        if (first)
            addAndMakeVisible (component);
        else
            addChildComponent (component);
    };
    const auto makeSlot = [&] (juce::OwnedArray<Slot>& row, const juce::String& area_, int j)
    {
        auto* slot = row.add (new Slot (j, "USER " + juce::String (j), *this));
        add (*slot);
        slot->addButtonListener (this);
        slot->addListener (this);
        slot->setName (spec.slotPrefix (area_) + juce::String (j));
        return slot;
    };

    for (int j = 0; j < spec.slots; ++j)
    {
        auto* device = makeSlot (area.device, spec.deviceWord, j);
        PresetPageDetail::number (*device, j, spec.digits);
        device->setRenameEnabled (true);
        if (spec.deviceSlotMenu)
            device->setPopupMenuEnabled (true);

        auto* local = makeSlot (area.local, "LOCAL", j);
        PresetPageDetail::number (*local, j, spec.digits);
        local->setRenameEnabled (true);
        if (first)
            local->setPopupMenuEnabled (true);

        makeSlot (area.toolbox, "TOOLBOX", j)->setEmpty (true);
    }

    for (int k = 0; k < spec.deviceBanks; ++k)
    {
        auto* bank = area.deviceBanks.add (new Bank ("BANK " + juce::String (k + 1), *this));
        add (*bank);
        bank->addButtonListener (this);
        bank->addListener (this);
        bank->setBankName (spec.bankPrefix (spec.deviceWord) + " " + juce::String (k));
        bank->setPopupMenuEnabled (spec.deviceBankMenu);
    }
    area.deviceBanks[0]->getButton().setToggleState (true, juce::dontSendNotification);

    const auto kind = kindOf (area);
    area.localBanks =
        std::make_unique<LocalList> (static_cast<typename LocalList::PageType&> (*this), kind, localBankCount (kind));
    area.localBanks->setBankNames (spec.bankPrefix ("LOCAL"));
    area.localBanks->setPopupMenuEnabled (spec.localBankMenu);
    area.localBanks->selectFirstBank();
    add (area.viewport);
    area.viewport.setViewedComponent (area.localBanks.get(), false);
    area.viewport.setScrollBarsShown (false, false, true, true);
    area.viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);

    setUpActions (area);
    for (auto* control : area.actionControls())
        add (*control);

    area.deviceNames.assign ((size_t) spec.deviceBanks, juce::StringArray());
    for (auto& names : area.deviceNames)
        for (int j = 0; j < spec.slots; ++j)
            names.add ({});
    area.toolboxData.resize ((size_t) spec.slots);
    for (int j = 0; j < spec.slots; ++j)
        area.toolboxNames.add ({});
    clearToolboxSlots (area);
    for (int j = 0; j < spec.slots; ++j)
        PresetPageDetail::number (*area.local[j], j, spec.digits);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::setUpActions (Area& area)
{
    for (auto* button : { &area.saveToDevice, &area.clearSlots, &area.clearToolbox, &area.saveToLocal,
                          &area.newLocalBank, &area.deleteLocalBank })
    {
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (PresetPageDetail::actionArgb));
        button->addListener (this);
    }

    const auto setUp = [this] (WendraTextSlider& selector, int last, int texts)
    {
        selector.setRange (0.0, (double) last, 1.0);
        for (int i = 0; i < texts; ++i)
            selector.setTextForValue (i, "BANK " + juce::String (i + 1));
        selector.setValueAndText (0.0, juce::dontSendNotification);
        selector.setValueTextHeight (0.3);
        selector.hideNameLabel();
        selector.addListener (this);
    };
    setUp (area.deviceSelector, area.spec.deviceBanks - 1, 8);
    setUp (area.localSelector, 1, area.spec.maxLocalBanks);
    updateLocalBankControls (area);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::updateLocalBankControls (Area& area)
{
    const auto n = localBankCount (kindOf (area));
    area.localSelector.setRange (0.0, (double) juce::jmax (1, juce::jmin (area.spec.maxLocalBanks, n - 1)), 1.0);
    area.localSelector.setEnabled (n > 1);
    area.newLocalBank.setEnabled (n < area.spec.maxLocalBanks);
    area.deleteLocalBank.setEnabled (n > 1);
}

PRESET_PAGE_TEMPLATE
int PRESET_PAGE::kindOf (const Area& area) const
{
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].get() == &area)
            return (int) i;
    return 0;
}

//==============================================================================
PRESET_PAGE_TEMPLATE
void PRESET_PAGE::showKind (int kind)
{
    shownKind = kind;
    const auto small = layout->isSmallLayout();
    for (auto& area : areas)
    {
        const auto shown = area.get() == areas[(size_t) kind].get();
        for (auto* slot : area->device)
            slot->setVisible (shown);
        for (auto* bank : area->deviceBanks)
            bank->setVisible (shown);
        for (auto* slot : area->local)
            slot->setVisible (shown && !small);
        for (auto* slot : area->toolbox)
            slot->setVisible (shown && !small);
        area->viewport.setVisible (shown && !small);
        for (auto* control : area->actionControls())
            control->setVisible (shown && !small);
    }
    smallLayoutTab = 0;
    showDeviceTab();
    masks[Masks::localBankList]->setVisible (!small);
    masks[Masks::firstKindBanks]->setVisible (kind == 0);
    masks[Masks::lastKindBanks]->setVisible (kind != 0);
    resized();
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::showDeviceTab()
{
    deviceTab.setToggleState (true, juce::dontSendNotification);
    localTab.setToggleState (false, juce::dontSendNotification);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::refreshLocalNames (Area& area)
{
    const auto names = localNames (kindOf (area), area.shownLocal);
    for (int i = 0; i < area.spec.slots; ++i)
        area.local[i]->setPresetName (names[i]);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::updateHighlight (Area& area)
{
    const auto [bank, slot] = currentItem (kindOf (area));
    if (&area == areas[0].get())
        highlightedPatch = { bank, slot };
    area.loadedLocalBank = area.loadedLocalSlot = -1;
    for (auto* row : { &area.device, &area.local })
        for (auto* button : *row)
            button->innerButton.setToggleState (false, juce::dontSendNotification);
    if (bank == area.shownDevice && juce::isPositiveAndBelow (slot, area.spec.slots))
        area.device[slot]->innerButton.setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
PRESET_PAGE_TEMPLATE
void PRESET_PAGE::buttonClicked (juce::Button* button)
{
    if (button == &deviceTab || button == &localTab)
    {
        if (layout->isSmallLayout())
        {
            smallLayoutTab = button == &localTab ? 1 : 0;
            showKind (shownKind);
        }
        showDeviceTab();
        return;
    }
    for (auto& area : areas)
        if (areaButtonClicked (*area, button))
            return;
}

PRESET_PAGE_TEMPLATE
bool PRESET_PAGE::areaButtonClicked (Area& area, juce::Button* button)
{
    if (button == &area.clearToolbox)
        clearToolboxSlots (area);
    else if (button == &area.clearSlots)
        clearSlotsClicked (area);
    else if (button == &area.newLocalBank)
        newLocalBankClicked (area);
    else if (button == &area.deleteLocalBank)
    {
        area.bankToDelete = holdLocalBank (kindOf (area), area.shownLocal);
        openWindow (area.spec.deleteWindow, area.spec.deleteTitle,
                    "Are you sure you want to delete bank " + juce::String (area.shownLocal + 1) + "?\nAll " +
                        area.spec.noun + " data in this bank will be permanently deleted. ",
                    { "Cancel", "Delete" });
    }
    else if (button == &area.saveToDevice || button == &area.saveToLocal)
        saveClicked (area, button == &area.saveToDevice);
    else
    {
        for (int i = 0; i < area.spec.slots; ++i)
        {
            if (button == &area.device[i]->innerButton)
                deviceSlotClicked (area, i);
            else if (button == &area.local[i]->innerButton)
                localSlotClicked (area, i);
            else if (button == &area.toolbox[i]->innerButton && area.clearSlots.getToggleState())
                area.marked += button->getToggleState() ? 1 : -1;
            else
                continue;
            return true;
        }
        for (int k = 0; k < area.deviceBanks.size(); ++k)
        {
            if (button == &area.deviceBanks[k]->getButton())
            {
                deviceBankClicked (area, k);
                return true;
            }
        }
        for (int k = 0; k < area.localBanks->getNumBanks(); ++k)
        {
            if (button == &area.localBanks->getBank (k)->getButton())
            {
                localBankClicked (area, k);
                return true;
            }
        }
        return false;
    }
    return true;
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::deviceSlotClicked (Area& area, int slot)
{
    const auto kind = kindOf (area);
    const auto current = currentItem (kind).second;
    area.device[slot]->innerButton.setToggleState (true, juce::dontSendNotification);
    if (slot != current && juce::isPositiveAndBelow (current, area.spec.slots))
        area.device[current]->innerButton.setToggleState (false, juce::dontSendNotification);
    selectOnInstrument (kind, (area.shownDevice * area.spec.slots + slot) & 0x7F);
    area.loadedLocalBank = area.loadedLocalSlot = -1;
    for (auto* local : area.local)
        if (local->innerButton.getToggleState())
            return local->innerButton.setToggleState (false, juce::dontSendNotification);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::localSlotClicked (Area& area, int slot)
{
    for (int i = 0; i < area.spec.slots; ++i)
        area.local[i]->innerButton.setToggleState (i == slot, juce::dontSendNotification);
    loadLocal (kindOf (area), area.shownLocal, slot);
    area.loadedLocalBank = area.shownLocal;
    area.loadedLocalSlot = slot;
    for (auto* device : area.device)
        device->innerButton.setToggleState (false, juce::dontSendNotification);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::deviceBankClicked (Area& area, int bank)
{
    auto& button = area.deviceBanks[bank]->getButton();
    if (bank == area.shownDevice && button.getToggleState())
        return;

    button.setToggleState (true, juce::dontSendNotification);
    for (int h = 0; h < area.spec.slots; ++h)
        PresetPageDetail::number (*area.device[h], bank * area.spec.slots + h, area.spec.digits);
    if (bank != area.shownDevice)
    {
        area.deviceBanks[area.shownDevice]->getButton().setToggleState (false, juce::dontSendNotification);
        area.shownDevice = bank;
    }

    const auto& names = area.deviceNames[(size_t) bank];
    if (names[0].isNotEmpty())
        for (int h = 0; h < area.spec.slots; ++h)
            area.device[h]->setPresetName (names[h]);
    else
        requestNames (kindOf (area), bank);

    if (area.loadedLocalBank == -1)
        updateHighlight (area);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::localBankClicked (Area& area, int bank)
{
    auto& button = area.localBanks->getBank (bank)->getButton();
    if (button.getToggleState())
        return;

    button.setToggleState (true, juce::dontSendNotification);
    for (int g = 0; g < area.spec.slots; ++g)
        PresetPageDetail::number (*area.local[g], bank * area.spec.slots + g, area.spec.digits);
    if (bank != area.shownLocal)
    {
        if (auto* old = area.localBanks->getBank (area.shownLocal))
            old->getButton().setToggleState (false, juce::dontSendNotification);
        area.shownLocal = bank;
    }
    refreshLocalNames (area);
    if (area.loadedLocalBank != -1)
        for (int j = 0; j < area.spec.slots; ++j)
            area.local[j]->innerButton.setToggleState (
                area.loadedLocalBank == area.shownLocal && j == area.loadedLocalSlot, juce::dontSendNotification);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::clearSlotsClicked (Area& area)
{
    if (!area.clearSlots.getToggleState())
    {
        for (auto& other : areas)
        {
            const auto on = other.get() == &area;
            other->clearSlots.setToggleState (on, juce::dontSendNotification);
            other->marked = 0;
            for (auto* slot : other->toolbox)
                slot->setSelectable (on);
        }
        return;
    }

    if (area.marked == 0)
        return endMarking (area, false);

    openWindow (area.spec.clearWindow, area.spec.clearTitle,
                "Are you sure you want to clear " + juce::String (area.marked) + " toolbox " + area.spec.clearNoun +
                    " slots?",
                area.spec.clearButtons);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::endMarking (Area& area, bool clear)
{
    area.clearSlots.setToggleState (false, juce::dontSendNotification);
    for (int slot = 0; slot < area.spec.slots; ++slot)
    {
        if (clear && area.toolbox[slot]->innerButton.getToggleState())
            clearToolboxSlot (area, slot);
        area.toolbox[slot]->setSelectable (false);
    }
    area.marked = 0;
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::newLocalBankClicked (Area& area)
{
    const auto kind = kindOf (area);
    addLocalBank (kind);
    const auto position = area.viewport.getViewPosition();
    area.localBanks->setNumBanks (localBankCount (kind));
    area.localBanks->setBankNames (area.spec.bankPrefix ("LOCAL"));
    area.localBanks->setPopupMenuEnabled (area.spec.localBankMenu);
    updateLocalBankControls (area);
    resized();
    area.viewport.setViewPosition (position);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::deleteNamedLocalBank (Area& area)
{
    const auto bank = heldBankOrTell (std::exchange (area.bankToDelete, {}));
    if (bank < 0)
        return;
    // The library tells every page that shows it, this one too (followDeletedLocalBank).
    deleteLocalBank (kindOf (area), bank);
    area.localSelector.setValueAndText (0.0, juce::dontSendNotification);
}

PRESET_PAGE_TEMPLATE
int PRESET_PAGE::heldBankOrTell (const HeldLocalBank& bank)
{
    const auto index = bank.index();
    if (index < 0)
        tellBankGone();
    return index;
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::tellBankGone()
{
    openWindow (bankGoneWindow, "Local Bank Deleted",
                "The local bank this was meant for has been deleted meanwhile.\nNothing was changed.", { "OK" });
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::followDeletedLocalBank (int kind, int bank)
{
    auto& area = *areas[(size_t) kind];
    const auto type = (MoveItemType) kind;
    moveQueue->followLocalBankDeletion (type, bank);

    const auto moved = [bank] (int number) { return number > bank ? number - 1 : number; };
    if (area.loadedLocalBank == bank)
        area.loadedLocalBank = area.loadedLocalSlot = -1;
    area.loadedLocalBank = moved (area.loadedLocalBank);
    const auto chosen = (int) area.localSelector.getValue();
    area.localSelector.setValueAndText (chosen == bank ? 0.0 : (double) moved (chosen), juce::dontSendNotification);

    // The shown bank stays in view; a deleted one gives way to the bank before it.
    const auto position = area.viewport.getViewPosition();
    const auto n = localBankCount (kind);
    area.localBanks->setNumBanks (n);
    area.shownLocal =
        juce::jlimit (0, juce::jmax (0, n - 1),
                      area.shownLocal >= bank && area.shownLocal > 0 ? area.shownLocal - 1 : area.shownLocal);
    for (int k = 0; k < n; ++k)
        area.localBanks->getBank (k)->getButton().setToggleState (k == area.shownLocal, juce::dontSendNotification);

    updateLocalBankControls (area);
    for (int j = 0; j < area.spec.slots; ++j)
    {
        PresetPageDetail::number (*area.local[j], j + area.shownLocal * area.spec.slots, area.spec.digits);
        area.local[j]->innerButton.setToggleState (area.loadedLocalBank == area.shownLocal && j == area.loadedLocalSlot,
                                                   juce::dontSendNotification);
    }
    refreshLocalNames (area);
    resized();
    area.viewport.setViewPosition (position);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::openWindow (int id, const juce::String& title, const juce::String& message,
                              const juce::StringArray& buttons)
{
    (new QVT_Info_Popup (this, id, title, message, buttons))->addListener (this);
}

//==============================================================================
PRESET_PAGE_TEMPLATE
bool PRESET_PAGE::isActionControl (juce::Component* component)
{
    for (auto& area : areas)
        for (auto* control : area->actionControls())
            if (control == component || control->isParentOf (component))
                return true;
    return false;
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::buttonDragged (const juce::MouseEvent& event)
{
    auto* source = event.eventComponent;
    if (source == nullptr || source == this || isActionControl (source) || !isEnabled())
        return;
    juce::Image none (juce::Image::ARGB, 1, 1, true);
    startDragging (source->getName(), source, juce::ScaledImage (none), false);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::setUiVal (const juce::MidiMessage& message, int)
{
    if (handleTransferReply (message))
        return;
    if (!message.isSysEx() || message.getRawDataSize() < 9 || message.getRawData()[4] != modelId())
        return;
    for (auto& area : areas)
        if (message.getRawData()[5] == nameReplyType (kindOf (*area)))
            showNameReply (*area, message);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::showNameReply (Area& area, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();
    const auto slots = area.spec.slots;
    const auto bank = data[6] / slots, slot = data[6] % slots;
    if (!juce::isPositiveAndBelow (bank, area.spec.deviceBanks))
        return;

    juce::String name;
    for (int i = 8; i < size && data[i] != 0xF7; ++i)
        name += juce::String::charToString ((juce::juce_wchar) data[i]);

    const auto shown = bank == area.shownDevice;
    if (!shown && !area.spec.keepsNamesOfHiddenBanks)
        return;
    area.deviceNames[(size_t) bank].set (slot, name);
    if (!shown)
        return;
    area.device[slot]->setPresetName (name);
}

//==============================================================================
namespace PresetPageDetail
{
/** Cells of a grid whose edges are rounded one by one. */
struct Grid
{
    double column, row;
    juce::Rectangle<int> cell (double c1, double c2, double r1, double r2) const
    {
        const auto x = juce::roundToInt (c1 * column), y = juce::roundToInt (r1 * row);
        return { x, y, juce::roundToInt (c2 * column) - x, juce::roundToInt (r2 * row) - y };
    }
};
} // namespace PresetPageDetail

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::resized()
{
    if (layout->isSmallLayout())
        layOutSmall();
    else
        layOutLarge();
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::layOutLarge()
{
    const PresetPageDetail::Grid grid { getWidth() / 11.0, getHeight() / 30.0 };
    for (auto& area : areas)
    {
        const auto slots = area->spec.slots;
        const auto width = 4.0 / (slots / 8);
        for (int i = 0; i < slots; ++i)
        {
            const auto column = (i / 8) * width;
            const auto row = 4.0 + 2.0 * (i % 8);
            area->local[i]->setBounds (grid.cell (1.5 + column, 1.5 + column + width, row, row + 2.0));
            area->device[i]->setBounds (grid.cell (5.5 + column, 5.5 + column + width, row, row + 2.0));
            const auto toolboxWidth = 8.0 / (slots / 4);
            const auto x = 1.5 + (i / 4) * toolboxWidth, y = 22.0 + 2.0 * (i % 4);
            area->toolbox[i]->setBounds (grid.cell (x, x + toolboxWidth, y, y + 2.0));
        }
        for (int k = 0; k < area->deviceBanks.size(); ++k)
            area->deviceBanks[k]->setBounds (grid.cell (9.5, 11.0, 4.0 + 2.0 * k, 6.0 + 2.0 * k));

        // Eight banks fill the viewport whole: a row rounded up on its own would push the last one
        // past the edge, a list that seems to scroll with nothing more to show.
        area->viewport.setBounds (grid.cell (0.0, 1.5, 4.0, 20.0));
        const auto rowHeight = area->viewport.getHeight() / 8;
        area->localBanks->setBounds (0, 0, area->viewport.getWidth(), area->localBanks->getNumBanks() * rowHeight);

        const auto actions = area->actionControls();
        for (int i = 0; i < 4; ++i)
        {
            actions[(size_t) i + 4]->setBounds (grid.cell (0.0, 1.5, 22.0 + 2.0 * i, 24.0 + 2.0 * i));
            actions[(size_t) i]->setBounds (grid.cell (9.5, 11.0, 22.0 + 2.0 * i, 24.0 + 2.0 * i));
        }
    }

    for (auto* tab : { &deviceTab, &localTab })
        tab->setVisible (false);
    auto& shown = *areas[(size_t) shownKind];
    placeMasks (shown, shown.local);
    for (int i = Masks::deviceSlots; i < Masks::tabRow; ++i)
        masks[i]->setVisible (true);
    for (int row = 0; row < Masks::perRow; ++row)
    {
        const auto exists = row < shown.spec.slots;
        masks[Masks::deviceSlots + row]->setBounds (exists ? shown.device[row]->getBounds() : juce::Rectangle<int>());
        masks[Masks::toolboxSlots + row]->setBounds (exists ? shown.toolbox[row]->getBounds() : juce::Rectangle<int>());
    }
    const auto actions = shown.actionControls();
    for (auto [first, controls] : { std::pair { Masks::leftActions, 4 }, std::pair { Masks::rightActions, 0 } })
    {
        // The save button and its selector share one rounded cell.
        masks[first]->setBounds (
            actions[(size_t) controls]->getBounds().getUnion (actions[(size_t) controls + 1]->getBounds()));
        masks[first + 1]->setBounds (actions[(size_t) controls + 2]->getBounds());
        masks[first + 2]->setBounds (actions[(size_t) controls + 3]->getBounds());
    }
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::layOutSmall()
{
    const auto rows = smallRows();
    const PresetPageDetail::Grid grid { getWidth() / 10.0, getHeight() / rows.count };
    const auto slotsTop = rows.tabs + 2.0;
    for (auto& area : areas)
    {
        const auto slots = area->spec.slots;
        const auto width = 8.0 / (slots / 8);
        for (int i = 0; i < slots; ++i)
        {
            const auto x = 2.0 + (i / 8) * width, y = slotsTop + 2.0 * (i % 8);
            area->device[i]->setBounds (grid.cell (x, x + width, y, y + 2.0));
            area->local[i]->setBounds (area->device[i]->getBounds());
        }
        for (int k = 0; k < area->deviceBanks.size(); ++k)
            area->deviceBanks[k]->setBounds (grid.cell (0.0, 2.0, slotsTop + 2.0 * k, slotsTop + 2.0 + 2.0 * k));
        area->viewport.setBounds (grid.cell (0.0, 2.0, slotsTop, slotsTop + 16.0));
    }

    deviceTab.setBounds (grid.cell (0.0, 5.0, rows.tabs, rows.tabs + 2.0));
    localTab.setBounds (grid.cell (5.0, 10.0, rows.tabs, rows.tabs + 2.0));
    // The instrument's slots take the local slots' cells.
    placeMasks (*areas[(size_t) shownKind], areas[(size_t) shownKind]->device);
    for (int i = Masks::deviceSlots; i < Masks::tabRow; ++i)
        masks[i]->setVisible (false);
    masks[Masks::tabRow]->setBounds (grid.cell (0.0, 10.0, rows.tabs, rows.tabs + 2.0));
}

PRESET_PAGE_TEMPLATE
typename PRESET_PAGE::SmallRows PRESET_PAGE::smallRows() const
{
    // A page at the frame's top (portrait) shares it with the frame's header, which takes its top
    // four rows, and its view buttons and volume the bottom four; a page the frame places below its
    // header (landscape) has all its height.
    if (getY() == 0)
        return { 26.0, 4.0 };
    return { 18.5, 0.0 };
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::placeMasks (const Area& shown, const juce::OwnedArray<Slot>& slotCells)
{
    // Clipped to the viewport: a long list scrolls below its rounded window.
    const auto& viewport = shown.viewport;
    masks[Masks::localBankList]->setBounds (
        viewport.getBounds().withHeight (juce::jmin (viewport.getHeight(), shown.localBanks->getHeight())));
    const auto column = [] (const juce::OwnedArray<Bank>& banks)
    { return banks.getFirst()->getBounds().getUnion (banks.getLast()->getBounds()); };
    masks[Masks::firstKindBanks]->setBounds (column (areas.front()->deviceBanks));
    masks[Masks::lastKindBanks]->setBounds (column (areas.back()->deviceBanks));
    for (int row = 0; row < Masks::perRow; ++row)
        masks[Masks::localSlots + row]->setBounds (row < shown.spec.slots ? slotCells[row]->getBounds()
                                                                          : juce::Rectangle<int>());
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::paint (juce::Graphics& g)
{
    const auto background = AppColourIds::find (getLookAndFeel(), AppColourIds::editorBackgroundColourId);
    const auto placement = juce::RectanglePlacement::centred;

    if (layout->isSmallLayout())
    {
        const auto rows = smallRows();
        const auto rowHeight = getHeight() / rows.count;
        const auto top = rows.tabs > 0.0 ? juce::roundToInt (2.0 * getHeight() / 28.0) : 0;
        g.setColour (background);
        g.fillRect (0, top, getWidth(), getHeight() - top);
        const auto band = juce::Rectangle<double> (0.0, rows.tabs * rowHeight, getWidth(), 2.0 * rowHeight);
        if (wordmark != nullptr)
            wordmark->drawWithin (g, band.withSizeKeepingCentre (band.getWidth(), band.getHeight() * 0.6).toFloat(),
                                  placement, 1.0f);
        return;
    }

    g.fillAll (background);
    const PresetPageDetail::Grid grid { getWidth() / 11.0, getHeight() / 30.0 };
    const auto header = grid.cell (0.0, 11.0, 2.0, 4.0);
    const auto band = header.getHeight();
    const auto inset = juce::roundToInt (0.2 * band);
    const auto split = juce::roundToInt (5.5 * grid.column);

    if (wordmark != nullptr)
    {
        const auto markInset = juce::roundToInt (wordmarkInset * band);
        wordmark->drawWithin (g, header.withLeft (split).reduced (0, markInset).toFloat(), placement, 1.0f);
    }

    g.setColour (juce::Colour (PresetPageDetail::textArgb));
    g.setFont (juce::Font ("WendraFont", 15.0f, juce::Font::plain).withHeight (1.5f * (float) (band - 2 * inset)));
    g.drawFittedText ("LOCAL", header.withRight (split).reduced (0, inset), juce::Justification::centred, 8, 1.0f);
    const auto toolbox = grid.cell (0.0, 11.0, 20.0, 22.0);
    g.drawFittedText ("TOOLBOX", toolbox.reduced (0, juce::roundToInt (0.2 * toolbox.getHeight())),
                      juce::Justification::centred, 8, 1.0f);
}

#undef PRESET_PAGE_TEMPLATE
#undef PRESET_PAGE
