/*
 * Runs a synthesizer's live page in both directions. User input reaches the JUCE listener
 * callbacks, which turn it into channel messages or SysEx and send it through `frame`; incoming
 * messages enter at `setUiVal` and set the controls without notification, so that they are not
 * echoed. The selected chord button decides where the eight-note row comes from: button 0 uses the
 * custom offsets from the root, the others a scale picked in the list. `resized` places everything
 * and then calls `applyAnimationEditMode`, which decides what is visible from the layout size and
 * the edit mode.
 */
#include "pages/live/TovinSynth2LiveSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinWendraFrames.h"
#include "pages/device/TovinWendraSoundCodes.h"
#include "pages/live/LiveControls.h"

namespace Synth2Rules = TovinSynth2LiveRules;

namespace
{
namespace Cc = TovinWendraSoundCodes::Cc;
constexpr int tempoCoarseCc = LiveTempo::coarseCc, tempoFineCc = LiveTempo::fineCc;
// Shifts signed parameters into controller range: -63 to 63 travels as 0 to 126.
constexpr int signedOffset = 63;
const char* const chordTexts[] { "CUSTOM",    "MAJOR",      "MINOR",     "DIMINISHED",
                                 "MAJOR AUG", "PENTATONIC", "CHROMATIC", "BLUES" };

void setNoteTexts (WendraTextSlider& slider)
{
    // Octaves are counted with middle C as C4, so note 60 reads "C4".
    for (int note = 0; note < 128; ++note)
        slider.setTextForValue (note, juce::MidiMessage::getMidiNoteName (note, true, true, 4));
}

void setUpNoteSlider (WendraTextSlider& slider)
{
    // The range comes before the value, since a JUCE slider limits a value to its current range
    // and 60 lies outside the default one.
    slider.setRange (0, 127, 1);
    setNoteTexts (slider);
    slider.setValueTextHeight (0.3);
    slider.hideNameLabel();
    slider.setValueAndText (60, juce::dontSendNotification);
}

const Synth2Rules::PerformanceParameter& parameterOf (const WendraTextSlider& selector)
{
    // The selector's value is an index into the parameter table; the clamp keeps the lookup inside
    // it whatever the selector holds.
    return Synth2Rules::performanceParameters()[(size_t) juce::jlimit (0, Synth2Rules::performanceParameterCount - 1,
                                                                       (int) selector.getValue())];
}
} // namespace

