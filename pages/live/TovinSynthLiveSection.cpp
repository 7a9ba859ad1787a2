/*
 * Turns gestures on the live page's wheels, knobs, buttons and on-screen keys into MIDI messages
 * that leave through sendLive(), and moves the same controls when messages arrive through
 * setUiVal(). Two pieces of state tie the directions together: storedChannel sets the channel of
 * outgoing wheel and switch messages, and wave2Edited decides which of two wave controllers the
 * first knob stands for. Layout runs in a fixed order: resized() places everything with one of
 * three layouts, showView() picks which of the overlapping groups is visible, and fitKeyboard()
 * then sizes the keys from the strip just placed.
 */
#include "pages/live/TovinSynthLiveSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "frames/TovinSynthFrame.h"
#include "frames/device/TovinSynthRouting.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "pages/TovinSynthPictures.h"
#include "pages/device/TovinSynthPageCodes.h"

using namespace TovinSynthPlayCodes;

namespace
{
// JUCE radio groups work among children of one parent. The buttons of these three groups are
// children of the page, so the ids must differ, or choosing a zoom would switch off the current
// view.
constexpr int viewGroup = 2, zoomGroup = 3, presetGroup = 4;
// The two byte positions count from the leading F0 at index 0, as applySysEx() reads them from the
// raw message.
constexpr int pageSwitchType = 0x04, liveTypeByte = 5, pageByte = 6;
// The order follows the View enum, because buttonClicked() casts a button's index straight to a
// View.
const char* const viewNames[] = { "PAGE 1", "PAGE 2", "EG PRESETS", "KEYBOARD" };
// The order must match the octaves table in fitKeyboard(): the first button shows three octaves,
// the last shows one.
const char* const zoomNames[] = { "3", "2", "1" };
constexpr juce::uint32 blackKeyColour = 0xff001c2d, separatorColour = 0xff005586;

juce::String waveName (bool wave2) { return wave2 ? "WAVE 2" : "WAVE 1"; }
} // namespace

