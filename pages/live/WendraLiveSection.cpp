/*
 * Keeps the Wendra live page and its instrument in step: a moved control goes out as MIDI, and
 * incoming MIDI sets the sliders and buttons with their notifications off, so it is not sent back.
 * Settings leave as controllers through sendController, while notes, pitch bend and the play
 * message take sendToInstrument. Both directions read the knob selectors, since a knob's meaning
 * depends on the parameter chosen for its slot. Incoming controllers are offered to the fixed
 * controls first, then to the animation rows, then to the knobs. Rows and masks must exist before
 * applyView runs.
 */
#include "pages/live/WendraLiveSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinWendraFrames.h"
#include "instruments/wendra/state/Wendra.h"
#include "pages/device/TovinWendraSoundCodes.h"
#include "pages/live/LiveControls.h"
#include "pages/live/device/WendraLiveRules.h"

namespace WendraRules = WendraLiveRules;

namespace
{
namespace Cc = TovinWendraSoundCodes::Cc;
// 0 to 127 has no exact middle; this is the lower of its two middle values.
constexpr int swingCentre = 63;
const juce::String logTag ("[WendraLiveSection]");

// The array owns the new button. A shared non-zero radio id keeps one button of the group lit:
// clicking the lit one leaves it on and still reports a click, so its setting is sent again.
juce::TextButton* addToggle (juce::OwnedArray<juce::TextButton>& group, const juce::String& text, int radioGroup)
{
    auto* button = group.add (new juce::TextButton (text));
    button->setClickingTogglesState (true);
    button->setRadioGroupId (radioGroup);
    return button;
}

} // namespace

