/*
 * Turns moves of the on-screen controls and keys into MIDI for the instrument and shows what the
 * instrument reports on the same controls. Edits enter through the slider, button and keyboard
 * callbacks and leave through link, with the keys passing through heldNotes first. Reports enter
 * at setUiVal, which spots NRPNs and hands the controller on to controllerReceived, where controls
 * are set without notification so that nothing is echoed back. The direction slider, octaveRange
 * and patternCount form one shared state that both paths convert with, so they have to change
 * together. The layout code picks a normal or small arrangement and finishes in placeKeyboard,
 * which needs the viewport's bounds to be set already.
 */
#include "pages/live/ZelkaDravikLivePages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Constant_Tables.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/ProportionalLayout.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"

namespace
{
namespace LiveTables = LivePageTables;
namespace ZelkaDravikCc = ZelkaDravikControllers::Cc;
// Sent by the two NRPN buttons, Arp Pattern when switched on and Arp Rest on each click.
constexpr int onValue = 127;

// The caller owns the look and must keep it alive while a component uses it. An id other than 25,
// 26 or 27 gets the Zelka look.
std::unique_ptr<juce::LookAndFeel> makeLiveLook (int modelId)
{
    switch (modelId)
    {
        case 25:
            return std::make_unique<DravikLiveSectionLookAndFeel>();
        case 26:
            return std::make_unique<Dravik5SLiveSectionLookAndFeel>();
        case 27:
            return std::make_unique<Zelka5SLiveSectionLookAndFeel>();
        default:
            return std::make_unique<ZelkaLiveSectionLookAndFeel>();
    }
}

// The texts are numbered from 0 whatever the minimum is, so for Gate, whose range starts at 1, the
// entry with index 0 lies below the range.
void setUpHeaderSlider (ZelkaTextSlider& slider, const char* caption, const juce::StringArray& texts, int minimum,
                        int maximum, int initial)
{
    slider.getNameLabel().setText (caption, juce::dontSendNotification);
    slider.setRange (minimum, maximum, 1.0);
    for (int i = 0; i < texts.size(); ++i)
        slider.setItemText (i, texts[i]);
    // The value comes last because a slider limits it to the range in force, and the text shown
    // for it has to exist by then.
    slider.setValueAndText (initial, juce::dontSendNotification);
}

// Zero is the rest position of both wheels: the middle of the bend range and the bottom of the
// modulation range.
void setUpWheel (juce::Slider& wheel, int minimum, int maximum)
{
    wheel.setSliderStyle (juce::Slider::LinearBarVertical);
    wheel.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    wheel.setRange (minimum, maximum, 1.0);
    wheel.setValue (0.0, juce::dontSendNotification);
}

// Scales JUCE's 0 to 1 velocity to a MIDI data byte, so 0.8 gives 101.6 and then 102. The limit
// keeps a velocity outside 0 to 1 from leaving the 7-bit range.
juce::uint8 velocityByte (float velocity)
{
    return (juce::uint8) juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f));
}
} // namespace