TovinSynth2LiveSection::TovinSynth2LiveSection (TovinSynth2Section& owner, int number)
    : frame (owner)
    , deviceNumber (number)
    , heldNotes (owner, [this] (const juce::MidiMessage& note) { sendChannelMessage (note); })
    , animationRows (*this, owner.getTimers(),
                     { Synth2Rules::animationTargetNames(), nullptr, juce::Colour (0xff1b8ccc), false },
                     [this] (const juce::MidiMessage& m) { sendChannelMessage (m); })
{
    // Notes played on the on-screen keys come back through `handleNoteOn` and `handleNoteOff`.
    keys.state.addListener (this);

    for (auto* text : { "3", "2", "1" })
    {
        auto* zoom = zoomButtons.add (new juce::TextButton (text));
        zoom->setRadioGroupId (1);
        zoom->setClickingTogglesState (true);
        zoom->addListener (this);
        addAndMakeVisible (zoom);
    }
    // Button 0 is "3", the widest zoom, which `resized` turns into 21 white keys.
    zoomButtons[0]->setToggleState (true, juce::dontSendNotification);

    tapButton.addListener (this);
    addAndMakeVisible (tapButton);

    tempoSlider.setRange (LiveTempo::minTempo, LiveTempo::maxTempo, 1);
    tempoSlider.setValue (120, juce::dontSendNotification);
    tempoSlider.setTextValueSuffix (" BPM");
    tempoSlider.addListener (this);
    addAndMakeVisible (tempoSlider);

    scaleList.addItemList (Synth2Rules::scaleNames(), 1);
    scaleList.setTextWhenNothingSelected ("<CUSTOM>");
    scaleList.setTextWhenNoChoicesAvailable ("<CUSTOM>");
    scaleList.setJustificationType (juce::Justification::centred);
    scaleList.addListener (this);
    addAndMakeVisible (scaleList);

    setUpNoteSlider (rootNoteSlider);
    rootNoteSlider.addListener (this);
    addAndMakeVisible (rootNoteSlider);

    pitchBendWheel.setRange (-8192, 8191, 1);
    pitchBendWheel.setValue (0, juce::dontSendNotification);
    pitchBendWheel.addListener (this);
    addAndMakeVisible (pitchBendWheel);

    modWheel.setSliderStyle (juce::Slider::LinearBarVertical);
    modWheel.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    modWheel.setRange (0, 127, 1);
    modWheel.addListener (this);
    addAndMakeVisible (modWheel);

    for (auto* text : chordTexts)
    {
        // The names are kept beside the buttons in the same order, because the whole list goes to
        // `frame` whenever a scale is renamed.
        chordButtonNames.add (text);
        auto* chord = chordButtons.add (new juce::TextButton (text));
        chord->setRadioGroupId (2);
        chord->setClickingTogglesState (true);
        chord->addListener (this);
        addAndMakeVisible (chord);
    }
    // Without notification, so building the page sends no scale change to the instrument.
    chordButtons[4]->setToggleState (true, juce::dontSendNotification);

    for (int i = 0; i < Synth2Rules::notesPerScale; ++i)
    {
        auto* note = noteSliders.add (new WendraTextSlider());
        setUpNoteSlider (*note);
        note->addListener (this);
        addAndMakeVisible (note);
    }

    const auto parameterNames = Synth2Rules::performanceParameterNames();
    for (int slot = 0; slot < slotCount; ++slot)
    {
        // The selector has to be in its array before `setSlotRange` runs, as the range is looked
        // up through it. The value slider must be there too, and its range is set before its
        // value.
        auto* selector = slotSelectors.add (new WendraTextSlider());
        setUpLiveSelector (*selector, parameterNames, 0.55, slot);
        selector->setValueTextColour (juce::Colours::white);
        selector->addListener (this);

        auto* value = slotValueSliders.add (new WendraBoxSlider());
        value->nameLabel.setText (juce::String (slot + 1), juce::dontSendNotification);
        setSlotRange (slot);
        value->setValueAndRefresh (slot, juce::dontSendNotification);
        nameKnobSlot ({ value }, *selector, slot);
        value->addListener (this);
        addAndMakeVisible (value);
        addAndMakeVisible (selector);

        // No parameter of the table is a switch, so the switches stay hidden; each still sends.
        auto* onOff = slotSwitches.add (new WendraBoxButton ("OFF", "ON"));
        onOff->addListener (this);
        addChildComponent (onOff);
    }

    masks = std::make_unique<LiveMasks> (*this, maskPlaces()); // over the controls
    // The page starts on a preset scale, whose notes are shown but cannot be edited.
    setNoteSlidersEnabled (false);
}

// Unregisters while the members are still alive, so no note callback can reach a partly destroyed
// page.
TovinSynth2LiveSection::~TovinSynth2LiveSection() { keys.state.removeListener (this); }

// Outgoing

void TovinSynth2LiveSection::sendChannelMessage (const juce::MidiMessage& message)
{
    frame.sendMidi (channelSource, message);
}

void TovinSynth2LiveSection::sendController (int controller, int value)
{
    // Controllers go out on channel 1 with the value cut to seven bits; callers add any signed
    // offset first.
    sendChannelMessage (juce::MidiMessage::controllerEvent (1, controller, value & 0x7f));
}

void TovinSynth2LiveSection::handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    // The note-off is handed over together with the note-on, so `heldNotes` has the matching
    // release from the start.
    heldNotes.press (juce::MidiMessage::noteOn (channel, note, velocity),
                     juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0));
}

