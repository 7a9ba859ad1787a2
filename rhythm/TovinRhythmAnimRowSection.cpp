/*
 * Shows and edits one lane of a rhythm's step animation: a bar for each step, selectors for
 * parameter, instrument and multiplier, and buttons for on, record and init. The bytes live in the
 * rhythm state, in whichever of its two animation sets is selected, and the TovinRhythmAnimLanes
 * functions convert between a stored byte and the value a bar shows. A user's edit is stored first
 * and then sent as MIDI, while messages arriving through setUiVal are stored and shown without
 * being sent back. Mouse handling is done by the row itself, so one drag can draw across several
 * bars. A single timer serves both the record blink and the double-press window.
 */
#include "rhythm/TovinRhythmAnimRowSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "rhythm/TovinRhythmAnimSection.h"

namespace L = TovinRhythmAnimLanes;

namespace
{
using TovinRhythmMessages::stepPositionCc;
// The numbers follow the order of the setting blocks after the step bytes: receiveLaneValue
// obtains them by dividing a position, so they can't be renumbered freely.
constexpr int parameterSetting = 0, instrumentSetting = 1, multiplierSetting = 2, onSetting = 3;
constexpr int highestMultiplier = 8;

// Brings 0 up to 1 and, for example, 12 down to 8. countClock divides by the multiplier, so a 0
// must not get through.
juce::uint8 shownMultiplier (int stored) { return (juce::uint8) juce::jlimit (1, highestMultiplier, stored); }
} // namespace

TovinRhythmAnimRowSection::TovinRhythmAnimRowSection (TovinRhythmSection& owner, int index,
                                                      TovinRhythmAnimSection& holder)
    : frame (owner)
    , page (holder)
    , laneIndex (index)
    , device (owner.getMidiDevice())
    , timer (owner.getTimers().createTimer ([this] { timerCallback(); }))
{
    // With clicking toggles on, buttonClicked already sees the new toggle state.
    for (auto* button : { &recButton, &onButton })
    {
        button->setClickingTogglesState (true);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (darkColour));
    }
    onButton.setButtonText (juce::String (laneIndex + 1));

    // Set before the range, which would already move the value to 1 and leave lane 0's box unwritten.
    instrumentSlider.setValueAndRefresh (laneIndex + 1, juce::dontSendNotification);
    instrumentSlider.setRange (1, L::instrumentCount, 1);
    instrumentSlider.hideNameLabel();

    parameterSlider.setRange (0, L::parameterCount - 1, 1);
    for (int i = 0; i < L::parameterCount; ++i)
        parameterSlider.setTextForValue (i, L::parameters[(size_t) i].text);
    parameterSlider.setValueAndText (L::sampleParameter);
    parameterSlider.setValueTextHeight (0.15);
    parameterSlider.hideNameLabel();

    multiplierSlider.setRange (1, highestMultiplier, 1);
    multiplierSlider.setTextForValue (0, {});
    for (int m = 1; m <= highestMultiplier; ++m)
        multiplierSlider.setTextForValue (m, "x" + juce::String (m));
    multiplierSlider.setValueAndText (1);
    multiplierSlider.setValueTextHeight (0.3);
    multiplierSlider.hideNameLabel();

    for (auto* child : std::initializer_list<juce::Component*> { &recButton, &onButton, &initButton, &instrumentSlider,
                                                                 &parameterSlider, &multiplierSlider })
        addAndMakeVisible (child);

    for (int step = 0; step < L::stepCount; ++step)
    {
        auto* bar = stepSliders.add (new juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox));
        bar->setRange (0, 127, 1);
        bar->setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
        bar->setColour (juce::Slider::trackColourId, juce::Colour (darkColour));
        // The bars let the mouse through to the row, whose mouseDown and mouseDrag pick the bar by
        // position. If a bar took the press itself, a drag would stay with that one bar.
        bar->setInterceptsMouseClicks (false, false);
        bar->addListener (this);
        addAndMakeVisible (bar);
    }
    for (int step = 0; step < L::stepCount; ++step)
    {
        auto* highlight = stepHighlights.add (new juce::Label());
        highlight->setColour (juce::Label::backgroundColourId, juce::Colour (0x40F47B20));
        highlight->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        // The highlights lie over the bars and must let presses through as well.
        highlight->setInterceptsMouseClicks (false, false);
        addChildComponent (highlight);
    }

    tuneOverlay.setColour (juce::Label::backgroundColourId, juce::Colour (0x90000000));
    tuneOverlay.setFont (8.0f);
    tuneOverlay.setJustificationType (juce::Justification::centred);
    addChildComponent (tuneOverlay);

    for (auto* button : { &recButton, &onButton, &initButton })
        button->addListener (this);
    // The selectors get their listeners only after their starting values are set, so filling them
    // in above does not call sliderValueChanged directly.
    for (auto* selector :
         std::initializer_list<juce::Slider*> { &instrumentSlider, &parameterSlider, &multiplierSlider })
    {
        selector->addListener (this);
        // Presses on a selector or its children also reach the row's mouse methods. They find no
        // bar there, which leaves dragStep null and makes mouseDrag do nothing.
        selector->addMouseListener (this, true);
    }
}