// Members are built in the order the class declares them, which matters here: octaveLook reads
// model, and the heldNotes callback sends through link. The tree is copied to the base class, not
// moved, because the firmware gate at the end of the body still needs it.
ZelkaDravikLivePage::ZelkaDravikLivePage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : ZelkaDravikViewedPage (frame, deviceIndex, tree, "Live")
    , model (LiveTables::liveModelOf (frame.getFrameModel().modelId))
    , link (frame, ZelkaDravikFrameTables::Source::live)
    , heldNotes (frame, [this] (const juce::MidiMessage& note) { link.send (note); })
    , layoutHelper (*TovinAppLayoutHelper::getInstance())
    , octaveLook (makeLiveLook (model.modelId))
    , arpButton (makeZelkaToggleButton ("Arp", "Off", "On"))
    , chordLatchButton (makeZelkaToggleButton ("Chord Latch", "Off", "On"))
{
    // The bend is kept signed around 0 here, and sliderValueChanged adds 8192 to get the MIDI
    // value.
    setUpWheel (pitchBendWheel, -8192, 8191);
    pitchBendWheel.setComponentID ("MID");
    setUpWheel (modWheel, 0, 127);

    // Swing and Transpose start at the same number that offsetTexts is given, 63 and 24, so the
    // start position and the offset in the labels have to be changed together.
    setUpHeaderSlider (divisionSlider, "Division", LiveTables::divisionTexts(), 0, LiveTables::divisionCount - 1, 4);
    // Direction gets just its caption here, since its range and texts depend on the pattern list
    // and come from setPatternList below.
    directionSlider.getNameLabel().setText ("Direction", juce::dontSendNotification);
    setUpHeaderSlider (gateSlider, "Gate", LiveTables::percentTexts(), 1, 100, 100);
    setUpHeaderSlider (swingSlider, "Swing", LiveTables::offsetTexts (128, 63), 0, 127, 63);
    setUpHeaderSlider (transposeSlider, "Transpose", LiveTables::offsetTexts (61, 24), 0, 60, 24);
    setUpHeaderSlider (chordInvertSlider, "Chord Invert", LiveTables::chordInvertTexts(), 0,
                       LiveTables::chordInvertCount - 1, 0);
    setUpHeaderSlider (octaveSlider, "Octave", LiveTables::octaveTexts(), 0, LiveTables::octaveCount - 1, 3);
    octaveSlider.setLookAndFeel (octaveLook.get());

    // Listeners are added after the start values are set. The casts give the list one common
    // pointer type.
    for (auto* slider :
         { (juce::Slider*) &pitchBendWheel, &modWheel, (juce::Slider*) &divisionSlider,
           (juce::Slider*) &directionSlider, (juce::Slider*) &gateSlider, (juce::Slider*) &swingSlider,
           (juce::Slider*) &transposeSlider, (juce::Slider*) &chordInvertSlider, (juce::Slider*) &octaveSlider })
    {
        slider->addListener (this);
        addAndMakeVisible (slider);
    }

    for (auto* button :
         { (juce::Button*) arpButton.get(), (juce::Button*) chordLatchButton.get(), (juce::Button*) &chordSetButton,
           (juce::Button*) &arpPatternButton, (juce::Button*) &arpRestButton, (juce::Button*) &sustainButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }
    // The loop above made it visible, but the normal layout has no place for it; the small
    // arpeggiator view is what shows it.
    arpButton->setVisible (false);
    // Arp Rest is left out on purpose of the list: it has no on state, and buttonClicked sends the
    // same value for each click.
    for (auto* toggling :
         { (juce::Button*) &chordSetButton, (juce::Button*) &arpPatternButton, (juce::Button*) &sustainButton })
        toggling->setClickingTogglesState (true);

    for (int i = 0; i < (int) zoomButtons.size(); ++i)
    {
        auto& zoom = zoomButtons[(size_t) i];
        zoom.setButtonText (juce::String (i + 1));
        zoom.setClickingTogglesState (true);
        // The shared group id makes the three zooms exclusive, and a click on the selected one
        // leaves it on, so one zoom stays selected.
        zoom.setRadioGroupId (1);
        zoom.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        zoom.addListener (this);
        addAndMakeVisible (zoom);
    }
    // Starts with three octaves. No notification is sent, so resized does not run while the page
    // is still being built.
    zoomButtons[2].setToggleState (true, juce::dontSendNotification);

    styleTitle (titleLabel, "Arp");
    // Added hidden, because the title belongs to the small layout, where showOnly reveals it.
    addChildComponent (titleLabel);

    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour (0xfff5e7dd));
    keyboard.setColour (juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour (0xff272727));
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour (0xff4b5966));
    // The hover and pressed colours are translucent, so the white or black of the key stays
    // visible beneath; the pressed one is the stronger, with alpha 0x50 against 0x20.
    keyboard.setColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour (0x205d7080));
    keyboard.setColour (juce::MidiKeyboardComponent::keyDownOverlayColourId, juce::Colour (0x505d7080));
    // Zero alpha makes the note names invisible, and the next line does the same for the shadow.
    keyboard.setColour (juce::MidiKeyboardComponent::textLabelColourId, juce::Colour (0x00000000));
    keyboard.setColour (juce::MidiKeyboardComponent::shadowColourId, juce::Colour (0x00000000));
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, juce::Colour (0xff272727));
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonArrowColourId, juce::Colour (0xfff5e7dd));
    keyboard.setOctaveForMiddleC (4);
    // Scrolling is left to the viewport's horizontal bar, so the keyboard's own arrow buttons are
    // not needed.
    keyboard.setScrollButtonsVisible (false);
    viewport.setViewedComponent (&keyboard);
    viewport.setScrollBarsShown (false, true, true, true);
    addAndMakeVisible (viewport);
    keyboardState.addListener (this);

    // The 8-voice models start with the long list and follow the firmware, the version already
    // known when the page is built as well as the later reports.
    setPatternList (model.longDirectionsFrom != nullptr ? 2 : 1);
    // Models without longDirectionsFrom get no gate and stay on the short list chosen above.
    if (model.longDirectionsFrom != nullptr)
        firmwareGate = std::make_unique<FirmwareGate> (
            tree,
            [this] (const juce::String& version)
            {
                // A negative result selects the short list; zero or more selects the long one.
                FirmwareGate::compare (version, model.longDirectionsFrom,
                                       [this] (int result) { setPatternList (result < 0 ? 1 : 2); });
            });
}

