/*
 * Keeps the page's controls and the instrument in step in both directions. Incoming controller
 * messages enter through setUiVal, which collects NRPN parts and handles the rest as plain control
 * changes; the controls they set directly are updated without notification. User changes arrive in
 * sliderValueChanged and leave as control changes or NRPNs, while a type selector only previews
 * until its drag ends. Both directions share delaySynced, which decides how a received time is
 * read and whether the sync switch must be sent before a new one. A version reported in the
 * discovery tree rebuilds the type list, after which the selectors must be refreshed.
 */
#include "pages/effects/ThreeSlotFxPage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "pages/effects/FxTypeInfos.h"
#include "pages/effects/device/DelayTimeScale.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"

namespace
{

// The page both sends these controller numbers and follows them when they come in.
enum Controller
{
    distortionController = 12,
    delayModeController = 41,
    delaySyncController = 55,
    fxLevelController = 73,
    audioInController = 83
};

// A text's index is the controller value sent for it, so "Long" is 2. The upper limit in
// handleControlChange has to change with the length of this list.
const juce::StringArray delayModeTexts { "Colour", "Clean", "Long" };

// Sets the range to the 7-bit MIDI values in whole steps. The start value is set silently and
// before the listener is added, so building the page sends nothing.
void setUpKnob (ZelkaRotarySlider& knob, const juce::String& caption, juce::Slider::Listener& listener)
{
    knob.nameLabel.setText (caption, juce::dontSendNotification);
    knob.setRange (0.0, 127.0, 1.0);
    knob.setValue (0.0, juce::dontSendNotification);
    knob.addListener (&listener);
}
} // namespace

// The model differences are kept by reference, so they have to outlive the page.
ThreeSlotFxPage::ThreeSlotFxPage (ZelkaDravikFrame& owner, int deviceIndex, juce::ValueTree tree,
                                  const ThreeSlotFxModel& differences)
    : ZelkaDravikFxPage (owner, deviceIndex, tree, "Effects")
    , model (differences)
    , layout (*TovinAppLayoutHelper::getInstance())
    , discoveryTree (tree.getChildWithName (QVT_Tree_Ids::discovery))
{
    discoveryTree.addListener (this);
    // The controls must exist before the version is looked at, since a known version refreshes the
    // selector of each slot.
    setUpControls();

    // A page built for an instrument already identified offers its list at once.
    updateListForVersion (discoveryTree[QVT_Tree_Ids::version].toString());
}

// Ends the banner timer and the tree subscription before the members their callbacks use are
// destroyed.
ThreeSlotFxPage::~ThreeSlotFxPage()
{
    bannerTimer.reset();
    discoveryTree.removeListener (this);
}