// The timer's callback captures `this`, so it is stopped before the members go.
TovinRhythmAnimRowSection::~TovinRhythmAnimRowSection() { timer->stop(); }

// Looked up anew on each call, because the device may be gone or its state may be of another kind.
// Callers must handle null; reads then give 0 and stores do nothing.
TovinRhythm* TovinRhythmAnimRowSection::rhythm() const
{
    auto* live = device.get();
    return live != nullptr ? dynamic_cast<TovinRhythm*> (live->getState()) : nullptr;
}

// Reads from the animation set currently selected in the state; without a rhythm, or past the end
// of the set, the result is 0.
juce::uint8 TovinRhythmAnimRowSection::byteAt (int position) const
{
    auto* state = rhythm();
    if (state == nullptr || position >= TovinRhythm::animationSize)
        return 0;
    return (state->isSecondSet() ? state->secondAnimation : state->animation)[(size_t) position];
}

// Writes to the same set that byteAt reads and silently drops a position outside it. Nothing is
// sent from here; callers follow with sendValue or sendBlock where the device must know.
void TovinRhythmAnimRowSection::storeAnimByte (int position, juce::uint8 byte)
{
    auto* state = rhythm();
    if (state != nullptr && position >= 0 && position < TovinRhythm::animationSize)
        (state->isSecondSet() ? state->secondAnimation : state->animation)[(size_t) position] = byte;
}

juce::uint8 TovinRhythmAnimRowSection::getTuneMode (int forInstrument) const
{
    auto* state = rhythm();
    return state != nullptr ? TovinRhythm::getKitValueForCc (state->kit, L::tuneModeCc, forInstrument) : 0;
}

void TovinRhythmAnimRowSection::setStepsLit (bool lit)
{
    for (auto* bar : stepSliders)
        bar->setColour (juce::Slider::trackColourId, juce::Colour (lit ? litColour : darkColour));
}

// Fits the bars to a parameter, whose scale can depend on the tune mode, and reloads them from the
// stored bytes. The range is set before the value because a slider holds its value within its
// current range. Callers that want other values shown must set them after this call.
void TovinRhythmAnimRowSection::setStepRange (int index, juce::uint8 tuneMode)
{
    const auto scale = L::scaleOf (index, tuneMode);
    tuneOverlay.setVisible (scale.tuneOverlay);
    for (int step = 0; step < stepSliders.size(); ++step)
    {
        auto& bar = *stepSliders[step];
        bar.setRange (scale.minimum, scale.maximum, 1);
        bar.setComponentID (scale.centred ? "MID" : "");
        bar.setValue (L::shownValue (index, tuneMode, byteAt (L::stepPosition (laneIndex, step))),
                      juce::dontSendNotification);
    }
}