ZelkaDravikLivePage::~ZelkaDravikLivePage()
{
    // The gate goes first because its callbacks capture this page and change the direction slider.
    // The keyboard listener and the octave slider's look are then detached while the objects on
    // both sides still exist.
    firmwareGate.reset();
    keyboardState.removeListener (this);
    octaveSlider.setLookAndFeel (nullptr);
}

//==============================================================================
void ZelkaDravikLivePage::setPatternList (int variant)
{
    // A slider position stands for a pattern together with an octave range, so the texts cover the
    // combinations and not just the names. Any variant other than 1 selects the long list.
    const auto& names = variant == 1 ? QVT_Tables::directionNamesShort() : QVT_Tables::directionNamesLong();
    // Both the sending and the receiving code convert positions with this count, so it must change
    // together with the slider's range.
    patternCount = names.size();
    const auto texts = LiveTables::directionTexts (names);

    directionSlider.setRange (0, texts.size() - 1, 1.0);
    for (int i = 0; i < texts.size(); ++i)
        directionSlider.setItemText (i, texts[i]);
    // setRange has already pulled the value into the new range. Setting it once more refreshes the
    // text, which may differ for the same position in the other list.
    directionSlider.setValueAndText (directionSlider.getValue(), juce::dontSendNotification);
}

// Latch and sustain take opposite states: switching on sends latch 0 and then sustain 127,
// switching off sends latch 127 and then sustain 0. The two buttons are set without notification,
// as buttonClicked would otherwise send each controller a second time. The state is kept apart
// from the button's toggle, so a repeated call from elsewhere sends nothing either.
void ZelkaDravikLivePage::setChordSetMode (bool isOn)
{
    if (isOn == chordSetState)
        return;

    chordSetState = isOn;
    chordLatchButton->setToggleState (!isOn, juce::dontSendNotification);
    sendSwitch (ZelkaDravikCc::chordLatch, !isOn);
    sendSwitch (ZelkaDravikCc::sustain, isOn);
    sustainButton.setToggleState (isOn, juce::dontSendNotification);
}

// Changes the display alone; no sustain controller goes out.
void ZelkaDravikLivePage::clearSustain() { sustainButton.setToggleState (false, juce::dontSendNotification); }

// The view has an effect in the small layout only, but resized is called in both, as it is what
// applies visibility and bounds.
void ZelkaDravikLivePage::setViewMode (int mode)
{
    setSmallView (mode);
    resized();
}