void TovinSynth2LiveSection::handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    heldNotes.release (juce::MidiMessage::noteOff (channel, note, velocity));
}

void TovinSynth2LiveSection::sliderValueChanged (juce::Slider* slider)
{
    const int value = juce::roundToInt (slider->getValue());
    if (slider == &tempoSlider)
    {
        // One tempo takes two controllers, sent coarse part first.
        const auto codes = LiveTempo::encodeTempo (value);
        sendController (tempoCoarseCc, codes.coarse);
        sendController (tempoFineCc, codes.fine);
    }
    else if (slider == &pitchBendWheel)
        sendChannelMessage (juce::MidiMessage::pitchWheel (1, value + 8192));
    else if (slider == &modWheel)
        sendController (Cc::modWheel, value);
    else if (const int note = noteSliders.indexOf (dynamic_cast<WendraTextSlider*> (slider)); note >= 0)
    {
        // A custom note may lie at most 63 semitones from the root and must stay a MIDI note: root
        // 100 allows 37 to 127, root 20 allows 0 to 83. The corrected value triggers this callback
        // again, where it passes unchanged and the correction ends. Nothing is sent here;
        // `customNoteDragEnded` sends the result.
        const int root = (int) rootNoteSlider.getValue();
        const int held =
            juce::jlimit (juce::jmax (root - signedOffset, 0), juce::jmin (root + signedOffset, 127), value);
        if (held != value)
            slider->setValue (held, juce::sendNotificationAsync);
    }
    else if (const int slot = slotValueSliders.indexOf (dynamic_cast<WendraBoxSlider*> (slider)); slot >= 0)
        slotValueChanged (slot);
}

void TovinSynth2LiveSection::sliderDragEnded (juce::Slider* slider)
{
    // The root, the custom notes and the slot selectors act at the end of a drag, so a gesture
    // sends its final value instead of each step on the way. For the other control types the
    // failed cast gives a null pointer, which none of the arrays contains, so the search moves on.
    if (slider == &rootNoteSlider)
    {
        sendController (Cc::tovinSynth2Root, (int) rootNoteSlider.getValue());
        updateNoteSliders();
    }
    else if (const int note = noteSliders.indexOf (dynamic_cast<WendraTextSlider*> (slider)); note >= 0)
        customNoteDragEnded (note);
    else if (const int slot = slotValueSliders.indexOf (dynamic_cast<WendraBoxSlider*> (slider)); slot >= 0)
        slotValueDragEnded (slot);
    else if (const int selector = slotSelectors.indexOf (dynamic_cast<WendraTextSlider*> (slider)); selector >= 0)
        slotSelectorDragEnded (selector);
}

void TovinSynth2LiveSection::buttonClicked (juce::Button* button)
{
    // The cast is null for a slot switch that is not a text button, and the searches in the text
    // button arrays then find nothing. The chord branch also needs the button to be on, because a
    // radio button that is being switched off reports a click as well.
    auto* text = dynamic_cast<juce::TextButton*> (button);
    if (button == &tapButton)
        tap();
    else if (zoomButtons.contains (text))
        resized();
    else if (const int chord = chordButtons.indexOf (text); chord >= 0 && button->getToggleState())
        chooseChordButton (chord);
    else if (const int slot = slotSwitches.indexOf (dynamic_cast<WendraBoxButton*> (button)); slot >= 0)
        sendController (parameterOf (*slotSelectors[slot]).cc, button->getToggleState() ? 127 : 0);
}

void TovinSynth2LiveSection::comboBoxChanged (juce::ComboBox* box)
{
    // Button 0 has no preset slot: `userChangedScale` subtracts 1 from the button index, which
    // would wrap around for 0. An index of -1 means that the list has no selection.
    if (box == &scaleList && selectedChordButton > 0 && scaleList.getSelectedItemIndex() >= 0)
        userChangedScale (scaleList.getSelectedItemIndex());
}

