/*
 * Turns presses on the page into messages for the instrument, and the instrument's reports into
 * button and label states. chooseMode decides which controls show in the shared middle area;
 * pattern clicks then go through buttonClicked to patternClicked, while trigger mode acts in
 * mouseDown. The pattern chain sits in chain and chainWritePosition, which both clicks and chain
 * reports change. Reports enter at setUiVal: step positions move the ruler and release a queued
 * pattern, and controller messages also go on to the fill grid.
 */
#include "rhythm/TovinRhythmLiveSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"

#include <cmath>

namespace
{
using TovinRhythmMessages::chainSlotCc, TovinRhythmMessages::patternSelectCc, TovinRhythmMessages::sampleSlotCc,
    TovinRhythmMessages::stepPositionCc;
// Matched against byte 5 of an incoming SysEx message in setUiVal; chainType also marks the
// command that sendChain builds.
constexpr int chainType = 0x17, sampleSlotsType = 0x18;
constexpr int lastStep = 15;
// A radio group spans the buttons of one parent. Slots and modes are both children of this page,
// so they need different ids, or choosing a mode would switch off the lit slot.
constexpr int slotRadioGroup = 1, modeRadioGroup = 2;

constexpr juce::uint32 liveOrange = 0xfff47b20, liveDark = 0xff1a1a1a, slotOn = 0xff505050, liveBlack = 0xff000000,
                       liveWhite = 0xffffffff, emptySlotText = 0xff707070;

// The captions of one mode for the two layouts; resized picks between them each time it runs, so a
// change of layout also changes the texts.
struct ModeTexts
{
    const char* large;
    const char* small;
};

/** In the order of `TovinRhythmLiveSection::Mode`. */
const ModeTexts liveModeTexts[] = {
    { "SAMPLE\r\nGRID", "GRID" },    { "TRIGGER\r\nPATTERN", "TRIG" }, { "REPLACE\r\nPATTERN", "REPL" },
    { "FOLLOW\r\nPATTERN", "FOLL" }, { "CHAIN\r\nPATTERN", "CHAIN" },  { "EDIT\r\nFILLS", "FILLS" },
};

/** The mode buttons from top (or left) to bottom. */
constexpr TovinRhythmLiveSection::Mode modeColumn[] = {
    TovinRhythmLiveSection::Mode::sampleGrid, TovinRhythmLiveSection::Mode::chain,
    TovinRhythmLiveSection::Mode::trigger,    TovinRhythmLiveSection::Mode::replace,
    TovinRhythmLiveSection::Mode::follow,     TovinRhythmLiveSection::Mode::fills,
};

// The modes that show the sixteen pattern buttons. The sample grid and the fill grid take the same
// area in the other two.
bool isPatternMode (TovinRhythmLiveSection::Mode mode)
{
    using Mode = TovinRhythmLiveSection::Mode;
    return mode == Mode::trigger || mode == Mode::replace || mode == Mode::follow || mode == Mode::chain;
}

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int liveEdge (double units) { return (int) std::nearbyint (units); }

/** Places between rounded edges. */
void placeLiveControl (juce::Component& c, double left, double top, double right, double bottom)
{
    // The size is the difference of the rounded edges, so neighbours that share an edge leave no
    // gap and do not overlap. Six buttons over 100 pixels have edges at 0, 17, 33 and so on, which
    // makes the first 17 wide and the second 16.
    c.setBounds (liveEdge (left), liveEdge (top), liveEdge (right) - liveEdge (left),
                 liveEdge (bottom) - liveEdge (top));
}

void colourStep (juce::Label& label, juce::uint32 background)
{
    label.setColour (juce::Label::backgroundColourId, juce::Colour (background));
    label.setColour (juce::Label::textColourId, juce::Colour (liveWhite));
}
} // namespace

void TovinRhythmLiveSection::styleLabel (juce::Label& label)
{
    // A starting height only: layOutLarge replaces it with one that follows the page's height.
    label.setFont (juce::Font (8.0f));
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false);
    label.setInterceptsMouseClicks (false, false);
}