// Starting values are set without notification and before the listeners are attached, so setting
// up the controls does not write them to the instrument.
WendraLiveSection::WendraLiveSection (WendraSection& owner, int number)
    : frame (owner)
    , deviceNumber (number)
    , heldNotes (owner, [this] (const juce::MidiMessage& note) { sendToInstrument (note); })
{
    keys.state.addListener (this);

    // The order counts: whiteKeysShown computes 7 * (3 - index), so "3" at index 0 gives 21 white
    // keys and "1" at index 2 gives 7.
    for (auto* text : { "3", "2", "1" })
        addToggle (octaveCount, text, 1);
    octaveCount[0]->setToggleState (true, juce::dontSendNotification);
    // A label's index is its code: a click sends 16 * index and showController reads value >> 4.
    // "1/8", index 4, goes out as 64, and 64 to 79 all light it. Reordering the labels would
    // change what they send.
    for (auto* text : { "1/32", "1/24", "1/16", "1/12", "1/8", "1/6", "1/4", "1/2" })
        addToggle (divisions, text, 2);
    divisions[4]->setToggleState (true, juce::dontSendNotification);
    // The index is kept as arpDirection and handed to arpDirectionCode, so this order must match
    // the one the rules use.
    for (auto* text : { "FWD", "BACK", "PEND" })
        addToggle (directions, text, 3);
    directions[0]->setToggleState (true, juce::dontSendNotification);
    // The same scheme in steps of 32: "3 OCT", index 2, is sent as 64 and read back with value >>
    // 5.
    for (auto* text : { "1 OCT", "2 OCT", "3 OCT", "4 OCT" })
        addToggle (octaveRanges, text, 4);
    octaveRanges[0]->setToggleState (true, juce::dontSendNotification);
    for (auto* group : { &octaveCount, &divisions, &directions, &octaveRanges })
        for (auto* button : *group)
            addAndMakeVisible (button);

    // TAP is left out because it holds no state; its handler needs just the moment of the click.
    for (auto* button : { &play, &record, &setChord, &noteOrder })
        button->setClickingTogglesState (true);
    for (auto* button : { &play, &record, &tap, &setChord, &noteOrder })
        addAndMakeVisible (button);

    tempo.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 100, 100);
    tempo.setRange (LiveTempo::minTempo, LiveTempo::maxTempo, 1);
    tempo.setValue (120, juce::dontSendNotification);
    tempo.setTextValueSuffix (" BPM");
    addAndMakeVisible (tempo);

    swing.setSliderStyle (juce::Slider::LinearBar);
    swing.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    swing.setComponentID ("MID");
    swing.setRange (0, 127, 1);
    // Lets mouseDown here see presses on the bar for the Alt-click reset, while the slider goes on
    // handling the mouse itself.
    swing.addMouseListener (this, false);
    addAndMakeVisible (swing);
    swingLabel.setFont (juce::Font (8.0f));
    swingLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    swingLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (swingLabel);

    transpose.nameLabel.setText ("TRANSPOSE", juce::dontSendNotification);
    transpose.setRange (-24, 36, 1);
    transpose.setValueAndRefresh (0, juce::dontSendNotification);
    addAndMakeVisible (transpose);
    chord.captionLabel.setText ("CHORD", juce::dontSendNotification);
    addAndMakeVisible (chord);

    pitchBend.setSliderStyle (juce::Slider::LinearBarVertical);
    pitchBend.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The range is centred on 0 for display. A MIDI pitch wheel runs from 0 to 16383, so
    // sliderValueChanged adds 8192: the rest position 0 goes out as 8192.
    pitchBend.setRange (-8192, 8191, 1);
    pitchBend.setValue (0, juce::dontSendNotification);
    pitchBend.setComponentID ("MID");
    addAndMakeVisible (pitchBend);
    modWheel.setSliderStyle (juce::Slider::LinearBarVertical);
    modWheel.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    modWheel.setRange (0, 127, 1);
    addAndMakeVisible (modWheel);

    // The selectors list the names in the order of knobParameters, because a selector's value is
    // later used as the index for knobParameter.
    juce::StringArray parameterNames;
    for (auto& parameter : WendraRules::knobParameters())
        parameterNames.add (parameter.name);
    for (int i = 0; i < knobSlotCount; ++i)
    {
        auto* slot = knobSlots.add (new KnobSlot());
        setUpLiveSelector (slot->selector, parameterNames, 0.55, i);
        slot->selector.setValueTextColour (juce::Colours::white);
        slot->knob.nameLabel.setText (juce::String (i + 1), juce::dontSendNotification);
        nameKnobSlot ({ &slot->knob, &slot->onOff }, slot->selector, i);
        slot->knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        // The kind decides the knob's range, so this comes before the value is set: a slider clips
        // its value to the range it has at that moment.
        showKnobKind (i);
        slot->knob.setValueAndRefresh (i, juce::dontSendNotification);
        addAndMakeVisible (slot->knob);
        // Added hidden, as it shares the knob's place; showKnobKind shows one of the two.
        addChildComponent (slot->onOff);
        addAndMakeVisible (slot->selector);
        slot->selector.addListener (this);
        slot->knob.addListener (this);
        slot->onOff.addListener (this);
    }

    for (auto* slider : { (juce::Slider*) &tempo, (juce::Slider*) &swing, (juce::Slider*) &transpose,
                          (juce::Slider*) &pitchBend, &modWheel })
        slider->addListener (this);
    for (auto* group : { &octaveCount, &divisions, &directions, &octaveRanges })
        for (auto* button : *group)
            button->addListener (this);
    for (juce::Button* button : { (juce::Button*) &play, (juce::Button*) &record, (juce::Button*) &tap,
                                  (juce::Button*) &setChord, (juce::Button*) &noteOrder, (juce::Button*) &chord })
        button->addListener (this);

    // The entry's index is the setting: 32 * index is sent, so OFF is 0 and "1/8" is 96.
    setUpLiveSelector (rowDivision, { "OFF", "1/32", "1/16", "1/8" }, 0.3, 0);
    rowDivision.addListener (this);
    addChildComponent (rowDivision);

    // The rows come after the knobs, so the graphs lie over the knob area.
    rows = std::make_unique<AnimationRows> (*this, frame.getTimers(),
                                            AnimationRows::Model { WendraRules::destinationNames(),
                                                                   &WendraRules::destinationController,
                                                                   juce::Colour (0xfff47b20), true },
                                            [this] (const juce::MidiMessage& m) { frame.sendMidi (source, m); });
    // A REC click inside the rows does not pass through buttonClicked, so this callback brings the
    // transport display up to date.
    rows->onRecClicked ([this] { updateTransportDisplay(); });

    masks = std::make_unique<LiveMasks> (*this, maskPlaces()); // over the controls
    // Comes last because it uses rows, masks and the row division, which have to be built by then.
    applyView();
}