// Shows a complete lane record in the widgets. It does not write the record to the stored
// animation, so the step values are taken from the record itself.
void TovinRhythmAnimRowSection::applyLaneRecord (const L::Record& record)
{
    if (!L::isUsable (record))
        return;

    // The dereference relies on isUsable having accepted the record.
    const int index = *L::codeToParameter (record[L::codeAt]);
    parameterSlider.setValueAndText (index);
    // The tune mode is looked up for the record's own instrument, since the instrument slider is
    // moved only further down.
    const auto tuneMode = getTuneMode (record[L::instrumentAt]);
    setStepRange (index, tuneMode);
    // Instruments are stored from 0 and shown from 1: a stored 4 appears as 5.
    instrumentSlider.setValueAndRefresh (record[L::instrumentAt] + 1, juce::dontSendNotification);

    multiplier = shownMultiplier (record[L::multiplierAt] == 0 ? 1 : record[L::multiplierAt]);
    multiplierSlider.setValueAndText (multiplier);

    showOnState (record[L::onAt] != 0);
    // setStepRange has just filled the bars from the stored bytes, so the record's values have to
    // go in after it.
    for (int step = 0; step < stepSliders.size(); ++step)
        stepSliders[step]->setValue (L::shownValue (index, tuneMode, record[(size_t) step]),
                                     juce::dontSendNotification);
    repaint();
}

void TovinRhythmAnimRowSection::showOnState (bool on)
{
    onButton.setToggleState (on, juce::dontSendNotification);
    // Only the small layout spells the state out; in the large one the button keeps the lane
    // number, and the bars' colour shows the state.
    if (isSmallLayout())
        onButton.setButtonText (on ? "ON" : "OFF");
    setStepsLit (on);
}

void TovinRhythmAnimRowSection::sendValue (int position, int value)
{
    frame.sendMidi (sendSource, L::laneValue (laneIndex, position, value));
}

// Sends the whole lane as one message built from the stored bytes, so every change must be stored
// before this is called.
void TovinRhythmAnimRowSection::sendBlock()
{
    if (auto* state = rhythm())
        frame.sendMidi (sendSource, L::laneBlock (laneIndex, state->getAnimationLane (laneIndex)));
}

// The init button's action: sets every step of the lane to the value the kit holds for the
// selected parameter and instrument, then sends the lane once. Without a rhythm the bars go to the
// display of byte 0 and nothing is sent.
void TovinRhythmAnimRowSection::sendLane()
{
    const int index = parameterIndex();
    const auto* state = rhythm();
    const auto value =
        state != nullptr
            ? TovinRhythm::getKitValueForCc (state->kit, L::kitControllerFor (index, instrument()), instrument())
            : (juce::uint8) 0;
    const auto tuneMode = laneTuneMode();
    setStepRange (index, tuneMode);

    for (int step = 0; step < stepSliders.size(); ++step)
    {
        stepSliders[step]->setValue (L::shownValue (index, tuneMode, value), juce::dontSendNotification);
        // The kit's byte is stored as it is; only the bar gets the converted value.
        storeAnimByte (L::stepPosition (laneIndex, step), value);
    }
    sendBlock();
}

// Entry point for incoming MIDI. Step counting depends on a Start message: until one arrives, and
// again after a Stop, countClock ignores the position controller.
void TovinRhythmAnimRowSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (message.isControllerOfType (stepPositionCc))
    {
        countClock();
    }
    else if (message.isMidiStart() || message.isMidiStop())
    {
        // The lit step must be hidden before currentStep is reset, or its highlight would stay on.
        showHighlight (currentStep, false);
        currentStep = 0;
        clockCount = 0;
        playing = message.isMidiStart();
    }
    else if (message.isControllerOfType (L::recordCc))
    {
        showRecordState (message.getControllerValue());
    }
    else if (message.isControllerOfType (L::tuneModeCc))
    {
        // The tune mode only changes the scale of the tune parameter; for others the bars stay as
        // they are.
        if (parameterIndex() == L::tuneParameter)
        {
            setStepRange (L::tuneParameter, (juce::uint8) message.getControllerValue());
            repaint();
        }
    }
    else if (message.isSysEx())
    {
        receiveLaneValue (message);
    }
}

// Advances the playing step by one count; each step lasts `multiplier` counts. With a multiplier
// of 2, counts 0 and 1 light step 0, counts 2 and 3 light step 1, and after the last step the
// remainder wraps to step 0.
void TovinRhythmAnimRowSection::countClock()
{
    if (!playing)
        return;

    const int count = clockCount % (L::stepCount * multiplier);
    currentStep = (juce::uint8) (count / multiplier);
    // Only the step just before is cleared, with step 0 clearing the last one. Any jump of the
    // step therefore has to hide the old highlight itself, as the multiplier changes do.
    showHighlight (currentStep == 0 ? L::stepCount - 1 : currentStep - 1, false);
    showHighlight (currentStep, true);
    ++clockCount;
}