void ThreeSlotFxPage::setUpControls()
{
    presetEditor.configure (PresetEditor::effectPresets, model.presetModelByte);
    presetEditor.setListener (this);
    addAndMakeVisible (presetEditor);

    delayModeSlider.getNameLabel().setText ("Delay Mode", juce::dontSendNotification);
    delayModeSlider.setRange (0.0, delayModeTexts.size() - 1.0, 1.0);

    for (int i = 0; i < delayModeTexts.size(); ++i)
        delayModeSlider.setItemText (i, delayModeTexts[i]);

    delayModeSlider.setValueAndText (0.0, juce::dontSendNotification);
    delayModeSlider.addListener (this);
    addAndMakeVisible (delayModeSlider);

    if (model.hasDistortion)
    {
        distortionKnob = std::make_unique<ZelkaRotarySlider>();
        setUpKnob (*distortionKnob, "Distortion", *this);
        addAndMakeVisible (*distortionKnob);
    }

    setUpKnob (fxLevelKnob, "FX Level", *this);
    setUpKnob (audioInKnob, "Audio In", *this);
    addAndMakeVisible (fxLevelKnob);
    addAndMakeVisible (audioInKnob);

    // Builds the list from listMode's initial value, the full list. It has to precede the slot
    // loop, which fills the selectors from the list and captions the knobs from its first record,
    // so the list must not be empty.
    buildFxList (listMode);

    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& selector = *(typeSelectors[(size_t) slot] = std::make_unique<ZelkaTextSlider>());
        selector.getNameLabel().setText ("Type", juce::dontSendNotification);
        refreshTypeSelector (slot);
        selector.addListener (this);
        selector.setValueAndText (0.0, juce::dontSendNotification);
        addAndMakeVisible (selector);

        for (int j = 0; j < knobsPerSlot; ++j)
        {
            auto& knob = *(paramKnobs[(size_t) (slot * knobsPerSlot + j)] = std::make_unique<ZelkaRotarySlider>());
            setUpKnob (knob, fxTypes[0]->parameterNames[j], *this);
            // One index packs the slot and the parameter. With six knobs per slot, parameter 3 of
            // slot 2 gets 2 * 6 + 3 = 15, which sliderValueChanged unpacks into slot number 3 and
            // parameter number 4.
            knob.knobIndex = slot * knobsPerSlot + j;
            addAndMakeVisible (knob);
        }

        auto& time = *(timeKnobs[(size_t) slot] = std::make_unique<ZelkaRotaryTextSlider>());
        time.setRange (0.0, DelayTimeKnob::positionCount - 1.0, 1.0);

        for (int position = 0; position < DelayTimeKnob::positionCount; ++position)
            time.setTextForValue (position, DelayTimeKnob::textFor (position));

        time.addListener (this);
        time.setValueAndText (DelayTimeKnob::freeStart, juce::dontSendNotification);
        // Unlike a parameter knob's index, this is the plain slot number, which sendTime takes as
        // it is.
        time.knobIndex = slot;
        time.nameLabel.setText ("Time", juce::dontSendNotification);
        // Starts hidden, as updateVisibility() shows it only for a delay. It is brought to the
        // front because it lies on the second parameter knob.
        addChildComponent (time);
        time.toFront (false);

        auto& header = *(slotHeaders[(size_t) slot] = std::make_unique<juce::Label>());
        header.setText ("FX-" + juce::String (slot + 1), juce::dontSendNotification);
        header.setEditable (false);
        addAndMakeVisible (header);
    }

    errorLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff505050).withAlpha ((juce::uint8) 0xe6));
    errorLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    errorLabel.setJustificationType (juce::Justification::centred);
    errorLabel.setAlwaysOnTop (true);
    // Shown for a moment over the slots, it lets the clicks through to them.
    errorLabel.setInterceptsMouseClicks (false, false);
    addChildComponent (errorLabel);
}

//==============================================================================
void ThreeSlotFxPage::setUiVal (const juce::MidiMessage& message, int)
{
    markFxPresetEdited();

    if (!message.isController())
        return;

    if (!takeNrpnPart (message))
        handleControlChange (message.getControllerNumber(), message.getControllerValue());
}

void ThreeSlotFxPage::handleNrpn (const juce::MidiRPNMessage& nrpn)
{
    // The slot is the parameter LSB, the slot's parameter the data MSB, the value the data LSB.
    int bytes[4] = { 0, 0, 0, 0 };
    ZelkaDravikFrame::nrpnToDataBytes (nrpn, bytes);
    const auto slotNumber = bytes[0], value = bytes[2], parameter = bytes[3];

    // Parameter 0 is the type and 1 to knobsPerSlot are the knobs. A slot number of 0 or 4, or a
    // parameter beyond the last knob, is ignored, which keeps the array indexes below in range.
    if (slotNumber < 1 || slotNumber > slotCount || parameter > knobsPerSlot)
        return;

    const auto slot = slotNumber - 1;

    // Parameter numbers start at 1 for the knobs, so number 2 is the knob at index 1, the one the
    // Time knob replaces. The same time value can stand for a free or a synced position, so
    // delaySynced goes into the conversion.
    if (parameter == 0)
        selectFxType (value, slot);
    else if (parameter == 2 && holdsDelay (slot))
        getTimeKnob (slot).setValueAndText (DelayTimeKnob::positionForReceivedTime (value, delaySynced),
                                            juce::dontSendNotification);
    else
        getParamKnob (slot, parameter - 1).setValueAndRefresh (value, juce::dontSendNotification);
}