// Undoes the registration made at the start of the constructor, so the keyboard state does not
// call a destroyed section.
WendraLiveSection::~WendraLiveSection() { keys.state.removeListener (this); }

// Outgoing

void WendraLiveSection::sendController (int controller, int value)
{
    // Controllers use channel 1 whatever playingChannel returns. The mask wraps and does not
    // clamp: 128 would go out as 0, not 127.
    frame.sendMidi (source, juce::MidiMessage::controllerEvent (1, controller, value & 0x7f));
}

// The channel for notes and pitch bend: the master channel when the device uses MPE, otherwise its
// own MIDI channel, and 1 when there is no device. It is looked up for each message, so a changed
// setting applies from the next one.
int WendraLiveSection::playingChannel() const
{
    auto* device = frame.getMidiDevice();
    if (device == nullptr)
        return 1;
    // JUCE takes channels 1 to 16, so a stored value outside that range is pulled to the nearest
    // end.
    return juce::jlimit (1, 16, device->mpeEnabled ? device->mpeMasterChannel : device->midiChannel);
}

void WendraLiveSection::sendToInstrument (const juce::MidiMessage& message)
{
    frame.sendMidi (message); // the frame's own guard: nothing goes out once the instrument is gone
}

// The channel reported by the on-screen keyboard is ignored in favour of the device's. heldNotes
// receives the note-on together with a note-off of velocity 0, both built at the press.
void WendraLiveSection::handleNoteOn (juce::MidiKeyboardState*, int, int note, float velocity)
{
    heldNotes.press (juce::MidiMessage::noteOn (playingChannel(), note, velocity),
                     juce::MidiMessage::noteOff (playingChannel(), note, (juce::uint8) 0));
}

void WendraLiveSection::handleNoteOff (juce::MidiKeyboardState*, int, int note, float velocity)
{
    heldNotes.release (juce::MidiMessage::noteOff (playingChannel(), note, velocity));
}

// Finds the slider by address and turns its rounded value into the code for its controller. A
// knob's selector matches no branch, so dragging through its entries sends nothing;
// sliderDragEnded deals with it.
void WendraLiveSection::sliderValueChanged (juce::Slider* slider)
{
    const int value = juce::roundToInt (slider->getValue());
    if (slider == &tempo)
    {
        // One tempo is spread over two controllers, the coarse part sent before the fine one.
        const auto codes = LiveTempo::encodeTempo (value);
        sendController (LiveTempo::coarseCc, codes.coarse);
        sendController (LiveTempo::fineCc, codes.fine);
    }
    else if (slider == &swing)
        sendController (Cc::swing, value);
    else if (slider == &transpose)
        sendController (Cc::transpose, WendraRules::transposeCode (value));
    else if (slider == &pitchBend)
        sendToInstrument (juce::MidiMessage::pitchWheel (playingChannel(), value + 8192));
    else if (slider == &modWheel)
        sendController (Cc::modWheel, value);
    else if (slider == &rowDivision)
        sendController (Cc::wendraRowDivision, 32 * value);
    else
        for (int slot = 0; slot < knobSlotCount; ++slot)
            if (slider == &knobSlots[slot]->knob)
                knobChanged (slot);
}

// The slot's selector decides which controller the knob drives and how its shown value is
// converted. When wireValue yields nothing, the move is neither sent nor logged.
void WendraLiveSection::knobChanged (int slot)
{
    const auto& parameter = WendraRules::knobParameter ((int) knobSlots[slot]->selector.getValue());
    const int shown = juce::roundToInt (knobSlots[slot]->knob.getValue());
    if (const auto wire = WendraRules::wireValue (parameter.kind, shown))
    {
        sendController (parameter.cc, *wire);
        juce::Logger::writeToLog (logTag + " " + parameter.name + " " + juce::String (shown));
    }
}

// A new parameter is taken up when the selector is let go, so the entries passed on the way do not
// reassign the knob.
void WendraLiveSection::sliderDragEnded (juce::Slider* slider)
{
    for (int slot = 0; slot < knobSlotCount; ++slot)
        if (slider == &knobSlots[slot]->selector)
            reassignKnob (slot);
}