// Controls get their range and starting state before the page registers as their listener, so
// setting them up sends nothing to the instrument. The presets pointer may be null; each use of it
// is guarded.
TovinSynthLiveSection::TovinSynthLiveSection (TovinSynthSection& frame, TovinSynthPresetSection* presets, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::liveSource, "TovinSynthLiveSection")
    , presetPage (presets)
    , heldNotes (frame, [this] (const juce::MidiMessage& note) { sendLive (note); })
    , filterEnvelope (frame, number)
    , ampEnvelope (frame, number)
    , editorButton ("EDITOR", TovinSynthPictures::parameters())
{
    keyboard.setMidiChannel (1);
    keyboard.setOctaveForMiddleC (4);
    keyboard.setBlackNoteLengthProportion (0.65f);
    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colours::white);
    keyboard.setColour (juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour (blackKeyColour));
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour (separatorColour));
    keyboard.setColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour (0x50005586));
    keyboard.setColour (juce::MidiKeyboardComponent::keyDownOverlayColourId, juce::Colour (0x50001c2d));
    keyboard.setColour (juce::MidiKeyboardComponent::textLabelColourId, juce::Colour (blackKeyColour));
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, juce::Colour (pageColour));
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonArrowColourId, juce::Colours::white);
    keyboard.setScrollButtonsVisible (false);
    viewport.setViewedComponent (&keyboard);
    // No vertical bar, a horizontal one when needed, and scrolling stays possible in both
    // directions without a bar.
    viewport.setScrollBarsShown (false, true, true, true);
    addAndMakeVisible (viewport);
    viewport.setAlwaysOnTop (true);

    // These are the page's own copies of the envelope pages. They are given the live source in
    // place of their default one, and addChildComponent() leaves them hidden until showView() asks
    // for them.
    for (TovinSynthPage* copy : { (TovinSynthPage*) &filterEnvelope, (TovinSynthPage*) &ampEnvelope })
    {
        copy->setSendSource (TovinSynthRouting::liveSource);
        addChildComponent (*copy);
        copy->resized();
    }

    sustainButton.setClickingTogglesState (true);
    for (size_t i = 0; i < viewButtons.size(); ++i)
    {
        viewButtons[i].setButtonText (viewNames[i]);
        viewButtons[i].setClickingTogglesState (true);
        viewButtons[i].setRadioGroupId (viewGroup);
    }
    viewButtons[0].setToggleState (true, juce::dontSendNotification);
    for (size_t i = 0; i < zoomButtons.size(); ++i)
    {
        zoomButtons[i].setButtonText (zoomNames[i]);
        zoomButtons[i].setClickingTogglesState (true);
        zoomButtons[i].setRadioGroupId (zoomGroup);
    }
    // A small layout starts with one octave across the strip, the others with three. fitKeyboard()
    // needs one zoom button to be on, since it takes the key width from that button.
    zoomButtons[isSmallLayout() ? 2 : 0].setToggleState (true, juce::dontSendNotification);
    editorButton.setClickingTogglesState (false);

    for (juce::Button* button : { (juce::Button*) &sustainButton, (juce::Button*) &presetUpButton,
                                  (juce::Button*) &presetDownButton, (juce::Button*) &editorButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }
    for (auto* group : { &viewButtons[0], &viewButtons[1], &viewButtons[2], &viewButtons[3], &zoomButtons[0],
                         &zoomButtons[1], &zoomButtons[2] })
    {
        group->addListener (this);
        addAndMakeVisible (group);
    }

    addCaption (pitchBendLabel, "PITCHB", titleColour);
    addCaption (modWheelLabel, "MODW", titleColour);
    addCaption (destinationLabel, "MW-DEST", titleColour);
    addCaption (presetLabel, "PRESET", titleColour);
    addCaption (octaveLabel, "OCT", titleColour);

    // The wheel is centred on 0, while MIDI carries 0 to 16383. Sending adds 8192 and receiving
    // subtracts it.
    pitchBendWheel.setRange (-8192.0, 8191.0, 1.0);
    pitchBendWheel.setValue (0.0, juce::dontSendNotification);
    pitchBendWheel.setComponentID ("MID");
    modWheel.setSliderStyle (juce::Slider::LinearBarVertical);
    modWheel.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    modWheel.setRange (0.0, 127.0, 1.0);
    destinationSelector.setRange (0.0, 7.0, 1.0);
    for (int i = 0; i < modDestinations.size(); ++i)
        destinationSelector.setTextForValue (i, modDestinations[i]);
    destinationSelector.nameLabel.setText ("ASSIGN", juce::dontSendNotification);
    destinationSelector.hideNameLabel();
    destinationSelector.setValueAndText (0);

    for (juce::Slider* wheel : { (juce::Slider*) &pitchBendWheel, (juce::Slider*) &modWheel })
    {
        wheel->setColour (juce::Slider::backgroundColourId, juce::Colour (titleColour));
        wheel->setColour (juce::Slider::trackColourId, juce::Colour (outlineColour));
    }
    for (juce::Slider* slider :
         { (juce::Slider*) &pitchBendWheel, (juce::Slider*) &modWheel, (juce::Slider*) &destinationSelector })
    {
        slider->addListener (this);
        addAndMakeVisible (slider);
    }

    // Knob i belongs to row i of liveKnobs for good: names, dials and both controllers are looked
    // up by that index. The first two places are fixed as well, since showWave() and
    // applyController() address knobs[0] as the wave and knobs[1] as the mix.
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& row = liveKnobs[i];
        auto& knob = knobs[i];
        knob = std::make_unique<TovinLivePageSlider> (row.primaryName, row.alternateName,
                                                      TovinSynthPictures::dial (row.primaryDial),
                                                      TovinSynthPictures::dial (row.alternateDial));
        knob->setRange (0.0, 127.0, 1.0);
        knob->addListener (this);
        addAndMakeVisible (*knob);
    }
    // The badge sits where four knobs meet: drawn over them, it lets their clicks through.
    presetLeds.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (presetLeds);

    // The presets start with none selected and hidden; showView() reveals them together with the
    // two envelope copies.
    for (size_t i = 0; i < presetButtons.size(); ++i)
    {
        auto& button = presetButtons[i];
        button.setButtonText (juce::String ((int) i + 1));
        button.setClickingTogglesState (true);
        button.setRadioGroupId (presetGroup);
        button.addListener (this);
        addChildComponent (button);
    }

    // Without a device the channel keeps its default of 1 until a channel controller arrives or
    // setStoredChannel() is called.
    if (auto* handle = frame.getMidiDevice())
        storedChannel = handle->midiChannel;
    keyboardState.addListener (this);
    keyboardState.allNotesOff (1);

    if (presetPage != nullptr)
        presetPage->addListener (this);
}

