/*
 * Drives four rows of animation controls that share one set of grid cells, so only the selected
 * row's own controls are shown at a time. A row number picks the matching entry in each control
 * array. User actions arrive through the button and graph listeners and leave as control changes
 * on channel 1. Values from the instrument enter through `follow`, which updates the buttons and
 * targets without notification, so that they are not sent out again. The controls start hidden and
 * unplaced: `layOut` gives them bounds and `showFor` makes them visible.
 */
#include "pages/live/TovinSynth2AnimationRows.h"

#include "pages/live/device/TovinSynth2LiveRules.h"

namespace
{
constexpr int barCc = 67, laneCc = 68, clearCc = 69, holdCc = 70, loopCc = 71, recCc = 72, firstTargetCc = 80;
constexpr int blinkMs = 500;
constexpr int stepNrpn = 0x21;

juce::TextButton* addButton (juce::OwnedArray<juce::TextButton>& buttons, const juce::String& text, int radioGroup,
                             bool toggles)
{
    auto* button = buttons.add (new juce::TextButton (text));
    // Group 0 means no radio group in JUCE, so those buttons switch independently; the row buttons
    // (5) and the bar buttons (6) each form an exclusive group.
    button->setRadioGroupId (radioGroup);
    button->setClickingTogglesState (toggles);
    return button;
}
} // namespace