// The state read here is the one after the click. In a radio group the button that goes off can
// report a click too, hence the test of "on" before a division, direction or range is sent. An
// octave-count click sends no controller: it lays the page out again, as the number of white keys
// has changed.
void WendraLiveSection::buttonClicked (juce::Button* button)
{
    const bool on = button->getToggleState();
    // Null for a button of another class; the groups hold no null, so such a button matches none
    // of them.
    auto* text = dynamic_cast<juce::TextButton*> (button);
    if (button == &play)
    {
        updateTransportDisplay();
        sendToInstrument (WendraRules::playMessage (on));
    }
    else if (button == &record)
    {
        sendController (Cc::record, on ? 127 : 0);
        // RECORD covers four record bits at once: 0x0f is binary 1111, and 0 clears them.
        rows->showRecordBits (on ? 0x0f : 0);
        updateTransportDisplay();
    }
    else if (button == &tap)
        tapTempo();
    else if (button == &chord)
        sendController (Cc::chord, on ? 127 : 0);
    else if (button == &setChord)
        captureChord();
    else if (button == &noteOrder)
    {
        arpNoteOrder = on;
        sendDirection();
    }
    else if (octaveCount.contains (text))
        resized();
    else if (const int k = divisions.indexOf (text); k >= 0 && on)
        sendController (Cc::arpDivision, 16 * k);
    else if (const int d = directions.indexOf (text); d >= 0 && on)
    {
        arpDirection = d;
        sendDirection();
    }
    else if (const int range = octaveRanges.indexOf (text); range >= 0 && on)
        sendController (Cc::octaveRange, 32 * range);
    else
        for (int slot = 0; slot < knobSlotCount; ++slot)
            if (button == &knobSlots[slot]->onOff)
                sendController (WendraRules::knobParameter ((int) knobSlots[slot]->selector.getValue()).cc,
                                on ? 127 : 0);
}

// Direction and note order share one controller, so changing either sends both; that is why both
// are kept as members.
void WendraLiveSection::sendDirection()
{
    sendController (Cc::arpDirection, WendraRules::arpDirectionCode (arpDirection, arpNoteOrder));
}

// Until the tapper has a tempo to offer, nothing happens. The synchronous notification runs
// sliderValueChanged, which sends the two tempo controllers; a tempo equal to the one shown gives
// no notice and so sends nothing.
void WendraLiveSection::tapTempo()
{
    // The device's clock outlives the device; a driven clock makes the taps testable.
    if (const auto bpm = tapper.tap ((juce::uint32) frame.getClock().nowMs()))
        tempo.setValue (*bpm, juce::sendNotificationSync);
}

void WendraLiveSection::captureChord()
{
    const bool on = setChord.getToggleState();
    // A click that leaves the state as it was must not run the sequence again, as that would
    // repeat the sustain and chord messages.
    if (on == setChordActive)
        return;
    setChordActive = on;

    if (on)
    {
        // The instrument holds what is played next, which becomes the chord.
        if (chord.getToggleState())
        {
            // Switched without notification because the controller is sent by hand on the next
            // line; a notice would send it twice.
            chord.setToggleState (false, juce::dontSendNotification);
            sendController (Cc::chord, 0);
        }
        sendController (Cc::sustain, 127);
    }
    else
    {
        // CHORD goes on before the sustain is released, while the notes meant for the chord are
        // still held. Swapping the two messages would let go of them first.
        chord.setToggleState (true, juce::dontSendNotification);
        sendController (Cc::chord, 127);
        sendController (Cc::sustain, 0);
    }
}