void TovinSynth2LiveSection::tap()
{
    // The device's clock outlives the device; a driven clock makes the taps testable.
    const auto now = (juce::uint32) frame.getClock().nowMs();
    // The early taps may give no tempo yet. Once there is one, the notification runs
    // `sliderValueChanged`, which sends it just as a drag would.
    if (const auto bpm = tapTempo.tap (now))
        tempoSlider.setValue (*bpm, juce::sendNotificationSync);
}

void TovinSynth2LiveSection::chooseChordButton (int index)
{
    if (index == 0)
    {
        showChordButton (0);
        sendController (Cc::tovinSynth2Scale, 0);
        updateNoteSliders();
        return;
    }
    selectedChordButton = index;
    showChordButton (index);
    // The button index goes in the upper bits: button 3 sends 48, and `showController` gets 3 back
    // with `48 >> 4`.
    sendController (Cc::tovinSynth2Scale, index * 16);
}

void TovinSynth2LiveSection::showChordButton (int index)
{
    // Shared by clicks and incoming messages, so it only updates the page and sends nothing. The
    // custom button empties and locks the scale list and unlocks the note sliders; a preset button
    // does the opposite.
    selectedChordButton = index;
    chordButtons[index]->setToggleState (true, juce::dontSendNotification);
    if (index == 0)
    {
        scaleList.setSelectedItemIndex (-1, juce::dontSendNotification);
        scaleList.setEnabled (false);
        setNoteSlidersEnabled (true);
        updateNoteSliders();
        return;
    }
    // The list must hold its items before a selection by index can take effect.
    if (scaleList.getNumItems() == 0)
        scaleList.addItemList (Synth2Rules::scaleNames(), 1);
    // Button 0 is the custom one, so preset slots count from button 1.
    const int scale = presetScaleIndex[(size_t) index - 1];
    // A scale the instrument named outside the table leaves the list without a selection.
    scaleList.setSelectedItemIndex (scale < Synth2Rules::scaleCount ? scale : -1, juce::dontSendNotification);
    scaleList.setEnabled (true);
    setNoteSlidersEnabled (false);
    // Comes after the list selection, because the notes are worked out from the selected item.
    updateNoteSliders();
}

void TovinSynth2LiveSection::userChangedScale (int scaleIndex)
{
    // Needs a preset button to be selected; `comboBoxChanged` checks that. With button 3 selected,
    // slot 2 changes.
    const auto slot = (size_t) selectedChordButton - 1;
    presetScaleIndex[slot] = scaleIndex;
    const juce::String name = Synth2Rules::scales()[(size_t) scaleIndex].name;
    chordButtons[selectedChordButton]->setButtonText (name);
    chordButtonNames.set (selectedChordButton, name);
    updateNoteSliders();

    // The message is built from the complete preset table, not just the slot that changed, so
    // `presetScaleIndex` must be updated first.
    const auto message = Synth2Rules::presetScalesMessage (presetScaleIndex);
    frame.sendMidi (sysExSource, message);
    frame.setScaleNames (chordButtonNames);
}

void TovinSynth2LiveSection::customNoteDragEnded (int noteIndex)
{
    // Custom notes are stored relative to the root so that they move with it: note 67 over root 60
    // is kept as 7. `sliderValueChanged` has limited the distance to 63 in either direction.
    const int offset = (int) noteSliders[noteIndex]->getValue() - (int) rootNoteSlider.getValue();
    customNoteOffsets[(size_t) noteIndex] = offset;
    frame.sendMidi (sysExSource, Synth2Rules::customNoteMessage (noteIndex, offset));
}

void TovinSynth2LiveSection::slotValueChanged (int slot)
{
    const auto& parameter = parameterOf (*slotSelectors[slot]);
    const int value = juce::roundToInt (slotValueSliders[slot]->getValue());
    // A signed parameter showing -20 is sent as 43; an unsigned one goes out as shown.
    sendController (parameter.cc, parameter.isSigned ? value + signedOffset : value);
}

