// The effect slots of the Zelka 8 and Dravik 8 effects page: how a slot shows its type, and the
// transaction of a type change (snapshot at the drag start, preview, commit or revert).

#include "frames/ZelkaDravikFrames.h"
#include "pages/effects/ThreeSlotFxPage.h"
#include "pages/effects/device/DelayTimeScale.h"

// Matches by address and gives -1 for a slider that is no type selector, so the result must be
// tested before it is used as an index.
int ThreeSlotFxPage::slotOfSelector (const juce::Slider* slider) const
{
    for (int slot = 0; slot < slotCount; ++slot)
        if (typeSelectors[(size_t) slot].get() == slider)
            return slot;

    return -1;
}

int ThreeSlotFxPage::positionOf (int slot) const { return (int) typeSelectors[(size_t) slot]->getValue(); }

const FxTypeInfo& ThreeSlotFxPage::typeAt (int slot) const
{
    // A rebuild keeps the selector's position, so it is always a position of the list.
    return *fxTypes[juce::jlimit (0, fxTypes.size() - 1, positionOf (slot))];
}

// Looks the type up by its identifier, not by its place in the list, because the two can differ. A
// type missing from the current list counts as no delay.
bool ThreeSlotFxPage::isDelayTimeParam (int typeIdentifier, int parameterIndex) const
{
    if (parameterIndex != 1)
        return false;

    for (const auto* entry : fxTypes)
        if (entry->type == typeIdentifier)
            return entry->family == delayFxFamily;

    return false;
}

// Passing 1, the delay time's own index, reduces the question to whether the slot's type belongs
// to the delay family.
bool ThreeSlotFxPage::holdsDelay (int slot) const { return isDelayTimeParam (typeAt (slot).type, 1); }

FxSlotType ThreeSlotFxPage::slotTypeOf (const FxTypeInfo& entry) const
{
    return { entry.type, entry.family, entry.doubleSlot != 0 };
}

void ThreeSlotFxPage::setCaptions (int slot, const FxTypeInfo& entry)
{
    for (int j = 0; j < knobsPerSlot; ++j)
        getParamKnob (slot, j).nameLabel.setText (entry.parameterNames[j], juce::dontSendNotification);
}

// Relies on the type already being shown. A negative starting value means the type leaves that
// knob as it stands.
void ThreeSlotFxPage::applyStartingValues (int slot, const FxTypeInfo& entry)
{
    for (int j = 0; j < knobsPerSlot; ++j)
    {
        const auto start = entry.initialValues[j];

        if (start < 0)
            continue;

        getParamKnob (slot, j).setValueAndRefresh (start, juce::dontSendNotification);

        // A delay's time goes to two knobs: the plain one takes the raw value, the Time knob a
        // position that includes the sync state. A start of 60 lands on 67 when synced and on 188
        // when free.
        if (isDelayTimeParam (entry.type, j))
            getTimeKnob (slot).setValueAndText (DelayTimeKnob::positionForStartingTime (start, delaySynced),
                                                juce::dontSendNotification);
    }
}

void ThreeSlotFxPage::setSelectorTextColour (int slot, bool refused)
{
    auto& selector = getTypeSelector (slot);

    if (refused)
        selector.setValueTextColour (juce::Colour (refusedTextColour));
    else
        selector.clearValueTextColour();
}

// Shows a type the instrument holds, without notifying listeners. An identifier outside the list
// falls back to 0. In the full list the identifier is translated through `fxListPosition`; in the
// shorter lists it serves as the position itself.
void ThreeSlotFxPage::selectFxType (int typeIdentifier, int slot)
{
    auto position = juce::isPositiveAndBelow (typeIdentifier, fxTypes.size()) ? typeIdentifier : 0;

    if (listMode == FxListKind::full)
        position = fxListPosition[(size_t) position];

    getTypeSelector (slot).setValueAndText (position, juce::dontSendNotification);
    // What the instrument holds is never a refused choice.
    setSelectorTextColour (slot, false);

    // Read after the selector has been set, since `typeAt` takes the type from the selector's
    // position.
    const auto& entry = typeAt (slot);
    setCaptions (slot, entry);
    updateVisibility();
    applyStartingValues (slot, entry);
}

//==============================================================================
void ThreeSlotFxPage::snapshotFxSlot (int slot)
{
    // The held position is what preview, commit and the assignment rules compare with, so the
    // snapshot has to be taken before the selector moves.
    prevTypes[(size_t) slot] = positionOf (slot);

    // For a delay the Time knob's position is kept instead of the raw time, because it also says
    // which half, synced or free, the knob was in. `revertFxSlot` makes the same distinction when
    // it writes the values back.
    for (int j = 0; j < knobsPerSlot; ++j)
        prevParams[(size_t) slot][(size_t) j] =
            (int) (j == 1 && holdsDelay (slot) ? getTimeKnob (slot).getValue() : getParamKnob (slot, j).getValue());
}

