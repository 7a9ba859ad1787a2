/*
 * Keeps four rows of step graphs and their buttons in step with an instrument, in both directions.
 * Incoming controllers enter through `follow`, which updates the controls without notification, so
 * nothing received is sent out again by a listener. User actions arrive in the listener callbacks,
 * which update the shared state (selected row, HOLD and LOOP latches) and pass messages to `send`.
 * All rows exist at the same place on the page, and visibility alone decides which one the user
 * works on.
 */
#include "pages/live/AnimationRows.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "pages/device/TovinWendraSoundCodes.h"
#include "pages/live/LiveControls.h"
#include "pages/live/device/TovinSynth2LiveRules.h"

namespace
{
namespace Cc = TovinWendraSoundCodes::Cc;
constexpr int blinkMs = 500;

// The array owns the button; the returned pointer is only for further set-up. Radio group 0 means
// no group. Listener and parent are added later by the constructor.
juce::TextButton* addButton (juce::OwnedArray<juce::TextButton>& buttons, const juce::String& text, int radioGroup,
                             bool toggles)
{
    auto* button = buttons.add (new juce::TextButton (text));
    button->setRadioGroupId (radioGroup);
    button->setClickingTogglesState (toggles);
    return button;
}
} // namespace

AnimationRows::AnimationRows (juce::Component& page, QVT_Timer_Source& timers, Model rowsModel, Send sender)
    : model (std::move (rowsModel))
    , send (std::move (sender))
    , blinkTimer (timers.createTimer ([this] { blink(); }))
{
    for (int row = 0; row < rowCount; ++row)
    {
        // JUCE applies radio groups among children of one parent, so another button with group 5
        // or 6 placed directly on `page` would join the ANIM or BAR buttons.
        addButton (anims, "ANIM " + juce::String (row + 1), 5, true);
        addButton (lanes, juce::String (row + 1), 0, true)->setToggleState (true, juce::dontSendNotification);
        addButton (recs, "REC", 0, true);
        addButton (clears, "CLEAR", 0, false);
        addButton (bars, juce::String (1 << row) + " BAR", 6, true);

        auto* target = targets.add (new WendraTextSlider());
        setUpLiveSelector (*target, model.targetNames, 0.3, row);
        target->setValueTextColour (juce::Colours::white);
        // Listening only when the function pointer is set is what lets `sliderDragEnded` call it
        // without a null test.
        if (model.targetController != nullptr)
            target->addListener (this);
        page.addChildComponent (target);

        auto* graph = graphs.add (new VeltoSeqParamGraph (this));
        graph->addListener (this);
        page.addChildComponent (graph);
    }
    anims[0]->setToggleState (true, juce::dontSendNotification);
    bars[1]->setToggleState (true, juce::dontSendNotification);
    muteButton.setClickingTogglesState (true);
    holdButton.setTriggeredOnMouseDown (true);

    // `addChildComponent` leaves the buttons invisible until `showFor` decides which of them
    // belong on screen.
    for (auto* group : { &anims, &lanes, &recs, &clears, &bars })
        for (auto* button : *group)
        {
            button->addListener (this);
            page.addChildComponent (button);
        }
    for (auto* button : { &clearNoteButton, &muteButton, &holdButton, &loopButton })
    {
        button->addListener (this);
        page.addChildComponent (button);
    }
}

// The timer's callback captures `this`, so it is stopped before the members it uses are destroyed.
AnimationRows::~AnimationRows() { blinkTimer->stop(); }

void AnimationRows::sendController (int controller, int value)
{
    send (QVT_Controller_Messages::controlChange (1, controller, value));
}