// The page hands itself to fillGrid while still being built. That is harmless because the fill
// grid's constructor leaves this parameter unnamed and does not use it.
TovinRhythmLiveSection::TovinRhythmLiveSection (TovinRhythmSection& frame, TovinRhythmPatternSection*)
    : TovinRhythmPage (frame)
    , fillGrid (frame, *this)
{
    const char* headers[] = { "MENU", "SLOTS", "CHAIN" };
    for (size_t i = 0; i < headerLabels.size(); ++i)
    {
        headerLabels[i].setText (headers[i], juce::dontSendNotification);
        styleLabel (headerLabels[i]);
        addAndMakeVisible (headerLabels[i]);
    }

    for (size_t i = 0; i < padCount; ++i)
    {
        auto& step = stepLabels[i];
        step.setText (juce::String (i + 1), juce::dontSendNotification);
        styleLabel (step);
        addChildComponent (step);

        auto& slot = slotButtons[i];
        slot.setClickingTogglesState (true);
        slot.setRadioGroupId (slotRadioGroup);
        slot.setColour (juce::TextButton::buttonOnColourId, juce::Colour (slotOn));
        slot.addListener (this);
        addAndMakeVisible (slot);

        auto& pattern = patternButtons[i];
        pattern.setButtonText (juce::String (i + 1));
        pattern.setColour (juce::TextButton::buttonColourId, juce::Colour (liveBlack));
        // The click is reported on the press, not on the release. The page is also a mouse
        // listener of the button, so one press reaches both buttonClicked and mouseDown.
        pattern.setTriggeredOnMouseDown (true);
        pattern.addMouseListener (this, false);
        pattern.addListener (this);
        addChildComponent (pattern);
    }

    for (size_t i = 0; i < sampleButtons.size(); ++i)
    {
        auto& sample = sampleButtons[i];
        sample.setButtonText (juce::String (i + 1));
        // This colour shows while the pad is held: mouseDown sets the toggle state and mouseUp
        // clears it, since a click does not toggle these buttons.
        sample.setColour (juce::TextButton::buttonOnColourId, juce::Colour (liveOrange));
        sample.setTriggeredOnMouseDown (true);
        sample.addMouseListener (this, false);
        sample.addListener (this);
        addAndMakeVisible (sample);
    }

    clearButton.addListener (this);
    addChildComponent (clearButton);

    for (size_t i = 0; i < modeButtons.size(); ++i)
    {
        auto& button = modeButtons[i];
        button.setButtonText (liveModeTexts[i].large);
        button.setClickingTogglesState (true);
        button.setRadioGroupId (modeRadioGroup);
        button.addListener (this);
        addAndMakeVisible (button);
    }
    // Set without a notification, so chooseMode does not run. The visibility given to the controls
    // in this constructor therefore has to match the sample grid mode.
    getModeButton (Mode::sampleGrid).setToggleState (true, juce::dontSendNotification);

    addChildComponent (fillGrid);
}

TovinRhythmLiveSection::~TovinRhythmLiveSection()
{
    for (auto* group : { &slotButtons, &patternButtons })
        for (auto& button : *group)
            button.removeListener (this);
    for (auto& button : sampleButtons)
        button.removeListener (this);
    for (auto& button : modeButtons)
        button.removeListener (this);
    clearButton.removeListener (this);
}

void TovinRhythmLiveSection::send (const juce::MidiMessage& message)
{
    getFrame().sendMidi (TovinRhythmRouting::Source::live, message);
}

// Patterns count from 0 on the wire: the button labelled 5 sends the value 4. A pick goes through
// pickOnInstrument, unlike the page's other messages, which use send.
void TovinRhythmLiveSection::selectPattern (int index)
{
    getFrame().pickOnInstrument (TovinRhythmRouting::Source::live,
                                 juce::MidiMessage::controllerEvent (1, patternSelectCc, index));
}

// Sends the whole chain after each change, not just the slot that changed.
void TovinRhythmLiveSection::sendChain() { send (TovinRhythmMessages::command (chainType, chain)); }