// The preset page is not owned here but is still called at this point, so it has to outlive this
// page. Leaving the registration in place would let it call a destroyed listener.
TovinSynthLiveSection::~TovinSynthLiveSection()
{
    keyboardState.removeListener (this);
    if (presetPage != nullptr)
        presetPage->removeListener (this);
}

void TovinSynthLiveSection::presetChanged (int number) { presetLeds.setLedBits (number); }

//==============================================================================
void TovinSynthLiveSection::showView (View newView)
{
    // Only visibility and the knobs' face change here; positions come from the layout functions.
    // The view buttons are not touched either, so a caller that does not come from a click must
    // set the matching button itself, as resized() does.
    view = newView;
    const auto small = isSmallLayout();
    // On a small layout the strip shares its space with the knobs and envelopes, so it appears in
    // the keyboard view alone. On larger ones it stays: PAGE 1 gives knobs without keys on a small
    // layout, and both on a large one.
    const auto keyboardShown = newView == View::keyboard || !small;
    const auto knobsShown = newView == View::page1 || newView == View::page2;
    const auto presetsShown = newView == View::envelopePresets;

    for (juce::Component* member :
         { (juce::Component*) &viewport, (juce::Component*) &pitchBendWheel, (juce::Component*) &modWheel,
           (juce::Component*) &destinationSelector, (juce::Component*) &pitchBendLabel,
           (juce::Component*) &modWheelLabel, (juce::Component*) &destinationLabel, (juce::Component*) &presetLabel,
           (juce::Component*) &octaveLabel, (juce::Component*) &zoomButtons[0], (juce::Component*) &zoomButtons[1],
           (juce::Component*) &zoomButtons[2], (juce::Component*) &presetUpButton, (juce::Component*) &presetDownButton,
           (juce::Component*) &sustainButton })
        member->setVisible (keyboardShown);

    filterEnvelope.setVisible (presetsShown);
    ampEnvelope.setVisible (presetsShown);
    for (auto& button : presetButtons)
        button.setVisible (presetsShown);

    presetLeds.setVisible (knobsShown);
    for (auto& knob : knobs)
    {
        // Any view but PAGE 2 puts the knobs back on their primary face, even while they are
        // hidden.
        knob->setAlternateMode (newView == View::page2);
        knob->setVisible (knobsShown);
    }
}

void TovinSynthLiveSection::buttonClicked (juce::Button* button)
{
    // A radio group also reports the button it switches off, so only a button that is now on may
    // change the view. Programmatic switches from applySysEx() come through here too.
    for (size_t i = 0; i < viewButtons.size(); ++i)
        if (button == &viewButtons[i])
        {
            if (button->getToggleState())
                showView ((View) i);
            return;
        }

    for (size_t i = 0; i < presetButtons.size(); ++i)
        if (button == &presetButtons[i])
        {
            // The radio group turning the previous preset off calls here too.
            if (button->getToggleState())
                sendEnvelopePreset ((int) i);
            return;
        }

    if (button == &editorButton)
        getFrame().closeLivePage();
    else if (button == &presetUpButton || button == &presetDownButton)
    {
        // Stepping is left to the preset page. Its new number comes back through presetChanged(),
        // which updates the LEDs.
        if (presetPage != nullptr)
            presetPage->stepPreset (button == &presetUpButton);
    }
    else if (button == &sustainButton)
    {
        // The switch is sent as the two ends of the controller range, 127 for on and 0 for off.
        sustainOn = sustainButton.getToggleState();
        sendLive (onStoredChannel (sustainController, sustainOn ? 127 : 0));
        if (!sustainOn)
            keyboardState.allNotesOff (outgoingChannel());
    }
    else if ((button == &zoomButtons[0] || button == &zoomButtons[1] || button == &zoomButtons[2]) &&
             button->getToggleState())
        resized();
}

//==============================================================================
void TovinSynthLiveSection::sendLive (const juce::MidiMessage& message)
{
    // The page's own outgoing messages, including those from heldNotes, pass through here, so they
    // share one send source.
    getFrame().sendMidi (getSendSource(), message);
}

// Asked afresh for each message, so a change of chain mode or of the stored channel takes effect
// with the next one.
int TovinSynthLiveSection::outgoingChannel() const
{
    // The chain takes only messages on its own channel, whatever the instrument last reported.
    if (auto* chain = TovinPolySynth::getInstance(); chain != nullptr && chain->isPolyMode())
        return chain->getChainMidiChannel();
    return storedChannel;
}