bool AnimationRows::follow (int controller, int value)
{
    // The top two bits of the 7-bit value hold the bar code: 64 >> 5 = 2, the "4 BAR" button.
    // `buttonClicked` sends the matching 32 * index.
    if (controller == Cc::animationBar)
        showBarLength (value >> 5);
    else if (controller == Cc::animationLane)
    {
        // Bits 0 to 3 are the lanes and bit 4 is MUTE: value 21 (16 + 4 + 1) switches on lanes 1
        // and 3 and MUTE.
        for (int lane = 0; lane < rowCount; ++lane)
            lanes[lane]->setToggleState ((value >> lane) & 1, juce::dontSendNotification);
        muteButton.setToggleState ((value >> 4) & 1, juce::dontSendNotification);
    }
    else if (controller == Cc::animationLoop)
    {
        // The page's own message is reported as handled but leaves the latch alone. Otherwise the
        // echo of a press would set `loopActive`, and the flip after `sendLoop` would clear it
        // again.
        if (sendingLoop)
            return true;
        // Values between 0 and 127 change neither the latch nor the timer. Resetting the count
        // makes the first blink the dark one.
        if (value == 127)
        {
            loopBlinkCount = 0;
            loopActive = true;
            blinkTimer->start (blinkMs);
        }
        else if (value == 0)
        {
            loopActive = false;
            blinkTimer->stop();
        }
        loopButton.setToggleState (loopActive, juce::dontSendNotification);
    }
    else if (controller >= Cc::firstAnimationTarget && controller < Cc::firstAnimationTarget + rowCount)
        targets[controller - Cc::firstAnimationTarget]->setValueAndText (
            TovinSynth2LiveRules::animationTargetOf (value), juce::dontSendNotification);
    else
        return false;
    return true;
}

void AnimationRows::showBarLength (int code)
{
    // The mask keeps the index inside the four buttons. The graphs are given this code, not a
    // number of steps.
    const int index = code & 3;
    bars[index]->setToggleState (true, juce::dontSendNotification);
    for (auto* graph : graphs)
    {
        const juce::MessageManagerLock lock;
        graph->setNumSteps (index);
    }
}

void AnimationRows::showRecordBits (int bits)
{
    for (int row = 0; row < rowCount; ++row)
        recs[row]->setToggleState ((bits >> row) & 1, juce::dontSendNotification);
}

// Reads the toggle state of the "REC" buttons, so it has to run again after that state changes,
// for instance after `showRecordBits`.
void AnimationRows::enableForRecording (bool recordingAll)
{
    for (int row = 0; row < rowCount; ++row)
    {
        const bool rowRecords = recs[row]->getToggleState();
        lanes[row]->setEnabled (!recordingAll);
        recs[row]->setEnabled (!recordingAll);
        for (juce::Component* control :
             { (juce::Component*) graphs[row], (juce::Component*) targets[row], (juce::Component*) clears[row] })
            control->setEnabled (!recordingAll && !rowRecords);
    }
}

void AnimationRows::showStep (int row, int step, int value)
{
    // A row outside 0 to 3 is ignored here, which also covers `fillRow`.
    if (juce::isPositiveAndBelow (row, rowCount))
        graphs[row]->setStepValue (step, value);
}

void AnimationRows::fillRow (int row, int value)
{
    for (int step = 0; step < VeltoSeqParamGraph::maxSteps; ++step)
        showStep (row, step, value);
}

// Unlike `showStep`, this does not check `row`, so callers must pass 0 to 3.
void AnimationRows::loadRow (int row, int target, const std::array<int, VeltoSeqParamGraph::maxSteps>& steps,
                             bool laneOn)
{
    targets[row]->setValueAndText (target, juce::dontSendNotification);
    for (int step = 0; step < VeltoSeqParamGraph::maxSteps; ++step)
        graphs[row]->setStepValue (step, steps[(size_t) step]);
    lanes[row]->setToggleState (laneOn, juce::dontSendNotification);
}

// The interface names no row, so the value goes to the row chosen with the ANIM buttons, the one
// graph that can be visible.
void AnimationRows::setStepValue (int step, int value) { graphs[selectedAnimationRow]->setStepValue (step, value); }