void TovinRhythmLiveSection::buttonClicked (juce::Button* button)
{
    // A button that its radio group switches off reports a click as well, and the toggle test
    // leaves it out. The cast needs modeButtons to be in the order of Mode.
    for (size_t i = 0; i < modeButtons.size(); ++i)
        if (button == &modeButtons[i] && button->getToggleState())
            chooseMode ((Mode) i);

    for (size_t i = 0; i < patternButtons.size(); ++i)
        if (button == &patternButtons[i])
            patternClicked ((int) i);

    for (size_t i = 0; i < sampleButtons.size(); ++i)
        if (button == &sampleButtons[i] && mode == Mode::sampleGrid)
            send (juce::MidiMessage::controllerEvent (1, sampleSlotCc, (int) i));

    if (button == &clearButton)
        clearChain();
}

void TovinRhythmLiveSection::chooseMode (Mode newMode)
{
    mode = newMode;
    const bool patterns = isPatternMode (mode);
    // The reset comes first because it clears the toggle states; the queued pattern is lit again
    // after it.
    if (patterns)
        resetPatternButtons();
    // A queued pattern outlasts a change to another mode and is shown again on return. Choosing
    // chain mode drops it.
    if (mode == Mode::follow && queuedPattern >= 0)
        patternButtons[(size_t) queuedPattern].setToggleState (true, juce::dontSendNotification);
    if (mode == Mode::chain)
        queuedPattern = -1;

    for (auto& button : patternButtons)
        button.setVisible (patterns);
    for (auto& button : sampleButtons)
        button.setVisible (mode == Mode::sampleGrid);
    clearButton.setVisible (mode == Mode::chain);
    fillGrid.setVisible (mode == Mode::fills);
    // The step ruler heads the fill grid's sixteen step columns; over the eight sample columns or
    // the four pattern columns its numbers would name columns that are not there.
    for (auto& label : stepLabels)
        label.setVisible (mode == Mode::fills);
}

void TovinRhythmLiveSection::resetPatternButtons()
{
    for (size_t i = 0; i < patternButtons.size(); ++i)
    {
        auto& button = patternButtons[i];
        button.setToggleState (false, juce::dontSendNotification);
        // From here on a click does not change the toggle state; it is set in code, as
        // patternClicked does to mark the queued pattern.
        button.setClickingTogglesState (false);
        button.setRadioGroupId (0);
        button.setButtonText (juce::String (i + 1));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (liveWhite));
    }
}

void TovinRhythmLiveSection::patternClicked (int index)
{
    switch (mode)
    {
        case Mode::replace:
            selectPattern (index);
            break;
        case Mode::follow:
            // Nothing is sent yet: showStep sends the pattern when step 15 is reported. A second
            // click before then replaces the first.
            queuedPattern = index;
            for (size_t i = 0; i < patternButtons.size(); ++i)
                patternButtons[i].setToggleState ((int) i == index, juce::dontSendNotification);
            break;
        case Mode::chain:
            chainPattern (index);
            break;
        case Mode::sampleGrid:
        case Mode::trigger: // acts on the press, in mouseDown
        case Mode::fills:
            break;
    }
}

void TovinRhythmLiveSection::chainPattern (int index)
{
    if (patternButtons[(size_t) index].getToggleState())
        return;

    // Overwrites an existing entry or appends a new one. After clearChain one entry is left and
    // the position is 0, so the next click replaces that entry and the one after it appends.
    if (chainWritePosition < chain.size())
        chain.set (chainWritePosition, index);
    else
        chain.add (index);

    slotButtons[(size_t) chainWritePosition].setButtonText (juce::String (chain[chainWritePosition] + 1));
    // The slots form a radio group, so this also switches off the slot written before. The lit
    // toggle thus marks the last slot written, while highlightSlot's orange marks the playing one.
    slotButtons[(size_t) chainWritePosition].setToggleState (true, juce::dontSendNotification);
    sendChain();
    // After slot index 15 the position returns to 0, so a further click starts overwriting the
    // chain from its first entry.
    chainWritePosition = (chainWritePosition + 1) % padCount;
    if (chain.size() == 1)
        highlightSlot (0);
}