void TovinSynth2LiveSection::slotValueDragEnded (int slot)
{
    // Several slots may show the same parameter. The others catch up when the drag ends, without
    // notification, so the controller is not sent again for each of them.
    const int parameter = (int) slotSelectors[slot]->getValue();
    for (int other = 0; other < slotCount; ++other)
        if ((int) slotSelectors[other]->getValue() == parameter)
            slotValueSliders[other]->setValueAndRefresh (slotValueSliders[slot]->getValue(),
                                                         juce::dontSendNotification);
}

void TovinSynth2LiveSection::slotSelectorDragEnded (int slot)
{
    slotSwitches[slot]->setVisible (false);
    slotValueSliders[slot]->setVisible (true);
    // The new parameter may be signed where the old one was not, so the range changes before the
    // value is set; otherwise a negative value would be cut off at 0.
    setSlotRange (slot);
    const auto& parameter = parameterOf (*slotSelectors[slot]);
    // Shows the patch's present value for the newly chosen parameter: a raw 80 appears as 17 if it
    // is signed. If the patch has none, the slider keeps its value within the new range.
    if (const auto value = frame.patchValueOf (parameter.cc))
        slotValueSliders[slot]->setValueAndRefresh (parameter.isSigned ? *value - signedOffset : *value,
                                                    juce::dontSendNotification);
}

void TovinSynth2LiveSection::setSlotRange (int slot)
{
    const bool isSigned = parameterOf (*slotSelectors[slot]).isSigned;
    slotValueSliders[slot]->setRange (isSigned ? -signedOffset : 0, isSigned ? signedOffset : 127, 1);
}

void TovinSynth2LiveSection::updateNoteSliders()
{
    // The sliders only display a result here; the sources are the root plus either the list's
    // scale or `customNoteOffsets`. Call this after any of them changes.
    const int root = (int) rootNoteSlider.getValue();
    const int scale = scaleList.getSelectedItemIndex();
    if (selectedChordButton != 0 && scale < 0)
        return; // no scale to follow: the sliders keep their notes

    const auto notes = selectedChordButton != 0 ? Synth2Rules::scaleNotes (root, scale)
                                                : Synth2Rules::notesFrom (root, customOffsetsArray());
    // Without notification, so the range check in `sliderValueChanged` does not run on computed
    // notes.
    for (int i = 0; i < Synth2Rules::notesPerScale; ++i)
        noteSliders[i]->setValueAndText (notes[(size_t) i], juce::dontSendNotification);
}

void TovinSynth2LiveSection::setNoteSlidersEnabled (bool enabled)
{
    for (auto* note : noteSliders)
        note->setEnabled (enabled);
}

juce::Array<int> TovinSynth2LiveSection::customOffsetsArray() const
{
    return juce::Array<int> (customNoteOffsets.data(), (int) customNoteOffsets.size());
}

// Incoming

void TovinSynth2LiveSection::setUiVal (const juce::MidiMessage& message, int)
{
    // Each controller is shown first and then fed to the NRPN reader, so controllers that belong
    // to an NRPN pass through `showController` as well.
    if (message.isController())
    {
        showController (message.getControllerNumber(), message.getControllerValue());
        nrpn.feed (message); // completed NRPNs do nothing here; an RPN is logged
    }
    else if (Synth2Rules::sysExType (message) == 0x24)
        readPresetScales (message);
    else if (Synth2Rules::sysExType (message) == 0x25)
        readCustomOffsets (message);
}

