// The transfers of TovinWendraPresetPage, included by its header: moves decoded from drops and the
// save buttons, the windows that ask before a bank moves, renames, and the places the queue reads
// and writes.

#define PRESET_PAGE_TEMPLATE template <typename Slot, typename Bank, typename LocalList>
#define PRESET_PAGE TovinWendraPresetPage<Slot, Bank, LocalList>

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::decodeMoveOperationStrings (const juce::String& source, const juce::String& destination)
{
    const auto nameOnButton = [this] (MoveEndpoint from, MoveItemType type, int slot)
    {
        auto& area = areaOf (type);
        auto& row = from == MoveEndpoint::local ? area.local : area.toolbox;
        return row[slot] != nullptr ? row[slot]->getPresetName() : juce::String();
    };
    auto move = ::decodeMoveOperationStrings (moveWords(), source, destination, shownBanks(), nameOnButton);
    if (move.operations.empty())
        return;

    if (move.wholeBank)
        setFrameEnabled (false);
    if (move.alertId == 0)
        return moveQueue->addAndStart (std::move (move.operations));

    // A bank waits outside the queue, so no running transfer can start it before the answer.
    pendingGroup = waitForAnswer (std::move (move.operations));
    openWindow (move.alertId, move.title, move.message, { "Cancel", "OK" });
}