void TovinRhythmAnimRowSection::showHighlight (int step, bool shown) { stepHighlights[step]->setVisible (shown); }

void TovinRhythmAnimRowSection::showRecordState (int value)
{
    switch (L::recordStateFor (laneIndex, value))
    {
        case L::RecordState::off:
        case L::RecordState::recording:
            // Both settled states end the blink; the button stays down only while this lane
            // records.
            recButton.setToggleState (L::recordStateFor (laneIndex, value) == L::RecordState::recording,
                                      juce::dontSendNotification);
            stopBlinking();
            break;
        case L::RecordState::armed:
            recBlinking = true;
            // The phase starts at false, so the first tick switches the button on.
            blinkPhase = false;
            timer->start (blinkMs);
            break;
        case L::RecordState::other:
            break;
    }
}

void TovinRhythmAnimRowSection::stopBlinking()
{
    recBlinking = blinkPhase = false;
    timer->stop();
}

// Called by another lane's row when its record button is pressed. It resets only this row's button
// and blink and sends nothing.
void TovinRhythmAnimRowSection::cancelRecording()
{
    recButton.setToggleState (false, juce::dontSendNotification);
    stopBlinking();
}

void TovinRhythmAnimRowSection::receiveLaneValue (const juce::MidiMessage& message)
{
    const auto received = L::laneValueOf (message);
    // Values for other lanes are ignored here, so each row stores and shows just its own.
    if (!received || received->lane != laneIndex)
        return;

    const int position = received->position, value = received->value;
    const auto tuneMode = laneTuneMode();

    if (position < L::settingsStart)
    {
        storeAnimByte (position, (juce::uint8) value);
        // The byte is stored even when it lies outside this lane's steps; the check keeps the bar
        // index valid.
        const int step = position - L::stepPosition (laneIndex, 0);
        if (step >= 0 && step < L::stepCount)
            stepSliders[step]->setValue (L::shownValue (parameterIndex(), tuneMode, value), juce::dontSendNotification);
    }
    else if (position < TovinRhythm::animationSize)
    {
        // Settings are grouped by kind with one byte per lane, so the division yields the kind: an
        // offset of 2 * laneCount + laneIndex gives 2, the multiplier.
        receiveSetting ((position - L::settingsStart) / L::laneCount, value, tuneMode);
    }
}

void TovinRhythmAnimRowSection::receiveSetting (int setting, int value, juce::uint8 tuneMode)
{
    // A code or instrument outside the tables would index past them: such a message is ignored.
    if ((setting == parameterSetting && value >= L::parameterCount) ||
        (setting == instrumentSetting && value >= L::instrumentCount))
        return;

    storeAnimByte (L::settingPosition (setting, laneIndex), (juce::uint8) value);
    switch (setting)
    {
        case parameterSetting:
        {
            const int index = *L::codeToParameter (value);
            parameterSlider.setValueAndText (index);
            setStepRange (index, tuneMode);
            break;
        }
        case instrumentSetting:
            // Uses the tune mode of the incoming instrument. The `tuneMode` argument was read
            // before this change and belongs to the previous one.
            setStepRange (parameterIndex(), getTuneMode (value));
            instrumentSlider.setValueAndRefresh (value + 1, juce::dontSendNotification);
            break;
        case multiplierSetting:
            // A 0 is stored but leaves the multiplier in use and its display unchanged.
            if (value != 0)
            {
                multiplier = shownMultiplier (value);
                multiplierSlider.setValueAndText (multiplier);
                // The next count may land on a distant step under the new multiplier, so the
                // current highlight is removed now.
                showHighlight (currentStep, false);
            }
            break;
        case onSetting:
            showOnState (value != 0);
            break;
        default:
            break;
    }
}