// Knob and switch lie in the same cell, and the parameter's kind picks which one shows; both stay
// hidden in the small layout and in animation editing. A bipolar parameter gets a range of equal
// reach on both sides of 0, other knobs 0 to 127. For a switch the hidden knob keeps its previous
// range.
void WendraLiveSection::showKnobKind (int slot)
{
    auto& s = *knobSlots[slot];
    const auto kind = WendraRules::knobParameter ((int) s.selector.getValue()).kind;
    const bool shownAsKnobs = !animationEditMode && !TovinAppLayoutHelper::getInstance()->isSmallLayout();
    s.knob.setVisible (shownAsKnobs && kind != WendraRules::Kind::onOff);
    s.onOff.setVisible (shownAsKnobs && kind == WendraRules::Kind::onOff);
    if (kind != WendraRules::Kind::onOff)
        s.knob.setRange (kind == WendraRules::Kind::bipolar ? -WendraRules::bipolarOffset : 0,
                         kind == WendraRules::Kind::bipolar ? WendraRules::bipolarOffset : 127, 1);
}

// Shows the patch's current value for the newly chosen parameter. It is set without notification,
// so choosing a parameter does not change the sound.
void WendraLiveSection::reassignKnob (int slot)
{
    // The new range must be in place first, or the value set below would be clipped to the old
    // one.
    showKnobKind (slot);

    const auto& parameter = WendraRules::knobParameter ((int) knobSlots[slot]->selector.getValue());
    const auto& table = Wendra::patchControllers();
    // A controller's position in the table is also its byte's position in the patch image. One
    // that is not in the table gives the table's size, and the control then keeps its position.
    const auto position = (int) std::distance (table.begin(), std::find (table.begin(), table.end(), parameter.cc));
    auto* wendra = frame.getWendra();
    if (position >= (int) table.size() || wendra == nullptr)
        return;

    // An image too short to hold the position counts as 0. The mask keeps the result between 0 and
    // 255 even if the stored byte is signed.
    const int value = position < wendra->patchImage.size() ? wendra->patchImage[position] & 0xff : 0;
    auto& s = *knobSlots[slot];
    if (parameter.kind == WendraRules::Kind::onOff)
        s.onOff.setToggleState (value > 63, juce::dontSendNotification);
    else
        s.knob.setValueAndRefresh (WendraRules::shownValue (parameter.kind, value), juce::dontSendNotification);
}

void WendraLiveSection::mouseDown (const juce::MouseEvent& e)
{
    // The reset sends the centre itself: a bar already at the centre gives no change notice, and
    // a reset waiting for one would turn the user's next drag into the centre.
    if (e.mods.isAltDown() && (e.eventComponent == &swing || e.eventComponent == &swingLabel))
    {
        swing.setValue (swingCentre, juce::dontSendNotification);
        sendController (Cc::swing, swingCentre);
        repaint();
    }
}

// Incoming

void WendraLiveSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (message.isController())
    {
        // An NRPN is itself made of controller messages, so each controller goes to the display
        // and to the NRPN reader as well.
        showController (message.getControllerNumber(), message.getControllerValue());
        followNrpn (message);
    }
    else if (const auto playing = WendraRules::readPlayState (message))
    {
        play.setToggleState (*playing, juce::dontSendNotification);
        // A stop also puts RECORD out; a start leaves it as it was.
        if (!*playing)
            record.setToggleState (false, juce::dontSendNotification);
        updateTransportDisplay();
    }
}