void TovinRhythmLiveSection::clearChain()
{
    // The chain is never left empty here: without entries it gets pattern 0, otherwise its first
    // entry stays. A chain of 4, 7, 2 becomes just 4, and the first slot reads 5.
    if (chain.isEmpty())
        chain.add (0);
    chain.resize (1);
    chainWritePosition = 0;
    highlightSlot (0);

    slotButtons[0].setButtonText (juce::String (chain[0] + 1));
    for (size_t i = 1; i < slotButtons.size(); ++i)
        slotButtons[i].setButtonText ({});
    sendChain();
}

// Marks one slot as playing and gives the others their normal colours. A number outside 0 to 15
// marks none and also clears the toggle states; showChainReport passes -1 for this.
void TovinRhythmLiveSection::highlightSlot (int slot)
{
    const bool inRange = slot >= 0 && slot < padCount;
    for (int i = 0; i < padCount; ++i)
    {
        auto& button = slotButtons[(size_t) i];
        if (!inRange)
            button.setToggleState (false, juce::dontSendNotification);
        const bool playing = i == slot;
        // Both the off and the on colour are set, so the playing slot is orange whatever its
        // toggle state.
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (playing ? liveOrange : liveDark));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (playing ? liveOrange : slotOn));
    }
}

int TovinRhythmLiveSection::indexUnder (const juce::MouseEvent& event,
                                        const std::array<juce::TextButton, padCount>& buttons)
{
    // The event may come from a button the page listens to, with coordinates relative to that
    // button, so it is converted to the page's first.
    const auto* under = getComponentAt (event.getEventRelativeTo (this).getPosition());
    // getComponentAt returns the deepest component, so a child inside a button counts as that
    // button too. The result is -1 when none of the buttons is under the mouse.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (under == &buttons[i] || (under != nullptr && buttons[i].isParentOf (under)))
            return (int) i;
    return -1;
}

void TovinRhythmLiveSection::mouseDown (const juce::MouseEvent& event)
{
    const auto* under = getComponentAt (event.getEventRelativeTo (this).getPosition());
    // getComponentAt passes over invisible components, so a sample pad can only be found while the
    // sample grid is showing.
    for (auto& sample : sampleButtons)
        if (under == &sample)
            sample.setToggleState (true, juce::dontSendNotification);

    if (mode != Mode::trigger)
        return;
    const int pattern = indexUnder (event, patternButtons);
    if (pattern < 0)
        return;
    // The pattern is picked before the start message goes out, so that playback begins with it.
    selectPattern (pattern);
    send (juce::MidiMessage::midiStart());
}

void TovinRhythmLiveSection::mouseUp (const juce::MouseEvent& event)
{
    const auto* under = getComponentAt (event.getEventRelativeTo (this).getPosition());
    if (mode == Mode::trigger)
        for (auto& button : patternButtons)
            if (under == &button)
                button.setToggleState (false, juce::dontSendNotification);
    for (auto& sample : sampleButtons)
        if (under == &sample)
            sample.setToggleState (false, juce::dontSendNotification);
}

void TovinRhythmLiveSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (message.isController())
    {
        const int value = message.getControllerValue();
        if (message.isControllerOfType (stepPositionCc))
            showStep (value);
        else if (message.isControllerOfType (chainSlotCc))
            highlightSlot (value);
        // Passed on in each mode, because the fill grid has to follow the step position even while
        // hidden: it decides from it whether a fill loads at once or waits. It ignores other
        // controllers itself.
        fillGrid.setUiVal (message, UiSection::valueSource);
        return;
    }

    // Seven bytes are the least that hold the type at byte 5 and the closing F7 after it. This
    // also keeps the entry count, size - 7, from going negative.
    if (!message.isSysEx() || message.getRawDataSize() < 7)
        return;

    const auto* bytes = message.getRawData();
    const int size = message.getRawDataSize();
    // A message of 10 bytes carries 3 entries, at bytes 6 to 8.
    if (bytes[5] == chainType)
        showChainReport (bytes + 6, size - 7); // up to the F7
    else if (bytes[5] == sampleSlotsType && mode == Mode::sampleGrid)
        showSampleSlots();
}