void TovinSynth2LiveSection::showController (int controller, int value)
{
    // The animation rows get the first look; a controller they accept goes no further, even if a
    // slot shows the same number.
    if (animationRows.follow (controller, value))
        return;

    switch (controller)
    {
        case Cc::tovinSynth2Scale:
            // The upper three bits name the button, so 48 to 63 all select button 3. The limit
            // guards the array index should there be fewer buttons than values.
            showChordButton (juce::jlimit (0, chordButtonCount - 1, value >> 4));
            return;
        case tempoCoarseCc:
            // The tempo arrives in two halves, and `tempoReading` is kept between calls; each half
            // gives a tempo to show straight away.
            tempoSlider.setValue (tempoReading.onCoarse (value), juce::dontSendNotification);
            return;
        case tempoFineCc:
            tempoSlider.setValue (tempoReading.onFine (value), juce::dontSendNotification);
            return;
        case Cc::tovinSynth2Root:
            rootNoteSlider.setValueAndText (value, juce::dontSendNotification);
            updateNoteSliders();
            return;
        default:
            break;
    }

    // No early exit from this loop, as more than one slot can show the same controller.
    for (int slot = 0; slot < slotCount; ++slot)
        if (const auto& parameter = parameterOf (*slotSelectors[slot]); parameter.cc == controller)
            slotValueSliders[slot]->setValueAndRefresh (parameter.isSigned ? value - signedOffset : value,
                                                        juce::dontSendNotification);
}

void TovinSynth2LiveSection::readPresetScales (const juce::MidiMessage& message)
{
    // A message that cannot be read leaves the stored scales and button names alone.
    const auto scales = Synth2Rules::readPresetScales (message);
    if (!scales)
        return;

    for (int i = 0; i < Synth2Rules::presetScaleSlots; ++i)
    {
        const auto scale = (*scales)[(size_t) i];
        if (!scale)
            continue; // a number outside the table is ignored
        presetScaleIndex[(size_t) i] = *scale;
        const juce::String name = Synth2Rules::scales()[(size_t) *scale].name;
        // Preset slot `i` belongs to button `i + 1`, since button 0 is "CUSTOM" and keeps its
        // text.
        chordButtons[i + 1]->setButtonText (name);
        chordButtonNames.set (i + 1, name);
    }
    frame.setScaleNames (chordButtonNames);
}

void TovinSynth2LiveSection::readCustomOffsets (const juce::MidiMessage& message)
{
    if (const auto offsets = Synth2Rules::readCustomOffsets (message))
    {
        // All offsets are replaced at once. They appear straight away only if the custom button is
        // selected; otherwise the sliders go on following the scale.
        customNoteOffsets = *offsets;
        updateNoteSliders();
    }
}

// Animation-edit mode

void TovinSynth2LiveSection::exitAnimationEditMode()
{
    ++animationEditExits;
    animationEditMode = false;
    applyAnimationEditMode();
}

void TovinSynth2LiveSection::setAnimationEditModeForTest (bool editing)
{
    animationEditMode = editing;
    applyAnimationEditMode();
}

void TovinSynth2LiveSection::applyAnimationEditMode()
{
    // Visibility is set here for both modes, so it has to run again when either the mode or the
    // layout size changes. In the normal layout the animation rows take over the cells of the
    // chord buttons, note sliders and slots, which is why those hide while editing. The slot
    // switches are left alone and stay hidden.
    const bool m = animationEditMode;
    const bool small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    animationRows.showFor (m);
    masks->show (small, m);
    for (auto* control : chordButtons)
        control->setVisible (!small && !m);
    for (auto* control : slotSelectors)
        control->setVisible (!small && !m);
    for (auto* control : slotValueSliders)
        control->setVisible (!small && !m);
    // The small layout does not place the note sliders.
    for (auto* control : noteSliders)
        control->setVisible (!small && !m);
    // The small layout has no room for the keyboard and the strips beside the rows.
    for (juce::Component* control :
         { (juce::Component*) &keys.viewport, (juce::Component*) &pitchBendWheel, (juce::Component*) &modWheel })
        control->setVisible (!(small && m));
}

// Layout