juce::MidiMessage TovinSynthLiveSection::onStoredChannel (int controller, int value) const
{
    // The masks keep both data bytes within seven bits, because a set top bit would read as a
    // status byte. With channel nibble 2, controller 10 and value 127 the bytes are B2 0A 7F; a
    // value of 130 would wrap to 2.
    return juce::MidiMessage (0xB0 | channelNibble (outgoingChannel()), controller & 0x7F, value & 0x7F, 0.0);
}

juce::MidiMessage TovinSynthLiveSection::noteOffFor (int note) const
{
    // JUCE counts channels from 1 to 16 where the status byte holds 0 to 15, hence the added 1.
    return juce::MidiMessage::noteOff (channelNibble (outgoingChannel()) + 1, note, (juce::uint8) 0);
}

// Plays one row of the preset table as a run of controller messages. Each value goes to three
// places: the page's own envelope copy, the frame as if it had been received, and the instrument.
// The index must lie within the table, as nothing checks it here.
void TovinSynthLiveSection::sendEnvelopePreset (int preset)
{
    const auto& values = envelopePresets[(size_t) preset];
    // The controllers and the values of a row run in parallel. The first ampStageCount entries are
    // the amp envelope's and the rest are the filter's, so reordering either table means
    // reordering the other and keeping that split.
    for (size_t i = 0; i < envelopePresetControllers.size(); ++i)
    {
        const auto message = onStoredChannel (envelopePresetControllers[i], values[i]);
        if (i < (size_t) ampStageCount)
            ampEnvelope.setUiVal (message, valueSource);
        else
            filterEnvelope.setUiVal (message, valueSource);
        getFrame().receiveMidi (message, valueSource);
        sendLive (message);
    }
}

void TovinSynthLiveSection::showWave (bool wave2)
{
    // Changes only the name and the picture. The caller sets the value, and wave2Edited is left as
    // it was.
    auto& knob = *knobs[0];
    knob.setPrimaryName (waveName (wave2));
    knob.setImage (TovinSynthPictures::dial (wave2 ? Dial::wave2 : Dial::wave1));
}

void TovinSynthLiveSection::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    // Moves the centred value into MIDI's 14-bit range: -8192 becomes 0, 0 becomes 8192 and 8191
    // becomes 16383.
    if (slider == &pitchBendWheel)
        sendLive (juce::MidiMessage::pitchWheel (channelNibble (outgoingChannel()) + 1,
                                                 juce::jlimit (0, 16383, value + 8192)));
    else if (slider == &modWheel)
        sendLive (onStoredChannel (modWheelController, value));
    else if (slider == &destinationSelector)
        sendLive (onStoredChannel (modDestinationController, modDestinationCode (value)));

    // The PAGE 1 button decides which of a knob's two controllers is sent. The knobs can be seen
    // only on the two knob pages, so its being off means PAGE 2 here.
    const auto primary = viewButtons[0].getToggleState();
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        if (slider != knobs[i].get())
            continue;

        auto controller = primary ? liveKnobs[i].primaryController : liveKnobs[i].alternateController;
        // The table lists the first knob under wave 1. Once the mix has selected wave 2, the same
        // knob sends the wave 2 controller instead.
        if (primary && controller == wave1Controller && wave2Edited)
            controller = wave2Controller;
        // The mix renames knob 1 at once; the wave it edits changes when the instrument's CC 18 returns.
        if (primary && controller == mixController)
            showWave (mixSelectsWave2 (value));
        sendLive (juce::MidiMessage::controllerEvent (1, controller, value & 0x7F));
    }
}

void TovinSynthLiveSection::handleNoteOn (juce::MidiKeyboardState*, int, int note, float velocity)
{
    // JUCE gives velocity as 0.0 to 1.0, and MIDI wants 0 to 127: 0.5 gives 63.5, which rounds to
    // 64.
    const auto level = juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f));
    heldNotes.press (juce::MidiMessage::noteOn (1, note, (juce::uint8) level), noteOffFor (note));
}

void TovinSynthLiveSection::handleNoteOff (juce::MidiKeyboardState*, int, int note, float)
{
    // The release hands over the same kind of note-off that press() received, built by
    // noteOffFor() in both cases.
    heldNotes.release (noteOffFor (note));
    keyboard.repaint();
}

//==============================================================================
void TovinSynthLiveSection::setUiVal (const juce::MidiMessage& message, int)
{
    // Three kinds of message matter here: SysEx for page switches, the pitch wheel and
    // controllers. Notes and anything else are ignored, so incoming notes do not move the
    // on-screen keys.
    if (message.isSysEx())
        applySysEx (message);
    else if (message.isPitchWheel())
        pitchBendWheel.setValue (message.getPitchWheelValue() - 8192, juce::sendNotificationAsync);
    else if (message.isController())
        applyController (message.getControllerNumber(), message.getControllerValue());
}