//==============================================================================
void ZelkaDravikLivePage::sliderValueChanged (juce::Slider* slider)
{
    // The page sets its own controls without notification, so a call here stands for a change that
    // has to be sent. The sliders step by 1, so the cast loses nothing.
    const auto value = (int) slider->getValue();

    if (slider == &pitchBendWheel)
    {
        // The channel index counts from 0 and JUCE's channels from 1. Without a channel nothing is
        // sent. The shift by 8192 maps -8192 to 0, the rest position 0 to 8192 and 8191 to 16383.
        if (const auto channel = link.channelIndex (true))
            link.send (juce::MidiMessage::pitchWheel (*channel + 1, juce::jlimit (0, 16383, value + 8192)));
    }
    else if (slider == &modWheel)
    {
        // Asks for the channel with false where the bend and the keys ask with true, so the
        // modulation may go out on a different channel from theirs.
        if (const auto channel = link.channelIndex (false))
            link.send (juce::MidiMessage::controllerEvent (*channel + 1, ZelkaDravikCc::modWheel, value & 0x7F));
    }
    else if (slider == &octaveSlider)
        sendController (ZelkaDravikCc::octave, LiveTables::octaveToController (value));
    else if (slider == &divisionSlider)
        sendController (ZelkaDravikCc::division, value);
    else if (slider == &directionSlider)
    {
        // Splits the position into a pattern and, where one has to be sent, an octave range.
        const auto step = LiveTables::directionSend (value, patternCount, octaveRange);
        if (step.octaveRange)
        {
            // The stored range has to follow what is sent, since the next move and the next
            // reported pattern are both worked out against it.
            octaveRange = *step.octaveRange;
            sendController (ZelkaDravikCc::octaveRange, octaveRange);
        }
        // The pattern goes out on every move, and after the range, so that it arrives when the new
        // range is already set.
        sendController (ZelkaDravikCc::pattern, step.pattern);
    }
    else if (slider == &gateSlider)
        sendController (ZelkaDravikCc::gate, LiveTables::gateToController (value));
    else if (slider == &swingSlider)
        sendController (ZelkaDravikCc::swing, value);
    else if (slider == &transposeSlider)
        sendController (ZelkaDravikCc::transpose, LiveTables::transposeToController (value));
    else if (slider == &chordInvertSlider)
        link.sendNrpn (ZelkaDravikControllers::Nrpn::voice, ZelkaDravikControllers::Nrpn::chordInvertLsb, 0, value);
}

void ZelkaDravikLivePage::buttonClicked (juce::Button* button)
{
    // JUCE flips a toggling button before it calls the listener, so this is the new state.
    const auto isOn = button->getToggleState();

    if (button == arpButton.get())
        sendSwitch (ZelkaDravikCc::arp, isOn);
    else if (button == chordLatchButton.get())
        sendSwitch (ZelkaDravikCc::chordLatch, isOn);
    else if (button == &sustainButton)
        sendSwitch (ZelkaDravikCc::sustain, isOn);
    else if (button == &chordSetButton)
        setChordSetMode (isOn);
    else if (button == &arpPatternButton)
        link.sendNrpn (ZelkaDravikControllers::Nrpn::voice, ZelkaDravikControllers::Nrpn::arpPatternLsb, 0,
                       isOn ? onValue : 0);
    else if (button == &arpRestButton)
        link.sendNrpn (ZelkaDravikControllers::Nrpn::voice, ZelkaDravikControllers::Nrpn::arpRestLsb, 0, onValue);
    else
        resized(); // a zoom button
}

// The channel that comes with the callback is ignored in favour of the instrument's. The matching
// note-off is built at once, on the same channel as the note-on, so heldNotes has both ends of the
// note from the start.
void ZelkaDravikLivePage::handleNoteOn (juce::MidiKeyboardState*, int, int note, float velocity)
{
    if (const auto channel = link.channelIndex (true))
        heldNotes.press (juce::MidiMessage::noteOn (*channel + 1, note, velocityByte (velocity)),
                         juce::MidiMessage::noteOff (*channel + 1, note, (juce::uint8) 0));
}

// This note-off carries the real release velocity, unlike the one prepared at the press, which has
// velocity 0.
void ZelkaDravikLivePage::handleNoteOff (juce::MidiKeyboardState*, int, int note, float velocity)
{
    if (const auto channel = link.channelIndex (true))
        heldNotes.release (juce::MidiMessage::noteOff (*channel + 1, note, velocityByte (velocity)));
}

// Builds the message on channel 1, unlike the wheels and keys, which ask link for a channel. The
// value must already be in the controller's own 0 to 127 scale, so sliders with another scale
// convert first.
void ZelkaDravikLivePage::sendController (int controller, int value) const
{
    link.send (juce::MidiMessage::controllerEvent (1, controller, value));
}

//==============================================================================
void ZelkaDravikLivePage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();

    juce::MidiRPNMessage nrpn {};
    // An NRPN is spread over several controllers, and the detector remembers the earlier ones.
    // Each controller therefore has to pass through it, and it returns true only when a whole NRPN
    // has come together.
    if (nrpnDetector.parseControllerMessage (message.getChannel(), controller, value, nrpn))
    {
        // The low data byte holds the inversion, mirroring the send, which puts 0 before the
        // value.
        const auto bytes = PageFrameLink::dataBytesOf (nrpn);
        if (bytes.parameterMsb == ZelkaDravikControllers::Nrpn::voice &&
            bytes.parameterLsb == ZelkaDravikControllers::Nrpn::chordInvertLsb)
            chordInvertSlider.setValueAndText (bytes.valueLsb & 0x7F, juce::dontSendNotification);
    }

    // Runs whether or not an NRPN was completed, so the detector never withholds a controller from
    // the plain handling.
    controllerReceived (controller, value);
}