// A case that returns claims its controller, so neither the rows nor a knob set to the same number
// will see it.
void WendraLiveSection::showController (int controller, int value)
{
    switch (controller)
    {
        case Cc::chord:
            chord.setToggleState (value != 0, juce::dontSendNotification);
            return;
        case Cc::octaveRange:
            octaveRanges[(value >> 5) & 3]->setToggleState (true, juce::dontSendNotification);
            return;
        case Cc::arpDirection:
        {
            const auto read = WendraRules::readArpDirection (value);
            // The members are updated along with the buttons, so the next sendDirection combines
            // the user's change with what the instrument last reported.
            arpDirection = read.direction;
            arpNoteOrder = read.noteOrder;
            directions[arpDirection]->setToggleState (true, juce::dontSendNotification);
            noteOrder.setToggleState (arpNoteOrder, juce::dontSendNotification);
            return;
        }
        case Cc::arpDivision:
            divisions[(value >> 4) & 7]->setToggleState (true, juce::dontSendNotification);
            return;
        case Cc::transpose:
            transpose.setValueAndRefresh (WendraRules::transposeOf (value), juce::dontSendNotification);
            return;
        case LiveTempo::coarseCc:
            // Neither controller holds the whole tempo. Both go through the one tempoReading, and
            // the display is refreshed after each half.
            tempo.setValue (tempoReading.onCoarse (value), juce::dontSendNotification);
            return;
        case LiveTempo::fineCc:
            tempo.setValue (tempoReading.onFine (value), juce::dontSendNotification);
            return;
        case Cc::swing:
            swing.setValue (value, juce::dontSendNotification);
            return;
        case Cc::record:
            followRecordController (value);
            return;
        case Cc::wendraRowDivision:
            // The upper two of the seven bits are the entry: 70 >> 5 is 2, which shows "1/16".
            rowDivision.setValueAndText (value >> 5, juce::dontSendNotification);
            return;
        default:
            break;
    }

    if (rows->follow (controller, value))
    {
        updateTransportDisplay(); // CC 68 switched lanes
        return;
    }

    // The loop does not stop at the first match, because several slots can be set to the same
    // parameter and must agree.
    for (auto* slot : knobSlots)
    {
        const auto& parameter = WendraRules::knobParameter ((int) slot->selector.getValue());
        if (parameter.cc != controller)
            continue;
        if (parameter.kind == WendraRules::Kind::onOff)
            slot->onOff.setToggleState (value > 63, juce::dontSendNotification);
        else
            slot->knob.setValueAndRefresh (WendraRules::shownValue (parameter.kind, value), juce::dontSendNotification);
    }
}

// RECORD lights for 127 alone, while the rows get the value as it came: 5, binary 101, leaves
// RECORD off but passes on bits 0 and 2.
void WendraLiveSection::followRecordController (int value)
{
    record.setToggleState (value == 127, juce::dontSendNotification);
    rows->showRecordBits (value);
    updateTransportDisplay();
}

void WendraLiveSection::followNrpn (const juce::MidiMessage& message)
{
    // The reader keeps state between calls and returns a parameter when one is complete; until
    // then there is nothing to show. The upper seven bits of its number must name the row steps.
    const auto parameter = nrpn.feed (message);
    if (!parameter || (parameter->parameterNumber >> 7) != TovinWendraSoundCodes::Nrpn::rowSteps)
        return;

    // The lower seven bits of the number select a row, the row fill or the sequence notice. The
    // value carries two seven-bit halves: 261 splits into high 2 and low 5.
    const int lsb = parameter->parameterNumber & 0x7f, high = parameter->value >> 7, low = parameter->value & 0x7f;
    if (lsb < AnimationRows::rowCount)
        rows->showStep (lsb, high, low);
    else if (lsb == TovinWendraSoundCodes::Nrpn::rowFillLsb)
        rows->fillRow (high, low);
    else if (lsb == TovinWendraSoundCodes::Nrpn::sequenceNoticeLsb && (low == 1 || low == 2))
        loadAnimationBlock();
}

// Fills the rows from the sequence settings held in the Wendra's state; it asks the instrument for
// nothing. Settings that cannot be read as a block leave the display untouched.
void WendraLiveSection::loadAnimationBlock()
{
    auto* wendra = frame.getWendra();
    // A sequence the librarian asked for is not the one shown.
    if (wendra == nullptr || wendra->passingOnAnAnswer())
        return;
    const auto block = WendraRules::readAnimationBlock (wendra->sequenceSettings);
    if (!block)
        return;

    for (int r = 0; r < AnimationRows::rowCount; ++r)
    {
        const auto& row = block->rows[(size_t) r];
        rows->loadRow (r, row.destination, row.steps, row.enabled);
    }
    // The length is optional in the block; without it the bar length shown stays.
    if (block->lengthCode)
        rows->showBarLength (*block->lengthCode);
    updateTransportDisplay();
}

// Derives the PLAY caption and the rows' recording state from the two toggle states. Changes made
// without notification do not reach buttonClicked, so code that sets PLAY or RECORD that way has
// to call this afterwards.
void WendraLiveSection::updateTransportDisplay()
{
    play.setButtonText (play.getToggleState() ? "STOP" : "PLAY");
    rows->enableForRecording (record.getToggleState());
}

void WendraLiveSection::paint (juce::Graphics& g) { g.fillAll (juce::Colours::white); }