// Lets a page switch on the instrument change the view here. The length is tested before any byte
// is read by index: with the page at index 6 and F7 after it, the shortest message accepted has 8
// bytes.
void TovinSynthLiveSection::applySysEx (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();

    // F0, the maker, the model, the type, the page and F7: the page byte lies before the end.
    if (size <= pageByte + 1 || !QVT_Shared::hasMakerId (data, size) || data[liveTypeByte] != pageSwitchType)
        return;

    // Only pages 0 and 1 have a matching button, and other numbers are dropped before they can
    // index the array. The synchronous notification runs buttonClicked(), which calls showView();
    // if the button is already on, JUCE reports nothing and the view stays.
    if (data[pageByte] <= 1)
        viewButtons[data[pageByte]].setToggleState (true, juce::sendNotificationSync);
}

void TovinSynthLiveSection::applyController (int controller, int value)
{
    // Volume and controllers above the routed range have no control on this page, so they stop
    // here.
    if (controller > TovinSynthRouting::lastRoutedController || controller == TovinSynthPageCodes::Cc::volume)
        return;

    auto& wave = *knobs[0];
    // Controllers that need special treatment return from inside the switch. The rest fall out of
    // it to the envelopes and the general knob table below.
    switch (controller)
    {
        case modWheelController:
            modWheel.setValue (value, juce::sendNotificationAsync);
            return;
        case sustainController:
            sustainButton.setToggleState (value > 0, juce::dontSendNotification);
            return;
        // Later messages from onStoredChannel() and noteOffFor() use this channel, unless a poly
        // chain supplies its own.
        case channelController:
            storedChannel = value;
            return;
        case modDestinationController:
            destinationSelector.setValueAndText (modDestinationOf (value));
            return;
        // Both waves are remembered, but only the one being edited reaches the shared knob. If
        // wave 1 is on show at 10 and wave 2 arrives as 90, the knob stays at 10 and 90 waits in
        // wave2Value until the mix changes sides.
        case wave1Controller:
            wave1Value = value;
            if (!wave2Edited)
                wave.setPrimaryValue (value);
            return;
        case wave2Controller:
            wave2Value = value;
            if (wave2Edited)
                wave.setPrimaryValue (value);
            return;
        case mixController:
            knobs[1]->setPrimaryValue (value);
            // Acts only when the mix crosses from one wave to the other. This is the one place
            // that changes wave2Edited; the knob then takes the name, picture and remembered value
            // of the wave now edited.
            if (mixSelectsWave2 (value) != wave2Edited)
            {
                wave2Edited = mixSelectsWave2 (value);
                showWave (wave2Edited);
                wave.setPrimaryValue (wave2Edited ? wave2Value : wave1Value);
            }
            return;
        default:
            break;
    }

    // The two bits are tested separately, so a controller can reach either envelope copy, both or
    // neither. The message is rebuilt because only its number and value were passed in.
    const auto bits = TovinSynthRouting::pageBitsOf (controller);
    if ((bits & TovinSynthRouting::filterEnvelopeBit) != 0)
        filterEnvelope.setUiVal (onStoredChannel (controller, value), valueSource);
    if ((bits & TovinSynthRouting::ampEnvelopeBit) != 0)
        ampEnvelope.setUiVal (onStoredChannel (controller, value), valueSource);

    // Both faces are updated whichever one is showing, so switching pages finds current values.
    // There is no early exit, so a controller listed in several places updates each of them.
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        if (liveKnobs[i].primaryController == controller)
            knobs[i]->setPrimaryValue (value);
        if (liveKnobs[i].alternateController == controller)
            knobs[i]->setAlternateValue (value);
    }
}

//==============================================================================
void TovinSynthLiveSection::resized()
{
    // The small layout is tested first, whatever the shape. Otherwise a square page counts as
    // landscape, because the test is width at least equal to height.
    const auto small = isSmallLayout();
    if (small)
        layOutSmall();
    else if (getWidth() >= getHeight())
        layOutLandscape();
    else
        layOutPortrait();

    // Larger layouts keep the keyboard in sight, so the KEYBOARD button is needed only on the
    // small one.
    viewButtons[3].setVisible (small);
    editorButton.setLabelText (small ? juce::String() : juce::String ("EDITOR"));
    // Index 3 is the keyboard and 0 is PAGE 1. The button is set without notification, so
    // showView() is called directly to match it. Each pass through resized(), including one
    // started by a zoom button, returns to this view.
    const auto fallback = small ? 3 : 0;
    viewButtons[(size_t) fallback].setToggleState (true, juce::dontSendNotification);
    showView ((View) fallback);

    // Must come after the layout, because the key size is taken from the strip's new width and
    // height.
    fitKeyboard();
}