// Reverses the conversions of sliderValueChanged. Each control is set quietly, because a
// notification would send the reported value straight back to the instrument.
void ZelkaDravikLivePage::controllerReceived (int controller, int value)
{
    const auto quiet = juce::dontSendNotification;

    switch (controller)
    {
        case ZelkaDravikCc::octave:
            octaveSlider.setValueAndText (LiveTables::octaveFromController (value), quiet);
            break;
        case ZelkaDravikCc::gate:
            gateSlider.setValueAndText (LiveTables::gateFromController (value), quiet);
            break;
        // The value from which a switch counts as on depends on the model, and the arpeggiator has
        // its own threshold, separate from the one sustain and chord latch share.
        case ZelkaDravikCc::arp:
            arpButton->setToggleState (value >= model.arpOnFrom, quiet);
            break;
        case ZelkaDravikCc::octaveRange:
        {
            // A range past the last shows the last, as a pattern past the last does: the slider then
            // shows the same whatever range the patch before had.
            const auto range = juce::jmin (value, LiveTables::directionRanges - 1);
            if (const auto shifted = LiveTables::directionAfterRange ((int) directionSlider.getValue(), range,
                                                                      octaveRange, patternCount))
            {
                // The helper needs both the new and the old range, so octaveRange is replaced only
                // after the call, and only when a new position came back.
                directionSlider.setValueAndText (*shifted, quiet);
                octaveRange = range;
            }
            break;
        }
        // A reported pattern says nothing about the range, so the last known octaveRange completes
        // the position.
        case ZelkaDravikCc::pattern:
            directionSlider.setValueAndText (LiveTables::directionAfterPattern (value, octaveRange, patternCount),
                                             quiet);
            break;
        case ZelkaDravikCc::division:
            divisionSlider.setValueAndText (value, quiet);
            break;
        case ZelkaDravikCc::sustain:
            sustainButton.setToggleState (value >= model.switchOnFrom, quiet);
            break;
        case ZelkaDravikCc::transpose:
            transposeSlider.setValueAndText (LiveTables::transposeFromController (value), quiet);
            break;
        case ZelkaDravikCc::swing:
            swingSlider.setValueAndText (value, quiet);
            break;
        // Moves the latch button alone; chordSetState is not touched by reported latch or sustain
        // values.
        case ZelkaDravikCc::chordLatch:
            chordLatchButton->setToggleState (value >= model.switchOnFrom, quiet);
            break;
        // Controllers without a case, the modulation wheel's among them, leave the display as it
        // is.
        default:
            break;
    }
}

//==============================================================================
int ZelkaDravikLivePage::selectedZoom() const
{
    // Gives the zoom in octaves, 1 to 3, or 0 if no button is on, which the radio group and the
    // start selection prevent.
    for (int i = 0; i < (int) zoomButtons.size(); ++i)
        if (zoomButtons[(size_t) i].getToggleState())
            return i + 1;
    return 0;
}

void ZelkaDravikLivePage::resized()
{
    // Also reached from setViewMode and from zoom clicks, so both layouts must work when the size
    // has not changed.
    if (layoutHelper.isSmallLayout())
        layOutSmall();
    else
        layOutNormal();
}