void ThreeSlotFxPage::handleControlChange (int controller, int value)
{
    switch (controller)
    {
        case distortionController:
            if (distortionKnob != nullptr)
                distortionKnob->setValueAndRefresh (value, juce::dontSendNotification);
            break;
        case fxLevelController:
            fxLevelKnob.setValueAndRefresh (value, juce::dontSendNotification);
            break;
        case audioInController:
            audioInKnob.setValueAndRefresh (value, juce::dontSendNotification);
            break;
        case delayModeController:
            // The switch has three positions, so a value from 3 to 127 shows the last one.
            delayModeSlider.setValueAndText (juce::jmin (value, 2), juce::dontSendNotification);
            break;
        case delaySyncController:
            // Follows the usual MIDI rule for switches: 0 to 63 is off, 64 to 127 is on.
            followSyncSwitch (value >= 64);
            break;
        default:
            break;
    }
}

void ThreeSlotFxPage::followSyncSwitch (bool synced)
{
    // The instrument repeats its switch with every patch it reports: only a change moves the knobs,
    // so a report heard twice shows what it shows once.
    if (synced == delaySynced)
        return;

    // The sync switch is common to the whole page, so the Time knobs of all slots move, including
    // those hidden because their slot holds no delay.
    delaySynced = synced;

    for (auto& time : timeKnobs)
        time->setValueAndText (DelayTimeKnob::positionAfterSyncChange ((int) time->getValue(), synced),
                               juce::dontSendNotification);
}

//==============================================================================
void ThreeSlotFxPage::sliderValueChanged (juce::Slider* slider)
{
    markFxPresetEdited();

    if (const auto slot = slotOfSelector (slider); slot >= 0)
    {
        showFxType (slot);
        return;
    }

    const auto value = (int) slider->getValue();

    // The single controls are recognised by address before the casts. The distortion, level and
    // input knobs have the same class as the slot knobs and would otherwise be sent as slot
    // parameters.
    if (slider == &delayModeSlider)
        sendControlChange (delayModeController, value);
    else if (slider == distortionKnob.get())
        sendControlChange (distortionController, value);
    else if (slider == &fxLevelKnob)
        sendControlChange (fxLevelController, value);
    else if (slider == &audioInKnob)
        sendControlChange (audioInController, value);
    else if (auto* time = dynamic_cast<ZelkaRotaryTextSlider*> (slider))
        sendTime (time->knobIndex, value);
    else if (auto* knob = dynamic_cast<ZelkaRotarySlider*> (slider))
        sendFxNrpn (knob->knobIndex / knobsPerSlot + 1, knob->knobIndex % knobsPerSlot + 1, value);
}

// Takes the snapshot before the first preview changes the slot, so that a refused type can be
// reverted.
void ThreeSlotFxPage::sliderDragStarted (juce::Slider* slider)
{
    if (const auto slot = slotOfSelector (slider); slot >= 0)
        snapshotFxSlot (slot);
}

void ThreeSlotFxPage::sliderDragEnded (juce::Slider* slider)
{
    if (const auto slot = slotOfSelector (slider); slot >= 0)
        commitFxType (slot);
}

void ThreeSlotFxPage::sendControlChange (int controller, int value)
{
    getFrame().sendMidi (ZelkaDravikFrameTables::Source::effects,
                         juce::MidiMessage::controllerEvent (1, controller, value));
}

// Example: with delaySynced false, moving to a synced position stores true, sends CC 55 with 127
// and then the time value. A further move within the synced half sends the time value alone.
void ThreeSlotFxPage::sendTime (int slot, int position)
{
    // The instrument keeps one time value and the sync switch; crossing halves flips the switch first.
    const auto synced = DelayTimeKnob::isSynced (position);

    if (synced != delaySynced)
    {
        delaySynced = synced;
        sendControlChange (delaySyncController, synced ? 127 : 0);
    }

    // The 2 is the parameter number of the delay time, the same one handleNrpn checks for. Slots
    // count from 1 in the message and from 0 on the page.
    sendFxNrpn (slot + 1, 2, DelayTimeKnob::timeValueFor (position));
}

