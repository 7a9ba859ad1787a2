/*
 * Runs the pattern page: choosing and saving patterns, selecting tracks, and eight pads whose
 * effect depends on `mode`. User input arrives twice, as presses in `mouseDown` and `mouseUp` and
 * as clicks in `buttonClicked`, and each pad mode acts on one of the two. Reports from the
 * instrument enter at `setUiVal` and set buttons without notification, so they are not sent back.
 * The solo and mute flags feed both the pads and the row colours. Step reports drive the running
 * light and decide when a fill starts and ends.
 */
#include "rhythm/TovinRhythmPatternSection.h"
#include "rhythm/TovinRhythmPageLook.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "library/device/LocalRhythmFileManager.h"
#include "rhythm/TovinRhythmArrows.h"
#include "rhythm/TovinRhythmSaveMessages.h"

using namespace TovinRhythmPageLook;

namespace
{
constexpr int patternRowSource = 2;
constexpr int soloMuteSource = 4;
using TovinRhythmMessages::inputModeCc, TovinRhythmMessages::patternSelectCc, TovinRhythmMessages::selectTrackCc,
    TovinRhythmMessages::soloMuteCc, TovinRhythmMessages::stepPositionCc;
constexpr int patternNoKit = 127;
constexpr int patternSaveType = 0x11;
constexpr int patternFillSlot = 127;
constexpr int firstNote = 36;
constexpr juce::uint8 padVelocity = 110;
constexpr int muteBit = 16, soloBit = 32;

// Must name the same note as the note-on in `pressPad`: pad index 2 is note 38 in both.
juce::MidiMessage padNoteOff (int pad) { return juce::MidiMessage::noteOff (1, firstNote + pad, (juce::uint8) 0); }

// These buttons are siblings on one page, and JUCE turns off siblings with the same group id, so
// each set needs its own number. Zero means no group.
enum PatternRadioGroups
{
    noPatternGroup,
    patternTrackGroup,
    patternSlotGroup,
    patternModeGroup,
    patternKitGroup = 6
};

constexpr juce::uint32 rowHighlightColour = 0x30ffffff, litColumnColour = 0xfff47b20, quietPadText = 0xff505050;

const char* const patternModeTexts[] = { "TRIGGER", "INPUT", "SOLO", "MUTE", "KIT", "FILL" };

// A button in a group toggles when clicked. One without a group does not, so its lit state changes
// only where the page sets it.
std::unique_ptr<juce::TextButton> makePatternButton (const juce::String& text, int radioGroup)
{
    auto button = std::make_unique<juce::TextButton> (text);
    button->setClickingTogglesState (radioGroup != noPatternGroup);
    button->setRadioGroupId (radioGroup);
    return button;
}

juce::MidiMessage patternControlChange (int controller, int value)
{
    // The mask keeps the value within MIDI's 7 bits; a value of 130 would go out as 2.
    return juce::MidiMessage::controllerEvent (1, controller, value & 0x7f);
}

// Reduces the stored step bytes to on and off for the rows: 0, 1, 90 becomes false, true, true.
std::vector<bool> stepsOf (const std::array<juce::uint8, TovinRhythmPatternSection::stepCount>& track)
{
    std::vector<bool> steps;
    for (const auto step : track)
        steps.push_back (step != 0);
    return steps;
}

} // namespace

TovinRhythmPatternSection::TovinRhythmPatternSection (TovinRhythmSection& frameToUse)
    : TovinRhythmPage (frameToUse)
    , library (frameToUse.getLibrary())
    , downButton (TovinRhythmArrows::downImage())
    , upButton (TovinRhythmArrows::upImage())
    , saveHold (frameToUse.getTimers(),
                { patternCount, chaseMs, [this] { return currentPattern; }, [this] (int slot) { savePattern (slot); },
                  [this] (int slot) { lightPattern (slot); } })
    , heldNotes (frameToUse, [this] (const juce::MidiMessage& note) { getFrame().sendMidi (patternRowSource, note); })
{
    // Must come first, because the lines below and `applyMode` dereference the buttons and pads
    // created here.
    addControls();
    patternButtons[0]->setToggleState (true, juce::dontSendNotification);
    trackSelectButtons[0]->setToggleState (true, juce::dontSendNotification);
    // Lighting the button silently does not reach `buttonClicked`, so the mode is applied by the
    // direct call that follows.
    modeButtons[triggerMode]->setToggleState (true, juce::dontSendNotification);
    applyMode (triggerMode);
    rowHighlights[0].setVisible (true);
}