// Handles edits of the selectors and the bars: each stores the new byte, sends it and refreshes
// what depends on it. For a setting, the stored position includes the lane, while the message is
// given the setting's base and the lane separately.
void TovinRhythmAnimRowSection::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &instrumentSlider)
    {
        storeAnimByte (L::settingPosition (instrumentSetting, laneIndex), (juce::uint8) instrument());
        sendValue (L::instrumentBase, instrument());
        // The tune mode is read per instrument, so a new instrument can change the bars' scale.
        setStepRange (parameterIndex(), laneTuneMode());
        repaint();
        return;
    }
    if (slider == &parameterSlider)
    {
        const int code = L::parameterToCode (parameterIndex());
        storeAnimByte (L::settingPosition (parameterSetting, laneIndex), (juce::uint8) code);
        sendValue (L::codeBase, code);
        // The bytes stay as they were; the new parameter only changes how they are scaled and
        // shown.
        setStepRange (parameterIndex(), laneTuneMode());
        repaint();
        return;
    }
    if (slider == &multiplierSlider)
    {
        multiplier = shownMultiplier ((int) multiplierSlider.getValue());
        storeAnimByte (L::settingPosition (multiplierSetting, laneIndex), multiplier);
        sendValue (L::multiplierBase, multiplier);
        showHighlight (currentStep, false);
        return;
    }

    // Whatever is not one of the three selectors must be a bar; indexOf gives -1 for an unknown
    // slider.
    const int step = stepSliders.indexOf (static_cast<juce::Slider*> (slider));
    if (step < 0)
        return;

    const int position = L::stepPosition (laneIndex, step);
    // byteOf turns the shown value back into the byte to store, the reverse of shownValue.
    const auto byte = L::byteOf (parameterIndex(), laneTuneMode(), (int) slider->getValue());
    storeAnimByte (position, (juce::uint8) byte);
    sendValue (position, byte);
    if (groupMode)
        moveGroup();
}

/** The other steps follow the leading one by the same amount, each held by its range; they are
    stored but not sent one by one: the release sends the whole lane. */
void TovinRhythmAnimRowSection::moveGroup()
{
    const int lead = (int) stepSliders[groupSource]->getValue();
    // Only the change since the last call is applied. If the lead goes from 60 to 65, the others
    // rise by 5; with a range of 0 to 127 a bar at 125 stops at 127, and moving the lead back by 5
    // then takes it to 122, not 125.
    const int moved = lead - groupValue;
    const auto tuneMode = laneTuneMode();
    for (int step = 0; step < stepSliders.size(); ++step)
    {
        if (step == groupSource)
            continue;

        auto& bar = *stepSliders[step];
        bar.setValue (bar.getValue() + moved, juce::dontSendNotification);
        // Reads the bar again after setValue, so the stored byte matches the value the range
        // allowed.
        storeAnimByte (L::stepPosition (laneIndex, step),
                       (juce::uint8) L::byteOf (parameterIndex(), tuneMode, (int) bar.getValue()));
        bar.setColour (juce::Slider::trackColourId, juce::Colour (darkColour));
        // Tells mouseUp that steps were changed without being sent, and that the bars' colour
        // needs restoring.
        groupChanged = true;
    }
    groupValue = lead;
}

void TovinRhythmAnimRowSection::buttonClicked (juce::Button* button)
{
    if (button == &onButton)
    {
        const bool on = onButton.getToggleState();
        showOnState (on);
        storeAnimByte (L::settingPosition (onSetting, laneIndex), on ? 1 : 0);
        sendValue (L::onBase, on ? 1 : 0);
    }
    else if (button == &recButton)
    {
        // One lane at most shows as armed or recording, so the other rows are reset before this
        // one acts.
        for (int lane = 0; lane < L::laneCount; ++lane)
            if (lane != laneIndex)
                page.getLane (lane).cancelRecording();

        // The blink itself flips the toggle state, so during it the state after a click depends on
        // the phase. Checking recBlinking makes a press while blinking stop recording in either
        // phase.
        if (recButton.getToggleState() && !recBlinking)
        {
            frame.sendMidi (sendSource, L::armLane (laneIndex));
            recBlinking = true;
            blinkPhase = false;
            timer->start (blinkMs);
        }
        else
        {
            recButton.setToggleState (false, juce::dontSendNotification);
            frame.sendMidi (sendSource, L::stopRecording());
            stopBlinking();
        }
    }
    else if (button == &initButton)
    {
        sendLane();
    }
}