void ZelkaDravikLivePage::layOutNormal()
{
    // Undoes what the small layout may have left behind: its arpeggiator view lets clicks through,
    // and showOnly hides controls that are needed here.
    setInterceptsMouseClicks (true, true);
    titleLabel.setVisible (false);
    arpButton->setVisible (false);
    for (auto* shown : std::initializer_list<juce::Component*> {
             &divisionSlider, &directionSlider, &gateSlider, &swingSlider, &transposeSlider, &chordInvertSlider,
             chordLatchButton.get(), &chordSetButton, &octaveSlider, &arpPatternButton, &arpRestButton, &sustainButton,
             &zoomButtons[0], &zoomButtons[1], &zoomButtons[2], &pitchBendWheel, &modWheel, &keyboard, &viewport })
        shown->setVisible (true);

    for (auto* slider : { &divisionSlider, &directionSlider, &gateSlider, &swingSlider, &transposeSlider, &octaveSlider,
                          &chordInvertSlider })
        slider->setBoxWidthProportion (0.6f);
    chordLatchButton->setBoxWidthProportion (0.6f);

    // The grid has 26 rows and 144 columns, and each item gives its column, row, width and height.
    // Twelve columns make one twelfth of the page, which is the unit paint uses for its frames.
    ProportionalLayout layout (26, 144);
    layout.addItem (divisionSlider, 0, 1, 12, 6);
    layout.addItem (directionSlider, 0, 7, 12, 6);
    layout.addItem (gateSlider, 0, 13, 12, 6);
    layout.addItem (swingSlider, 0, 19, 12, 6);
    layout.addItem (transposeSlider, 12, 1, 12, 6);
    layout.addItem (chordInvertSlider, 12, 7, 12, 6);
    layout.addItem (*chordLatchButton, 12, 13, 12, 6);
    layout.addItem (chordSetButton, 13, 20, 10, 3);
    layout.addItem (octaveSlider, 24, 1, 12, 6);
    layout.addItem (arpPatternButton, 25, 8, 10, 3);
    layout.addItem (arpRestButton, 25, 12, 10, 3);
    layout.addItem (sustainButton, 25, 16, 10, 3);
    for (int i = 0; i < 3; ++i)
        layout.addItem (zoomButtons[(size_t) i], 24 + 4 * i, 21, 4, 5);
    layout.addItem (pitchBendWheel, 36, 0, 6, 26);
    layout.addItem (modWheel, 42, 0, 6, 26);
    layout.performLayout (getLocalBounds());

    // The wheels end at column 48 of 144, a third of the width, and the keyboard starts there: a
    // page 1200 wide puts it at 400 and leaves it 800.
    const auto left = juce::roundToInt (getWidth() / 12.0 * 4.0);
    viewport.setBounds (left, 0, juce::jmax (0, getWidth() - left), getHeight());
    placeKeyboard (viewport.getWidth(), getHeight(), 0.65f, juce::roundToInt (getHeight() / 10.0 * 1.5));
}

void ZelkaDravikLivePage::layOutSmall()
{
    // A view other than 0 or 1 leaves just the title visible, with the text it had before.
    const auto view = getSmallView();
    if (view == 0)
    {
        showOnly ({ &transposeSlider, &chordInvertSlider, chordLatchButton.get(), &chordSetButton, &keyboard, &viewport,
                    &pitchBendWheel, &modWheel, &octaveSlider, &sustainButton, &zoomButtons[0], &zoomButtons[1],
                    &zoomButtons[2] });
        titleLabel.setText ("Keyboard", juce::dontSendNotification);
        setInterceptsMouseClicks (true, true);
    }
    else if (view == 1)
    {
        showOnly ({ arpButton.get(), &divisionSlider, &directionSlider, &gateSlider, &swingSlider, &arpPatternButton,
                    &arpRestButton });
        titleLabel.setText ("Voice", juce::dontSendNotification);
        // Clicks beside the controls reach the voice page shown under this one.
        setInterceptsMouseClicks (false, true);
    }
    else
        showOnly ({});

    // Here the grid has 36 rows and 16 columns. The controls of both views are placed in one go,
    // and their cells may overlap, as Division in columns 10 to 14 and Chord Invert in 11 to 15
    // do, because the two views are never shown together.
    ProportionalLayout layout (36, 16);
    layout.addItem (titleLabel, 0, 0, 14, 4);
    layout.addItem (divisionSlider, 10, 5, 4, 4);
    layout.addItem (directionSlider, 10, 10, 4, 4);
    layout.addItem (gateSlider, 10, 15, 4, 4);
    layout.addItem (swingSlider, 10, 20, 4, 4);
    layout.addItem (arpPatternButton, 10, 27, 4, 2);
    layout.addItem (arpRestButton, 10, 30, 4, 2);
    layout.addItem (pitchBendWheel, 0, 4, 2, 20);
    layout.addItem (modWheel, 2, 4, 2, 20);
    layout.addItem (transposeSlider, 5, 5, 4, 4);
    layout.addItem (octaveSlider, 5, 10, 4, 4);
    layout.addItem (sustainButton, 5, 16, 4, 2);
    layout.addItem (chordInvertSlider, 11, 5, 4, 4);
    layout.addItem (*chordLatchButton, 11, 10, 4, 4);
    layout.addItem (chordSetButton, 11, 16, 4, 2);
    for (int i = 0; i < 3; ++i)
        layout.addItem (zoomButtons[(size_t) i], 4 + 4 * i, 20, 4, 4);
    layout.addItem (viewport, 0, 24, 16, 12);
    layout.performLayout (getLocalBounds());

    const auto border = juce::roundToInt (8.0f * layoutHelper.getEdgeWidth());
    titleLabel.setColour (juce::Label::outlineColourId,
                          AppColourIds::find (getLookAndFeel(), AppColourIds::frameLineColourId));
    titleLabel.setBorderSize ({ 0, border, 0, border });
    titleLabel.setFont (juce::Font (smallTextHeight (titleLabel, 0.25f)));

    // Must follow performLayout, which has just given the viewport the size read here.
    placeKeyboard (viewport.getWidth(), viewport.getHeight(), 0.7f, viewport.getHeight() / 3);
}