// The sender is identified by its place in `graphs`, which is the row number. One step takes
// several messages, sent in the order `nrpn` returns them.
void AnimationRows::stepValueChanged (VeltoSeqParamGraph* graph, int step, int value)
{
    const int row = graphs.indexOf (graph);
    for (const auto& message :
         QVT_Controller_Messages::nrpn (1, { TovinWendraSoundCodes::Nrpn::rowSteps, row, step, value }))
        send (message);
}

void AnimationRows::sendLoop (int value)
{
    // The flag is up only while `send` runs and is restored on return, so an echo delivered later
    // would count as the instrument's own.
    const juce::ScopedValueSetter<bool> echo (sendingLoop, true);
    sendController (Cc::animationLoop, value);
}

// One controller carries all four lanes and MUTE, so a click on any of them sends the state of all
// five.
void AnimationRows::sendLaneBits()
{
    std::array<bool, rowCount> on {};
    for (int lane = 0; lane < rowCount; ++lane)
        on[(size_t) lane] = lanes[lane]->getToggleState();
    sendController (Cc::animationLane, TovinSynth2LiveRules::laneBits (on, muteButton.getToggleState()));
}

void AnimationRows::buttonClicked (juce::Button* clicked)
{
    auto* button = static_cast<juce::TextButton*> (clicked);
    // 16 is bit 4, just above the four row bits that the "CLEAR" buttons send on the same
    // controller.
    if (button == &clearNoteButton)
        sendController (Cc::animationClear, 16);
    else if (button == &muteButton || lanes.contains (button))
        sendLaneBits();
    else if (recs.contains (button))
    {
        // At most one "REC" is on, yet a second click can switch it off, which a radio group would
        // not allow; hence the others are cleared by hand.
        if (button->getToggleState())
            for (auto* other : recs)
                if (other != button)
                    other->setToggleState (false, juce::dontSendNotification);
        if (recClicked)
            recClicked();
        // The visible "REC" belongs to the selected row, so that row gives the bit: row index 2
        // sends 4 when switched on and 0 when switched off.
        sendController (Cc::record, (button->getToggleState() ? 1 : 0) << selectedAnimationRow);
    }
    else if (const int row = clears.indexOf (button); row >= 0)
    {
        sendController (Cc::animationClear, 1 << selectedAnimationRow);
        fillRow (row, 0);
    }
    else if (const int index = bars.indexOf (button); index >= 0 && button->getToggleState())
    {
        for (auto* graph : graphs)
            graph->setNumSteps (index);
        sendController (Cc::animationBar, 32 * index);
    }
    else if (const int chosen = anims.indexOf (button); chosen >= 0 && button->getToggleState())
    {
        // The old row is hidden before the selection changes; afterwards its index would be lost
        // and its controls would stay on top of the new row's.
        showRow (selectedAnimationRow, false);
        selectedAnimationRow = chosen;
        showRow (chosen, editing);
    }
}

void AnimationRows::buttonStateChanged (juce::Button* button)
{
    // JUCE also reports hovering here, not just presses and releases. `holdActive` therefore makes
    // sure that a 0 goes out only after a 127.
    const bool pressed = button->getState() == juce::Button::buttonDown;
    if (button == &holdButton)
    {
        if (pressed)
        {
            sendController (Cc::animationHold, 127);
            holdActive = true;
        }
        else if (holdActive)
        {
            sendController (Cc::animationHold, 0);
            holdActive = false;
        }
        holdButton.setToggleState (holdActive, juce::dontSendNotification);
    }
    else if (button == &loopButton)
    {
        // A first press sends 127 and sets the latch; its release sends 0 and starts the blinking.
        // A second press sends 127, stops the blinking and clears the latch, so its release sends
        // nothing.
        if (pressed)
        {
            sendLoop (127);
            if (loopActive)
                blinkTimer->stop();
            loopActive = !loopActive;
            loopButton.setToggleState (loopActive, juce::dontSendNotification);
        }
        else if (loopActive)
        {
            sendLoop (0);
            // A running timer is left alone, so further state changes do not restart its period.
            if (!blinkTimer->isRunning())
                blinkTimer->start (blinkMs);
        }
    }
}