/** One timer serves the REC blink and the window for a second press; the window's end stops it. */
void TovinRhythmAnimRowSection::timerCallback()
{
    if (recBlinking)
    {
        blinkPhase = !blinkPhase;
        recButton.setToggleState (blinkPhase, juce::dontSendNotification);
    }
    // The first tick after a press closes the window; a later press counts as a first one again.
    if (pressPending)
    {
        pressPending = false;
        timer->stop();
    }
}

// Compares in screen coordinates, so the result does not depend on which component the event came
// from. Null means no bar is there.
juce::Slider* TovinRhythmAnimRowSection::barAt (juce::Point<int> screenPosition) const
{
    for (auto* bar : stepSliders)
        if (bar->getScreenBounds().contains (screenPosition))
            return bar;
    return nullptr;
}

void TovinRhythmAnimRowSection::showValueBox (juce::Slider* bar, bool shown)
{
    // The small layout does not show boxes, but hiding is still allowed there, so a box opened
    // earlier can be removed after a layout change.
    if (bar == nullptr || (shown && isSmallLayout()))
        return;
    if (shown)
        bar->setTextBoxStyle (juce::Slider::TextBoxBelow, true, bar->getWidth(), bar->getHeight());
    else
        bar->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

/** The bar takes the value at the pointer's height within the step area. */
void TovinRhythmAnimRowSection::drawAt (juce::Slider& bar, int y)
{
    if (stepArea.getHeight() <= 0)
        return;
    // The top of the step area gives the maximum and the bottom the minimum; a pointer beyond
    // either end is held there. In an area 100 high starting at 0, y = 25 gives a share of 0.75,
    // which on a 0 to 127 bar is 95.25, snapped to 95.
    const double share = juce::jlimit (0.0, 1.0, 1.0 - (y - stepArea.getY()) / (double) stepArea.getHeight());
    // The value changes at once but the listener is called later, so sliderValueChanged runs after
    // the calling mouse method has finished its own bookkeeping.
    bar.setValue (bar.getMinimum() + share * (bar.getMaximum() - bar.getMinimum()), juce::sendNotificationAsync);
}

// Starts drawing at the pressed bar. A second press within secondPressMs, on the same bar or
// another, turns on group mode, in which the other bars follow the pressed one.
void TovinRhythmAnimRowSection::mouseDown (const juce::MouseEvent& event)
{
    showValueBox (activeStep, false);
    activeStep = barAt (event.getScreenPosition());
    if (activeStep == nullptr)
        return;

    showValueBox (activeStep, true);
    dragStep = activeStep;
    drawAt (*activeStep, event.getEventRelativeTo (this).getPosition().y);

    groupSource = (juce::uint8) stepSliders.indexOf (activeStep);
    if (!pressPending)
    {
        pressPending = true;
        timer->start (secondPressMs);
    }
    else
    {
        pressPending = false;
        groupMode = true;
        // Taken after drawAt has set the bar, so the jump to the pointer is not passed on to the
        // other bars; they follow only the movement from here.
        groupValue = (int) activeStep->getValue();
    }
}

void TovinRhythmAnimRowSection::mouseDrag (const juce::MouseEvent& event)
{
    // A drag that began outside the bars, on a selector for instance, must not draw.
    if (dragStep == nullptr)
        return;

    // The row is found at any height: the pointer's column, at the bars' middle.
    const auto screen = event.getScreenPosition();
    stepUnderMouse = barAt ({ screen.x, stepSliders[0]->getScreenBounds().getCentreY() });

    if (stepUnderMouse == activeStep)
    {
        showValueBox (activeStep, true);
    }
    else if (stepUnderMouse == nullptr)
    {
        // Beyond the outer columns the box disappears, but activeStep is kept, so the last bar
        // goes on following the pointer's height.
        showValueBox (activeStep, false);
    }
    else if (activeStep != nullptr)
    {
        showValueBox (stepUnderMouse, true);
        showValueBox (activeStep, false);
        // From here on the new bar takes the pointer's height, which lets one drag draw a curve
        // over many steps.
        activeStep = stepUnderMouse;
    }

    if (activeStep != nullptr)
        drawAt (*activeStep, event.getEventRelativeTo (this).getPosition().y);
}

void TovinRhythmAnimRowSection::mouseUp (const juce::MouseEvent&)
{
    showValueBox (stepUnderMouse, false);
    showValueBox (activeStep, false);
    activeStep = stepUnderMouse = dragStep = nullptr;
    groupMode = false;

    // Group moves were only stored, so the lane goes out here as one block, and the bars regain
    // the colour of the on state.
    if (groupChanged)
    {
        sendBlock();
        setStepsLit (onButton.getToggleState());
        groupChanged = false;
    }
}

void TovinRhythmAnimRowSection::resized()
{
    const int w = getWidth(), h = getHeight();
    const auto at = [] (double v) { return juce::roundToInt (v); };
    // Both edges are rounded and the size is their difference, so neighbours meet without gaps.
    // With w = 200 in the large layout, step 0 covers 32 to 42 and step 1 covers 42 to 53.
    const auto place = [&] (juce::Component& c, double x0, double x1, double y0, double y1)
    { c.setBounds (at (x0), at (y0), at (x1) - at (x0), at (y1) - at (y0)); };

    const bool small = isSmallLayout();
    for (int i = 0; i < L::parameterCount; ++i)
        parameterSlider.setTextForValue (i,
                                         small ? L::parameters[(size_t) i].smallText : L::parameters[(size_t) i].text);
    // Set to its own value again so that the text of the chosen layout is shown.
    parameterSlider.setValueAndText (parameterSlider.getValue());

    if (!small)
    {
        onButton.setButtonText (juce::String (laneIndex + 1));
        // Three units hold the controls and the remaining sixteen the steps.
        const double u = w / 19.0;
        place (onButton, 0, u, 0, 3 * h / 4.0);
        place (recButton, 0, u, 3 * h / 4.0, h);
        place (instrumentSlider, u, 3 * u, 0, h / 4.0);
        place (parameterSlider, u, 3 * u, h / 4.0, 3 * h / 4.0);
        place (initButton, u, 2 * u, 3 * h / 4.0, h);
        place (multiplierSlider, 2 * u, 3 * u, 3 * h / 4.0, h);
        place (tuneOverlay, 3 * u, w, 0, h);
        for (int step = 0; step < L::stepCount; ++step)
        {
            place (*stepSliders[step], (3 + step) * u, (4 + step) * u, 0, h);
            place (*stepHighlights[step], (3 + step) * u, (4 + step) * u, 0, h);
        }
        parameterSlider.setValueTextHeight (0.15);
        multiplierSlider.setValueTextHeight (0.3);
        // The bars fill the full height here, so drawAt maps the pointer over the whole row.
        stepArea = { 0, 0, w, h };
        return;
    }

    onButton.setButtonText (onButton.getToggleState() ? "ON" : "OFF");
    // The switches have no room here: they keep a place of no height.
    juce::Component* hidden[] = { &onButton, &recButton, &initButton, &multiplierSlider };
    for (int i = 0; i < 4; ++i)
        place (*hidden[i], i * w / 4.0, (i + 1) * w / 4.0, 0, 0);
    place (instrumentSlider, 0, w / 4.0, 0, h / 8.0);
    place (parameterSlider, w / 4.0, w, 0, h / 8.0);
    place (tuneOverlay, 0, w, h / 8.0, h);
    for (int step = 0; step < L::stepCount; ++step)
    {
        place (*stepSliders[step], step * w / 16.0, (step + 1) * w / 16.0, h / 8.0, h);
        place (*stepHighlights[step], step * w / 16.0, (step + 1) * w / 16.0, h / 8.0, h);
    }
    parameterSlider.setValueTextHeight (0.4);
    multiplierSlider.setValueTextHeight (0.4);
    // Leaves out the selector strip on top: with h = 80 the area runs from 10 to 80, matching the
    // bars, so a bar reaches its maximum at its own top edge.
    stepArea = { 0, at (h / 8.0), w, h - at (h / 8.0) };
}