// Fits the keys to the area and zoom while keeping the same key at the left edge. The position is
// remembered in keys, not pixels: a view at x 300 with keys 30 wide starts at key 10, whatever the
// new width is.
void ZelkaDravikLivePage::placeKeyboard (int areaWidth, int height, float blackKeyLength, int scrollBarThickness)
{
    namespace Keys = LiveTables::Keyboard;
    // Read before the width changes below. The minimum of 1 keeps the division that follows from
    // dividing by zero.
    const auto oldWidth = juce::jmax (1.0f, keyboard.getKeyWidth());
    const auto firstKey =
        firstLayout ? (double) Keys::firstWhiteKeyShown : (float) viewport.getViewPosition().x / oldWidth;

    const auto keyWidth = Keys::keyWidthFor (areaWidth, selectedZoom(), juce::roundToInt (keyboard.getKeyWidth()));
    if ((float) keyWidth != keyboard.getKeyWidth())
        keyboard.setKeyWidth ((float) keyWidth);
    keyboard.setBlackNoteLengthProportion (blackKeyLength);
    // The full width has to be set before the view position, since the viewport limits the
    // position to the size of its content.
    keyboard.setBounds (0, 0, Keys::keyboardWidth (keyWidth), height);
    viewport.setScrollBarThickness (scrollBarThickness);

    // From now on the user's scroll position is kept instead of the start key.
    firstLayout = false;
    viewport.setViewPosition (Keys::viewXFor (keyWidth, firstKey), 0);
}

void ZelkaDravikLivePage::showOnly (std::initializer_list<juce::Component*> shown)
{
    // Hides every direct child first, so a control missing from the list cannot stay behind from
    // the previous view or layout.
    for (auto* child : getChildren())
        child->setVisible (false);
    titleLabel.setVisible (true);
    for (auto* component : shown)
        component->setVisible (true);
}

//==============================================================================
void ZelkaDravikLivePage::paint (juce::Graphics& g)
{
    const auto& look = getLookAndFeel();

    if (layoutHelper.isSmallLayout())
    {
        // The other small views paint nothing, so the page underneath stays visible around the
        // controls.
        if (getSmallView() == 0)
            g.fillAll (AppColourIds::find (look, AppColourIds::boxColourId));
        return;
    }

    g.fillAll (AppColourIds::find (look, AppColourIds::boxColourId));
    // Models without a title outline draw the frames in the editor's background colour.
    g.setColour (AppColourIds::find (look, model.titleOutline ? AppColourIds::frameLineColourId
                                                              : AppColourIds::editorBackgroundColourId));
    const auto w = getWidth(), h = getHeight();
    // Gives the left edge of a twelfth. Frame widths are differences of rounded edges, so
    // neighbours meet without a gap: at width 1000 the edges are 83, 167 and 250, and the second
    // frame is 84 wide.
    const auto a = [w] (int k) { return juce::roundToInt (k * w / 12.0); };
    g.drawRect (0, 0, a (1), h, 1);
    g.drawRect (a (1), 0, a (2) - a (1), h, 1);
    // Stops at row 21 of 26, where the zoom buttons begin; a height of 260 gives 210.
    g.drawRect (a (2), 0, a (3) - a (2), (int) (h * 21.0 / 26.0 + 0.5), 1);
    g.drawRect (a (3), 0, w - a (3), h, 1);
}
