/*
 * Joins a lane's bars, display, side bar and control panel, and keeps the two directions of a
 * value apart. User input climbs from these parts through the private listener methods to the
 * lane's listener. Values from the instrument enter through the public setters and are written
 * with the bridge excluded, so they change the drawing without going out. The bridge and the
 * display share the bars, which must exist before either is made.
 */
#include "sequencer/AnimationLaneComponent.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "sequencer/device/AnimatableParameters.h"
#include "sequencer/device/SequenceSettings.h"

namespace
{
constexpr int stepSeqMode = 1;
constexpr int laneSmallWindow = 8, laneLargeWindow = 16;
} // namespace

AnimationLaneComponent::AnimationLaneComponent (int modelId, int lane)
    : laneIndex (lane)
    , sideBar (modelId)
{
    for (int step = 0; step < numBars; ++step)
        bars.add (new AnimationLaneSlider (step));

    // The bridge hears every bar before the display does.
    midiInterface = std::make_unique<AnimationLaneMidiInterface> (laneIndex, bars);
    display = std::make_unique<AnimationLaneDisplay> (bars);

    sideBar.setListener (this);
    midiInterface->setListener (this);
    controlPanel.setListener (this);

    addAndMakeVisible (sideBar);
    addAndMakeVisible (*display);
}

void AnimationLaneComponent::setVisibleSteps (int firstStep, int numSteps)
{
    controlPanel.getWindowControl().setWindow (firstStep, numSteps, false);
    display->setVisibleSteps (firstStep, numSteps);
}

void AnimationLaneComponent::setSequencerMode (int newMode)
{
    // A repeated mode must stop here, since going on would wipe the values shown and reset the
    // window.
    if (newMode == mode)
        return;

    mode = newMode;
    controlPanel.showWindowControl (mode == stepSeqMode);
    // The drawing mode goes first because it sets the limit for the window: with Step Seq still
    // on, a 128-step sequence would be cut to 64 on the way to Realtime.
    display->setStepMode (mode == stepSeqMode);

    if (mode == 0)
        display->setVisibleSteps (0, display->getSequenceLength());
    else if (mode == stepSeqMode)
        display->setVisibleSteps (0, isSmallLayout() ? laneSmallWindow : laneLargeWindow);

    clearShownValues();
}

void AnimationLaneComponent::clearShownValues()
{
    // Excluding the bridge keeps the zeros from being sent, while the display still hears them and
    // redraws its line.
    for (auto* bar : bars)
        bar->setValue (0, midiInterface.get());
}

void AnimationLaneComponent::setLaneParameter (int parameterId)
{
    auto& box = sideBar.getParameterBox();

    // The old parameter has to be enabled again before showParameter() overwrites the record of
    // it.
    if (sideBar.getCurrentParameter() != AnimatableParameters::noParameter)
        box.setItemEnabled (sideBar.getCurrentParameter(), true);

    sideBar.showParameter (parameterId);

    if (parameterId == AnimatableParameters::noParameter)
        midiInterface->setAllStepValues (0);
}

void AnimationLaneComponent::otherLaneParameterChanged (int newId, int previousId)
{
    auto& box = sideBar.getParameterBox();

    // Enabling comes first, so an id that is both old and new ends up greyed out.
    if (previousId != AnimatableParameters::noParameter)
        box.setItemEnabled (previousId, true);
    if (newId != AnimatableParameters::noParameter)
        box.setItemEnabled (newId, false);
}

void AnimationLaneComponent::setSettingsBlock (const juce::Array<juce::uint8>& settingsBlock)
{
    const auto lane = SequenceSettings::readSettingsBlock (settingsBlock).lanes[(size_t) laneIndex];
    // The parameter goes before the values: "-" sets every bar to 0, which would wipe values
    // already loaded.
    setLaneParameter (lane.parameterId);

    for (int step = 0; step < numBars; ++step)
        bars[step]->setValue (lane.values[(size_t) step], midiInterface.get());
}

void AnimationLaneComponent::moveVisibleSteps (int delta)
{
    if (mode == stepSeqMode)
        controlPanel.getWindowControl().moveWindow (delta);
}

void AnimationLaneComponent::visibleStepsChanged (int firstStep, int numSteps)
{
    setVisibleSteps (firstStep, numSteps);

    if (listener != nullptr)
        listener->visibleStepsChanged (this, firstStep, numSteps);
}

void AnimationLaneComponent::parameterChanged (int parameterId, int previousParameterId)
{
    if (listener != nullptr)
        listener->laneParameterChanged (this, laneIndex, parameterId, previousParameterId);
}

void AnimationLaneComponent::stepValueChanged (int lane, int step, int value)
{
    if (listener != nullptr)
        listener->stepValueChanged (lane, step, value);
}

void AnimationLaneComponent::resized()
{
    const auto small = isSmallLayout();
    ProportionalLayout layout (1, small ? 8 : 9);
    layout.addItem (sideBar, 0.0, 0.0, small ? 2.0 : 1.0, 1.0);
    layout.addItem (*display, small ? 2.0 : 1.0, 0.0, small ? 6.0 : 8.0, 1.0);
    layout.performLayout (getLocalBounds());
}