// Sizes the keys so that the chosen number of octaves spans the strip. A width that comes out as
// zero or less leaves the last good one in use; if there has been none, the keyboard is left alone
// and the next call still counts as the first layout.
void TovinSynthLiveSection::fitKeyboard()
{
    const int octaves[] = { 3, 2, 1 };
    for (size_t i = 0; i < zoomButtons.size(); ++i)
        if (zoomButtons[i].getToggleState())
        {
            const auto width = keyWidthFor (viewport.getWidth(), octaves[i]);
            if (width > 0)
                keyWidth = width;
        }
    if (keyWidth <= 0)
        return;

    // Both values have to be read before the keyboard is resized, which changes the key width and
    // can move the view. They carry the scroll position over: 400 pixels at 20 per key is 20 keys,
    // so at 30 per key the view moves to 600.
    const auto previousX = viewport.getViewPosition().x;
    const auto previousWidth = keyboard.getKeyWidth();
    keyboard.setBlackNoteLengthProportion (0.65f);
    keyboard.setKeyWidth ((float) keyWidth);
    keyboard.setSize (whiteKeyCount * keyWidth, viewport.getHeight());

    // The first successful fit opens at a chosen key instead of the lowest end. Later ones keep
    // the user's place.
    if (firstLayout)
    {
        viewport.setViewPosition (firstWhiteKeyShown * keyWidth, 0);
        firstLayout = false;
    }
    else if (previousWidth > 0.0f)
    {
        // The first white key in view stays first.
        viewport.setViewPosition (juce::roundToInt ((float) previousX / previousWidth * (float) keyWidth), 0);
    }
}

// Reads the selector's current size, so each layout calls it after placing the selector.
void TovinSynthLiveSection::fitDestinationText (float share)
{
    // Its longest destination name stays whole in the narrow box of the portrait layouts.
    const auto width = destinationSelector.getWidth() - 10; // the value label's side borders
    destinationSelector.setValueTextHeight (
        fittingShare (destinationSelector.getValueTexts(), width, destinationSelector.getHeight(), share));
}

void TovinSynthLiveSection::layOutLandscape()
{
    // The page is 11 columns wide, and the controls fill 8 rows above the keyboard. At 1100 by
    // 580, c is 100 and r is 40: the controls end at 320 and the strip takes the remaining 260.
    const double w = getWidth(), h = getHeight(), c = w / 11.0, r = 2.0 * h / 29.0;

    placeBetween (pitchBendLabel, 0, 0, c, 0.5 * r);
    placeBetween (modWheelLabel, c, 0, 2 * c, 0.5 * r);
    placeBetween (pitchBendWheel, 0, 0.5 * r, c, 6 * r);
    placeBetween (modWheel, c, 0.5 * r, 2 * c, 6 * r);
    placeBetween (sustainButton, 0, 6 * r, 2 * c, 7 * r);
    juce::Component* octaveRow[] = { &octaveLabel, &zoomButtons[0], &zoomButtons[1], &zoomButtons[2] };
    for (int i = 0; i < 4; ++i)
        placeBetween (*octaveRow[i], i * c / 2.0, 7 * r, (i + 1) * c / 2.0, 8 * r);
    placeBetween (destinationLabel, 2 * c, 0, 3 * c, 0.5 * r);
    placeBetween (destinationSelector, 2 * c, 0.5 * r, 3 * c, 2.5 * r);
    placeBetween (presetLabel, 2 * c, 2.5 * r, 3 * c, 3 * r);
    placeBetween (presetUpButton, 2 * c, 3 * r, 3 * c, 4.5 * r);
    placeBetween (presetDownButton, 2 * c, 4.5 * r, 3 * c, 6 * r);
    placeBetween (editorButton, 2 * c, 6 * r, 3 * c, 8 * r);
    for (int i = 0; i < 3; ++i)
        placeBetween (viewButtons[(size_t) i], 3 * c + i * 8 * c / 3.0, 0, 3 * c + (i + 1) * 8 * c / 3.0, r);
    // Two rows of four knobs, each two columns wide and 3.5 rows high, fill the area right of
    // column 3 from row 1 to row 8.
    for (int i = 0; i < 8; ++i)
    {
        const auto left = 3 * c + (i % 4) * 2 * c, top = i < 4 ? r : 4.5 * r;
        placeBetween (*knobs[(size_t) i], left, top, left + 2 * c, top + 3.5 * r);
    }
    // Centred at 7c and 4.5r, the corner where the two middle knobs of each row meet.
    placeBetween (presetLeds, 6.5 * c, 4.5 * r - 0.5 * c, 7.5 * c, 4.5 * r + 0.5 * c);
    // The presets and envelopes cover the same rectangle as the knobs, which works because
    // showView() never shows both groups.
    for (int i = 0; i < 16; ++i)
        placeBetween (presetButtons[(size_t) i], 3 * c + i * c / 2.0, r, 3 * c + (i + 1) * c / 2.0, 2.5 * r);
    placeBetween (filterEnvelope, 3 * c, 2.5 * r, 7 * c, 8 * r);
    placeBetween (ampEnvelope, 7 * c, 2.5 * r, 11 * c, 8 * r);
    placeBetween (viewport, 0, 8 * r, w, h);

    // The wheels' direction is set on each layout, since turning the device from portrait changes
    // the shape of their boxes.
    pitchBendWheel.setSliderStyle (juce::Slider::LinearBarVertical);
    modWheel.setSliderStyle (juce::Slider::LinearBarVertical);
    for (auto* label : { &pitchBendLabel, &modWheelLabel, &destinationLabel, &presetLabel })
        fitCaption (*label);
    fitCaption (octaveLabel, 0.3f);
    fitDestinationText (0.15f);
    viewport.setScrollBarThickness (juce::roundToInt (r));
}