void TovinRhythmLiveSection::showStep (int step)
{
    // A hidden page skips the repainting except at step 0, where the ruler starts afresh for the
    // new bar.
    if (isVisible() || step == 0)
    {
        // Darkens each label flagged as lit, not just the neighbour, so a jump from step 3 to step
        // 7 leaves no label 3 glowing. A step above 15 darkens them too and lights none.
        for (int i = 0; i < padCount; ++i)
            if (litSteps[(size_t) i])
                colourStep (stepLabels[(size_t) i], liveBlack);

        if (step == 0)
        {
            colourStep (stepLabels[0], liveOrange);
            litSteps[0] = true;
        }
        else if (step <= lastStep)
        {
            colourStep (stepLabels[(size_t) step - 1], liveBlack);
            colourStep (stepLabels[(size_t) step], liveOrange);
            litSteps[(size_t) step - 1] = false;
            litSteps[(size_t) step] = true;
        }
    }

    // The queued pattern follows at the end of the running one, whatever the page shows.
    if (step == lastStep && queuedPattern != -1)
    {
        // The queue is emptied only after the send and the toggle reset, which both need its
        // number; a repeated report of step 15 then sends nothing.
        selectPattern (queuedPattern);
        patternButtons[(size_t) queuedPattern].setToggleState (false, juce::dontSendNotification);
        queuedPattern = -1;
    }
}

void TovinRhythmLiveSection::showChainReport (const juce::uint8* entries, int count)
{
    chain.clearQuick();
    for (int i = 0; i < count; ++i)
        chain.add (entries[i]);

    // A single entry leaves the page as clearChain does: the first slot is marked, and the next
    // chosen pattern replaces it.
    if (chain.size() == 1)
    {
        highlightSlot (0);
        chainWritePosition = 0;
    }

    for (int i = 0; i < padCount; ++i)
    {
        auto& slot = slotButtons[(size_t) i];
        if (i >= chain.size())
        {
            slot.setButtonText ({});
        }
        else if (chain[i] >= padCount)
        {
            // An entry of 16 or more has no pattern button, so its slot stays blank, no slot is
            // marked as playing and writing starts again at the first slot. Entries 4 and 20 give
            // a first slot reading 5 and a blank second one.
            slot.setButtonText ({});
            highlightSlot (-1);
            chainWritePosition = 0;
        }
        else
        {
            slot.setButtonText (juce::String (chain[i] + 1));
        }
    }
}

void TovinRhythmLiveSection::showSampleSlots()
{
    // The slots come from the frame's state, not from the report that led here, so that state must
    // be updated first. Without a state, or past the end of its list, a pad is drawn as empty.
    const auto* rhythm = getFrame().getRhythmState();
    for (int i = 0; i < sampleCount; ++i)
    {
        const bool holdsSample = rhythm != nullptr && i < rhythm->sampleSlots.size() && rhythm->sampleSlots[i];
        auto& button = sampleButtons[(size_t) i];
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (holdsSample ? liveWhite : emptySlotText));
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (holdsSample ? liveDark : liveBlack));
    }
}

void TovinRhythmLiveSection::resized()
{
    const bool small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    for (size_t i = 0; i < modeButtons.size(); ++i)
        modeButtons[i].setButtonText (small ? liveModeTexts[i].small : liveModeTexts[i].large);

    if (small)
        layOutSmall();
    else
        layOutLarge();
}