// Previews the type under the selector: captions, visible knobs and starting values change, but
// nothing is sent to the instrument here.
void ThreeSlotFxPage::showFxType (int slot)
{
    const auto position = positionOf (slot);
    const auto& entry = typeAt (slot);

    setCaptions (slot, entry);
    updateVisibility();
    applyStartingValues (slot, entry);

    // Back on the held type, the starting values just applied would hide the user's own settings,
    // so the snapshot is put back over them.
    if (position == prevTypes[(size_t) slot])
        revertFxSlot (slot, false);

    setSelectorTextColour (slot, !canAssignFxType (slot, position));
}

// Ends the change in one of three ways: an unchanged type restores its values quietly, a refused
// one goes back with an error, and an allowed one is sent. The message counts slots from 1 and
// carries the type's identifier, not its list position.
void ThreeSlotFxPage::commitFxType (int slot)
{
    const auto position = positionOf (slot);

    if (position == prevTypes[(size_t) slot])
        revertFxSlot (slot, false);
    else if (!canAssignFxType (slot, position))
        revertFxSlot (slot, true);
    else
        sendFxNrpn (slot + 1, 0, fxTypes[position]->type);
}

// A refusal by the rules also leaves its reason in `errorText`, which `showFxError` displays. That
// is why `commitFxType` asks here before it reverts with an error.
bool ThreeSlotFxPage::canAssignFxType (int slot, int listPosition)
{
    if (!juce::isPositiveAndBelow (listPosition, fxTypes.size()))
        return false;

    // The rules compare identifiers, so the held list position is converted first; a position
    // outside the list counts as type 0.
    const auto heldPosition = prevTypes[(size_t) slot];
    const auto heldType =
        juce::isPositiveAndBelow (heldPosition, fxTypes.size()) ? (int) fxTypes[heldPosition]->type : 0;

    // Room for exactly the two slots other than this one. Their types are read from the selectors
    // as they stand now, not from the snapshots.
    std::array<FxSlotType, 2> neighbours;

    for (int other = 0, n = 0; other < slotCount; ++other)
        if (other != slot)
            neighbours[(size_t) n++] = slotTypeOf (typeAt (other));

    const auto refusal = checkFxAssignment (slotTypeOf (*fxTypes[listPosition]), heldType, neighbours);

    if (refusal == FxAssignRefusal::none)
        return true;

    errorText = fxAssignRefusalText (refusal);
    return false;
}

// Restores the snapshot. Without `showError` the selector is expected to be on the held position
// already, as in both quiet calls, so only captions and knobs are written.
void ThreeSlotFxPage::revertFxSlot (int slot, bool showError)
{
    const auto heldPosition = prevTypes[(size_t) slot];

    if (showError)
    {
        showFxError (slot);
        // Must come before `typeAt` and `holdsDelay` below, which read the selector; otherwise the
        // refused type would decide the captions and which knob receives the held time.
        getTypeSelector (slot).setValueAndText (heldPosition, juce::dontSendNotification);
        setSelectorTextColour (slot, false);
    }

    const auto& entry = typeAt (slot);
    setCaptions (slot, entry);

    for (int j = 0; j < knobsPerSlot; ++j)
    {
        const auto held = prevParams[(size_t) slot][(size_t) j];

        if (j == 1 && holdsDelay (slot))
            getTimeKnob (slot).setValueAndText (held, juce::dontSendNotification);
        else
            getParamKnob (slot, j).setValueAndRefresh (held, juce::dontSendNotification);
    }

    updateVisibility();
}

void ThreeSlotFxPage::showFxError (int slot)
{
    errorSlot = slot;
    errorLabel.setText (errorText, juce::dontSendNotification);
    errorLabel.setVisible (true);
    resized();

    // Created at the first error and reused for later ones.
    if (bannerTimer == nullptr)
        bannerTimer = getFrame().getTimers().createTimer ([this] { hideFxError(); });

    bannerTimer->start (bannerMs);
}

void ThreeSlotFxPage::hideFxError()
{
    errorLabel.setText ({}, juce::dontSendNotification);
    errorLabel.setVisible (false);

    // There is no timer until an error has been shown.
    if (bannerTimer != nullptr)
        bannerTimer->stop();
}