// A slot knob with index 15 turned to 100 arrives here as slot number 3, data MSB 4 and data LSB
// 100.
void ThreeSlotFxPage::sendFxNrpn (int slotNumber, int dataMsb, int dataLsb)
{
    getFrame().sendNrpn ({ ZelkaDravikFrameTables::pageNrpnChannel,
                           { ZelkaDravikControllers::Nrpn::effects, slotNumber, dataMsb, dataLsb } },
                         ZelkaDravikFrameTables::Source::effects);
}

//==============================================================================
void ThreeSlotFxPage::sendPresetEditorMessage (const juce::MidiMessage& message) { getFrame().sendMidi (message); }

void ThreeSlotFxPage::setFxPresetName (const juce::String& name, int bank, int number)
{
    presetEditor.setPreset (name, bank, number);
}

// Passing false also arms markFxPresetEdited again, so the next edit clears the shown preset name.
void ThreeSlotFxPage::setFxPresetEdited (bool edited)
{
    presetEdited = edited;
    showPresetListMarker (edited);
}

// The cast yields null when the frame has no preset page or one of another class, and then the
// marker is left alone.
void ThreeSlotFxPage::showPresetListMarker (bool edited)
{
    if (auto* presets = dynamic_cast<ZelkaDravikPresetPage*> (getFrame().getPage (ZelkaDravikFrame::Role::preset)))
        presets->getPresetList().setFxPresetLoaded (!edited);
}

void ThreeSlotFxPage::markFxPresetEdited()
{
    // Later edits stop here, so the name, number and list marker are reset once until the flag is
    // cleared.
    if (presetEdited)
        return;

    // While the instrument sends a preset's values, they belong to that preset.
    if (auto* state = getFrame().getModelState(); state != nullptr && state->fxPresetNameReceived)
        return;

    setFxPresetEdited (true);
    presetEditor.setPreset (PresetEditor::noFxPresetText, 0, 0);
    presetEditor.showNumber (0, 0, true);
}

//==============================================================================
void ThreeSlotFxPage::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A ValueTree listener also hears changes in the tree's children, so the tree is compared as
    // well as the property.
    if (tree == discoveryTree && property == QVT_Tree_Ids::version)
        updateListForVersion (tree[property].toString());
}

// An unknown version leaves the present list in place.
void ThreeSlotFxPage::updateListForVersion (const juce::String& version)
{
    if (!QVT_Shared::isKnownVersion (version))
        return;

    // The model needs at least one step, because front() on an empty vector is undefined.
    auto kind = model.listSteps.front().list;

    // The last matching step wins, so the rows must be in ascending order of version. With steps
    // from "1.1" and "1.2" after the base row, version "1.1" takes the second row and "1.3" the
    // third.
    for (const auto& step : model.listSteps)
        if (step.fromVersion != nullptr && QVT_Shared::compareVersionStrings (version, step.fromVersion) >= 0)
            kind = step.list;

    // The list comes first, since the selectors take their range and names from it.
    buildFxList (kind);

    for (int slot = 0; slot < slotCount; ++slot)
        refreshTypeSelector (slot);
}

// Replaces the records, so a reference to an old one must not be kept across this call. The
// selectors keep their former names until refreshTypeSelector runs.
void ThreeSlotFxPage::buildFxList (FxListKind kind)
{
    listMode = kind;
    buildFxTypeInfos (fxTypes, kind);
}

void ThreeSlotFxPage::refreshTypeSelector (int slot)
{
    auto& selector = getTypeSelector (slot);
    selector.setRange (0.0, fxTypes.size() - 1.0, 1.0);

    for (int position = 0; position < fxTypes.size(); ++position)
        selector.setItemText (position, fxTypes[position]->name);

    // Setting the present value again makes the selector take its text from the new names, without
    // sending. The range set above limits a position that lies beyond the end of a shorter list.
    selector.setValueAndText (selector.getValue(), juce::dontSendNotification);
}

//==============================================================================
void ThreeSlotFxPage::setSubPage (int view)
{
    // resized() reads the stored view back, and is called directly because the page's size has not
    // changed. In the normal layout the choice is only remembered for the next small one.
    setSmallView (view);
    resized();
}
