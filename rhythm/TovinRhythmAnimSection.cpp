/*
 * Splits the rhythm machine's incoming messages among the lane rows and lays the rows out. A
 * message enters through setUiVal, which passes step position and transport to every lane, and
 * tune mode, recording and animation SysEx to the lanes they concern. Lane contents are not kept
 * here: single values go on as messages, while whole blocks are read back from the state object
 * behind the device handle, so that state must be up to date before the message arrives. In the
 * small layout the radio buttons choose the one lane that shows.
 */
#include "rhythm/TovinRhythmAnimSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "rhythm/TovinRhythmUnitGrid.h"

namespace L = TovinRhythmAnimLanes;

namespace
{
using TovinRhythmMessages::stepPositionCc;
constexpr int laneButtonGroup = 1;
constexpr int beatCount = 4;
} // namespace

TovinRhythmAnimSection::TovinRhythmAnimSection (TovinRhythmSection& owner)
    : TovinRhythmPage (owner)
{
    // The page itself lets clicks through and only its children take them, so empty areas do not
    // block what lies beneath.
    setInterceptsMouseClicks (false, true);

    for (int lane = 0; lane < L::laneCount; ++lane)
    {
        addAndMakeVisible (lanes.add (new TovinRhythmAnimRowSection (owner, lane, *this)));

        auto* button = laneButtons.add (new juce::TextButton (juce::String (lane + 1)));
        button->setClickingTogglesState (true);
        button->setRadioGroupId (laneButtonGroup);
        button->addListener (this);
        addAndMakeVisible (button);
    }
    // Set without notification, so buttonClicked does not run here; resized reads this state to
    // choose the visible lane in the small layout.
    laneButtons[0]->setToggleState (true, juce::dontSendNotification);

    for (int beat = 0; beat < beatCount; ++beat)
    {
        auto* beatFrame = beatFrames.add (new juce::Label());
        beatFrame->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        beatFrame->setColour (juce::Label::outlineColourId, juce::Colour (0xFF404040));
        beatFrame->setColour (juce::Label::textColourId, juce::Colours::white);
        // Added after the lanes, the frames lie in front of them and would otherwise swallow the
        // mouse presses that draw steps.
        beatFrame->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (beatFrame);
    }
}

TovinRhythmAnimSection::~TovinRhythmAnimSection() = default;

void TovinRhythmAnimSection::setMidiDevice (juce::WeakReference<MidiDevice> newDevice)
{
    for (auto* lane : lanes)
        lane->setMidiDevice (newDevice);
    device = newDevice;
}

TovinRhythm* TovinRhythmAnimSection::rhythm() const
{
    // Null when the device is gone or its state is of another type; callers test for it.
    auto* live = device.get();
    return live != nullptr ? dynamic_cast<TovinRhythm*> (live->getState()) : nullptr;
}

void TovinRhythmAnimSection::setUiVal (const juce::MidiMessage& message, int source)
{
    if (message.isControllerOfType (stepPositionCc))
    {
        for (auto* lane : lanes)
            lane->setUiVal (message, UiSection::valueSource);
    }
    else if (message.isControllerOfType (L::tuneModeCc))
    {
        routeTuneMode (message);
    }
    else if (message.isControllerOfType (L::recordCc))
    {
        const int value = message.getControllerValue();
        // The low two bits name the lane: 6 & 3 = 2, so a 6 reaches lane index 2 unless it is
        // recordOff, which goes to each lane.
        for (int lane = 0; lane < lanes.size(); ++lane)
            if (value == L::recordOff || lane == (value & 3))
                lanes[lane]->setUiVal (message, UiSection::valueSource);
    }
    else if (message.isMidiStart() || message.isMidiStop())
    {
        for (auto* lane : lanes)
            lane->setUiVal (message, UiSection::transportSource);
    }
    else if (message.isSysEx())
    {
        routeAnimation (message, source);
    }
}

/** A tune-mode change reaches the lanes that animate TUNE of the selected instrument in the data
    set the lanes show. */
void TovinRhythmAnimSection::routeTuneMode (const juce::MidiMessage& message)
{
    const auto* state = rhythm();
    if (state == nullptr)
        return;

    const int selected = getFrame().getSelectedTrack();
    const int tuneCode = L::parameterToCode (L::tuneParameter);
    for (int lane = 0; lane < lanes.size(); ++lane)
    {
        const auto record = state->getAnimationLane (lane);
        if (record[L::codeAt] == tuneCode && record[L::instrumentAt] == selected)
            lanes[lane]->setUiVal (message, UiSection::valueSource);
    }
}

void TovinRhythmAnimSection::routeAnimation (const juce::MidiMessage& message, int source)
{
    const auto code = L::animationCodeOf (message);
    if (!code)
        return;

    // Codes below laneCount carry one value and keep their source; the block codes, from
    // laneBlockCode on, and allLanesCode say only which records to read from the state.
    if (*code < L::laneCount)
        lanes[*code]->setUiVal (message, source);
    else if (*code >= L::laneBlockCode && *code < L::laneBlockCode + L::laneCount)
        applyRecord (*code - L::laneBlockCode);
    else if (*code == L::allLanesCode)
        for (int lane = 0; lane < lanes.size(); ++lane)
            applyRecord (lane);
}

/** The state object has stored the message before it arrives: the record comes from the block. */
void TovinRhythmAnimSection::applyRecord (int lane)
{
    if (const auto* state = rhythm())
        lanes[lane]->applyLaneRecord (state->getAnimationLane (lane));
}

void TovinRhythmAnimSection::buttonClicked (juce::Button* clicked)
{
    // A radio button switched off reports a click as well, before the one pressed, so the last
    // call leaves the new lane showing.
    for (int lane = 0; lane < lanes.size(); ++lane)
        lanes[lane]->setVisible (laneButtons[lane] == clicked);
}

void TovinRhythmAnimSection::resized()
{
    const bool small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    if (!small)
    {
        const TovinRhythmUnitGrid grid (getLocalBounds(), 11, 66);
        for (int lane = 0; lane < lanes.size(); ++lane)
        {
            auto area = grid.cell (1, 10.5, 10 + 14 * lane, 24 + 14 * lane);
            // The last of four lanes ends at row 10 + 14 * 3 + 14 = 66, the grid's end; its bottom
            // is pinned to the page height so that rounding leaves no gap.
            if (lane == lanes.size() - 1)
                area.setBottom (getHeight());
            lanes[lane]->setBounds (area);
            lanes[lane]->setVisible (true);
            laneButtons[lane]->setVisible (false);
        }
        for (int beat = 0; beat < beatFrames.size(); ++beat)
        {
            // Each frame is two units wide: the four run from 2.5 to 10.5, the lanes' right edge.
            beatFrames[beat]->setBounds (grid.cell (2.5 + 2 * beat, 4.5 + 2 * beat, 10, 66));
            beatFrames[beat]->setVisible (true);
        }
        return;
    }

    // The beat frames group the stacked lanes' columns; over one full-width lane they would not.
    for (auto* beatFrame : beatFrames)
        beatFrame->setVisible (false);

    const TovinRhythmUnitGrid grid (getLocalBounds(), 4, 26);
    for (int lane = 0; lane < lanes.size(); ++lane)
    {
        laneButtons[lane]->setBounds (grid.cell (lane, lane + 1, 2, 4));
        laneButtons[lane]->setVisible (true);
        // All lanes share one cell, so only the lane of the lit button may show.
        lanes[lane]->setBounds (grid.cell (0, 4, 4, 20));
        lanes[lane]->setVisible (laneButtons[lane]->getToggleState());
    }
}