TovinSynth2AnimationRows::TovinSynth2AnimationRows (juce::Component& page, QVT_Timer_Source& timers, Send sender)
    : send (std::move (sender))
    , blinkTimer (timers.createTimer ([this] { blink(); }))
{
    const auto targetNames = TovinSynth2LiveRules::animationTargetNames();
    for (int row = 0; row < rowCount; ++row)
    {
        addButton (anims, "ANIM " + juce::String (row + 1), 5, true);
        addButton (lanes, juce::String (row + 1), 0, true)->setToggleState (true, juce::dontSendNotification);
        addButton (recs, "REC", 0, true);
        addButton (clears, "CLEAR", 0, false);
        // The bar buttons are not tied to rows: the shift gives lengths of 1, 2, 4 and 8 bars,
        // shared by all graphs.
        addButton (bars, juce::String (1 << row) + " BAR", 6, true);

        auto* target = targets.add (new WendraTextSlider());
        target->setRange (0, targetNames.size() - 1, 1);
        for (int t = 0; t < targetNames.size(); ++t)
            target->setTextForValue (t, targetNames[t]);
        target->setValueTextColour (juce::Colours::white);
        target->setValueTextHeight (0.3);
        target->hideNameLabel();
        target->setValueAndText (row, juce::dontSendNotification);
        page.addChildComponent (target);

        auto* graph = graphs.add (new VeltoSeqParamGraph (this));
        graph->addListener (this);
        page.addChildComponent (graph);
    }
    // Matches the initial `selectedAnimationRow` of 0.
    anims[0]->setToggleState (true, juce::dontSendNotification);
    bars[1]->setToggleState (true, juce::dontSendNotification);
    muteButton.setClickingTogglesState (true);
    holdButton.setTriggeredOnMouseDown (true);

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

// The timer's callback captures this object, so the timer is stopped before the members go.
TovinSynth2AnimationRows::~TovinSynth2AnimationRows() { blinkTimer->stop(); }

void TovinSynth2AnimationRows::sendController (int controller, int value)
{
    // The mask keeps the value in the seven bits a MIDI data byte allows.
    send (juce::MidiMessage::controllerEvent (1, controller, value & 0x7f));
}

bool TovinSynth2AnimationRows::follow (int controller, int value)
{
    if (controller == barCc)
    {
        // Bits 5 and 6 hold the index, the reverse of the `32 * index` sent on a click: 64 gives
        // index 2, the "4 BAR" button.
        const int index = (value >> 5) & 3;
        bars[index]->setToggleState (true, juce::dontSendNotification);
        for (auto* graph : graphs)
        {
            const juce::MessageManagerLock lock;
            graph->setNumSteps (index);
        }
    }
    else if (controller == laneCc)
    {
        // Bits 0 to 3 are the lanes and bit 4 is mute: 21 (binary 10101) switches on lanes 1 and 3
        // and the mute button.
        for (int lane = 0; lane < rowCount; ++lane)
            lanes[lane]->setToggleState ((value >> lane) & 1, juce::dontSendNotification);
        muteButton.setToggleState ((value >> 4) & 1, juce::dontSendNotification);
    }
    else if (controller == loopCc)
    {
        // Only 127 and 0 change the loop state; a value in between leaves it as it was.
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
    else if (controller >= firstTargetCc && controller < firstTargetCc + rowCount)
        targets[controller - firstTargetCc]->setValueAndText (TovinSynth2LiveRules::animationTargetOf (value),
                                                               juce::dontSendNotification);
    else
        return false;
    return true;
}

// The caller names no row, so the step goes to the selected one.
void TovinSynth2AnimationRows::setStepValue (int step, int value) { graphs[selectedAnimationRow]->setStepValue (step, value); }

void TovinSynth2AnimationRows::stepValueChanged (VeltoSeqParamGraph* graph, int step, int value)
{
    // The edit goes out as one NRPN: CC 99 and 98 form its number from `stepNrpn` and the row,
    // then the data entry pair carries value and step. Row 2, step 5, value 100 sends 99=33, 98=2,
    // 38=100, 6=5. The number has to precede the data, which applies to the parameter selected
    // last.
    const int row = graphs.indexOf (graph);
    sendController (99, stepNrpn);
    sendController (98, row);
    sendController (38, value);
    sendController (6, step);
}

void TovinSynth2AnimationRows::sendLaneBits()
{
    // One controller value carries all four lanes and the mute state, so a change to one of them
    // resends them all.
    std::array<bool, rowCount> on {};
    for (int lane = 0; lane < rowCount; ++lane)
        on[(size_t) lane] = lanes[lane]->getToggleState();
    sendController (laneCc, TovinSynth2LiveRules::laneBits (on, muteButton.getToggleState()));
}

void TovinSynth2AnimationRows::buttonClicked (juce::Button* clicked)
{
    // The cast holds because this listener is added to text buttons alone; a button of another
    // type would need a check here.
    auto* button = static_cast<juce::TextButton*> (clicked);
    if (button == &clearNoteButton)
        sendController (clearCc, 16);
    else if (button == &muteButton || lanes.contains (button))
        sendLaneBits();
    else if (recs.contains (button))
    {
        // Exclusive by hand rather than by radio group, because a radio button cannot be clicked
        // off and recording must be able to stop. Row index 2 sends 4 when switched on and 0 when
        // switched off.
        if (button->getToggleState())
            for (auto* other : recs)
                if (other != button)
                    other->setToggleState (false, juce::dontSendNotification);
        sendController (recCc, (button->getToggleState() ? 1 : 0) << selectedAnimationRow);
    }
    else if (const int row = clears.indexOf (button); row >= 0)
    {
        // Only the selected row's "CLEAR" is visible, so the clicked row and the selected one
        // agree. Each row has its own bit: row index 3 sends 8, and "CLEAR NOTE" uses the next
        // bit, 16. The loop then empties the local graph to match.
        sendController (clearCc, 1 << selectedAnimationRow);
        for (int step = 0; step < VeltoSeqParamGraph::maxSteps; ++step)
            graphs[row]->setStepValue (step, 0);
    }
    else if (const int index = bars.indexOf (button); index >= 0 && button->getToggleState())
    {
        // A radio button that its group switches off reports a click too; the toggle test in the
        // condition drops that one, so a change of length is sent once.
        for (auto* graph : graphs)
            graph->setNumSteps (index);
        sendController (barCc, 32 * index);
    }
    else if (const int chosen = anims.indexOf (button); chosen >= 0 && button->getToggleState())
    {
        // The old row is hidden while its index is still known; the new one shows only in edit
        // mode.
        showRow (selectedAnimationRow, false);
        selectedAnimationRow = chosen;
        showRow (chosen, editing);
    }
}

void TovinSynth2AnimationRows::buttonStateChanged (juce::Button* button)
{
    const bool pressed = button->getState() == juce::Button::buttonDown;
    if (button == &holdButton)
    {
        // State callbacks also come for hovering, not just for presses. `holdActive` remembers
        // that a press was sent, so the 0 follows once, when the button leaves the down state.
        if (pressed)
        {
            sendController (holdCc, 127);
            holdActive = true;
        }
        else if (holdActive)
        {
            sendController (holdCc, 0);
            holdActive = false;
        }
        holdButton.setToggleState (holdActive, juce::dontSendNotification);
    }
    else if (button == &loopButton)
    {
        if (pressed)
        {
            sendController (loopCc, 127); // its echo runs `follow` before the flip below
            if (loopActive)
                blinkTimer->stop();
            loopActive = !loopActive;
            loopButton.setToggleState (loopActive, juce::dontSendNotification);
        }
        else if (loopActive)
        {
            sendController (loopCc, 0);
            if (!blinkTimer->isRunning())
                blinkTimer->start (blinkMs);
        }
    }
}

void TovinSynth2AnimationRows::blink()
{
    if (!loopActive)
        return;
    // Only the parity of the count matters, and the wrap of the 8-bit counter from 255 to 0 keeps
    // it alternating.
    loopButton.setColour (juce::TextButton::buttonOnColourId,
                          juce::Colour (loopBlinkCount % 2 == 0 ? 0xff373737 : 0xff1b8ccc));
    ++loopBlinkCount;
}

void TovinSynth2AnimationRows::showRow (int row, bool show)
{
    // Just the controls that exist once per row; the row selectors and bar buttons are shared and
    // handled by `showFor`.
    for (juce::Component* control : { (juce::Component*) lanes[row], (juce::Component*) recs[row],
                                      (juce::Component*) targets[row], (juce::Component*) clears[row],
                                      (juce::Component*) graphs[row] })
        control->setVisible (show);
}

void TovinSynth2AnimationRows::showFor (bool editMode)
{
    editing = editMode;
    // Hidden in both modes, although `layOut` still gives it a place.
    clearNoteButton.setVisible (false);
    for (auto* button : { &muteButton, &holdButton, &loopButton })
        button->setVisible (editing);
    for (int i = 0; i < rowCount; ++i)
    {
        anims[i]->setVisible (editing);
        bars[i]->setVisible (editing);
        showRow (i, editing && i == selectedAnimationRow);
    }
}

void TovinSynth2AnimationRows::layOut (const std::function<juce::Rectangle<int> (float, float, float, float)>& cell,
                                       bool small)
{
    // The block is eight columns wide: four from `left`, four from `right`. The normal layout uses
    // columns 3 to 10, the small one 0 to 7.
    const float left = small ? 0.0f : 3.0f, right = small ? 4.0f : 7.0f;
    const float buttonsRow = small ? 10.0f : 4.0f, rowControls = small ? 12.0f : 6.0f;
    for (int i = 0; i < rowCount; ++i)
    {
        anims[i]->setBounds (cell (left + (float) i, buttonsRow, 1, 2));
        bars[i]->setBounds (cell (right + (float) i, rowControls, 1, 2));
        // These bounds do not depend on `i`: the rows lie on top of each other, which works
        // because `showRow` keeps one visible.
        lanes[i]->setBounds (cell (left, rowControls, 1, 2));
        recs[i]->setBounds (cell (left + 1, rowControls, 1, 2));
        targets[i]->setBounds (cell (left + 2, rowControls, 1, 2));
        clears[i]->setBounds (cell (left + 3, rowControls, 1, 2));
        graphs[i]->setBounds (small ? cell (0, 6, 8, 4) : cell (3, 8, 8, 8));
    }
    juce::TextButton* group[] { &clearNoteButton, &muteButton, &holdButton, &loopButton };
    for (int i = 0; i < 4; ++i)
        group[i]->setBounds (cell (right + (float) i, buttonsRow, 1, 2));
}