void TovinSynthLiveSection::layOutPortrait()
{
    // The page is 8 columns by 40 rows: knobs from row 2, playing controls from row 16 and the
    // keyboard from row 25. At a height of 800, v is 20, so the knob rows start at 40 and 180 and
    // the strip runs from 500 to 800.
    const double w = getWidth(), h = getHeight(), c = w / 8.0, v = h / 40.0;

    for (int i = 0; i < 3; ++i)
        placeBetween (viewButtons[(size_t) i], i * w / 3.0, 0, (i + 1) * w / 3.0, 2 * v);
    for (int i = 0; i < 8; ++i)
    {
        const auto top = i < 4 ? 2 * v : 9 * v;
        placeBetween (*knobs[(size_t) i], (i % 4) * w / 4.0, top, (i % 4 + 1) * w / 4.0, top + 7 * v);
    }
    placeBetween (presetLeds, w / 2.0 - c / 2.0, 9 * v - c / 2.0, w / 2.0 + c / 2.0, 9 * v + c / 2.0);
    for (int i = 0; i < 16; ++i)
        placeBetween (presetButtons[(size_t) i], i * w / 16.0, 2 * v, (i + 1) * w / 16.0, 5 * v);
    placeBetween (filterEnvelope, 0, 5 * v, w / 2.0, 16 * v);
    placeBetween (ampEnvelope, w / 2.0, 5 * v, w, 16 * v);
    placeBetween (pitchBendLabel, 0, 16 * v, 3 * c, 17 * v);
    placeBetween (modWheelLabel, 3 * c, 16 * v, 6 * c, 17 * v);
    placeBetween (presetLabel, 6 * c, 16 * v, 8 * c, 17 * v);
    placeBetween (pitchBendWheel, 0, 17 * v, 3 * c, 21 * v);
    placeBetween (modWheel, 3 * c, 17 * v, 6 * c, 21 * v);
    placeBetween (presetDownButton, 6 * c, 17 * v, 7 * c, 21 * v);
    placeBetween (presetUpButton, 7 * c, 17 * v, 8 * c, 21 * v);
    juce::Component* octaveRow[] = { &octaveLabel, &zoomButtons[0], &zoomButtons[1], &zoomButtons[2] };
    for (int i = 0; i < 4; ++i)
        placeBetween (*octaveRow[i], i * c, 21 * v, (i + 1) * c, 25 * v);
    placeBetween (sustainButton, 4 * c, 21 * v, 6 * c, 25 * v);
    placeBetween (destinationLabel, 6 * c, 21 * v, 7 * c, 22 * v);
    placeBetween (destinationSelector, 6 * c, 22 * v, 7 * c, 25 * v);
    placeBetween (editorButton, 7 * c, 21 * v, 8 * c, 25 * v);
    placeBetween (viewport, 0, 25 * v, w, h);

    // The wheels lie on their side here, in boxes three columns wide and four rows high.
    pitchBendWheel.setSliderStyle (juce::Slider::LinearBar);
    modWheel.setSliderStyle (juce::Slider::LinearBar);
    for (auto* label : { &pitchBendLabel, &modWheelLabel, &destinationLabel, &presetLabel })
        fitCaption (*label);
    fitCaption (octaveLabel, 0.2f);
    fitDestinationText (0.2f);
    viewport.setScrollBarThickness (juce::roundToInt (2 * v));
}