TovinRhythmPatternSection::~TovinRhythmPatternSection() = default;

void TovinRhythmPatternSection::addControls()
{
    makeCaption (trackCaption, "TRACK");
    makeCaption (patternCaption, "PTRN");
    addAndMakeVisible (trackCaption);
    addAndMakeVisible (patternCaption);
    for (int step = 0; step < stepCount; ++step)
    {
        makeCaption (stepNumberLabels[(size_t) step], juce::String (step + 1));
        addAndMakeVisible (stepNumberLabels[(size_t) step]);
    }

    for (int pattern = 0; pattern < patternCount; ++pattern)
    {
        auto& button = patternButtons[(size_t) pattern];
        button = makePatternButton (juce::String (pattern + 1), patternSlotGroup);
        button->addListener (this);
        // The hold needs the press as well as the click, so the page also listens to the button's
        // mouse events.
        button->addMouseListener (this, false);
        addAndMakeVisible (*button);
    }

    for (int track = 0; track < trackCount; ++track)
    {
        rows[(size_t) track] = std::make_unique<TovinRhythmRowSection> (getFrame(), track, *this);
        addAndMakeVisible (*rows[(size_t) track]);
    }
    for (auto& highlight : rowHighlights)
    {
        highlight.setColour (juce::Label::backgroundColourId, juce::Colour (rowHighlightColour));
        highlight.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        // The highlights lie over the rows, so they must let clicks through to the steps beneath.
        // They start hidden, and `showSelection` reveals the one of the selected track.
        highlight.setInterceptsMouseClicks (false, false);
        addChildComponent (highlight);
    }
    marks.addHighlightsTo (*this);

    for (int track = 0; track < trackCount; ++track)
    {
        auto& select = trackSelectButtons[(size_t) track];
        select = makePatternButton (juce::String (track + 1), patternTrackGroup);
        select->addListener (this);
        addAndMakeVisible (*select);

        auto& pad = trackPads[(size_t) track];
        pad = makePatternButton (juce::String (track + 1), noPatternGroup);
        pad->setColour (juce::TextButton::buttonColourId, juce::Colours::black);
        pad->addListener (this);
        // Passing true also brings events from components nested in the pad, which is why `padOf`
        // accepts a pad's children.
        pad->addMouseListener (this, true);
        addAndMakeVisible (*pad);
    }

    for (int m = 0; m < modeCount; ++m)
    {
        auto& button = modeButtons[(size_t) m];
        button = makePatternButton (patternModeTexts[m], patternModeGroup);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    zoomButton.setClickingTogglesState (true);
    trackNumberButton.setClickingTogglesState (true);
    for (juce::Button* button : { (juce::Button*) &zoomButton, (juce::Button*) &downButton, (juce::Button*) &upButton,
                                  (juce::Button*) &trackNumberButton })
    {
        button->addListener (this);
        // Added hidden, since these belong to the small layout and `layOutSmall` decides when they
        // show.
        addChildComponent (*button);
    }
    TovinRhythmArrows::repeatWhileHeld (downButton);
    TovinRhythmArrows::repeatWhileHeld (upButton);

    marks.addFramesTo (*this);
}

// Gives the pad that is, or contains, the component, or -1 for anything else, which callers test
// before using it as an index.
int TovinRhythmPatternSection::padOf (const juce::Component* component) const
{
    for (int track = 0; track < trackCount; ++track)
    {
        auto* pad = trackPads[(size_t) track].get();
        if (component == pad || pad->isParentOf (component))
            return track;
    }
    return -1;
}

int TovinRhythmPatternSection::patternButtonOf (const juce::Component* component) const
{
    for (int pattern = 0; pattern < patternCount; ++pattern)
        if (component == patternButtons[(size_t) pattern].get())
            return pattern;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Clicks

void TovinRhythmPatternSection::buttonClicked (juce::Button* button)
{
    const bool on = button->getToggleState();

    if (const int pattern = patternButtonOf (button); pattern >= 0)
    {
        // A button the radio group turned off does nothing. The release that ends a save hold
        // clicks too: that click is swallowed, whichever button the light has reached.
        if (!on || std::exchange (suppressPatternClick, false))
            return;
        currentPattern = pattern;
        getFrame().pickOnInstrument (patternRowSource, patternControlChange (patternSelectCc, pattern));
        return;
    }

    // The mode buttons form a radio group, so one choice brings two clicks here: one from the
    // button turned off and one from the button turned on.
    for (int m = 0; m < modeCount; ++m)
    {
        if (button != modeButtons[(size_t) m].get())
            continue;
        // Sent for both states, before `on` is tested: choosing INPUT sends 127, and leaving it
        // for KIT sends 0 when the group turns INPUT off.
        if (m == inputMode)
            getFrame().sendMidi (patternRowSource, patternControlChange (inputModeCc, on ? 127 : 0));
        if (on)
            applyMode ((Mode) m);
        return;
    }

    for (int track = 0; track < trackCount; ++track)
    {
        if (button == trackSelectButtons[(size_t) track].get() && on)
            selectTrack (track);

        // KIT pads act on the click, the others on press and release.
        if (button == trackPads[(size_t) track].get() && mode == kitMode && on)
        {
            currentKit = track;
            getFrame().pickOnInstrument (patternRowSource, juce::MidiMessage::programChange (1, track));
        }
    }

    // Down moves to the next higher track and up to the next lower one, following the order of the
    // rows on screen.
    if (button == &downButton || button == &upButton)
        stepTrack (button == &downButton ? 1 : -1);
    else if (button == &trackNumberButton)
        for (auto& select : trackSelectButtons)
            select->setVisible (on);
    else if (button == &zoomButton)
        setZoom (on);
}

// Gives the pads the behaviour and look of the new mode. The flags, the kit and the fill are kept
// outside the pads, so their lit state can be rebuilt on each change of mode.
void TovinRhythmPatternSection::applyMode (Mode newMode)
{
    mode = newMode;
    const bool anySolo = std::find (soloFlags.begin(), soloFlags.end(), true) != soloFlags.end();

    for (int track = 0; track < trackCount; ++track)
    {
        auto& pad = *trackPads[(size_t) track];
        const auto t = (size_t) track;
        // Kits exclude one another, while several tracks may be soloed or muted at once. The group
        // must be gone before the toggle states are set below, or lighting a second soloed pad
        // would turn off the first.
        pad.setRadioGroupId (newMode == kitMode ? patternKitGroup : noPatternGroup, juce::dontSendNotification);
        pad.setClickingTogglesState (newMode == kitMode);
        pad.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

        switch (newMode)
        {
            // A soloed pad is lit and a muted one has grey text, so both flags can be read in this
            // mode. MUTE mirrors this: with track 2 alone soloed, the other seven pads turn grey.
            case soloMode:
                pad.setColour (juce::TextButton::textColourOffId,
                               muteFlags[t] ? juce::Colour (quietPadText) : juce::Colours::white);
                pad.setToggleState (soloFlags[t], juce::dontSendNotification);
                break;
            case muteMode:
                if (anySolo)
                    pad.setColour (juce::TextButton::textColourOffId,
                                   soloFlags[t] ? juce::Colours::white : juce::Colour (quietPadText));
                pad.setToggleState (muteFlags[t], juce::dontSendNotification);
                break;
            case triggerMode:
            case inputMode:
            case kitMode:
            case fillMode:
            case modeCount:
                pad.setToggleState (false, juce::dontSendNotification);
                break;
        }
    }

    // The loop has just turned the pads off, so the kit in use or the playing fill is lit again
    // afterwards. A negative value means there is none.
    if (newMode == kitMode && currentKit >= 0 && currentKit < trackCount)
        trackPads[(size_t) currentKit]->setToggleState (true, juce::dontSendNotification);
    if (newMode == fillMode && playingFill >= 0)
        trackPads[(size_t) playingFill]->setToggleState (true, juce::dontSendNotification);
    // Sent with notification so that `buttonClicked` runs at once and hides the track list along
    // with the button's state.
    if (newMode == soloMode && isSmallLayout())
        trackNumberButton.setToggleState (false, juce::sendNotificationSync);
}

// Acts on `selectedTrack` as it stands, so a change of track needs a call with false before the
// assignment and one with true after it. While zoomed, the row itself is shown or hidden, as no
// other row is visible.
void TovinRhythmPatternSection::showSelection (bool visible)
{
    if (zoomButton.getToggleState())
        rows[(size_t) selectedTrack]->setVisible (visible);
    else
        rowHighlights[(size_t) selectedTrack].setVisible (visible);
}

void TovinRhythmPatternSection::selectTrack (int track)
{
    showSelection (false);
    getFrame().sendMidi (patternRowSource, patternControlChange (selectTrackCc, track));
    selectedTrack = track;
    showSelection (true);
    trackNumberButton.setButtonText (juce::String (track + 1));
    // Closes the open track list through the button's own click, which turns the toggle off and
    // hides the list in `buttonClicked`.
    if (isSmallLayout() && trackNumberButton.getToggleState())
        trackNumberButton.triggerClick();
}

void TovinRhythmPatternSection::stepTrack (int step)
{
    showSelection (false);
    selectedTrack = TovinRhythmArrows::stepped (selectedTrack, step);
    getFrame().sendMidi (patternRowSource, patternControlChange (selectTrackCc, selectedTrack));
    showSelection (true);
    trackNumberButton.setButtonText (juce::String (selectedTrack + 1));
    // Lit without notification, because the track has already been sent; a click would run
    // `selectTrack` and send it a second time.
    trackSelectButtons[(size_t) selectedTrack]->setToggleState (true, juce::dontSendNotification);
}

void TovinRhythmPatternSection::setZoom (bool on)
{
    zoomButton.setButtonText (on ? "ZOOM -" : "ZOOM +");
    // Set from the current selection in both directions, so a track chosen while zoomed gets its
    // highlight on return to the full grid.
    rowHighlights[(size_t) selectedTrack].setVisible (!on);
    for (int track = 0; track < trackCount; ++track)
    {
        rows[(size_t) track]->setVisible (!on || track == selectedTrack);
        rows[(size_t) track]->setZoomed (on);
    }
    for (auto& frameLabel : marks.beatFrames)
        frameLabel.setVisible (!on);
    for (auto& button : modeButtons)
        button->setVisible (!on);
    for (auto& pad : trackPads)
        pad->setVisible (!on);
    // `layOutSmall` reads the zoom button's state, which has already changed by now, and gives the
    // rows and columns their new bounds.
    resized();
}

// ---------------------------------------------------------------------------------------------
// Presses: pattern holds and pads

void TovinRhythmPatternSection::mouseDown (const juce::MouseEvent& event)
{
    // A press on a pattern button starts the save hold; choosing the pattern is left to the click.
    // A press on a pad acts here in most modes.
    if (const int pattern = patternButtonOf (event.eventComponent); pattern >= 0)
        saveHold.press (pattern);
    else if (const int pad = padOf (event.eventComponent); pad >= 0)
        pressPad (pad);
}

void TovinRhythmPatternSection::mouseUp (const juce::MouseEvent& event)
{
    if (patternButtonOf (event.eventComponent) >= 0)
        saveHold.release();
    else if (const int pad = padOf (event.eventComponent); pad >= 0)
        releasePad (pad);
}

int TovinRhythmPatternSection::soloMuteValue (int track) const
{
    // Packs the track into the low bits and adds a bit for each flag: track index 3, muted and
    // soloed, gives 3 + 16 + 32 = 51. The `soloMuteCc` case in `setUiVal` unpacks it.
    return track + (muteFlags[(size_t) track] ? muteBit : 0) + (soloFlags[(size_t) track] ? soloBit : 0);
}

void TovinRhythmPatternSection::pressPad (int pad)
{
    auto& button = *trackPads[(size_t) pad];
    const auto t = (size_t) pad;
    switch (mode)
    {
        case triggerMode:
        case inputMode:
            // Outside KIT a click does not toggle the pad, so it is lit by hand on the press and
            // turned off in `releasePad`.
            button.setToggleState (true, juce::dontSendNotification);
            heldNotes.press (juce::MidiMessage::noteOn (1, firstNote + pad, padVelocity), padNoteOff (pad));
            break;
        case soloMode:
            // The flag is flipped first, because the row colours, the value sent and the pad's lit
            // state are all taken from it.
            soloFlags[t] = !soloFlags[t];
            updateRowColours();
            getFrame().sendMidi (soloMuteSource, patternControlChange (soloMuteCc, soloMuteValue (pad)));
            button.setToggleState (soloFlags[t], juce::dontSendNotification);
            button.setColour (juce::TextButton::textColourOffId,
                              muteFlags[t] ? juce::Colour (quietPadText) : juce::Colours::white);
            break;
        case muteMode:
            muteFlags[t] = !muteFlags[t];
            updateRowColours();
            getFrame().sendMidi (soloMuteSource, patternControlChange (soloMuteCc, soloMuteValue (pad)));
            button.setToggleState (muteFlags[t], juce::dontSendNotification);
            break;
        case fillMode:
            // From `fillQueueStep` on, the fill waits for the bar to end and `stepReported` starts
            // it. A later press replaces the waiting fill. Earlier in the bar it starts at once.
            if (currentStep >= fillQueueStep)
                queuedFill = pad;
            else
                loadFill (pad);
            break;
        // `buttonClicked` handles kit pads, since the radio group has settled which pad is on by
        // the time of the click.
        case kitMode:
        case modeCount:
            break;
    }
}

void TovinRhythmPatternSection::releasePad (int pad)
{
    // In the other modes a lit pad stands for a flag, a kit or a fill, and must stay lit after the
    // release.
    if (mode != triggerMode && mode != inputMode)
        return;
    trackPads[(size_t) pad]->setToggleState (false, juce::dontSendNotification);
    heldNotes.release (padNoteOff (pad));
}

void TovinRhythmPatternSection::savePattern (int slot)
{
    getFrame().sendMidi (patternRowSource, TovinRhythmSaveMessages::saveRequest (patternSaveType, slot));
    juce::Logger::writeToLog ("Sending Pattern save request : " + juce::String (slot));
    getFrame().sendMidi (patternRowSource, TovinRhythmSaveMessages::saveAnimation());
    // The mouse button is still down when the hold completes. The flag waits for the click of its
    // release, so that saving does not also choose a pattern.
    suppressPatternClick = true;
}

void TovinRhythmPatternSection::lightPattern (int slot)
{
    // Silent, so that the light running along the slots neither chooses patterns nor uses up
    // `suppressPatternClick`.
    patternButtons[(size_t) slot]->setToggleState (true, juce::dontSendNotification);
}

void TovinRhythmPatternSection::updateRowColours()
{
    const bool anySolo = std::find (soloFlags.begin(), soloFlags.end(), true) != soloFlags.end();
    for (int track = 0; track < trackCount; ++track)
    {
        const auto t = (size_t) track;
        // A mute wins over a solo, and any solo silences the tracks without one: with tracks 2 and
        // 5 soloed and 5 muted, only track 2 has the active colour.
        rows[t]->setActiveColour (!muteFlags[t] && (!anySolo || soloFlags[t]));
    }
}

// ---------------------------------------------------------------------------------------------
// From the instrument

void TovinRhythmPatternSection::setUiVal (const juce::MidiMessage& message, int source)
{
    for (auto& row : rows)
        row->setUiVal (message, source);

    if (message.isController())
    {
        const int value = message.getControllerValue();
        switch (message.getControllerNumber())
        {
            case selectTrackCc:
                if (value < trackCount)
                    trackSelectButtons[(size_t) value]->setToggleState (true, juce::dontSendNotification);
                break;
            case soloMuteCc:
            {
                // Reverses `soloMuteValue`: 51 gives track index 3 with both flags set. The mask
                // also keeps the index within the eight tracks.
                const int track = value & 7;
                muteFlags[(size_t) track] = (value & muteBit) != 0;
                soloFlags[(size_t) track] = (value & soloBit) != 0;
                updateRowColours();
                // In other modes the pads show something else, so just the flags and row colours
                // change; `applyMode` shows the flags when SOLO or MUTE is next chosen.
                if (mode == soloMode || mode == muteMode)
                    trackPads[(size_t) track]->setToggleState (mode == soloMode ? soloFlags[(size_t) track]
                                                                                : muteFlags[(size_t) track],
                                                               juce::dontSendNotification);
                break;
            }
            case stepPositionCc:
                stepReported (value);
                break;
            default:
                break;
        }
    }
    else if (message.isProgramChange())
    {
        const int number = message.getProgramChangeNumber();
        if (number < trackCount)
        {
            // Remembered in every mode, so that `applyMode` can light the right pad when KIT is
            // chosen later.
            currentKit = number;
            if (mode == kitMode)
                trackPads[(size_t) number]->setToggleState (true, juce::dontSendNotification);
        }
        else if (number == patternNoKit)
        {
            for (auto& pad : trackPads)
                pad->setToggleState (false, juce::dontSendNotification);
        }
    }
    else if (message.isMidiStop())
    {
        // A stop ends the playing fill at once instead of waiting for the report that follows the
        // last step.
        endFill();
    }
}

void TovinRhythmPatternSection::endFill()
{
    // With no fill playing, the rows already show the pattern and nothing needs restoring.
    if (playingFill < 0)
        return;
    if (mode == fillMode)
    {
        auto& pad = *trackPads[(size_t) playingFill];
        pad.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
        pad.setToggleState (false, juce::dontSendNotification);
    }
    // Replaces the fill's steps in the rows with those held in the instrument's state.
    refreshRowsFromDevice();
    playingFill = -1;
}

void TovinRhythmPatternSection::stepReported (int step)
{
    // Steps of 16 and more have no column: such a report changes nothing.
    if (step < 0 || step >= stepCount)
        return;

    // `currentStep` still holds the previous report here. With 15 stored, a report of 0 means the
    // bar is over: the playing fill ends, then a queued one starts. In the other order, `endFill`
    // would end the new fill too.
    if (currentStep == stepCount - 1)
    {
        endFill();
        if (queuedFill >= 0)
            loadFill (std::exchange (queuedFill, -1));
    }
    // Stored before the visibility test, so fills keep their timing while the page is hidden. A
    // hidden page then redraws its light only on step 0.
    currentStep = step;

    if (!isVisible() && step != 0)
        return;

    // Resets each column flagged as lit, not just the one before, because reports missed while
    // hidden can leave the light further back.
    for (int column = 0; column < stepCount; ++column)
    {
        if (!marks.litColumns[(size_t) column])
            continue;
        auto& label = stepNumberLabels[(size_t) column];
        label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        marks.columnHighlights[(size_t) column].setVisible (false);
    }

    auto& label = stepNumberLabels[(size_t) step];
    label.setColour (juce::Label::backgroundColourId, juce::Colour (litColumnColour));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    marks.columnHighlights[(size_t) step].setVisible (true);
    marks.litColumns[(size_t) step] = true;
    // The loop above has already reset that column, so its flag can go. After a wrap or a jump an
    // old flag may stay set, which merely resets its column again on later reports.
    if (step > 0)
        marks.litColumns[(size_t) step - 1] = false;
}

void TovinRhythmPatternSection::loadFill (int fill)
{
    TovinRhythm::StepFlags steps {};
    library.getFill (fill, steps);
    // Sent to `patternFillSlot`, not to the slot in `currentPattern`, so the pattern choice stays
    // as it was.
    getFrame().sendPattern (patternFillSlot, steps);

    for (int track = 0; track < trackCount; ++track)
        rows[(size_t) track]->setSteps (stepsOf (steps[(size_t) track]));

    // The pads show the playing fill while they are fill pads.
    if (mode == fillMode)
    {
        // Fill pads have no radio group, so the previous one is turned off by hand. `playingFill`
        // must keep its old value until this is done.
        if (playingFill >= 0)
            trackPads[(size_t) playingFill]->setToggleState (false, juce::dontSendNotification);
        trackPads[(size_t) fill]->setToggleState (true, juce::dontSendNotification);
    }
    playingFill = fill;
}

void TovinRhythmPatternSection::refreshRowsFromDevice()
{
    auto* state = getFrame().getRhythmState();
    // Without a state there is nothing to restore from, and the rows keep the steps they show.
    if (state == nullptr)
        return;

    // The state holds two sets of steps, and the rows show the one it reports as active.
    const auto& steps = state->isSecondSet() ? state->secondSteps : state->steps;
    for (int track = 0; track < trackCount; ++track)
        rows[(size_t) track]->setSteps (stepsOf (steps[(size_t) track]));
}