std::vector<LiveMasks::Place> TovinSynth2LiveSection::maskPlaces()
{
    using View = LiveMasks::View;
    // Each entry gives layout, x, y, width, height, view and outline in the grid units `resized`
    // uses, and repeats the cells of the controls beneath it: {3, 4, 1, 2} is the cell of chord
    // button 0. Move a control there and its frame has to move here too.
    return {
        // Normal layout (11 x 30): the keyboard's top rows and the rest, the two strips, the zoom
        // buttons, columns 3-6 of rows 0-1, tempo, scale list, root, "TAP", "CUSTOM", the other
        // chord buttons, the note row (the rows' own controls in the animation-edit mode), the
        // slot block; then "ANIM ", "CLEAR NOTE" with "MUTE", "HOLD" with "LOOP".
        { false, 0, 16, 11, 2, View::both, true },
        { false, 0, 18, 11, 12, View::both, true },
        { false, 0, 4, 1.5f, 10, View::both, false },
        { false, 1.5f, 4, 1.5f, 10, View::both, false },
        { false, 0, 2, 3, 2, View::both, false },
        { false, 3, 0, 4, 2, View::both, false },
        { false, 8, 2, 3, 2, View::both, false },
        { false, 3, 2, 2, 2, View::both, false },
        { false, 5, 2, 2, 2, View::both, false },
        { false, 7, 2, 1, 2, View::both, false },
        { false, 3, 4, 1, 2, View::controller, false },
        { false, 4, 4, 7, 2, View::controller, false },
        { false, 3, 6, 8, 2, View::both, false },
        { false, 3, 8, 8, 8, View::both, false },
        { false, 3, 4, 4, 2, View::sequencer, false },
        { false, 7, 4, 2, 2, View::sequencer, false },
        { false, 9, 4, 2, 2, View::sequencer, false },
        // Small layout (8 x 14): the keyboard and the strips, the top row, and the rows' groups.
        { true, 2, 6, 6, 2, View::controller, true },
        { true, 2, 8, 6, 6, View::controller, true },
        { true, 0, 6, 1, 8, View::controller, false },
        { true, 1, 6, 1, 8, View::controller, false },
        { true, 2, 4, 2, 2, View::both, false },
        { true, 4, 4, 1, 2, View::both, false },
        { true, 5, 4, 1, 2, View::both, false },
        { true, 6, 4, 2, 2, View::both, false },
        { true, 0, 10, 4, 2, View::sequencer, false },
        { true, 4, 10, 4, 2, View::sequencer, false },
        { true, 0, 12, 4, 2, View::sequencer, false },
        { true, 4, 12, 4, 2, View::sequencer, false },
        { true, 0, 6, 8, 4, View::sequencer, false },
    };
}

void TovinSynth2LiveSection::paint (juce::Graphics& g) { g.fillAll (juce::Colours::white); }