void AnimationRows::sliderValueChanged (juce::Slider* slider)
{
    // "-" is the instrument's word for a row without a target; the user always picks one.
    if (slider->getValue() < 1)
        static_cast<WendraTextSlider*> (slider)->setValueAndText (1, juce::dontSendNotification);
}

void AnimationRows::sliderDragEnded (juce::Slider* slider)
{
    // Sending waits for the end of the drag, so the targets passed on the way are not sent.
    if (const int row = targets.indexOf (static_cast<WendraTextSlider*> (slider)); row >= 0)
        sendController (Cc::firstAnimationTarget + row, model.targetController ((int) slider->getValue()));
}

void AnimationRows::blink()
{
    if (!loopActive)
        return;
    loopButton.setColour (juce::TextButton::buttonOnColourId,
                          loopBlinkCount % 2 == 0 ? juce::Colour (0xff373737) : model.blinkColour);
    // The 8-bit count wraps from 255 to 0, which keeps odd and even alternating.
    ++loopBlinkCount;
}

void AnimationRows::showRow (int row, bool show)
{
    for (juce::Component* control :
         { (juce::Component*) lanes[row], (juce::Component*) recs[row], (juce::Component*) targets[row],
           (juce::Component*) clears[row], (juce::Component*) graphs[row] })
        control->setVisible (show);
}

void AnimationRows::showFor (bool editMode)
{
    editing = editMode;
    clearNoteButton.setVisible (editing && model.showsClearNote);
    for (auto* button : { &muteButton, &holdButton, &loopButton })
        button->setVisible (editing);
    for (int i = 0; i < rowCount; ++i)
    {
        anims[i]->setVisible (editing);
        bars[i]->setVisible (editing);
        // The rows share the same bounds, so showing more than the selected one would stack their
        // controls on each other.
        showRow (i, editing && i == selectedAnimationRow);
    }
}

void AnimationRows::layOut (const std::function<juce::Rectangle<int> (float, float, float, float)>& cell,
                            const Placement& where)
{
    const float u = where.unit, h = where.height, barWidth = where.barsWidth / (float) rowCount;
    // Stacking moves only the CLEAR NOTE to LOOP group and the bar buttons to column 0; the ANIM
    // buttons and the row controls keep `where.left`.
    const bool stacked = where.groupRow >= 0.0f;
    const float groupLeft = stacked ? 0.0f : where.right, groupRow = stacked ? where.groupRow : where.buttonsRow;
    const float barsRow = stacked ? where.barsRow : where.rowControls;
    juce::TextButton* group[] { &clearNoteButton, &muteButton, &holdButton, &loopButton };
    // With `left` 1 and `unit` 2, ANIM 3 starts at column 5 and every row's "CLEAR" at column 7.
    // With `barsWidth` 8 each bar button is 2 wide.
    for (int i = 0; i < rowCount; ++i)
    {
        anims[i]->setBounds (cell (where.left + u * (float) i, where.buttonsRow, u, h));
        group[i]->setBounds (cell (groupLeft + u * (float) i, groupRow, u, h));
        bars[i]->setBounds (cell (groupLeft + barWidth * (float) i, barsRow, barWidth, h));
        lanes[i]->setBounds (cell (where.left, where.rowControls, u, h));
        recs[i]->setBounds (cell (where.left + u, where.rowControls, u, h));
        targets[i]->setBounds (cell (where.left + 2 * u, where.rowControls, u, h));
        clears[i]->setBounds (cell (where.left + 3 * u, where.rowControls, u, h));
        const auto& g = where.graphs;
        graphs[i]->setBounds (cell (g.getX(), g.getY(), g.getWidth(), g.getHeight()));
    }
}