PRESET_PAGE_TEMPLATE
WaitingMove PRESET_PAGE::waitForAnswer (std::vector<std::unique_ptr<MoveOperation>> operations)
{
    WaitingMove waiting { std::move (operations), {}, {} };
    if (waiting.empty())
        return waiting;
    const auto& first = *waiting.operations.front();
    const auto kind = (int) first.itemType;
    if (first.sourceKind == MoveEndpoint::local)
        waiting.source = holdLocalBank (kind, first.sourceBank);
    if (first.destinationKind == MoveEndpoint::local)
        waiting.destination = holdLocalBank (kind, first.destinationBank);
    return waiting;
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::answerMoveWindow (bool confirmed)
{
    auto group = std::exchange (pendingGroup, {});
    if (confirmed && !group.empty())
    {
        if (group.bindToHeldBanks())
            return moveQueue->addAndStart (std::move (group.operations));
        tellBankGone();
    }
    if (moveQueue->isEmpty())
        setFrameEnabled (true);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::saveClicked (Area& area, bool toDevice)
{
    const auto& spec = area.spec;
    const auto& selector = toDevice ? area.deviceSelector : area.localSelector;
    const auto destination =
        spec.bankPrefix (toDevice ? spec.deviceWord : "LOCAL") + " " + juce::String ((int) selector.getValue());
    decodeMoveOperationStrings (spec.bankPrefix ("TOOLBOX") + " 0", destination);
}

PRESET_PAGE_TEMPLATE
ShownBanks PRESET_PAGE::shownBanks() const
{
    ShownBanks shown;
    for (size_t kind = 0; kind < areas.size() && kind < 2; ++kind)
    {
        shown.device[kind] = areas[kind]->shownDevice;
        shown.local[kind] = areas[kind]->shownLocal;
    }
    return shown;
}

PRESET_PAGE_TEMPLATE
int PRESET_PAGE::itemSize (MoveItemType type) const
{
    return type == MoveItemType::patch ? patchSize() : ToolboxContents::sequenceSize;
}

//==============================================================================
PRESET_PAGE_TEMPLATE
void PRESET_PAGE::presetButtonRenamed (Slot& button, const juce::String& newName)
{
    juce::Logger::writeToLog ("preset label changed");
    for (auto& area : areas)
    {
        const auto kind = kindOf (*area);
        const auto slot = area->local.indexOf (&button);
        if (slot >= 0)
        {
            renameLocal (kind, area->shownLocal, slot, newName);
            showNameOnFrame (kind, newName);
            return;
        }
        const auto deviceSlot = area->device.indexOf (&button);
        if (deviceSlot >= 0)
        {
            const auto type = (MoveItemType) kind;
            moveQueue->sendNameWrite (type, area->shownDevice * area->spec.slots + deviceSlot, newName);
            showNameOnFrame (kind, newName);
            area->deviceNames[(size_t) area->shownDevice].set (deviceSlot, newName);
            return;
        }
    }
}

//==============================================================================
PRESET_PAGE_TEMPLATE
bool PRESET_PAGE::handleTransferReply (const juce::MidiMessage& message)
{
    const auto isAnswer = instrumentPassesOnAnAnswer();
    if (message.isSysEx())
        return moveQueue->handleReply (message, isAnswer);

    // The state object's notice that a whole sequence dump has arrived.
    juce::MidiRPNMessage notice;
    if (!message.isController() ||
        !sequenceNotice.parseControllerMessage (message.getChannel(), message.getControllerNumber(),
                                                message.getControllerValue(), notice))
        return false;
    if (!isAnswer || !notice.isNRPN || notice.parameterNumber != 33 * 128 + 127 || (notice.value & 0x7F) != 1)
        return false;
    juce::Array<juce::uint8> notes, settings;
    receivedSequence (notes, settings);
    moveQueue->sequenceReceived (notes, settings);
    return false;
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::read (MoveOperation& operation)
{
    const auto kind = (int) operation.itemType;
    if (operation.sourceKind == MoveEndpoint::local)
        return readLocal (kind, operation.sourceBank, operation.sourceSlot, operation.data, operation.name);

    auto& area = areaOf (operation.itemType);
    operation.name = area.toolboxNames[operation.sourceSlot];
    operation.data = area.toolboxData[(size_t) juce::jlimit (0, area.spec.slots - 1, operation.sourceSlot)];
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::write (const MoveOperation& operation)
{
    repaint(); // the count of items left
    auto& area = areaOf (operation.itemType);
    const auto slot = operation.destinationSlot;
    switch (operation.destinationKind)
    {
        case MoveEndpoint::local:
            writeLocal (kindOf (area), operation.destinationBank, slot, operation.data, operation.name);
            if (operation.destinationBank == area.shownLocal && area.local[slot] != nullptr)
                area.local[slot]->setPresetName (operation.name);
            return;
        case MoveEndpoint::toolbox:
        {
            if (!juce::isPositiveAndBelow (slot, area.spec.slots))
                return;
            juce::Array<juce::uint8> data;
            for (int i = 0; i < itemSize (operation.itemType); ++i)
                data.add (operation.data[i]);
            area.toolboxData[(size_t) slot] = data;
            area.toolboxNames.set (slot, operation.name);
            area.toolbox[slot]->setPresetName (operation.name);
            area.toolbox[slot]->setEmpty (false);
            return;
        }
        case MoveEndpoint::file:
            return writeExport (operation);
        case MoveEndpoint::device:
            return;
    }
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::showDeviceName (MoveItemType type, int bank, int slot, const juce::String& name)
{
    repaint(); // the count of items left
    auto& area = areaOf (type);
    if (!juce::isPositiveAndBelow (bank, (int) area.deviceNames.size()))
        return;
    area.deviceNames[(size_t) bank].set (slot, name);
    if (bank == area.shownDevice && area.device[slot] != nullptr)
        area.device[slot]->setPresetName (name);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::paintOverChildren (juce::Graphics& g)
{
    if (isEnabled() || moveQueue == nullptr || moveQueue->isEmpty())
        return;
    g.fillAll (juce::Colours::black.withAlpha (0.35f));
    const auto band = getLocalBounds().withSizeKeepingCentre (getWidth(), getHeight() / 8);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRect (band);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("WendraFont", 15.0f, juce::Font::plain).withHeight ((float) band.getHeight() * 0.4f));
    g.drawFittedText ("TRANSFERRING - " + juce::String (moveQueue->size()) + " LEFT", band,
                      juce::Justification::centred, 1);
}

PRESET_PAGE_TEMPLATE
void PRESET_PAGE::transferFailed (const juce::String& text)
{
    openWindow (transferFailedWindow, "Transfer Failed", text, { "OK" });
}

#undef PRESET_PAGE_TEMPLATE
#undef PRESET_PAGE