// All positions are in grid cells, 11 by 30 or, in the small layout, 8 by 14. A normal page of
// 1100 by 900 pixels has cells of 100 by 30, so `cell (3, 4, 1, 2)` starts at 300, 120 and
// measures 100 by 60.
void TovinSynth2LiveSection::resized()
{
    const bool small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    const float columns = small ? 8.0f : 11.0f, rows = small ? 14.0f : 30.0f;
    const float column = (float) getWidth() / columns, row = (float) getHeight() / rows;
    const auto cell = LiveMasks::gridCells (column, row);

    const float top = small ? 4.0f : 2.0f;
    // In the small layout three buttons share two columns, each two thirds of a column wide.
    const float zoomWidth = small ? 2.0f / 3.0f : 1.0f;
    for (int i = 0; i < zoomButtons.size(); ++i)
        zoomButtons[i]->setBounds (cell ((float) i * zoomWidth, top, zoomWidth, 2));
    scaleList.setBounds (cell (small ? 2 : 3, top, 2, 2));
    rootNoteSlider.setBounds (cell (small ? 4 : 5, top, small ? 1 : 2, 2));
    tapButton.setBounds (cell (small ? 5 : 7, top, 1, 2));
    tempoSlider.setBounds (cell (small ? 6 : 8, top, small ? 2 : 3, 2));
    // The text is fitted once the controls above have their bounds, and again whenever the row
    // height changes.
    fitValueText (tempoSlider, 0.6f * row);
    keepTextsOffTheCapsuleEnds();

    juce::Rectangle<int> keyArea;
    if (small)
    {
        pitchBendWheel.setBounds (cell (0, 6, 1, 8));
        modWheel.setBounds (cell (1, 6, 1, 8));
        keyArea = cell (2, 6, 6, 8);
    }
    else
    {
        pitchBendWheel.setBounds (cell (0, 4, 1.5f, 10));
        modWheel.setBounds (cell (1.5f, 4, 1.5f, 10));
        for (int i = 0; i < chordButtonCount; ++i)
        {
            // One loop places both rows, so there must be at least as many note sliders as chord
            // buttons.
            chordButtons[i]->setBounds (cell (3.0f + (float) i, 4, 1, 2));
            noteSliders[i]->setBounds (cell (3.0f + (float) i, 6, 1, 2));
        }
        for (int slot = 0; slot < slotCount; ++slot)
        {
            // Eight slots to a line: slot 10 lands in column 5 of the second line, at row 12. The
            // value slider and the switch share the cell, and the selector covers its top strip,
            // in front because it was added after the slider.
            const auto area = cell (3.0f + (float) (slot % 8), slot < 8 ? 8.0f : 12.0f, 1, 4);
            slotValueSliders[slot]->setBounds (area);
            slotSwitches[slot]->setBounds (area);
            slotSelectors[slot]->setBounds (area.withHeight (juce::roundToInt (1.1f * row)));
        }
        keyArea = cell (0, 16, 11, 14);
    }
    // The last four numbers are the graph's cells and equal the graph frames in `maskPlaces`, so
    // the two have to change together.
    static const AnimationRows::Placement normalRows { 3, 4, 6, 1, 2, 7, 4, { 3, 8, 8, 8 } };
    static const AnimationRows::Placement smallRows { 0, 10, 12, 1, 2, 4, 4, { 0, 6, 8, 4 } };
    animationRows.layOut (cell, small ? smallRows : normalRows);
    masks->place (cell, small);
    // The layout size may have changed with the bounds, and visibility depends on it.
    applyAnimationEditMode();

    // The key width follows the zoom: "3", "2" or "1" octaves of white keys.
    int whiteKeys = 21;
    // Button "3" is index 0 and gives 21 white keys, "2" gives 14 and "1" gives 7; 21 also stands
    // if none is on.
    for (int i = 0; i < zoomButtons.size(); ++i)
        if (zoomButtons[i]->getToggleState())
            whiteKeys = 7 * (3 - i);
    keys.place (keyArea, whiteKeys, small, juce::roundToInt (2 * row));
}

void TovinSynth2LiveSection::keepTextsOffTheCapsuleEnds()
{
    // The masks round the scale box and the tempo bar into capsules whose ends lie over their
    // texts' ends: each text keeps clear of them at a size its widest value fits.
    const auto* layout = TovinAppLayoutHelper::getInstance();
    // With an edge width of 1.5 and a corner radius of 10, the inset is 3 and the remaining corner
    // 7. A radius below twice the edge width gives a corner of 0 rather than a negative one.
    const auto maskInset = (float) juce::roundToInt (2.0f * layout->getEdgeWidth());
    const auto corner = juce::jmax (0.0f, layout->getCornerRadius() - 2.0f * layout->getEdgeWidth());

    // Every text the box can show is measured, including the one for no selection, so the size
    // does not depend on the current choice.
    juce::StringArray scales { scaleList.getTextWhenNothingSelected() };
    for (int i = 0; i < scaleList.getNumItems(); ++i)
        scales.add (scaleList.getItemText (i));
    fitTextBetweenCapsuleEnds (scaleList, maskInset, corner, scales);
    // The two ends of the range stand in for all tempos, with the suffix included in the text.
    fitTextBetweenCapsuleEnds (tempoSlider, maskInset, corner,
                               { tempoSlider.getTextFromValue (tempoSlider.getMinimum()),
                                 tempoSlider.getTextFromValue (tempoSlider.getMaximum()) });
}