void TovinRhythmLiveSection::layOutLarge()
{
    // The width is split into 11 units: modes from 1 to 2.5, the shared area up to 10.5, then the
    // slots. Of the 58 height units the top 2 hold the captions; the other 56 make 4 pattern rows
    // of 14 or 16 slots of 3.5.
    const double u = getWidth() / 11.0, v = getHeight() / 58.0;
    const int height = getHeight();

    placeLiveControl (headerLabels[0], u, 0, 2.5 * u, 2 * v);
    placeLiveControl (headerLabels[2], 2.5 * u, 0, 10.5 * u, 2 * v);
    placeLiveControl (headerLabels[1], 10.5 * u, 0, 11 * u, 2 * v);

    const int columnTop = liveEdge (2 * v), modeHeight = (height - columnTop) / modeCount;
    for (int i = 0; i < modeCount; ++i)
    {
        const int top = columnTop + i * modeHeight;
        // The last button takes what the integer division drops. At a height of 580 the column
        // starts at 20 and six buttons get 560 / 6 = 93 each, so the last runs from 485 to 580 and
        // is 95 high.
        const int bottom = i == modeCount - 1 ? height : top + modeHeight;
        auto& button = getModeButton (modeColumn[i]);
        button.setBounds (liveEdge (u), top, liveEdge (2.5 * u) - liveEdge (u), bottom - top);
    }

    for (int i = 0; i < padCount; ++i)
    {
        // These lie over the wide header label. They were added to the page after it, so they are
        // drawn on top when the fills mode shows them.
        placeLiveControl (stepLabels[(size_t) i], (2.5 + 0.5 * i) * u, 0, (3 + 0.5 * i) * u, 2 * v);
        placeLiveControl (slotButtons[(size_t) i], 10.5 * u, (2 + 3.5 * i) * v, 11 * u, (5.5 + 3.5 * i) * v);
        // Index 6 gives column 2 and row 1, so its left edge is at 6.5 u and its top at 16 v.
        const int column = i % 4, row = i / 4;
        placeLiveControl (patternButtons[(size_t) i], (2.5 + 2 * column) * u, (2 + 14 * row) * v,
                          (4.5 + 2 * column) * u, (16 + 14 * row) * v);
    }
    for (int i = 0; i < sampleCount; ++i)
    {
        const int column = i % 8, row = i / 8;
        placeLiveControl (sampleButtons[(size_t) i], (2.5 + column) * u, (2 + 7 * row) * v, (3.5 + column) * u,
                          (9 + 7 * row) * v);
    }

    const auto area = juce::Rectangle<int>::leftTopRightBottom (liveEdge (2.5 * u), liveEdge (2 * v),
                                                                liveEdge (10.5 * u), liveEdge (58 * v));
    fillGrid.setBounds (area);
    const int side = liveEdge (6 * v);
    // A square centred on the point where the four middle pattern buttons meet. It was added after
    // them, so it lies above them in chain mode.
    clearButton.setBounds (area.getX() + (area.getWidth() - side) / 2, area.getY() + (area.getHeight() - side) / 2,
                           side, side);

    const auto font = juce::Font ((float) liveEdge (v));
    for (auto& label : headerLabels)
        label.setFont (font);
    for (auto& label : stepLabels)
        label.setFont (font);
}

void TovinRhythmLiveSection::layOutSmall()
{
    // The height is split into 26 units: modes from 2 to 4, the shared area from 4 to 20 and two
    // rows of slots from 20 to 24.
    const double width = getWidth(), v = getHeight() / 26.0;

    // The captions have no room in the small layout.
    for (auto& label : headerLabels)
        label.setBounds ({});
    for (auto& label : stepLabels)
        label.setBounds ({});

    for (int i = 0; i < modeCount; ++i)
        placeLiveControl (getModeButton (modeColumn[i]), i * width / 6, 2 * v, (i + 1) * width / 6, 4 * v);

    for (int i = 0; i < padCount; ++i)
    {
        const int column = i % 4, row = i / 4;
        placeLiveControl (patternButtons[(size_t) i], column * width / 4, (4 + 4 * row) * v, (column + 1) * width / 4,
                          (8 + 4 * row) * v);
        // Eight slots to a row here: index 9 goes to column 1 of the second row, with its top at
        // 22 v.
        const int slotColumn = i % 8, slotRow = i / 8;
        placeLiveControl (slotButtons[(size_t) i], slotColumn * width / 8, (20 + 2 * slotRow) * v,
                          (slotColumn + 1) * width / 8, (22 + 2 * slotRow) * v);
    }
    for (int i = 0; i < sampleCount; ++i)
    {
        const int column = i % 8, row = i / 8;
        placeLiveControl (sampleButtons[(size_t) i], column * width / 8, (4 + 2 * row) * v, (column + 1) * width / 8,
                          (6 + 2 * row) * v);
    }

    const auto area = juce::Rectangle<int>::leftTopRightBottom (0, liveEdge (4 * v), getWidth(), liveEdge (20 * v));
    fillGrid.setBounds (area);
    const int side = liveEdge (2 * v);
    clearButton.setBounds (area.getX() + (area.getWidth() - side) / 2, area.getY() + (area.getHeight() - side) / 2,
                           side, side);
}