void TovinSynthLiveSection::layOutSmall()
{
    // Seven rows and fourteen columns. The second row adds up to the full width: three cells of
    // two columns, two preset buttons of one, sustain with two and the octave row with four.
    const double w = getWidth(), h = getHeight(), s = h / 7.0, t = w / 14.0;

    juce::Component* topRow[] = { &viewButtons[3], &viewButtons[0], &viewButtons[1], &viewButtons[2], &editorButton };
    for (int i = 0; i < 5; ++i)
        placeBetween (*topRow[i], i * w / 5.0, 0, (i + 1) * w / 5.0, s);
    juce::Component* secondRow[] = { &destinationLabel, &destinationSelector, &presetLabel };
    for (int i = 0; i < 3; ++i)
        placeBetween (*secondRow[i], 2 * i * t, s, 2 * (i + 1) * t, 2 * s);
    placeBetween (presetDownButton, 6 * t, s, 7 * t, 2 * s);
    placeBetween (presetUpButton, 7 * t, s, 8 * t, 2 * s);
    placeBetween (sustainButton, 8 * t, s, 10 * t, 2 * s);
    juce::Component* octaveRow[] = { &octaveLabel, &zoomButtons[0], &zoomButtons[1], &zoomButtons[2] };
    for (int i = 0; i < 4; ++i)
        placeBetween (*octaveRow[i], (10 + i) * t, s, (11 + i) * t, 2 * s);
    // There is no room for these two captions. showView() still makes them visible with the strip,
    // so empty bounds are what keep them off the screen.
    pitchBendLabel.setBounds ({});
    modWheelLabel.setBounds ({});
    placeBetween (pitchBendWheel, 0, 2 * s, t, 7 * s);
    placeBetween (modWheel, t, 2 * s, 2 * t, 7 * s);
    placeBetween (viewport, 2 * t, 2 * s, w, 7 * s);
    // The knobs span rows 1 to 7, over the second row and the keyboard. Showing the strip in the
    // keyboard view alone keeps the two from colliding.
    for (int i = 0; i < 8; ++i)
    {
        const auto top = i < 4 ? s : 4 * s;
        placeBetween (*knobs[(size_t) i], (i % 4) * w / 4.0, top, (i % 4 + 1) * w / 4.0, top + 3 * s);
    }
    placeBetween (presetLeds, w / 2.0 - 0.75 * t, 4 * s - 0.75 * t, w / 2.0 + 0.75 * t, 4 * s + 0.75 * t);
    // Whole-pixel widths keep the buttons equal, and the last one takes the remainder: at a width
    // of 700, fifteen buttons get 43 and the sixteenth gets 55. The height is the difference of
    // two rounded edges, so the row ends at the rounded second line.
    const auto buttonWidth = getWidth() / 16;
    for (int i = 0; i < 16; ++i)
        presetButtons[(size_t) i].setBounds (i * buttonWidth, juce::roundToInt (s),
                                             i == 15 ? getWidth() - 15 * buttonWidth : buttonWidth,
                                             juce::roundToInt (2 * s) - juce::roundToInt (s));
    placeBetween (filterEnvelope, 0, 2 * s, w / 2.0, 7 * s);
    placeBetween (ampEnvelope, w / 2.0, 2 * s, w, 7 * s);

    pitchBendWheel.setSliderStyle (juce::Slider::LinearBarVertical);
    modWheel.setSliderStyle (juce::Slider::LinearBarVertical);
    // The two wheel captions are left out because their bounds are empty in this layout.
    for (auto* label : { &destinationLabel, &presetLabel, &octaveLabel })
        fitCaption (*label, 0.3f);
    fitDestinationText (0.3f);
    viewport.setScrollBarThickness (juce::roundToInt (s));
}
